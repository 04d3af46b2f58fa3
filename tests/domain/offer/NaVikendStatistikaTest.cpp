// The statistics of an offered match: the last six matches of a team (against the plain walk
// over every match of a real Premier League season) and the record at similar odds, with its
// tolerance, verdicts, per-cent form, signed value and the archived odds of old matches.
#include "domain/offer/NaVikendStatistika.h"

#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "support/OddsData.h"

#include <map>

namespace {

class StatistikaTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        Ses().Choice.TedKancl = kancl;
        n.Soutez = season;
    }
    // A played match of the test season with the current bookmaker's odds, stamped a day before.
    int hrano(int dom, int hos, double datum, int gd, int gh, const TSkutKursy& k, int soutez = 0)
    {
        const int z = addMatch(soutez ? soutez : season, dom, hos, datum, gd, gh);
        if (k.K1 > 0 || k.K0 > 0 || k.K2 > 0)
            addOdds(z, kancl, 1, datum - 1, k);
        return z;
    }
    void vysledek(int z, bool prodlouzeni, bool penalty)
    {
        uint8_t v = 0;
        SetAfterExtraTime(v, prodlouzeni);
        SetOnPenalties(v, penalty);
        db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"), {int(v), z});
    }
    void cas(int z, double c) { db().exec(QStringLiteral("UPDATE Zapasy SET Cas = ? WHERE KodZapasu = ?"), {c, z}); }

    // The settings without what an earlier call read (the tests add matches between calls).
    TStatistikaZapasu cerstve() const
    {
        TStatistikaZapasu c = n;
        c.Jmena.clear();
        c.Souteze.clear();
        c.Zapasy.clear();
        c.Kurzy.clear();
        return c;
    }
    static TSkutKursy k1(double k) { return odds(k, 3.3, 3.0, 1.2, 1.6, 1.3); }

    int kancl = 0;
    TStatistikaZapasu n;
};

}  // namespace

TEST_F(StatistikaTest, LastSixCountsWinsDrawsAndLossesOfTheYearBefore)
{
    const double d = day(2025, 3, 1);
    const int t = addTeam(QStringLiteral("Gamma"), season);
    hrano(t, away, d - 40, 2, 0, {});    // win
    hrano(away, t, d - 30, 1, 1, {});    // draw
    hrano(t, home, d - 20, 0, 3, {});    // loss
    addMatch(season, t, home, d - 10);   // a fixture is passed over
    hrano(t, home, d - 400, 5, 0, {});   // more than a year back
    TBunkaStatistiky b = PosledniZapasyTymu(Ses(), cerstve(), t, 0, d);
    EXPECT_EQ(b.Text, QStringLiteral("1 - 1 - 1"));
    EXPECT_EQ(b.Hint.count(QChar(13)), 3);
    EXPECT_TRUE(b.Hint.startsWith(ztext::formatDate(d - 20).section(QLatin1Char('.'), 0, 1)));
    // Home matches only, away matches only.
    EXPECT_EQ(PosledniZapasyTymu(Ses(), cerstve(), t, 1, d).Text, QStringLiteral("1 - 0 - 1"));
    EXPECT_EQ(PosledniZapasyTymu(Ses(), cerstve(), t, 2, d).Text, QStringLiteral("0 - 1 - 0"));

    // A win on penalties is a draw; only six count.
    const int p = hrano(t, away, d - 5, 3, 2, {});
    vysledek(p, false, true);
    for (int i = 1; i <= 4; ++i)
        hrano(t, away, d - i, 1, 0, {});
    b = PosledniZapasyTymu(Ses(), cerstve(), t, 0, d);
    EXPECT_EQ(b.Text, QStringLiteral("4 - 1 - 1"));
    EXPECT_TRUE(b.Hint.contains(QStringLiteral("3:2 NP")));
}

