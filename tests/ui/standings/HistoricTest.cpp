// The all-time table: the German first division summed over 62 seasons against sums taken
// straight from the file, and the window's orders, columns and options on small seasons.
#include "domain/standings/StandingsFixture.h"

#include "../../../bench/GermanResults.h"
#include "store/Odds.h"
#include "platform/ui/DataGrid.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/Historic.h"
#include "support/FakeProgress.h"
#include "support/TestPaths.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <map>

namespace {

// Builds the all-time table from stored seasons and compares both the Historie rows and the
// displayed grid with sums worked out independently. The window asks a global hook for the current
// season; SetUp points it at the member aktualni, so a test sets that value before it shows the
// window. FormShow and FormActivate then build the table, and BitBtn2Click builds it again. Each
// build works from season tables stored in the database, which is why several tests change those
// tables between two builds.
class HistoricTest : public StandingsTest {
protected:
    void SetUp() override
    {
        StandingsTest::SetUp();
        savedHook_ = SousedeSoutezi.AktualniSoutez;
        // The lambda reads aktualni when it is called, so a test may set the season later. It also
        // holds a pointer to the fixture, so TearDown must put the old hook back before the
        // fixture is gone.
        SousedeSoutezi.AktualniSoutez = [this] { return aktualni; };
        // Called on both sides of a test, so that one test does not start from the history of
        // another.
        ZapomenPosledniHistorii();
    }
    void TearDown() override
    {
        SousedeSoutezi.AktualniSoutez = savedHook_;
        ZapomenPosledniHistorii();
        StandingsTest::TearDown();
    }
    std::unique_ptr<THistorickaTabulka> okno()
    {
        auto w = std::make_unique<THistorickaTabulka>();
        // The window gets a pointer to a member of the fixture, which outlives the windows held as
        // locals in the tests.
        w->Prubeh = &prubeh;
        return w;
    }
    // Names in the display order with one value of the shown block.
    QStringList zobrazeno(THistorickaTabulka& w, const QString& pole)
    {
        QStringList r;
        const int c = w.Mrizka->columnOf(pole);
        // Grid row 0 is the heading, so record i is read from row i + 1. Column 1 holds the team
        // name; the second value comes from the column looked up by its field name.
        for (int i = 0; i < w.Mrizka->recordCount(); ++i)
            r << w.Mrizka->displayText(1, i + 1).trimmed() + QLatin1Char(' ') + w.Mrizka->displayText(c, i + 1).trimmed();
        return r;
    }
    QVariant historie(int tym, const char* pole)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the team
        // is bound. A team without a row gives an invalid QVariant, which one test checks for.
        return db().scalar(QStringLiteral("SELECT %1 FROM Historie WHERE KodTymu = ?").arg(QLatin1String(pole)), {tym});
    }
    // Two seasons of one series: Alfa, Beta, Gama, Delta.
    void dveSezony(int body = 67)
    {
        // newSeason leaves the 2024 season in s, and it becomes the current one for the hook.
        aktualni = newSeason(body, 26, 301, 7);
        a = team(QStringLiteral("Alfa"));
        b = team(QStringLiteral("Beta"));
        c = team(QStringLiteral("Gama"));
        d = team(QStringLiteral("Delta"));
        match(a, b, 1, 1, 0);
        match(c, d, 1, 0, 0);
        match(b, c, 2, 2, 1);
        const int liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toInt();
        const int prvni = s;
        // The 2023 season takes the league of the first one. s moves to it for a while, so that
        // the two matches below go into 2023, and is put back at the end for the tests.
        s = addSeason(301, QStringLiteral("Liga 2023"), 2023, liga);
        // addSeason does not take the scoring settings, so they are written here to agree with the
        // first season: 26, and 7 in Sout.
        db().exec(QStringLiteral("UPDATE Souteze SET Body = ?, Hodnoceni = 26, Sout = 7, Kola = 1 WHERE \"Kod souteze\" = ?"),
                  {body, s});
        for (int t : {a, b, c, d})
            db().exec(QStringLiteral("INSERT INTO Tymy (Soutez, KodTymu) VALUES (?, ?)"), {s, t});
        match(d, a, 1, 2, 0);
        match(b, c, 2, 0, 2);
        s = prvni;
    }

