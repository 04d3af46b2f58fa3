/*
 * Checks the long batch jobs over seasons: recomputing stale tables, tipping, and repairing names
 * and dates. The table and tipping jobs get the database and a TTabulkyDavky; DvojeTabulek stands
 * in for the latter and records which seasons were asked for, so a test can compare that record
 * with the marks left in Souteze. One test runs the real computation and reads the stored tables
 * back through the all-time table, the placings and the overview. The tests at the end start jobs
 * from the main window, with the double put in through SetTabulkyDavky.
 */
#include "HlavniOkno.h"
#include "app/UvodniDavky.h"
#include "domain/filters/UlozAnal.h"

#include "store/PackedFields.h"
#include "ui/common/Prubeh.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Database.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "domain/standings/Historic.h"
#include "domain/standings/OSez.h"
#include "domain/standings/Umisten.h"
#include "support/DialogResponder.h"
#include "support/FakeProgress.h"
#include "support/TestData.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Records what the batch asks of the standings; loads the season's matches as the engine does.
class DvojeTabulek final : public TTabulkyDavky {
public:
    // The code is noted before anything can fail, so a season whose hook throws still counts as
    // tried. The hook comes last, after the matches are in the buffer.
    void SpocitaniTabulky(int KodSouteze, int, bool) override
    {
        tabulky.push_back(KodSouteze);
        if (nactiZapasy && Ses().Matches)
            Ses().Matches->NactiZapasy(KodSouteze);
        if (poPrvni)
            poPrvni();
    }
    bool ZapisPavouk(int KodSouteze) override
    {
        pavouky.push_back(KodSouteze);
        return true;
    }
    void Natipuj(int KodSouteze) override { tipy.push_back(KodSouteze); }
    void ZapisVyslostDoSouteze(int KodSouteze) override { vyslost.push_back(KodSouteze); }
    std::vector<int> tabulky, pavouky, tipy, vyslost;
    bool nactiZapasy = false;
    // Called after each table, not just the first; a hook meant for one season has to count for
    // itself.
    std::function<void()> poPrvni;
};

class DavkyTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal X"));
        // The session holds bare pointers to the two buffers of this fixture, so TearDown clears
        // them before the buffers are destroyed.
        Ses().Teams = &tymy;
        Ses().Matches = &zapasy;
    }
    void TearDown() override
    {
        Ses().Teams = nullptr;
        Ses().Matches = nullptr;
        DataTest::TearDown();
    }
    // Adds a season of the fixture's sport and then sets the given columns. Values are bound, but
    // the column names go straight into the SQL text, so they have to be valid names from the test
    // itself.
    int sezona(int rok, std::initializer_list<std::pair<const char*, QVariant>> pole = {})
    {
        const int kod = addSeason(sport, QStringLiteral("Liga %1").arg(rok), rok);
        for (const auto& [jmeno, hodnota] : pole)
            db().exec(QStringLiteral("UPDATE Souteze SET %1 = ? WHERE \"Kod souteze\" = ?").arg(QString::fromLatin1(jmeno)),
                      {hodnota, kod});
        return kod;
    }
    // One column of one season. A column that is NULL reads as false or 0, so a mark never set and
    // a mark set to 0 look alike.
    QVariant pole(int kod, const char* jmeno)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Souteze WHERE \"Kod souteze\" = ?").arg(QString::fromLatin1(jmeno)),
                           {kod});
    }
    int sport = 0;
    TBufTymy tymy{Ses()};
    TBufZapasy zapasy{Ses()};
    DvojeTabulek dvoje;
    FakeProgress progress;
    DialogResponder responder;
};

