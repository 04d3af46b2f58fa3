/*
 * Checks the helpers that keep several values in one byte, integer or blob: the result byte, the
 * cards byte, the season bits, the tip codes and the match blob. Each test starts from a literal
 * packed value, calls setters or readers on it and compares the whole value, so a setter that
 * disturbs neighbouring bits is caught. The blob tests build their input with bytes() and check
 * reading, writing and then both in a round trip. The tests share no state and can run in any
 * order.
 */
#include "store/PackedFields.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes ints so that values above 127, such as 0x9E or 200, can be listed beside characters
// without a narrowing error; the cast keeps the low eight bits.
QByteArray bytes(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b.append(static_cast<char>(x));
    return b;
}

TEST(ResultByte, UnpackAndSetKeepOtherBits)
{
    // 1 | 8 is code 1 in the low three bits plus the extra-time bit. Odehrano follows from the
    // code being nonzero.
    const TDBVysledek r = UnpackResult(1 | 8);
    EXPECT_TRUE(r.Prodlouzeni);
    EXPECT_FALSE(r.NaPenalty);
    EXPECT_TRUE(r.Odehrano);
    EXPECT_EQ(r.Vysledek, 1);
    // The byte is nonzero but its code bits are 0, so the match still counts as not played.
    EXPECT_FALSE(UnpackResult(0x40 | 0x20).Odehrano);

    // The byte goes 0x4C, 0x4A, 0x52, 0x12: the code is replaced rather than OR-ed in (4 | 2 would
    // give 6), and each flag changes alone.
    uint8_t b = 0x08 | 0x40 | 0x04;
    SetResultCode(b, 2);
    EXPECT_EQ(b, 0x08 | 0x40 | 0x02);
    SetOnPenalties(b, true);
    SetAfterExtraTime(b, false);
    EXPECT_EQ(b, 0x10 | 0x40 | 0x02);
    SetHasLineup(b, false);
    EXPECT_EQ(b, 0x10 | 0x02);
    uint8_t high = 0xA0;  // bits 5 and 7 have no meaning and stay
    SetResultCode(high, 4);
    SetAfterExtraTime(high, true);
    EXPECT_EQ(high, 0xA0 | 0x08 | 0x04);
    EXPECT_EQ(ByteOfVariant(QByteArray()), 0);
    // 201 is above 127, so a signed reading of the byte would come back negative.
    EXPECT_EQ(ByteOfVariant(ByteVariant(201)), 201);
}

TEST(CardsByte, MarksAndCards)
{
    uint8_t k = 0;
    SetYellowCard(k);
    SetTwoYellows(k);
    SetPlayerMark(k, 13);
    EXPECT_TRUE(HasYellowCard(k));
    EXPECT_FALSE(HasRedCard(k));
    EXPECT_TRUE(HasTwoYellows(k));
    EXPECT_EQ(PlayerMarkValue(k), 13);
    // 40 is clamped to 31, the largest five-bit mark; masking it would give 8.
    SetPlayerMark(k, 40);  // too large for five bits: never spills into bit 7's neighbours
    EXPECT_EQ(PlayerMarkValue(k), 31);
    EXPECT_TRUE(HasTwoYellows(k));
    EXPECT_TRUE(HasYellowCard(k));

    // The flag only chooses the brackets. Both forms begin with a space, so the text can be
    // appended directly to a name, and mark 0 gives no text at all.
    EXPECT_EQ(MarkText(13, true), QStringLiteral(" [6]"));
    EXPECT_EQ(MarkText(13, false), QStringLiteral(" 6"));
    EXPECT_EQ(MarkText(0, true), QString());
}

TEST(SeasonBits, WritersClearTheTopBit)
{
    // Setting the flag adds 0x0100 and drops 0x8000, while the 0x0002 already there stays.
    int c = 0x8000 | 0x0002;
    SetEntryHasPlayers(c, true);
    EXPECT_EQ(c, 0x0102);
    EXPECT_TRUE(EntryHasPlayers(c));
    EXPECT_TRUE(EntryHasScorers(c));
    EXPECT_FALSE(EntryHasLineups(c));
    int d = static_cast<int>(0x80000000u | 0x200u);
    SetDetPlayersTables(d, true);
    EXPECT_EQ(d, 0x201);
    EXPECT_TRUE(AwayGoalsInHeadToHead(d));
    EXPECT_FALSE(ExtraTimeOnlyInPlayOff(d));
    // Each setter replaces its own byte and leaves the other: 0x1234 becomes 0x1256, then 0x0756.
    int cas = 0x1234;
    SetLowByte(cas, 0x56);
    SetHighByte(cas, 0x07);
    EXPECT_EQ(cas, 0x0756);
    // A negative number loses its sign; a positive one such as 300 falls back to 1.
    EXPECT_EQ(NegatedOrOne(-5), 5);
    EXPECT_EQ(NegatedOrOne(-1), 1);
    EXPECT_EQ(NegatedOrOne(300), 1);
}