    FakeProgress prubeh;
    int aktualni = 0;
    int a = 0, b = 0, c = 0, d = 0;

private:
    std::function<int()> savedHook_;
};

struct Soucet {
    int zap[3] = {}, vyh[3] = {}, rem[3] = {}, pro[3] = {}, dali[3] = {}, dostali[3] = {}, body[3] = {};
    // Books one match from one side's view, in the total at index 0 and in the home (1) or away
    // (2) block. blok must be 1 or 2, as 0 would count the match twice in the total. A home win by
    // 2:1 under three points adds 1 match, 1 win, 2:1 goals and 3 points to indexes 0 and 1. A
    // draw adds one point whatever a win is worth, a loss none.
    void pricti(int blok, int my, int oni, int zaVyhru)
    {
        for (int i : {0, blok}) {
            ++zap[i];
            dali[i] += my;
            dostali[i] += oni;
            if (my > oni) {
                ++vyh[i];
                body[i] += zaVyhru;
            } else if (my == oni) {
                ++rem[i];
                ++body[i];
            } else {
                ++pro[i];
            }
        }
    }
};

}  // namespace

TEST_F(HistoricTest, GermanFirstDivisionSumsEqualTheFile)
{
    const bool odds = Ses().OddsIntoMatchBuffer;
    // The switch belongs to the session, not to the test, so its old value is kept and put back
    // after the build.
    Ses().OddsIntoMatchBuffer = false;
    GermanImport imp;
    imp.loadCsv(*data, FixturePath(QStringLiteral("results-germany-1963-2024.csv.qz")));
    imp.prepareLeagueTables(*data, 26);
    // Gives the first-division seasons one common Sout value, as dveSezony does with 7 for its two
    // seasons.
    db().exec(QStringLiteral("UPDATE Souteze SET Sout = 1 WHERE Liga = 1"));
    std::map<int, Soucet> ocekavane;
    for (const GermanImport::CsvRow& r :
         GermanImport::csvRows(FixturePath(QStringLiteral("results-germany-1963-2024.csv.qz")))) {
        if (r.division != 1)
            continue;
        // A win counts 2 points up to the 1994 season and 3 from 1995 on.
        const int zaVyhru = r.season <= 1994 ? 2 : 3;
        ocekavane[imp.teamByName.at(r.home)].pricti(1, r.homeGoals, r.awayGoals, zaVyhru);
        // The same match from the visitor's side, with the goals swapped.
        ocekavane[imp.teamByName.at(r.visitor)].pricti(2, r.awayGoals, r.homeGoals, zaVyhru);
    }
    aktualni = imp.seasons.at({2024, 1});
    const int jinaSezona = imp.seasons.at({1990, 2});
    // The session's team buffer holds a second-division season while the table is built. The check
    // on NactenyTymyZeSouteze below shows that the build leaves this buffer alone.
    TBufTymy hlavni{Ses()};
    Ses().Teams = &hlavni;
    hlavni.NactiTymy(jinaSezona);

    auto w = okno();
    w->FormShow();
    w->FormActivate();
    // hlavni is a local object, so the session must not keep its address.
    Ses().Teams = nullptr;
    Ses().OddsIntoMatchBuffer = odds;

    // 1963 to 2024 inclusive is 2024 - 1963 + 1 = 62 seasons.
    EXPECT_EQ(w->Posledni.Sezon, 62);
    EXPECT_EQ(w->Posledni.Spocteno, 62);  // no season had a stored table
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Liga = 1 AND SpoctenaTabulka")), 62);
    EXPECT_EQ(hlavni.NactenyTymyZeSouteze, jinaSezona);
    EXPECT_EQ(aktualni, imp.seasons.at({2024, 1}));
    EXPECT_EQ(w->OdRoku->value(), 1963);
    EXPECT_EQ(w->DoRoku->value(), 2024);
    ASSERT_EQ(count(QStringLiteral("Historie")), static_cast<int>(ocekavane.size()));
    static const char* const bloky[3] = {"C", "D", "V"};
    for (const auto& [tym, o] : ocekavane) {
        SCOPED_TRACE(historie(tym, "Tym").toString().toStdString());
        for (int i = 0; i < 3; ++i) {
            const QString x = QLatin1String(bloky[i]);
            // One joined string per block makes a failure show the whole row. The letter replaces
            // %1 throughout: for D the query reads ZapD, VyhD and so on. The two zeros expected at
            // the end are VyhP and ProP.
            const auto radek = db().scalar(
                QStringLiteral("SELECT Zap%1 || ',' || Vyh%1 || ',' || Rem%1 || ',' || Pro%1 || ',' || dali%1 || ',' || "
                               "Dostali%1 || ',' || Bodu%1 || ',' || Skore%1 || ',' || VyhP%1 || ',' || ProP%1 "
                               "FROM Historie WHERE KodTymu = ?")
                    .arg(x),
                {tym});
            EXPECT_EQ(radek.toString(), QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,0,0")
                                            .arg(o.zap[i])
                                            .arg(o.vyh[i])
                                            .arg(o.rem[i])
                                            .arg(o.pro[i])
                                            .arg(o.dali[i])
                                            .arg(o.dostali[i])
                                            .arg(o.body[i])
                                            .arg(o.dali[i] - o.dostali[i]))
                << x.toStdString();
        }
    }
    // The display: by points, then goal difference; places written back.
    ASSERT_EQ(w->Mrizka->recordCount(), static_cast<int>(ocekavane.size()));
    // The start value of 1 << 30 points is above what a team can reach, so the first row passes.
    // Pairs compare by points first and by goal difference on equal points; full ties are allowed.
    std::pair<int, int> predchozi{1 << 30, 0};
    for (int i = 0; i < w->Mrizka->recordCount(); ++i) {
        const int tym = w->Mrizka->rawText(w->Mrizka->columnOf(QStringLiteral("KodTymu")), i + 1).toInt();
        const Soucet& o = ocekavane.at(tym);
        const std::pair<int, int> klic{o.body[0], o.dali[0] - o.dostali[0]};
        EXPECT_TRUE(klic <= predchozi) << i;
        predchozi = klic;
        EXPECT_EQ(historie(tym, "Misto").toString(), QStringLiteral("%1.").arg(i + 1));
    }
    // A second build reuses every stored table.
    w->BitBtn2Click();
    // The first build stored all 62 tables, so none is left to compute, and the rows in Historie
    // are replaced, not doubled.
    EXPECT_EQ(w->Posledni.Spocteno, 0);
    EXPECT_EQ(count(QStringLiteral("Historie")), static_cast<int>(ocekavane.size()));
}

