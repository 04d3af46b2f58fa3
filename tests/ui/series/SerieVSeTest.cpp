// The result-series window over two real German seasons: the engine runs of each mode against
// sums taken straight from the file, the parameters each handler hands to the engine, the grid
// and its sorting, the series files and the double click.
#include "ui/series/SerieVSe.h"

#include "../../../bench/GermanResults.h"
#include "domain/series/SerieSoubor.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "support/TestPaths.h"
#include "ui/FormRegistry.h"
#include "ui/matches/MatchWindows.h"
#include "ui/tennis/TennisWindows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QComboBox>
#include <QDateEdit>
#include <QToolButton>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QWidget>
#include <map>

namespace {

// Tests drive the series window through its own controls and handlers and compare the outcome with
// sums counted independently from the results file. SetUp imports the file, tallies every match
// per season and team, and leaves the season table standing on the 2023 first division. A test
// then opens the window, and the engine's records arrive in session().TeamSeriesList, from which
// the grid is filled. Where the parameters matter, a wrapper around Pocitej records each call
// before passing it on. The window, the season table and the session's lists share state, so
// TearDown takes them apart in a fixed order.
const QString SerieSoubor = QStringLiteral("results-germany-2022-2023.csv.qz");

// Expected sums of one team in one season. Index 0 covers all matches, 1 the home ones and 2 the
// away ones, the same order of views that porovnej reads from the engine's record.
struct Ocekavani {
    int zap[3] = {}, vyh[3] = {}, rem[3] = {}, pro[3] = {}, dali[3] = {}, dostali[3] = {}, nad25[3] = {};
    // Counts one match from the side of one team; v is 1 at home and 2 away, and the loop books it
    // under the total as well. A 3:1 home win arrives as (1, 3, 1): zap, vyh and nad25 grow by one
    // in slots 0 and 1, dali by 3 and dostali by 1. The visitor gets the same match as (2, 1, 3).
    void pricti(int v, int my, int oni)
    {
        for (int i : {0, v}) {
            ++zap[i];
            dali[i] += my;
            dostali[i] += oni;
            vyh[i] += my > oni;
            rem[i] += my == oni;
            pro[i] += my < oni;
            // Goals are whole numbers, so more than 2 is the same as over the 2.5 line.
            nad25[i] += my + oni > 2;
        }
    }
};

class SerieVSeTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Day windows count back from the current date, so the clock is fixed; otherwise the dates
        // expected for a 365-day run would move with every day the tests are run.
        clock = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        imp.loadCsv(*data, FixturePath(SerieSoubor));
        imp.prepareLeagueTables(*data, 26);
        // The tests of several competitions put Sout 1 and 2 into Podobn; this copies the league
        // number into the Sout column of every season so that those entries have seasons to match.
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = Liga"));
        for (const GermanImport::CsvRow& r : GermanImport::csvRows(FixturePath(SerieSoubor))) {
            // Each match is booked twice, once for either team with the goals swapped. Sums over
            // all teams must therefore take a draw from one side only.
            const int s = imp.seasons.at({r.season, r.division});
            ocekavane[{s, imp.teamByName.at(r.home)}].pricti(1, r.homeGoals, r.awayGoals);
            ocekavane[{s, imp.teamByName.at(r.visitor)}].pricti(2, r.awayGoals, r.homeGoals);
        }
        liga1 = imp.seasons.at({2023, 1});
        souteze = std::make_unique<zdb::Table>(&db(), QStringLiteral("Souteze"));
        souteze->open();
        // The table has to be open before it can be positioned, and it is positioned before the
        // session gets the pointer, so the window never meets it without a chosen season.
        naSezonu(liga1);
        session().Choice.Souteze = souteze.get();
        session().Folders.Filters = folder();
    }
    // The window goes first because it works with the session's table and lists. The session holds
    // plain pointers, so the one to the season table is cleared before its owner lets go, and the
    // two lists are deleted and set to null so that the next test starts without old results.
    void TearDown() override
    {
        w.reset();
        session().Choice.Souteze = nullptr;
        souteze.reset();
        delete session().TeamSeriesList;
        session().TeamSeriesList = nullptr;
        delete session().CompetitionSeriesList;
        session().CompetitionSeriesList = nullptr;
        clock.reset();
        DataTest::TearDown();
    }
    // Moves the one cursor that session().Choice.Souteze shares, so the window sees the new season
    // too. A failed ASSERT leaves this helper but not its caller.
    void naSezonu(int kod) { ASSERT_TRUE(souteze->locate(QStringLiteral("Kod souteze"), {kod})); }
    // The window as the main window's magnifier opens it.
    TFSerieVSe& otevri(int rezim, int soutez, bool nahravat = false)
    {
        // The new window is built before the assignment destroys the previous one. A reference
        // returned by an earlier call is dead after this line.
        w = std::make_unique<TFSerieVSe>();
        if (nahravat) {
            // The capture keeps the engine call the window was built with, so recording changes
            // nothing in the result. The wrapper goes in before activation, because mode 1 already
            // computes there and that first call would otherwise be missed.
            w->Pocitej = [this, real = w->Pocitej](const TSerieParams& p, const TSerieVolani& v) {
                volani.push_back(v);
                params.push_back(p);
                return real(p, v);
            };
        }
        // Mode, competition and sport must be set before the activation steps below, since the run
        // made on activation already carries them. 301 is football.
        w->Rezim = rezim;
        w->Soutez = soutez;
        w->Sport = 301;
        w->UkazPopiskyMezSouctu(false);
        w->DvaTymy = false;
        w->AktivujRezim();
        if (rezim == 1)
            w->SkryjDoJedne();
        w->FormShow();
        w->FormActivate();
        w->UkazMezSouctu();
        w->Zobraz();
        return *w;
    }
    // Moves the list's cursor to the team and returns the record there. The competition counts in
    // the search when the list keeps competitions apart. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value; after a miss the record does not belong to the
    // team asked for.
    const TTymSerieZaznam& zaznam(int tym, int soutez = 0)
    {
        TTymSerie& l = *session().TeamSeriesList;
        EXPECT_TRUE(data->JeTamTym(l.SoutezeZvlast(), tym, soutez)) << tym;
        return l.Zaznam();
    }
    void porovnej(const TTymSerieZaznam& r, const Ocekavani& o, int tym)
    {
        for (int v = 0; v < 3; ++v) {
            EXPECT_EQ(r.Zapasu[v], o.zap[v]) << tym << " view " << v;
            EXPECT_EQ(r.Vyher.count(v), o.vyh[v]) << tym << " view " << v;
            EXPECT_EQ(r.Remiz.count(v), o.rem[v]) << tym << " view " << v;
            EXPECT_EQ(r.Proher.count(v), o.pro[v]) << tym << " view " << v;
            // Goals for the three views lie seven places apart in one array: 0 for all matches, 7
            // for home and 14 for away.
            EXPECT_EQ(r.Dali[7 * v], o.dali[v]) << tym << " view " << v;
            EXPECT_EQ(r.Dostali[7 * v], o.dostali[v]) << tym << " view " << v;
            // Slot 2 of NadGolu is the over 2.5 line, matching nad25.
            EXPECT_EQ(r.NadGolu[2].count(v), o.nad25[v]) << tym << " view " << v;
        }
    }
    static QStringList radek(const StringGrid& g, int r) { return g.rowTexts(r); }

    std::unique_ptr<ztext::FixedClock> clock;
    GermanImport imp;
    std::map<std::pair<int, int>, Ocekavani> ocekavane;  // (season, team)
    // Owned here; the session only borrows the pointer.
    std::unique_ptr<zdb::Table> souteze;
    std::unique_ptr<TFSerieVSe> w;
    // Filled only when otevri is called with nahravat. Tests clear it between runs, so that back()
    // and size() speak of the run just made.
    std::vector<TSerieVolani> volani;
    std::vector<TSerieParams> params;
    int liga1 = 0;
};

