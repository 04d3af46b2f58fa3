// A ticket on paper: the crosses of the lottery company's betting form, the check that refuses
// a form with numbers it cannot mark, the stake paragraphs and the header file per bookmaker.
#include "domain/tickets/TicketFixture.h"
#include "domain/tickets/TicketPrint.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks what a printed ticket is made of, from the form's crosses to the header text. Ticket
// texts pass through CislaSazenky, which yields whole numbers or an error; KrizkySazenky turns
// such numbers into crosses in centimetres, and the pixel functions turn centimetres into device
// dots. The two helpers here search those crosses with a tolerance of 1e-9, because positions are
// sums of fractions and need not match exactly. Stake paragraphs are built from a filled structure
// alone, while the header tests need the fixture's data folder, since headers are kept in a file.
bool obsahuje(const std::vector<TKrizekSazenky>& k, double x, double y)
{
    for (const TKrizekSazenky& c : k)
        if (std::abs(c.x - x) < 1e-9 && std::abs(c.y - y) < 1e-9)
            return true;
    return false;
}

// Keeps the crosses of the stake row in the order they were produced, without sorting, so the
// cases below also fix the order from the largest amount down.
std::vector<double> vkladoveBoxy(const std::vector<TKrizekSazenky>& k)
{
    std::vector<double> r;
    for (const TKrizekSazenky& c : k)
        if (std::abs(c.y - SazenkaVkladY) < 1e-9)
            r.push_back(c.x);
    return r;
}

}  // namespace

TEST(TicketPrintMarks, EventNumberAndTipOfTheFirstAndSecondItem)
{
    // Digits stand 0.41 cm apart, five to a row: the 8 of 128 is the fourth box of the second row,
    // 5.48 + 3 * 0.41 = 6.71. Stake 0 adds no cross, which the total of 5 + 4 relies on.
    const auto k = KrizkySazenky(0, {128, 7}, {10, 2});
    // 1 in the hundreds block, 2 in the tens block, 8 in the second row of the units block.
    EXPECT_TRUE(obsahuje(k, 1.31, 2.55));
    EXPECT_TRUE(obsahuje(k, 3.82, 2.55));
    EXPECT_TRUE(obsahuje(k, 6.71, 2.959596));
    EXPECT_TRUE(obsahuje(k, 7.92, 2.55));   // tip 10: boxes "1" and "0"
    EXPECT_TRUE(obsahuje(k, 8.38, 2.55));
    EXPECT_FALSE(obsahuje(k, 8.79, 2.55));
    // The second item one row lower: 007 with tip 2.
    EXPECT_TRUE(obsahuje(k, 0.9, 3.345));
    // Leading zeros are marked too, so event 7 gets three crosses like any three-digit number.
    EXPECT_TRUE(obsahuje(k, 3.0, 3.345));
    EXPECT_TRUE(obsahuje(k, 5.48 + 2 * 0.41, 3.345 + 0.409596));
    EXPECT_TRUE(obsahuje(k, 8.79, 3.345));
    EXPECT_EQ(k.size(), 5u + 4u);
}

TEST(TicketPrintMarks, TipsMarkTheirBoxes)
{
    struct Case {
        int tip;
        std::vector<double> boxy;
    };
    // A two-digit tip marks two boxes; 12 has no marking on the form and yields no cross.
    const Case cases[] = {{1, {7.92}}, {0, {8.38}}, {2, {8.79}}, {10, {7.92, 8.38}}, {20, {8.38, 8.79}}, {12, {}}};
    for (const Case& c : cases) {
        // The units block ends at 5.48 + 4 * 0.41 = 7.12, so x above 7.5 picks out the tip boxes.
        // The stake must be 0 here, because stake boxes also reach beyond 7.5.
        const auto k = KrizkySazenky(0, {0}, {c.tip});
        std::vector<double> tipy;
        for (const TKrizekSazenky& x : k)
            if (x.x > 7.5)
                tipy.push_back(x.x);
        EXPECT_EQ(tipy, c.boxy) << "tip " << c.tip;
    }
}