TEST_F(DavkyTest, StaleTablesOfTheYearsAndTheYearBefore)
{
    const int s2018 = sezona(2018);
    const int s2021 = sezona(2021);
    const int s2022 = sezona(2022);
    const int bezZapasu = sezona(2020, {{"NeZapasy", true}});
    const int hotova = sezona(2020, {{"SpoctenaTabulka", true}, {"ZapsanoPoradi", true}});
    // The range 2019 to 2021 also takes the year before it, 2018. Of five seasons two are left:
    // 2022 lies outside, one has NeZapasy, and one already has both marks.
    const TBehDavky r = SpocitejZastaraleTabulky(db(), 2019, 2021, false, false, progress, dvoje);
    EXPECT_EQ(dvoje.tabulky, (std::vector<int>{s2018, s2021}));
    EXPECT_EQ(progress.maximum1, 2);
    EXPECT_EQ(r.Zpracovano, 2);
    EXPECT_TRUE(pole(s2018, "SpoctenaTabulka").toBool());
    EXPECT_TRUE(pole(s2021, "ZapsanoPoradi").toBool());
    EXPECT_FALSE(pole(s2022, "SpoctenaTabulka").toBool());
    EXPECT_FALSE(pole(bezZapasu, "SpoctenaTabulka").toBool());
    (void)hotova;
}

TEST_F(DavkyTest, AnErrorEverySeasonWouldMeetStopsTheRunAndRollsItsSeasonBack)
{
    // Errors that concern the database as a whole stop the run at the first season: 1 tried, 0
    // done. An error of one season lets the others go on: 3 tried, 2 done.
    const struct {
        const char* name;
        zdb::DbError::Kind kind;
        size_t tried;
        int done;
    } cases[] = {
        {"busy database", zdb::DbError::Busy, 1, 0},
        {"full disk", zdb::DbError::Full, 1, 0},
        {"damaged file", zdb::DbError::NotADatabase, 1, 0},
        {"one bad season", zdb::DbError::KeyViolation, 3, 2},
    };
    for (const auto& c : cases) {
        db().exec(QStringLiteral("DELETE FROM Souteze"));
        const int prvni = sezona(2021);
        sezona(2021);
        sezona(2021);
        dvoje.tabulky.clear();
        dvoje.poPrvni = [&] {
            // The call is already noted in tabulky, so size 1 means the first season; later ones
            // pass.
            if (dvoje.tabulky.size() > 1)
                return;
            // Written in the batch's transaction just before the error, so an unchanged name
            // afterwards proves the rollback.
            db().exec(QStringLiteral("UPDATE Souteze SET Nazev = 'rozpracovana' WHERE \"Kod souteze\" = ?"), {prvni});
            throw zdb::DbError(c.kind, QStringLiteral("Databázi X právě používá jiný program."));
        };
        const TBehDavky r = SpocitejZastaraleTabulky(db(), 2021, 2021, false, false, progress, dvoje);
        EXPECT_EQ(dvoje.tabulky.size(), c.tried) << c.name;
        EXPECT_EQ(r.Zpracovano, c.done) << c.name;
        // Chyba and Preruseno go together: both are set when the run stopped, and neither after
        // one bad season, which leaves no message in the result.
        EXPECT_EQ(r.Chyba.isEmpty(), c.done > 0) << c.name;
        EXPECT_EQ(r.Preruseno, c.done == 0) << c.name;
        // The season that failed is as it was: its half-done work is rolled back.
        EXPECT_EQ(pole(prvni, "Nazev").toString(), QStringLiteral("Liga 2021")) << c.name;
        EXPECT_FALSE(pole(prvni, "SpoctenaTabulka").toBool()) << c.name;
        EXPECT_FALSE(db().inTransaction()) << c.name;
    }
}

TEST_F(DavkyTest, KnockOutSeasonGetsItsBracketOnce)
{
    const int pohar = sezona(2021, {{"JenPlayOff", true}});
    SpocitejZastaraleTabulky(db(), 2021, 2021, false, false, progress, dvoje);
    SpocitejZastaraleTabulky(db(), 2021, 2021, false, false, progress, dvoje);
    EXPECT_EQ(dvoje.pavouky, std::vector<int>{pohar});
    EXPECT_TRUE(dvoje.tabulky.empty());
    EXPECT_TRUE(pole(pohar, "ZapsanPavouk").toBool());
    // With the fourth argument true the same season goes through the table computation, although
    // its bracket is already marked as written.
    SpocitejZastaraleTabulky(db(), 2021, 2021, true, false, progress, dvoje);
    EXPECT_EQ(dvoje.tabulky, std::vector<int>{pohar});
}