// A match list that only records how it was opened.
class FakeSeznam : public QWidget, public TSeznamZapasuOkno {
public:
    void ZTabulky(const QString& Tym, int KodTymu, int Omez, bool, int, int, int, bool, int, int) override
    {
        tym = Tym;
        kod = KodTymu;
        omez = Omez;
    }
    // Static, because the form factory creates the window and the test holds no pointer of this
    // type to it.
    static inline QString tym;
    static inline int kod = 0, omez = 0;
};

// Notes the selected player in its destructor, so vybrano is valid only after the window has been
// deleted.
class FakeHrac : public QWidget, public TTenisHraciOkno {
public:
    ~FakeHrac() override { vybrano = Vybrat; }
    static inline int vybrano = 0;
};

}  // namespace

TEST_F(SerieVSeTest, SeasonRunEqualsTheFileForEveryTeam)
{
    struct Case {
        int rok, liga;
        bool minula;
    } cases[] = {{2023, 1, false}, {2023, 2, false}, {2022, 1, false}, {2023, 1, true}};
    for (const Case& c : cases) {
        const int s = imp.seasons.at({c.rok, c.liga});
        naSezonu(s);
        TFSerieVSe& o = otevri(1, s, true);
        if (c.minula) {
            o.CBMinSez->setChecked(true);
            o.CBMinSezClick();
        }
        ASSERT_FALSE(volani.empty());
        EXPECT_EQ(volani.back().KodSouteze, s);
        // Zero means that no previous season is added.
        EXPECT_EQ(volani.back().MinulaSezona, c.minula ? imp.seasons.at({c.rok - 1, c.liga}) : 0);
        // The teams of the season (and of the previous one), each with the file's sums.
        const int minula = c.minula ? imp.seasons.at({c.rok - 1, c.liga}) : 0;
        // Merges the seasons by team. A team that played in both gets one entry with added sums:
        // two seasons of 18 teams with 16 in common give 18 + 18 - 16 = 20 entries, while a single
        // season gives 18.
        std::map<int, Ocekavani> tymy;
        for (const auto& [klic, ocek] : ocekavane) {
            if (klic.first != s && klic.first != minula)
                continue;
            Ocekavani& t = tymy[klic.second];
            for (int v = 0; v < 3; ++v) {
                t.zap[v] += ocek.zap[v];
                t.vyh[v] += ocek.vyh[v];
                t.rem[v] += ocek.rem[v];
                t.pro[v] += ocek.pro[v];
                t.dali[v] += ocek.dali[v];
                t.dostali[v] += ocek.dostali[v];
                t.nad25[v] += ocek.nad25[v];
            }
        }
        EXPECT_EQ(tymy.size(), c.minula ? 20u : 18u);
        EXPECT_EQ(session().TeamSeriesList->RecordCount(), int(tymy.size()));
        for (const auto& [tym, ocek] : tymy)
            porovnej(zaznam(tym), ocek, tym);
        // The grid shows the teams; the status counts every match once.
        EXPECT_EQ(o.Mrizka->rowCount(), int(tymy.size()) + 1);
        // Every match appears once as somebody's home match, so home wins and draws come from slot
        // 1 and away wins from slot 2. For one season of 18 teams that makes 18 * 17 = 306; adding
        // the draws of slot 2 would count them twice.
        int dom = 0, hos = 0, rem = 0;
        for (const auto& [klic, ocek] : ocekavane)
            if (klic.first == s || klic.first == minula) {
                dom += ocek.vyh[1];
                hos += ocek.vyh[2];
                rem += ocek.rem[1];
            }
        if (!c.minula) {
            EXPECT_EQ(dom + hos + rem, 306);
        }
        // The opening bracket in the pattern closes the number, so an expected 14 cannot pass on a
        // text with 140.
        EXPECT_TRUE(o.LStats->text().contains(QStringLiteral("Domácí: %1 (").arg(dom))) << o.LStats->text().toStdString();
        EXPECT_TRUE(o.LStats->text().contains(QStringLiteral("Hosté: %1 (").arg(hos)));
        volani.clear();
        params.clear();
    }
}

