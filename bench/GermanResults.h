#pragma once
// The German league results 1963-2024 imported into a fresh data folder as seasons (one per
// season and tier, sport 301): teams of the register, and played matches.
#include "data/DataSchema.h"
#include "data/DataVse.h"
#include "platform/db/Table.h"
#include "platform/ui/Clock.h"
#include "shell/Globals.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <stdexcept>
#include <vector>

#ifndef ZONDAL_BENCH_DATA
#define ZONDAL_BENCH_DATA "bench/data"
#endif

struct GermanResults {
    QTemporaryDir dir;
    TData* data = nullptr;
    int firstDay = 0, lastDay = 0, matches = 0;
    std::vector<int> seasonCodes;  // in the order of first appearance

    GermanResults()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tikety = dir.path() + QStringLiteral("/TIKETY");
        SetDataFolder(dir.path());
        InstallDatabase(tables, tikety);
        data = new TData;
        Data = data;
        data->Connect(tables, tikety);
        load();
    }

    // The compressed text: team names, then date,season,tier,home,visitor,goals,goals.
    void load()
    {
        QFile f(QStringLiteral(ZONDAL_BENCH_DATA "/germany-results.qz"));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("bench data missing: " ZONDAL_BENCH_DATA "/germany-results.qz");
        const QList<QByteArray> lines = qUncompress(f.readAll()).split('\n');
        int i = 0;
        while (lines[i].startsWith('#'))
            ++i;
        const int teamCount = lines[i++].toInt();
        zdb::Database& db = data->DBZon;
        zdb::Transaction tx(db);
        std::vector<int> teams;
        {
            zdb::Table t(&db, QStringLiteral("TYMSESK"));
            t.open();
            for (int k = 0; k < teamCount; ++k, ++i) {
                t.append();
                t.field(QStringLiteral("TYM")).setString(QString::fromUtf8(lines[i]));
                t.field(QStringLiteral("Seskupeni")).setInt(1);
                t.post();
                teams.push_back(t.field(QStringLiteral("Kod")).asInt());
            }
        }
        std::map<std::pair<int, int>, int> seasons;  // (season, tier) -> code
        zdb::Table s(&db, QStringLiteral("Souteze"));
        s.open();
        zdb::Table z(&db, QStringLiteral("Zapasy"));
        z.open();
        firstDay = 1 << 30;
        for (; i < lines.size(); ++i) {
            const QList<QByteArray> c = lines[i].split(',');
            if (c.size() < 7)
                continue;
            const std::pair<int, int> key{c[1].toInt(), c[2].toInt()};
            auto it = seasons.find(key);
            if (it == seasons.end()) {
                s.append();
                s.field(QStringLiteral("Nazev")).setString(QStringLiteral("%1. Bundesliga %2").arg(key.second).arg(key.first));
                s.field(QStringLiteral("Liga")).setInt(key.second);
                s.field(QStringLiteral("KodSport")).setInt(301);
                s.field(QStringLiteral("Sezona")).setInt(key.first);
                s.post();
                it = seasons.emplace(key, s.field(QStringLiteral("Kod souteze")).asInt()).first;
                seasonCodes.push_back(it->second);
            }
            const QDate d = QDate::fromString(QString::fromLatin1(c[0]), QStringLiteral("yyyyMMdd"));
            const int day = static_cast<int>(zui::toDayNumber(d));
            firstDay = std::min(firstDay, day);
            lastDay = std::max(lastDay, day);
            z.append();
            z.field(QStringLiteral("Datum")).setFloat(day);
            z.field(QStringLiteral("Soutez")).setInt(it->second);
            z.field(QStringLiteral("KodDom")).setInt(teams[c[3].toInt()]);
            z.field(QStringLiteral("KodHos")).setInt(teams[c[4].toInt()]);
            z.field(QStringLiteral("GoluDomaci")).setInt(c[5].toInt());
            z.field(QStringLiteral("GoluHoste")).setInt(c[6].toInt());
            z.field(QStringLiteral("Odehrano")).setBool(true);
            z.post();
            ++matches;
        }
        tx.commit();
    }
};
