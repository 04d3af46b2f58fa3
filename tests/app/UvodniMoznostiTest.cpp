// The main window's status bar, tree options and bookmaker box, driven headless (clock at
// Thursday 6.3.2025 10:00, no time shift).
#include "app/Uvodni.h"
#include "domain/exchange/Pakovani.h"
#include "app/UvodniStav.h"
#include "StromUzly.h"

#include "platform/text/Clock.h"
#include "store/Session.h"
#include "support/OddsData.h"
#include "support/TestPictures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTimeZone>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixture that builds the main window over rows the test has already inserted: add the data first,
// then call okno(), then work on uvod. The window is never shown, so the tests read widget state,
// grabbed layouts and menu actions, and call handlers directly. The session is global, so what
// SetUp saves must be put back in TearDown.
class MoznostiTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        hodiny = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2025, 3, 6), QTime(10, 0)));
        savedConfig = Ses().Folders.ConfigFile;
        // Options written by a test go into its own data folder, and a later window in the same
        // test can read them back from there.
        Ses().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        savedShift = Ses().CetToLocalShift;
    }
    void TearDown() override
    {
        // The window goes first, while the session and the clock it was built with still exist;
        // only then are the saved values put back.
        uvod.reset();
        data = nullptr;
        Ses().Folders.ConfigFile = savedConfig;
        Ses().CetToLocalShift = savedShift;
        hodiny.reset();
        OddsTest::TearDown();
    }
    // A new main window over the rows made so far; it brings its own data module.
    void okno()
    {
        // Each window makes its own data module; the first one replaces the test's.
        uvod.reset();
        // The pointer does not own the module, so it is cleared before the session drops the
        // object it points to.
        data = nullptr;
        Ses().Data = nullptr;
        uvod = std::make_unique<TUvod>();
        data = Ses().Data.get();
        // Set after the constructor, so that whatever shift the window start left in the session
        // is replaced by zero and kick-off times read as stored.
        Ses().CetToLocalShift = 0;
        // The flag is up while the two year boxes are filled, so the range 2024 to 2025 is
        // complete before it drops again.
        uvod->NemenRok = true;
        uvod->OdRoku->setValue(2024);
        uvod->DoRoku->setValue(2025);
        uvod->NemenRok = false;
        uvod->Volby.Obdobi = TObdobiStromu::Vsechno;
        uvod->Souteze.open();
        // Comes last because the tree is built from the period, the years and the opened
        // competitions set above; uzel() finds nothing useful before this.
        uvod->NaplnStromSoutezi();
    }
    // The item belongs to ModelStromu, so a pointer from here must not be kept across another
    // okno().
    QStandardItem* uzel(int kod) { return ListSouteze(uvod->ModelStromu, kod); }
    // Adds a match and then writes its kick-off as a fraction of a day, for example 18.75 * Hour
    // for 18:45. A match made by addMatch alone stands for one without a known time.
    int zapas(int s, double datum, double cas)
    {
        const int kod = addMatch(s, home, away, datum);
        zdb::Table t(&db(), QStringLiteral("Zapasy"));
        t.open();
        t.setIndexName(QStringLiteral("IKod"));
        // The key search places the table on the new row, which edit() then changes. EXPECT is
        // used because a gtest ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(t.findKey({kod}));
        t.edit();
        t.field(QStringLiteral("Cas")).setFloat(cas);
        t.post();
        return kod;
    }

    std::unique_ptr<ztext::FixedClock> hodiny;
    std::unique_ptr<TUvod> uvod;
    QString savedConfig;
    double savedShift = 0;
};