TEST_F(SerieVSeTest, TwoTeamsShowFourRows)
{
    const int bayern = imp.teamByName.at(QStringLiteral("Bayern Munchen"));
    const int leverkusen = imp.teamByName.at(QStringLiteral("Bayer Leverkusen"));
    // Built by hand instead of through otevri, which sets DvaTymy to false; the pair of teams has
    // to be known before AktivujRezim.
    w = std::make_unique<TFSerieVSe>();
    w->Soutez = liga1;
    w->Sport = 301;
    w->MinSout = 0;
    w->DvaTymy = true;
    w->Tym1 = bayern;
    w->Tym2 = leverkusen;
    w->Rezim = 2;
    w->AktivujRezim();
    w->FormShow();
    w->FormActivate();
    w->UkazMezSouctu();
    w->Zobraz();
    EXPECT_FALSE(w->Prostredi->isVisibleTo(w.get()));
    // Four result rows and the header. cells and objects take the column first, then the row: row
    // 3 is the first team at home, row 4 the second team away. The objects of columns 0 and 1
    // carry the codes of the team and the competition.
    ASSERT_EQ(w->Mrizka->rowCount(), 5);
    EXPECT_EQ(w->Mrizka->cells(0, 3), QStringLiteral("Bayern Munchen Doma"));
    EXPECT_EQ(w->Mrizka->cells(0, 4), QStringLiteral("Bayer Leverkusen Venku"));
    const Ocekavani& b = ocekavane.at({liga1, bayern});
    const Ocekavani& l = ocekavane.at({liga1, leverkusen});
    EXPECT_EQ(w->Mrizka->cells(1, 3), QString::number(b.zap[1]));
    EXPECT_EQ(w->Mrizka->cells(2, 3), QString::number(b.vyh[1]));
    EXPECT_EQ(w->Mrizka->cells(2, 4), QString::number(l.vyh[2]));
    EXPECT_EQ(w->Mrizka->objects(0, 3), bayern);
    EXPECT_EQ(w->Mrizka->objects(1, 3), liga1);
    EXPECT_EQ(w->Prostredi->itemIndex(), 0);
}

