// Deleting old data: periods of results, players' data, user tips, odds and their history,
// standings notes, competitions without odds and the update filter, and the window that asks.
#include "ui/data/VymVysl.h"

#include "ui/FormRegistry.h"
#include "store/WebText.h"
#include "store/DataSchema.h"
#include "domain/exchange/FiltrRozp.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/FakeProgress.h"
#include "support/OddsData.h"
#include "ui/common/WebText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

class VymVyslTest : public OddsTest {
protected:
    FakeProgress progress;

    // Reads the (Kdy, Kurs) pairs of one match by bookmaker, then type, then time, so an expected
    // list is one series after another and two series may begin with equal pairs. The table name
    // goes into the SQL text because a bound parameter cannot stand for a table; pass literals
    // only.
    std::vector<std::pair<double, int>> links(int zapas, const char* table = "KursZap")
    {
        std::vector<std::pair<double, int>> out;
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT Kdy, Kurs FROM %1 WHERE Zapas = ? ORDER BY Kancelar, Typ, Kdy").arg(QLatin1String(table)));
        q.setParams({zapas});
        q.open();
        for (; !q.eof(); q.next())
            out.emplace_back(q.field(QStringLiteral("Kdy")).asFloat(), q.field(QStringLiteral("Kurs")).asInt());
        return out;
    }

    // Hangs one row on the match in each of five tables. Vylouc names its match column KodZapasu
    // while the other four use Zapas, so satelliteRows has to query it separately.
    void satellites(int z)
    {
        put(db(), "Goly", {{"Zapas", z}, {"Tym", home}, {"Cas", 1}});
        put(db(), "SESTAVY", {{"Zapas", z}, {"Tym", home}, {"Hrac", 1}});
        put(db(), "RIZENO", {{"Zapas", z}, {"Hlavni", 1}});
        put(db(), "Vylouc", {{"KodZapasu", z}, {"Tym", home}});
        put(db(), "ROZSIR", {{"Zapas", z}, {"Kod", QStringLiteral("1")}});
    }
    // Sums the rows of the match over the tables filled by satellites: 5 for an untouched match, 0
    // once everything belonging to it is gone.
    int satelliteRows(int z)
    {
        int n = count(QStringLiteral("Vylouc"), QStringLiteral("KodZapasu = ?"), {z});
        for (const char* t : {"Goly", "SESTAVY", "RIZENO", "ROZSIR"})
            n += count(QString::fromLatin1(t), QStringLiteral("Zapas = ?"), {z});
        return n;
    }
    // Call it before tennisMatch, which inserts straight into ZapasT. The setting switched on here
    // makes tennis matches live in their own table.
    void tennisTable()
    {
        EnsureSchemaTable(db(), QStringLiteral("ZapasT"));
        Ses().Choice.TenisSamost = true;
    }
    // The code is 800000000 plus the row count after the insert, 800000001 for the first match.
    // The return line counts again and so arrives at the same number. Codes stay unique only while
    // no row of ZapasT is deleted between two calls.
    int tennisMatch(double datum)
    {
        db().exec(QStringLiteral("INSERT INTO ZapasT (KodZapasu, Soutez, KodDom, KodHos, Datum, Cas) VALUES (?, ?, ?, ?, ?, 0)"),
                  {800000000 + count(QStringLiteral("ZapasT")) + 1, season, home, away, datum});
        return 800000000 + count(QStringLiteral("ZapasT"));
    }
};

}  // namespace

