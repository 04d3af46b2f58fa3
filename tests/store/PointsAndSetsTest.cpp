/*
 * Checks how a season's packed points scheme is unpacked and applied to single matches, and how
 * tennis set scores travel from text to bytes and back. The set tests use a fixture that installs
 * a small table of set codes as the global provider, so no database is needed. Texts are parsed
 * into numbers, looked up in that table and appended to a TVyslTenis record, which is then shown
 * directly or after passing through the match blob. The last test works on the displayed text
 * alone and needs no provider.
 */
#include "store/PointsAndSets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int Tenis = 303;

// Tennis rows as Sety.DB holds them: 1 = 6-4, 2 = 7-6 (tie-break), 3 = 6-0, 4 = 7-5.
class SetCodes : public ::testing::Test {
protected:
    // Must run before any packing or showing, since both look the codes up through the installed
    // provider. Sports other than Tenis get the empty table.
    void SetUp() override
    {
        // Each row is code, games of both sides and the tie-break flag. Codes 126 and 127 are
        // there for the upper limit: a reversed score is stored as code + 128, and 255 would then
        // be taken for a mark.
        tennis_.Rows = {{1, 6, 4, false}, {2, 7, 6, true}, {3, 6, 0, false}, {4, 7, 5, false}, {126, 9, 9, false}, {127, 8, 0, false}};
        InstallSetCodesProvider([this](int sport) -> const TSetCodes& { return sport == Tenis ? tennis_ : none_; });
    }
    // The provider captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { InstallSetCodesProvider(nullptr); }

    static std::vector<int> pack(QStringView text)
    {
        // Four bytes are the longest form of one set: code, tie-break mark and the points of both
        // sides.
        uint8_t out[4] = {};
        const int n = PackSetScoreText(Tenis, text, out);
        return std::vector<int>(out, out + n);
    }
    // There is no bounds check, so the list must not be longer than the record's capacity.
    static TVyslTenis entries(std::initializer_list<int> bytes)
    {
        TVyslTenis e;
        for (int b : bytes)
            e.Co[e.Pocet++] = static_cast<uint8_t>(b);
        return e;
    }

    TSetCodes tennis_;
    // A member rather than a local in the lambda, because the provider returns a reference that
    // has to outlive the call.
    TSetCodes none_;
};

TEST(PointsScheme, RozbalBody)
{
    // The number holds two-bit fields from the bottom: win, win after extra time, win on
    // penalties, draw, loss after extra time, loss. A zero in either special win means the same as
    // a normal win. Bits 12-13 equal to 1 set the volleyball rule for sport 307 but raise the win
    // by one for sport 10, so 4099 gives 3 in one and 4 in the other.
    const struct { int packed, sport; int win, winP, winNP, draw, lossP, loss; bool volley, svyc; } table[] = {
        {1 + (3 << 6), 10, 1, 1, 1, 3, 0, 0, false, false},
        {4099, 307, 3, 3, 3, 0, 0, 0, true, false},
        {4099, 10, 4, 4, 4, 0, 0, 0, false, false},
        {4096 + 3 + (2 << 2), 10, 4, 2, 4, 0, 0, 0, false, false},
        {3 + (2 << 2) + (1 << 4) + (1 << 6) + (1 << 8) + (0 << 10), 10, 3, 2, 1, 1, 1, 0, false, false},
        {8192 + 3, 307, 3, 3, 3, 0, 0, 0, false, true},  // bits 12-13 = 2: Swiss flag only
        {3 + (2 << 10), 10, 3, 3, 3, 0, 0, 2, false, false},
    };
    for (const auto& t : table) {
        TBodySouteze b;
        RozbalBody(t.packed, t.sport, b);
        EXPECT_EQ(b.ZaVyhru, t.win) << t.packed << "/" << t.sport;
        EXPECT_EQ(b.ZaVyhruP, t.winP) << t.packed;
        EXPECT_EQ(b.ZaVyhruNP, t.winNP) << t.packed;
        EXPECT_EQ(b.ZaRemizu, t.draw) << t.packed;
        EXPECT_EQ(b.ZaProhruP, t.lossP) << t.packed;
        EXPECT_EQ(b.ZaProhru, t.loss) << t.packed;
        EXPECT_EQ(b.BVolejbal, t.volley) << t.packed;
        EXPECT_EQ(b.BSvyc, t.svyc) << t.packed;
    }
}

