#pragma once
// The SQLite interface: the library itself, or, inside the loadable extension, the routines
// the host hands over (a host may carry its own copy of SQLite).
#ifdef ZONDAL_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
