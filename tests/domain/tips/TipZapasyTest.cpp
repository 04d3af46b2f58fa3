// Gathering a team's and a pair's matches into the work tables, and their balances.
#include "platform/db/Query.h"
#include "support/TestData.h"
#include "domain/tips/TipBilance.h"
#include "domain/tips/TipZapasy.h"

namespace {

// Takes matches through two stages: TSberZapasu gathers those that pass its Filtr into a work
// table, and SpoctiTym or SpoctiSpolu counts balances from the rows that Radky reads back. SetUp
// stores a league, a cup and three teams. Tests must add their matches before gathering, because
// the balance sees just the gathered rows. The rules for round numbers and tennis rounds are
// checked without the database.
class TipZapasyTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal"));
        liga = addSeason(sport, QStringLiteral("Liga 2024"));
        pohar = addSeason(sport, QStringLiteral("Pohár 2024"));
        // Only the league is marked as having rounds; the cup is left without them, which MaKolo
        // later shows.
        sql(QStringLiteral("UPDATE Souteze SET Kola = 1 WHERE \"Kod souteze\" = ?"), {liga});
        t = addTeam(QStringLiteral("Tým T"), liga);
        a = addTeam(QStringLiteral("Áčko"), liga);
        b = addTeam(QStringLiteral("Béčko"), liga);
    }
    void sql(const QString& text, const QVariantList& params = {})
    {
        zdb::Query q(&db());
        q.setSql(text);
        q.setParams(params);
        q.execSQL();
    }
    // A played match with its packed result (code 1 home, 2 away, 4 draw; 8 extra time).
    int hrany(int season, int home, int away, double datum, int gd, int gh, int vysledek, int kolo = 0)
    {
        // The code is seen from the home side, so 2 is a win for T when T plays away. It is stored
        // as a single byte, not as a number, hence the separate UPDATE with a QByteArray.
        const int z = addMatch(season, home, away, datum, gd, gh, kolo);
        sql(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"),
            {QByteArray(1, char(vysledek)), z});
        return z;
    }
    TFiltrZapasu filtr(double doDatumu)
    {
        TFiltrZapasu f;
        f.Sport = sport;
        f.Soutez = liga;
        f.DoDatumu = doDatumu;
        f.Dnes = doDatumu;
        // Switches off the OdData and DoData bounds, leaving DoDatumu as the upper date.
        f.OdSezony = false;
        return f;
    }
    int sport = 0, liga = 0, pohar = 0, t = 0, a = 0, b = 0;
};

}  // namespace

TEST(TipZapasyRules, RoundBands)
{
    // Times are fractions of a day. A start before 14:00 leaves the round alone, one from 14:00
    // adds 21000 and one from 19:00 adds 31000, so round 12 at 18:45 becomes 21012.
    EXPECT_EQ(KoloSCasem(12, 13.5 / 24), 12);
    EXPECT_EQ(KoloSCasem(12, 13.99 / 24), 12);
    EXPECT_EQ(KoloSCasem(12, 14.0 / 24), 21012);
    EXPECT_EQ(KoloSCasem(12, 18.75 / 24), 21012);
    EXPECT_EQ(KoloSCasem(12, 19.0 / 24), 31012);
    EXPECT_EQ(KoloSCasem(12, 19.5 / 24), 31012);
    for (int v : {12, 21012, 31012})
        EXPECT_EQ(KoloBezCasu(v), 12);
}