TEST(TipCodes, TextsBothWays)
{
    const struct { int code; const char16_t* text; } table[] = {
        {0, u" "}, {1, u"1"}, {2, u"10"}, {3, u"0"}, {4, u"02"}, {5, u"2"}, {6, u"12"},
        {7, u"M"}, {8, u"H"}, {9, u"A"}, {10, u"N"}, {20, u"?"},
    };
    for (const auto& t : table) {
        EXPECT_EQ(TipToText(t.code), QString::fromUtf16(t.text)) << t.code;
        EXPECT_EQ(TipFromText(QString::fromUtf16(t.text)), t.code) << t.code;
    }
    // Codes without a text give the same single space as code 0, so such a code is lost when
    // converted to text and back.
    EXPECT_EQ(TipToText(11), QStringLiteral(" "));
    EXPECT_EQ(TipToText(-1), QStringLiteral(" "));
    // The plus sign is a second spelling of code 5, which is written back as "2". Texts are
    // matched exactly: a trailing space makes "1 " unknown.
    EXPECT_EQ(TipFromText(u"+"), 5);
    EXPECT_EQ(TipFromText(u"-"), 0);
    EXPECT_EQ(TipFromText(u"1 "), 0);
    // On a ticket the minus sign means code 1, while TipFromText gives 0 for it.
    EXPECT_EQ(TicketTipFromText(u"-"), 1);
    EXPECT_EQ(TicketTipFromText(u"+"), 5);
    EXPECT_EQ(TicketTipFromText(u"02"), 4);
}

TEST(TipCodes, CameTrue)
{
    // A nonzero detail overrides the played result: 8 counts as a home win, 16 as a draw and 24 as
    // an away win. That is why {2, u"10", true, 8} comes true although the result code 2 is an
    // away win.
    const struct { int result; const char16_t* tip; bool played; int detail; bool expected; } table[] = {
        // home win after extra time (result byte 9) counts as a draw
        {9, u"1", true, 0, false}, {9, u"10", true, 0, true}, {9, u"0", true, 0, true},
        {9, u"02", true, 0, true}, {9, u"12", true, 0, false}, {9, u"2", true, 0, false},
        // on penalties as well
        {2 | 16, u"2", true, 0, false}, {2 | 16, u"02", true, 0, true},
        // regulation results
        {1, u"1", true, 0, true}, {1, u"12", true, 0, true}, {1, u"02", true, 0, false},
        {2, u"2", true, 0, true}, {2, u"10", true, 0, false}, {4, u"0", true, 0, true},
        {4, u"12", true, 0, false}, {4, u"M", true, 0, false},
        // correct tip "2" set by hand (detail 24) on a 0:0 draw
        {4, u"2", true, 24, true}, {4, u"02", true, 24, true}, {4, u"0", true, 24, false},
        {4, u"12", true, 24, true}, {1, u"1", true, 8, true}, {2, u"10", true, 8, true},
        {1, u"0", true, 16, true}, {1, u"1", true, 16, false},
        // not played or no tip
        {1, u"1", false, 0, false}, {1, u" ", true, 0, false}, {4, u" ", true, 24, false},
        {4, u"0", false, 24, false},
    };
    for (const auto& t : table) {
        const QString tip = QString::fromUtf16(t.tip);
        EXPECT_EQ(TipCameTrue(t.result, tip, t.played, t.detail), t.expected)
            << t.result << " " << tip.toStdString() << " " << t.detail;
    }
    // The text separates a lost tip ("False") from one that cannot be judged (empty), where
    // TipCameTrue returns false for both.
    EXPECT_EQ(TipResultText(9, u"0", true, 0), QStringLiteral("True"));
    EXPECT_EQ(TipResultText(9, u"1", true, 0), QStringLiteral("False"));
    EXPECT_EQ(TipResultText(9, u"1", false, 0), QString());
    EXPECT_EQ(TipResultText(9, u" ", true, 0), QString());
}

