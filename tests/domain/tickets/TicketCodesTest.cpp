// Tip texts and codes of ticket items, and the fee rule, as tables of cases.
#include "domain/tickets/TicketCodes.h"
#include "domain/tickets/TicketStore.h"
#include "store/TicketRules.h"

#include <gtest/gtest.h>

namespace {

// One row of the two tip tables: what is typed, the odds type, the bookmaker's name and the text
// expected back. The tests feed such rows to the pure functions that turn typed tips, states and
// group marks into stored ones, show tips, and work out the fee. No database is needed. The loops
// use EXPECT, so a failing row does not hide the rest, and most of them print the row's inputs.
struct TipCase {
    const char* typed;
    int typ;
    const char* kancelar;
    const char* stored;
};

}  // namespace

TEST(TicketCodes, TypedTipsAreStoredInTheBookmakersTerms)
{
    // The same tip depends on both columns: "1" under type 59 becomes "A", "T" or stays "1"
    // according to the bookmaker. A single a, h or p is capitalised, but x and longer texts stay
    // as typed.
    const TipCase cases[] = {
        {"a", 0, "Tipsport", "A"},      {"h", 0, "Tipsport", "H"},       {"p", 1, "Tipsport", "P"},
        {"x", 1, "Tipsport", "x"},      {"ab", 1, "Tipsport", "ab"},     {"2", 58, "Fortuna SK", "N"},
        {"1", 58, "Fortuna", "A"},      {"1", 59, "Fortuna HR", "A"},    {"1", 59, "Fortuna PL", "T"},
        {"2", 59, "Fortuna PL", "N"},   {"1", 59, "Tipsport", "1"},      {"1", 60, "Fortuna", "1"},
        {"2", 52, "Tipsport", "+"},     {"1", 52, "Fortuna", "-"},       {"2", 52, "Synot Tip", "2"},
        {"0", 52, "Tipsport", "0"},
    };
    for (const TipCase& c : cases)
        EXPECT_EQ(ZapsanyTip(QString::fromUtf8(c.typed), c.typ, QString::fromUtf8(c.kancelar)),
                  QString::fromUtf8(c.stored))
            << c.typed << " " << c.typ << " " << c.kancelar;
}

TEST(TicketCodes, TipsAreRewrittenBeforeSaveExceptAtSynotTip)
{
    // Types number their outcomes differently, so "1" turns into 5 under type 85 and into 9 under
    // 994. Under 87 it is emptied, and a letter already translated, such as "T", passes through.
    const TipCase cases[] = {
        {"2", 85, "Tipsport", "6"},  {"1", 85, "Tipsport", "5"},  {"0", 85, "Tipsport", "0"},
        {"0", 993, "Tipsport", "4"}, {"1", 993, "Tipsport", "5"}, {"2", 993, "Tipsport", "6"},
        {"1", 994, "Tipsport", "9"}, {"0", 994, "Tipsport", "8"}, {"2", 994, "Tipsport", "7"},
        {"1", 59, "Tipsport", "3"},  {"2", 83, "Tipsport", "4"},  {"1", 68, "Tipsport", "5"},
        {"2", 68, "Tipsport", "2"},  {"1", 69, "Tipsport", "A"},  {"2", 70, "Tipsport", "N"},
        {"1", 87, "Tipsport", ""},   {"2", 89, "Tipsport", "8"},  {"T", 59, "Fortuna PL", "T"},
        {"2", 85, "Synot Tip", "2"}, {"0", 993, "Synot Tip", "0"}, {"1", 994, "Synot Tip", "1"},
        {"1", 1, "Tipsport", "1"},
    };
    for (const TipCase& c : cases)
        EXPECT_EQ(TipPredUlozenim(QString::fromUtf8(c.typed), c.typ, QString::fromUtf8(c.kancelar)),
                  QString::fromUtf8(c.stored))
            << c.typed << " " << c.typ << " " << c.kancelar;
}