TEST_F(VymVyslTest, PeriodCountsAndDeletesBothMatchTablesWithTheirRows)
{
    tennisTable();
    const int before = match(day(2024, 1, 31));
    // Dates are day numbers with the time as a fraction. The matches at 0.75 of the first day and
    // 0.9 of the last show that both border days count whole; comparing with the bare number of 29
    // February would lose the second one.
    const int first = match(day(2024, 2, 1) + 0.75);
    const int last = match(day(2024, 2, 29) + 0.9);
    const int after = match(day(2024, 3, 1));
    const int tenis = tennisMatch(day(2024, 2, 10));
    for (int z : {before, first, last, after, tenis})
        satellites(z);
    // Three is the two February matches from Zapasy plus the tennis match from ZapasT. The matches
    // on 31 January and 1 March lie one day outside on either side.
    EXPECT_EQ(PocetVysledkuObdobi(*data, day(2024, 2, 1), day(2024, 2, 29)), 3);
    // Bounds in reverse order are an empty period: nothing is counted and nothing deleted, and the
    // bounds are not swapped.
    EXPECT_EQ(PocetVysledkuObdobi(*data, day(2024, 2, 29), day(2024, 2, 1)), 0);
    EXPECT_EQ(VymazVysledkyObdobi(*data, day(2024, 2, 29), day(2024, 2, 1), progress), 0);
    // Four, not five, because the tennis match is stored in ZapasT.
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 4);

    EXPECT_EQ(VymazVysledkyObdobi(*data, day(2024, 2, 1), day(2024, 2, 29), progress), 3);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 2);
    EXPECT_EQ(count(QStringLiteral("ZapasT")), 0);
    for (int z : {first, last, tenis})
        EXPECT_EQ(satelliteRows(z), 0) << z;
    // The neighbours must keep all five of their rows, so the cleanup may follow only the codes of
    // the deleted matches.
    for (int z : {before, after})
        EXPECT_EQ(satelliteRows(z), 5) << z;
    // value(0) gives an empty string when no text was reported, so a silent deletion fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(progress.texts.value(0), QStringLiteral("Mazání výsledků|Probíhá odstraňování dat|"));
}

TEST_F(VymVyslTest, UserTipsOfOtherTemplatesAndOtherDaysSurvive)
{
    const int in = match(day(2024, 5, 10));
    const int out = match(day(2024, 6, 10));
    for (int sablona : {0, 1}) {
        for (int z : {in, out})
            put(db(), "UserT", {{"Sablona", sablona}, {"Zapas", z}, {"U", 0}, {"Tip", QStringLiteral("1")}});
    }
    // A second kind of row for the same match and template, with another U and a Sazka. It has to
    // go together with the U 0 row.
    put(db(), "UserT", {{"Sablona", 0}, {"Zapas", in}, {"U", 7}, {"Sazka", 3}, {"Tip", QStringLiteral("2")}});
    // Two rows go: U 0 and U 7 of the May match under template 0. The June match keeps its row in
    // that template, and template 1 keeps both of its rows.
    EXPECT_EQ(VymazUzTipyObdobi(*data, day(2024, 5, 1), day(2024, 5, 31), 0), 2);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Sablona = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Sablona = 1")), 2);
}

TEST_F(VymVyslTest, CompressingDropsLinksOfNoMatchAndUnchangedSnapshotsOnce)
{
    const int z = match(day(2025, 1, 1));
    const int b1 = addBookmaker(QStringLiteral("A")), b2 = addBookmaker(QStringLiteral("B"));
    // The first bookmaker's type 1 series reads 100, 100, 101, 100. Each snapshot is compared with
    // the one before it in the same series, so only the one at time 11 is redundant.
    addLink(z, b1, 1, 10, 100);
    addLink(z, b1, 1, 11, 100);  // unchanged
    addLink(z, b1, 1, 12, 101);
    addLink(z, b1, 1, 13, 100);  // back to the first odds: a change
    addLink(z, b2, 1, 10, 100);  // another bookmaker: its first
    addLink(z, b1, 2, 10, 100);  // another type: its first
    addLink(999999, b1, 1, 10, 5);
    addLink(0, b1, 1, 10, 5);
    // Three is the unchanged snapshot at 11 plus the two links whose match, 999999 or 0, does not
    // exist.
    EXPECT_EQ(KomprimujKursy(*data, progress), 3);
    // The order is that of links: three rows of the first bookmaker's type 1, then its type 2,
    // then the second bookmaker. The last two pairs look alike but belong to different series.
    EXPECT_EQ(links(z), (std::vector<std::pair<double, int>>{{10, 100}, {12, 101}, {13, 100}, {10, 100}, {10, 100}}));
    EXPECT_EQ(count(QStringLiteral("KursZap")), 5);
    // A second run must find nothing, because every snapshot left differs from its predecessor. A
    // wrong comparison would go on eating the history with each run.
    EXPECT_EQ(KomprimujKursy(*data, progress), 0);
    EXPECT_EQ(count(QStringLiteral("KursZap")), 5);
}

