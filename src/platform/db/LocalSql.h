#pragma once
// The original's local SQL in SQLite's dialect, with the database the statement runs on: besides
// Query::translate, a Logical column compared with 'True'/"True"/'False'/"False" compares with
// 1/0 (a null reads as false), and a double-quoted token that names no column or table of the
// statement is a string literal. Queries and changes run their text through it.
#include <QString>

namespace zdb {

class Database;

QString translateLocalSql(const QString& localSql, const Database* db);

}  // namespace zdb
