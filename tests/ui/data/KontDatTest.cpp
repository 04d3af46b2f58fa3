// The data integrity check: the log of every check, report-only runs that change nothing,
// repairs, progress, the stop, and the window around it.
#include "ui/data/KontDat.h"

#include "store/Lookups.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>

namespace {

// Names and codes stand between plain double quotes in the log, so the expected lines are put
// together with this.
const QString Q = QStringLiteral("\"");

// Fixture of the integrity check tests. A test builds a sound database, may break it on purpose,
// runs the check and then reads its log and counters or the tables themselves. The codes of the
// created rows are kept in the fields, so that the expected lines and the queries can name them.
class KontDatTest : public DataTest {
protected:
    // All codes are 0 until buildSound() fills them; breakEveryTable() hangs its rows on them and
    // so has to come second.
    int sport = 0, grouping = 0, league = 0, season = 0, teamA = 0, teamB = 0, match = 0, match2 = 0;
    // player and referee get fixed codes in buildSound(); outsider is set by breakEveryTable()
    // alone.
    int player = 0, referee = 0, outsider = 0;

    // A sound database: one league of a grouping, a season with two teams and two matches,
    // a player, a referee and one row of each kind hanging on the first match.
    void buildSound()
    {
        zdb::Database& d = db();
        sport = addSport(QStringLiteral("Fotbal"));
        grouping = put(d, "SESKUPEN", {{"Nazev", QStringLiteral("Kluby")}, {"KSport", sport}}, "Kod seskupeni");
        league = put(d, "LIGY", {{"Liga", QStringLiteral("Liga")}, {"Seskupeni", grouping}, {"KodSportu", sport}},
                     "Kod ligy");
        season = addSeason(sport, QStringLiteral("Liga 2024"), 2024, league);
        teamA = addTeam(QStringLiteral("Alfa"), season, grouping);
        teamB = addTeam(QStringLiteral("Beta"), season, grouping);
        // Both teams are members of the league and also play its season. A member without a season
        // entry brings a warning, as EmptyTableAndOnlyWarnings shows.
        for (int t : {teamA, teamB})
            put(d, "TymyLig", {{"KodLigy", league}, {"KodTymu", t}});
        match = addMatch(season, teamA, teamB, day(2024, 3, 2), 1, 0);
        match2 = addMatch(season, teamB, teamA, day(2024, 3, 9), 2, 2);
        player = 11;
        put(d, "HRACI", {{"Kod", player}, {"Prijmeni", QStringLiteral("Novák")}, {"KodSport", sport}});
        referee = 21;
        put(d, "ROZHODCI", {{"Kod", referee}, {"Prijmeni", QStringLiteral("Sudí")}});
        // This goal names no assistant, so As1 is 0, which the check has to accept as valid.
        goal(match, teamA, 1, player);
        put(d, "SESTAVY", {{"Zapas", match}, {"Tym", teamA}, {"Hrac", player}, {"Pozice", 1}});
        put(d, "Vylouc", {{"KodZapasu", match}, {"Tym", teamA}, {"Hrac", player}});
        put(d, "RIZENO", {{"Zapas", match}, {"Hlavni", referee}});
        put(d, "ROZSIR", {{"Zapas", match}, {"Kod", QStringLiteral("1")}});
        put(d, "HRALI", {{"KodTymu", teamA}, {"Hrac", player}, {"Kdy", day(2020, 1, 1)}});
    }

    void goal(int z, int tym, int cas, int strelec, int as1 = 0)
    {
        // Zapas and Strelec are written as given, with no look whether such a match or player
        // exists; breakEveryTable() relies on that to store broken goals.
        put(db(), "Goly", {{"Zapas", z}, {"Tym", tym}, {"Cas", cas}, {"Strelec", strelec}, {"As1", as1}});
    }