TEST(PointsScheme, RozbalRozhoduje)
{
    TCoRozhoduje o;
    o.VzajemneVenku = true;
    // Criteria are packed three bits each, the first one lowest: 2 + (1 << 3) gives 2 and then 1.
    // Co is filled from index 1, so Co[Pocet] is the last one.
    RozbalRozhoduje(2 + (1 << 3), o);
    EXPECT_EQ(o.Pocet, 2);
    EXPECT_EQ(o.Co[1], 2);
    EXPECT_EQ(o.Co[2], 1);
    EXPECT_TRUE(o.VzajemneVenku);  // never touched
    RozbalRozhoduje(0, o);
    EXPECT_EQ(o.Pocet, 0);
    RozbalRozhoduje(1 + (2 << 3) + (0 << 6) + (3 << 9), o);  // a zero group ends the list
    EXPECT_EQ(o.Pocet, 2);
    RozbalRozhoduje(1 + (2 << 3) + (3 << 6) + (4 << 9) + (1 << 12) + (2 << 15), o);  // a sixth is ignored
    EXPECT_EQ(o.Pocet, 5);
    EXPECT_EQ(o.Co[5], 1);
}

TEST(PointsScheme, PointsOfOneMatch)
{
    TBodySouteze volley;
    RozbalBody(4099, 307, volley);  // 3 for a win, 0 for a loss, volleyball rule
    TBodySouteze hockey;
    // 3 points for a win, 2 for a win after extra time or on penalties, 1 for a draw and 1 for
    // losing after extra time or on penalties.
    RozbalBody(3 + (2 << 2) + (2 << 4) + (1 << 6) + (1 << 8), 10, hockey);
    auto res = [](int code, bool p = false, bool np = false) {
        TDBVysledek r;
        r.Vysledek = static_cast<uint8_t>(code);
        r.Odehrano = code != 0;
        r.Prodlouzeni = p;
        r.NaPenalty = np;
        return r;
    };
    // h and a are the score, home and away the expected points. Under the volleyball rule a 3:2
    // win gives 2 points and the loser 1, while 3:1 gives the full 3 and 0. Hockey at 3:2 still
    // gives 3 and 0, because there only the extra-time and penalty flags count.
    const struct { const TBodySouteze* b; TDBVysledek r; int h, a, home, away; } table[] = {
        {&volley, res(1), 3, 2, 2, 1},
        {&volley, res(1), 3, 1, 3, 0},
        {&volley, res(2), 2, 3, 1, 2},
        {&volley, res(2), 0, 3, 0, 3},
        {&hockey, res(1), 3, 2, 3, 0},
        {&hockey, res(1, true), 3, 2, 2, 1},
        {&hockey, res(2, false, true), 2, 3, 1, 2},
        {&hockey, res(4), 1, 1, 1, 1},
        {&hockey, res(0), 0, 0, 0, 0},
    };
    for (const auto& t : table) {
        // The functions both return the points and add them to the running total; totals that
        // start above zero show that they add and do not overwrite.
        int16_t home = 10, away = 20;
        EXPECT_EQ(PrictiBodyDomacim(home, t.r, *t.b, t.h, t.a), t.home) << t.h << ":" << t.a;
        EXPECT_EQ(PrictiBodyHostum(away, t.r, *t.b, t.h, t.a), t.away) << t.h << ":" << t.a;
        EXPECT_EQ(home, 10 + t.home);
        EXPECT_EQ(away, 20 + t.away);
    }
}

TEST(PointsScheme, SetMatchOutcome)
{
    // The score decides only while detail is 0. Otherwise 8, 16 and 24 force home win, draw and
    // away win, so 0:3 with detail 8 gives code 1.
    const struct { int h, a, detail, code; } table[] = {
        {2, 1, 0, 1}, {1, 2, 0, 2}, {1, 1, 0, 4}, {2, 1, 16, 4}, {0, 0, 24, 2}, {0, 3, 8, 1},
    };
    for (const auto& t : table) {
        // All three code bits start set, so a writer that only OR-ed the new code in would leave
        // 7. The two flags above them must survive.
        uint8_t r = 0x08 | 0x40 | 0x07;
        SetMatchOutcome(r, t.h, t.a, t.detail);
        EXPECT_EQ(r, 0x48 | t.code) << t.h << ":" << t.a << " det " << t.detail;
    }
}

