/*
 * Gives a database test an open zdb::Database in its own temporary folder, with helpers to define,
 * fill and read back one small table. SetUp only opens the database: a test calls
 * ensureTable(matchesDef()) before opening a Table on Zapasy, or lets addNotedMatches do both.
 * Rows go in through append and post on a Table the caller has opened, and walk reads one integer
 * field back in that Table's current order.
 */
#pragma once
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh database folder per test, with a small matches table on index (home team, date).
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db.open(dir.path());
    }

    static zdb::TableDef matchesDef()
    {
        using zdb::FieldType;
        zdb::TableDef d;
        d.name = QStringLiteral("Zapasy");
        d.columns = {{QStringLiteral("Kod"), FieldType::Long, 0},
                     {QStringLiteral("Soutez"), FieldType::Long, 0},
                     {QStringLiteral("Domaci"), FieldType::Long, 0},
                     {QStringLiteral("Hoste"), FieldType::Long, 0},
                     {QStringLiteral("Datum"), FieldType::Date, 0},
                     {QStringLiteral("Poznamka"), FieldType::Text, 10}};
        d.primaryKey = {QStringLiteral("Kod")};
        d.indexes = {{QStringLiteral("IDom"), {QStringLiteral("Domaci"), QStringLiteral("Datum")}},
                     {QStringLiteral("ISoutez"), {QStringLiteral("Soutez"), QStringLiteral("Datum")}},
                     {QStringLiteral("IDatumDesc"), {QStringLiteral("Datum")}, false, true}};
        return d;
    }

    void addMatch(zdb::Table& t, int kod, int soutez, int domaci, int hoste, double datum)
    {
        t.append();
        t.field("Kod").setInt(kod);
        t.field("Soutez").setInt(soutez);
        t.field("Domaci").setInt(domaci);
        t.field("Hoste").setInt(hoste);
        t.field("Datum").setFloat(datum);
        // A failure here returns from this helper only; the calling test goes on unless it checks
        // for fatal failures.
        ASSERT_TRUE(t.post());
    }

    // The matches table with matches 1..rows spread over `leagues` leagues, each with the note
    // "n<k>", posted one by one.
    void addNotedMatches(int rows, int leagues)
    {
        db.ensureTable(matchesDef());
        zdb::Table w(&db, "Zapasy");
        w.open();
        for (int k = 1; k <= rows; ++k) {
            // With leagues = 3, matches 1, 2, 3 go to leagues 2, 3, 1; leagues must not be 0.
            addMatch(w, k, 1 + k % leagues, 100 + k, 200 + k, 1000 + k);
            // Edits the row just posted, so the cursor must still stand on it.
            w.edit();
            w.field("Poznamka").setString(QStringLiteral("n%1").arg(k));
            ASSERT_TRUE(w.post());
        }
    }

    static std::vector<int> walk(zdb::Table& t, const char* field = "Kod")
    {
        std::vector<int> r;
        for (t.first(); !t.eof(); t.next())
            r.push_back(t.field(field).asInt());
        return r;
    }

    // Must stay before db: members are destroyed in reverse, so the database goes before its
    // folder.
    QTemporaryDir dir;
    zdb::Database db;
};