TEST_F(VymVyslTest, OddsChangesKeepFirstNextAndLatestOlderChangeAndTheLastWeek)
{
    const int z = match(now() + 1);
    const int b = addBookmaker(QStringLiteral("A"));
    // Thirty days back; with the offsets of up to four days used below, the old snapshots stay
    // well beyond the seven-day border.
    const double old = now() - 30;
    // Older than seven days: five different odds, then two equal ones.
    for (int i = 0; i < 5; ++i)
        addLink(z, b, 1, old + i, 100 + i);
    addLink(z, b, 2, old, 200);
    addLink(z, b, 2, old + 1, 201);
    addLink(z, b, 2, old + 2, 201);
    // The last week: two equal snapshots and a change.
    addLink(z, b, 1, now() - 3, 110);
    // The equal pair inside the last week is thinned as well, and its later snapshot stays, the
    // one at now() - 2.
    addLink(z, b, 1, now() - 2, 110);
    addLink(z, b, 1, now() - 1, 111);
    VymazZmenyKursu(*data, 2, now(), false, progress);
    // With a count of 2, the old part of type 1 keeps 100 as the first, 101 as the next and 104 as
    // the latest, losing 102 and 103. Of the equal 201s in type 2 the later stays, unlike
    // KomprimujKursy, which keeps the earlier. The times are compared as exact doubles, so now()
    // has to return the same value on every call within a test.
    EXPECT_EQ(links(z), (std::vector<std::pair<double, int>>{{old, 100},
                                                             {old + 1, 101},
                                                             {old + 4, 104},
                                                             {now() - 2, 110},
                                                             {now() - 1, 111},
                                                             {old, 200},
                                                             {old + 2, 201}}));
}

TEST_F(VymVyslTest, OddsChangesTableOfCounts)
{
    struct Case { int kolik; std::vector<int> kept; };
    // The latest older change is kept on top of the count. So 0 still leaves 104, 1 leaves 100 and
    // 104, and 3 leaves 100 to 102 and 104. A count of 10 exceeds the five snapshots and simply
    // keeps them all, with 104 not taken twice.
    const Case cases[] = {{0, {104}}, {1, {100, 104}}, {3, {100, 101, 102, 104}}, {10, {100, 101, 102, 103, 104}}};
    for (const Case& c : cases) {
        // Each case starts with an empty table and its own match and bookmaker, so no series
        // carries over from the previous count.
        db().exec(QStringLiteral("DELETE FROM KursZap"));
        const int z = match(now());
        const int b = addBookmaker(QStringLiteral("K%1").arg(c.kolik));
        for (int i = 0; i < 5; ++i)
            addLink(z, b, 1, now() - 30 + i, 100 + i);
        VymazZmenyKursu(*data, c.kolik, now(), false, progress);
        std::vector<int> kept;
        for (const auto& l : links(z))
            kept.push_back(l.second);
        EXPECT_EQ(kept, c.kept) << c.kolik;
    }
}

TEST_F(VymVyslTest, OnlyHiddenBookmakersHistoryIsPrunedWhenAsked)
{
    const int z = match(now());
    const int shown = addBookmaker(QStringLiteral("A"));
    const int hidden = addBookmaker(QStringLiteral("B"), QStringLiteral("CZE"), 0, true);
    for (int b : {shown, hidden})
        for (int i = 0; i < 4; ++i)
            addLink(z, b, 1, now() - 30 + i, 100 + i);
    // The count 0 would leave one snapshot in any series. With the flag set only the hidden
    // bookmaker's series shrinks from 4 to 1, and the shown one keeps all 4.
    VymazZmenyKursu(*data, 0, now(), true, progress);
    EXPECT_EQ(count(QStringLiteral("KursZap"), QStringLiteral("Kancelar = ?"), {shown}), 4);
    EXPECT_EQ(count(QStringLiteral("KursZap"), QStringLiteral("Kancelar = ?"), {hidden}), 1);
}