TEST(TipZapasyRules, TennisRoundFilter)
{
    // The index follows the order 1, 2, 3, -4, -3, -2, -1, not this array: index 1 is round 2 and
    // index 4 is round -3. Mode 1 keeps just that round, mode 0 it and the later ones, mode 2 it
    // and the earlier ones. Round 0 lies outside the order and passes in both range modes. The
    // results keep the order of this array.
    const int kola[] = {3, 2, 1, 0, -4, -3, -2, -1};
    auto kept = [&](int jak, int index) {
        QList<int> out;
        for (int k : kola)
            if (TenisKoloVyhovuje(jak, index, k))
                out << k;
        return out;
    };
    EXPECT_EQ(kept(1, 1), QList<int>({2}));
    EXPECT_EQ(kept(1, 6), QList<int>({-1}));
    EXPECT_EQ(kept(0, 4), QList<int>({0, -3, -2, -1}));
    EXPECT_EQ(kept(0, 6), QList<int>({0, -1}));
    EXPECT_EQ(kept(2, 0), QList<int>({1, 0}));
    EXPECT_EQ(kept(2, 4), QList<int>({3, 2, 1, 0, -4, -3}));
}

TEST_F(TipZapasyTest, DateCriterion)
{
    TFiltrZapasu f = filtr(day(2024, 6, 1));
    f.OdSezony = true;
    f.OdData = day(2024, 1, 1);
    f.DoData = day(2024, 3, 1);
    EXPECT_FALSE(DatumVyhovuje(f, day(2023, 12, 31)));
    EXPECT_TRUE(DatumVyhovuje(f, day(2024, 2, 1)));
    EXPECT_FALSE(DatumVyhovuje(f, day(2024, 3, 2)));
    // Moving the upper bound to Dnes lets 2 May in, while the lower bound still rejects 31
    // December.
    f.DoData = f.Dnes;
    EXPECT_TRUE(DatumVyhovuje(f, day(2024, 5, 2)));
    EXPECT_FALSE(DatumVyhovuje(f, day(2023, 12, 31)));
    // With OdSezony off both bounds are ignored, so even the year 2000 passes.
    f.OdSezony = false;
    EXPECT_TRUE(DatumVyhovuje(f, day(2000, 1, 1)));
}

TEST_F(TipZapasyTest, GatheringWritesDateOrderWithSeasonHeadersAndRoundBands)
{
    const int z1 = hrany(liga, t, a, day(2024, 3, 1), 1, 0, 1, 5);
    sql(QStringLiteral("UPDATE Zapasy SET Cas = ? WHERE KodZapasu = ?"), {14.0 / 24, z1});
    // The cup match lies between two league matches, so the season changes twice and the league
    // gets a second header.
    const int z2 = hrany(pohar, b, t, day(2024, 3, 5), 2, 2, 4, 3);
    const int z3 = hrany(liga, a, t, day(2024, 3, 9), 0, 1, 2, 6);
    addMatch(liga, t, b, day(2024, 9, 1));  // beyond the upper date
    TSberZapasu z(session(), db());
    z.Filtr = filtr(day(2024, 4, 1));
    // The second argument chooses the table: 1 fills Dom, 0 fills Hos.
    z.NaplnZapasyTymu(t, 1);
    const std::vector<TRadekZapasu> r = z.Radky(QStringLiteral("Dom"));
    ASSERT_EQ(r.size(), 6u);
    // Pom is 1 for a season header and 2 for a match. A header carries the KodZapasu of the match
    // that follows it.
    const int pom[] = {1, 2, 1, 2, 1, 2};
    const int kody[] = {z1, z1, z2, z2, z3, z3};
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].Kod, int(i) + 1);
        EXPECT_EQ(r[i].Pom, pom[i]) << i;
        EXPECT_EQ(r[i].KodZapasu, kody[i]) << i;
    }
    // Round 5 at 14:00 is 5 + 21000.
    EXPECT_EQ(r[1].Kolo, 21005);
    EXPECT_TRUE(r[1].MaKolo);
    EXPECT_FALSE(r[3].MaKolo);  // the cup has no rounds
    EXPECT_EQ(r[3].GD, 2);
    EXPECT_TRUE(r[3].Odehrano);
    // Seasons are listed once each, though there are three headers.
    EXPECT_EQ(z.SSez.size(), 2);

    // Another window instance has its own table.
    TSberZapasu druhe(session(), db(), QStringLiteral("_19"));
    druhe.Filtr = filtr(day(2024, 3, 3));
    druhe.Filtr.Neodehranych = 0;
    druhe.NaplnZapasyTymu(t, 1);
    // Up to 3 March only z1 remains: its header and its row. The six rows in Dom must survive this
    // second gathering.
    EXPECT_EQ(druhe.Radky(QStringLiteral("Dom_19")).size(), 2u);
    EXPECT_EQ(z.Radky(QStringLiteral("Dom")).size(), 6u);
}

