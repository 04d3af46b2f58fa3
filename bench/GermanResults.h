#pragma once
// The German league results 1963-2024 imported as seasons (one per season and tier, sport
// 301): teams of the register, and played matches.
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "store/Session.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <stdexcept>
#include <vector>

#ifndef ZONDAL_BENCH_DATA
#define ZONDAL_BENCH_DATA "bench/data"
#endif

// Imports the compressed text (team names, then date,season,tier,home,visitor,goals,goals) into
// the data module's database in one transaction.
struct GermanImport {
    int firstDay = 0, lastDay = 0, matches = 0;
    std::vector<int> seasonCodes;                 // in the order of first appearance
    std::map<std::pair<int, int>, int> seasons;   // (season year, tier or division) -> season code
    std::vector<int> teams;                       // team number of the file -> team code
    std::map<QString, int> teamByName;            // team codes of the CSV file

    // One match of the original CSV file (Date, Season, home, visitor, FT, hgoal, vgoal, tier,
    // division); division 1 is "1", 2 is "2", 3 "2North", 4 "2South".
    struct CsvRow {
        QDate date;
        int season = 0, division = 0, homeGoals = 0, awayGoals = 0;
        QString home, visitor;
    };
    // The rows of the CSV file kept compressed (qCompress) in `file`.
    static std::vector<CsvRow> csvRows(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("German results missing: " + file.toStdString());
        std::vector<CsvRow> rows;
        const QList<QByteArray> lines = qUncompress(f.readAll()).split('\n');
        static const QStringList divisions{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2North"),
                                           QStringLiteral("2South")};
        for (int i = 1; i < lines.size(); ++i) {
            QStringList c = QString::fromUtf8(lines[i]).trimmed().split(QLatin1Char(','));
            if (c.size() < 9)
                continue;
            for (QString& x : c)
                x.remove(QLatin1Char('"'));
            CsvRow r;
            r.date = QDate::fromString(c[0], QStringLiteral("yyyy-MM-dd"));
            r.season = c[1].toInt();
            r.home = c[2];
            r.visitor = c[3];
            r.homeGoals = c[5].toInt();
            r.awayGoals = c[6].toInt();
            r.division = static_cast<int>(divisions.indexOf(c[8])) + 1;
            rows.push_back(r);
        }
        return rows;
    }

    // The compressed text: team names, then date,season,tier,home,visitor,goals,goals.
    void load(TData& data, const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("German results missing: " + file.toStdString());
        const QList<QByteArray> lines = qUncompress(f.readAll()).split('\n');
        int i = 0;
        while (lines[i].startsWith('#'))
            ++i;
        const int teamCount = lines[i++].toInt();
        zdb::Database& db = data.DBZon;
        zdb::Transaction tx(db);
        {
            zdb::Table t(&db, QStringLiteral("TYMSESK"));
            t.open();
            for (int k = 0; k < teamCount; ++k, ++i)
                teams.push_back(addTeam(t, QString::fromUtf8(lines[i])));
        }
        Tables tables(db);
        for (; i < lines.size(); ++i) {
            const QList<QByteArray> c = lines[i].split(',');
            if (c.size() < 7)
                continue;
            addMatch(tables, QDate::fromString(QString::fromLatin1(c[0]), QStringLiteral("yyyyMMdd")), c[1].toInt(),
                     c[2].toInt(), teams[c[3].toInt()], teams[c[4].toInt()], c[5].toInt(), c[6].toInt());
        }
        tx.commit();
    }

    // The CSV file: a season per year and division.
    void loadCsv(TData& data, const QString& file)
    {
        zdb::Database& db = data.DBZon;
        zdb::Transaction tx(db);
        zdb::Table t(&db, QStringLiteral("TYMSESK"));
        t.open();
        auto code = [&](const QString& name) {
            auto it = teamByName.find(name);
            if (it == teamByName.end())
                it = teamByName.emplace(name, addTeam(t, name)).first;
            return it->second;
        };
        Tables tables(db);
        for (const CsvRow& r : csvRows(file))
            addMatch(tables, r.date, r.season, r.division, code(r.home), code(r.visitor), r.homeGoals, r.awayGoals);
        tx.commit();
    }