TEST_F(VymVyslTest, OddsOfHiddenBookmakersGoFromAllEightTables)
{
    // Has to run before the rows are put in, since four of the eight tables are the OLD ones.
    createArchive();
    const int z = match(now());
    const int shown = addBookmaker(QStringLiteral("A"));
    const int hidden = addBookmaker(QStringLiteral("B"), QStringLiteral("CZE"), 0, true);
    const char* tables[] = {"KursZap", "KursZapOLD", "SpKurs", "SpKursOLD", "CisUd", "CisUdOLD", "CislaUd", "CislaUdOLD"};
    for (const char* t : tables)
        for (int b : {shown, hidden})
            put(db(), t, {{"Zapas", z}, {"Kancelar", b}});
    // The result is summed over the tables: one row of the hidden bookmaker in each gives 8.
    EXPECT_EQ(VymazKursySkrytych(*data, progress), 8);
    for (const char* t : tables) {
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("Kancelar = ?"), {hidden}), 0) << t;
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("Kancelar = ?"), {shown}), 1) << t;
    }
}

TEST_F(VymVyslTest, OddsOlderThanADate)
{
    createArchive();
    const int oldMatch = match(day(2024, 1, 1));
    const int newMatch = match(day(2025, 3, 1));
    const int b = addBookmaker(QStringLiteral("A"));
    addLink(oldMatch, b, 1, day(2023, 12, 30), 1);
    addLink(newMatch, b, 1, day(2025, 2, 27), 2);
    addLink(oldMatch, b, 1, day(2023, 12, 30), 1, "KursZapOLD");
    // The third code, 777777, belongs to no match. These rows are given no time of their own, so
    // the date of their match has to decide, and a row without a match has none.
    for (int z : {oldMatch, newMatch, 777777}) {
        put(db(), "CisUd", {{"Zapas", z}, {"Kancelar", b}});
        put(db(), "CislaUdOLD", {{"Zapas", z}, {"Kancelar", b}});
    }
    // The limit falls between the two matches, months from either, so its half day does not
    // influence the result.
    VymazKursyStarsi(*data, day(2024, 6, 1) + 0.5, progress);
    EXPECT_EQ(count(QStringLiteral("KursZap")), 1);
    EXPECT_EQ(count(QStringLiteral("KursZapOLD")), 0);
    EXPECT_EQ(count(QStringLiteral("CisUd"), QStringLiteral("Zapas = ?"), {newMatch}), 1);
    // Only the row of the newer match is left. The old match's row and the one without a match are
    // both gone, and the OLD table below ends the same way.
    EXPECT_EQ(count(QStringLiteral("CisUd")), 1);
    EXPECT_EQ(count(QStringLiteral("CislaUdOLD")), 1);
}

TEST_F(VymVyslTest, StopKeepsWhatWasDoneAndTheRestConsistent)
{
    const int z = match(now());
    const int b = addBookmaker(QStringLiteral("A"));
    {
        // One transaction around all 25000 inserts, so they are not committed one by one, which
        // would make the setup very slow.
        zdb::Transaction tx(db());
        // i % 5 spreads the rows over five types, and i as the time keeps the snapshots distinct.
        // All odds are 100, so a full run would leave only the first of each series and delete
        // 24995.
        for (int i = 0; i < 25000; ++i)
            addLink(z, b, 1 + i % 5, i, 100);
        tx.commit();
    }
    progress.stopAfter = 0;  // stop at the first question
    const int deleted = KomprimujKursy(*data, progress);
    // The stop comes at the first question, after some work has been done but before all of it.
    // The 25000 rows must therefore stay more than the code handles before it first asks; with
    // fewer, nothing would remain to be stopped.
    EXPECT_GT(deleted, 0);
    EXPECT_LT(deleted, 25000 - 5);
    // The returned number has to equal the rows really missing, also after a stop.
    EXPECT_EQ(count(QStringLiteral("KursZap")), 25000 - deleted);
}

