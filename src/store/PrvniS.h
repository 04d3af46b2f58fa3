#pragma once
// First start: the tables of a data folder get every index rebuilt from the index catalogue
// VYTVOR. The original's installation pages (disk space, copying, the Program Manager group)
// have no counterpart: the database is created in place.
#include <QString>

namespace zdb { class Database; }
enum class TSchemaFolder;

// Drops and rebuilds the primary key and the secondary indexes of every table of `db` (the
// folder `folder`) as the index catalogue VYTVOR names them: the catalogue of `catalogue`, or
// of `db` itself when none is given. A table without a catalogue row gets the keys of its
// definition; a table neither catalogued nor known is left alone. A table whose primary key
// cannot be built keeps none and costs one line in `logFile`
// ("d.m.yyyy hh:nn:ss  file ... message"); an index the table cannot have (a field missing)
// costs that index and one line; the others are still built. Returns the number of tables
// with a failure.
int ObnovSoubory(zdb::Database& db, TSchemaFolder folder, const QString& logFile,
                 zdb::Database* catalogue = nullptr);

// Installs the database of an empty data root (the tables folder and the tickets folder) or
// completes an existing one, then rebuilds every index of the tables folder. Errors of the
// table layer reach the caller.
void NainstalujDatabazi(const QString& tablesFolder, const QString& ticketsFolder);