    // What a league season needs beyond its matches: its teams' rows, the outcome byte of every
    // match, 2 points a win up to the 1994 season and 3 from 1995, and a tie-break order.
    void prepareLeagueTables(TData& data, int hodnoceni) const
    {
        zdb::Database& db = data.DBZon;
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("INSERT OR IGNORE INTO Tymy (Soutez, KodTymu, VychSila) SELECT DISTINCT Soutez, KodDom, 0 "
                               "FROM Zapasy UNION SELECT DISTINCT Soutez, KodHos, 0 FROM Zapasy"));
        db.exec(QStringLiteral("UPDATE Zapasy SET Vysledek = CASE WHEN GoluDomaci > GoluHoste THEN x'01' "
                               "WHEN GoluDomaci < GoluHoste THEN x'02' ELSE x'04' END"));
        db.exec(QStringLiteral("UPDATE Souteze SET Body = CASE WHEN Sezona <= 1994 THEN 66 ELSE 67 END, Hodnoceni = ?, "
                               "Kola = 1"),
                {hodnoceni});
        tx.commit();
    }

private:
    struct Tables {
        zdb::Table s, z;
        explicit Tables(zdb::Database& db) : s(&db, QStringLiteral("Souteze")), z(&db, QStringLiteral("Zapasy"))
        {
            s.open();
            z.open();
        }
    };
    static int addTeam(zdb::Table& t, const QString& name)
    {
        t.append();
        t.field(QStringLiteral("TYM")).setString(name);
        t.field(QStringLiteral("Seskupeni")).setInt(1);
        t.post();
        return t.field(QStringLiteral("Kod")).asInt();
    }
    void addMatch(Tables& t, const QDate& d, int year, int tier, int home, int away, int homeGoals, int awayGoals)
    {
        const std::pair<int, int> key{year, tier};
        auto it = seasons.find(key);
        if (it == seasons.end()) {
            t.s.append();
            t.s.field(QStringLiteral("Nazev")).setString(QStringLiteral("%1. Bundesliga %2").arg(tier).arg(year));
            t.s.field(QStringLiteral("Liga")).setInt(tier);
            t.s.field(QStringLiteral("KodSport")).setInt(301);
            t.s.field(QStringLiteral("Sezona")).setInt(year);
            t.s.post();
            it = seasons.emplace(key, t.s.field(QStringLiteral("Kod souteze")).asInt()).first;
            seasonCodes.push_back(it->second);
        }
        const int day = static_cast<int>(ztext::toDayNumber(d));
        firstDay = matches == 0 ? day : std::min(firstDay, day);
        lastDay = std::max(lastDay, day);
        t.z.append();
        t.z.field(QStringLiteral("Datum")).setFloat(day);
        t.z.field(QStringLiteral("Soutez")).setInt(it->second);
        t.z.field(QStringLiteral("KodDom")).setInt(home);
        t.z.field(QStringLiteral("KodHos")).setInt(away);
        t.z.field(QStringLiteral("GoluDomaci")).setInt(homeGoals);
        t.z.field(QStringLiteral("GoluHoste")).setInt(awayGoals);
        t.z.field(QStringLiteral("Odehrano")).setBool(true);
        t.z.post();
        ++matches;
    }
};

// A fresh data folder holding the German results.
struct GermanResults : GermanImport {
    QTemporaryDir dir;
    Session session;
    TData* data = nullptr;

    // The seasons by tier; with `csvFile` by year and division from the original CSV file.
    explicit GermanResults(const char* csvFile = nullptr)
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tikety = dir.path() + QStringLiteral("/TIKETY");
        session.MakeCurrent();
        session.Folders.SetDataFolder(dir.path());
        InstallDatabase(tables, tikety);
        session.Data = std::make_unique<TData>(session);
        data = session.Data.get();
        data->Connect(tables, tikety);
        if (csvFile)
            loadCsv(*data, QString::fromUtf8(csvFile));
        else
            load(*data, QStringLiteral(ZONDAL_BENCH_DATA "/germany-results.qz"));
    }
};