TEST_F(StatistikaTest, LastSixHonoursTheMomentAndNamesOtherCompetitions)
{
    const double d = day(2025, 3, 1);
    const int t = addTeam(QStringLiteral("Delta"), season);
    const int dnes = hrano(t, away, d, 1, 0, {});
    cas(dnes, 10 * Hour);
    hrano(t, away, d - 1, 0, 1, {});
    // A bare date: nothing of that day counts.
    EXPECT_EQ(PosledniZapasyTymu(Ses(), cerstve(), t, 0, d).Text, QStringLiteral("0 - 0 - 1"));
    // With a time, an earlier match of the day does, a later one not.
    EXPECT_EQ(PosledniZapasyTymu(Ses(), cerstve(), t, 0, d + 12 * Hour).Text, QStringLiteral("1 - 0 - 1"));
    EXPECT_EQ(PosledniZapasyTymu(Ses(), cerstve(), t, 0, d + 9 * Hour).Text, QStringLiteral("0 - 0 - 1"));

    const int sport = addSport(QStringLiteral("Kopaná"));
    const int pohar = addSeason(sport, QStringLiteral("Pohár"));
    hrano(t, home, d - 3, 2, 2, {}, pohar);
    const QStringList radky = PosledniZapasyTymu(Ses(), cerstve(), t, 0, d).Hint.split(QChar(13), Qt::SkipEmptyParts);
    ASSERT_EQ(radky.size(), 2);
    EXPECT_TRUE(radky[0].startsWith(QStringLiteral("28.2.25 ")));  // the offered competition: the date first
    EXPECT_TRUE(radky[1].startsWith(QStringLiteral("Pohár  26.2.25 ")));
}

TEST_F(StatistikaTest, LastSixOverTheTeamsOwnMatchesEqualsTheWalkOverEveryMatch)
{
    // A real season: the Premier League 2006/07, one round a week, kick-offs spread over the day.
    const QList<EplRow> radky = eplRows(QStringLiteral("odds-epl-2006-2007.csv"));
    ASSERT_FALSE(radky.isEmpty());
    std::map<QString, int> tymy;
    auto tym = [&](const QString& j) {
        auto it = tymy.find(j);
        if (it == tymy.end())
            it = tymy.emplace(j, addTeam(j, season)).first;
        return it->second;
    };
    db().begin();
    int i = 0;
    for (const EplRow& r : radky) {
        const double datum = day(2006, 8, 19) + 7 * (r.round - 1) + (i % 2);
        const int z = r.round == 20 && i % 3 == 0 ? addMatch(season, tym(r.home), tym(r.away), datum)
                                                  : hrano(tym(r.home), tym(r.away), datum, r.homeGoals, r.awayGoals, {});
        cas(z, (12 + i % 4 * 2) * Hour);
        ++i;
    }
    db().commit();

    struct Zapas {
        int kod, dom, hos, gd, gh;
        double datum, cas;
        bool hrano;
    };
    std::vector<Zapas> vse;  // primary order, newest last
    zdb::Query q(&db());
    q.setSql(QStringLiteral("SELECT * FROM Zapasy ORDER BY Datum, Cas, KodZapasu"));
    q.open();
    for (; !q.eof(); q.next())
        vse.push_back({q.field(QStringLiteral("KodZapasu")).asInt(), q.field(QStringLiteral("KodDom")).asInt(),
                       q.field(QStringLiteral("KodHos")).asInt(), q.field(QStringLiteral("GoluDomaci")).asInt(),
                       q.field(QStringLiteral("GoluHoste")).asInt(), q.field(QStringLiteral("Datum")).asFloat(),
                       q.field(QStringLiteral("Cas")).asFloat(), q.field(QStringLiteral("Odehrano")).asBool()});
    // The walk backwards over every match of the table, as the window's data module walks it.
    auto prochazka = [&](int t, int kde, double kdy) {
        const double den = std::floor(kdy), c = kdy - den;
        int v = 0, r = 0, p = 0, vzato = 0;
        long k = long(vse.size()) - 1;
        while (k >= 0 && (vse[size_t(k)].datum > den || (vse[size_t(k)].datum == den && vse[size_t(k)].cas >= c)))
            --k;
        for (; k >= 0 && vzato < 6 && vse[size_t(k)].datum > kdy - 365; --k) {
            const Zapas& z = vse[size_t(k)];
            const bool doma = z.dom == t && (kde == 0 || kde == 1);
            const bool venku = z.hos == t && (kde == 0 || kde == 2);
            if (!z.hrano || !(doma || venku))
                continue;
            ++vzato;
            const int dal = z.dom == t ? z.gd : z.gh, dostal = z.dom == t ? z.gh : z.gd;
            (dal == dostal ? r : dal > dostal ? v : p)++;
        }
        return QStringLiteral("%1 - %2 - %3").arg(v).arg(r).arg(p);
    };
    int porovnano = 0;
    for (const auto& [jmeno, t] : tymy)
        for (double kdy : {day(2006, 9, 2), day(2006, 12, 26) + 13 * Hour, day(2007, 2, 3), day(2007, 5, 14)})
            for (int kde : {0, 1, 2}) {
                EXPECT_EQ(PosledniZapasyTymu(Ses(), cerstve(), t, kde, kdy).Text, prochazka(t, kde, kdy))
                    << jmeno.toStdString() << " " << kdy << " " << kde;
                ++porovnano;
            }
    EXPECT_EQ(porovnano, 20 * 4 * 3);
}

