// The ticket plan takes matches dragged from the offer window over a real Premier League season,
// floating and docked into the main window's right panel alike.
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/NabidkaEpl.h"
#include "ui/FormRegistry.h"
#include "ui/common/TiketZapas.h"
#include "ui/filters/FilterWindows.h"
#include "ui/offer/NaVikend.h"
#include "ui/offer/OfferWindows.h"
#include "ui/tickets/Tiket.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>

#include <memory>

namespace {

class PlanZNabidkyTest : public NabidkaEplTest {
protected:
    void SetUp() override
    {
        NabidkaEplTest::SetUp();
        pripravNabidku(3, false, true);
    }
    void TearDown() override
    {
        TicketDragEnabled = false;
        zrusNabidku();
        NabidkaEplTest::TearDown();
    }
    // The main window's right panel, into which the offer is docked.
    struct Hlavni {
        QWidget okno;
        QWidget* panel = nullptr;
        QLabel* strom = nullptr;   // a control of the main window outside the offer
        Hlavni()
        {
            auto* l = new QHBoxLayout(&okno);
            strom = new QLabel(QStringLiteral("Strom"), &okno);
            l->addWidget(strom);
            panel = new QWidget(&okno);
            panel->setLayout(new QVBoxLayout);
            l->addWidget(panel, 1);
        }
    };
    // Docking and undocking as the main window does it: the form a plain child in the panel's
    // layout, and back a window of its own.
    static void zadokuj(QWidget* w, Hlavni& h)
    {
        w->setParent(h.panel, Qt::Widget);
        h.panel->layout()->addWidget(w);
    }
    static void uvolni(QWidget* w, Hlavni& h)
    {
        w->hide();
        h.panel->layout()->removeWidget(w);
        w->setParent(nullptr, Qt::Window);
    }
    // The offer of the second round, opened as the main window opens it.
    TTipyNaVikend* otevri(bool ukotvit)
    {
        TOtevreniNabidky o;
        o.OdD = o.DoD = day(2006, 8, 26);
        o.Ukotvit = ukotvit;
        auto* n = dynamic_cast<TTipyNaVikend*>(OtevriNabidku(o));
        EXPECT_NE(n, nullptr);
        QCoreApplication::processEvents();
        return n;
    }
    static int kodRadku(TTipyNaVikend* n, int radek)
    {
        return n->Model()->Radek(radek - 1).Texty[SloupecNabidky::KodZapasu].toInt();
    }
    // A left-button drag of grid row `radek` started as the grid starts it: DraggedMatch is
    // filled; the match code of the row.
    static int tahni(TTipyNaVikend* n, int radek)
    {
        n->Mrizka->setCurrentCell(SloupecNabidky::Domaci, radek);
        n->MrizkaXMouseDown(Qt::LeftButton, 5, 5);
        DraggedMatch = TTiketZapas();
        std::unique_ptr<QMimeData> data(n->Mrizka->onStartDrag(SloupecNabidky::Domaci, radek));
        n->MrizkaXMouseUp();
        EXPECT_NE(data, nullptr);
        return kodRadku(n, radek);
    }

    DialogResponder dialogy;
};

}  // namespace

TEST_F(PlanZNabidkyTest, TheDockedOfferDragsOntoThePlanAsTheFloatingOneDoes)
{
    Hlavni h;
    auto* n = EnsureFormAs<TTipyNaVikend>(TipyNaVikendFormNumber);
    ASSERT_NE(n, nullptr);
    zadokuj(n, h);
    h.okno.resize(1280, 800);
    h.okno.show();
    ASSERT_EQ(otevri(true), n);
    ASSERT_GE(n->Model()->rowCount(), 3);

    auto* p = new TFTiket;
    p->Show();
    ASSERT_TRUE(TicketDragEnabled);
    p->FormShow();

    struct Pripad {
        const char* jak;
        bool docked;
        int radek;
    };
    const Pripad pripady[] = {{"docked", true, 2}, {"floating", false, 3}};
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.jak);
        if (!c.docked) {
            uvolni(n, h);
            n->show();
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(n->window() == &h.okno, c.docked);
        // The grid and anything inside the offer are sources; the main window and its other
        // controls are not, nor a window that fills no DraggedMatch.
        EXPECT_TRUE(p->LTiketDragOver(n->Mrizka));
        EXPECT_TRUE(p->LTiketDragOver(n->Mrizka->viewport()));
        EXPECT_TRUE(p->LTiketDragOver(n));
        EXPECT_FALSE(p->LTiketDragOver(h.strom));
        EXPECT_FALSE(p->LTiketDragOver(&h.okno));
        QWidget cizi;
        EXPECT_FALSE(p->LTiketDragOver(&cizi));

        const int pred = p->LTiket->count();
        db().exec(QStringLiteral("UPDATE TipVse SET VasTip = '1' WHERE KodZapasu = ?"), {kodRadku(n, c.radek)});
        const int kod = tahni(n, c.radek);
        ASSERT_GT(kod, 0);
        EXPECT_EQ(DraggedMatch.Kod, kod);
        p->LTiketDragDrop(-1);
        ASSERT_EQ(p->LTiket->count(), pred + 1);
        EXPECT_EQ(p->KodRadku(pred), kod);
        // The user's tip "1" of the row, with its odds at the plan's bookmaker.
        EXPECT_EQ(DraggedMatch.Tip, 1);
        EXPECT_EQ(p->LTiket->item(pred)->text(), ztext::formatFloat(QStringLiteral("0.00"), DraggedMatch.Kursy.K1)
                                                     + QStringLiteral(" - 1 - ") + DraggedMatch.Domaci
                                                     + QLatin1Char('-') + DraggedMatch.Hoste);
    }
    p->Close();
    QCoreApplication::processEvents();
}
