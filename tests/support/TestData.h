#pragma once
// A fresh data folder with an installed empty database per test, the data module `Data`
// connected to it, and small builders for the rows most tests need.
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <memory>

class DataTest : public ::testing::Test {
protected:
    DataTest();
    ~DataTest() override;
    void SetUp() override;
    void TearDown() override;

    // Delphi day number of a date.
    static double day(int y, int m, int d);

    // Builders; each returns the new row's code. Rows go in through their own cursor, so the
    // module's cursors are not moved.
    int addSport(const QString& name);
    int addLeague(const QString& name, int sport);
    // A season of a league (0: a new league of the sport); its title is stored as given.
    int addSeason(int sport, const QString& name, int sezona = 2024, int liga = 0);
    // A team in a grouping (0: grouping 1); with `season` also its row in the season's teams.
    int addTeam(const QString& name, int season = 0, int seskupeni = 1);
    // A match; it is played when both goal counts are given.
    int addMatch(int season, int home, int away, double datum, int goluDom = -1, int goluHos = -1,
                 int kolo = 0);

    // A ranking ladder of a league, a dated snapshot of it, and a team's rank in a snapshot.
    int addLadder(int liga, const QString& name = QStringLiteral("Žebříček"));
    int addLadderSnapshot(int ladder, double datum);
    void addLadderRank(int snapshot, int team, int rank, double points = 0);

    // Appends one row with the given field values; returns the value of `key` after the post.
    static int put(zdb::Database& db, const char* table,
                   std::initializer_list<std::pair<const char*, QVariant>> values, const char* key = nullptr);

    // Number of rows of a table of the data folder (optionally with a WHERE condition).
    int count(const QString& table, const QString& where = {}, const QVariantList& params = {});

    QString folder() const { return dir_.path(); }
    QString tablesFolder() const;
    QString ticketsFolder() const;

    zdb::Database& db() { return data->DBZon; }

    // The test's own Session (made current for the code that does not take one yet).
    Session& session() { return *session_; }

    TData* data = nullptr;  // the Session's data module

private:
    QTemporaryDir dir_;
    std::unique_ptr<Session> session_;
};

// Every row of every table of `db`, as text, table by table in row order: two snapshots are
// equal when nothing was written in between (or everything written was taken back).
std::map<QString, QStringList> DatabaseRows(zdb::Database& db);

// Installs a database into `tablesFolder` and `ticketsFolder` by copying a template installed
// once per test program (faster than installing anew for every test).
void InstallTestDatabase(const QString& tablesFolder, const QString& ticketsFolder);
