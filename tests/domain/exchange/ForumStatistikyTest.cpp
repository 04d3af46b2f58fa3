// The forum's statistics of tipsters and of the own uploaded tips: success, profit and yield
// with the handling fee and the odds bounds, odds completed from the bookmaker or the last link,
// stale tips removed; the tipster filter's condition.
#include "domain/exchange/ForumStatistiky.h"
#include "support/OddsData.h"

#include "platform/db/Query.h"
#include "store/DataVse.h"

#include <gtest/gtest.h>

namespace {

// Runs the tipster statistics against a test database and reads the outcome back from the Uziv
// table. Tests insert tips into UserT and odds through the helpers, call SpocitejUspesnost, then
// compare the stored columns and the returned structure of the user's own tips. The bookmaker and
// the template chosen in the session steer the calculation, so a test that changes them must do so
// before the call. The last test instead runs the filter's SQL condition over Uziv.
class ForumStatistikyTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        Ses().Choice.TedKancl = kancl;
        Ses().Choice.TipTemplate = 1;
    }
    // A played received tip of a tipster on a match of its own; `kurs` 0 stores none.
    int hrany(int u, bool vyslo, double kurs, const char* tip = "1")
    {
        // The growing counter puts each match on its own day, so a tip can later be found by its
        // match alone.
        const int m = match(now() - 10 - zapasu++);
        // U 0 is the user: such a tip carries template 1, the one chosen in SetUp, and counts as
        // sent; a tipster's carries -1. Missing odds must be NULL, because their completion is
        // tested on that.
        put(db(), "UserT", {{"U", u}, {"Sablona", u ? -1 : 1}, {"Zapas", m}, {"Sazka", 1}, {"Tip", QString::fromLatin1(tip)},
                            {"Vyslo", vyslo}, {"Odehrano", true}, {"Odeslano", u == 0}, {"Kurs", kurs > 0 ? QVariant(kurs) : QVariant()},
                            {"Dat", now() - 10}, {"D", home}, {"H", away}});
        return m;
    }
    void tipujici(int id) { put(db(), "Uziv", {{"ID", id}, {"Name", QStringLiteral("T%1").arg(id)}}); }
    QVariant pole(int id, const char* co)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Uziv WHERE ID = ?").arg(QString::fromLatin1(co)), {id});
    }
    int kancl = 0, zapasu = 0;
};

}  // namespace

TEST_F(ForumStatistikyTest, SuccessProfitAndYieldOfATipster)
{
    tipujici(31);
    hrany(31, true, 1.5);
    hrany(31, true, 1.5);
    hrany(31, true, 1.5);
    hrany(31, false, 2.5);
    SpocitejUspesnost(Ses());
    EXPECT_EQ(pole(31, "Usp").toInt(), 75);
    EXPECT_EQ(pole(31, "Z").toInt(), 4);
    EXPECT_EQ(pole(31, "A").toInt(), 3);
    // In percent of the stake: three wins bring 0.5 each and the loss takes 1, so 0.5 over 4 bets
    // is 12.5.
    EXPECT_NEAR(pole(31, "SK").toDouble(), 12.5, 1e-9);
    // The figure fits a win worth 100 and a loss costing 100 / (odds - 1): 300 - 66.7 = 233.3,
    // over 4 tips 58.3.
    EXPECT_EQ(pole(31, "BB").toInt(), 58);
    EXPECT_EQ(pole(31, "Ceka").toInt(), 0);
    // The own row is made with its name and nothing to count.
    EXPECT_EQ(pole(0, "Name").toString(), QStringLiteral("\"MNOU ODESLANÉ\""));
}

TEST_F(ForumStatistikyTest, HandlingFeeAndOddsBounds)
{
    const int drahy = addBookmaker(QStringLiteral("Drahý"), QStringLiteral("CZE"), 10);
    Ses().Choice.TedKancl = drahy;
    tipujici(31);
    tipujici(32);
    tipujici(33);
    hrany(31, true, 1.10);
    hrany(32, true, 1.11);
    hrany(33, true, 39.0);
    SpocitejUspesnost(Ses());
    // 1.10 is not above 1 + fee: evaluated, but no bet.
    EXPECT_EQ(pole(31, "Z").toInt(), 1);
    // NULL rather than 0 tells that no bet was left to count.
    EXPECT_TRUE(pole(31, "SK").isNull());
    EXPECT_EQ(pole(31, "BB").toInt(), 0);
    // The fee comes off the win: 1.11 - 1 - 0.10 leaves 0.01, which is 1 percent.
    EXPECT_NEAR(pole(32, "SK").toDouble(), 1.0, 1e-6);
    EXPECT_EQ(pole(32, "BB").toInt(), 100);
    // Odds of 39 never count for a tipster.
    EXPECT_TRUE(pole(33, "SK").isNull());
    EXPECT_EQ(pole(33, "Usp").toInt(), 100);

    // The user's own: no fee, no upper bound, the bookmaker's odds rather than the stored ones.
    Ses().Choice.TedKancl = kancl;
    const int m = hrany(0, true, 2.0);
    addOdds(m, kancl, 1, now() - 20, odds(39.0, 3.0, 1.2));
    const TMojeStatistika moje = SpocitejMojeUspesnost(Ses());
    EXPECT_EQ(moje.Stat.Z, 1);
    EXPECT_TRUE(moje.Stat.MaSK);
    // (39 - 1) * 100; the stored odds of 2.0 would have given 100.
    EXPECT_NEAR(moje.Stat.SK, 3800, 1e-6);
    EXPECT_EQ(moje.Stat.BB, 100);
    EXPECT_EQ(moje.Name, JmenoMychTipu);
}

