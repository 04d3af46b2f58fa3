// The season line, the countdown, the mutual-match odds suffix, the offer periods and the
// stored tree options (clock at Thursday 6.3.2025 10:00, no time shift).
#include "app/UvodniStav.h"

#include "store/Odds.h"
#include "store/PackedFields.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "support/TestData.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the functions behind the main window's status texts, offer periods and stored tree
// options, mostly by handing them made-up values and comparing the result. Moments are day
// numbers: den() gives the whole day, hod() the fraction for the time, and their sum is a point in
// time. The current moment is passed in as an argument, so these tests need no clock. Season
// matches come from zapas() or, for whole rounds, from kola(). The options are written to and read
// from a temporary folder, and the last test reads its matches from a test database.
double den(int y, int m, int d) { return ztext::toDayNumber(QDate(y, m, d)); }
// A time as a fraction of a day: 18:45 is 67500 of 86400 seconds, or 0.78125.
double hod(int h, int m, int s = 0) { return (h * 3600 + m * 60 + s) / 86400.0; }
const double Ted = den(2025, 3, 6) + hod(10, 0);

// A negative time means that none is known. Midnight is 0 and counts as a known time, so MaCas
// must be checked and not Cas, which is 0 in both cases.
TZapasSezony zapas(double datum, int kolo = 0, bool odehrano = false, double cas = -1)
{
    TZapasSezony z;
    z.Datum = datum;
    z.MaCas = cas >= 0;
    z.Cas = z.MaCas ? cas : 0;
    z.Kolo = kolo;
    z.Odehrano = odehrano;
    return z;
}

TEST(KdyZapasy, NextMatchTexts)
{
    // For a countdown row the text is null and is not compared; there the moment of the next match
    // is checked instead.
    struct Pripad { double datum; double cas; const char* text; bool odpocet; };
    // The rows sit around the limits. Seen from Thursday 10:00, Friday 6:15 is 20 hours 15 minutes
    // away and gives a countdown, while 8:30, at 22 hours 30 minutes, gives "Zítra". Four days
    // ahead are counted in days, eleven are given as a date.
    const Pripad pripady[] = {
        {den(2025, 3, 10), hod(15, 0), "Za 4 dnů", false},
        {den(2025, 3, 17), hod(15, 0), "Hraje se 17.3.", false},
        {den(2025, 3, 7), hod(6, 15), nullptr, true},
        {den(2025, 3, 7), hod(8, 30), "Zítra v 08:30", false},
        {den(2025, 3, 7), hod(9, 0), "Zítra v 09:00", false},
        {den(2025, 3, 8), hod(18, 0), "Pozítří v 18:00", false},
        {den(2025, 3, 6), hod(18, 45), nullptr, true},
        {den(2025, 3, 6), -1, "DNES !", false},        // today without a time
        {den(2025, 3, 7), -1, "Zítra", false},
        {den(2025, 3, 8), -1, "Pozítří", false},
    };
    for (const Pripad& p : pripady) {
        // A played match goes in front, so the function has to step over it to find the next one.
        const auto r = TextKdyZapasy({zapas(den(2025, 3, 1), 0, true, hod(15, 0)), zapas(p.datum, 0, false, p.cas)},
                                     false, 1, Ted, 0);
        EXPECT_EQ(r.CountdownActive, p.odpocet) << p.datum + p.cas;
        if (p.odpocet)
            EXPECT_DOUBLE_EQ(r.CasDalsihoZapasu, p.datum + p.cas);
        else
            EXPECT_EQ(r.Text, QString::fromUtf8(p.text));
    }
}

TEST(KdyZapasy, EarlierTodayIsBegunNotCountedDown)
{
    // A match at 9:00 today has begun at 10:00; the next one tomorrow at 20:00 is shown.
    const auto r = TextKdyZapasy({zapas(den(2025, 3, 6), 1, false, hod(9, 0)), zapas(den(2025, 3, 7), 2, false, hod(20, 0))},
                                 false, 2, Ted, 0);
    EXPECT_FALSE(r.CountdownActive);
    EXPECT_EQ(r.Text, QStringLiteral("Zítra v 20:00"));
}