    // One broken row (two in the goals) for every check.
    void breakEveryTable()
    {
        // The numbers at the line ends are the positions of the checks, the same ones that index
        // Zapnuto and the list in the window. Codes such as 5555 or 999999 belong to no row, which
        // is what breaks the reference.
        zdb::Database& d = db();
        addSeason(sport, QStringLiteral("Ztracená"), 2024, 999);                       // 0
        addTeam(QStringLiteral("Bludný"), 0, 777);                                     // 1
        put(d, "TymyLig", {{"KodLigy", league}, {"KodTymu", 5555}});                   // 2
        put(d, "Tymy", {{"Soutez", season}, {"KodTymu", 6666}});                       // 3
        addMatch(4444, teamA, teamB, day(2024, 4, 1));                                 // 4
        // Minute 2 marks the goal with the unknown scorer and minute 3 the one with the unknown
        // assistant. The repair test finds them by Cas, because the first is deleted while the
        // second stays with As1 set to 0.
        goal(match, teamA, 2, 4243);                                                   // 5: scorer
        goal(match, teamA, 3, player, 4244);                                           //    assistant
        // Two neighbouring rows to delete: a repair that stepped over the row after a deleted one
        // would leave the second behind.
        goal(999999, teamA, 1, player);                                                //    two rows in a row
        goal(999999, teamA, 2, player);
        put(d, "SESTAVY", {{"Zapas", match}, {"Tym", teamA}, {"Hrac", 4246}, {"Pozice", 2}});  // 6
        put(d, "Vylouc", {{"KodZapasu", 999999}, {"Tym", teamA}});                     // 7
        // The match and the main referee exist and just Prvni is unknown, so a repair clears that
        // one field. The next row has no match at all and goes as a whole.
        put(d, "RIZENO", {{"Zapas", match2}, {"Hlavni", referee}, {"Prvni", 4245}});   // 8
        put(d, "RIZENO", {{"Zapas", 999998}, {"Hlavni", referee}});
        put(d, "Ctyrhry", {{"KodDvojky", 8888}, {"Prvni", teamA}, {"Druhy", teamB}});  // 9
        put(d, "Zebricek", {{"Serie", 1}, {"KodTymu", 8888}});                         // 10
        put(d, "SkupTymy", {{"KodSkupiny", 7777}, {"KodTymu", teamA}});                // 11
        put(d, "ROZSIR", {{"Zapas", 999999}, {"Kod", QStringLiteral("1")}});           // 12
        // One row with an unknown player and one with an unknown team; both get the same line in
        // the log.
        put(d, "HRALI", {{"KodTymu", teamA}, {"Hrac", 4242}, {"Kdy", day(2021, 1, 1)}});  // 13
        put(d, "HRALI", {{"KodTymu", 9191}, {"Hrac", player}, {"Kdy", day(2021, 1, 1)}});
        // Never reported: a league of 30000 and more, a team of grouping -2.
        outsider = addTeam(QStringLiteral("Delta"), 0, grouping);
        put(d, "TymyLig", {{"KodLigy", 30001}, {"KodTymu", outsider}});
        addTeam(QStringLiteral("Volný"), 0, -2);
    }

    // The lines of one section: from its header up to the empty line that closes it.
    static QStringList section(const QStringList& log, const QString& table)
    {
        const QString header = QStringLiteral("---------- Kontrola souboru ") + table + QStringLiteral(" ----------");
        // A check that did not run has no header and gives an empty list. The stop test relies on
        // this, and value(1) on such a list gives an empty string instead of failing.
        const qsizetype from = log.indexOf(header);
        if (from < 0)
            return {};
        QStringList out;
        // The closing empty line is left out, so index 1 is the first line under the header and
        // last() is the closing line of the section. The end of the log closes a section too.
        for (qsizetype i = from; i < log.size() && !log[i].isEmpty(); ++i)
            out << log[i];
        return out;
    }

    // Number of rows for each table, so that two calls around a run show whether rows were lost or
    // added anywhere.
    std::map<QString, int> rowCounts()
    {
        std::map<QString, int> out;
        for (const QString& t : db().tableNames())
            out[t] = count(t);
        return out;
    }

