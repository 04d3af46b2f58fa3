#pragma once
// The statements SQLite runs on a connection (not the trigger programs they start), for tests
// that check a routine reads through caches and range scans rather than a query per row, or
// which tables it reads or changes.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

// Collects the texts of the statements run while it lives.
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
        // Trigger programs are traced as "-- TRIGGER name": they belong to their statement.
        const auto* sql = static_cast<const char*>(text);
        if (!sql || sql[0] != '-' || sql[1] != '-')
            static_cast<StatementTexts*>(self)->texts << QString::fromUtf8(sql);
        return 0;
    }
    sqlite3* handle_;
};

class StatementCounter {
public:
    explicit StatementCounter(zdb::Database& db) : log_(db) {}

    // The statements run since the last call.
    int take()
    {
        const int n = int(log_.texts.size()) - seen_;
        seen_ = int(log_.texts.size());
        return n;
    }

private:
    StatementTexts log_;
    int seen_ = 0;
};
