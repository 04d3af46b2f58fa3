#pragma once
// Rows read into compact cells (numbers in place, texts and blobs appended to one buffer), as the
// table cursor's batches and query results hold them.
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <string>

namespace zdb {

// Texts and blobs take this way: their bytes are appended to `text`.
[[gnu::noinline]] inline void loadTextCell(BatchCell& c, sqlite3_value* x, int type, std::string& text)
{
    // The bytes are asked for after the pointer, as SQLite's conversions require.
    const auto* p = type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_value_text(x))
                                        : static_cast<const char*>(sqlite3_value_blob(x));
    const int n = sqlite3_value_bytes(x);
    c.type = type == SQLITE_TEXT ? Value::Text : Value::Blob;
    c.i = static_cast<int64_t>(text.size());
    c.len = p && n > 0 ? static_cast<uint32_t>(n) : 0;
    if (c.len)
        text.append(p, c.len);
}

// A column of the statement's row into a cell; texts and blobs are appended to `text`. Numbers,
// most of what walks read, are taken in place.
[[gnu::always_inline]] inline void loadCell(BatchCell& c, sqlite3_stmt* st, int col, std::string& text)
{
    sqlite3_value* x = sqlite3_column_value(st, col);
    const int type = sqlite3_value_type(x);
    if (type == SQLITE_INTEGER) {
        c.type = Value::Int;
        c.i = sqlite3_value_int64(x);
    } else if (type == SQLITE_FLOAT) {
        c.type = Value::Float;
        c.f = sqlite3_value_double(x);
    } else if (type == SQLITE_NULL) {
        c.type = Value::Null;
    } else {
        loadTextCell(c, x, type, text);
    }
}

inline void cellToValue(Value& v, const BatchCell& c, const std::string& text)
{
    v.type = c.type;
    switch (c.type) {
    case Value::Int: v.i = c.i; break;
    case Value::Float: v.f = c.f; break;
    case Value::Text:
    case Value::Blob: v.s.assign(text, static_cast<size_t>(c.i), c.len); break;
    default: break;
    }
}

}  // namespace zdb
