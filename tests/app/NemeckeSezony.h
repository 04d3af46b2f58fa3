#pragma once
// The fixture's first-division seasons from a year on, as a compressed CSV file of their own
// (the form GermanImport::loadCsv reads).
#include "support/TestPaths.h"

#include <QFile>
#include <QString>

inline QString NemeckeSezony(const QString& folder, int odRoku)
{
    QFile in(FixturePath(QStringLiteral("results-germany-1963-2024.csv.qz")));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = qUncompress(in.readAll()).split('\n');
    QByteArray out = lines.value(0) + '\n';
    for (const QByteArray& l : lines) {
        const QList<QByteArray> c = l.split(',');
        if (c.size() >= 9 && c[1].toInt() >= odRoku && c[8].trimmed() == "\"1\"")
            out += l + '\n';
    }
    const QString path = folder + QStringLiteral("/bundesliga.csv.qz");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(qCompress(out));
    return path;
}