    // Runs the check without the window and returns it finished, for its log and counters. Without
    // a list of positions Zapnuto stays as constructed, and the full runs expect every check to be
    // on then; with a list, everything else is switched off first.
    TIntegrityCheck run(bool repair, std::initializer_list<int> only = {})
    {
        TIntegrityCheck k(*data);
        if (only.size()) {
            k.Zapnuto.fill(false);
            for (int i : only)
                k.Zapnuto[i] = true;
        }
        k.Opravovat = repair;
        k.Run();
        return k;
    }
};

}  // namespace

TEST_F(KontDatTest, SoundDatabaseHasNoErrors)
{
    buildSound();
    const TIntegrityCheck k = run(false);
    // On failure the whole log is printed, which tells at once which table was reported.
    EXPECT_EQ(k.CChyb, 0) << k.Hlaseni.join(u'\n').toStdString();
    EXPECT_EQ(k.Hlaseni.last(), QStringLiteral("Nebyla nalezena žádná chyba"));
    for (const QString& t : TIntegrityCheck::NazvySouboru())
        EXPECT_EQ(section(k.Hlaseni, t).value(1), QStringLiteral(" OK")) << t.toStdString();
}

TEST_F(KontDatTest, ReportOnlyRunLogsEveryBrokenRowAndChangesNothing)
{
    buildSound();
    breakEveryTable();
    const auto before = rowCounts();
    const TIntegrityCheck k = run(false);
    EXPECT_EQ(rowCounts(), before);
    // The log shows the season under the name this lookup gives, so the expected lines take it
    // from there instead of repeating the stored text.
    const QString liga = CompetitionName(Ses(), season);

    // The whole section is compared, so order and spacing count too. An unknown scorer and an
    // unknown assistant share one wording, hence the equal pair; the two goals of match 999999
    // give the other pair, 2 + 2 = 4. The total of a section has two spaces before the number, the
    // total of the whole run has one.
    EXPECT_EQ(section(k.Hlaseni, QStringLiteral("Goly.DB")),
              (QStringList{QStringLiteral("---------- Kontrola souboru Goly.DB ----------"),
                           QStringLiteral("   V soutěži ") + Q + liga + Q + QStringLiteral(" je zadán neplatný střelec / asistent branky."),
                           QStringLiteral("   V soutěži ") + Q + liga + Q + QStringLiteral(" je zadán neplatný střelec / asistent branky."),
                           QStringLiteral("   Je zadán údaj o střelcích k neexistujícímu zápasu."),
                           QStringLiteral("   Je zadán údaj o střelcích k neexistujícímu zápasu."),
                           QStringLiteral("Bylo nalezeno  4 chyb.")}));
    // The sound row of the first match stays silent; the unknown Prvni and the missing match
    // 999998 make the two errors.
    EXPECT_EQ(section(k.Hlaseni, QStringLiteral("Rizeno.DB")),
              (QStringList{QStringLiteral("---------- Kontrola souboru Rizeno.DB ----------"),
                           QStringLiteral("   V soutěži ") + Q + liga + Q + QStringLiteral(" je zadán neplatný záznam."),
                           QStringLiteral("   Je zadán údaj o rozhodčích k neexistujícímu zápasu."),
                           QStringLiteral("Bylo nalezeno  2 chyb.")}));
    EXPECT_EQ(section(k.Hlaseni, QStringLiteral("Hrali.DB")),
              (QStringList{QStringLiteral("---------- Kontrola souboru Hrali.DB ----------"),
                           QStringLiteral("   je zadán neplatný záznam."), QStringLiteral("   je zadán neplatný záznam."),
                           QStringLiteral("Bylo nalezeno  2 chyb.")}));
    // Every other check found its row.
    for (const QString& t : TIntegrityCheck::NazvySouboru()) {
        // Three lines are the least a section with an error can have: the header, one finding and
        // the total.
        const QStringList s = section(k.Hlaseni, t);
        ASSERT_GE(s.size(), 3) << t.toStdString();
        EXPECT_TRUE(s.filter(QStringLiteral("Bylo nalezeno  ")).size() == 1) << t.toStdString();
    }
    EXPECT_TRUE(section(k.Hlaseni, QStringLiteral("Souteze.DB"))
                    .contains(QStringLiteral("   Soutěž \"Ztracená\" je přiřazena k neexistující lize.")));
    // The league of 30000 and the team of grouping -2 are not reported.
    EXPECT_EQ(section(k.Hlaseni, QStringLiteral("TymSesk.DB")).size(), 3);
    const QStringList lig = section(k.Hlaseni, QStringLiteral("TymyLig.DB"));
    // Codes are searched with their quotes, so that a short code cannot match inside a longer
    // number. The row with team 5555 proves that the section does report codes this way.
    EXPECT_FALSE(lig.join(u'\n').contains(Q + QString::number(outsider) + Q));
    EXPECT_TRUE(lig.join(u'\n').contains(Q + QStringLiteral("5555") + Q));
    // A report-only run must neither count a repair nor speak of one.
    EXPECT_EQ(k.COpr, 0);
    EXPECT_TRUE(k.Hlaseni.contains(QStringLiteral("Bylo nalezeno %1 chyb.").arg(k.CChyb)));
    EXPECT_FALSE(k.Hlaseni.join(u'\n').contains(QStringLiteral("opraveno")));
}

