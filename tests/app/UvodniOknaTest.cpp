// The main window's arrangements of the offer and tipping windows, the window menu, the
// tennis navigation of the tree, the screenshot with its mail and the drag permission.
#include "app/Uvodni.h"
#include "OknaProgramu.h"

#include "ui/tickets/Tiket.h"
#include "ui/FormRegistry.h"
#include "platform/text/Clock.h"
#include "platform/ui/TForm.h"
#include "app/Aplikace.h"
#include "store/Session.h"
#include "ui/common/TiketZapas.h"
#include "ui/shell/PoChybe.h"
#include "ui/offer/OfferWindows.h"
#include "ui/tips/TipWindows.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

QStringList ZaznamOken;

class Nabidka : public TForm, public TTipyNaVikendOkno {
public:
    Nabidka() { setObjectName(QStringLiteral("Nabidka")); }
    double OdD() const override { return 0; }
    void NastavObdobi(double od, double d, const QString& co, const QString& cd) override
    {
        // Five parts separated by single spaces: the word, the two days, the two times. Tests
        // split the entry at spaces or build the same string with the same number format, so both
        // sides must change together.
        ZaznamOken << QStringLiteral("Obdobi %1 %2 %3 %4").arg(od).arg(d).arg(co, cd);
    }
    void BFajfkaClick() override { ZaznamOken << QStringLiteral("Nacti"); }
    void UdelejIndexy() override { ZaznamOken << QStringLiteral("UdelejIndexy"); }
    void FiltrZUvodu() override { ZaznamOken << QStringLiteral("FiltrZUvodu"); }
};

class Tipovani : public TForm, public TTipovaniOkno {
public:
    int SoutezKodSport() override { return 0; }
    void OtevriZUvodu(int) override { ZaznamOken << QStringLiteral("Tipovani"); }
};

// Fixture with a main window that is really shown, so isVisible() can be relied on here. The form
// registry, the screen capture and the program launcher are global hooks which the tests replace
// and TearDown restores.
class VzhledOkenTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        savedConfig = Ses().Folders.ConfigFile;
        Ses().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        ZaznamOken.clear();
        // The numbers are the registry keys under which the main window asks for its forms. They
        // are registered before TUvod is made, so no arrangement can reach for a form without a
        // factory.
        RegisterFormFactory(22, [] { return new Nabidka; });
        RegisterFormFactory(18, [] { return new Tipovani; });
        RegisterFormFactory(50, [] { return new TForm; });
        // The non-owning pointer is cleared before the session releases the module it points to;
        // the new window then brings its own.
        data = nullptr;
        Ses().Data = nullptr;
        uvod = std::make_unique<TUvod>();
        data = Ses().Data.get();
        uvod->resize(1000, 600);
        uvod->show();
    }
    void TearDown() override
    {
        // Docked forms are children of a panel in the main window, so they are closed through the
        // registry while that window still exists.
        ZavriOknaRegistru();
        uvod.reset();
        data = nullptr;
        for (int n : {18, 22, 50})
            RegisterFormFactory(n, {});
        // The flag is global and would otherwise carry over into the next test.
        Ses().Run.Closing = false;
        // A test's replacements may capture its local variables by reference, so they must not
        // stay in place once the test body has ended.
        ZachytObrazovky = puvodniSnimek;
        SpustProgram = puvodniSpoustec;
        Ses().Folders.ConfigFile = savedConfig;
        DataTest::TearDown();
    }

    // Friday. Being a plain member, it fixes the time from before the window is made until after
    // it is gone.
    ztext::FixedClock hodiny{QDateTime(QDate(2025, 3, 7), QTime(10, 0))};
    DialogResponder responder;
    std::unique_ptr<TUvod> uvod;
    QString savedConfig;
    // Takes the hook as it was when the fixture was constructed, before a test body can replace
    // it.
    std::function<QPixmap()> puvodniSnimek = ZachytObrazovky;
    std::function<bool(const QString&, const QStringList&)> puvodniSpoustec = SpustProgram;
};

}  // namespace

