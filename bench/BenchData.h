#pragma once
// An installed data folder in a temporary directory, with the data module connected to it.
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "store/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

struct BenchDataFolder {
    QTemporaryDir dir;
    Session session;
    TData& data = *(session.Data = std::make_unique<TData>(session));

    BenchDataFolder()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tickets = dir.path() + QStringLiteral("/TIKETY");
        InstallDatabase(tables, tickets);
        session.MakeCurrent();
        data.Connect(tables, tickets);
        Ses().Folders.SetDataFolder(dir.path());
    }
    ~BenchDataFolder()
    {
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;
};

// The league's average home, draw and away odds of each match of the copied Premier League
// slice (epl-odds.csv); rows without both win odds above 1 are left out.
struct EplAverage {
    double h, d, a;
};

inline std::vector<EplAverage> ReadEplAverages()
{
    std::vector<EplAverage> out;
    QFile f(QStringLiteral(ZONDAL_BENCH_DATA "/epl-odds.csv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList p = line.split(QLatin1Char(','));
        if (p.size() >= 3 && p[0].toDouble() > 1 && p[2].toDouble() > 1)
            out.push_back({p[0].toDouble(), p[1].toDouble(), p[2].toDouble()});
    }
    return out;
}