TEST_F(KontDatTest, RepairRunMendsWhatItFound)
{
    buildSound();
    breakEveryTable();
    // Taken after the breaking, so the broken lineup row is included and the repair has to bring
    // the number down by exactly one.
    const int sestavy = count(QStringLiteral("SESTAVY"));
    const TIntegrityCheck k = run(true);
    // The unknown assistant is cleared, the unknown scorer's row and the goals of no match go.
    EXPECT_EQ(count(QStringLiteral("Goly"), QStringLiteral("Zapas = ? AND Cas = 3 AND As1 = 0"), {match}), 1);
    EXPECT_EQ(count(QStringLiteral("Goly"), QStringLiteral("Cas = 2 AND Zapas = ?"), {match}), 0);
    EXPECT_EQ(count(QStringLiteral("Goly"), QStringLiteral("Zapas = 999999")), 0);
    // Left are the sound goal of minute 1 and the goal of minute 3, now without its assistant;
    // three of the five rows are gone.
    EXPECT_EQ(count(QStringLiteral("Goly")), 2);
    EXPECT_EQ(count(QStringLiteral("RIZENO"), QStringLiteral("Zapas = ? AND Prvni = 0"), {match2}), 1);
    // The sound row and the mended row of match2 stay, the row of match 999998 goes.
    EXPECT_EQ(count(QStringLiteral("RIZENO")), 2);
    EXPECT_EQ(count(QStringLiteral("SESTAVY")), sestavy - 1);
    EXPECT_EQ(count(QStringLiteral("HRALI")), 1);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = 4444")), 0);
    EXPECT_EQ(count(QStringLiteral("Vylouc")), 1);
    EXPECT_EQ(count(QStringLiteral("ROZSIR")), 1);
    EXPECT_EQ(count(QStringLiteral("SkupTymy")), 0);
    EXPECT_EQ(count(QStringLiteral("Zebricek")), 0);
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("KodTymu = 6666")), 0);
    // The team of a missing grouping moves to the first grouping.
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Seskupeni = 777")), 0);
    // The season whose league is gone cannot be mended: it stays and says so.
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Liga = 999")), 1);
    EXPECT_TRUE(section(k.Hlaseni, QStringLiteral("Souteze.DB")).contains(QStringLiteral(
        "   --- Chybu nelze odstranit. Je třeba vytvořit ligu se stejným sportem a souborem jako u původní ligy ---")));
    EXPECT_GT(k.COpr, 0);
    EXPECT_TRUE(k.Hlaseni.contains(QStringLiteral("Z toho jich bylo celkem %1 opraveno.").arg(k.COpr)));
    // run() had set this to true. Run() switches repairing off again when it ends, so repairing
    // has to be asked for before each run.
    EXPECT_FALSE(k.Opravovat);
    // A second report-only run finds only what cannot be mended.
    const TIntegrityCheck again = run(false);
    // The season of league 999 is still broken, so fewer errors are expected here and not zero.
    // The goals are clean now, as an assistant of 0 is no error.
    EXPECT_LT(again.CChyb, k.CChyb);
    EXPECT_EQ(section(again.Hlaseni, QStringLiteral("Goly.DB")).value(1), QStringLiteral(" OK"));
}