TEST_F(SetCodes, ParseSetNumbers)
{
    // With bracket false the numbers outside brackets are read, with true those inside. A missing
    // number is -1 and keeps its side: in 7-6(5) the 5 belongs to the second player, in 6(5)-7 to
    // the first.
    const struct { const char16_t* text; bool bracket; int first, second; } table[] = {
        {u"7-6(5)", false, 7, 6}, {u"6(5)-7", false, 6, 7}, {u"7(7)-6(5)", false, 7, 6},
        {u"6-4a", false, 6, 4}, {u"6 a 4", false, -1, -1}, {u"6", false, 6, -1}, {u"", false, -1, -1},
        {u"[3] 6:2", false, 6, 2}, {u"6-(5", false, 6, -1},
        {u"7-6(5)", true, -1, 5}, {u"7-6 (5)", true, -1, 5}, {u"7(7)-6(5)", true, 7, 5},
        {u"6(5)-7", true, 5, -1}, {u"6-4", true, -1, -1}, {u"6{10}-7{12}", true, 10, 12},
    };
    for (const auto& t : table) {
        const auto [a, b] = ParseSetNumbers(QString::fromUtf16(t.text), t.bracket);
        EXPECT_EQ(a, t.first) << QString::fromUtf16(t.text).toStdString() << " bracket " << t.bracket;
        EXPECT_EQ(b, t.second) << QString::fromUtf16(t.text).toStdString() << " bracket " << t.bracket;
    }
}

TEST_F(SetCodes, PackOneSet)
{
    // A known score is one byte, plus 128 when the sides are reversed: 6-7 is 2 + 128 = 130. Mark
    // 254 is followed by the tie-break points in the order of the text, with 255 for a side not
    // given. A score without a code is written out after mark 255, as in 255, 8, 7. Text without
    // two usable numbers gives no bytes, and neither does 300, which does not fit a byte.
    const struct { const char16_t* text; std::vector<int> bytes; } table[] = {
        {u"7-6(5)", {2, 254, 255, 5}},
        {u"6(5)-7", {130, 254, 5, 255}},
        {u"7(7)-6(5)", {2, 254, 7, 5}},
        {u"6-7", {130}},
        {u"6-4", {1}},
        {u"4-6", {129}},
        {u"6-4a", {1}},
        {u"8-7", {255, 8, 7}},
        {u"6 a 4", {}},
        {u"6", {}},
        {u"9-9", {126}},
        {u"300-1", {}},
        {u"0-8", {255, 0, 8}},  // code 127 reversed would collide with the marks
    };
    for (const auto& t : table)
        EXPECT_EQ(pack(QString::fromUtf16(t.text)), t.bytes) << QString::fromUtf16(t.text).toStdString();
    bool tb = false;
    EXPECT_EQ(SetCodeOfScore(Tenis, 7, 6, tb), 2);
    EXPECT_TRUE(tb);
    // 255 is the answer for a score that has no code, which is why it cannot serve as one.
    EXPECT_EQ(SetCodeOfScore(Tenis, 1, 1, tb), 255);
    EXPECT_EQ(SetCodeOfScore(10, 6, 4, tb), 255);  // no rows for the sport
    int h = 0, a = 0;
    EXPECT_TRUE(SetScoreByCode(Tenis, 4, h, a));
    EXPECT_EQ(h, 7);
    EXPECT_EQ(a, 5);
    EXPECT_FALSE(SetScoreByCode(Tenis, 99, h, a));
}