TEST_F(VzhledOkenTest, ArrangementsDockTheOfferAndTippingWindows)
{
    // Set before the arrangement is switched, because the splitter takes the tree's width from it.
    Ses().Settings.SirkaPZobrazeni = 300;
    uvod->VzhledSouteze->trigger();  // "Rozgrywka": tree left, offer right
    // Lets the pending layout run, so that the width read below is the final one.
    QApplication::processEvents();
    QWidget* nabidka = ExistingForm(22);
    ASSERT_NE(nabidka, nullptr);
    EXPECT_FALSE(nabidka->isWindow());
    EXPECT_EQ(nabidka->parentWidget(), uvod->PanelVpravo);
    EXPECT_TRUE(uvod->PanelZobrazeni->isVisible());
    EXPECT_EQ(uvod->PanelZobrazeni->width(), 300);
    EXPECT_EQ(uvod->BVzhled->text(), QStringLiteral("Rozgrywka"));
    EXPECT_EQ(uvod->BVzhled->property("Tag").toInt(), 2);
    EXPECT_TRUE(ZaznamOken.contains(QStringLiteral("FiltrZUvodu")));
    // Filter and period have to be in place before the offer loads, so loading is the last call.
    EXPECT_EQ(ZaznamOken.last(), QStringLiteral("Nacti"));
    // The coming week from now until the end of its last day.
    const QStringList obdobi = ZaznamOken.filter(QStringLiteral("Obdobi "));
    ASSERT_FALSE(obdobi.isEmpty());
    // After the split, 1 and 2 are the days and 3 and 4 the times.
    const QStringList casti = obdobi.last().split(QLatin1Char(' '));
    ASSERT_EQ(casti.size(), 5);
    EXPECT_EQ(casti[2].toDouble() - casti[1].toDouble(), 7);
    EXPECT_EQ(casti[4], QStringLiteral("24:00"));

    uvod->VzhledTipy->trigger();  // "Typy": the offer leaves, the tipping window fills the right part
    QWidget* tipy = ExistingForm(18);
    ASSERT_NE(tipy, nullptr);
    EXPECT_EQ(tipy->parentWidget(), uvod->PanelVpravo);
    // The offer is undocked and hidden but not destroyed, which is why the pointer stays usable
    // and the same window is docked again at the end.
    EXPECT_TRUE(nabidka->isWindow());
    EXPECT_FALSE(nabidka->isVisible());
    EXPECT_TRUE(ZaznamOken.contains(QStringLiteral("Tipovani")));

    // "Lista" with a wide tree panel keeps the setting; "Rozgrywka" brings the width back.
    uvod->Posunovac->setSizes({420, 580});
    uvod->Seznam1->trigger();
    EXPECT_FALSE(uvod->PanelVpravo->isVisible());
    EXPECT_EQ(Ses().Settings.SirkaPZobrazeni, 300);
    EXPECT_TRUE(tipy->isWindow());
    uvod->VzhledSouteze->trigger();
    QApplication::processEvents();
    EXPECT_EQ(uvod->PanelZobrazeni->width(), 300);

    uvod->VzhledNabidka->trigger();  // "Oferta": the tree hidden, the offer fills the window
    EXPECT_FALSE(uvod->PanelZobrazeni->isVisible());
    EXPECT_EQ(nabidka->parentWidget(), uvod->PanelVpravo);
    EXPECT_TRUE(nabidka->isVisible());
    uvod->grab().save(TestPicture(QStringLiteral("zondal_oferta.png")));
}

