#pragma once
// First start: the tables of a data folder get every index rebuilt from the schema the index
// catalogue VYTVOR is written from. The original's installation pages (disk space, copying,
// the Program Manager group) have no counterpart: the database is created in place.
#include <QString>

namespace zdb { class Database; }
enum class TSchemaFolder;

// Drops and rebuilds the primary key and the secondary indexes of every table of `folder`
// that exists in `db`. A table whose indexes cannot be built keeps what it has and costs one
// line in `logFile` ("d.m.yyyy hh:nn:ss  file ... message"); the others are still rebuilt.
// Returns the number of tables that failed.
int ObnovSoubory(zdb::Database& db, TSchemaFolder folder, const QString& logFile);

// Installs the database of an empty data root (the tables folder and the tickets folder) or
// completes an existing one, then rebuilds every index of the tables folder. Errors of the
// table layer reach the caller.
void NainstalujDatabazi(const QString& tablesFolder, const QString& ticketsFolder);