TEST_F(KontDatTest, RepairedMatchTakesItsRowsAlong)
{
    buildSound();
    // Season 4444 does not exist, but the rows added below name a real team, player and referee.
    // Their one trouble is the match that is about to be deleted.
    const int lost = addMatch(4444, teamA, teamB, day(2024, 4, 1));
    goal(lost, teamA, 1, player);
    put(db(), "SESTAVY", {{"Zapas", lost}, {"Tym", teamA}, {"Hrac", player}, {"Pozice", 1}});
    put(db(), "RIZENO", {{"Zapas", lost}, {"Hlavni", referee}});
    put(db(), "Vylouc", {{"KodZapasu", lost}, {"Tym", teamA}});
    put(db(), "ROZSIR", {{"Zapas", lost}, {"Kod", QStringLiteral("1")}});
    // With just the match check on, the checks of the other tables cannot do the deleting; the
    // rows must go together with their match.
    run(true, {4});
    for (const char* t : {"Goly", "SESTAVY", "RIZENO", "ROZSIR"})
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("Zapas = ?"), {lost}), 0) << t;
    // Asked separately because this table calls its match column KodZapasu.
    EXPECT_EQ(count(QStringLiteral("Vylouc"), QStringLiteral("KodZapasu = ?"), {lost}), 0);
    EXPECT_EQ(count(QStringLiteral("Goly"), QStringLiteral("Zapas = ?"), {match}), 1);
}

TEST_F(KontDatTest, EmptyTableAndOnlyWarnings)
{
    // Runs before buildSound(), while the ladder has no rows: an empty table is reported as OK.
    const TIntegrityCheck empty = run(false, {10});
    EXPECT_EQ(empty.Hlaseni.mid(0, 3), (QStringList{QStringLiteral("---------- Kontrola souboru Zebricek.DB ----------"),
                                                   QStringLiteral(" OK"), QString()}));
    buildSound();
    // Gama belongs to the league but plays no season, which is worth a warning and not an error.
    put(db(), "TymyLig", {{"KodLigy", league}, {"KodTymu", addTeam(QStringLiteral("Gama"), 0, grouping)}});
    const TIntegrityCheck k = run(false, {2});
    EXPECT_EQ(k.CChyb, 0);
    EXPECT_EQ(k.CVarovani, 1);
    EXPECT_TRUE(section(k.Hlaseni, QStringLiteral("TymyLig.DB")).contains(QStringLiteral("Bylo zobrazeno  1  varování.")));
    // Warnings stay out of CChyb, so the run still ends with the line that no error was found, and
    // the number of warnings follows it.
    EXPECT_EQ(k.Hlaseni.mid(k.Hlaseni.size() - 2),
              (QStringList{QStringLiteral("Nebyla nalezena žádná chyba"), QStringLiteral("Bylo zobrazeno 1 varování")}));
}

TEST_F(KontDatTest, ProgressEveryThousandRows)
{
    buildSound();
    {
        // One transaction holds all 2099 inserts, so they are committed together.
        zdb::Transaction tx(db());
        // 2099 rows here and the one from buildSound() make 2100. Each gets a day of its own,
        // starting the day after the sound row.
        for (int i = 1; i < 2100; ++i)
            put(db(), "HRALI", {{"KodTymu", teamA}, {"Hrac", player}, {"Kdy", day(2020, 1, 1) + i}});
        tx.commit();
    }
    // Built by hand instead of through run(), because OnProgress has to be set before Run()
    // starts.
    TIntegrityCheck k(*data);
    k.Zapnuto.fill(false);
    k.Zapnuto[13] = true;
    std::vector<std::pair<int, int>> seen;
    k.OnProgress = [&](int row, int count) { seen.emplace_back(row, count); };
    k.Run();
    // Rows are counted from 1 and reported at the first one and then after every thousand: 1,
    // 1001, 2001. The next would be 3001, past the 2100 rows.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 2100}, {1001, 2100}, {2001, 2100}}));
}

