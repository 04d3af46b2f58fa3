/*
 * Applies the column size rules to UTF-8 text and to SQLite values, and offers them to SQL as
 * three functions. keptTextBytes does the counting; keptOf runs it on an SQLite value for both the
 * cutting and the fitting function, so the two agree on what is too long. The third function
 * checks shorts and byte sizes against a rule string. A connection knows the functions only after
 * registerTextFunctions has run on it.
 */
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
    // The cut falls on the first byte of the first character too many: for the bytes 41 C3 A9, a
    // limit of 1 returns 1, while a limit of 2 passes over the continuation byte A9 and returns 3.
    for (size_t i = 0; i < end; ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++chars > maxChars)
            return i;
    }
    return end;
}

namespace {

// The bytes the rule keeps of a text (or of bytes stored in a text column) cut to `maxChars`;
// -1 for a number or a null.
long long keptOf(sqlite3_value* x, int maxChars, const char** bytes)
{
    const int type = sqlite3_value_type(x);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB)
        return -1;
    const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(x)) : sqlite3_value_blob(x);
    *bytes = p ? static_cast<const char*>(p) : "";
    // Asked for after the pointer, because sqlite3_value_text may convert the value to UTF-8 and
    // the count must belong to that form.
    const int n = sqlite3_value_bytes(x);
    return static_cast<long long>(keptTextBytes(*bytes, static_cast<size_t>(n), maxChars));
}

void cutFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const char* bytes = nullptr;
    const long long kept = keptOf(argv[0], sqlite3_value_int(argv[1]), &bytes);
    // Numbers and nulls (-1) and values already short enough go back unchanged. A cut value keeps
    // its type, and SQLite copies the bytes, which belong to the argument.
    if (kept < 0 || kept == sqlite3_value_bytes(argv[0]))
        sqlite3_result_value(ctx, argv[0]);
    else if (sqlite3_value_type(argv[0]) == SQLITE_BLOB)
        sqlite3_result_blob(ctx, bytes, static_cast<int>(kept), SQLITE_TRANSIENT);
    else
        sqlite3_result_text(ctx, bytes, static_cast<int>(kept), SQLITE_TRANSIENT);
}

void fitsFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Registered for any number of arguments, so the pairing is checked here.
    if (argc < 2 || argc % 2) {
        sqlite3_result_error(ctx, "zondal_fits takes pairs of a value and a size", -1);
        return;
    }
    for (int i = 0; i < argc; i += 2) {
        const char* bytes = nullptr;
        const long long kept = keptOf(argv[i], sqlite3_value_int(argv[i + 1]), &bytes);
        if (kept >= 0 && kept != sqlite3_value_bytes(argv[i])) {
            sqlite3_result_int(ctx, 0);
            return;
        }
    }
    sqlite3_result_int(ctx, 1);
}

bool shortFits(sqlite3_value* x)
{
    switch (sqlite3_value_type(x)) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER: return shortHolds(static_cast<int64_t>(sqlite3_value_int64(x)));
    case SQLITE_FLOAT: return shortHolds(sqlite3_value_double(x));
    default: return false;  // a text or bytes sorts after every number
    }
}

bool bytesFit(sqlite3_value* x, long long size)
{
    const int type = sqlite3_value_type(x);
    return (type != SQLITE_TEXT && type != SQLITE_BLOB) || sqlite3_value_bytes(x) <= size;
}

void withinFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* rules = argc > 0 ? reinterpret_cast<const char*>(sqlite3_value_text(argv[0])) : nullptr;
    if (!rules) {
        sqlite3_result_error(ctx, "zondal_within takes the rules first", -1);
        return;
    }
    bool fits = true;
    const char* r = rules;
    // The loop goes on after a value that does not fit, so a malformed rule string raises an error
    // whatever the values are.
    for (int i = 1; i < argc; ++i) {
        if (*r == 's') {
            ++r;
            fits = fits && shortFits(argv[i]);
        } else if (*r == 'b' && r[1] >= '0' && r[1] <= '9') {
            long long size = 0;
            // For "b20s" the size goes 0, 2, 20 and r stops at the "s" of the next value. The
            // bound keeps size from overflowing; digits left over then count as a mismatch.
            for (++r; *r >= '0' && *r <= '9' && size < (1LL << 40); ++r)
                size = size * 10 + (*r - '0');
            fits = fits && bytesFit(argv[i], size);
        } else {
            sqlite3_result_error(ctx, "zondal_within: the rules do not match the values", -1);
            return;
        }
    }
    // Rules left over mean that fewer values than rules were passed.
    if (*r) {
        sqlite3_result_error(ctx, "zondal_within: the rules do not match the values", -1);
        return;
    }
    sqlite3_result_int(ctx, fits ? 1 : 0);
}

}  // namespace

int registerTextFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // The first failure stops the registration and its code is returned.
    int rc = sqlite3_create_function_v2(db, "zondal_cut", 2, flags, nullptr, cutFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "zondal_fits", -1, flags, nullptr, fitsFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "zondal_within", -1, flags, nullptr, withinFunction, nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace zdb