TEST(TicketPrintMarks, StakeBoxesTakeTheAmountsGreedily)
{
    struct Case {
        double vklad;
        std::vector<double> boxy;
    };
    // Each box can be crossed only once and the rest passes to smaller ones: 1250 less 1000 and
    // 200 leaves 50, taken as 40 and 10. For 2000 all nine boxes are crossed, as 1000 cannot be
    // taken twice.
    const Case cases[] = {
        {730, {7.51, 7.1, 5.46}},                  // 500, 200, 30
        {1250, {7.92, 7.1, 5.88, 4.61}},           // 1000, 200, 40, 10
        {350, {7.1, 6.7, 5.88, 4.61}},             // 200, 100, 40, 10
        {95, {5.88, 5.46, 5.03}},                  // 40, 30, 20 and 5 left unmarked
        {2000, {7.92, 7.51, 7.1, 6.7, 6.29, 5.88, 5.46, 5.03, 4.61}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vkladoveBoxy(KrizkySazenky(c.vklad, {}, {})), c.boxy) << c.vklad;
}

TEST(TicketPrintMarks, TheShiftMovesEveryCross)
{
    const auto a = KrizkySazenky(730, {128}, {10});
    const auto b = KrizkySazenky(730, {128}, {10}, 0.2, -0.1);
    // Must stop the test on a mismatch, since the loop indexes both lists by the size of the
    // first.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(b[i].x - a[i].x, 0.2, 1e-9);
        EXPECT_NEAR(b[i].y - a[i].y, -0.1, 1e-9);
    }
}

TEST(TicketPrintMarks, PixelRuleOfTheForm)
{
    // 254 dots per inch are 100 dots a centimetre; 0.3 cm and 0.1 cm are off the paper.
    EXPECT_EQ(SazenkaPixelX(1.31, 254), 101);
    // The margin comes off before scaling: (2.55 - 0.1) * 100 = 245, and likewise (1.31 - 0.3) *
    // 100 = 101 for x.
    EXPECT_EQ(SazenkaPixelY(2.55, 254), 245);
    EXPECT_EQ(SazenkaPixelX(0.3, 600), 0);
}

TEST(TicketPrintMarks, NumbersThatAreNoWholeNumbersRefuseTheForm)
{
    const TSazenka ok = CislaSazenky({{QStringLiteral("128"), QStringLiteral("10"), {}},
                                      {QStringLiteral("7"), QStringLiteral("02"), {}}},
                                     730.0);
    EXPECT_TRUE(ok.Chyba.isEmpty());
    EXPECT_EQ(ok.Cisla, (std::vector<int>{128, 7}));
    // Tip "02" becomes 20, the value for which KrizkySazenky marks boxes 0 and 2.
    EXPECT_EQ(ok.Tipy, (std::vector<int>{10, 20}));
    EXPECT_EQ(ok.Vklad, 730);

    const TSazenka tip = CislaSazenky({{QStringLiteral("128"), QStringLiteral("x"), QStringLiteral("Sparta - Slavia")}}, 100.0);
    EXPECT_EQ(tip.Chyba, QStringLiteral("Sázenku nelze vytisknout: tip \"x\" položky 1 (Sparta - Slavia) není celé číslo."));
    // One bad tip empties the whole result, although event number 128 was valid. Items are counted
    // from 1 in the message.
    EXPECT_TRUE(tip.Cisla.empty());

    const TSazenka cislo = CislaSazenky({{QStringLiteral("1"), QStringLiteral("1"), {}}, {QStringLiteral("A12"), QStringLiteral("1"), {}}}, 10.0);
    EXPECT_TRUE(cislo.Chyba.contains(QStringLiteral("číslo zápasu \"A12\" položky 2")));

    // This overload takes the stake as text and a label that the message puts before the refused
    // value.
    const TSazenka vklad = CislaSazenky({}, QStringLiteral("12.50"), QStringLiteral("sloupce 3"));
    EXPECT_EQ(vklad.Chyba, QStringLiteral("Sázenku nelze vytisknout: vklad sloupce 3 \"12.50\" není celé číslo."));
    EXPECT_TRUE(CislaSazenky({}, 99.5).Chyba.endsWith(QStringLiteral("není celé číslo.")));
}

TEST(TicketPrintTexts, TitlesByKind)
{
    EXPECT_EQ(TitulTisku(0), QStringLiteral("AKU"));
    EXPECT_EQ(TitulTisku(1), QStringLiteral("Kombinátor"));
    EXPECT_EQ(TitulTisku(5), QStringLiteral("Super šift"));
    EXPECT_EQ(TitulTisku(8), QStringLiteral("Falc"));
    EXPECT_EQ(TitulTisku(9), QStringLiteral("Tiket"));
    EXPECT_EQ(TitulTisku(6), QStringLiteral("Tiket"));
}

