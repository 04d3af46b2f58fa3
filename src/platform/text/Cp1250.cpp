#include "platform/text/Text.h"

#include <array>
#include <cstdint>

namespace ztext {

namespace {

// Upper half of Windows-1250. The bytes the code page leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 control of the same value,
// as Windows' own conversion does, so nothing is lost on a round trip.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Reverse map for the characters above U+007F that the code page holds; all of
// them lie below U+2200, so a flat table of that size answers in one step.
struct ReverseTable
{
    static constexpr int kSize = 0x2200;
    std::array<uint8_t, kSize> bytes{};
    ReverseTable()
    {
        for (int i = 0; i < 128; ++i)
            bytes[kHigh[i]] = uint8_t(0x80 + i);
    }
};

const ReverseTable& reverseTable()
{
    static const ReverseTable table;
    return table;
}

} // namespace

QByteArray toCp1250(const QString& text)
{
    const ReverseTable& rev = reverseTable();
    QByteArray out;
    out.resize(text.size());
    char* dst = out.data();
    qsizetype n = 0;
    const QChar* src = text.constData();
    const qsizetype len = text.size();
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t c = src[i].unicode();
        if (c < 0x80) {
            dst[n++] = char(c);
        } else if (c < ReverseTable::kSize && rev.bytes[c] != 0) {
            dst[n++] = char(rev.bytes[c]);
        } else {
            // A surrogate pair is one character: one '?' for both halves.
            if (QChar::isHighSurrogate(c) && i + 1 < len && src[i + 1].isLowSurrogate())
                ++i;
            dst[n++] = '?';
        }
    }
    out.resize(n);
    return out;
}

QString fromCp1250(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* dst = out.data();
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = src[i];
        dst[i] = QChar(b < 0x80 ? char16_t(b) : kHigh[b - 0x80]);
    }
    return out;
}

bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype len = bytes.size();
    qsizetype i = 0;
    while (i < len) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        uint32_t cp;
        uint32_t min;
        if ((b & 0xE0) == 0xC0) {
            extra = 1; cp = b & 0x1F; min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2; cp = b & 0x0F; min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3; cp = b & 0x07; min = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= len)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = p[i + k];
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

bool hasUtf8Bom(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF");
}

QByteArray encodeAnsiOrUtf8(const QString& text, bool* utf8)
{
    QByteArray bytes = toCp1250(text);
    // A character Windows-1250 cannot hold would come back as '?'.
    const bool fits = fromCp1250(bytes) == text;
    if (!fits)
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (utf8)
        *utf8 = !fits;
    return bytes;
}

QString decodeAnsiOrMarkedUtf8(const QByteArray& bytes)
{
    return hasUtf8Bom(bytes) ? QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3) : fromCp1250(bytes);
}

QString decodeAnsiOrUtf8(const QByteArray& bytes)
{
    if (hasUtf8Bom(bytes))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes);
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return fromCp1250(bytes);
}

} // namespace ztext