TEST_F(StatistikaTest, SimilarOddsCountHitsAtOddsWithinTheTolerance)
{
    const double d = day(2025, 3, 1);
    const int t = addTeam(QStringLiteral("Epsilon"), season);
    // Home matches at odds "1" close to 1.40: three wins and a draw.
    hrano(t, away, d - 10, 2, 0, k1(1.40));
    hrano(t, away, d - 20, 1, 0, k1(1.35));
    hrano(t, away, d - 30, 3, 1, k1(1.45));
    hrano(t, away, d - 40, 1, 1, k1(1.42));
    hrano(t, away, d - 50, 0, 1, k1(2.50));  // too far from 1.40
    n.Tolerance = 10;
    TBunkaStatistiky b = SpoctiPodobneKursy(Ses(), cerstve(), t, 1, 1, d, 1.40);
    EXPECT_EQ(b.Text, QStringLiteral("3 / 1"));
    EXPECT_EQ(b.Hodnota, -75);
    EXPECT_EQ(b.Hint.count(QChar(13)), 4);
    EXPECT_TRUE(b.Hint.contains(QStringLiteral("    ") + ztext::formatFloat(QStringLiteral("0.00"), 1.4)));
    n.Procenta = true;
    EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 1, 1, d, 1.40).Text, QStringLiteral("75% (4)"));
    // Offered 1.20: 4 of 5 would be fair at 1.25, so the value stays positive.
    const int u = addTeam(QStringLiteral("Ypsilon"), season);
    int i = 0;
    for (double k : {1.20, 1.18, 1.22, 1.21})
        hrano(u, away, d - 10 - 5 * i++, 2, 0, k1(k));
    hrano(u, away, d - 40, 0, 0, k1(1.19));
    const TBunkaStatistiky c = SpoctiPodobneKursy(Ses(), cerstve(), u, 1, 1, d, 1.20);
    EXPECT_EQ(c.Text, QStringLiteral("80% (5)"));
    EXPECT_EQ(c.Hodnota, 80);
    // The away matches are not asked for.
    EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 2, 1, d, 1.40).Text, QString());
    n.Procenta = false;
    EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 2, 1, d, 1.40).Text, QStringLiteral("0 / 0"));
    // Offered odds below 0.2 leave the cell empty; tennis has no double chances.
    EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 1, 1, d, 0.19).Text, QString());
    n.Tenis = true;
    for (int v : {2, 3, 4, 6})
        EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 1, v, d, 1.40).Text, QString()) << v;
}

TEST_F(StatistikaTest, ToleranceIsStrictAtHomeAndInclusiveAway)
{
    const double d = day(2025, 3, 1);
    const int t = addTeam(QStringLiteral("Zeta"), season);
    n.Tolerance = 25;
    hrano(t, away, d - 10, 1, 0, k1(5.00));  // |5 - 4| = 1 = 25 % of 4: not at home
    hrano(home, t, d - 12, 0, 1, k1(3.00));  // the same difference away counts
    EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 1, 1, d, 4.00).Text, QStringLiteral("0 / 0"));
    EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 2, 1, d, 4.00).Text, QStringLiteral("0 / 1"));
    // Odds exactly 0.2 are no odds.
    hrano(home, t, d - 14, 1, 0, k1(0.2));
    EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 2, 1, d, 0.2).Text, QStringLiteral("0 / 0"));
}

