#pragma once
// Counts the statements SQLite runs on a connection (not the trigger programs they start), for tests that check a routine reads
// through caches and range scans rather than a query per row.
#include "platform/db/Database.h"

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