TEST_F(SerieVSeTest, ManyCompetitionsOfAGroupAndTheirBalance)
{
    const int skupina = put(db(), "SeznPod", {{"Nazev", QStringLiteral("Německo")}, {"Sport", 301}}, "Kod");
    for (int sout : {1, 2})
        db().exec(QStringLiteral("INSERT INTO Podobn (Kod, Sout) VALUES (?, ?)"), {skupina, sout});
    const int liga2 = imp.seasons.at({2023, 2});
    // The same run twice, first with a team's competitions merged, then kept apart; the balance
    // exists only in the second form.
    for (bool poSoutezich : {false, true}) {
        TFSerieVSe& o = otevri(4, liga1, true);
        EXPECT_TRUE(volani.empty());  // nothing runs before "Skalkul."
        ASSERT_TRUE(o.PanVice->isVisibleTo(&o));
        EXPECT_FALSE(o.DatO->isVisibleTo(&o));
        o.BDoJedne->setChecked(poSoutezich);
        o.BDoJedneClick();
        o.CBSouv->setCurrentIndex(o.CBSouv->findData(skupina));
        o.KolikDni->setValue(365);
        o.BSpocitatSoutClick();
        ASSERT_EQ(volani.size(), 1u);
        const TSerieVolani& v = volani.back();
        EXPECT_EQ(v.KodSouteze, skupina);
        EXPECT_FALSE(v.JednaSoutez);
        EXPECT_EQ(v.MinulaSezona, 0);
        // With the clock on 1 June 2024, 365 days back is 2 June 2023, as 29 February 2024 lies in
        // between.
        EXPECT_EQ(v.OdDat, int(ztext::toDayNumber(QDate(2023, 6, 2))));
        EXPECT_EQ(v.DoDat, int(ztext::toDayNumber(QDate(2024, 6, 1))));
        EXPECT_EQ(params.back().BDoJedneChecked && params.back().BDoJedneVisible, poSoutezich);
        // The 36 teams of both leagues' latest seasons, each with its season's 34 matches.
        TTymSerie& l = *session().TeamSeriesList;
        EXPECT_EQ(l.RecordCount(), 36);
        EXPECT_EQ(l.SoutezeZvlast(), poSoutezich);
        for (const auto& [klic, ocek] : ocekavane)
            if (klic.first == liga1 || klic.first == liga2)
                porovnej(zaznam(klic.second, klic.first), ocek, klic.second);
        // The name column's hint names the team's grouping and its competition.
        QString hint;
        // The hint handler takes the row first and then the column, the reverse of cells and
        // objects: row 1, column 0 here is cells(0, 1).
        o.MrizkaGridHint(1, 0, hint);
        const int tym1 = int(o.Mrizka->objects(0, 1)), sout1 = int(o.Mrizka->objects(1, 1));
        EXPECT_EQ(hint, o.Mrizka->cells(0, 1) + QStringLiteral("   (") + GroupingName(session(), TeamGrouping(session(), tym1))
                            + QStringLiteral(")\n... ") + CompetitionName(session(), sout1));
        EXPECT_TRUE(hint.endsWith(CompetitionName(session(), sout1)) && sout1 > 0);
        o.MrizkaGridHint(1, 2, hint);
        EXPECT_TRUE(hint.isEmpty());
        // The balance: one row per competition, home wins of the whole season.
        if (poSoutezich) {
            ASSERT_TRUE(o.CBBilanceSoutezi->isVisibleTo(&o));
            o.CBBilanceSoutezi->setChecked(true);
            // Header plus one row for each of the two leagues. A balance row stands for no single
            // team, so its team code in column 0 is zero while column 1 still carries the
            // competition.
            ASSERT_EQ(o.Mrizka->rowCount(), 3);
            o.MrizkaGridHint(2, 0, hint);
            EXPECT_EQ(hint, CompetitionName(session(), int(o.Mrizka->objects(1, 2))));
            for (int r = 1; r <= 2; ++r) {
                const int s = int(o.Mrizka->objects(1, r));
                EXPECT_EQ(o.Mrizka->objects(0, r), 0);
                int dom = 0;
                for (const auto& [klic, ocek] : ocekavane)
                    if (klic.first == s)
                        dom += ocek.vyh[1];
                EXPECT_EQ(o.Mrizka->cells(1, r), QStringLiteral("306"));
                EXPECT_EQ(o.Mrizka->cells(2, r), QString::number(dom));
            }
            // Type 8 is not offered in the balance: it becomes type 0.
            o.TypSerie->setItemIndex(8);
            EXPECT_EQ(o.TypSerie->itemIndex(), 0);
            EXPECT_FALSE(o.CoZobrazit->isEnabled());
        }
        volani.clear();
        params.clear();
    }
}