TEST_F(StatistikaTest, VerdictsTreatExtraTimeAndPenaltiesAsADraw)
{
    uint8_t pen = 0;
    SetOnPenalties(pen, true);
    uint8_t prod = 0;
    SetAfterExtraTime(prod, true);
    struct Pripad {
        int gd, gh, bajt;
        const char* trefy;  // outcomes 1..6 that come true
    };
    const Pripad pripady[] = {
        {0, 2, 0, "456"}, {2, 2, pen, "234"}, {1, 1, 0, "234"}, {2, 1, prod, "234"}, {3, 1, 0, "126"},
    };
    for (const Pripad& p : pripady)
        for (int v = 1; v <= 6; ++v)
            EXPECT_EQ(VysloVysledek(v, p.gd, p.gh, p.bajt), QByteArray(p.trefy).contains(char('0' + v)))
                << p.gd << ":" << p.gh << " " << v;
}

TEST_F(StatistikaTest, TheYearEndsAtThreeHundredAndSixtyFiveDays)
{
    const double d = day(2025, 3, 1);
    const int t = addTeam(QStringLiteral("Eta"), season);
    hrano(t, away, d - 365, 1, 0, k1(2.0));
    EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 1, 1, d, 2.0).Text, QStringLiteral("0 / 0"));
    hrano(t, away, d - 364, 1, 0, k1(2.0));
    EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 1, 1, d, 2.0).Text, QStringLiteral("1 / 0"));
    // The offered day itself does not count either.
    hrano(t, away, d, 1, 0, k1(2.0));
    EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 1, 1, d, 2.0).Text, QStringLiteral("1 / 0"));
}

TEST_F(StatistikaTest, OldMatchesAreJudgedWithTheirArchivedOdds)
{
    createArchive();
    const double d = std::floor(now());
    const int t = addTeam(QStringLiteral("Theta"), season);
    const int z = addMatch(season, t, away, d - 300, 2, 1);
    const int kod = addOdds(z, kancl, 1, d - 301, k1(1.80));
    db().exec(QStringLiteral("DELETE FROM KursZap WHERE Zapas = ?"), {z});
    addLink(z, kancl, 1, d - 301, kod, "KursZapOLD");
    const TBunkaStatistiky b = SpoctiPodobneKursy(Ses(), cerstve(), t, 1, 1, d, 1.80);
    EXPECT_EQ(b.Text, QStringLiteral("1 / 0"));
    EXPECT_TRUE(b.Hint.contains(ztext::formatFloat(QStringLiteral("0.00"), 1.8)));
}

TEST_F(StatistikaTest, WithoutTheBookmakersOddsTheFirstBookmakersNewestOddsCount)
{
    const double d = day(2025, 3, 1);
    const int t = addTeam(QStringLiteral("Iota"), season);
    const int jina = addBookmaker(QStringLiteral("Fortuna"));
    const int z = addMatch(season, t, away, d - 10, 1, 0);
    addOdds(z, jina, 1, d - 12, k1(3.0));
    addOdds(z, jina, 1, d - 11, k1(1.5));
    EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 1, 1, d, 1.5).Text, QStringLiteral("1 / 0"));
    EXPECT_EQ(SpoctiPodobneKursy(Ses(), cerstve(), t, 1, 1, d, 3.0).Text, QStringLiteral("0 / 0"));
}

TEST_F(StatistikaTest, SignedPercentageRoundsHalfToEvenAndTurnsNegativeAboveTheFairOdds)
{
    EXPECT_EQ(ZnamenkoProcent(2, 5, 2.60), -40);
    EXPECT_EQ(ZnamenkoProcent(2, 5, 2.50), 40);
    EXPECT_EQ(ZnamenkoProcent(0, 4, 9.0), 0);
    EXPECT_EQ(ZnamenkoProcent(1, 8, 1.0), 12);  // 12.5 to the even neighbour
    EXPECT_EQ(ZnamenkoProcent(0, 0, 2.0), 0);
}