TEST_F(VzhledOkenTest, WindowMenuCascadesInStackingOrderAndClosesAllButTheProgram)
{
    // Windows left visible by anything else would take steps in the cascade and shift the expected
    // positions.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != uvod.get() && w->isVisible())
            w->hide();
    std::vector<std::unique_ptr<QWidget>> okna;
    for (int i = 0; i < 3; ++i) {
        okna.push_back(std::make_unique<QWidget>());
        okna.back()->setWindowTitle(QStringLiteral("Okno %1").arg(i));
        okna.back()->resize(200, 100);
        // All three start at the same place, so the different positions afterwards can only come
        // from the menu action.
        okna.back()->move(300, 300);
        okna.back()->show();
    }
    QEvent aktivace(QEvent::WindowActivate);  // the main window on top of the other three
    QApplication::sendEvent(uvod.get(), &aktivace);
    uvod->Uspodat2->trigger();
    // Each window is moved 20 pixels right and down from the one before, in the order they were
    // shown. The main window, activated last, does not take the first place from them.
    EXPECT_EQ(okna[0]->pos(), QPoint(0, 0));
    EXPECT_EQ(okna[1]->pos(), QPoint(20, 20));
    EXPECT_EQ(okna[2]->pos(), QPoint(40, 40));
    EXPECT_FALSE(Ses().Run.Closing);

    auto druhy = std::make_unique<QWidget>();
    // Differs from the closed windows in its title, which starts with the program's name, and so
    // stays open.
    druhy->setWindowTitle(QStringLiteral("Zondal - seznam"));
    druhy->show();
    uvod->Zavt1->trigger();
    // The test still owns the windows, so they may be closed but not deleted.
    for (auto& w : okna)
        EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(druhy->isVisible());
    EXPECT_TRUE(uvod->isVisible());
    EXPECT_FALSE(Ses().Run.Closing);
}