TEST_F(DavkyTest, SeasonDatesFromTheBufferOrTheFirstOfJanuary)
{
    // Two seasons with equal matches that differ in ZadatDatum: without dates both limits fall on
    // 1 January of the season's year, otherwise they are the earliest and latest match.
    const int bezDat = sezona(2019, {{"ZadatDatum", false}});
    const int sDaty = sezona(2019);
    for (int s : {bezDat, sDaty}) {
        const int a = addTeam(QStringLiteral("A"), s), b = addTeam(QStringLiteral("B"), s);
        addMatch(s, a, b, day(2019, 3, 10), 1, 0);
        addMatch(s, b, a, day(2019, 5, 20), 2, 2);
    }
    dvoje.nactiZapasy = true;
    SpocitejZastaraleTabulky(db(), 2019, 2019, false, false, progress, dvoje);
    EXPECT_EQ(pole(bezDat, "MinDatum").toInt(), int(day(2019, 1, 1)));
    EXPECT_EQ(pole(bezDat, "MaxDatum").toInt(), int(day(2019, 1, 1)));
    EXPECT_EQ(pole(sDaty, "MinDatum").toInt(), int(day(2019, 3, 10)));
    EXPECT_EQ(pole(sDaty, "MaxDatum").toInt(), int(day(2019, 5, 20)));
}

TEST_F(DavkyTest, TippingMarksOnlyWhatItTippedBeforeAnInterrupt)
{
    std::vector<int> sezony;
    // Seasons alternate between 2020 and 2021, and the first four are marked as tipped, so only
    // the last two are left for Natipuj.
    for (int i = 0; i < 6; ++i)
        sezony.push_back(sezona(2020 + i % 2, {{"ProvedenaAnalyzaCelkem", i < 4}}));
    const TBehDavky r = NatipujSezony(db(), 2020, false, progress, dvoje);
    EXPECT_EQ(progress.maximum1, 2);
    EXPECT_EQ(dvoje.tipy, (std::vector<int>{sezony[4], sezony[5]}));
    EXPECT_TRUE(pole(sezony[5], "ProvedenaAnalyzaCelkem").toBool());
    // Zpracovano counts the four skipped seasons as well, unlike the progress maximum, which is 2.
    EXPECT_EQ(r.Zpracovano, 6);

    // Everything again, interrupted after the first: the rest tipped, none marked.
    db().exec(QStringLiteral("UPDATE Souteze SET ProvedenaAnalyzaCelkem = 0"));
    dvoje.tipy.clear();
    FakeProgress preruseni;
    preruseni.stopAfter = 1;
    NatipujSezony(db(), 2020, false, preruseni, dvoje);
    EXPECT_EQ(dvoje.tipy.size(), 6u);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Souteze WHERE ProvedenaAnalyzaCelkem = 1")).toInt(), 1);
    EXPECT_TRUE(pole(sezony[0], "ProvedenaAnalyzaCelkem").toBool());
}

TEST_F(DavkyTest, TippingAgainKeepsTheComputedTableMark)
{
    const int s = sezona(2022, {{"SpoctenaTabulka", true}, {"ZapsanoPoradi", true}, {"ProvedenaAnalyzaCelkem", true}});
    // With false a season that is already tipped is left alone; true tips it again.
    NatipujJednuSezonu(db(), s, false, dvoje);
    EXPECT_TRUE(dvoje.tipy.empty());
    NatipujJednuSezonu(db(), s, true, dvoje);
    EXPECT_EQ(dvoje.tipy, std::vector<int>{s});
    EXPECT_TRUE(pole(s, "SpoctenaTabulka").toBool());
    // Tipping one season again clears its own mark and sets ZmenaVeSportu, while the mark of the
    // computed table stays.
    EXPECT_TRUE(pole(s, "ZmenaVeSportu").toBool());
    EXPECT_FALSE(pole(s, "ProvedenaAnalyzaCelkem").toBool());
}