TEST_F(SerieVSeTest, ParametersOfTheHandlers)
{
    TFSerieVSe& o = otevri(1, liga1, true);
    ASSERT_EQ(volani.size(), 1u);
    // Activation with the line label hidden: line 3; the line variant: 0.
    EXPECT_EQ(volani[0].MezGolu, 3);
    EXPECT_TRUE(volani[0].JednaSoutez);
    EXPECT_FALSE(volani[0].JenHand);
    // Activating again for the same competition computes nothing.
    o.FormActivate();
    EXPECT_EQ(volani.size(), 1u);
    // Type 3 always recomputes, with the handicaps only; leaving it recomputes once more.
    o.TypSerie->setItemIndex(3);
    ASSERT_EQ(volani.size(), 2u);
    EXPECT_TRUE(volani[1].JenHand);
    // Smazano marks that the list holds a handicaps-only run. The next type therefore needs a full
    // run, which clears the mark; after that, going from type 1 to type 0 reuses the list and the
    // call count stays at 4.
    EXPECT_TRUE(o.Smazano);
    o.BMezSouctuClick(o.BMezSouctu);
    ASSERT_EQ(volani.size(), 3u);
    EXPECT_EQ(volani[2].MezGolu, o.MezSouctu->value());  // the label shows for type 3
    o.TypSerie->setItemIndex(1);
    EXPECT_EQ(volani.size(), 4u);
    EXPECT_FALSE(o.Smazano);
    o.TypSerie->setItemIndex(0);
    EXPECT_EQ(volani.size(), 4u);
    // The line variant with the label hidden passes 0.
    o.UkazPopiskyMezSouctu(false);
    o.BMezSouctuClick(o.CBPoPr);
    ASSERT_EQ(volani.size(), 5u);
    EXPECT_EQ(volani[4].MezGolu, 0);
    // "Po dogrywce" shown and checked: extra time is not a draw.
    o.CBPoPr->setVisible(true);
    o.CBPoPr->setChecked(true);
    o.CBPoPrClick();
    EXPECT_FALSE(volani.back().ProdlJakoRemiza);
    // A mode change empties the list before the run.
    const int pred = session().TeamSeriesList->RecordCount();
    EXPECT_EQ(pred, 18);
    // Stands in for the engine and looks at the list at the moment of the call, which is why the
    // 18 records are confirmed first. It computes nothing, so the list is still empty afterwards.
    o.Pocitej = [this](const TSerieParams&, const TSerieVolani& v) {
        volani.push_back(v);
        EXPECT_EQ(session().TeamSeriesList->RecordCount(), 0);
        return TSerieVysledek{};
    };
    o.CBRezim->setCurrentIndex(0);
    o.CBRezimChange();
    // Type 8 switches to "Serie" and sorts column 1 descending.
    o.Pocitej = [this](const TSerieParams& p, const TSerieVolani& v) {
        return Ses().RequireData().SpoctiVyslSouteze(p, v.JakaPrvniCast, v.PrvniCast, v.JednaSoutez, v.KodSouteze,
                                                      v.MezGolu, v.MezGoluH, v.MinulaSezona, v.OdDat, v.DoDat,
                                                      v.JenHand, v.ProdlJakoRemiza, v.NeNeLigy, v.Gamy);
    };
    o.BitBtn1Click();
    o.TypSerie->setItemIndex(8);
    EXPECT_EQ(o.CoZobrazit->itemIndex(), 1);
    EXPECT_EQ(o.Mrizka->sortColumn(), 1);
    EXPECT_EQ(o.Mrizka->sortDirection(), GridSortDirection::Descending);
    EXPECT_EQ(o.Mrizka->colCount(), 3);
    EXPECT_TRUE(o.RadMax->isVisibleTo(&o));
}