TEST(TicketCodes, RangesAndLinesAreShownForTheirBookmakers)
{
    // Here the bookmaker is given by code. Under type 52 the tip supplies the sign and the detail
    // the number, stripped of brackets and blanks: tip 2 with "(1.5)" shows +1.5, tip 1 with "2.5
    // " shows -2.5. Tip 0 has no side and stays 0.
    const struct {
        const char* tip;
        int typ, kancelar;
        const char* detail;
        const char* shown;
    } cases[] = {
        {"0", 54, 2, "", "5-6"},     {"1", 54, 6, "", "0-4"},       {"2", 54, 2, "", "7+"},
        {"02", 55, 2, "", "6+"},     {"10", 55, 6, "", "4-5"},      {"0", 55, 6, "", "2-3"},
        {"12", 55, 6, "", "12"},     {"0", 54, 16, "", "0"},        {"0", 54, 3, "", "0"},
        {"2", 52, 16, "(1.5)", "+1.5"}, {"1", 52, 2, "2.5", "-2.5"}, {"1", 52, 6, "2.5 ", "-2.5"},
        {"0", 52, 2, "2.5", "0"},    {"2", 52, 3, "(1.5)", "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZobrazenyTip(QString::fromUtf8(c.tip), c.typ, c.kancelar, QString::fromUtf8(c.detail)),
                  QString::fromUtf8(c.shown))
            << c.tip << " " << c.typ << " " << c.kancelar;
}

TEST(TicketCodes, TypedStatesAndGroupMarks)
{
    const struct {
        const char* typed;
        // T is accepted as another way to type A. Anything outside the known single characters
        // empties the state, including the two-letter "AN".
        const char* stored;
    } states[] = {{"n", "N"}, {"N", "N"}, {"a", "A"}, {"T", "A"}, {"t", "A"}, {"0", "0"},
                  {"1", "1"}, {"-", ""},  {"x", ""},  {"", ""},   {"AN", ""}};
    for (const auto& c : states)
        EXPECT_EQ(ZapsanyStav(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;

    // One digit is padded to two for these two kinds, in line with the counter marks 01, 02 and so
    // on. Letters stay as they are, and so does the digit on an accumulator.
    EXPECT_EQ(OznaceniPredUlozenim(QStringLiteral("3"), DruhMaxiKombi), QStringLiteral("03"));
    EXPECT_EQ(OznaceniPredUlozenim(QStringLiteral("7"), DruhKatalog), QStringLiteral("07"));
    EXPECT_EQ(OznaceniPredUlozenim(QStringLiteral(" "), DruhKatalog), QString());
    EXPECT_EQ(OznaceniPredUlozenim(QStringLiteral("B"), DruhMaxiKombi), QStringLiteral("B"));
    EXPECT_EQ(OznaceniPredUlozenim(QStringLiteral("3"), DruhAku), QStringLiteral("3"));
}

TEST(TicketCodes, TheFeeCostsTheStakePlusTheBookmakersPercentage)
{
    const struct {
        int manPopl;
        // The price is the stake times (1.05 + fee part): the fee part holds what exceeds 5 %. At
        // 9 the part is 0.038 and not 0.04, so 50 costs 50 * 1.088 = 54.40.
        double vklad, cena;
    } cases[] = {{7, 100, 107}, {9, 50, 54.40}, {9, 100, 108.8}, {5, 100, 105}, {0, 100, 100}, {10, 100, 110}};
    for (const auto& c : cases)
        EXPECT_NEAR(VkladSPoplatkem(c.vklad, PoplatekMP(c.manPopl)), c.cena, 1e-9) << c.manPopl;
    EXPECT_NEAR(PoplatekMP(9), 0.038, 1e-12);

    TKancelarTiketu victoria{true, QStringLiteral("Victoria-Tip"), 8};
    TKancelarTiketu betfair{true, QStringLiteral("Betfair"), 5};
    TKancelarTiketu tipsport{true, QStringLiteral("Tipsport"), 8};
    TKancelarTiketu neznama{false, QStringLiteral("---"), 0};
    // The third argument is the profit. This bookmaker's 8 % gives a fee part of 0.03 once there
    // is a profit; at zero or in loss the old 0.03 is dropped to 0.
    EXPECT_DOUBLE_EQ(MPTiketu(victoria, 1.0, 0, 0.03), 0);
    EXPECT_DOUBLE_EQ(MPTiketu(victoria, 1.0, -100, 0.03), 0);
    EXPECT_NEAR(MPTiketu(victoria, 1.0, 50, 0), 0.03, 1e-12);
    EXPECT_DOUBLE_EQ(MPTiketu(betfair, 1.0, 0, 0.02), 0);
    // With a second argument below 1 an ordinary bookmaker behaves the same way: no part without
    // profit, 0.03 with it. At 1.0 the part applies even at zero profit.
    EXPECT_DOUBLE_EQ(MPTiketu(tipsport, 0.9, 0, 0.02), 0);
    EXPECT_NEAR(MPTiketu(tipsport, 0.9, 10, 0), 0.03, 1e-12);
    EXPECT_NEAR(MPTiketu(tipsport, 1.0, 0, 0), 0.03, 1e-12);
    EXPECT_DOUBLE_EQ(MPTiketu(neznama, 1.0, 0, 0.017), 0.017);  // an unknown bookmaker keeps it
}
