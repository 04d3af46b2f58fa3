#pragma once
// Counts the statements SQLite runs on a connection (not the trigger programs they start), for tests that check a routine reads
// through caches and range scans rather than a query per row.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

class StatementCounter {
public:
    explicit StatementCounter(zdb::Database& db) : handle_(db.handle())
    {
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementCounter::onTrace, this);
    }
    ~StatementCounter() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;

    // The statements run since the last call.
    int take()
    {
        const int n = count_;
        count_ = 0;
        return n;
    }

private:
    static int onTrace(unsigned, void* self, void*, void* text)
    {
        // Trigger programs are traced as "-- TRIGGER name": they belong to their statement.
        const auto* sql = static_cast<const char*>(text);
        if (!sql || sql[0] != '-' || sql[1] != '-')
            ++static_cast<StatementCounter*>(self)->count_;
        return 0;
    }
    sqlite3* handle_;
    int count_ = 0;
};

// Collects the texts of the statements run on a connection (trigger programs left out), for
// tests that check which tables a routine reads or changes.
class StatementTexts {
public:
    explicit StatementTexts(zdb::Database& db) : handle_(db.handle())
    {
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementTexts::onTrace, this);
    }
    ~StatementTexts() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    StatementTexts(const StatementTexts&) = delete;
    StatementTexts& operator=(const StatementTexts&) = delete;

    // The statements whose text holds `part` (ignoring case).
    int count(const char* part) const
    {
        int n = 0;
        for (const QString& s : texts)
            n += s.contains(QLatin1String(part), Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }
    bool any(const char* part) const { return count(part) > 0; }
    QStringList texts;

private:
    static int onTrace(unsigned, void* self, void*, void* text)
    {
        const auto* sql = static_cast<const char*>(text);
        if (sql && !(sql[0] == '-' && sql[1] == '-'))
            static_cast<StatementTexts*>(self)->texts << QString::fromUtf8(sql);
        return 0;
    }
    sqlite3* handle_;
};