TEST_F(SerieVSeTest, GoalLineListsOfTheWindow)
{
    session().Settings.LupaMinSelect = 30;  // past the end of the hockey list
    TFSerieVSe& o = otevri(1, liga1);
    EXPECT_EQ(o.CBGolu->count(), 9);  // football: seven lines
    // The stored choice of 30 does not fit the nine football entries, and the selection is
    // expected on entry 1.
    EXPECT_EQ(o.CBGolu->currentIndex(), 1);
    o.Sport = 302;
    o.VyplnGoly();
    ASSERT_EQ(o.CBGolu->count(), 10);
    EXPECT_EQ(o.CBGolu->itemText(1), QStringLiteral("0-3 | 4 | 5+"));
    EXPECT_EQ(o.CBGolu->itemText(9), QStringLiteral("Sudý / lichý"));
    o.Sport = 306;
    o.VyplnGoly();
    EXPECT_EQ(o.CBGolu->count(), 36);
    // Type 1 on the "-2.5 | +2.5" line: the over column equals the file.
    o.TypSerie->setItemIndex(1);
    // Chosen by the entry's data, not by its position in the list. Column 2 then shows the under
    // count and column 3 the over count.
    o.CBGolu->setCurrentIndex(o.CBGolu->findData(5));
    o.CBGoluChange();
    EXPECT_EQ(o.Mrizka->cells(2, 0), QStringLiteral("-2.5 G"));
    const int r = 1;
    const int tym = int(o.Mrizka->objects(0, r));
    EXPECT_EQ(o.Mrizka->cells(3, r), QString::number(ocekavane.at({liga1, tym}).nad25[0]));
}

TEST_F(SerieVSeTest, SortingKeepsTheSelectedTeam)
{
    TFSerieVSe& o = otevri(1, liga1);
    o.Mrizka->setCurrentCell(0, 5);
    // Remembered by name, because sorting moves the team to another row and the selection has to
    // follow it.
    const QString vybrany = o.Mrizka->cells(0, 5);
    o.MrizkaClickSort(2);  // first click on a number column: descending
    EXPECT_EQ(o.Mrizka->sortDirection(), GridSortDirection::Descending);
    for (int r = 2; r < o.Mrizka->rowCount(); ++r)
        EXPECT_GE(o.Mrizka->cells(2, r - 1).toInt(), o.Mrizka->cells(2, r).toInt());
    EXPECT_EQ(o.Mrizka->cells(0, o.Mrizka->row()), vybrany);
    o.MrizkaClickSort(2);
    EXPECT_EQ(o.Mrizka->sortDirection(), GridSortDirection::Ascending);
    EXPECT_EQ(o.Mrizka->cells(0, o.Mrizka->row()), vybrany);
    // Runs are compared by the current run, then the longest.
    o.CoZobrazit->setItemIndex(1);
    o.MrizkaClickSort(3);
    for (int r = 2; r < o.Mrizka->rowCount(); ++r)
        EXPECT_GE(SerieSrovnej(o.Mrizka->cells(3, r - 1), o.Mrizka->cells(3, r), false), 0);
}

