#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <string>

struct sqlite3_stmt;
struct sqlite3_value;

namespace zdb {

// One stored value as SQLite holds it. Text is kept as UTF-8 bytes so a row can be
// copied out of a statement without conversions; conversion happens on read.
struct Value {
    enum Type : uint8_t { Null, Int, Float, Text, Blob };
    Type type = Null;
    int64_t i = 0;
    double f = 0;
    std::string s;  // text (UTF-8) or blob bytes

    static Value fromVariant(const QVariant& v);
    void setVariant(const QVariant& v);  // reuses the string's capacity
    QVariant toVariant() const;
    void loadColumn(sqlite3_stmt* st, int col);  // reuses the string's capacity
    void loadValue(sqlite3_value* v);
    void bind(sqlite3_stmt* st, int idx) const;

    bool isNull() const { return type == Null; }
    int64_t toInt64() const { return type == Int ? i : toInt64Other(); }
    double toDouble() const { return type == Float ? f : toDoubleOther(); }
    QString toString() const;
    QByteArray toBytes() const;
    bool operator==(const Value& o) const;

private:
    int64_t toInt64Other() const;
    double toDoubleOther() const;
};

// One value of a row a walk read ahead: a number in place, a text or blob as a stretch (offset
// in i, length in len) of its batch's byte buffer. Sixteen bytes, so a batch stays in the cache.
struct BatchCell {
    union {
        int64_t i;
        double f;
    };
    uint32_t len;
    Value::Type type;
};

}  // namespace zdb
