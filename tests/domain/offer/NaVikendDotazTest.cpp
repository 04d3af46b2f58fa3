// The headless display of the offer and the criteria judged per offered match.
#include "domain/filters/FilterModel.h"
#include "domain/offer/NaVikendDotaz.h"
#include "domain/offer/NaVikendFiltr.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "store/PackedFields.h"
#include "support/TestData.h"

namespace {

// Tests of this fixture write offer rows straight into TipVse, run the display over them and read
// the Pom flag back, because the display records in that column what it has hidden.
class NaVikendDotazTest : public DataTest {
protected:
    // The kind of a row is given by pom: 1 is a competition heading, 2 a match. Headings get
    // negative codes here, so they cannot collide with matches.
    void radek(const char* soutez, int kod, int pom, double k1 = 0)
    {
        put(db(), "TipVse", {{"Soutez", soutez}, {"Datum", day(2025, 3, 1)}, {"Pom", pom}, {"KodZapasu", kod},
                             {"IDAnalyzy", 0}, {"K1", k1}});
    }
    int pom(int kod)
    {
        return db().scalar(QStringLiteral("SELECT Pom FROM TipVse WHERE KodZapasu = ?"), {kod}).toInt();
    }
};

}  // namespace

TEST_F(NaVikendDotazTest, EmptyHeadingsAndHiddenRowsFollowTheFilterAndComeBack)
{
    // Competition A: heading -1, matches 1 and 2 (odds too low); B: heading -2, match 3.
    radek("A", -1, 1);
    radek("A", 1, 2, 1.2);
    radek("A", 2, 2, 1.3);
    radek("B", -2, 1);
    radek("B", 3, 2, 2.0);
    // Match 4 has no odds: the condition is null for it, which hides it.
    put(db(), "TipVse", {{"Soutez", "B"}, {"Datum", day(2025, 3, 1)}, {"Pom", 2}, {"KodZapasu", 4}, {"IDAnalyzy", 0}});
    // The limits are typed texts with a decimal comma. Of the first odds, 1.2 and 1.3 fall below
    // 1.5 and only 2.0 lies within 1.5 to 3.
    TFilterModel f;
    f.Kurz = true;
    f.KurzJaky = 1;
    f.KurzOd = QStringLiteral("1,5");
    f.KurzDo = QStringLiteral("3");
    TVolbyNabidky v;
    v.PouzitFiltr = true;
    // The state and the query are kept through the three displays below, so each one starts from
    // what the previous one left behind.
    TStavZobrazeni stav;
    zdb::Query q;
    TVysledekZobrazeni r = ZobrazTipy(f, v, day(2025, 3, 1), session(), q, stav);
    ASSERT_TRUE(r.Otevreno) << qPrintable(r.Zpravy.join(u'\n'));
    EXPECT_TRUE(r.Dotaz.endsWith(QStringLiteral(" ORDER BY Soutez, Datum, Pom, Cas, KodUd")));
    // Hiding turns a match from 2 to -2 and a heading without shown matches from 1 to 3. Heading
    // -1 loses both its matches, while -2 keeps match 3.
    EXPECT_EQ(pom(-1), 3);
    EXPECT_EQ(pom(-2), 1);
    EXPECT_EQ(pom(1), -2);
    EXPECT_EQ(pom(2), -2);
    EXPECT_EQ(pom(3), 2);
    EXPECT_EQ(pom(4), -2);
    QList<int> shown;
    // Rows of a competition are sorted by Pom within a day, so the heading with 1 comes before its
    // match with 2.
    for (q.first(); !q.eof(); q.next())
        shown << q.field(QStringLiteral("KodZapasu")).asInt();
    EXPECT_EQ(shown, (QList<int>{-2, 3}));  // the empty heading is gone after the reopening
    EXPECT_TRUE(stav.MamStats);
    EXPECT_TRUE(stav.KalkQ);
    // After a successful display the flags are back in their resting values; the rejected
    // statement in the next test must leave the same ones.
    EXPECT_FALSE(stav.NezobrZapas);

    // Without the filter, everything is back.
    v.PouzitFiltr = false;
    // The flags are stored in the table, so a display without the filter has to turn -2 back to 2
    // and 3 back to 1; the six records are two headings and four matches.
    r = ZobrazTipy(f, v, day(2025, 3, 1), session(), q, stav);
    EXPECT_EQ(pom(-1), 1);
    EXPECT_EQ(pom(1), 2);
    EXPECT_EQ(pom(4), 2);
    EXPECT_EQ(q.recordCount(), 6);

    // With the filter again, from flags the last display left.
    v.PouzitFiltr = true;
    r = ZobrazTipy(f, v, day(2025, 3, 1), session(), q, stav);
    EXPECT_EQ(pom(4), -2);
    EXPECT_EQ(pom(-1), 3);
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(NaVikendDotazTest, ARejectedStatementClosesTheQueryAndRestoresTheFlags)
{
    radek("A", 1, 2);
    TFilterModel f;
    TVolbyNabidky v;
    v.CBSchovatZapasy = true;
    // The condition for hidden matches selects ID from this table, so the missing column makes the
    // database refuse the whole offer statement.
    db().exec(QStringLiteral("CREATE TABLE GHidden (X INTEGER)"));  // no ID column
    // The row is needed: with an empty GHidden the condition is left out and the statement would
    // pass.
    db().exec(QStringLiteral("INSERT INTO GHidden (X) VALUES (1)"));
    TStavZobrazeni stav;
    zdb::Query q;
    const TVysledekZobrazeni r = ZobrazTipy(f, v, 0, session(), q, stav);
    EXPECT_FALSE(r.Otevreno);
    // After a failure the caller must not find an open query, and the reason arrives as one
    // message in Zpravy rather than as an exception.
    EXPECT_FALSE(q.active());
    EXPECT_EQ(r.Zpravy.size(), 1);
    EXPECT_TRUE(stav.KalkQ);
    EXPECT_FALSE(stav.NezobrZapas);
}

TEST(NaVikendRazeni, OrderOfAHiddenColumnFallsBackToTheFirst)
{
    // Order 13 is refused here: the result falls back to 0 and carries a message for the user.
    // Order 14 below is accepted as it stands, without a message.
    TVolbaRazeni r = PodleSouteziClick(13, -1, true, false, false);
    EXPECT_EQ(r.Poradi, 0);
    EXPECT_EQ(r.Zprava, QStringLiteral("Údaj nutno nejprve aktivovat ve filtru"));
    EXPECT_FALSE(r.PanSout);
    r = PodleSouteziClick(14, 3, false, false, false);
    EXPECT_EQ(r.Poradi, 14);
    EXPECT_TRUE(r.Zprava.isEmpty());
    EXPECT_EQ(r.AnalyzaKursu, -1);
    EXPECT_TRUE(r.PanSout);
    // Order 10 needs a chosen odds analysis, so an unset -1 becomes 0, the first one, and its
    // panel is shown. For order 14 the value comes back as -1 even though 3 was passed.
    r = PodleSouteziClick(10, -1, true, true, true);
    EXPECT_EQ(r.AnalyzaKursu, 0);
    EXPECT_TRUE(r.UkazAnalyzuKursu);
    EXPECT_FALSE(r.PanSout);
    EXPECT_FALSE(SkryjVysledky(true, 3).Skore);
    EXPECT_FALSE(SkryjVysledky(false, 0).G1);
    EXPECT_TRUE(SkryjVysledky(false, 1).G1);
}

TEST(NaVikendPoslZap, ResultAndGoalConditions)
{
    const struct {
        // co chooses which results are allowed, jak compares the goal difference (1 is ">", 2 "=",
        // 3 "<") and kolik is the number compared with.
        int co, jak, kolik, gd, gh;
        bool ok;
    } cases[] = {
        {0, 1, 1, 3, 1, true},  {0, 1, 1, 2, 1, false},  // "+" with ">" 1
        {5, 2, 2, 0, 2, true},  {5, 2, 2, 1, 1, false},  // "+ -" with "=" 2
        {3, 3, 2, 1, 1, true},  {3, 3, 2, 0, 1, true},  {3, 3, 2, 0, 2, false},  // "= -" with "<" 2
    };
    for (const auto& c : cases) {
        // The outcome is derived from the score, so a case cannot contradict itself. The
        // difference is taken without its sign: 0:2 meets "=" 2, and for "<" 2 the 0:1 passes with
        // 1 while the 0:2 fails.
        const int vysledek = c.gd == c.gh ? 0 : c.gd > c.gh ? 1 : 2;
        EXPECT_EQ(SplnujeVysledek(c.co, vysledek, c.jak, c.kolik, c.gd, c.gh), c.ok) << c.co << " " << c.gd << ":" << c.gh;
    }
    // An outcome of -1 means that no match was found, and it must not satisfy a condition.
    EXPECT_FALSE(SplnujeVysledek(1, -1, 0, 0, 0, 0));
}

TEST_F(NaVikendDotazTest, RetirementCountsOnlyAsTheAwaySideBeforeTheDay)
{
    const int sport = addSport(QStringLiteral("Tenis"));
    const int s = addSeason(sport, QStringLiteral("Turniej"));
    const int hrac = addTeam(QStringLiteral("Hráč"), s), jiny = addTeam(QStringLiteral("Jiný"), s);
    const double dnes = day(2025, 3, 20);
    // The away player with 0:1 counts as the one who retired. The match is five days back, so the
    // window of 10 days finds it and the window of 4 does not.
    addMatch(s, jiny, hrac, dnes - 5, 1, 0);  // gave up away five days back
    EXPECT_TRUE(MelSkrec(session(), QStringLiteral("Zapasy"), 10, hrac, dnes));
    EXPECT_FALSE(MelSkrec(session(), QStringLiteral("Zapasy"), 4, hrac, dnes));
    const int druhy = addTeam(QStringLiteral("Druhý"), s);
    addMatch(s, druhy, jiny, dnes - 3, 0, 1);  // a home 0:1 is no retirement
    EXPECT_FALSE(MelSkrec(session(), QStringLiteral("Zapasy"), 10, druhy, dnes));
    const int treti = addTeam(QStringLiteral("Třetí"), s);
    // The search ends before the given day, so a match on the day itself must not count even
    // though its score fits.
    addMatch(s, jiny, treti, dnes, 1, 0);  // on the day itself
    EXPECT_FALSE(MelSkrec(session(), QStringLiteral("Zapasy"), 10, treti, dnes));

    // "Tylko drugi" with the home player a qualifier fails.
    db().exec(QStringLiteral("UPDATE Tymy SET VychSilaD = 900 WHERE Soutez = ? AND KodTymu = ?"), {s, hrac});
    TFilterModel f;
    f.CBKvalifikant = true;
    f.CBKvalifikantJak = 6;
    TVolbyNabidky v;
    v.PouzitFiltr = true;
    TRadekNabidky r;
    r.KodSouteze = s;
    r.KodDom = hrac;
    r.KodHos = jiny;
    r.Datum = dnes;
    EXPECT_FALSE(SpoctiPoslZap(session(), f, v, dnes, r));
    // Only the sides change, so the different result proves that the criterion looks at the
    // position and not just at the presence of a qualifier.
    std::swap(r.KodDom, r.KodHos);
    EXPECT_TRUE(SpoctiPoslZap(session(), f, v, dnes, r));
}

TEST_F(NaVikendDotazTest, LastAndNextMatchOfATeam)
{
    const int sport = addSport(QStringLiteral("Fotbal"));
    const int s = addSeason(sport, QStringLiteral("Liga"));
    const int a = addTeam(QStringLiteral("A"), s), b = addTeam(QStringLiteral("B"), s), c = addTeam(QStringLiteral("C"), s);
    const double dnes = day(2025, 3, 20);
    addMatch(s, a, b, dnes - 20, 2, 0);
    addMatch(s, c, a, dnes - 7, 3, 1);  // the last one: away, lost
    addMatch(s, a, c, dnes + 4);         // the next one: at home
    // The match four days ahead is ignored and the one seven days back is found. GD and GH are
    // seen from the team's side: a lost 3:1 away, so its own goals are 1 and the opponent's 3.
    TPosledniZapas z = PosledniZapas(session(), QStringLiteral("Zapasy"), a, 0, 0, dnes, dnes, 100, false);
    EXPECT_EQ(z.Vysledek, 2);
    EXPECT_FALSE(z.Doma);
    EXPECT_EQ(z.GD, 1);
    EXPECT_EQ(z.GH, 3);
    // The 1 steps back by one more match, to the 2:0 at home twenty days ago.
    z = PosledniZapas(session(), QStringLiteral("Zapasy"), a, 0, 1, dnes, dnes, 100, false);
    EXPECT_EQ(z.Vysledek, 1);
    EXPECT_TRUE(z.Doma);
    // Ten days still cover the match seven days back, but not the one twenty days back, so the
    // step back below finds nothing and returns -1.
    z = PosledniZapas(session(), QStringLiteral("Zapasy"), a, 0, 0, dnes, dnes, 10, false);  // window too short
    EXPECT_EQ(z.Vysledek, 2);
    z = PosledniZapas(session(), QStringLiteral("Zapasy"), a, 0, 1, dnes, dnes, 10, false);
    EXPECT_EQ(z.Vysledek, -1);
    // The last argument restricts the search to home matches, so the newer away defeat is skipped.
    z = PosledniZapas(session(), QStringLiteral("Zapasy"), a, 0, 0, dnes, dnes, 100, true);
    EXPECT_TRUE(z.Doma);
}

TEST_F(NaVikendDotazTest, AWinAfterExtraTimeIsADrawForTheLastMatch)
{
    const int sport = addSport(QStringLiteral("Hokej"));
    const int s = addSeason(sport, QStringLiteral("Extraliga"));
    const int a = addTeam(QStringLiteral("A"), s), b = addTeam(QStringLiteral("B"), s);
    const double dnes = day(2025, 3, 20);
    const int kod = addMatch(s, a, b, dnes - 3, 3, 2);
    // The result byte as the match entry stores it: won after extra time.
    zdb::Table t(&db(), QStringLiteral("Zapasy"));
    t.open();
    // The edit below changes the current record, so the test must stop if the match was not found.
    ASSERT_TRUE(t.locate(QStringLiteral("KodZapasu"), {kod}));
    t.edit();
    SetPackedByte(t.field(QStringLiteral("Vysledek")), 0x08);
    t.post();
    const TPosledniZapas z = PosledniZapas(session(), QStringLiteral("Zapasy"), a, 0, 0, dnes, dnes, 100, false);
    EXPECT_EQ(z.GD, 3);
    // The goals stay 3 as stored; only the outcome turns from a win into a draw.
    EXPECT_EQ(z.Vysledek, 0);
}