TEST_F(VymVyslTest, StandingsNotesOlderThanTheDateGoWithTheirRows)
{
    // Passing "Kod" makes put return the key of the new row, which the TabDat rows below need in
    // order to belong to their note.
    const int oldNote = put(db(), "SeznTab", {{"KodSouteze", season}, {"Datum", day(2023, 5, 1)}}, "Kod");
    const int newNote = put(db(), "SeznTab", {{"KodSouteze", season}, {"Datum", day(2024, 5, 1)}}, "Kod");
    for (int k : {oldNote, newNote})
        for (int t : {home, away})
            put(db(), "TabDat", {{"Kod", k}, {"KodTymu", t}, {"Poradi", 1}});
    // Two rows without a date. They differ in CZapasu, 0 against 3, and one of them has to go
    // whatever the limit is.
    put(db(), "PorTym", {{"Soutez", season}, {"Tym", home}, {"CZapasu", 0}, {"CBodu", 0}});
    put(db(), "PorTym", {{"Soutez", season}, {"Tym", away}, {"CZapasu", 3}, {"CBodu", 0}});
    VymazPoznamkyPoradi(*data, day(2024, 1, 1), progress);
    EXPECT_EQ(count(QStringLiteral("SeznTab")), 1);
    EXPECT_EQ(count(QStringLiteral("TabDat"), QStringLiteral("Kod = ?"), {oldNote}), 0);
    EXPECT_EQ(count(QStringLiteral("TabDat"), QStringLiteral("Kod = ?"), {newNote}), 2);
    EXPECT_EQ(count(QStringLiteral("PorTym")), 1);
}

TEST_F(VymVyslTest, PlayersDataReportsATableItCouldNotEmpty)
{
    put(db(), "HRACI", {{"Kod", 1}, {"Prijmeni", QStringLiteral("Novák")}});
    put(db(), "Goly", {{"Zapas", 1}, {"Cas", 1}});
    // An empty list means that every table could be emptied; otherwise it holds the names of those
    // that could not.
    EXPECT_TRUE(VymazUdajeOHracich(*data).isEmpty());
    EXPECT_EQ(count(QStringLiteral("HRACI")) + count(QStringLiteral("Goly")), 0);
    // The table is dropped with plain SQL, so the database object has to be told through
    // schemaChanged before it is used again. The missing table must neither end the run nor go
    // unreported, and no other name may appear.
    db().exec(QStringLiteral("DROP TABLE Prestupy"));
    db().schemaChanged();
    EXPECT_EQ(VymazUdajeOHracich(*data), QStringList{QStringLiteral("Prestupy")});
}

// ---- competitions without odds and the update filter -------------------------------------------

namespace {

// Two football series of five seasons each, 2020 to 2024. Liga has one match with odds in every
// season and Pohár has two, so only Liga counts as a series without odds. With the season of the
// base fixture, Souteze holds 11 rows.
class SoutezeBezKursuTest : public VymVyslTest {
protected:
    int fotbal = 0, liga = 0, pohar = 0;
    std::vector<int> ligaSeasons, poharSeasons;

    void SetUp() override
    {
        // The base setup comes first: the teams, the season and the data object used below are
        // made there.
        VymVyslTest::SetUp();
        fotbal = data->DBZon.scalar(QStringLiteral("SELECT Kod FROM SPORTY WHERE Sport = 'Fotbal'")).toInt();
        liga = addLeague(QStringLiteral("Liga"), fotbal);
        pohar = addLeague(QStringLiteral("Pohár"), fotbal);
        const int b = addBookmaker(QStringLiteral("A"));
        for (int rok = 2020; rok <= 2024; ++rok) {
            const int s = addSeason(fotbal, QStringLiteral("Liga %1").arg(rok), rok, liga);
            ligaSeasons.push_back(s);
            // One match with odds per season: fewer than two.
            addLink(addMatch(s, home, away, day(rok, 5, 1)), b, 1, day(rok, 4, 1), 1);
            // A second Liga match without a link. The season then has two matches but odds for
            // only one, which shows that matches with odds are counted and not matches alone.
            addMatch(s, home, away, day(rok, 5, 2));
            const int p = addSeason(fotbal, QStringLiteral("Pohár %1").arg(rok), rok, pohar);
            poharSeasons.push_back(p);
            for (int i = 0; i < 2; ++i)
                addLink(addMatch(p, home, away, day(rok, 6, 1 + i)), b, 1, day(rok, 5, 1), 1);
        }
        // Called once the seasons are stored. A test that adds another league afterwards has to
        // call it again.
        data->UdelejSout();
        // The fixture's own season is none of these series.
        db().exec(QStringLiteral("UPDATE Souteze SET NeZapasy = 1 WHERE \"Kod souteze\" = ?"), {season});
        Ses().Folders.Data = folder();
    }
};

}  // namespace

