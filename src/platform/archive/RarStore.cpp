/*
 * Builds a whole RAR archive in memory and writes it out in one go. Each file adds a header,
 * assembled apart so that its checksum can precede it, and then its unchanged bytes. Multi-byte
 * numbers are appended lowest byte first.
 */
#include "platform/archive/RarStore.h"
#include "platform/text/Clock.h"

#include <QSaveFile>
#include <array>

namespace zarch {

namespace {

void le16(QByteArray& a, uint16_t v)
{
    a.append(char(v & 0xFF));
    a.append(char(v >> 8));
}

void le32(QByteArray& a, uint32_t v)
{
    le16(a, uint16_t(v & 0xFFFF));
    le16(a, uint16_t(v >> 16));
}

// MS-DOS date and time; the format starts in 1980.
uint32_t dosTime(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime h = t.time();
    // Earlier years would go negative in the year field, so they become 1 January 1980, midnight.
    if (d.year() < 1980)
        return (1u << 21) | (1u << 16);
    // Seconds are kept in steps of two. Example: 2024-03-15 13:45:30 packs 44, 3, 15, 13, 45 and
    // 15 into 0x586F6DAF.
    return (uint32_t(d.year() - 1980) << 25) | (uint32_t(d.month()) << 21) | (uint32_t(d.day()) << 16)
           | (uint32_t(h.hour()) << 11) | (uint32_t(h.minute()) << 5) | uint32_t(h.second() / 2);
}

}  // namespace

uint32_t Crc32(const QByteArray& data)
{
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    // Starting from all ones and inverting at the end makes empty data give 0.
    for (unsigned char b : data)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return ~c;
}

QByteArray StoredRar(const QList<RarEntry>& files)
{
    QByteArray out = QByteArray::fromHex("526172211A0700");
    out += QByteArray::fromHex("CF907300000D00000000000000");
    for (const RarEntry& e : files) {
        QString name = e.name;
        name.replace(QLatin1Char('/'), QLatin1Char('\\'));
        bool ascii = true;
        for (QChar ch : name)
            ascii = ascii && ch.unicode() < 128;
        const QByteArray n = ascii ? name.toLatin1() : name.toUtf8();
        uint16_t flags = 0x8000;
        if (!ascii)
            flags |= 0x0200;
        QByteArray h;  // from HEAD_TYPE on
        h.append(char(0x74));
        le16(h, flags);
        // The 32 covers the 30 fixed bytes in `h` and the two checksum bytes put before it;
        // "a.txt" gives 37. A new header field must be added to this number.
        le16(h, uint16_t(32 + n.size()));
        le32(h, uint32_t(e.content.size()));
        // Written twice because the packed and the unpacked size are equal for stored data.
        le32(h, uint32_t(e.content.size()));
        h.append(char(0));  // MS-DOS host, DOS attributes
        le32(h, e.content.isEmpty() ? 0 : Crc32(e.content));
        le32(h, dosTime(e.modified.isValid() ? e.modified : ztext::clockNow()));
        h.append(char(20));
        h.append(char(0x30));  // stored
        le16(h, uint16_t(n.size()));
        le32(h, 0x20);
        h += n;
        le16(out, uint16_t(Crc32(h) & 0xFFFF));
        out += h;
        out += e.content;
    }
    out += QByteArray::fromHex("C43D7B00400700");
    return out;
}

bool WriteStoredRar(const QString& path, const QList<RarEntry>& files, QString* error)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile f(path);
    const QByteArray data = StoredRar(files);
    if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit())
        return true;
    if (error)
        *error = f.errorString();
    return false;
}

}  // namespace zarch