TEST_F(SerieVSeTest, SeriesFileThroughTheWindow)
{
    const int skupina = put(db(), "SeznPod", {{"Nazev", QStringLiteral("Německo")}, {"Sport", 301}}, "Kod");
    db().exec(QStringLiteral("INSERT INTO Podobn (Kod, Sout) VALUES (?, 1)"), {skupina});
    TFSerieVSe& o = otevri(4, liga1);
    o.CBSouv->setCurrentIndex(o.CBSouv->findData(skupina));
    o.KolikDni->setValue(365);
    o.BSpocitatSoutClick();
    const QStringList pred = o.Mrizka->rowTexts(3);
    EXPECT_EQ(QFileInfo(o.CestaSouboru()).fileName(), QStringLiteral("s%1_a.zdl").arg(skupina));
    o.BitBtn2Click();
    // The file is nothing but records of 1913 bytes, one per team: 18 * 1913 = 34434.
    EXPECT_EQ(QFileInfo(o.CestaSouboru()).size(), 18 * 1913);
    // Another name: missing, nothing changes.
    o.VynechatPohary->setChecked(true);
    // Emptied so that the records found after the successful load can only have come from the
    // file.
    session().TeamSeriesList->EmptyTable();
    o.BNahrajClick();
    EXPECT_EQ(session().TeamSeriesList->RecordCount(), 0);
    EXPECT_EQ(o.Mrizka->rowTexts(3), pred);
    o.VynechatPohary->setChecked(false);
    o.BNahrajClick();
    EXPECT_EQ(session().TeamSeriesList->RecordCount(), 18);
    EXPECT_EQ(o.Mrizka->rowTexts(3), pred);
    // A damaged file: the whole records before the damage and a message naming the file.
    QFile f(o.CestaSouboru());
    // Cuts the file to 9572 bytes: five whole records and 7 bytes of the sixth. The load must keep
    // the five and drop the fragment.
    ASSERT_TRUE(f.resize(5 * 1913 + 7));
    DialogResponder r;
    r.expectMessage(QStringLiteral("s%1_a.zdl").arg(skupina));
    o.BNahrajClick();
    EXPECT_EQ(session().TeamSeriesList->RecordCount(), 5);
    EXPECT_EQ(o.Mrizka->rowCount(), 6);
}

TEST_F(SerieVSeTest, DoubleClickOpensTheTeamsMatches)
{
    RegisterFormFactory(SeznamZapasuFormNumber, [] { return new FakeSeznam; });
    TFSerieVSe& o = otevri(1, liga1);
    o.Mrizka->setCurrentCell(0, 2);
    o.MrizkaDblClick();
    EXPECT_EQ(FakeSeznam::kod, int(o.Mrizka->objects(0, 2)));
    EXPECT_EQ(FakeSeznam::tym, o.Mrizka->cells(0, 2));
    EXPECT_EQ(FakeSeznam::omez, 1);
    delete ExistingForm(SeznamZapasuFormNumber);
    // An empty factory takes the fake out of the registry, so later tests do not open it.
    RegisterFormFactory(SeznamZapasuFormNumber, {});
    // A tennis season opens the player overview on the player.
    RegisterFormFactory(TenisHraciFormNumber, [] { return new FakeHrac; });
    // The change goes past the open table, so it needs a refresh and then a new search for the
    // season. The window's own Sport is still 301; the tennis branch has to come from the season's
    // row.
    db().exec(QStringLiteral("UPDATE Souteze SET KodSport = 306 WHERE \"Kod souteze\" = ?"), {liga1});
    souteze->refresh();
    naSezonu(liga1);
    o.Mrizka->setCurrentCell(0, 3);
    const int hrac = int(o.Mrizka->objects(0, 3));
    o.MrizkaDblClick();
    delete ExistingForm(TenisHraciFormNumber);
    RegisterFormFactory(TenisHraciFormNumber, {});
    EXPECT_EQ(FakeHrac::vybrano, hrac);
}