TEST_F(KontDatTest, UnreadableTableLogsTheFatalLineAndTheRunGoesOn)
{
    buildSound();
    // The table is made anew with a single column, so it exists but lacks the match and team
    // columns. This is a different case from a missing table.
    db().exec(QStringLiteral("DROP TABLE Vylouc"));
    db().exec(QStringLiteral("CREATE TABLE Vylouc (Hrac INTEGER)"));
    // The tables were changed by plain SQL, so the database object has to be told before the check
    // uses them.
    db().schemaChanged();
    // Check 8 comes after the failing one and shows that the run goes on.
    const TIntegrityCheck k = run(false, {7, 8});
    const QStringList s = section(k.Hlaseni, QStringLiteral("Vylouc.DB"));
    EXPECT_TRUE(s.contains(TIntegrityCheck::FatalniRadek));
    EXPECT_EQ(section(k.Hlaseni, QStringLiteral("Rizeno.DB")).value(1), QStringLiteral(" OK"));
    // A table that cannot be read gets its own line but is not counted as an error in the data.
    EXPECT_EQ(k.Hlaseni.last(), QStringLiteral("Nebyla nalezena žádná chyba"));
}

TEST_F(KontDatTest, MissingTennisTableIsSkippedWithALine)
{
    buildSound();
    // With this choice check 4 turns to ZapasT, which this database does not have.
    Ses().Choice.TenisSamost = true;
    const TIntegrityCheck k = run(false, {4});
    EXPECT_TRUE(k.Hlaseni.contains(QStringLiteral("---------- Kontrola souboru ZapasT.DB ----------")));
    EXPECT_TRUE(k.Hlaseni.join(u'\n').contains(QStringLiteral("ZapasT.DB nebyl nalezen")));
    EXPECT_EQ(k.CChyb, 0);
}

TEST_F(KontDatTest, NonTennisMatchInTheTennisTableGoesOnlyInARepairRun)
{
    buildSound();
    // WHERE 0 copies the columns of Zapasy and none of its rows.
    db().exec(QStringLiteral("CREATE TABLE ZapasT AS SELECT * FROM Zapasy WHERE 0"));
    db().schemaChanged();
    db().exec(QStringLiteral("INSERT INTO ZapasT (KodZapasu, Soutez, KodDom, KodHos, Datum, Cas) VALUES (800000001, ?, ?, ?, ?, 0)"),
              {season, teamA, teamB, day(2024, 5, 1)});
    Ses().Choice.TenisSamost = true;
    // The match belongs to a football season, so it has no place in this table. The report lists
    // it by date and season code, but does not count it as an error.
    const TIntegrityCheck report = run(false, {4});
    const QString line = QStringLiteral("  1.5.2024 ") + QString::number(season);
    EXPECT_TRUE(report.Hlaseni.contains(line));
    EXPECT_EQ(count(QStringLiteral("ZapasT")), 1);
    EXPECT_EQ(report.CChyb, 0);
    run(true, {4});
    EXPECT_EQ(count(QStringLiteral("ZapasT")), 0);
}

// ---- the window -------------------------------------------------------------------------------

