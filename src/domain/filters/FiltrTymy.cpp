/*
 * Packs team pairs into a binary file, 8 bytes each, and replaces the old file only when QSaveFile
 * commits.
 */
#include "domain/filters/FiltrTymy.h"

#include <QSaveFile>
#include <QtEndian>

bool UlozSeznamTymu(const QString& path, const QList<QPair<int, int>>& dvojice, QString* chyba)
{
    QByteArray data(dvojice.size() * 8, '\0');
    char* p = data.data();
    for (const auto& d : dvojice) {
        // Pair (1, 258) becomes 01 00 00 00 02 01 00 00 whatever the machine's byte order.
        qToLittleEndian<qint32>(d.first, p);
        qToLittleEndian<qint32>(d.second, p + 4);
        p += 8;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (chyba)
            *chyba = f.errorString();
        return false;
    }
    return true;
}