TEST_F(DavkyTest, SeasonNamesFromTheirCompetitions)
{
    const QString dlouhy = QStringLiteral("Velmi dlouhý název soutěže, který se do sezóny nevejde celý");
    const int sout = put(db(), "Sout", {{"Nazev", dlouhy}, {"Liga", 1}, {"Stat", "CZE"}}, "Kod");
    const int s = sezona(2021, {{"Sout", sout}, {"Stat", "SVK"}});
    const QString stary = pole(s, "Nazev").toString();
    // The competition's name has 59 characters and the season's gets 55. The state comes from the
    // competition as well, and the old name is kept in Dupl under the season's code.
    EXPECT_EQ(ObnovNazvySezon(db()), 1);
    const QString novy = pole(s, "Nazev").toString();
    EXPECT_EQ(novy.size(), 55);
    EXPECT_TRUE(novy.startsWith(QStringLiteral("Velmi dlouhý")));
    EXPECT_EQ(pole(s, "Stat").toString(), QStringLiteral("CZE"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Dupl WHERE Co = 3 AND Kod1 = ? AND Nazev = ?"), {s, stary}).toInt(), 1);
    // The comparison has to use the shortened name, or each run would find a difference and store
    // another old name.
    EXPECT_EQ(ObnovNazvySezon(db()), 0);
}

TEST_F(DavkyTest, UndatedSeasonDatedByRounds)
{
    const int s = sezona(2016, {{"ZadatDatum", false}});
    const int a = addTeam(QStringLiteral("A"), s), b = addTeam(QStringLiteral("B"), s);
    db().exec(QStringLiteral("INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Kolo, Cas) VALUES "
                             "(901, ?1, ?2, ?3, 12, 0.5), (902, ?1, ?3, ?2, 40, 0.5), (903, ?1, ?2, ?3, 0, 0.6)"),
              {s, a, b});
    EXPECT_EQ(OpravZapasyBezDatumu(db(), day(2025, 3, 8)), 3);
    EXPECT_EQ(pole(s, "MinDatum").toInt(), int(day(2016, 1, 1)));
    EXPECT_EQ(pole(s, "MaxDatum").toInt(), int(day(2016, 1, 1)));
    auto datum = [&](int kod) {
        return db().scalar(QStringLiteral("SELECT Datum FROM Zapasy WHERE KodZapasu = ?"), {kod}).toInt();
    };
    // Round n falls n - 1 days after 1 January: 12 gives 12 January, and 40 gives 31 + 9, so 9
    // February. Round 0 is not moved into the year before and stays on 1 January.
    EXPECT_EQ(datum(901), int(day(2016, 1, 12)));
    EXPECT_EQ(datum(902), int(day(2016, 2, 9)));
    EXPECT_EQ(datum(903), int(day(2016, 1, 1)));
}

TEST_F(DavkyTest, TennisProfileKeepsTheMarkedMatchAndHidesLaterResults)
{
    const int profil = put(db(), "NastTip", {{"Sport", sport}, {"Tenis", true}}, "Kod");
    const int s = sezona(2024, {{"Tipovani", profil}});
    const int a = addTeam(QStringLiteral("Hráč A"), s), b = addTeam(QStringLiteral("Hráč B"), s);
    const int prvni = addMatch(s, a, b, day(2024, 5, 1), 2, 0);
    const int oznaceny = addMatch(s, b, a, day(2024, 5, 2), 2, 0);
    const int pozdejsi = addMatch(s, a, b, day(2024, 5, 20), 2, 0);
    // The value -9898 marks a row that tipping leaves as it is. The two other rows get the tip Z,
    // so a rewritten row can be told from an untouched one.
    db().exec(QStringLiteral("UPDATE Zapasy SET Prognoza = -9898, Tip = 'X', Vyslo = 1 WHERE KodZapasu = ?"), {oznaceny});
    db().exec(QStringLiteral("UPDATE Zapasy SET Tip = 'Z', Vyslo = 1 WHERE KodZapasu IN (?, ?)"), {prvni, pozdejsi});
    const bool rezim = Ses().AsOfDateMode;
    const double kDatu = Ses().AsOfDate;
    // The season is tipped as of 10 May, which lies between the second match and the one on 20
    // May.
    Ses().AsOfDateMode = true;
    Ses().AsOfDate = day(2024, 5, 10);
    tymy.NactiTymy(s);
    ASSERT_NE(tymy.VratInfoOTymuPodleKodu(a)->Statistika, nullptr);

    NatipujJednuSezonu(db(), s, false, dvoje);
    Ses().AsOfDateMode = rezim;
    Ses().AsOfDate = kDatu;
    // The teams stay in the buffer without their season statistics.
    EXPECT_EQ(tymy.NactenyTymyZeSouteze, -1);
    ASSERT_NE(tymy.VratInfoOTymuPodleKodu(a), nullptr);
    EXPECT_EQ(tymy.VratInfoOTymuPodleKodu(a)->Statistika, nullptr);
    EXPECT_TRUE(dvoje.tipy.empty());
    // Natipuj is not called for a tennis profile, while ZapisVyslostDoSouteze still is.
    EXPECT_EQ(dvoje.vyslost, std::vector<int>{s});
    auto radek = [&](int kod) {
        return db().scalar(QStringLiteral("SELECT Prognoza || '/' || Tip || '/' || Vyslo FROM Zapasy WHERE KodZapasu = ?"), {kod}).toString();
    };
    EXPECT_EQ(radek(oznaceny), QStringLiteral("-9898/X/1"));
    uint8_t tip = 0;
    Ses().Data->JdiNaTipSouteze(profil);
    Ses().Data->NactiParTenisu();
    // The expected tip is computed by the same TipniTenis call, so no number is fixed here. The
    // profile and its tennis parameters have to be loaded first, as the two lines before do.
    const int prognoza = Ses().Data->TipniTenis(pole(s, "Liga").toInt(), prvni, a, b, day(2024, 5, 1), 0, tip);
    // The match ended 2:0 for the home side, so tip 1 is the one that came true.
    const bool vyslo = tip == 1;
    EXPECT_EQ(radek(prvni), QStringLiteral("%1/%2/%3").arg(prognoza).arg(TipToText(tip)).arg(vyslo ? 1 : 0));
    // Vyslo was set to 1 above; a match after the chosen day must have it cleared, as its result
    // is not known yet on that day.
    EXPECT_TRUE(radek(pozdejsi).endsWith(QStringLiteral("/0")));
}

TEST(SekvenceOpravyTest, ThreeLettersInTurn)
{
    TSekvenceOpravy s;
    EXPECT_FALSE(s.Pismeno(QLatin1Char('O')));
    EXPECT_FALSE(s.Pismeno(QLatin1Char('P')));
    EXPECT_TRUE(s.Pismeno(QLatin1Char('D')));
    // The second P breaks the row begun by O and P, so the D after it completes nothing. A foreign
    // letter before O does no harm, as the next loop shows.
    for (QChar c : QStringLiteral("OPPD"))
        EXPECT_FALSE(s.Pismeno(c));
    for (QChar c : QStringLiteral("xOP"))
        EXPECT_FALSE(s.Pismeno(c));
    EXPECT_TRUE(s.Pismeno(QLatin1Char('D')));
}

TEST_F(DavkyTest, SavedAnalysisLeavesTheHelperRowsOut)
{
    // KodZapasu becomes 100, 98, 103 and 101. The rows with Pom -2 and 3 are helpers, so 0 and 1
    // make the expected two.
    for (int pom : {0, -2, 3, 1})
        db().exec(QStringLiteral("INSERT INTO TipVse (Soutez, Datum, Pom, KodZapasu, Domaci, IDAnalyzy) "
                                 "VALUES ('L', 45000, ?, ?, 'A', 5)"),
                  {pom, 100 + pom});
    // A row of the offer not in the analysis.
    db().exec(QStringLiteral("INSERT INTO TipVse (Soutez, Datum, Pom, KodZapasu, IDAnalyzy) VALUES ('L', 45000, 0, 8, 0)"));
    db().exec(QStringLiteral("INSERT INTO TipVseA (Soutez, Datum, Pom, KodZapasu, IDAnalyzy) VALUES ('L', 45000, 0, 7, 1)"));
    EXPECT_EQ(UlozRadkyAnalyzy(db(), 5, true), 2);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = 5")), 2);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = 5 AND Pom IN (-2, 3)")), 0);
    EXPECT_EQ(UlozRadkyAnalyzy(db(), 6, true), 0);
}

