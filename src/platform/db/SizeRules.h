#pragma once
// The size rules of TextCut.h for the program's own writers that bind values themselves (the
// fields of a Table keep them already). A writer that fits every value it binds may write under
// SizesCheckedInCode, without a trigger per row: what ends up stored is what the triggers would
// have stored, and what they would have refused is refused with their words.
#include "platform/db/Schema.h"
#include "platform/db/Value.h"

#include <QStringList>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace zdb {

class Database;

// The size triggers of a table: local SQL writes past the layer's fields, so texts are cut there
// by the fields' rule too and values that do not fit a short or bytes field are refused. Each
// trigger checks the row with one call of a function of TextCut.h (a few for very wide tables:
// SQLite passes at most 127 values to a function), so that the schema every connection parses
// when it opens stays short.
constexpr int SizeTriggerCount = 4;
// The name of trigger i (the cut after an insert, after an update; the check before an insert,
// before an update) of the table `actual`.
QString sizeTriggerName(const QString& actual, int i);
// The text of each trigger the definition asks for, empty where it needs none.
QStringList sizeTriggerSql(const QString& actual, const TableDef& def);
// Whether the table's size triggers are those ensureTable makes for the definition now (files
// of an older version spelled every check out).
bool sizeTriggersCurrent(const Database& db, const TableDef& def);

// The program's own bulk writers that hold their values to the columns' sizes in code (a table's
// fields do; ColumnSizes below for values bound directly) write without the size triggers while
// this lives: a trigger per row costs about what the row costs. The switch is the connection's:
// only the writer's own statements may run meanwhile, and local SQL of the user and any other
// connection (the sqlite3 tool) are checked as ever. Switching expires the connection's prepared
// statements (SQLite prepares them again, with or without the triggers), so a scope should hold
// a whole bulk write, not one row. Scopes nest.
class SizesCheckedInCode {
public:
    explicit SizesCheckedInCode(Database& db);
    ~SizesCheckedInCode();
    SizesCheckedInCode(const SizesCheckedInCode&) = delete;
    SizesCheckedInCode& operator=(const SizesCheckedInCode&) = delete;
    // Whether the triggers of the connection are off (a scope lives).
    static bool active(const Database& db);

private:
    Database& db_;
    sqlite3* h_ = nullptr;  // the connection it switched; null where an outer scope did
};

// The words of a table's size check: "Hodnota se nevejde do pole tabulky <table>.".
[[noreturn]] void throwValueDoesNotFit(const QString& table);

// Fits `v` to column `c` of `table` as the table's triggers would (after SQLite's type
// conversion of the column): a text, or a number stored as text, is cut; a short or bytes value
// that does not fit raises DbError::BadValue.
void fitValue(const ColumnDef& c, Value& v, const QString& table);

// The rules of some columns of a table, in the order a writer binds them.
class ColumnSizes {
public:
    ColumnSizes() = default;
    // A name the table lacks has no rule; so has every column of a table without size checks.
    ColumnSizes(const TableDef& def, const QStringList& columns);
    // The definition of the database's table `table`; raises DbError::NoSuchTable without one.
    ColumnSizes(const Database& db, const QString& table, const QStringList& columns);

    // The value for the i-th column, fitted in place.
    void fit(int i, Value& v) const;
    // Binds `v`, a value of another statement, as the i-th column's at parameter `param`: as it
    // is where it fits, cut where a text is longer; refused as fitValue refuses.
    void bind(sqlite3_stmt* st, int param, int i, sqlite3_value* v) const;
    // False when no column has a rule: values need no look.
    bool any() const { return any_; }

private:
    QString table_;
    std::vector<ColumnDef> columns_;
    bool any_ = false;
};

}  // namespace zdb