TEST_F(SerieVSeTest, HintsGradientsAndTheProgramsOwnColours)
{
    TFSerieVSe& o = otevri(1, liga1);
    QString hint;
    o.MrizkaGridHint(0, 2, hint);
    EXPECT_EQ(hint, QStringLiteral("+"));
    o.MrizkaGridHint(3, 0, hint);  // names get a hint only in the mode of several competitions
    EXPECT_TRUE(hint.isEmpty());
    // The selected row's cells: light to darker blue, the mirror the same way.
    o.Mrizka->setCurrentCell(2, 2);
    GridCell sel;
    o.Mrizka->onGetCellGradient(2, 3, sel);
    EXPECT_EQ(sel.gradientFrom, QColor(182, 202, 234));
    EXPECT_EQ(sel.mirrorFrom, QColor(182, 202, 234));
    EXPECT_EQ(sel.gradientTo, QColor(165, 185, 217));
    EXPECT_EQ(sel.mirrorTo, QColor(165, 185, 217));
    // Other data cells take the user's two gradient colours only while gradients are on.
    struct Case {
        bool ano;
        int row, col;
        bool gradient;
    } cases[] = {{false, 3, 2, false}, {true, 3, 2, true}, {true, 3, 0, false}, {true, 0, 2, false}};
    // Windows colour values keep red in the lowest byte and blue in the third, so 0x0000FF turns
    // into QColor(255, 0, 0).
    session().Colours.Gradient1 = 0x0000FF;  // red, as a Windows colour value
    session().Colours.Gradient2 = 0xFF0000;  // blue
    for (const Case& c : cases) {
        session().Settings.AnoGradient = c.ano;
        // A fresh cell for each case; a valid mirror colour then shows that the handler has set
        // it. Column 0 and row 0 are fixed cells and stay without a gradient even when gradients
        // are on.
        GridCell cell;
        o.Mrizka->onGetCellGradient(c.row, c.col, cell);
        EXPECT_EQ(cell.mirrorFrom.isValid(), c.gradient) << c.row << " " << c.col;
        if (c.gradient) {
            EXPECT_EQ(cell.mirrorFrom, QColor(255, 0, 0));
            EXPECT_EQ(cell.gradientTo, QColor(0, 0, 255));
        }
    }
    session().Settings.AnoGradient = false;
    // The program's own scheme: dark fixed cells with white text, green cells and selection.
    session().Settings.BarvyZondal = true;
    // Opened again so that the window takes up the scheme switched on just before; o is no longer
    // usable from here.
    TFSerieVSe& z = otevri(1, liga1);
    EXPECT_EQ(z.Mrizka->look().fixedColor, QColor(51, 51, 51));
    EXPECT_EQ(z.Mrizka->look().fixedGradientTo, QColor(51, 51, 51));
    EXPECT_EQ(z.Mrizka->look().fixedFontColor, QColor(255, 255, 255));
    EXPECT_EQ(z.Mrizka->look().selectionColor, QColor(204, 255, 51));
    EXPECT_EQ(z.Mrizka->look().selectionTextColor, QColor(0, 102, 0));
    EXPECT_EQ(z.Mrizka->palette().color(QPalette::Base), QColor(167, 222, 50));
    session().Settings.BarvyZondal = false;
}

TEST_F(SerieVSeTest, GrabOverRealData)
{
    TFSerieVSe& o = otevri(1, liga1);
    o.resize(1280, 800);
    o.show();
    o.Zobraz();
    QCoreApplication::processEvents();
    // Every team name shows whole in its column.
    const QFontMetrics fm(o.Mrizka->font());
    for (int r = 1; r < o.Mrizka->rowCount(); ++r)
        EXPECT_LE(fm.horizontalAdvance(o.Mrizka->cells(0, r)) + 4, o.Mrizka->colWidth(0)) << o.Mrizka->cells(0, r).toStdString();
    o.grab().save(TestPicture(QStringLiteral("serie-vse.png")));
    o.TypSerie->setItemIndex(1);
    o.grab().save(TestPicture(QStringLiteral("serie-vse-goly.png")));
    o.hide();
}

TEST_F(SerieVSeTest, OpenerOfTheTwoTeamsThroughTheRegistry)
{
    RegisterSerieVSeForm();
    const int bayern = imp.teamByName.at(QStringLiteral("Bayern Munchen"));
    const int koln = imp.teamByName.at(QStringLiteral("1. FC Koln"));
    TSerieOtevreni o;
    o.Rezim = 2;
    o.Soutez = liga1;
    o.Sport = 301;
    o.DvaTymy = true;
    o.Tym1 = koln;
    o.Tym2 = bayern;
    o.Prepocitat = true;
    ASSERT_TRUE(OtevriSerie(o));
    // This window belongs to the form registry and not to w, so the test must delete it and
    // withdraw the factory itself.
    auto* okno = ExistingFormAs<TFSerieVSe>(SerieVSeFormNumber);
    ASSERT_TRUE(okno);
    EXPECT_EQ(okno->CBRezim->currentIndex(), 1);
    EXPECT_FALSE(okno->MezSouctu->isVisibleTo(okno));  // football: no own line
    ASSERT_EQ(okno->Mrizka->rowCount(), 5);
    EXPECT_EQ(okno->Mrizka->cells(0, 3), QStringLiteral("1. FC Koln Doma"));
    EXPECT_EQ(okno->Mrizka->cells(2, 4), QString::number(ocekavane.at({liga1, bayern}).vyh[2]));
    okno->close();
    delete ExistingForm(SerieVSeFormNumber);
    RegisterFormFactory(SerieVSeFormNumber, {});
}