TEST(KdyZapasy, TimeShiftMovesTheShownTime)
{
    // The kick-off at 9:00 is shown one hour later, as 10:00, still on the same day.
    const auto r = TextKdyZapasy({zapas(den(2025, 3, 7), 0, false, hod(9, 0))}, false, 1, Ted, hod(1, 0));
    EXPECT_EQ(r.Text, QStringLiteral("Zítra v 10:00"));
}

std::vector<TZapasSezony> kola(int posledni, int odehranoKol, int dalsiKolo)
{
    // Two matches per round, one round a day; the rounds before dalsiKolo lie in the past,
    // dalsiKolo is played in three days.
    std::vector<TZapasSezony> v;
    // With kola(30, 25, 26) round 25 falls on 5.3., round 26 on 9.3. and round 27 on 10.3. Five
    // rounds of two matches are unplayed, which is the 10 the callers pass as the number of
    // missing results.
    for (int k = 1; k <= posledni; ++k)
        for (int i = 0; i < 2; ++i)
            v.push_back(zapas(den(2025, 3, 6) + (k - dalsiKolo) + (k >= dalsiKolo ? 3 : 0), k, k <= odehranoKol,
                              hod(15, 0)));
    return v;
}

TEST(KdyZapasy, DateWithoutTimeStaysOnItsDayInEveryZone)
{
    // Local time minus Central European time: an hour behind (UTC in winter), none, an hour and
    // ten hours ahead. A date without a kick-off time names its own day in each of them; a
    // kick-off time moves with the zone.
    const double posuny[] = {-hod(1, 0), 0, hod(1, 0), hod(10, 0)};
    // The four texts belong to the four shifts above, in the same order.
    struct Pripad { std::vector<TZapasSezony> zapasy; int chybi; const char* text[4]; };
    const double dnes = den(2025, 3, 6);
    // Worked example: a match on 8.3. at 0:30 moved back an hour falls on 7.3. at 23:30, so it
    // turns from "Pozítří" into "Zítra". Moved ten hours ahead it stays on its day, at 10:30.
    const Pripad pripady[] = {
        {{zapas(dnes - 1, 0, true), zapas(dnes)}, 1, {"DNES !", "DNES !", "DNES !", "DNES !"}},
        {{zapas(dnes + 1)}, 1, {"Zítra", "Zítra", "Zítra", "Zítra"}},
        {{zapas(dnes + 2)}, 1, {"Pozítří", "Pozítří", "Pozítří", "Pozítří"}},
        {{zapas(dnes - 1, 0, true)}, 0, {"Včera (vše odehráno)", "Včera (vše odehráno)", "Včera (vše odehráno)",
                                         "Včera (vše odehráno)"}},
        // With a kick-off time the day follows the shifted moment.
        {{zapas(dnes + 2, 0, false, hod(0, 30))}, 1, {"Zítra v 23:30", "Pozítří v 00:30", "Pozítří v 01:30", "Pozítří v 10:30"}},
        {{zapas(dnes + 1, 0, false, hod(18, 0))}, 1, {"Zítra v 17:00", "Zítra v 18:00", "Zítra v 19:00", "Pozítří v 04:00"}},
        {{zapas(dnes - 1, 0, true, hod(23, 30))}, 0,
         {"Včera (vše odehráno)", "Včera (vše odehráno)", "Dnes (vše odehráno)", "Dnes (vše odehráno)"}},
    };
    // The current moment stays the same for all shifts, because it is already local time; only the
    // match's moment moves.
    for (const Pripad& p : pripady)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(TextKdyZapasy(p.zapasy, false, p.chybi, Ted, posuny[i]).Text, QString::fromUtf8(p.text[i]))
                << "shift " << posuny[i] * 24 << " h, match day " << p.zapasy.back().Datum - dnes;
}