TEST_F(DavkyTest, RecomputedSeasonsStayComputedForTheAllTimeTablePlacingsAndOverview)
{
    const int liga = addLeague(QStringLiteral("Liga X"), sport);
    const int sout = put(db(), "Sout", {{"Nazev", QStringLiteral("Liga X")}, {"Liga", liga}}, "Kod");
    const int alfa = addTeam(QStringLiteral("Alfa")), beta = addTeam(QStringLiteral("Beta"));
    const int gama = addTeam(QStringLiteral("Gama"));
    std::vector<int> sezony;
    for (int rok : {2022, 2023, 2024}) {
        const int kod = addSeason(sport, QStringLiteral("Liga X %1").arg(rok), rok, liga);
        db().exec(QStringLiteral("UPDATE Souteze SET Body = 67, Hodnoceni = 26, Sout = ?, Kola = 1 "
                                 "WHERE \"Kod souteze\" = ?"),
                  {sout, kod});
        for (int t : {alfa, beta, gama})
            put(db(), "Tymy", {{"Soutez", kod}, {"KodTymu", t}});
        const double den = day(rok, 8, 1);
        // Home, away and the two scores: Alfa wins both its matches and the others draw 1:1, so
        // Alfa is first in each season.
        const int zapasy[3][4] = {{alfa, beta, 2, 0}, {alfa, gama, 1, 0}, {beta, gama, 1, 1}};
        for (const auto& z : zapasy) {
            const int m = addMatch(kod, z[0], z[1], den, z[2], z[3], 1);
            // 1 is a home win, 2 an away win and 4 a draw, so the 1:1 match stores 4.
            db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"),
                      {ByteVariant(uint8_t(z[2] > z[3] ? 1 : z[2] < z[3] ? 2 : 4)), m});
        }
        sezony.push_back(kod);
    }
    // The real computation this time, not the recording double. Fatal, because the checks below
    // read the tables it stores.
    for (int kod : sezony)
        ASSERT_TRUE(PrepocitejTabulkuSezony(db(), kod, TabulkyDavky()));
    for (int kod : sezony) {
        SCOPED_TRACE(kod);
        EXPECT_TRUE(pole(kod, "SpoctenaTabulka").toBool());
        EXPECT_TRUE(pole(kod, "ZapsanoPoradi").toBool());
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Misto FROM Tymy WHERE Soutez = ? AND KodTymu = ?"), {kod, alfa}).toInt(),
                  1);
    }
    // The all-time table sums the three stored tables without computing any again.
    TVolbyHistorie h;
    h.Liga = liga;
    h.Sout = sout;
    const TVysledekHistorie r = SpoctiHistorii(session(), h, progress);
    EXPECT_EQ(r.Sezon, 3);
    EXPECT_EQ(r.Spocteno, 0);
    // Two wins of 3 points in each of three seasons: 6 matches and 18 points.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ZapC FROM Historie WHERE KodTymu = ?"), {alfa}).toInt(), 6);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT BoduC FROM Historie WHERE KodTymu = ?"), {alfa}).toInt(), 18);
    // Placings: Alfa first in each season.
    TVolbyUmisteni u;
    u.Tym = alfa;
    u.Soutez = sezony.back();
    SestavUmisteni(session(), u);
    EXPECT_EQ(count(QStringLiteral("UMISTENI"), QStringLiteral("Misto = 1")), 3);
    // The season overview names each season's winner.
    TPrehledSezon prehled(session());
    prehled.Sestav(sezony.back(), false, 0);
    EXPECT_EQ(prehled.Radky.filter(QStringLiteral("1. Alfa")).size(), 3) << prehled.Radky.join(u'|').toStdString();
    // A stale-tables run finds nothing left to do.
    EXPECT_EQ(SpocitejZastaraleTabulky(db(), 2022, 2024, false, false, progress, dvoje).Celkem, 0);
}