TEST_F(MoznostiTest, StatusBarHasItsEightPanels)
{
    okno();
    // A widget that was never shown has no final layout yet; grabbing it forces one, and without
    // that the widths and positions below would mean nothing.
    uvod->resize(1000, 600);
    (void)uvod->grab();
    // Seven of the eight panels, those with a fixed width. LStav is missing because it stretches:
    // the widths here add up to 543, which leaves it over 400 of the 1000 pixels.
    const std::pair<QWidget*, int> panely[] = {{uvod->CBKancelar, 125}, {uvod->LStats, 120}, {uvod->LTikety, 75},
                                                {uvod->BVzhled, 80}, {uvod->PrazdnyPanel, 35}, {uvod->LPoslAkt, 40},
                                                {uvod->BOnlineOffline, 68}};
    // Starts below zero so that a first panel lying at x = 0 still passes the greater-than check.
    int x = -1;
    for (const auto& [w, sirka] : panely) {
        EXPECT_EQ(w->width(), sirka) << w->objectName().toStdString();
        EXPECT_GT(w->x(), x) << w->objectName().toStdString();   // left to right in panel order
        x = w->x();
        if (w == uvod->LStats) {
            EXPECT_LT(uvod->LStav->x(), uvod->LTikety->x());
        }
    }
    EXPECT_GT(uvod->LStav->width(), 300);
    const QList<QAction*> vzhled = uvod->MVzhled->actions();
    ASSERT_EQ(vzhled.size(), 4);
    const char* texty[] = {"Oferta", "Rozgrywka", "Typy", "Lista"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vzhled[i]->text(), QString::fromUtf8(texty[i]));
        // The action's data is the arrangement number that Vzhled() returns, so "Oferta" is 1 and
        // "Rozgrywka" is 2.
        EXPECT_EQ(vzhled[i]->data().toInt(), i + 1);
    }
    EXPECT_TRUE(uvod->VzhledNabidka->isChecked());
    EXPECT_EQ(uvod->Vzhled(), 1);
    EXPECT_TRUE(uvod->MOffline->isChecked());
    uvod->StatusBarX->grab().save(TestPicture(QStringLiteral("zondal_statusbar.png")));
}

TEST_F(MoznostiTest, SeasonLineFollowsTheTreeOutsideTheOfferArrangement)
{
    const int dalsi = addSeason(addSport(QStringLiteral("Hokej")), QStringLiteral("Extraliga"), 2025);
    zapas(dalsi, day(2025, 3, 10), 17 * Hour);
    const int dnes = addSeason(addSport(QStringLiteral("Basket")), QStringLiteral("NBL"), 2025);
    zapas(dnes, day(2025, 3, 6), 18.75 * Hour);
    okno();
    // "Oferta" leaves the panel alone.
    uvod->Zobrazeni->setCurrentIndex(uzel(dalsi)->index());
    EXPECT_EQ(uvod->LStav->text(), QString());
    uvod->VzhledSouteze->trigger();
    EXPECT_EQ(uvod->BVzhled->text(), QStringLiteral("Rozgrywka"));
    uvod->Zobrazeni->setCurrentIndex(uzel(dnes)->index());
    EXPECT_TRUE(uvod->CountdownActive);
    // From 10:00 to the 18:45 kick-off.
    EXPECT_EQ(uvod->LStav->text(), QStringLiteral("Za 8:45 hod."));
    hodiny->set(QDateTime(QDate(2025, 3, 6), QTime(18, 37, 50)));
    // The selection has not changed, so the line has to be worked out again from the clock: 7
    // minutes 10 seconds are left and whole minutes are shown.
    uvod->UkazCasZapasu();
    EXPECT_EQ(uvod->LStav->text(), QStringLiteral("Za 7 minut"));
    hodiny->set(QDateTime(QDate(2025, 3, 6), QTime(10, 0)));
    uvod->Zobrazeni->setCurrentIndex(uzel(dalsi)->index());
    // The match is on another day, 10.3. against 6.3., so the text counts days and nothing has to
    // tick.
    EXPECT_FALSE(uvod->CountdownActive);
    EXPECT_EQ(uvod->LStav->text(), QStringLiteral("Za 4 dnů"));
}

TEST_F(MoznostiTest, SeasonLineKeepsDatesWithoutTimeOnTheirDayInUtc)
{
    // A machine in UTC, an hour behind Central Europe in winter: the shift is taken from the
    // clock's zone as the start does, and moves only the matches that have a kick-off time.
    const int sport = addSport(QStringLiteral("Hokej"));
    // One match played yesterday and one today without a time: the match still to come decides the
    // text, not the finished one.
    const int dnes = addSeason(sport, QStringLiteral("Dnes"), 2025);
    addMatch(dnes, home, away, day(2025, 3, 5), 2, 1);
    addMatch(dnes, home, away, day(2025, 3, 6));
    const int vcera = addSeason(sport, QStringLiteral("Vcera"), 2025);
    addMatch(vcera, home, away, day(2025, 3, 5), 1, 1);
    const int zitra = addSeason(sport, QStringLiteral("Zitra"), 2025);
    // Without a time the date is midnight. Moving it by the shift of minus one hour would give
    // 23:00 on 6.3. and the text would wrongly say today.
    addMatch(zitra, home, away, day(2025, 3, 7));
    const int sCasem = addSeason(sport, QStringLiteral("SCasem"), 2025);
    zapas(sCasem, day(2025, 3, 7), 18 * Hour);
    okno();
    hodiny->set(QDateTime(QDate(2025, 3, 6), QTime(10, 0), QTimeZone::utc()));
    // Must follow okno(), which sets the shift to zero.
    Ses().CetToLocalShift = SpocitejLocalTimeShift(ztext::clockNow());
    ASSERT_NEAR(Ses().CetToLocalShift, -Hour, 1e-9);
    // The season line stays empty in the "Oferta" arrangement, so the switch has to precede the
    // selections.
    uvod->VzhledSouteze->trigger();
    const struct { int sezona; const char* text; } pripady[] = {
        {dnes, "DNES !"},
        {vcera, "Včera (vše odehráno)"},
        {zitra, "Zítra"},
        {sCasem, "Zítra v 17:00"},
    };
    for (const auto& p : pripady) {
        uvod->Zobrazeni->setCurrentIndex(uzel(p.sezona)->index());
        EXPECT_EQ(uvod->LStav->text(), QString::fromUtf8(p.text));
    }
}