// The rounds to go include the next one: with round 26 of 30 next, 30 - 26 + 1 = 5. Far from the
// end the number of played rounds is given instead.
TEST(KdyZapasy, RoundsSuffix)
{
    // Next round 26 of 30: 5 rounds to go.
    EXPECT_TRUE(TextKdyZapasy(kola(30, 25, 26), true, 10, Ted, 0).Text.endsWith(QStringLiteral(", do konce 5 kol")));
    // Next round 28 of 30: "kola".
    EXPECT_TRUE(TextKdyZapasy(kola(30, 27, 28), true, 6, Ted, 0).Text.endsWith(QStringLiteral(", do konce 3 kola")));
    // Next round 4 of 34: too far from the end, 3 rounds played.
    EXPECT_TRUE(TextKdyZapasy(kola(34, 3, 4), true, 62, Ted, 0).Text.endsWith(QStringLiteral(", odehrána 3 kola")));
    // Together with the lines around it this covers the three Czech forms, for 1, for 3 and for
    // larger numbers.
    EXPECT_TRUE(TextKdyZapasy(kola(34, 1, 2), true, 66, Ted, 0).Text.endsWith(QStringLiteral(", odehráno 1 kolo")));
    EXPECT_TRUE(TextKdyZapasy(kola(34, 19, 20), true, 30, Ted, 0).Text.endsWith(QStringLiteral(", odehráno 19 kol")));
    // Not played in rounds: no suffix.
    EXPECT_EQ(TextKdyZapasy(kola(30, 25, 26), false, 10, Ted, 0).Text.indexOf(QLatin1Char(',')), -1);
    // A play-off last match: no remaining-rounds text.
    auto v = kola(30, 25, 26);
    // Changing the last match alone is enough to switch from the rounds to go to the rounds
    // played.
    v.back().PlayOff = true;
    EXPECT_TRUE(TextKdyZapasy(v, true, 10, Ted, 0).Text.endsWith(QStringLiteral(", odehráno 25 kol")));
}

TEST(KdyZapasy, PastAndEmptySeason)
{
    const std::vector<TZapasSezony> hrano{zapas(den(2025, 3, 1), 1, true, hod(15, 0)), zapas(den(2025, 3, 3), 2, true, hod(15, 0))};
    EXPECT_EQ(TextKdyZapasy(hrano, true, 0, Ted, 0).Text, QStringLiteral("Hráno  3.3.2025 (vše odehráno)"));
    // Both matches are marked as played, yet the text reports two missing results: the number
    // comes from the argument and is not counted from the list.
    EXPECT_EQ(TextKdyZapasy(hrano, true, 2, Ted, 0).Text, QStringLiteral("Hráno  3.3.2025 (chybí 2 výsledků)"));
    const std::vector<TZapasSezony> vcera{zapas(den(2025, 3, 5))};
    EXPECT_EQ(TextKdyZapasy(vcera, false, 0, Ted, 0).Text, QStringLiteral("Včera (vše odehráno)"));
    EXPECT_EQ(TextKdyZapasy(vcera, false, 3, Ted, 0).Text, QStringLiteral("Včera (chybí 3 výsledků)"));
    EXPECT_EQ(TextKdyZapasy({zapas(den(2025, 3, 4))}, false, 0, Ted, 0).Text, QStringLiteral("Předevčírem (vše odehráno)"));
    EXPECT_EQ(TextKdyZapasy({}, false, 0, Ted, 0).Text, QStringLiteral("Nezadány žádné zápasy"));
}

