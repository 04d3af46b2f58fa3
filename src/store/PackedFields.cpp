/*
 * Packs match facts into bytes and words, turns tip codes into text and back, and builds and
 * parses the tagged byte string that holds a match's set codes, a number and a note. The bit
 * setters mask out their own bits first, so other values in the same column survive. Judging a tip
 * starts from the tip set by hand in the match detail and falls back to the result byte. The blob
 * readers share one parser and differ only in the outputs they pass to it. No state is kept
 * between calls.
 */
#include "store/PackedFields.h"

#include "platform/text/Text.h"

#include <algorithm>
#include <cstring>

uint8_t ByteOfVariant(const QByteArray& value)
{
    return value.isEmpty() ? 0 : static_cast<uint8_t>(value.at(0));
}

QByteArray ByteVariant(uint8_t b)
{
    return QByteArray(1, static_cast<char>(b));
}

void SetAfterExtraTime(uint8_t& r, bool on)
{
    r = on ? (r | 0x08) : (r & ~0x08);
}

void SetOnPenalties(uint8_t& r, bool on)
{
    r = on ? (r | 0x10) : (r & ~0x10);
}

void SetHasLineup(uint8_t& r, bool on)
{
    r = on ? (r | 0x40) : (r & ~0x40);
}

void SetResultCode(uint8_t& r, int code)
{
    // The mask keeps the flags while the old code is replaced: 0x4A (line-up, extra time, away
    // win) with code 4 becomes 0x4C.
    r = static_cast<uint8_t>((r & 0xF8) | (code & 0x07));
}

void SetPlayerMark(uint8_t& k, int mark)
{
    mark = std::clamp(mark, 0, 31);
    // 0x83 covers the three card bits, and the mark fills bits 2 to 6 between them. Mark 13 on
    // 0x81 gives 0x81 | 0x34 = 0xB5. Without the clamp, 32 would spill into the two-yellows bit.
    k = static_cast<uint8_t>((k & 0x83) | (mark << 2));
}

QString MarkText(int markValue, bool bracketed)
{
    if (markValue == 0)
        return QString();
    // Integer division drops the half, so a stored 13 prints as 6, and 1 prints as 0 rather than
    // as no mark.
    const QString n = QString::number(markValue / 2);
    return bracketed ? QStringLiteral(" [") + n + QLatin1Char(']') : QLatin1Char(' ') + n;
}

void SetEntryHasPlayers(int& coZadat, bool on)
{
    coZadat = on ? (coZadat | 0x0100) : (coZadat & ~0x0100);
    coZadat &= ~0x8000;
}

void SetDetPlayersTables(int& det, bool on)
{
    det = on ? (det | 1) : (det & ~1);
    // With the top bit gone the stored value is never negative.
    det &= 0x7FFFFFFF;
}

// --- Tips ---------------------------------------------------------------------------------

QString TipToText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("1");
    case 2: return QStringLiteral("10");
    case 3: return QStringLiteral("0");
    case 4: return QStringLiteral("02");
    case 5: return QStringLiteral("2");
    case 6: return QStringLiteral("12");
    case 7: return QStringLiteral("M");
    case 8: return QStringLiteral("H");
    case 9: return QStringLiteral("A");
    case 10: return QStringLiteral("N");
    case 20: return QStringLiteral("?");
    default: return QStringLiteral(" ");
    }
}

// Inverse of TipToText for its texts; the blank it gives for no tip comes back as 0. "+" is
// accepted as a second spelling of 5.
int TipFromText(QStringView t)
{
    if (t.size() == 1) {
        switch (t[0].unicode()) {
        case u'1': return 1;
        case u'0': return 3;
        case u'2': return 5;
        case u'+': return 5;
        case u'M': return 7;
        case u'H': return 8;
        case u'A': return 9;
        case u'N': return 10;
        case u'?': return 20;
        default: return 0;
        }
    }
    if (t == u"10") return 2;
    if (t == u"02") return 4;
    if (t == u"12") return 6;
    return 0;
}

int TicketTipFromText(QStringView t)
{
    if (t == u"-")
        return 1;
    return TipFromText(t);
}

bool TipCameTrue(int result, QStringView tip, bool played, int detail)
{
    if (!played || tip == u" ")
        return false;
    // A tip set by hand settles the matter before the score or the extra-time flags are looked at.
    // With 0x08 in the detail, tip "1" comes true even if the result byte says draw.
    const int spravny = CorrectTipOfDetail(detail);
    if (spravny != 0) {
        switch (spravny) {
        case 1: return tip == u"1" || tip == u"10" || tip == u"12";
        case 3: return tip == u"0" || tip == u"10" || tip == u"02";
        case 5: return tip == u"02" || tip == u"12" || tip == u"2";
        default: return false;
        }
    }
    const int outcome = ResultCode(result);
    // A result reached after extra time or on penalties counts as a draw.
    const bool late = AfterExtraTime(result) || OnPenalties(result);
    // Example: 0x09 is a home win after extra time, so "1" and "12" fail while "0", "10" and "02"
    // come true.
    if (tip == u"1") return outcome == 1 && !late;
    if (tip == u"2") return outcome == 2 && !late;
    if (tip == u"12") return (outcome == 1 || outcome == 2) && !late;
    if (tip == u"0") return outcome == 4 || late;
    if (tip == u"10") return outcome == 1 || outcome == 4 || late;
    if (tip == u"02") return outcome == 2 || outcome == 4 || late;
    return false;
}