// ---- the main window ----------------------------------------------------------------------------

class UvodDavkyTest : public HlavniOknoTest {
protected:
    void SetUp() override
    {
        HlavniOknoTest::SetUp();
        // The main window's recompute takes its TTabulkyDavky from a process-wide place, which has
        // to be reset before dvoje is destroyed.
        SetTabulkyDavky(&dvoje);
    }
    void TearDown() override
    {
        SetTabulkyDavky(nullptr);
        HlavniOknoTest::TearDown();
    }
    DvojeTabulek dvoje;
};

TEST_F(UvodDavkyTest, CancelledRecomputeKeepsTheDateOfTheLastFullOne)
{
    zdb::Database& db = Ses().Data->DBZon;
    for (int i = 0; i < 5; ++i)
        db.exec(QStringLiteral("INSERT INTO Souteze (Nazev, Sezona, KodSport) VALUES ('S', 2023, 1)"));
    uvod->OdRoku->setValue(2023);
    uvod->DoRoku->setValue(2023);
    Ses().Settings.SpoctenyTabulky = QStringLiteral("1.1.2020");
    Ses().Settings.KdyTabulky = 0;
    // The interrupt is raised from the first season on, yet three of the five are computed: the
    // run notices it with a delay, so a stop is not immediate.
    dvoje.poPrvni = [] { ProgressWindow().Preruseno = true; };
    uvod->SpocitejTabulky(false, false);
    EXPECT_EQ(dvoje.tabulky.size(), 3u);
    EXPECT_EQ(Ses().Settings.SpoctenyTabulky, QStringLiteral("1.1.2020"));
    EXPECT_GT(Ses().Settings.KdyTabulky, 0);
    EXPECT_TRUE(Ses().Run.MimoDavku);
    EXPECT_FALSE(Ses().Run.Neautomatizuj);

    dvoje.poPrvni = nullptr;
    uvod->SpocitejTabulky(false, false);
    EXPECT_EQ(Ses().Settings.SpoctenyTabulky, QStringLiteral("25.9.2023"));
}