TEST_F(SoutezeBezKursuTest, FindsTheSeriesAndDeletingItFillsTheFilter)
{
    const auto found = NajdiSoutezeBezKursu(*data, 0, 2024, true, progress);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Nazev, QStringLiteral("Liga"));
    EXPECT_EQ(found[0].Text(), QStringLiteral("Liga (5 sezón)"));
    // The result counts deleted seasons, not series: one entry found, five seasons removed.
    EXPECT_EQ(VymazSoutezeBezKursu(*data, found, 2024, progress), 5);
    for (int s : ligaSeasons)
        EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {s}), 0);
    // Six is the five Pohár seasons plus the season of the base fixture.
    EXPECT_EQ(count(QStringLiteral("Souteze")), 6);
    // The filter receives one line for the series in the form "sport / series", not one for each
    // season.
    EXPECT_EQ(ReadUnpackFilter(session()), QStringList{QStringLiteral("Fotbal / Liga")});
}

TEST_F(SoutezeBezKursuTest, HiddenBookmakersOddsCountOnlyWhenAllAreTaken)
{
    db().exec(QStringLiteral("UPDATE Kancelare SET Nezobrazit = 1"));
    // All bookmakers are hidden now. With the flag true their odds still count and only Liga is
    // found; with false Pohár has no odds left either, and both series are found.
    EXPECT_EQ(NajdiSoutezeBezKursu(*data, 0, 2024, true, progress).size(), 1u);
    EXPECT_EQ(NajdiSoutezeBezKursu(*data, 0, 2024, false, progress).size(), 2u);
    // An earlier last year: the series is judged on its seasons up to then.
    EXPECT_EQ(NajdiSoutezeBezKursu(*data, 0, 2019, true, progress).size(), 0u);
}

TEST_F(SoutezeBezKursuTest, FilterLineWithAQuoteDeletesTheRightSeasons)
{
    const int quoted = addLeague(QStringLiteral("Liga \"A\""), fotbal);
    const int s = addSeason(fotbal, QStringLiteral("Liga \"A\" 2024"), 2024, quoted);
    data->UdelejSout();
    // -1 says that there is no filter at all, which differs from 0 for a filter that matches
    // nothing.
    EXPECT_EQ(VymazSoutezeZFiltru(*data), -1);
    // The second line has a known series name under another sport and must not touch the football
    // Liga. The third has no separator between sport and series and has to be passed over without
    // stopping the rest.
    ASSERT_TRUE(WriteUnpackFilter(session(), {QStringLiteral("Fotbal / Liga \"A\""), QStringLiteral("Hokej / Liga"),
                                   QStringLiteral("bez oddělovače")}));
    EXPECT_EQ(VymazSoutezeZFiltru(*data), 1);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {s}), 0);
    // Twelve seasons before, eleven after: both original series and the base season are untouched.
    EXPECT_EQ(count(QStringLiteral("Souteze")), 11);
}

// ---- the window -----------------------------------------------------------------------------------