TEST_F(ForumStatistikyTest, LostBetAtTinyOddsCapsOnlyATipstersYield)
{
    tipujici(31);
    hrany(31, false, 1.004);
    const int m = hrany(0, false, 0);
    addOdds(m, kancl, 1, now() - 20, odds(1.004, 3.0, 9.0));
    const TMojeStatistika moje = SpocitejUspesnost(Ses());
    // 100 / 0.004 = 25000 is lost. The tipster's yield stops at -9999, the user's own keeps the
    // full figure, both in the returned structure and in row 0.
    EXPECT_EQ(pole(31, "BB").toInt(), -9999);
    EXPECT_EQ(moje.Stat.BB, -25000);
    EXPECT_EQ(pole(0, "BB").toInt(), -25000);
    EXPECT_EQ(moje.Stat.Usp, 0);
}

TEST_F(ForumStatistikyTest, MissingOddsComeFromTheBookmakerThenTheLastLinkAndAreStored)
{
    tipujici(31);
    const int uBookmakera = hrany(31, true, 0);
    addOdds(uBookmakera, kancl, 1, now() - 20, odds(1.8, 3.0, 4.0));
    const int jinde = hrany(31, false, 0, "2");
    const int jiny = addBookmaker(QStringLiteral("Jiný"));
    // The chosen bookmaker has no odds for this match, so another one's serve. Those under 1 win
    // over those under 0, while those under 7 are passed over although they are the latest.
    addOdds(jinde, jiny, 0, now() - 30, odds(1.5, 3.0, 5.5));
    addOdds(jinde, jiny, 1, now() - 25, odds(1.5, 3.0, 6.5));
    addOdds(jinde, jiny, 7, now() - 24, odds(1.5, 3.0, 9.5));
    const int bez = hrany(31, true, 0);
    SpocitejUspesnost(Ses());
    auto kurs = [&](int m) { return db().scalar(QStringLiteral("SELECT Kurs FROM UserT WHERE Zapas = ?"), {m}); };
    EXPECT_NEAR(kurs(uBookmakera).toDouble(), 1.8, 1e-9);
    EXPECT_NEAR(kurs(jinde).toDouble(), 6.5, 1e-9);
    // With no odds anywhere the column stays NULL. The tip still counts in Z and A below, but not
    // among the bets.
    EXPECT_TRUE(kurs(bez).isNull());
    EXPECT_EQ(pole(31, "Z").toInt(), 3);
    EXPECT_EQ(pole(31, "A").toInt(), 2);
    // Two bets: 0.8 - 1 over two.
    EXPECT_NEAR(pole(31, "SK").toDouble(), -10.0, 1e-6);
    EXPECT_EQ(KurzProStatistiku(Ses(), jinde, -1, QStringLiteral("0")), 3.0);
}

