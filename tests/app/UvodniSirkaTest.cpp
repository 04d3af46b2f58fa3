// The main window keeps to its screen: the status bar's text panel takes what the fixed panels
// leave and never widens the window, so an idle program has no resize work left to do.
#include "HlavniOkno.h"
#include "support/TestPictures.h"
#include "OknaProgramu.h"
#include "ui/offer/NaVikend.h"
#include "ui/offer/OfferWindows.h"
#include "ui/tickets/SeznTik.h"
#include "ui/tickets/TicketWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <functional>

namespace {

// Counts the resize events of the watched widgets.
class PocitadloZmenVelikosti : public QObject {
public:
    int pocet = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            ++pocet;
        return false;
    }
};

void nechBezetUdalosti(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs the events until `hotovo` holds or `ms` have passed: a loaded machine may take longer than
// an idle one to deliver what the window posts to itself.
bool cekejNa(const std::function<bool()>& hotovo, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!hotovo() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return hotovo();
}

class UvodniSirkaTest : public HlavniOknoTest {
protected:
    int sirkaObrazovky() const { return uvod->screen()->availableGeometry().width(); }

    // The window fits its screen and nothing resizes any more once the queue has run empty.
    void kontrolujKlid()
    {
        EXPECT_LE(uvod->frameGeometry().width(), sirkaObrazovky());
        PocitadloZmenVelikosti zmeny;
        for (QWidget* w : {static_cast<QWidget*>(uvod.get()), static_cast<QWidget*>(uvod->StatusBarX),
                           static_cast<QWidget*>(uvod->LStav)})
            w->installEventFilter(&zmeny);
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        EXPECT_EQ(zmeny.pocet, 0);
        // The buttons at the bar's right end stay on the window.
        for (QToolButton* b : {uvod->BVzhled, uvod->BOnlineOffline}) {
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
            const QRect r(b->mapTo(uvod.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(uvod->rect().contains(r)) << b->objectName().toStdString();
            EXPECT_GE(b->width(), b->sizeHint().width() / 2) << b->objectName().toStdString();
        }
        EXPECT_EQ(uvod->BVzhled->text(), QStringLiteral("Oferta"));
        EXPECT_EQ(uvod->BOnlineOffline->text(), QStringLiteral("Offline"));
    }
};

TEST_F(UvodniSirkaTest, TheShownWindowFitsItsScreenAndSettles)
{
    uvod->Show();
    nechBezetUdalosti(2000);
    kontrolujKlid();

    // At the usual size, for a look at the picture.
    uvod->resize(1280, 800);
    QApplication::processEvents();
    EXPECT_EQ(uvod->width(), 1280);
    uvod->grab().save(TestPicture(QStringLiteral("hlavni-okno.png")));
    // The last panel sits at the bar's right end.
    const QRect r(uvod->BOnlineOffline->mapTo(uvod.get(), QPoint(0, 0)), uvod->BOnlineOffline->size());
    EXPECT_GT(r.left(), 1280 - 100);
    EXPECT_LT(r.right(), 1280);
}

// A placement stored while the window grew without end comes back on the screen.
TEST_F(UvodniSirkaTest, AnOversizedOrOffScreenPlacementIsFittedToTheScreen)
{
    uvod->Show();
    QApplication::processEvents();
    const QRect volno = uvod->screen()->availableGeometry();
    for (const QRect& g : {QRect(300, 200, 24432, 700), QRect(volno.right() - 50, volno.bottom() - 50, 600, 400)}) {
        uvod->setGeometry(g);
        uvod->VejdiSeNaObrazovku();
        QApplication::processEvents();
        EXPECT_TRUE(volno.contains(uvod->frameGeometry())) << g.x() << "," << g.y() << " " << g.width();
    }
}

TEST_F(UvodniSirkaTest, ALongStatusTextNeitherWidensTheWindowNorHidesTheButtons)
{
    uvod->Show();
    QApplication::processEvents();
    const int sirka = uvod->width();
    uvod->LStav->setText(QStringLiteral("Hráno  12.5.2024 (chybí 3 výsledků), odehráno 33 kol ").repeated(20));
    nechBezetUdalosti(300);
    EXPECT_EQ(uvod->width(), sirka);
    kontrolujKlid();
    // The text panel takes the room the fixed panels leave.
    EXPECT_GT(uvod->LStav->width(), 100);
}

// "Rozgrywka" docks the offer window beside the tree, which may widen the main window: wherever
// the window stood, it stays on the screen's free area, its right end (the "Offline" button) too.
TEST_F(UvodniSirkaTest, AnArrangementThatWidensTheWindowKeepsItOnTheScreen)
{
    RegisterTipyNaVikend();
    RegisterSeznamTiketu();
    uvod->Show();
    nechBezetUdalosti(300);
    const QRect volno = uvod->screen()->availableGeometry();
    uvod->setGeometry(180, 60, 900, 600);
    nechBezetUdalosti(100);
    uvod->VzhledSouteze->trigger();
    nechBezetUdalosti(500);
    cekejNa([&] { return uvod->BVzhled->text() == QStringLiteral("Rozgrywka") && volno.contains(uvod->frameGeometry()); },
            5000);
    EXPECT_EQ(uvod->BVzhled->text(), QStringLiteral("Rozgrywka"));
    EXPECT_TRUE(volno.contains(uvod->frameGeometry()))
        << uvod->frameGeometry().x() << "," << uvod->frameGeometry().y() << " " << uvod->frameGeometry().width();
    const QRect tlacitko(uvod->BOnlineOffline->mapToGlobal(QPoint(0, 0)), uvod->BOnlineOffline->size());
    EXPECT_TRUE(volno.contains(tlacitko)) << tlacitko.x() << " " << tlacitko.width();
    ZavriOknaRegistru();
    RegisterFormFactory(TipyNaVikendFormNumber, {});
    RegisterFormFactory(SeznamTiketuFormNumber, {});
}

}  // namespace