TEST_F(MoznostiTest, MutualMatchLineWithTheOddsOfItsResult)
{
    const int b1 = addBookmaker(QStringLiteral("Prvni"));
    const int b2 = addBookmaker(QStringLiteral("Druha"));
    struct Pripad { TSkutKursy kurzyB2; const char* pripona; };
    const Pripad pripady[] = {
        {odds(2.35, 3.0, 3.2), " ... [2,35]"},   // the current bookmaker's home-win odds
        {TSkutKursy(), " ... [1,90]"},           // none there: the first bookmaker's
    };
    int i = 0;
    std::vector<std::pair<int, int>> zapasy;   // (the earlier mutual match, the match shown)
    for (const Pripad& p : pripady) {
        // The pairs lie four days apart, 10. and 11.1., then 14. and 15.1., so the nearest earlier
        // match of each one shown is its own partner.
        const double d = day(2025, 1, 10 + i * 4);
        const int stary = match(d);
        zdb::Table t(&db(), QStringLiteral("Zapasy"));
        t.open();
        t.setIndexName(QStringLiteral("IKod"));
        ASSERT_TRUE(t.findKey({stary}));
        t.edit();
        // A 2:1 result is a home win, which makes the first of the three odds the one to be shown.
        t.field(QStringLiteral("GoluDomaci")).setInt(2);
        t.field(QStringLiteral("GoluHoste")).setInt(1);
        t.field(QStringLiteral("Odehrano")).setBool(true);
        t.post();
        addOdds(stary, b1, 1, d - 1, odds(1.9, 3.3, 3.8));
        // Zero odds are not stored at all, so in the second case the current bookmaker has no row
        // for the match and the line must fall back to 1,90.
        if (!p.kurzyB2.isZero())
            addOdds(stary, b2, 1, d - 1, p.kurzyB2);
        zapasy.push_back({stary, match(d + 1)});
        ++i;
    }
    okno();
    // Done after okno(), since the choice is made on the window that will be asked.
    uvod->NastavTedKancl(b2);
    for (size_t k = 0; k < zapasy.size(); ++k) {
        uvod->UkazSpolu(zapasy[k].second, false);
        EXPECT_TRUE(uvod->LStav->text().endsWith(QString::fromUtf8(pripady[k].pripona)))
            << uvod->LStav->text().toStdString();
        EXPECT_EQ(uvod->IDVzajZap, zapasy[k].first);
    }
    // An unknown match must clear both the text and the remembered match; the loop has just left
    // real values in them, so stale ones would show.
    uvod->UkazSpolu(999999, false);
    EXPECT_EQ(uvod->LStav->text(), QString());
    EXPECT_EQ(uvod->IDVzajZap, 0);
}

TEST_F(MoznostiTest, OptionsSurviveANewWindow)
{
    okno();
    uvod->ISkryte->trigger();
    uvod->MPoLigach1->trigger();      // the twin in the tree menu
    EXPECT_TRUE(uvod->MPoLigach->isChecked());
    EXPECT_EQ(uvod->Volby.Pohled, TPohledStromu::Ligy);
    uvod->MObdobi[static_cast<int>(TObdobiStromu::Vikend)]->trigger();
    EXPECT_EQ(uvod->MF->text(), QStringLiteral("Sobota i niedziela"));
    uvod->MJenKursy->trigger();
    uvod->MJenAktKursy->trigger();    // unticks the other
    EXPECT_FALSE(uvod->MJenKursy->isChecked());
    uvod->MTenDot->trigger();
    uvod->NastavTedKancl(4);
    // The options are stored explicitly here, before okno() destroys this window and builds the
    // next.
    uvod->UlozINI();

    okno();
    EXPECT_TRUE(uvod->ISkryte->isChecked());
    EXPECT_TRUE(uvod->MPoLigach->isChecked());
    EXPECT_TRUE(uvod->MPoLigach1->isChecked());
    // The menu tick is checked and not Volby.Obdobi, because okno() itself overwrites that field
    // with Vsechno.
    EXPECT_TRUE(uvod->MObdobi[static_cast<int>(TObdobiStromu::Vikend)]->isChecked());
    EXPECT_TRUE(uvod->MJenAktKursy->isChecked());
    EXPECT_FALSE(uvod->MJenKursy->isChecked());
    EXPECT_TRUE(uvod->MTenDot->isChecked());
    EXPECT_EQ(uvod->Volby.RazeniTenisu, TRazeniTenisu::Dotace);
    EXPECT_EQ(uvod->TedKancl->property("Tag").toInt(), 4);

    // The surface view switches the grouping back to competitions.
    uvod->MTenPov->trigger();
    EXPECT_TRUE(uvod->MVse->isChecked());
    EXPECT_TRUE(uvod->MVse1->isChecked());
    uvod->MPoSez->trigger();
    EXPECT_FALSE(uvod->MTenPov->isChecked());
}