TEST_F(HistoricTest, OrdersAndTheirTieBreaks)
{
    dveSezony();
    auto w = okno();
    w->FormShow();
    w->FormActivate();
    // Alfa 1:0 W, 0:2 L; Beta 0:1 L, 2:1 W, 0:2 L; Gama 0:0 D, 1:2 L, 2:0 W; Delta 0:0 D, 2:0 W.
    EXPECT_EQ(zobrazeno(*w, QStringLiteral("BoduC")),
              (QStringList{"Delta 4", "Gama 4", "Alfa 3", "Beta 3"}));
    // One order of the list: its text in the combo box, the column to read, and the teams expected
    // from top to bottom.
    struct Pripad {
        const char* razeni;
        const char* pole;
        QStringList poradi;
    };
    // Goal differences settle the ties: Delta +2, Gama +1, Alfa -1, Beta -2. So Delta stands
    // before Beta with 2 goals scored each. In the success rate a draw counts half a win: Delta
    // has 1.5 of 2 matches, or 75 %, and Gama 1.5 of 3, or 50 %.
    const Pripad pripady[] = {
        // Fewest goals against first; Alfa and Gama both let in 2, Gama's difference is better.
        {"Obrony", "DostaliC", {"Delta : 0", "Gama : 2", "Alfa : 2", "Beta : 4"}},
        {"Ataku", "daliC", {"Gama 3", "Delta 2", "Beta 2", "Alfa 1"}},
        {"Proher", "ProC", {"Delta 0", "Gama 1", "Alfa 1", "Beta 2"}},
        {"Skuteczności", "UspC", {"Delta 75 %", "Gama 50 %", "Alfa 50 %", "Beta 33 %"}},
    };
    for (const Pripad& p : pripady) {
        w->RaditPodle->setCurrentText(QString::fromUtf8(p.razeni));
        w->RaditPodleChange();
        EXPECT_EQ(zobrazeno(*w, QLatin1String(p.pole)), p.poradi) << p.razeni;
    }
    // The last order of the loop is still chosen, so the print title names it and the stored
    // places follow it.
    EXPECT_EQ(w->TitulekTisku(), QStringLiteral("Historická tabulka - podle úspěšnosti"));
    EXPECT_EQ(historie(b, "Misto").toString(), QStringLiteral("4."));
}

