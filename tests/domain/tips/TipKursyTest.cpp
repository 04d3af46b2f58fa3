// Computed odds of page "Kursy" and how odds ended: past matches of the competition with
// similar odds of the current bookmaker, counted by result.
#include "domain/tips/TipKursyFixture.h"

#include "domain/tips/JakKoncilKurs.h"
#include "store/TableUtils.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <map>

TEST(TipKursyRules, ComputedOddsText)
{
    EXPECT_EQ(SpoctenyKurs(10, 4), 2.5);
    EXPECT_EQ(SpoctenyKurs(10, 0), 0);
    TKursySeznam s;
    EXPECT_TRUE(s.Kursy().isEmpty());
    s.Polozky.resize(10);
    s.Vyhry = 4;
    s.Remizy = 4;
    s.Prohry = 2;
    EXPECT_EQ(s.Kursy(), dec(QStringLiteral("1 : 2.50   -   10 : 1.25   -   0 : 2.50   -   02 : 1.67   -   2 : 5.00")));
    EXPECT_EQ(s.Bilance(), QStringLiteral("4 - 4 - 2"));
    s.Prohry = 0;
    EXPECT_TRUE(s.Kursy().endsWith(dec(QStringLiteral("2 : 0.00"))));
}

TEST(TipKursyRules, ToleranceOfHowOddsEnded)
{
    EXPECT_NEAR(ToleranceKursu(2.00), 8.1, 1e-12);
    EXPECT_NEAR(ToleranceKursu(3.10), 12.1, 1e-12);
    EXPECT_NEAR(ToleranceKursu(1.625), 6.1, 1e-12);  // 6.5 to even
    EXPECT_NEAR(ToleranceKursu(2.625), 10.1, 1e-12);
}

TEST_F(TipKursyTest, CountsOutcomesAndListsEveryPlayedMatchWithoutBoxes)
{
    const double d = now() - 50;
    // 4 home wins, 4 draws (one won on penalties, one after extra time), 2 away wins.
    for (int i = 0; i < 4; ++i)
        zapas(season, home, away, d + i, 2, 0, 2.2);
    zapas(season, home, away, d + 4, 1, 1, 2.2);
    zapas(season, home, away, d + 5, 0, 0, 2.2);
    zapas(season, away, home, d + 6, 3, 2, 2.2, 3.4, 3.1, 0x10);  // on penalties
    zapas(season, away, home, d + 7, 2, 1, 2.2, 3.4, 3.1, 0x08);  // after extra time
    zapas(season, away, home, d + 8, 0, 1, 0);                    // no odds
    zapas(season, home, away, d + 9, 0, 3, 2.2);
    addMatch(season, home, away, d + 10);                         // not played

    const TKursyVysledek v = SpoctiKursy(session(), dotaz);
    ASSERT_EQ(v.Vse.Polozky.size(), 10u);
    EXPECT_EQ(v.Vse.Bilance(), QStringLiteral("4 - 4 - 2"));
    EXPECT_EQ(v.Vse.Kursy(), dec(QStringLiteral("1 : 2.50   -   10 : 1.25   -   0 : 2.50   -   02 : 1.67   -   2 : 5.00")));
    EXPECT_EQ(v.Vse.Polozky[6].Text, QStringLiteral("Hosté - Domácí 3:2NP"));
    EXPECT_EQ(v.Vse.Polozky[7].Text, QStringLiteral("Hosté - Domácí 2:1P"));
    // The home team at home: 4 wins, 2 draws, 1 loss; the away team away the same matches.
    EXPECT_EQ(v.Tym.Bilance(), QStringLiteral("4 - 2 - 1"));
    EXPECT_EQ(v.HTym.Polozky.size(), 7u);
    // A match without odds fails every checked outcome unless its reference is near 0.
    dotaz.Pouzit[0] = true;
    dotaz.Ref[0] = 2.2;
    EXPECT_EQ(SpoctiKursy(session(), dotaz).Vse.Polozky.size(), 9u);
    dotaz.Ref[0] = 0.03;
    ASSERT_EQ(SpoctiKursy(session(), dotaz).Vse.Polozky.size(), 1u);
    EXPECT_EQ(SpoctiKursy(session(), dotaz).Vse.Kursy(), dec(QStringLiteral("1 : 0.00   -   10 : 0.00   -   0 : 0.00   -   02 : 1.00   -   2 : 1.00")));
}