TEST_F(MoznostiTest, AnotherSportEndsTheTennisWeek)
{
    addSport(QStringLiteral("Hokej"));
    okno();
    uvod->CBTenis->click();
    EXPECT_TRUE(uvod->Volby.Tenis);
    EXPECT_TRUE(uvod->JTenis->isChecked());
    // isHidden() reads the widget's own flag; isVisible() would be false in any case, as the main
    // window is not shown.
    EXPECT_FALSE(uvod->BTydenPo->isHidden());
    uvod->CBSportChange();
    EXPECT_FALSE(uvod->Volby.Tenis);
    EXPECT_FALSE(uvod->CBTenis->isChecked());
    EXPECT_FALSE(uvod->JTenis->isChecked());
    EXPECT_TRUE(uvod->BTydenPo->isHidden());
}

TEST_F(MoznostiTest, BookmakerBoxLeavesHiddenOnesOut)
{
    // Empties the table first, so that the count and the order below depend on these three rows
    // alone.
    db().exec(QStringLiteral("DELETE FROM Kancelare"));
    const int a = addBookmaker(QStringLiteral("Alfa"));
    const int skryta = addBookmaker(QStringLiteral("Skryta"), QStringLiteral("CZE"), 0, true);
    const int c = addBookmaker(QStringLiteral("Gama"));
    // Gama gets 1, Alfa 2 and the hidden one 3, the reverse of the order in which the two visible
    // ones were added; the box must follow Poradi and not the code.
    db().exec(QStringLiteral("UPDATE Kancelare SET Poradi = CASE Kod WHEN ? THEN 2 WHEN ? THEN 1 ELSE 3 END"), {a, c});
    okno();
    // The current bookmaker is one the box will not list, so loading has to move the choice to the
    // first listed one.
    uvod->NastavTedKancl(skryta);
    uvod->NactiKancl();
    ASSERT_EQ(uvod->CBKancelar->count(), 2);
    EXPECT_EQ(uvod->CBKancelar->itemText(0), QStringLiteral("Gama"));
    EXPECT_EQ(uvod->CBKancelar->currentIndex(), 0);
    // The bookmaker shown is the current one for the whole program.
    EXPECT_EQ(uvod->TedKancl->property("Tag").toInt(), c);
    EXPECT_EQ(Ses().Choice.TedKancl, c);
    // Raised by hand so that the change of bookmaker can be seen to drop it.
    uvod->HotovaNabidka = true;
    uvod->CBKancelar->setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, so setCurrentIndex alone would not
    // run the handler.
    emit uvod->CBKancelar->activated(1);
    EXPECT_EQ(uvod->TedKancl->property("Tag").toInt(), a);
    EXPECT_FALSE(uvod->HotovaNabidka);
    // A current bookmaker that is listed survives the reload, even though it is not the first.
    uvod->NastavTedKancl(a);
    uvod->NactiKancl();
    EXPECT_EQ(uvod->CBKancelar->currentText(), QStringLiteral("Alfa"));
}

}  // namespace

TEST_F(MoznostiTest, UnpackFilterChoiceIsKept)
{
    okno();
    EXPECT_FALSE(Ses().Cache<TStavRozpakovani>().PouzitF);
    Ses().Cache<TStavRozpakovani>().PouzitF = true;  // as the approval dialog sets it
    uvod->UlozINI();
    // The cache lives in the session and outlasts the window. It is put back to false so that the
    // true found later can only come from the stored options.
    Ses().Cache<TStavRozpakovani>().PouzitF = false;
    okno();
    EXPECT_TRUE(Ses().Cache<TStavRozpakovani>().PouzitF);
    EXPECT_TRUE(uvod->PouzitF);
}