TEST(MatchBlob, Read)
{
    struct Case {
        const char* name;
        QByteArray blob;
        std::vector<int> sets;
        QString note;
        int value;
    };
    // Entries are a tag byte followed by data: 1 is a count and that many set bytes, 2 a note with
    // a one-byte length, 3 a one-byte value, 4 a note with a four-byte length, low byte first. A
    // blob that ends early keeps what was complete: count 5 with two bytes left gives two sets,
    // and a note length of 200 gives the two characters present.
    const Case cases[] = {
        {"empty", QByteArray(), {}, QString(), 0},
        {"old short note then place", bytes({2, 3, 'a', 'b', 'c', 3, 5}), {}, QStringLiteral("abc"), 5},
        {"unknown tag skipped one byte", bytes({9, 3, 7}), {}, QString(), 7},
        {"sets, place, long note", bytes({1, 2, 1, 130, 3, 4, 4, 2, 0, 0, 0, 'o', 'k'}), {1, 130}, QStringLiteral("ok"), 4},
        {"a length byte is never a tag", bytes({2, 1, 3, 3, 9}), {}, QStringLiteral("\x03"), 9},
        {"Windows-1250 note", bytes({4, 2, 0, 0, 0, 0x9E, 0xE1}), {}, QStringLiteral("žá"), 0},
        {"ends inside the set entry", bytes({1, 5, 1, 2}), {1, 2}, QString(), 0},
        {"ends after the tag", bytes({3}), {}, QString(), 0},
        {"long note length beyond the end", bytes({4, 200, 0, 0, 0, 'x', 'y'}), {}, QStringLiteral("xy"), 0},
        {"truncated note length", bytes({3, 1, 4, 2, 0}), {}, QString(), 1},
    };
    for (const Case& c : cases) {
        // The outputs start with leftovers, so the cases also prove that the reader resets
        // whatever the blob does not mention.
        TVyslTenis sets;
        sets.Pocet = 9;
        QString note = QStringLiteral("old");
        int value = -1;
        ReadMatchBlob(c.blob, sets, note, value);
        // Stops here on a wrong count, since the loop below compares the entries one by one on the
        // strength of it.
        ASSERT_EQ(sets.Pocet, c.sets.size()) << c.name;
        for (size_t i = 0; i < c.sets.size(); ++i)
            EXPECT_EQ(sets.Co[i], c.sets[i]) << c.name;
        EXPECT_EQ(note, c.note) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST(MatchBlob, SetCountAboveThirtyIsRejected)
{
    // 31 set bytes would overrun the 30-byte record: the entry is skipped, what follows is read.
    QByteArray blob = bytes({1, 31});
    // The filler bytes equal the set tag, so a reader that did not step over all 31 would take
    // them for new entries and miss the value 6 behind them.
    blob.append(QByteArray(31, char(1)));
    blob.append(bytes({3, 6}));
    TVyslTenis sets;
    QString note;
    int value = 0;
    ReadMatchBlob(blob, sets, note, value);
    EXPECT_EQ(sets.Pocet, 0);
    EXPECT_EQ(value, 6);

    // A huge count in a short blob reads nothing past the end.
    ReadMatchBlob(bytes({1, 250, 1, 2}), sets, note, value);
    // Unlike count 5 in the cases above, a count over the capacity drops the entry whole, even the
    // two bytes that are present. The value 6 of the previous read must be gone too.
    EXPECT_EQ(sets.Pocet, 0);
    EXPECT_EQ(value, 0);
}

TEST(MatchBlob, Write)
{
    TVyslTenis none;
    // Trailing white space is cut before the length is written, and an empty set list or a value
    // of 0 gets no entry.
    EXPECT_EQ(WriteMatchBlob(none, QStringLiteral("ok\r\n  "), 0), bytes({4, 2, 0, 0, 0, 'o', 'k'}));
    EXPECT_EQ(WriteMatchBlob(none, QString(), 0), QByteArray());
    EXPECT_EQ(WriteMatchBlob(none, QStringLiteral(" \r\n"), 0), QByteArray());
    TVyslTenis sets;
    sets.Pocet = 2;
    sets.Co[0] = 1;
    sets.Co[1] = 2;
    EXPECT_EQ(WriteMatchBlob(sets, QString(), 3), bytes({1, 2, 1, 2, 3, 3}));
    // Only the low byte of 0x105 is stored, and the length 1 counts encoded bytes: ř is the single
    // byte 0xF8 in Windows-1250.
    EXPECT_EQ(WriteMatchBlob(none, QStringLiteral("ř"), 0x105), bytes({3, 5, 4, 1, 0, 0, 0, 0xF8}));

    // What is written reads back.
    TVyslTenis back;
    QString note;
    int value = 0;
    ReadMatchBlob(WriteMatchBlob(sets, QStringLiteral("  poznámka\n"), 7), back, note, value);
    EXPECT_EQ(back.Pocet, 2);
    EXPECT_EQ(back.Co[1], 2);
    // Leading spaces belong to the note and survive; only the line end is trimmed.
    EXPECT_EQ(note, QStringLiteral("  poznámka"));
    EXPECT_EQ(value, 7);
}

}  // namespace
