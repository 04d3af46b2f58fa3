// Loadable SQLite extension: the Czech collations, LOWER/UPPER and the text size rule of the
// program, so that sqlite3 and other SQLite tools can check, query and write a Zondal database
// (".load zondal").
#include "platform/db/CzechCollation.h"
#include "platform/db/TextCut.h"

SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int
sqlite3_zondal_init(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    (void)errorMessage;
    const int rc = zdb::registerCzechFunctions(db);
    return rc == SQLITE_OK ? zdb::registerTextFunctions(db) : rc;
}