// Remaining time is cut down, not rounded: at 18:37:50 there are 7 minutes 10 seconds left, shown
// as 7, and at 17:45:30 the 59 and a half minutes become 59. Below one minute seconds are shown,
// and after the start the kick-off time.
TEST(CasZapasu, Countdown)
{
    const double zapas = den(2025, 3, 6) + hod(18, 45);
    const double d = den(2025, 3, 6);
    EXPECT_EQ(TextCasZapasu(zapas, 0, d + hod(16, 40)), QStringLiteral("Za 2:05 hod."));
    EXPECT_EQ(TextCasZapasu(zapas, 0, d + hod(17, 15)), QStringLiteral("Za 1:30 hod."));
    EXPECT_EQ(TextCasZapasu(zapas, 0, d + hod(18, 37, 50)), QStringLiteral("Za 7 minut"));
    EXPECT_EQ(TextCasZapasu(zapas, 0, d + hod(17, 45, 30)), QStringLiteral("Za 59 minut"));
    EXPECT_EQ(TextCasZapasu(zapas, 0, d + hod(18, 44, 15)), QStringLiteral("Za 45 sekund"));
    EXPECT_EQ(TextCasZapasu(zapas, 0, d + hod(18, 46)), QStringLiteral("Zápas začal ve 18:45"));
    // Local time one hour ahead of CET.
    EXPECT_EQ(TextCasZapasu(zapas, hod(1, 0), d + hod(20, 0)), QStringLiteral("Zápas začal ve 19:45"));
}

// A given rate of 2.35 is used as it is; with 0 the choice falls on the stored rates, by tip 1, 3
// or 5. The last argument swaps the sides, so tip 1 gives 4.20 instead of 1.80, and tip 5 the
// reverse. A rate of 1.0 or none at all gives no suffix.
TEST(Spolu, OddsSuffix)
{
    TSkutKursy prvni;
    prvni.K1 = 1.8;
    prvni.K0 = 3.1;
    prvni.K2 = 4.2;
    EXPECT_EQ(PriponaKurzu(KurzSpolu(2.35, prvni, 1, false)), QStringLiteral(" ... [2,35]"));
    EXPECT_EQ(PriponaKurzu(KurzSpolu(0, prvni, 1, false)), QStringLiteral(" ... [1,80]"));
    EXPECT_EQ(PriponaKurzu(KurzSpolu(0, prvni, 1, true)), QStringLiteral(" ... [4,20]"));
    EXPECT_EQ(PriponaKurzu(KurzSpolu(0, prvni, 5, true)), QStringLiteral(" ... [1,80]"));
    EXPECT_EQ(PriponaKurzu(KurzSpolu(0, prvni, 3, false)), QStringLiteral(" ... [3,10]"));
    EXPECT_EQ(PriponaKurzu(1.0), QString());
    EXPECT_EQ(PriponaKurzu(KurzSpolu(0, TSkutKursy(), 1, false)), QString());
}

TEST(Spolu, OddsSuffixFollowsTheDecimalSeparator)
{
    // The separator is a global setting, kept here and put back at the end so that later tests
    // still see their comma.
    const QChar puvodni = ztext::decimalSeparator();
    for (const auto& [oddelovac, text] : {std::pair{u',', " ... [3,40]"}, std::pair{u'.', " ... [3.40]"}}) {
        ztext::setDecimalSeparator(QChar(oddelovac));
        EXPECT_EQ(PriponaKurzu(3.4), QString::fromUtf8(text));
    }
    ztext::setDecimalSeparator(puvodni);
}

// 1 is a home win, 3 a draw and 5 an away win. A match decided in extra time or on penalties
// counts as a draw, whatever its final score.
TEST(Spolu, ActualResultAsTip)
{
    EXPECT_EQ(TipVysledku(2, 1, 0), 1);
    EXPECT_EQ(TipVysledku(0, 3, 0), 5);
    EXPECT_EQ(TipVysledku(1, 1, 0), 3);
    EXPECT_EQ(TipVysledku(2, 1, 0x08), 3);   // after extra time
    EXPECT_EQ(TipVysledku(4, 3, 0x10), 3);   // on penalties
}

// The expected period as two days with a time text on each. The test adds 10:00 to the current
// day, which is where 10:01 and 09:59 in the table come from.
struct ObdobiPripad {
    QDate ted;
    TObdobiNabidky polozka;
    QDate od;
    QDate doD;
    const char* casOd;
    const char* casDo;
};

