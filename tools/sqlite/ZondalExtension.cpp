// Loadable SQLite extension: the Czech collations and LOWER/UPPER of the program, so that
// sqlite3 and other SQLite tools can check and query a Zondal database (".load zondal").
#include "platform/db/CzechCollation.h"

SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int
sqlite3_zondal_init(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    (void)errorMessage;
    return zdb::registerCzechFunctions(db);
}