TEST_F(KontDatTest, WindowStopDuringGoalsSkipsTheLaterChecks)
{
    buildSound();
    breakEveryTable();
    DialogResponder responder;
    TKontrolaDat w;
    // Called directly, as the window is never shown here; the list of checks is expected to be
    // filled after it.
    w.FormShow();
    ASSERT_EQ(w.Seznam->count(), 14);
    EXPECT_EQ(w.Seznam->item(5)->text(), QStringLiteral("Strzelcy bramek"));
    // The window hands over its check before the run. Its own progress handler is kept and called
    // first, so the window goes on working as usual, and then Stop is pressed once the goals
    // section has begun. The test of Stopka prevents a second press.
    w.PredBehem = [&w](TIntegrityCheck& k) {
        auto previous = k.OnProgress;
        k.OnProgress = [&w, &k, previous](int row, int count) {
            previous(row, count);
            if (k.Hlaseni.contains(QStringLiteral("---------- Kontrola souboru Goly.DB ----------")) && !k.Stopka)
                w.BitBtn3->click();
        };
    };
    // The click returns when the run is over, so the log can be read straight away.
    w.TlKont->click();
    QStringList log;
    for (int i = 0; i < w.Hlaseni->count(); ++i)
        log << w.Hlaseni->item(i)->text();
    const QStringList goly = section(log, QStringLiteral("Goly.DB"));
    EXPECT_TRUE(goly.contains(QStringLiteral("Kontrola přerušena")));
    // The stop comes during the goals, yet all 4 broken rows are counted: the section still gets
    // its total, and the checks after it are left out.
    EXPECT_EQ(goly.last(), QStringLiteral("Bylo nalezeno  4 chyb."));
    for (const char* later : {"Sestavy.DB", "Vylouc.DB", "Rizeno.DB", "Ctyrhry.DB", "Zebricek.DB", "SkupTymy.DB",
                              "Rozsir.DB", "Hrali.DB"})
        EXPECT_TRUE(section(log, QString::fromLatin1(later)).isEmpty()) << later;
    EXPECT_TRUE(log.mid(log.size() - 3).filter(QStringLiteral("Bylo nalezeno ")).size() == 1);
    // After a stop the window must be usable again: both buttons enabled, the log page in front
    // and the closing message in the status bar.
    EXPECT_TRUE(w.TlKont->isEnabled());
    EXPECT_TRUE(w.TlZpet->isEnabled());
    EXPECT_EQ(w.Str->currentWidget(), w.Druha);
    EXPECT_EQ(w.Pata->currentMessage(), QStringLiteral("Kontrola dat dokončena"));
}

TEST_F(KontDatTest, WindowSavesTheLogAndGoesBack)
{
    buildSound();
    breakEveryTable();
    DialogResponder responder;
    TKontrolaDat w;
    w.FormShow();
    // Clears every tick, so that the goals check ticked next is the only one to run and its header
    // opens the log.
    w.BitBtn7->click();
    w.Seznam->item(5)->setCheckState(Qt::Checked);
    w.Opravovat->setChecked(false);
    w.TlKont->click();
    EXPECT_EQ(w.Hlaseni->item(0)->text(), QStringLiteral("---------- Kontrola souboru Goly.DB ----------"));
    w.resize(640, 480);
    w.grab().save(TestPicture(QStringLiteral("kontrola_dat_log.png")));

    const QString file = folder() + QStringLiteral("/log.txt");
    // The answer to the save dialog has to be ready before the click that opens it.
    responder.expectSaveFile(file);
    w.BitBtn4->click();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is saved in Windows-1250 with CRLF line ends, so the bytes are decoded before the
    // Czech text is compared.
    const QString text = ztext::fromCp1250(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("   Je zadán údaj o střelcích k neexistujícímu zápasu.\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bylo nalezeno  4 chyb.")));
    EXPECT_EQ(responder.messages().first().filter, QStringLiteral("Pliki tekstowe|*.txt"));

    w.TlZpet->click();
    EXPECT_EQ(w.Str->currentWidget(), w.Prvni);
    // The counterpart of BitBtn7: it ticks every check again.
    w.BitBtn6->click();
    for (int i = 0; i < w.Seznam->count(); ++i)
        EXPECT_EQ(w.Seznam->item(i)->checkState(), Qt::Checked);
}