TEST(Obdobi, Table)
{
    using P = TObdobiNabidky;
    const QDate pa(2025, 3, 7), ne(2025, 3, 9), po(2025, 3, 10);
    // Weeks run from Monday 0:00 to 7:00 on the following Monday, so night matches still belong to
    // them. On Sunday 9.3. the weekend still starts on Saturday 8.3., and on Monday 10.3. the past
    // week is the one that has just ended.
    const ObdobiPripad pripady[] = {
        {pa, P::Vikend, {2025, 3, 8}, {2025, 3, 10}, "00:00", "07:00"},
        {pa, P::Pristi, {2025, 3, 10}, {2025, 3, 17}, "00:00", "07:00"},
        {pa, P::Minuly, {2025, 2, 24}, {2025, 3, 3}, "00:00", "07:00"},
        {pa, P::Analyza, {2025, 3, 1}, {2025, 3, 6}, "00:00", "24:00"},
        {pa, P::Dnes, pa, {2025, 3, 8}, "10:01", "07:00"},
        {pa, P::HranoVceraDnes, {2025, 3, 6}, pa, "00:00", "09:59"},
        {pa, P::Vcera, {2025, 3, 6}, {2025, 3, 6}, "00:00", "23:59"},
        {pa, P::DoKonceTydne, pa, {2025, 3, 10}, "10:01", "07:00"},
        {ne, P::Tyden, {2025, 3, 3}, {2025, 3, 10}, "00:00", "07:00"},
        {ne, P::Vikend, {2025, 3, 8}, {2025, 3, 10}, "00:00", "07:00"},
        {po, P::Minuly, {2025, 3, 3}, {2025, 3, 10}, "00:00", "07:00"},
    };
    for (const ObdobiPripad& p : pripady) {
        const TObdobi o = ObdobiNabidky(p.polozka, QDateTime(p.ted, QTime(10, 0)));
        EXPECT_EQ(ztext::dateFromDayNumber(o.OdD), p.od) << int(p.polozka);
        EXPECT_EQ(ztext::dateFromDayNumber(o.DoD), p.doD) << int(p.polozka);
        EXPECT_EQ(o.CasOd, QString::fromLatin1(p.casOd)) << int(p.polozka);
        EXPECT_EQ(o.CasDo, QString::fromLatin1(p.casDo)) << int(p.polozka);
    }
}

TEST(Obdobi, FilterWithoutPeriodKeepsTheOffer)
{
    // Starts from a value that the last call replaces, so it is visible that the two filters
    // without a period leave the argument untouched.
    TObdobiNabidky p = TObdobiNabidky::Analyza;
    EXPECT_FALSE(ObdobiFiltru(TObdobiStromu::Vsechno, p));
    EXPECT_FALSE(ObdobiFiltru(TObdobiStromu::Probihajici, p));
    EXPECT_EQ(p, TObdobiNabidky::Analyza);
    EXPECT_TRUE(ObdobiFiltru(TObdobiStromu::Bude, p));
    EXPECT_EQ(p, TObdobiNabidky::DoKonceTydne);
}