TEST_F(TipKursyTest, ToleranceSeasonsFixtureAndDateLimit)
{
    const int s22 = addSeason(1, QStringLiteral("Liga 2022"), 2022);
    sql(QStringLiteral("UPDATE Souteze SET Sout = 7, KodSport = (SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = ?) "
                       "WHERE \"Kod souteze\" = ?"),
        {season, s22});
    const double d = now() - 40;
    zapas(season, home, away, d, 1, 0, 2.25);
    zapas(season, home, away, d + 1, 1, 1, 2.15);
    zapas(season, home, away, d + 2, 0, 1, 2.26);
    const int fixture = zapas(season, home, away, d + 3, 2, 0, 2.20);
    zapas(season, home, away, d + 20, 3, 0, 2.20);  // after DoDatumu
    zapas(s22, home, away, d - 700, 4, 4, 2.20);
    dotaz.Pouzit[0] = true;
    dotaz.Ref[0] = 2.20;
    dotaz.Zapas = fixture;
    dotaz.DoDatumu = d + 10.7;
    dotaz.Sezon = 3;  // 2022, (2023 missing), 2024
    const TKursyVysledek v = SpoctiKursy(session(), dotaz);
    ASSERT_EQ(v.Vse.Polozky.size(), 3u);
    EXPECT_EQ(v.Vse.Polozky[0].Text, QStringLiteral("Domácí - Hosté 4:4"));
    EXPECT_EQ(v.Vse.Polozky[1].Text, QStringLiteral("Domácí - Hosté 1:0"));
    EXPECT_EQ(v.Vse.Polozky[2].Text, QStringLiteral("Domácí - Hosté 1:1"));
    dotaz.Sezon = 1;
    EXPECT_EQ(SpoctiKursy(session(), dotaz).Vse.Polozky.size(), 2u);
}

TEST_F(TipKursyTest, HowOddsEnded)
{
    const double d = std::floor(now());
    const int nabizeny = zapas(season, home, away, d, -1, -1, 3.10);
    sql(QStringLiteral("UPDATE Zapasy SET Odehrano = 0 WHERE KodZapasu = ?"), {nabizeny});
    // Tip 2 at 3.10: t = 12.1, so 2.98 .. 3.22 count.
    zapas(season, home, away, d - 10, 2, 0, 1.5, 3.4, 3.22);
    zapas(season, home, away, d - 9, 1, 0, 1.5, 3.4, 2.98);
    zapas(season, home, away, d - 8, 3, 1, 1.5, 3.4, 3.10);
    zapas(season, home, away, d - 7, 2, 2, 1.5, 3.4, 3.05, 0x10);  // penalties: a draw
    zapas(season, home, away, d - 6, 0, 1, 1.5, 3.4, 3.23);        // outside
    zapas(season, home, away, d + 0.3, 0, 1, 1.5, 3.4, 3.10);      // the offered day itself
    zapas(season, home, away, d - 5, 0, 1, 0);                     // no odds
    TJakKoncilKurs v = SpoctiJakKoncilKurs(session(), 5, d + 0.5, 3.10, nabizeny, kancl);
    EXPECT_EQ(v.Titulek, dec(QStringLiteral("V soutěži - tip 2, kurs 3.10")));
    EXPECT_EQ(v.Domaci, 3);
    EXPECT_EQ(v.Remiza, 1);
    EXPECT_EQ(v.Hoste, 0);
    EXPECT_EQ(v.Text, QStringLiteral("Domácí 3 (75%), Remíza 1 (25%), Hosté 0 (0%)"));
    // Odds of 0.9 or less are never counted, whatever the tolerance.
    const int nizky = zapas(season, home, away, d - 4, 1, 0, 0.9);
    Q_UNUSED(nizky);
    EXPECT_EQ(SpoctiJakKoncilKurs(session(), 1, d, 0.85, nabizeny, kancl).Text, QStringLiteral("Dosud nenastalo"));
    // Another bookmaker has no odds at all.
    EXPECT_EQ(SpoctiJakKoncilKurs(session(), 5, d, 3.10, nabizeny, kancl + 100).Text, QStringLiteral("Dosud nenastalo"));
    // The decimal bound: 3.90 against 4.061 is exactly 16.1 and counts.
    zapas(season, home, away, d - 3, 1, 0, 4.061);
    EXPECT_EQ(SpoctiJakKoncilKurs(session(), 1, d, 3.90, nabizeny, kancl).Domaci, 1);
}

