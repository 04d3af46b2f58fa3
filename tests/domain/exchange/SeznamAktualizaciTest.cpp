// The service's list of update files: reading vysl.aspx with folders and bad lines, the row
// texts, and the ticking of rows by load mode and by the days not loaded yet.
#include "domain/exchange/IntAkt.h"

#include "platform/text/Clock.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Month comes before day, so saDen(3, 14) is 14 March 2025. The result is a day count, which lets
// the tests subtract whole days or add a fraction for the time of day.
double saDen(int m, int d)
{
    return ztext::toDayNumber(QDate(2025, m, d));
}

// Today is 20 March 2025. Rows 0..2 as the service orders them, then daily and weekly files.
const QString saSeznam = QStringLiteral(
    "18.3.2025\t20.3.2025\tden2.vsl\t204800\tDwa dni\tD2\t14:05\t102400\n"
    "13.3.2025\t20.3.2025\ttyden.vsl\t1048576\tTydzień\tT7\t14:05\t524288\n"
    "20.3.2025\t31.5.2025\tlos.vsl\t307200\tTerminarz\tLO\n"
    "14.3.2025\t14.3.2025\td0314.vsl\t10240\tDzień 14.3.\tDD\t\t5120\n"
    "19.3.2025\t19.3.2025\td0319.vsl\t10240\tDzień 19.3.\tDD\t23:00\t5120\n"
    "1.3.2025\t7.3.2025\tarch/t10.vsl\t50000\tArchiwum\tAR\n"
    "xx.3.2025\t7.3.2025\tzly.vsl\t1\tZły\tZZ\n"
    "1.2.2025\t28.2.2025\tcup/feb.vsl\t50000\tPuchar\tCU\n"
    "\n"
    "1.1.2025\t2.1.2025\tpo_konci.vsl\t1\tNie\tNN\n");

// Each index in radky has to be below n; an empty list gives n unticked rows.
QList<bool> saZaskrtnute(std::initializer_list<int> radky, int n)
{
    QList<bool> z(n, false);
    for (int r : radky)
        z[r] = true;
    return z;
}

}  // namespace

TEST(SeznamAktualizaci, ListWithFoldersParsesAndBadLinesDropWithTheirRow)
{
    // An empty folder name asks for the rows without a folder. The line dated xx.3.2025 sets
    // ChybnyRadek yet reading goes on, since cup, named below it, still reaches Slozky;
    // po_konci.vsl after the blank line is not among the seven.
    const TSeznamAktualizaci s = CtiSeznamAktualizaci(saSeznam, QString());
    EXPECT_TRUE(s.ChybnyRadek);
    ASSERT_EQ(s.Polozky.size(), 7);  // five without a folder and the two fixed ones
    EXPECT_EQ(s.Polozky[0].Soubor, QStringLiteral("den2.vsl"));
    EXPECT_EQ(s.Polozky[0].velikostX, 102400);
    // The los.vsl line stops after its sixth field, so the time stays empty and the second size is
    // 0.
    EXPECT_EQ(s.Polozky[2].Cas, QString());
    EXPECT_EQ(s.Polozky[2].velikostX, 0);
    EXPECT_EQ(s.Polozky[4].Soubor, QStringLiteral("d0319.vsl"));
    EXPECT_EQ(s.Polozky[5].Soubor, QStringLiteral("players.vsl"));
    EXPECT_EQ(s.Polozky[6].Koment, QStringLiteral("Kontumace"));
    EXPECT_EQ(s.Slozky, (QStringList{QStringLiteral("arch"), QStringLiteral("cup")}));

    const TSeznamAktualizaci a = CtiSeznamAktualizaci(saSeznam, QStringLiteral("arch"));
    // The folder's single row comes first and the two fixed ones follow. The folder asked for is
    // itself missing from Slozky.
    ASSERT_EQ(a.Polozky.size(), 3);
    EXPECT_EQ(a.Polozky[0].Soubor, QStringLiteral("arch/t10.vsl"));
    EXPECT_TRUE(a.Polozky[0].Slozka);
    EXPECT_EQ(a.Slozky, QStringList{QStringLiteral("cup")});
    // Text that is no list still yields the two fixed rows.
    EXPECT_EQ(CtiSeznamAktualizaci(QStringLiteral("<html>no list</html>"), QString()).Polozky.size(), 2);
}

TEST(SeznamAktualizaci, RowTextsNameTodayAndYesterday)
{
    const TSeznamAktualizaci s = CtiSeznamAktualizaci(saSeznam, QString());
    const QChar vt(11);
    // The added 0.6 is an afternoon hour: a row ending on 20.3. must still read as today's.
    const double dnes = saDen(3, 20) + 0.6;
    // The flag picks the size shown: 204800 / 1024 = 200 kB when true, velikostX 102400 / 1024 =
    // 100 kB when false.
    EXPECT_EQ(TextRadkuAktualizace(s.Polozky[0], dnes, true),
              QStringLiteral("18.3. - Dnes (14:05) Dwa dni") + vt + QStringLiteral("den2.vsl") + vt + QStringLiteral(" (200 kB) "));
    EXPECT_EQ(TextRadkuAktualizace(s.Polozky[0], dnes, false).section(vt, 2), QStringLiteral(" (100 kB) "));
    EXPECT_EQ(TextRadkuAktualizace(s.Polozky[4], dnes, true).section(vt, 0, 0),
              QStringLiteral("19.3. - včera (23:00) Dzień 19.3."));
    EXPECT_EQ(TextRadkuAktualizace(s.Polozky[3], dnes, true).section(vt, 0, 0),
              QStringLiteral("14.3.2025 - 14.3.2025 Dzień 14.3."));
    EXPECT_EQ(TextRadkuAktualizace(s.Polozky[5], dnes, true),
              QStringLiteral(" Soupisky klubů") + vt + QStringLiteral("players.vsl") + vt + QStringLiteral("(500 kB) "));
}