QString TipResultText(int result, QStringView tip, bool played, int detail)
{
    // The test is repeated here because TipCameTrue answers false both for a lost tip and for no
    // tip or an unplayed match; only the latter two must give an empty text.
    if (!played || tip == u" ")
        return QString();
    return TipCameTrue(result, tip, played, detail) ? QStringLiteral("True") : QStringLiteral("False");
}

// --- Match blob ---------------------------------------------------------------------------

namespace {

// Walks the entries from tag to tag. A null output means that its entry is stepped over but not
// stored, so p must advance either way. Lengths are cut to the bytes left, which keeps p from
// passing end. If a tag occurs twice, the later entry wins.
void readBlob(const QByteArray& blob, TVyslTenis* sets, QString* note, int* value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(blob.constData());
    const auto* end = p + blob.size();
    while (p < end) {
        const uint8_t tag = *p++;
        switch (tag) {
        case 1: {
            if (p >= end)
                return;
            const size_t n = *p++;
            const size_t k = std::min<size_t>(n, static_cast<size_t>(end - p));
            // A count that does not fit the record is rejected; its bytes are skipped.
            if (n <= TVyslTenis::Kapacita && sets) {
                std::memcpy(sets->Co, p, k);
                sets->Pocet = static_cast<uint8_t>(k);
            }
            p += k;
            break;
        }
        case 2: {
            if (p >= end)
                return;
            const size_t n = *p++;
            const size_t k = std::min<size_t>(n, static_cast<size_t>(end - p));
            if (note)
                *note = ztext::fromCp1250(QByteArray::fromRawData(reinterpret_cast<const char*>(p), static_cast<qsizetype>(k)));
            p += k;
            break;
        }
        case 3:
            if (p >= end)
                return;
            if (value)
                *value = (*value & ~0xFF) | *p;
            ++p;
            break;
        case 4: {
            if (end - p < 4)
                return;
            const uint32_t n = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
            p += 4;
            const size_t k = std::min<size_t>(n, static_cast<size_t>(end - p));
            if (note)
                *note = ztext::fromCp1250(QByteArray::fromRawData(reinterpret_cast<const char*>(p), static_cast<qsizetype>(k)));
            p += k;
            break;
        }
        default:
            break;  // unknown tag: skipped as one byte
        }
    }
}

}  // namespace

void ReadMatchBlob(const QByteArray& blob, TVyslTenis& sets, QString& note, int& value)
{
    // The parser writes only what it finds, so results left from an earlier match would remain
    // without these resets.
    value = 0;
    sets.Pocet = 0;
    note.clear();
    readBlob(blob, &sets, &note, &value);
}

void ReadMatchBlobSets(const QByteArray& blob, TVyslTenis& sets)
{
    sets.Pocet = 0;
    readBlob(blob, &sets, nullptr, nullptr);
}

int ReadMatchBlobValue(const QByteArray& blob)
{
    int value = 0;
    readBlob(blob, nullptr, nullptr, &value);
    return value;
}

// Writes tags 1, 3 and 4 and leaves out empty parts, so a match without any data gives an empty
// array. Codes 7 and 8 with the note "ab" become 01 02 07 08 04 02 00 00 00 61 62. Notes get the
// four-byte length of tag 4; the short form, tag 2, is only read.
QByteArray WriteMatchBlob(const TVyslTenis& sets, const QString& note, int value)
{
    QByteArray out;
    if (sets.Pocet != 0) {
        const int n = std::min<int>(sets.Pocet, TVyslTenis::Kapacita);
        out.append(char(1));
        out.append(char(n));
        out.append(reinterpret_cast<const char*>(sets.Co), n);
    }
    if (value != 0) {
        out.append(char(3));
        out.append(static_cast<char>(value & 0xFF));
    }
    qsizetype len = note.size();
    while (len > 0) {
        const QChar c = note.at(len - 1);
        if (c != u'\n' && c != u'\r' && c != u' ')
            break;
        --len;
    }
    if (len > 0) {
        const QByteArray text = ztext::toCp1250(note.left(len));
        // The length counts encoded bytes, low byte first, as the parser expects.
        const auto n = static_cast<uint32_t>(text.size());
        out.append(char(4));
        out.append(static_cast<char>(n & 0xFF));
        out.append(static_cast<char>((n >> 8) & 0xFF));
        out.append(static_cast<char>((n >> 16) & 0xFF));
        out.append(static_cast<char>((n >> 24) & 0xFF));
        out.append(text);
    }
    return out;
}