TEST_F(SoutezeBezKursuTest, WindowAnsweredNoChangesNothing)
{
    createArchive();
    // The rows from here on give the deleting commands something to remove: a hidden bookmaker
    // with two equal snapshots, a user tip, an old standings note, a player and a filter line. A
    // command that ignored the "no" would then change some count.
    const int z = match(day(2025, 1, 1));
    const int hidden = addBookmaker(QStringLiteral("H"), QStringLiteral("CZE"), 0, true);
    addLink(z, hidden, 1, 1, 1);
    addLink(z, hidden, 1, 2, 1);
    put(db(), "UserT", {{"Sablona", 0}, {"Zapas", z}, {"U", 0}});
    put(db(), "SeznTab", {{"KodSouteze", season}, {"Datum", day(2000, 1, 1)}});
    put(db(), "HRACI", {{"Kod", 1}});
    WriteUnpackFilter(session(), {QStringLiteral("Fotbal / Pohár")});
    // Counts every table by name, so a failed comparison also tells which table changed.
    std::map<QString, int> before;
    for (const QString& t : db().tableNames())
        before[t] = count(t);

    DialogResponder responder;
    TFVymazVysledky w;
    // Set before any command runs, so the work reports to the fake progress.
    w.Prubeh = &progress;
    w.FormShow();
    EXPECT_EQ(w.CBSport->itemText(0), QStringLiteral("- Všechny -"));
    // The three dates are pushed out so that the periods cover the stored rows; a command that
    // found nothing to delete would prove nothing.
    w.OdKdy->setDate(QDate(1990, 1, 1));
    w.MKursy->setDate(QDate(2030, 1, 1));
    w.MPoradi->setDate(QDate(2030, 1, 1));
    w.Button7->click();
    // The list must not be empty here, since Button6 asks nothing when there is nothing in it.
    ASSERT_EQ(w.LSeznam->count(), 1);
    for (QPushButton* b : {w.Button2, w.Button3, w.Button4, w.BitBtn2, w.BitBtn4, w.BitBtn1, w.BitBtn5, w.BitBtn3,
                           w.Button6, w.Button12}) {
        // The answer is queued before the click, because the click returns only after the question
        // has been answered. Each button uses up exactly one answer.
        responder.expectMessage(QStringLiteral("Opravdu"), mrNo);
        b->click();
    }
    responder.verify();
    std::map<QString, int> after;
    for (const QString& t : db().tableNames())
        after[t] = count(t);
    EXPECT_EQ(after, before);
    EXPECT_EQ(w.LSeznam->count(), 1);
}

TEST_F(SoutezeBezKursuTest, WindowDeletesAndShowsItsCounts)
{
    const int z = match(day(2025, 1, 1));
    const int b = addBookmaker(QStringLiteral("B"));
    addLink(z, b, 1, 1, 1);
    addLink(z, b, 1, 2, 1);
    DialogResponder responder;
    TFVymazVysledky w;
    w.Prubeh = &progress;
    w.FormShow();
    w.grab().save(TestPicture(QStringLiteral("vymaz_vysledky.png")));
    // KursZap holds 17 links at this point: 5 of Liga, 10 of Pohár and the 2 added above. The
    // label is compared through FormatPocet, so the number format is not fixed here.
    EXPECT_EQ(w.ZaznamuK->text(), FormatPocet(count(QStringLiteral("KursZap"))));
    EXPECT_TRUE(w.VDat->text().endsWith(QStringLiteral(" MB")));
    EXPECT_FALSE(w.Button10->isEnabled());  // no bookmaker register yet
    EXPECT_FALSE(w.Button5->isEnabled());
    w.OdKdy->setDate(QDate(2024, 5, 1));
    w.DoKdy->setDate(QDate(2024, 5, 31));
    w.Button1->click();
    // May 2024 holds the two Liga matches of that season, on the 1st and the 2nd. The Pohár
    // matches are played in June, and the extra match is from 2025.
    EXPECT_EQ(w.PVysl->text(), QStringLiteral("2"));
    responder.expectMessage(QStringLiteral("Opravdu chcete vymazat všechny výsledky"), mrYes)
        .expectMessage(QStringLiteral("Vybrané výsledky byly vymazány."));
    w.Button2->click();
    EXPECT_EQ(w.PVysl->text(), QStringLiteral("0"));
    w.Button1->click();
    EXPECT_EQ(w.PVysl->text(), QStringLiteral("0"));

    // Taken after the results were deleted. The link of the deleted Liga match is still in
    // KursZap, and it is the compression below that removes it: 17 links now, 15 afterwards.
    const int links = count(QStringLiteral("KursZap"));
    responder.expectMessage(QStringLiteral("Opravdu chcete provést zmenšení souborů s kursy?"), mrYes)
        .expectMessage(QStringLiteral("Vybrané kursy byly vymazány."));
    w.BitBtn2->click();
    // The unchanged snapshot and the link of the deleted match.
    EXPECT_EQ(count(QStringLiteral("KursZap")), links - 2);
    EXPECT_EQ(w.ZaznamuK->text(), FormatPocet(links - 2));

    w.DoRoku->setValue(2024);
    w.Button7->click();
    ASSERT_EQ(w.LSeznam->count(), 1);
    // Still five seasons, although the one of 2024 has just lost its matches: a season without any
    // has fewer than two with odds as well.
    EXPECT_EQ(w.LSeznam->item(0)->text(), QStringLiteral("Liga (5 sezón)"));
    w.LSeznam->item(0)->setSelected(true);
    // Takes the selected line off the list without asking. No answer is queued, so a question here
    // would be an unexpected one.
    w.Button8->click();
    EXPECT_EQ(w.LSeznam->count(), 0);
    w.Button6->click();  // an empty list asks nothing

    responder.expectMessage(QStringLiteral("Minimalizaci velikosti"));
    w.Button9->click();
    responder.verify();
}

