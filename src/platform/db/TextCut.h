#pragma once
// The size rule of text columns, one for the layer's fields and for local SQL (whose size
// triggers call it as SQL functions): a text ends at its first NUL byte and keeps at most its
// column's size in whole characters (code points; a character is never split).
#include "platform/db/SqliteApi.h"

#include <cstddef>

namespace zdb {

// How many bytes of the UTF-8 text `s` (`bytes` long) a column of `maxChars` characters keeps
// (maxChars <= 0: no limit, only the NUL rule).
size_t keptTextBytes(const char* s, size_t bytes, int maxChars);

// Registers zondal_cut(x, n) (x cut by the rule) and zondal_fits(x, n) (1 when the rule keeps x
// whole) on one connection; values that are not text pass unchanged. An SQLite result code.
int registerTextFunctions(sqlite3* db);

}  // namespace zdb
