/*
 * Gives an SQLite connection Czech text ordering through ICU, and case conversion through Qt. One
 * pair of collators is created per registration and shared by both collations; SQLite passes it
 * back to the comparison callbacks and has it destroyed with the first collation. Code outside SQL
 * can compare through the same pair and so get the same order.
 */
#include "platform/db/CzechCollation.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <unicode/ucol.h>

namespace zdb {

namespace {

// Czech order through ICU. CZ is case-sensitive (identical texts only compare equal),
// CZNOCASE ignores case but not diacritics.
struct Collators {
    UCollator* cs = nullptr;
    UCollator* ci = nullptr;
    Collators()
    {
        UErrorCode e = U_ZERO_ERROR;
        cs = ucol_open("cs", &e);
        // ICU calls do nothing when handed a failed status, so it is reset before each one;
        // otherwise one failure would block the next call.
        e = U_ZERO_ERROR;
        ci = ucol_open("cs", &e);
        if (ci) {
            e = U_ZERO_ERROR;
            // Secondary strength compares letters and accents but leaves out the case level.
            ucol_setStrength(ci, UCOL_SECONDARY);
        }
    }
    ~Collators()
    {
        if (cs) ucol_close(cs);
        if (ci) ucol_close(ci);
    }
};

int compareBytes(int n1, const void* s1, int n2, const void* s2)
{
    const int r = std::memcmp(s1, s2, static_cast<size_t>(std::min(n1, n2)));
    // With an equal common part the shorter text comes first: "ab" against "abc" gives 2 - 3 = -1.
    return r != 0 ? r : n1 - n2;
}

int collate(UCollator* c, int n1, const void* s1, int n2, const void* s2)
{
    UErrorCode e = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(c, static_cast<const char*>(s1), n1,
                                                static_cast<const char*>(s2), n2, &e);
    if (U_FAILURE(e))
        return compareBytes(n1, s1, n2, s2);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

int collateCs(void* p, int n1, const void* s1, int n2, const void* s2)
{
    const int r = collate(static_cast<Collators*>(p)->cs, n1, s1, n2, s2);
    // Texts that ICU ranks equal are told apart by their bytes, so 0 means identical. collateCi
    // has no such step, which is why "Praha" equals "PRAHA" there.
    return r != 0 ? r : compareBytes(n1, s1, n2, s2);
}

int collateCi(void* p, int n1, const void* s1, int n2, const void* s2)
{
    return collate(static_cast<Collators*>(p)->ci, n1, s1, n2, s2);
}

void destroyCollators(void* p) { delete static_cast<Collators*>(p); }

// LOWER and UPPER over the whole of Unicode (SQLite's own only know ASCII).
void caseFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    const QString s = QString::fromUtf8(p, n);
    // The user data serves only as a flag: non-null for "upper", null for "lower". It is never
    // dereferenced.
    const bool upper = sqlite3_user_data(ctx) != nullptr;
    const QByteArray r = (upper ? s.toUpper() : s.toLower()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, as `r` ends with this call.
    sqlite3_result_text(ctx, r.constData(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

}  // namespace

// `collators` must be the pointer handed out by registerCzechFunctions and is valid only while its
// connection keeps the CZ collation.
int compareCzech(void* collators, bool caseInsensitive, int n1, const void* s1, int n2, const void* s2)
{
    if (!collators)
        return compareBytes(n1, s1, n2, s2);
    return caseInsensitive ? collateCi(collators, n1, s1, n2, s2) : collateCs(collators, n1, s1, n2, s2);
}

int registerCzechFunctions(sqlite3* db, void** collators)
{
    auto* coll = new Collators;
    int rc = sqlite3_create_collation_v2(db, "CZ", SQLITE_UTF8, coll, collateCs, destroyCollators);
    if (rc != SQLITE_OK) {
        // SQLite does not call the destructor when this registration fails, so the object is freed
        // here.
        delete coll;
        return rc;
    }
    if (collators)
        *collators = coll;
    // No destructor here: CZ already owns the shared object, and a second one would free it twice.
    rc = sqlite3_create_collation_v2(db, "CZNOCASE", SQLITE_UTF8, coll, collateCi, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        caseFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                        reinterpret_cast<void*>(1), caseFunction, nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace zdb
