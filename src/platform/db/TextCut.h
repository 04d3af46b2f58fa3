#pragma once
// The size rules of columns, one for the layer's fields, the program's own bulk writers and local
// SQL (whose size triggers call them as SQL functions):
// - a text ends at its first NUL byte and keeps at most its column's size in whole characters
//   (code points; a character is never split);
// - a short holds a number from -32768 to 32767 (a text or bytes never fit);
// - bytes hold at most their column's size (a number fits: packed bytes fields also hold small
//   numbers).
#include "platform/db/SqliteApi.h"

#include <cstddef>
#include <cstdint>

namespace zdb {

// How many bytes of the UTF-8 text `s` (`bytes` long) a column of `maxChars` characters keeps
// (maxChars <= 0: no limit, only the NUL rule).
size_t keptTextBytes(const char* s, size_t bytes, int maxChars);

inline bool shortHolds(int64_t v) { return v >= -32768 && v <= 32767; }
inline bool shortHolds(double v) { return v >= -32768 && v <= 32767; }

// Registers on one connection, for the size triggers: zondal_cut(x, n) (x cut by the text rule);
// zondal_fits(x1, n1, x2, n2, ...) (1 when the text rule keeps every x whole; values that are not
// text pass); zondal_within(rules, v1, v2, ...) (1 when every short and bytes value fits: `rules`
// holds one letter per value, "s" for a short, "b<size>" for bytes). An SQLite result code.
int registerTextFunctions(sqlite3* db);

}  // namespace zdb