TEST(SeznamAktualizaci, LoadModesTickTheirRows)
{
    const QList<TJsouVysl> p = CtiSeznamAktualizaci(saSeznam, QString()).Polozky;
    const double dnes = saDen(3, 20);
    // One z serves each case without being emptied, so the call has to size it and clear the ticks
    // left by the case before.
    QList<bool> z;
    const struct {
        int rezim;
        double od;
        QList<int> radky;
    } pripady[] = {
        {0, 0, {0}},
        {1, 0, {1}},
        {2, 0, {2}},
        {3, 0, {5}},
        {4, 0, {6}},
        // Six days back: row 1, and the later rows reaching 14.3. that began before today.
        {5, saDen(3, 14), {1, 3, 4}},
        {5, saDen(3, 15), {1, 4}},
    };
    for (const auto& c : pripady) {
        QList<bool> ocekavane(p.size(), false);
        for (int r : c.radky)
            ocekavane[r] = true;
        OznacPodleVolby(z, p, c.rezim, c.od, dnes);
        EXPECT_EQ(z, ocekavane) << "mode " << c.rezim;
    }
    // Only the two fixed rows remain, so mode 1 must tick nothing although an index 1 exists.
    const QList<TJsouVysl> dva = p.mid(5);
    OznacPodleVolby(z, dva, 1, 0, dnes);
    EXPECT_EQ(z, QList<bool>(2, false));
    EXPECT_EQ(SectiVybrane(saZaskrtnute({0, 1}, 7), p, true, 0), 204800 + 1048576);
    EXPECT_EQ(SectiVybrane(saZaskrtnute({0, 1}, 7), p, false, 0), 102400 + 524288);
    EXPECT_EQ(SectiVybrane(saZaskrtnute({}, 7), p, false, 3), 500000);
    // Of the first three rows only the middle one keeps its tick.
    QList<bool> ruc = saZaskrtnute({0, 1, 2}, 7);
    VylucPrvniTri(ruc);
    EXPECT_EQ(ruc, saZaskrtnute({1}, 7));
}

TEST(SeznamAktualizaci, MissingDaysTickTheirFirstCoveringEntry)
{
    TJsouVysl dlouhy;
    dlouhy.OdKdy = saDen(1, 1);
    dlouhy.DoKdy = saDen(3, 20);
    QList<TJsouVysl> p;
    // Ten older days (19.2.-28.2.) are covered by two entries; the first one is ticked.
    TJsouVysl unor;
    unor.OdKdy = saDen(2, 15);
    unor.DoKdy = saDen(2, 28);
    TJsouVysl unor2 = unor;
    TJsouVysl brezen;
    brezen.OdKdy = saDen(3, 1);
    brezen.DoKdy = saDen(3, 20);
    // The order decides the result: both February entries cover the same days, so index 1 wins
    // over its copy at index 2.
    p << brezen << unor << unor2;
    QList<bool> z(p.size(), false);
    // The update log covers the last 20 days (1.3.-20.3.).
    OznacChybejiciDny(z, p, {{saDen(3, 1), saDen(3, 20)}}, saDen(3, 20));
    EXPECT_EQ(z, (QList<bool>{false, true, false}));
    // Nothing loaded: every day ticks its first covering entry.
    z = QList<bool>(p.size(), false);
    OznacChybejiciDny(z, p, {}, saDen(3, 20));
    EXPECT_EQ(z, (QList<bool>{true, true, false}));
    // An entry reaching far into the future covers nothing.
    z = QList<bool>(1, false);
    TJsouVysl budouci = brezen;
    // Five days past today is already too far.
    budouci.DoKdy = saDen(3, 25);
    OznacChybejiciDny(z, {budouci}, {}, saDen(3, 20));
    EXPECT_EQ(z, QList<bool>{false});
}

TEST(SeznamAktualizaci, LoadModeFollowsTheLastLoadedDayAndNamesLoseTheirOdds)
{
    const QList<TJsouVysl> p = CtiSeznamAktualizaci(saSeznam, QString()).Polozky;
    // Row 0 begins on 18.3. and so reaches back far enough for 19.3.; for 15.3. row 1, from 13.3.,
    // is needed, and for 1.3. neither is enough, which gives mode 5.
    EXPECT_EQ(ZvolRezimNacteni(p, saDen(3, 19), 1), 0);
    EXPECT_EQ(ZvolRezimNacteni(p, saDen(3, 19), 2), 2);
    EXPECT_EQ(ZvolRezimNacteni(p, saDen(3, 15), 0), 1);
    EXPECT_EQ(ZvolRezimNacteni(p, saDen(3, 1), 0), 5);
    // Starts as true so that the call has to write false itself.
    bool nalezen = true;
    EXPECT_EQ(PosledniNactenyDen({}, saDen(3, 20), &nalezen), saDen(3, 20) - 365);
    EXPECT_FALSE(nalezen);
    // The range ending on 25.3. lies past today and is passed over, which leaves 10.3.
    EXPECT_EQ(PosledniNactenyDen({{saDen(3, 1), saDen(3, 10)}, {saDen(3, 1), saDen(3, 25)}}, saDen(3, 20)), saDen(3, 10));
    // The x goes before the extension, and a name that already has it stays as it is, folder
    // included.
    EXPECT_EQ(SouborBezKurzu(QStringLiteral("liga.vsl")), QStringLiteral("ligax.vsl"));
    EXPECT_EQ(SouborBezKurzu(QStringLiteral("tr/ligax.vsl")), QStringLiteral("tr/ligax.vsl"));
}