TEST_F(VzhledOkenTest, ArrowKeysSwitchTheTennisDraw)
{
    uvod->ModelStromu->clear();
    auto* sport = new QStandardItem(QStringLiteral("Tenis"));
    // The text offers the singles and doubles draws and no qualification, so there are just two
    // states to switch between.
    auto* turnaj = new QStandardItem(QStringLiteral("Turnaj @S @D"));
    sport->appendRow(turnaj);
    uvod->ModelStromu->appendRow(sport);
    uvod->Zobrazeni->expandAll();
    uvod->Zobrazeni->setCurrentIndex(turnaj->index());
    uvod->Kresleni.Selected_S = true;
    uvod->Kresleni.Selected_D = uvod->Kresleni.Selected_Q = false;
    EXPECT_FALSE(uvod->PrepniTah(Qt::Key_Right));  // not in the tennis week view
    uvod->JTenis->setChecked(true);
    QKeyEvent vpravo(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // Sent to the tree as a real key press, to cover the path from the widget to the switching;
    // the other steps call PrepniTah directly and check its result.
    QApplication::sendEvent(uvod->Zobrazeni, &vpravo);
    EXPECT_TRUE(uvod->Kresleni.Selected_D);
    EXPECT_FALSE(uvod->Kresleni.Selected_S);
    EXPECT_TRUE(uvod->PrepniTah(Qt::Key_Left));
    EXPECT_TRUE(uvod->Kresleni.Selected_S);
    // False tells the caller that nothing was switched.
    EXPECT_FALSE(uvod->PrepniTah(Qt::Key_Left));  // no qualification, already singles
}

TEST_F(VzhledOkenTest, WeekLabelShowsTheOffset)
{
    uvod->PosunTyden(1);
    EXPECT_EQ(uvod->LTenisTyden->text(), QStringLiteral("+1"));
    // Each call adds to the offset: 1, then 1 - 2 = -1, then back to 0, which is shown as a word
    // instead of a number.
    uvod->PosunTyden(-2);
    EXPECT_EQ(uvod->LTenisTyden->text(), QStringLiteral("-1"));
    uvod->PosunTyden(1);
    EXPECT_EQ(uvod->LTenisTyden->text(), QStringLiteral("teď"));
}

TEST_F(VzhledOkenTest, ScreenshotUnderTheErrorWindowIsMailedWithItsMessage)
{
    QPixmap obraz(40, 30);
    obraz.fill(Qt::red);
    // Starts as true, so the final check passes only if the capture hook ran and found the error
    // window hidden.
    bool chybaVidet = true;
    TFPoChybe* chyba = nullptr;
    ZachytObrazovky = [&] {
        chybaVidet = chyba && chyba->isVisible();
        return obraz;
    };
    QStringList argumenty;
    // Records the command instead of starting a mail program; returning true reports a successful
    // start.
    SpustProgram = [&](const QString& program, const QStringList& a) {
        argumenty = QStringList{program} + a;
        return true;
    };
    // Both answers are queued before the error is reported, as the dialogs come up inside that
    // call: first the error window, then, from the click in it, the question about mailing.
    responder.expectModal([&](QWidget* w) {
        // Must be set before the click, since the capture hook reads it during the click.
        chyba = static_cast<TFPoChybe*>(w);
        w->show();
        EXPECT_TRUE(chyba->LMDButton1->isEnabled());
        chyba->LMDButton1->click();
        EXPECT_TRUE(chyba->isVisible());  // shown again after the picture
        return mrCancel;
    });
    responder.expectMessage(QStringLiteral("Chcete odeslat mailem?"), mrYes);
    ReportApplicationError(QStringLiteral("Disk je plný"));
    EXPECT_FALSE(chybaVidet);
    // value(0) gives an empty string when nothing was started, so the test stops here and does not
    // index into an empty list.
    ASSERT_EQ(argumenty.value(0), QStringLiteral("xdg-email"));
    const int telo = argumenty.indexOf(QStringLiteral("--body"));
    ASSERT_GT(telo, 0);
    // Only the end is compared; the body may have other text before the message.
    EXPECT_TRUE(argumenty[telo + 1].endsWith(QStringLiteral("Disk je plný")));
    const QString soubor = argumenty[argumenty.indexOf(QStringLiteral("--attach")) + 1];
    // The name is made from the fixed clock, 7.3.2025 10:00:00, which makes it predictable.
    EXPECT_EQ(soubor, Ses().Folders.Data + QStringLiteral("/Obrazovky/zondal_screen_2025_03_07__10_00_00.jpg"));
    EXPECT_TRUE(QFile::exists(soubor));
    EXPECT_EQ(argumenty.last(), QString::fromLatin1(SupportEmailAddress));
}

TEST_F(VzhledOkenTest, NoScreenWritesNoFile)
{
    // A null pixmap stands for a capture that failed.
    ZachytObrazovky = [] { return QPixmap(); };
    responder.expectMessage(QStringLiteral("nelze"));
    uvod->AltSHotKey();
    // The folder may be missing or may exist without files; both mean that no picture was written.
    EXPECT_FALSE(QDir(Ses().Folders.Data + QStringLiteral("/Obrazovky")).exists() &&
                 !QDir(Ses().Folders.Data + QStringLiteral("/Obrazovky")).isEmpty(QDir::Files));
}

TEST_F(VzhledOkenTest, DragOntoTicketsOnlyWhileADraftIsOpen)
{
    uvod->PovolDrag();
    EXPECT_FALSE(TicketDragEnabled);
    TFTiket navrh;
    navrh.show();
    // The permission is worked out at the call, from whether a ticket draft is visible at that
    // moment, so it is asked again after every change.
    uvod->PovolDrag();
    EXPECT_TRUE(TicketDragEnabled);
    navrh.hide();
    uvod->PovolDrag();
    EXPECT_FALSE(TicketDragEnabled);
}

TEST_F(VzhledOkenTest, OfferMenuOpensTheOfferForItsPeriod)
{
    ZaznamOken.clear();
    uvod->MNabidkaVikend->trigger();
    // The log is cut at the index step and compared exactly: indexes, period, loading. From Friday
    // 7.3. the weekend runs from Saturday 00:00 to Monday 07:00, so night matches after Sunday
    // still belong to it.
    EXPECT_EQ(ZaznamOken.mid(ZaznamOken.indexOf(QStringLiteral("UdelejIndexy"))),
              (QStringList{QStringLiteral("UdelejIndexy"),
                           QStringLiteral("Obdobi %1 %2 00:00 07:00").arg(day(2025, 3, 8)).arg(day(2025, 3, 10)),
                           QStringLiteral("Nacti")}));
    auto* nabidka = ExistingFormAs<TTipyNaVikendOkno>(22);
    EXPECT_TRUE(nabidka->JenNabidku);
    ZaznamOken.clear();
    uvod->Analzavsledk1->trigger();  // the analysis of results only sets the period
    // The period is the last entry, so no loading followed it. It ends with 6.3., the day before
    // the clock's date.
    EXPECT_EQ(ZaznamOken.last(), QStringLiteral("Obdobi %1 %2 00:00 24:00").arg(day(2025, 3, 1)).arg(day(2025, 3, 6)));
}