TEST(TicketPrintTexts, StakeParagraphsByModeAndKind)
{
    // There is no fixture here to restore the separator, so the test does it itself at the end.
    // Its checks are EXPECT, which carry on after a failure and so still reach that line.
    const QChar oddelovac = ztext::decimalSeparator();
    ztext::setDecimalSeparator(u'.');
    TVkladTisku v;
    v.Druh = 1;
    v.JenKody = true;
    v.PocetAkoPozic = 3;
    // The number in A decides whether a level is listed, while AText supplies the printed amount.
    v.A[2] = 20;
    v.AText[2] = QStringLiteral("20");
    v.A[3] = 0.4;   // rounds to 0: not listed
    v.A[4] = 50;    // above the position count
    v.AText[4] = QStringLiteral("50");
    EXPECT_EQ(OdstavceVkladu(v), (QStringList{QStringLiteral("Vklad ..."), QStringLiteral("2 ... 20")}));

    v.JenKody = false;
    v.NVklad = QStringLiteral("100");
    v.DatumPodani = QStringLiteral("1.2.2024");
    v.Kancelar = QStringLiteral("Tipsport");
    EXPECT_EQ(OdstavceVkladu(v).first(), QStringLiteral("Vklad 100    Podáno 1.2.2024; Tipsport"));

    v.Druh = 0;
    v.Kurs = QStringLiteral("3.20");
    // The win is passed as a number and grouped by thousands here, unlike the odds, which arrive
    // as finished text.
    v.PotZisk = 1234.5;
    EXPECT_EQ(OdstavceVkladu(v).last(), QStringLiteral("Kurs3.20    Pot.zisk 1 234.5"));
    // Kind 8 prints a single paragraph in both modes, and keeps the stake even where kind 1 prints
    // dots.
    v.Druh = 8;
    EXPECT_EQ(OdstavceVkladu(v).size(), 1);
    v.JenKody = true;
    EXPECT_EQ(OdstavceVkladu(v), QStringList{QStringLiteral("Vklad 100")});
    ztext::setDecimalSeparator(oddelovac);
}

class TicketPrintHeaderTest : public TicketFixture {};

TEST_F(TicketPrintHeaderTest, HeadersPerBookmakerAndADamagedFile)
{
    // Before any header is saved, reading gives an empty text, the same answer as for a bookmaker
    // without an entry.
    EXPECT_EQ(NactiHlavickuTisku(session(), QStringLiteral("Tipsport")), QString());
    ASSERT_TRUE(UlozHlavickuTisku(session(), QStringLiteral("Tipsport"), QStringLiteral("Pobočka Brno, č. 12")));
    ASSERT_TRUE(UlozHlavickuTisku(session(), QStringLiteral("Fortuna SK"), QStringLiteral("Košice")));
    EXPECT_EQ(NactiHlavickuTisku(session(), QStringLiteral("Tipsport")), QStringLiteral("Pobočka Brno, č. 12"));
    EXPECT_EQ(NactiHlavickuTisku(session(), QStringLiteral("Fortuna SK")), QStringLiteral("Košice"));
    EXPECT_EQ(NactiHlavickuTisku(session(), QStringLiteral("Sazka")), QString());
    // Written in Windows-1250 under the section "KTisku".
    QFile f(SouborHlavicekTisku(session()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray obsah = f.readAll();
    EXPECT_TRUE(obsah.contains("[KTisku]"));
    // In Windows-1250 the letter č is the single byte E8; UTF-8 would store two bytes and fail
    // this check.
    EXPECT_TRUE(obsah.contains("Pobo\xe8ka"));
    // A QFile that is still open cannot be opened again, so it is closed before being reused for
    // writing.
    f.close();

    // A damaged file prints no header, and the next header starts it again.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("[KTisku]\nTipsport=X\0\x01\xff", 15));
    f.close();
    EXPECT_EQ(NactiHlavickuTisku(session(), QStringLiteral("Tipsport")), QString());
    ASSERT_TRUE(UlozHlavickuTisku(session(), QStringLiteral("Sazka"), QStringLiteral("Praha")));
    EXPECT_EQ(NactiHlavickuTisku(session(), QStringLiteral("Sazka")), QStringLiteral("Praha"));
}