TEST_F(TipZapasyTest, PlayOffFilterAndOlderWorkTableIsUpgraded)
{
    sql(QStringLiteral("DROP TABLE Hos"));
    // A work table with just three columns; gathering has to add the others, such as Det and
    // Prognoza, before it can write rows.
    sql(QStringLiteral("CREATE TABLE Hos (Kod INTEGER PRIMARY KEY, Datum REAL, Pom INTEGER)"));
    hrany(liga, t, a, day(2024, 3, 1), 1, 0, 1);
    const int po = hrany(liga, a, t, day(2024, 3, 9), 0, 1, 2);
    sql(QStringLiteral("UPDATE Zapasy SET PlayOff = 1 WHERE KodZapasu = ?"), {po});
    TSberZapasu z(session(), db());
    z.Filtr = filtr(day(2024, 4, 1));
    z.Filtr.JenPlayOff = true;
    z.NaplnZapasyTymu(t, 0);
    const auto r = z.Radky(QStringLiteral("Hos"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].KodZapasu, po);
    // Of the two rows only the match has both columns filled; the header leaves at least one null.
    EXPECT_EQ(count(QStringLiteral("Hos"), QStringLiteral("Det IS NOT NULL AND Prognoza IS NOT NULL")), 1);
}

TEST_F(TipZapasyTest, TeamBalanceOfFourMatches)
{
    hrany(liga, t, a, day(2024, 3, 1), 1, 0, 1);
    hrany(liga, b, t, day(2024, 3, 8), 2, 2, 4);
    hrany(liga, t, b, day(2024, 3, 15), 0, 2, 2);
    // Code 2 | 8 is an away win in extra time, so it counts for T in VyherP and not in Vyher.
    hrany(liga, a, t, day(2024, 3, 22), 1, 2, 2 | 8);
    TSberZapasu z(session(), db());
    z.Filtr = filtr(day(2024, 4, 1));
    z.NaplnZapasyTymu(t, 1);
    TKontextBilance k;
    k.Tym = t;
    k.Soutez = liga;
    k.Sport = sport;
    k.DoDatumu = day(2024, 4, 1);
    const TBilanceVysledek v = SpoctiTym(session(), z.Radky(QStringLiteral("Dom")), k);
    const TBilanceTymu& c = v.Bilance[0];
    EXPECT_EQ(c.Zapasu, 4);
    EXPECT_EQ(c.Vyher, 1);
    EXPECT_EQ(c.Remiz, 1);
    EXPECT_EQ(c.Proher, 1);
    EXPECT_EQ(c.VyherP, 1);
    // Goals for T are 1 + 2 + 0 + 2 and against 0 + 2 + 2 + 1. Bilance[1] takes the home matches
    // (1:0, 0:2) and Bilance[2] the away ones (2:2, 1:2), so the two must add up to Bilance[0].
    EXPECT_EQ(c.Dali, 5);
    EXPECT_EQ(c.Dostali, 5);
    EXPECT_EQ(v.Bilance[1].Zapasu, 2);
    EXPECT_EQ(v.Bilance[1].Dali, 1);
    EXPECT_EQ(v.Bilance[1].Dostali, 2);
    EXPECT_EQ(v.Bilance[2].Zapasu, 2);
    EXPECT_EQ(v.Bilance[2].Dali, 4);
    EXPECT_EQ(v.Bilance[2].Dostali, 3);
    // Runs count back from the newest match. Index 1, not lost, stops at 1 because the 0:2
    // precedes the extra-time win; index 2 reaches 3 and ends at the 1:0 win of 1 March.
    const int serie[6] = {0, 1, 3, 0, 1, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(c.Serie[i], serie[i]) << i;
    EXPECT_EQ(UspesnostText(c), QStringLiteral("50%"));
    // Months are indexed from 1, so 3 is March, where all four matches lie.
    EXPECT_EQ(v.Mesice[3][0].Zapasu, 4);
}

TEST_F(TipZapasyTest, WalkStopsAtTheFixtureAndWarnsOfOtherCompetitions)
{
    hrany(liga, t, a, day(2024, 3, 1), 1, 0, 1);
    hrany(pohar, t, b, day(2024, 3, 6), 3, 0, 1);
    const int fixture = addMatch(liga, b, t, day(2024, 3, 8));
    // Added last but played earlier than the cup match, so the order has to come from the date,
    // not from the match code.
    hrany(liga, a, t, day(2024, 3, 3), 0, 0, 4);
    TSberZapasu z(session(), db());
    z.Filtr = filtr(day(2024, 3, 8));
    z.NaplnZapasyTymu(t, 1);
    TKontextBilance k;
    k.Tym = t;
    k.Soutez = liga;
    k.DoDatumu = day(2024, 3, 8);
    // The row of this match ends the walk, and with JenAktualni the cup match is left out of the
    // balance but named in Varovani.
    k.ZapasLosu = fixture;
    k.JenAktualni = true;
    const TBilanceVysledek v = SpoctiTym(session(), z.Radky(QStringLiteral("Dom")), k);
    EXPECT_EQ(v.Bilance[0].Zapasu, 2);  // the cup match is not of the window's season
    EXPECT_TRUE(v.Varovani.startsWith(QStringLiteral("Pohár 2024 - 6.3.2024"))) << v.Varovani.toStdString();
}

TEST_F(TipZapasyTest, PairThatNeverMetAndMutualBalance)
{
    TSberZapasu z(session(), db());
    z.Filtr = filtr(day(2024, 4, 1));
    z.NaplnZapasySpolu(t, a);
    TKontextBilance k;
    k.Tym = t;
    k.DoDatumu = day(2024, 4, 1);
    // An empty table must still give usable balances: no matches, Pozice 250 and -1 for a window
    // that does not exist.
    TBilanceVysledek v = SpoctiSpolu(session(), z.Radky(QStringLiteral("Spolu")), k);
    for (const TBilanceTymu& b : v.Bilance) {
        EXPECT_EQ(b.Zapasu, 0);
        EXPECT_EQ(b.Pozice, 250);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(b.NejOkno[i], -1);
    }
    hrany(liga, t, a, day(2024, 3, 1), 1, 0, 1);
    hrany(liga, a, t, day(2024, 3, 9), 2, 1, 1 | 8);  // T lost after extra time away
    hrany(liga, t, b, day(2024, 3, 12), 5, 0, 1);    // not mutual
    z.NaplnZapasySpolu(t, a);
    v = SpoctiSpolu(session(), z.Radky(QStringLiteral("Spolu")), k);
    EXPECT_EQ(v.Bilance[0].Zapasu, 2);
    // T scored 1 at home and 1 away. The 5:0 against the third team would make it 7 if it slipped
    // in.
    EXPECT_EQ(v.Bilance[0].Dali, 2);
    EXPECT_EQ(v.Bilance[0].Dostali, 2);
    EXPECT_EQ(v.Bilance[1].Vyher, 1);
    EXPECT_EQ(v.Bilance[2].ProherP, 1);
    // Only at the home team's ground.
    z.Filtr.ProstrediSpolu = 1;
    // Gathering again replaces the earlier rows: only the match of 1 March, with T at home, is
    // left.
    z.NaplnZapasySpolu(t, a);
    EXPECT_EQ(SpoctiSpolu(session(), z.Radky(QStringLiteral("Spolu")), k).Bilance[0].Zapasu, 1);
}