TEST_F(ForumStatistikyTest, StaleTipsAreRemovedAndWaitingOnesCounted)
{
    tipujici(31);
    auto ceka = [&](int u, double datum, bool odeslano = true) {
        const int m = match(datum);
        put(db(), "UserT", {{"U", u}, {"Sablona", u ? -1 : 1}, {"Zapas", m}, {"Sazka", 1}, {"Tip", QStringLiteral("1")},
                            {"Odehrano", false}, {"Odeslano", odeslano}, {"Dat", datum}, {"D", home}, {"H", away}});
        return m;
    };
    const int stary = ceka(31, now() - 4);
    const int cerstvy = ceka(31, now() - 2);
    const int budouci = ceka(31, now() + 1);
    const int muj = ceka(0, now() + 1);
    const int mujSmazany = ceka(0, now() + 2);
    const int neodeslany = ceka(0, now() + 3, false);
    db().exec(QStringLiteral("DELETE FROM Zapasy WHERE KodZapasu = ?"), {mujSmazany});
    // Teams that no longer match the row's.
    const int jineTymy = ceka(31, now() + 2);
    db().exec(QStringLiteral("UPDATE UserT SET D = 999 WHERE Zapas = ?"), {jineTymy});
    // The match was deleted by plain SQL, past this table object, so the table is closed before
    // the calculation runs.
    data->TabZapasy.close();

    const TMojeStatistika moje = SpocitejUspesnost(Ses());
    auto je = [&](int m) { return count(QStringLiteral("UserT"), QStringLiteral("Zapas = ?"), {m}) == 1; };
    EXPECT_FALSE(je(stary));
    EXPECT_TRUE(je(cerstvy));
    EXPECT_TRUE(je(budouci));
    EXPECT_FALSE(je(jineTymy));
    EXPECT_TRUE(je(muj));
    EXPECT_FALSE(je(mujSmazany));
    EXPECT_TRUE(je(neodeslany));
    // The tip two days old and the one for tomorrow wait; the one four days old and the one with
    // other teams are gone.
    EXPECT_EQ(pole(31, "Ceka").toInt(), 2);
    EXPECT_EQ(pole(31, "Z").toInt(), 0);
    // -1 stands for nothing evaluated, which keeps it apart from a success of 0 percent.
    EXPECT_EQ(pole(31, "Usp").toInt(), -1);
    // muj alone counts: neodeslany stays stored but was not sent, and mujSmazany went with its
    // match.
    EXPECT_EQ(moje.Stat.Ceka, 1);
}

TEST_F(ForumStatistikyTest, ATipsterWithoutHisRowIsLeftUnwrittenAndOthersReset)
{
    tipujici(32);
    db().exec(QStringLiteral("UPDATE Uziv SET Usp = 80, Z = 5, A = 4, BB = 7, Ceka = 3 WHERE ID = 32"));
    // Tipster 31 has a tip but no Uziv row, and the run must not create one. Tipster 32 has old
    // figures but no tips, so they fall back to the empty state.
    hrany(31, true, 1.5);
    SpocitejUspesnost(Ses());
    EXPECT_EQ(count(QStringLiteral("Uziv"), QStringLiteral("ID = 31")), 0);
    EXPECT_EQ(pole(32, "Usp").toInt(), -1);
    EXPECT_EQ(pole(32, "Z").toInt(), 0);
    EXPECT_EQ(pole(32, "Ceka").toInt(), 0);
}

TEST_F(ForumStatistikyTest, TipsterFilterBindsTheMomentAndValues)
{
    const double ted = now();
    put(db(), "Uziv", {{"ID", 41}, {"Name", QStringLiteral("Pět")}, {"Kdy", ted - 5 * Hour}, {"Usp", 70}, {"Sledovat", true}});
    put(db(), "Uziv", {{"ID", 42}, {"Name", QStringLiteral("Sedm")}, {"Kdy", ted - 7 * Hour}, {"Usp", 69}, {"SK", 12.5}});
    put(db(), "Uziv", {{"ID", 0}, {"Name", JmenoMychTipu}, {"Kdy", ted}});
    auto ktere = [&](const TFiltrUzivatelu& f) {
        QString podminka;
        QVariantList hodnoty;
        // The condition comes with placeholders and their values in matching order, so both must
        // go into the query together.
        PodminkaUzivatelu(f, ted, podminka, hodnoty);
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT ID FROM Uziv WHERE ") + podminka + QStringLiteral(" ORDER BY ID"));
        q.setParams(hodnoty);
        q.open();
        QList<int> ids;
        for (; !q.eof(); q.next())
            ids << q.field(QStringLiteral("ID")).asInt();
        return ids;
    };
    TFiltrUzivatelu f;
    EXPECT_EQ(ktere(f), QList<int>({41, 42}));
    f.Obdobi = 2;
    // Period 2 reaches back at least 5 hours but not 7; period 3 below takes in the 7 hours too.
    EXPECT_EQ(ktere(f), QList<int>({41}));
    f.Obdobi = 3;
    f.Uspesnost = true;
    EXPECT_EQ(ktere(f), QList<int>({41}));
    f.Uspesnost = false;
    f.Profit = true;
    f.MinProfit = 12.5;
    // The minimum is inclusive, 12.5 passing 12.5, and the NULL profit of 41 fails it.
    EXPECT_EQ(ktere(f), QList<int>({42}));
    f.Profit = false;
    f.JenSledovani = true;
    EXPECT_EQ(ktere(f), QList<int>({41}));
    f.JenSledovani = false;
    f.Zisk = true;
    f.MinZisk = 1;
    EXPECT_EQ(ktere(f), QList<int>());
}