TEST_F(UvodDavkyTest, ARecomputeMeetingAnotherWriterStopsWithAMessage)
{
    zdb::Database& db = Ses().Data->DBZon;
    for (int i = 0; i < 3; ++i)
        db.exec(QStringLiteral("INSERT INTO Souteze (Nazev, Sezona, KodSport) VALUES ('S', 2023, 1)"));
    uvod->OdRoku->setValue(2023);
    uvod->DoRoku->setValue(2023);
    Ses().Settings.SpoctenyTabulky = QStringLiteral("1.1.2020");
    // Another program writes into the same file and keeps it.
    zdb::Database jiny(Ses().Folders.Tables);
    // A write inside an open transaction holds SQLite's single write lock until commit, so the
    // recompute cannot begin to write.
    jiny.begin();
    jiny.exec(QStringLiteral("INSERT INTO Souteze (Nazev, Sezona, KodSport) VALUES ('Jiný', 2019, 1)"));
    // Twenty milliseconds instead of the usual wait, so the run gives up quickly; the default is
    // put back below.
    db.setBusyTimeout(20);
    responder.expectMessage(QStringLiteral("Přepočet tabulek byl zastaven"));
    uvod->SpocitejTabulky(false, false);
    responder.verify();
    EXPECT_TRUE(responder.messageTexts().last().contains(QDir::toNativeSeparators(db.filePath())));
    EXPECT_TRUE(dvoje.tabulky.empty());
    EXPECT_EQ(Ses().Settings.SpoctenyTabulky, QStringLiteral("1.1.2020"));
    jiny.commit();
    db.setBusyTimeout(zdb::Database::defaultBusyTimeout());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Souteze WHERE COALESCE(SpoctenaTabulka, 0) = 1")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Souteze WHERE Nazev = 'Jiný'")).toInt(), 1);
}

TEST_F(UvodDavkyTest, TheThreeLettersAskForTheDateRepair)
{
    InstallDateRepairKeys(*uvod);
    auto pis = [&](const QString& text) {
        for (QChar c : text) {
            // Qt's key code for a capital Latin letter equals its character code, so the letter
            // serves as both key and text.
            QKeyEvent e(QEvent::KeyPress, c.unicode(), Qt::ShiftModifier, QString(c));
            QApplication::sendEvent(uvod.get(), &e);
        }
    };
    pis(QStringLiteral("OPPD"));
    responder.verify();
    // Answered with No, so the repair is asked for but not run.
    responder.expectMessage(QStringLiteral("bez zadaných datumů"), mrNo);
    pis(QStringLiteral("OPD"));
    responder.verify();
}

}  // namespace
