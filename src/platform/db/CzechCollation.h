#pragma once
// The Czech collations (CZ, CZNOCASE) and the Unicode LOWER/UPPER that every connection of
// the table layer registers. The same source is built into the loadable SQLite extension, so
// that sqlite3 and other SQLite tools read the indexes exactly as the program does.
#include "platform/db/SqliteApi.h"

namespace zdb {

// Registers the collations and functions on one connection; an SQLite result code.
// `collators` (when given) receives the connection's collators, owned by the connection.
int registerCzechFunctions(sqlite3* db, void** collators = nullptr);
// Compares two UTF-8 texts as CZ (or CZNOCASE) does with the collators of a connection;
// without them, in byte order.
int compareCzech(void* collators, bool caseInsensitive, int n1, const void* s1, int n2, const void* s2);

}  // namespace zdb