TEST_F(SoutezeBezKursuTest, WindowViewsTheFilterThroughTheLocalFileOpener)
{
    DialogResponder responder;
    QString opened;
    // The opener is a global. The replacement holds a reference to the local `opened`, so the
    // saved one has to be put back before the test ends.
    const auto saved = LocalFileOpener;
    LocalFileOpener = [&](const QString& path) {
        opened = path;
        return true;
    };
    TFVymazVysledky w;
    w.Prubeh = &progress;
    // Without a filter file the view command only reports that and must not reach the opener.
    responder.expectMessage(QStringLiteral("Seznam soutěží pro rozpakování nebyl nalezen!"));
    w.Button14->click();
    w.Button12->click();  // no filter file: nothing is asked
    EXPECT_TRUE(opened.isEmpty());
    AddToUnpackFilter(session(), QStringLiteral("Fotbal"), QStringLiteral("Liga"));
    w.Button14->click();
    // The folder is a temporary one, so only the file name at the end of the path is checked.
    EXPECT_TRUE(opened.endsWith(QStringLiteral("FiltrRozpakovani.txt")));
    LocalFileOpener = saved;
    responder.verify();
}

TEST_F(VymVyslTest, BookmakerRegisterOpensModallyOrClosesThisWindow)
{
    DialogResponder responder;
    TForm* kancelar = nullptr;
    // Registered before the window is built, which is why its two bookmaker buttons are enabled
    // here and disabled in the test without a factory. The lambda also stores the form it makes,
    // so the test can tell that it was created.
    RegisterFormFactory(KancelarFormNumber, [&] { return kancelar = new TForm; });
    {
        // The inner block destroys the window before the register form is deleted below.
        TFVymazVysledky w;
        w.Prubeh = &progress;
        ASSERT_TRUE(w.Button10->isEnabled());
        ASSERT_TRUE(w.Button11->isEnabled());
        // The form exists but is not visible yet, so the command shows it modally and the
        // responder ends it with mrOk.
        responder.expectModal(mrOk);
        w.Button11->click();
        ASSERT_NE(kancelar, nullptr);
        responder.verify();
        // Already shown: this window closes instead.
        kancelar->Show();
        w.Show();
        // Opening a form modally that is already on screen is not possible, so the command gives
        // way by closing its own window.
        w.Button10->click();
        EXPECT_FALSE(w.isVisible());
    }
    // The factory refers to a local variable and would leave the buttons enabled in later tests,
    // so it is removed first. Then the form is deleted and its registration cleared.
    RegisterFormFactory(KancelarFormNumber, {});
    delete ExistingForm(KancelarFormNumber);
    OdznacFormular(KancelarFormNumber);
}