// ---------------------------------------------------------------- real data

// One season of the English Premier League with one bookmaker's odds: the computed odds and
// how odds ended equal a count written here.
TEST_F(TipKursyTest, PremierLeagueSeasonAgreesWithADirectCount)
{
    QFile f(FixturePath(QStringLiteral("odds-epl-2005-2006.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&f);
    in.readLine();
    std::map<QString, int> tymy;
    struct Z { int kod; double datum; int gd, gh; double k1, k0, k2; };
    std::vector<Z> vse;
    const double start = day(2005, 8, 13);
    auto tym = [&](const QString& n) {
        auto it = tymy.find(n);
        if (it == tymy.end())
            it = tymy.emplace(n, addTeam(n, season)).first;
        return it->second;
    };
    db().begin();
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split(QLatin1Char(','));
        if (c.size() < 9)
            continue;
        auto txt = [&](int i) { return c[i].mid(1, c[i].size() - 2); };
        Z z;
        z.datum = start + 7 * (txt(1).toInt() - 1);
        z.gd = c[4].toInt();
        z.gh = c[5].toInt();
        z.k1 = c[6].toDouble();
        z.k0 = c[7].toDouble();
        z.k2 = c[8].toDouble();
        z.kod = zapas(season, tym(txt(2)), tym(txt(3)), z.datum, z.gd, z.gh, z.k1, z.k0, z.k2);
        vse.push_back(z);
    }
    db().commit();
    ASSERT_EQ(vse.size(), 380u);

    // Computed odds around a home-win price of 2.00 +- 0.10.
    int v = 0, r = 0, p = 0;
    for (const Z& z : vse)
        if (std::fabs(z.k1 - 2.0) <= 0.101)
            (z.gd > z.gh ? v : z.gd == z.gh ? r : p)++;
    dotaz.Pouzit[0] = true;
    dotaz.Ref[0] = 2.0;
    dotaz.Odchylka = 0.10;
    dotaz.DoDatumu = start + 400;
    const TKursyVysledek k = SpoctiKursy(session(), dotaz);
    EXPECT_EQ(k.Vse.Vyhry, v);
    EXPECT_EQ(k.Vse.Remizy, r);
    EXPECT_EQ(k.Vse.Prohry, p);
    EXPECT_GT(v + r + p, 20);

    // How odds ended for a draw at 3.30 before the last round.
    const Z& posledni = vse.back();
    const double t = std::round(4 * 3.30) + 0.1;
    int dd = 0, rr = 0, hh = 0;
    for (const Z& z : vse)
        if (std::floor(z.datum) < std::floor(posledni.datum) && z.k0 > 0.9 && 100 * std::fabs(z.k0 - 3.30) <= t + 1e-9)
            (z.gd > z.gh ? dd : z.gd == z.gh ? rr : hh)++;
    const TJakKoncilKurs j = SpoctiJakKoncilKurs(session(), 3, posledni.datum, 3.30, posledni.kod, kancl);
    EXPECT_EQ(j.Domaci, dd);
    EXPECT_EQ(j.Remiza, rr);
    EXPECT_EQ(j.Hoste, hh);
    EXPECT_GT(dd + rr + hh, 50);
}
