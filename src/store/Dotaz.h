#pragma once
// One run of a cached statement in a scope: its values bound, reset when the scope ends, also on
// an error. For reads that step through a keyed statement many times without a cursor.
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/db/Value.h"
#include "store/PackedFields.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <cstdint>

class TDotaz {
public:
    TDotaz(zdb::Database& db, const QString& sql, const QVariantList& params = {}) : db_(db), sql_(sql)
    {
        st_ = db.prepare(sql);
        for (int i = 0; i < params.size(); ++i)
            zdb::Value::fromVariant(params[i]).bind(st_, i + 1);
    }
    ~TDotaz() { sqlite3_reset(st_); }
    TDotaz(const TDotaz&) = delete;
    TDotaz& operator=(const TDotaz&) = delete;

    bool dalsi() { return db_.stepRow(st_, sql_); }
    int cislo(int i) const { return sqlite3_column_int(st_, i); }
    double realne(int i) const { return sqlite3_column_double(st_, i); }
    bool prazdne(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }
    QString text(int i) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(st_, i)) : QString();
    }
    QByteArray bajty(int i) const
    {
        const void* b = sqlite3_column_blob(st_, i);
        return b ? QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st_, i)) : QByteArray();
    }
    // A one-byte field (Karty, Jak): its byte, 0 when empty.
    int bajt(int i) const { return PackedByte(st_, i); }

private:
    zdb::Database& db_;
    QString sql_;
    sqlite3_stmt* st_ = nullptr;
};