TEST(VolbyStromu, RoundTripAndDefaults)
{
    QTemporaryDir dir;
    const QString soubor = dir.filePath(QStringLiteral("Zondal_Settings.ini"));
    // Missing file: defaults.
    TUlozeneVolby r = NactiVolbyStromu(soubor);
    EXPECT_EQ(r.Volby.Obdobi, TObdobiStromu::Bude);
    EXPECT_TRUE(r.Volby.Jen1Sport);
    EXPECT_EQ(r.SirkaPanelu, 0);

    // The values set here differ from the defaults, so a setting that was not saved would come
    // back as its default and fail the comparison.
    r.Volby.Pohled = TPohledStromu::Staty;
    r.Volby.Obdobi = TObdobiStromu::Vikend;
    r.Volby.JenAktKursy = true;
    r.Volby.Kancelar = 7;
    r.Volby.Skryte = true;
    r.Volby.Jen1Sport = false;
    r.Volby.RazeniTenisu = TRazeniTenisu::Nazev;
    r.SirkaPanelu = 310;
    ASSERT_TRUE(UlozVolbyStromu(soubor, r));
    const TUlozeneVolby z = NactiVolbyStromu(soubor);
    EXPECT_EQ(z.Volby.Pohled, TPohledStromu::Staty);
    EXPECT_EQ(z.Volby.Obdobi, TObdobiStromu::Vikend);
    EXPECT_TRUE(z.Volby.JenAktKursy);
    EXPECT_FALSE(z.Volby.JenKursy);
    EXPECT_EQ(z.Volby.Kancelar, 7);
    EXPECT_TRUE(z.Volby.Skryte);
    EXPECT_FALSE(z.Volby.Jen1Sport);
    EXPECT_EQ(z.Volby.RazeniTenisu, TRazeniTenisu::Nazev);
    EXPECT_EQ(z.SirkaPanelu, 310);
}

TEST(VolbyStromu, DamagedValuesGiveDefaults)
{
    QTemporaryDir dir;
    const QString soubor = dir.filePath(QStringLiteral("Zondal_Settings.ini"));
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each bad value tests another case: a view out of range, text where a number belongs, a
    // negative width, and stray bytes at the end. Two options that exclude each other are both
    // set, and the first one is kept.
    f.write("[Uvod]\r\nPohled=99\r\nMFiltr=abc\r\nMJenKursy=1\r\nMJenAktKursy=1\r\nSirkaPZobrazeni=-5\r\n\x01\x02garbage\r\n");
    // Closing writes out the buffered text before the function under test opens the same file.
    f.close();
    const TUlozeneVolby z = NactiVolbyStromu(soubor);
    EXPECT_EQ(z.Volby.Pohled, TPohledStromu::Souteze);
    EXPECT_EQ(z.Volby.Obdobi, TObdobiStromu::Bude);
    EXPECT_TRUE(z.Volby.JenKursy);
    EXPECT_FALSE(z.Volby.JenAktKursy);   // at most one of the two
    EXPECT_EQ(z.SirkaPanelu, 0);
}

// Unlike the tests above, this one reads through a real table and so needs the database of
// DataTest.
class ZapasySezonyTest : public DataTest {};

TEST_F(ZapasySezonyTest, ReadsInIndexOrderAndCountsMissing)
{
    const int s = addSeason(addSport(QStringLiteral("Fotbal")), QStringLiteral("Liga"));
    const int a = addTeam(QStringLiteral("A"), s), b = addTeam(QStringLiteral("B"), s);
    // The matches are added as rounds 3, 1 and 2, so the expected order can come only from the
    // reading. A score of -1 means not played, which two of them are.
    addMatch(s, a, b, day(2025, 3, 10), -1, -1, 3);
    addMatch(s, a, b, day(2025, 3, 1), 1, 0, 1);
    addMatch(s, b, a, day(2025, 3, 3), -1, -1, 2);
    // Starts at an impossible count, so the 2 checked below must have been written by the call.
    int chybi = -1;
    zdb::Table t(&db(), QStringLiteral("Zapasy"));
    const auto v = NactiZapasySezony(t, s, chybi);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].Kolo, 1);
    EXPECT_EQ(v[2].Kolo, 3);
    EXPECT_FALSE(v[0].MaCas);   // no times stored: day texts without times
    EXPECT_EQ(chybi, 2);
    // The unplayed match of 3.3. is already past, so the next one is that of 10.3., four days
    // after 6.3.
    const auto r = TextKdyZapasy(v, true, chybi, day(2025, 3, 6) + hod(10, 0), 0);
    EXPECT_EQ(r.Text, QStringLiteral("Za 4 dnů"));
}

}  // namespace
