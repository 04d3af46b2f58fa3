#include "platform/db/TextCut.h"

#include <cstring>

namespace zdb {

size_t keptTextBytes(const char* s, size_t bytes, int maxChars)
{
    const void* nul = std::memchr(s, 0, bytes);
    const size_t end = nul ? static_cast<size_t>(static_cast<const char*>(nul) - s) : bytes;
    if (maxChars <= 0)
        return end;
    // A character starts at every byte that is not a continuation byte (10xxxxxx).
    int chars = 0;
    for (size_t i = 0; i < end; ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++chars > maxChars)
            return i;
    }
    return end;
}

namespace {

// The bytes the rule keeps of a text (or of bytes stored in a text column); -1 for a number
// or a null.
long long keptOf(sqlite3_value** argv, const char** bytes)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB)
        return -1;
    const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(argv[0])) : sqlite3_value_blob(argv[0]);
    *bytes = p ? static_cast<const char*>(p) : "";
    const int n = sqlite3_value_bytes(argv[0]);
    return static_cast<long long>(keptTextBytes(*bytes, static_cast<size_t>(n), sqlite3_value_int(argv[1])));
}

void cutFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const char* bytes = nullptr;
    const long long kept = keptOf(argv, &bytes);
    if (kept < 0 || kept == sqlite3_value_bytes(argv[0]))
        sqlite3_result_value(ctx, argv[0]);
    else if (sqlite3_value_type(argv[0]) == SQLITE_BLOB)
        sqlite3_result_blob(ctx, bytes, static_cast<int>(kept), SQLITE_TRANSIENT);
    else
        sqlite3_result_text(ctx, bytes, static_cast<int>(kept), SQLITE_TRANSIENT);
}

void fitsFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const char* bytes = nullptr;
    const long long kept = keptOf(argv, &bytes);
    sqlite3_result_int(ctx, kept < 0 || kept == sqlite3_value_bytes(argv[0]) ? 1 : 0);
}

}  // namespace

int registerTextFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function_v2(db, "zondal_cut", 2, flags, nullptr, cutFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "zondal_fits", 2, flags, nullptr, fitsFunction, nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace zdb