TEST_F(SetCodes, PackTextsAndShow)
{
    TTextySetu texty;
    texty.Skrec = true;
    texty.Pocet = 3;
    texty.Sety[0] = QStringLiteral("6-4");
    texty.Sety[1] = QStringLiteral("7-6(5)");
    texty.Sety[2] = QStringLiteral("x");
    texty.Sety[3] = QStringLiteral("6-0");  // beyond the number of sets
    TVyslTenis e;
    PackSetScoreTexts(Tenis, e, texty);
    // One byte for 6-4, four for 7-6(5), none for the unreadable "x" and the closing 253, which
    // stands for Skrec and is shown as "skr.".
    ASSERT_EQ(e.Pocet, 6);
    EXPECT_EQ(std::vector<int>(e.Co, e.Co + 6), (std::vector<int>{1, 2, 254, 255, 5, 253}));
    EXPECT_EQ(SetScoresText(e, Tenis), QStringLiteral("6-4, 7-6 (5) skr."));
    // Mirroring swaps the two sides within each set; the sets keep their order.
    EXPECT_EQ(SetScoresText(e, Tenis, true), QStringLiteral("4-6, 6-7 (5) skr."));

    // Through the blob.
    const QByteArray blob = WriteMatchBlob(entries({1, 2, 254, 7, 5, 253}), QStringLiteral("pozn."), 0);
    EXPECT_EQ(SetScoresText(blob, Tenis), QStringLiteral("6-4, 7-6 (7-5) skr."));
    EXPECT_EQ(SetScoresTextMirrored(blob, Tenis), QStringLiteral("4-6, 6-7 (5-7) skr."));
    EXPECT_EQ(SetScoresText(QByteArray(), Tenis), QString());

    // Damaged entries end the walk, but sets already read stay: a tie-break cut short still shows
    // its 7-6, only without the bracket. With both points given as 255 there is no bracket either.
    const struct { TVyslTenis e; const char16_t* text; const char16_t* mirrored; } table[] = {
        {entries({130}), u"6-7", u"7-6"},
        {entries({255, 8, 7}), u"8-7", u"7-8"},
        {entries({3, 99, 1}), u"6-0", u"0-6"},          // 99 is no code: the walk ends
        {entries({1, 0, 1}), u"6-4", u"4-6"},
        {entries({130, 254, 5, 255}), u"6-7 (5)", u"7-6 (5)"},
        {entries({2, 254, 255, 255}), u"7-6", u"6-7"},
        {entries({255, 8}), u"", u""},                   // an explicit set cut short
        {entries({2, 254, 7}), u"7-6", u"6-7"},
    };
    for (const auto& t : table) {
        EXPECT_EQ(SetScoresText(t.e, Tenis), QString::fromUtf16(t.text));
        EXPECT_EQ(SetScoresText(t.e, Tenis, true), QString::fromUtf16(t.mirrored));
    }
    // Without the set codes of the sport nothing can be read.
    EXPECT_EQ(SetScoresText(entries({1, 2}), 10), QString());
}

TEST_F(SetCodes, PackNeverOverflowsTheRecord)
{
    TVyslTenis e;
    for (int i = 0; i < 20; ++i)
        AppendSetScore(Tenis, e, u"7-6(7)");
    EXPECT_LE(e.Pocet, TVyslTenis::Kapacita);
    // Each set takes four bytes, so seven fit the 30-byte record. The eighth would need 32 and is
    // left out whole instead of being cut after two bytes.
    EXPECT_EQ(e.Pocet, 28);
}

TEST(SetTexts, SetsWonAndGames)
{
    // Tie-break points in brackets are not games: the first row sums to 6 + 3 + 7 = 16 and 4 + 6 +
    // 6 = 16. A level set such as 6-6 counts for neither side but its games are still added.
    const struct { const char16_t* text; const char16_t* won; int home, away; } table[] = {
        {u"6-4, 3-6, 7-6 (7-5)", u"2:1", 16, 16},
        {u"11-9, 6-3", u"2:0", 17, 12},
        {u"6-4, 7-6 (7-5)", u"2:0", 13, 10},
        {u"6-6", u"0:0", 6, 6},
        {u"6", u"0:0", 0, 0},
        {u"", u"0:0", 0, 0},
        {u"6-x, 7-5", u"0:1", 6, 0},  // a number that is not one ends the sums
    };
    for (const auto& t : table) {
        const QString s = QString::fromUtf16(t.text);
        EXPECT_EQ(SetsWonText(s), QString::fromUtf16(t.won)) << s.toStdString();
        // Starting at -1 shows that both sums are written even when the text is empty.
        int h = -1, a = -1;
        SumSetGames(s, h, a);
        EXPECT_EQ(h, t.home) << s.toStdString();
        EXPECT_EQ(a, t.away) << s.toStdString();
    }
}

}  // namespace