TEST_F(HistoricTest, ColumnsFollowExtraTimeAndDraws)
{
    dveSezony();
    // The fields are cleared before the window reads the season, so the first layout starts
    // without these columns.
    for (const char* f : {"Tip0", "Prodlouzeni", "Prostredi"})
        seasonField(f, false);
    auto w = okno();
    w->FormShow();
    w->FormActivate();
    DataGrid& g = *w->Mrizka;
    auto vidim = [&](const char* pole) { return g.columns()[g.columnOf(QLatin1String(pole))].visible; };
    // Neither extra time nor draws in the season.
    EXPECT_FALSE(vidim("VyhPC"));
    EXPECT_FALSE(vidim("ProPC"));
    EXPECT_FALSE(vidim("RemC"));
    EXPECT_TRUE(vidim("VyhC"));
    EXPECT_FALSE(vidim("VyhD"));
    w->RaditPodle->setCurrentText(QStringLiteral("Remis"));
    w->RaditPodleChange();
    // Without draws the order by draws cannot be had, and the choice ends on points.
    EXPECT_EQ(w->RaditPodle->currentText(), QStringLiteral("Punkt."));
    EXPECT_EQ(w->Pocitat->count(), 1);

    seasonField("Prodlouzeni", true);
    seasonField("Prostredi", true);
    // A new activation picks up the changed season fields. Tip0 is still false here, yet the draw
    // column comes back as well.
    w->FormActivate();
    EXPECT_TRUE(vidim("VyhPC"));
    EXPECT_TRUE(vidim("RemC"));
    ASSERT_EQ(w->Pocitat->count(), 3);
    // Entry 2 is the away block: the columns ending in V replace those ending in C, and the title
    // says so.
    w->Pocitat->setCurrentIndex(2);
    w->RaditPodleChange();
    EXPECT_TRUE(vidim("VyhV"));
    EXPECT_FALSE(vidim("VyhC"));
    EXPECT_EQ(w->TitulekTisku(), QStringLiteral("Historická tabulka - venku"));
    w->RaditPodle->setCurrentText(QStringLiteral("Remis"));
    w->RaditPodleChange();
    EXPECT_EQ(w->RaditPodle->currentText(), QStringLiteral("Remis"));
}

TEST_F(HistoricTest, YearRangeAndSpanFound)
{
    dveSezony();
    auto w = okno();
    w->FormShow();
    w->FormActivate();
    EXPECT_EQ(w->OdRoku->value(), 2023);
    EXPECT_EQ(w->DoRoku->value(), 2024);
    EXPECT_EQ(historie(a, "ZapC").toInt(), 2);
    w->Omez->setChecked(true);
    w->OdRoku->setValue(2024);
    w->BitBtn2Click();
    // From 2024 on one season is left, and Alfa's count of matches falls from 2 to 1.
    EXPECT_EQ(w->Posledni.Sezon, 1);
    EXPECT_EQ(historie(a, "ZapC").toInt(), 1);
    EXPECT_EQ(w->OdRoku->value(), 2024);  // kept while the range is on
    w->OdRoku->setValue(1900);
    w->DoRoku->setValue(1950);
    w->BitBtn2Click();
    // No season lies between 1900 and 1950, so the build empties Historie instead of leaving the
    // old rows.
    EXPECT_EQ(count(QStringLiteral("Historie")), 0);
    w->Omez->setChecked(false);
    w->OmezClick();
    // With the range off, the first year found in the seasons comes back in place of 1900.
    EXPECT_EQ(w->OdRoku->value(), 2023);
}

