// Snapshots by date, the tip success of a season, part and first-goal tables, re-tipping.
#include "domain/standings/StandingsFixture.h"

#include "domain/matches/ZapasTipy.h"
#include "store/Session.h"
#include "store/Lookups.h"
#include "platform/db/Table.h"
#include "domain/standings/PoradiKDatu.h"

namespace {

// The tests seed a season with the StandingsTest helpers, let the engine or ZnovuNatipuj work on
// it and read the outcome back, either from the database or from the team buffer. Snapshots go to
// SeznTab, one row per date, with their team rows in TabDat under the same Kod; tip success goes
// to UspSoutez. The part and first-goal tables stay in memory and need compute() first, which
// loads the teams whose blocks they fill. Most helpers act on the season in s, which newSeason()
// replaces.
class StoredTablesTest : public StandingsTest {
protected:
    QList<int> snapshotDays()
    {
        // match() dates a match dnes - 100 + den, so taking dnes - 100 away gives back the same
        // den the test wrote. Without snapshots the joined text is empty and so is the list.
        QList<int> r;
        zdb::Query q(&db());
        const QVariant rows = db().scalar(QStringLiteral("SELECT group_concat(CAST(Datum AS INTEGER)) FROM "
                                                         "(SELECT Datum FROM SeznTab WHERE KodSouteze = ? ORDER BY Datum)"),
                                          {s});
        for (const QString& x : rows.toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            r << x.toInt() - static_cast<int>(dnes - 100);
        return r;
    }
    void store()
    {
        // ZapisTabulky leaves a season alone while SpoctenaTabulka is set, so the flag is cleared
        // to make it work again.
        seasonField("SpoctenaTabulka", false);
        v->ZapisTabulky(s);
    }
};

TEST_F(StoredTablesTest, OneSnapshotPerDateAndNoneForPlayOffRounds)
{
    newSeason(67);
    // Days 1, 8 and 15 give three snapshots of four teams, hence 12 rows in TabDat. The two rounds
    // of day 15 share one snapshot, and the play-off match of day 22, in round -1, adds none.
    const int a = team("A"), b = team("B"), c = team("C"), d = team("D");
    match(a, b, 1, 1, 0, 1);
    match(c, d, 1, 0, 0, 1);
    match(a, c, 8, 2, 1, 2);
    match(b, d, 8, 0, 3, 2);
    match(a, d, 15, 1, 1, 3);  // two rounds on one date
    match(b, c, 15, 2, 2, 4);
    const int finale = match(a, b, 22, 1, 0, -1);
    setMatch(finale, "PlayOff", true);
    store();
    EXPECT_EQ(snapshotDays(), (QList<int>{1, 8, 15}));
    EXPECT_EQ(count(QStringLiteral("TabDat")), 12);
    // The table after the second round: A first with 6 points.
    const int kod = db().scalar(QStringLiteral("SELECT Kod FROM SeznTab WHERE Datum = ?"), {dnes - 92}).toInt();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Poradi FROM TabDat WHERE Kod = ? AND KodTymu = ?"), {kod, a}).toInt(), 1);
    // A won 1:0 and 2:1 by then, 2 x 3 points.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Bodu FROM TabDat WHERE Kod = ? AND KodTymu = ?"), {kod, a}).toInt(), 6);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT SpoctenaTabulka FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toBool());
    // A second run writes nothing new; the first snapshots keep their codes.
    const QVariant kody = db().scalar(QStringLiteral("SELECT group_concat(Kod) FROM SeznTab WHERE Datum < ?"), {dnes - 90});
    // The flag is still set from the first run, so this call returns early; the store() after it
    // goes through the whole work and must still end with the same rows. The limit dnes - 90 takes
    // in the snapshots of days 1 and 8.
    v->ZapisTabulky(s);  // current: nothing at all
    store();
    EXPECT_EQ(snapshotDays(), (QList<int>{1, 8, 15}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(Kod) FROM SeznTab WHERE Datum < ?"), {dnes - 90}), kody);
    EXPECT_EQ(count(QStringLiteral("TabDat")), 12);
    // The data module's place look-up reads them.
    Ses().Data->ZmenTab = true;
    // dnes - 91 is day 9, between the snapshots of days 8 and 15, so the place comes from the
    // earlier one.
    EXPECT_EQ(VratPoradiTymu(Ses(), s, a, dnes - 91, 0, true), 1);
}

TEST_F(StoredTablesTest, UnplayedLastMatchMovesTheSnapshotADayBack)
{
    for (bool brzy : {false, true}) {
        SCOPED_TRACE(brzy);
        newSeason(67);
        const int a = team("A"), b = team("B"), c = team("C"), d = team("D");
        const int prvni = match(a, b, 1, 1, 0, 1);
        // The time is a fraction of a day: 0.2 x 24 h is 4:48. With such an early match in the
        // round the snapshot keeps day 1 instead of moving to day 0.
        if (brzy)
            setMatch(prvni, "Cas", 0.2);  // kick-off before six
        // Goals of -1 : -1 leave the match unplayed. It shares day 1 and round 1 with the first
        // match.
        addMatch(s, c, d, dnes - 99, -1, -1, 1);
        match(a, c, 8, 2, 1, 2);
        store();
        EXPECT_EQ(snapshotDays(), (QList<int>{brzy ? 1 : 0, 8}));
    }
}

TEST_F(StoredTablesTest, TipSuccessRowsOfTheProgramAndTheUser)
{
    // vsePro is hits out of tipped matches, pro is tipped out of all. First case: 5 / 8 = 62.5
    // gives 62 and 8 / 8 gives 100. Second: 6 / 7 = 85.7 gives 86 and 7 / 8 = 87.5 gives 88. Both
    // halves go to the even number.
    struct Case {
        int hits, misses, untipped;
        int vsePro, pro;
    } cases[] = {{5, 3, 0, 62, 100}, {6, 1, 1, 86, 88}};
    for (const Case& c : cases) {
        newSeason(67);
        seasonField("Tipovani", 7);
        const int a = team("A"), b = team("B");
        for (int i = 0; i < c.hits + c.misses + c.untipped; ++i) {
            const int m = match(a, b, i + 1, 1, 0, i + 1);
            if (i < c.hits + c.misses) {
                setMatch(m, "Tip", QStringLiteral("1"));
                setMatch(m, "Vyslo", i < c.hits);
            }
        }
        v->ZapisVyslostDoSouteze(s);
        // Reads one column of the season's row for the given NastTip. The season has two such
        // rows: 7, the value put in its Tipovani above, and 0, which holds no hits here.
        auto pole = [&](const char* f, int nastTip) {
            return db()
                .scalar(QStringLiteral("SELECT %1 FROM UspSoutez WHERE Soutez = ? AND NastTip = ?").arg(QLatin1String(f)),
                        {s, nastTip})
                .toInt();
        };
        EXPECT_EQ(count(QStringLiteral("UspSoutez"), QStringLiteral("Soutez = ?"), {s}), 2);
        EXPECT_EQ(pole("VseUsp", 7), c.hits);
        EXPECT_EQ(pole("Usp1", 7), c.hits);
        EXPECT_EQ(pole("NeUsp1", 7), c.misses);
        EXPECT_EQ(pole("VsePro", 7), c.vsePro);
        // Untipped matches count here as well, so both cases give 8.
        EXPECT_EQ(pole("Zapasu", 7), c.hits + c.misses + c.untipped);
        EXPECT_EQ(pole("Pro", 7), c.pro);
        EXPECT_EQ(pole("VseUsp", 0), 0);
    }
}

TEST_F(StoredTablesTest, PartTableClampsThePartAndRejectsImpossibleScores)
{
    // The sport has two parts, so the part 3 asked of TabulkaCasti below falls back to the second
    // one.
    put(db(), "SPORTY", {{"Kod", 310}, {"Sport", QStringLiteral("Dvě části")}, {"Casti", 2}, {"Doba", 60}});
    newSeason(67, 26, 310);
    const int a = team("A"), b = team("B"), c = team("C");
    const int m1 = match(a, b, 1, 1, 2);
    const int m2 = match(c, a, 2, 2, 0);
    // A part's score is packed with the home goals in the high byte and the away goals in the low
    // one: m1 went 1:0 and 0:2, which adds up to its 1:2.
    put(db(), "ROZSIR", {{"Zapas", m1}, {"Kod", QStringLiteral("1")}, {"Prvni", (1 << 8) | 0}, {"Druha", (0 << 8) | 2}});
    put(db(), "ROZSIR", {{"Zapas", m2}, {"Kod", QStringLiteral("1")}, {"Prvni", 0}, {"Druha", static_cast<int16_t>(254 << 8)}});
    compute();
    v->TabulkaCasti(tymy, s, 3, -2);
    EXPECT_EQ(blok(b).CastVyher, 1);  // the second part of m1
    // b played m1 away, and block 2 holds its away figures.
    EXPECT_EQ(blok(b, 2).CastDali, 2);
    EXPECT_EQ(blok(a).CastProher, 1);
    EXPECT_EQ(blok(a).CastVyher + blok(a).CastRemiz, 0);  // m2's part 2 is "X"
    // The only match of c has no usable second part, so c gets no result at all, not even a draw.
    EXPECT_EQ(blok(c).CastVyher + blok(c).CastRemiz + blok(c).CastProher, 0);
    int d = 0, h = 0;
    // The arguments on either side of d and h are the goals of the whole match, home and away. A
    // part in which a side scored more than in the whole match is refused.
    EXPECT_TRUE(MatchPartScore(session(), m1, 1, 1, d, h, 2));
    EXPECT_EQ(d, 1);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(MatchPartScore(session(), m2, 2, 2, d, h, 0));
    EXPECT_FALSE(MatchPartScore(session(), m1, 2, 1, d, h, 1));  // 2 away goals in a part of a 1:1 match
    EXPECT_FALSE(MatchPartScore(session(), m1, 3, 1, d, h, 2));  // a two-part sport has no part 3
    EXPECT_FALSE(MatchPartScore(session(), m1 + 99, 1, 1, d, h, 2));
    // A refusal also overwrites the output, so the 1 read earlier does not survive.
    EXPECT_EQ(d, -1);
}

TEST_F(StoredTablesTest, FirstGoalPages)
{
    newSeason(67);
    const int a = team("A"), b = team("B");
    const int m = match(a, b, 1, 3, 1);
    int cas = 10;
    // b opens the score at 5 * 61 + 1 = 306; the goals of a follow at 611, 1526 and 2441. The
    // order of Cas decides who scored first.
    put(db(), "Goly", {{"Zapas", m}, {"Cas", 5 * 61 + 1}, {"Tym", b}});
    for (int i = 0; i < 3; ++i, cas += 15)
        put(db(), "Goly", {{"Zapas", m}, {"Cas", cas * 61 + 1}, {"Tym", a}});
    compute();
    // Page 6 takes the teams that conceded first and page 5 those that scored first, so each lists
    // one side of this match. The goals counted are those of the whole match, 3:1.
    v->TabulkaPrvnihoGolu(tymy, s, 6);
    EXPECT_EQ(blok(a).CastVyher, 1);
    EXPECT_EQ(blok(a, 1).CastDali, 3);
    EXPECT_EQ(blok(a).CastDostali, 1);
    EXPECT_EQ(blok(b).CastProher, 0);
    v->TabulkaPrvnihoGolu(tymy, s, 5);
    EXPECT_EQ(blok(b, 2).CastProher, 1);
    EXPECT_EQ(blok(b).CastDali, 1);
    EXPECT_EQ(blok(b).CastDostali, 3);
    EXPECT_EQ(blok(a).CastVyher, 0);
}

TEST_F(StoredTablesTest, RetippingWritesTipsAndKeepsUnpredictedMatches)
{
    newSeason(67);
    seasonField("NulovaPuvSila", QStringLiteral("S"));
    seasonField("Tipovani", 7);
    const int a = team("A"), b = team("B"), c = team("C");
    match(a, b, 1, 3, 0);
    match(a, c, 8, 2, 0);
    match(c, b, 15, 1, 1);
    const int zadny = match(b, a, 20, 0, 2);
    // -9898 marks a match without a prediction. Re-tipping must leave it alone, both with tipping
    // on and with it off.
    setMatch(zadny, "Prognoza", -9898);
    // A match still to be played, two days ahead. a has won all its matches, so a home win is
    // expected as the tip.
    const int dalsi = addMatch(s, a, b, dnes + 2);
    ZnovuNatipuj(session(), s);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Prognoza FROM Zapasy WHERE KodZapasu = ?"), {zadny}).toInt(), -9898);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Tip FROM Zapasy WHERE KodZapasu = ?"), {dalsi}).toString(),
              QStringLiteral("1"));
    EXPECT_GT(db().scalar(QStringLiteral("SELECT Prognoza FROM Zapasy WHERE KodZapasu = ?"), {dalsi}).toInt(), 0);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT ZmenaVeSportu FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toBool());
    EXPECT_EQ(count(QStringLiteral("UspSoutez"), QStringLiteral("Soutez = ?"), {s}), 2);
    // Not tipped: every prediction but the unpredicted one goes to 0.
    seasonField("Tipovat", false);
    ZnovuNatipuj(session(), s);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Prognoza <> 0 AND Prognoza <> -9898")), 0);
    // The tip is cleared to a single space, not to an empty text.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Tip FROM Zapasy WHERE KodZapasu = ?"), {dalsi}).toString(),
              QStringLiteral(" "));
}

TEST_F(StoredTablesTest, RetippingAnotherSeasonMovesTheMainWindowsSeasonToItFirst)
{
    // newSeason() leaves the latest season in s, so jina keeps the code of the first one.
    const int jina = newSeason(67);
    newSeason(67);
    const int a = team("A"), b = team("B");
    match(a, b, 1, 2, 0);
    // The main window's seasons cursor stands on the other season.
    zdb::Table hlavni(&db(), QStringLiteral("Souteze"));
    hlavni.open();
    // The assertion stands before the cursor is swapped in, so a failure here leaves
    // session().Choice untouched.
    ASSERT_TRUE(hlavni.findKey({jina}));
    zdb::Table* puvodni = session().Choice.Souteze;
    session().Choice.Souteze = &hlavni;
    ZnovuNatipuj(session(), s);
    EXPECT_EQ(session().Choice.AktualniSoutez(), s);
    // hlavni is a local of this test; without putting the old pointer back, the session would keep
    // one to a destroyed table.
    session().Choice.Souteze = puvodni;
}

}  // namespace
