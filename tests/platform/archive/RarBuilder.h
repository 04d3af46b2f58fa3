#pragma once
// Small stored (uncompressed) RAR 4 archives for tests, written the way the format note of the
// project describes: marker, main header, one header and the raw data per file, end block.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

namespace rartest {

inline uint32_t crc32(const QByteArray& data)
{
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline void le16(QByteArray& a, uint16_t v)
{
    a.append(char(v & 0xFF));
    a.append(char(v >> 8));
}
inline void le32(QByteArray& a, uint32_t v)
{
    le16(a, uint16_t(v & 0xFFFF));
    le16(a, uint16_t(v >> 16));
}

// The archive holding `files` (name, content) stored as they are.
inline QByteArray storedRar(const QList<QPair<QString, QByteArray>>& files)
{
    QByteArray out = QByteArray::fromHex("526172211A0700");
    out += QByteArray::fromHex("CF907300000D00000000000000");
    for (const auto& [name, content] : files) {
        const QByteArray n = name.toLatin1();
        QByteArray h;  // from HEAD_TYPE on
        h.append(char(0x74));
        le16(h, 0x8000);
        le16(h, uint16_t(32 + n.size()));
        le32(h, uint32_t(content.size()));
        le32(h, uint32_t(content.size()));
        h.append(char(0));  // HOST_OS MS-DOS
        le32(h, crc32(content));
        le32(h, 0x58221883u);  // a DOS date and time
        h.append(char(20));
        h.append(char(0x30));
        le16(h, uint16_t(n.size()));
        le32(h, 0x20);
        h += n;
        QByteArray blok;
        le16(blok, uint16_t(crc32(h) & 0xFFFF));
        blok += h;
        out += blok + content;
    }
    out += QByteArray::fromHex("C43D7B00400700");
    return out;
}

}  // namespace rartest