TEST_F(HistoricTest, StoredTablesAreReusedAndIncompleteOnesMarked)
{
    dveSezony();
    const int e = addTeam(QStringLiteral("Epsilon"), s);  // in the season, never played
    auto w = okno();
    w->FormShow();
    w->FormActivate();
    EXPECT_EQ(w->Posledni.Spocteno, 2);
    // A team without matches gets no row, and it does not make its season count as incomplete
    // either.
    EXPECT_FALSE(historie(e, "ZapC").isValid());
    EXPECT_EQ(w->Posledni.Zastaralych, 0);
    // A stored table is used as stored.
    db().exec(QStringLiteral("UPDATE PorTym SET CBodu = CBodu + 10 WHERE Tym = ? AND Soutez = ?"), {a, s});
    // Beta loses its row in a season it played in, which is what makes that stored table
    // incomplete.
    db().exec(QStringLiteral("DELETE FROM PorTym WHERE Tym = ? AND Soutez = ?"), {b, s});
    w->BitBtn2Click();
    EXPECT_EQ(w->Posledni.Spocteno, 0);
    // Alfa's 3 points plus the 10 written into the stored table: the build read the row and did
    // not recount the matches.
    EXPECT_EQ(historie(a, "BoduC").toInt(), 13);
    // One match is left for Beta, that of 2023. This build still uses the table with the gap but
    // clears the season's flags, so that the next build computes it anew and finds 3 matches.
    EXPECT_EQ(historie(b, "ZapC").toInt(), 1);
    EXPECT_EQ(w->Posledni.Zastaralych, 1);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ? AND NOT SpoctenaTabulka AND NOT ZapsanoPoradi"), {s}), 1);
    w->BitBtn2Click();
    EXPECT_EQ(w->Posledni.Spocteno, 1);
    EXPECT_EQ(historie(b, "ZapC").toInt(), 3);
}

TEST_F(HistoricTest, PlayOffOptionMarksSeasonsWithAPlayOff)
{
    dveSezony();
    auto w = okno();
    w->FormShow();
    w->FormActivate();
    seasonField("PlayOff", true);
    // A season with nothing but a play-off, its table already flagged as computed. The click must
    // leave that flag alone and clear the one of season s, so exactly one season ends up unmarked.
    const int jen = addSeason(301, QStringLiteral("Jen play-off"), 2022);
    db().exec(QStringLiteral("UPDATE Souteze SET PlayOff = 1, JenPlayOff = 1, SpoctenaTabulka = 1 WHERE \"Kod souteze\" = ?"), {jen});
    w->CBPlayOff->setChecked(true);
    w->CBPlayOffClick();
    EXPECT_TRUE(Ses().Settings.HistPlay);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("NOT SpoctenaTabulka")), 1);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ? AND NOT SpoctenaTabulka"), {s}), 1);
}

TEST_F(HistoricTest, GroupingRestrictsTheDisplay)
{
    dveSezony();
    // This first grouping makes sure that the tested one gets a key other than 1, so a filter with
    // a fixed 1 would not pass.
    put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Sever")}, {"KSport", 301}}, "Kod seskupeni");
    const int sesk = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Jih")}, {"KSport", 301}}, "Kod seskupeni");
    ASSERT_NE(sesk, 1);
    db().exec(QStringLiteral("UPDATE TYMSESK SET Seskupeni = ? WHERE Kod IN (?, ?)"), {sesk, a, c});
    auto w = okno();
    w->FormShow();
    w->FormActivate();
    ASSERT_GE(w->Seskup->findText(QStringLiteral("Jih")), 0);
    w->Seskup->setCurrentIndex(w->Seskup->findText(QStringLiteral("Jih")));
    w->Seskupeni->setChecked(true);
    w->SeskupeniClick();
    // Beta and Delta are left out of the display; the points of the other two are those of the
    // full table.
    EXPECT_EQ(zobrazeno(*w, QStringLiteral("BoduC")), (QStringList{"Gama 4", "Alfa 3"}));
    EXPECT_FALSE(w->Seskup->isHidden());
}
