// The table layer beside raw SQLite on tables shaped like the real ones: walks, exact
// searches, range walks (also on a Czech case-insensitive text index), appends (also with an
// autoincrement key), editing every row during a walk, and two cursors on one table. Walks and
// searches read the same columns on both sides (the fields asked for, or the whole row). Each
// pair runs three times, raw and layer interleaved (the short range walks 21 times each and the
// key searches 15 times each, in alternating order); the ratio is layer / raw of the medians.
#include "BenchRatio.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>

namespace {

using zdb::FieldType;

// Builds one temporary database of generated rows and times the same work on it twice, once
// through zdb::Table and once through prepared SQLite statements on the same connection. The two
// functions of a pair hand their row counts, sums or changes to benchAgree under the same label,
// so that a ratio compares equal work. main registers the pairs, builds the shared fixture, passes
// its row counts to benchRows and then runs the suite. The edit benchmarks write to the table the
// walks read, so they report the change they made, not the total they found.
constexpr int Rows = 1000000;
constexpr int Searches = 100000;
// League numbers run from 1 to this, so a league holds about 1000 of the million rows in Walk.
constexpr int Leagues = 1000;
constexpr int WideRows = 200000;
constexpr int GoalRows = 300000;
constexpr int NameRows = 200000;
constexpr int Repetitions = 3;

// Prepares on the Database's own connection, so raw statements run inside the same
// zdb::Transaction as the layer and can use the CZNOCASE collation. A statement that doesn't
// compile ends the program, so callers use the result unchecked. The caller owns the statement and
// must finalize it.
sqlite3_stmt* prepareRaw(zdb::Database& db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db.handle()));
        std::abort();
    }
    return st;
}

// The name is a parameter because the append benchmarks create empty tables of this same shape.
// The column order is repeated in WalkColumns and in the raw SELECT lists, which are read by
// position, so a change here must be made there too.
zdb::TableDef walkDef(const QString& name)
{
    zdb::TableDef d;
    d.name = name;
    d.columns = {{"Kod", FieldType::Long, 0}, {"Soutez", FieldType::Long, 0}, {"Domaci", FieldType::Long, 0},
                 {"Datum", FieldType::Date, 0}, {"Nazev", FieldType::Text, 30}};
    d.primaryKey = {"Kod"};
    d.indexes = {{"ISoutez", {"Soutez", "Datum"}}};
    return d;
}

// The goals table: an autoincrement key among six columns.
zdb::TableDef goalsDef(const QString& name)
{
    zdb::TableDef d;
    d.name = name;
    // Kod stands third and is never set by the append benchmarks; the database assigns it and they
    // read it back as the row id.
    d.columns = {{"Zapas", FieldType::Long, 0}, {"Cas", FieldType::Short, 0}, {"Kod", FieldType::AutoInc, 0},
                 {"Jak", FieldType::Bytes, 1}, {"Tym", FieldType::Long, 0}, {"Strelec", FieldType::Long, 0}};
    d.primaryKey = {"Kod"};
    d.indexes = {{"IZapas", {"Zapas", "Cas"}}};
    return d;
}

// The match table's shape: eighteen columns of every kind.
zdb::TableDef wideDef()
{
    zdb::TableDef d;
    d.name = "Siroka";
    d.columns = {{"Datum", FieldType::Date, 0},     {"KodZapasu", FieldType::AutoInc, 0}, {"Kolo", FieldType::Short, 0},
                 {"GoluDomaci", FieldType::Short, 0}, {"GoluHoste", FieldType::Short, 0}, {"Prognoza", FieldType::Short, 0},
                 {"Vysledek", FieldType::Bytes, 1}, {"Casti", FieldType::Bytes, 1},       {"Soutez", FieldType::Long, 0},
                 {"Domaci", FieldType::Long, 0},    {"Hoste", FieldType::Long, 0},        {"Cas", FieldType::Time, 0},
                 {"Divaku", FieldType::Long, 0},    {"Poznamka", FieldType::Text, 40},    {"Kurz1", FieldType::Number, 0},
                 {"Kurz0", FieldType::Number, 0},   {"Kurz2", FieldType::Number, 0},      {"Stadion", FieldType::Text, 30}};
    // The raw walk must name these key columns after those of ISoutez to fix the order of ties:
    // Soutez, Datum, then Cas and KodZapasu.
    d.primaryKey = {"Datum", "Cas", "KodZapasu"};
    d.indexes = {{"ISoutez", {"Soutez", "Datum"}, true}};
    return d;
}

zdb::TableDef namesDef()
{
    zdb::TableDef d;
    d.name = "Jmena";
    d.columns = {{"Kod", FieldType::Long, 0}, {"Nazev", FieldType::Text, 40}};
    d.primaryKey = {"Kod"};
    // Goes with a Czech case-insensitive order of the names, which the raw side has to spell out
    // as COLLATE CZNOCASE.
    d.indexes = {{"INazev", {"Nazev"}, true}};
    return d;
}

// The member order matters: dir is built before db needs its path, and members are destroyed in
// reverse, so the database goes before the directory that holds its file is removed.
struct Fixture {
    QTemporaryDir dir;
    zdb::Database db;
    // Entry i - 1 belongs to the row with Kod = i. The searches draw their keys from here and the
    // append benchmarks take their values from here.
    std::vector<std::pair<int, double>> keys;  // (Soutez, Datum) of every row

    Fixture()
    {
        db.open(dir.path());
        db.ensureTable(walkDef("Walk"));
        db.ensureTable(wideDef());
        db.ensureTable(namesDef());
        // One generator with a fixed seed feeds all three tables, so repeated runs of a build see
        // the same data. An extra draw anywhere shifts every value drawn after it.
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> league(1, Leagues);
        std::uniform_int_distribution<int> day(40000, 45000);
        keys.reserve(Rows);
        // Covers all three fills. Outside a transaction SQLite would commit each insert by itself,
        // which would make filling 1.4 million rows very slow.
        zdb::Transaction tx(db);
        sqlite3_stmt* st = prepareRaw(db, "INSERT INTO Walk (Kod, Soutez, Domaci, Datum, Nazev) VALUES (?,?,?,?,?)");
        for (int i = 1; i <= Rows; ++i) {
            const int s = league(rng);
            // The fraction i / (Rows + 1) stays below 1, so it never alters the whole day, and it
            // differs for each row. Row 500000 on day 42000 gets about 42000.4999995, so two rows
            // of one league and day still have different keys and a search has one possible match.
            const double d = day(rng) + i / double(Rows + 1);  // unique keys
            keys.emplace_back(s, d);
            const std::string name = "Tym " + std::to_string(i % 5000);
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_int(st, 2, s);
            sqlite3_bind_int(st, 3, i % 5000);
            sqlite3_bind_double(st, 4, d);
            // SQLITE_TRANSIENT makes SQLite copy the text. The binding outlives sqlite3_reset,
            // while the string is gone at the end of this pass.
            sqlite3_bind_text(st, 5, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);

        // KodZapasu is left out of the list so that the database assigns it.
        st = prepareRaw(db, "INSERT INTO Siroka (Datum, Kolo, GoluDomaci, GoluHoste, Prognoza, Vysledek, Casti, "
                            "Soutez, Domaci, Hoste, Cas, Divaku, Poznamka, Kurz1, Kurz0, Kurz2, Stadion) "
                            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (int i = 1; i <= WideRows; ++i) {
            const char b = static_cast<char>(i % 3);
            const std::string note = "poznámka " + std::to_string(i % 977);
            const std::string stadium = "Stadion " + std::to_string(i % 301);
            sqlite3_bind_double(st, 1, day(rng));
            // Fills Kolo, GoluDomaci, GoluHoste and Prognoza with values from 0 to 8; row 1 gets
            // 3, 4, 5 and 6.
            for (int c = 2; c <= 5; ++c)
                sqlite3_bind_int(st, c, (i + c) % 9);
            sqlite3_bind_blob(st, 6, &b, 1, SQLITE_TRANSIENT);
            sqlite3_bind_blob(st, 7, &b, 1, SQLITE_TRANSIENT);
            // Integer division turns 1 to 1000 into 0 to 100, so this table has far fewer leagues
            // than Walk. The end values are rare: 0 comes from 1 to 9 only, and 100 from 1000
            // only.
            sqlite3_bind_int(st, 8, league(rng) / 10);
            sqlite3_bind_int(st, 9, i % 4000);
            sqlite3_bind_int(st, 10, (i * 7) % 4000);
            // Takes 96 even steps from 0 up to, but not including, 1; row 48 gets 0.5.
            sqlite3_bind_double(st, 11, (i % 96) / 96.0);
            sqlite3_bind_int(st, 12, i % 30000);
            sqlite3_bind_text(st, 13, note.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 14, 1.5 + (i % 10) / 10.0);
            sqlite3_bind_double(st, 15, 3.1);
            sqlite3_bind_double(st, 16, 4.2);
            sqlite3_bind_text(st, 17, stadium.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);

        // Czech names with diacritics and "ch", in mixed case.
        static const char* const first[] = {"Čáslav", "chomutov", "Hradec", "Cheb", "Děčín", "Ústí", "brno",
                                            "Řevnice", "Šumperk", "Žatec", "Kolín", "Mělník", "Louny", "Most"};
        st = prepareRaw(db, "INSERT INTO Jmena (Kod, Nazev) VALUES (?,?)");
        // Both bounds of the distribution are inclusive, hence the minus one: 14 names give the
        // indexes 0 to 13.
        std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(first)) - 1);
        for (int i = 1; i <= NameRows; ++i) {
            // 14 names with 10007 numbers make at most 140098 different texts for 200000 rows, so
            // duplicates are certain and an order by name needs Kod to settle them.
            const std::string n = std::string(first[pick(rng)]) + " " + std::to_string(i % 10007);
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_text(st, 2, n.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        tx.commit();
    }
};

// The data is built on the first call and shared by all benchmarks until the program ends. Each
// benchmark calls this before its timed loop, so the fill is never part of a measurement.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// --- walks and searches ----------------------------------------------------------------
// Each walk and search reads the same columns on both sides: the two fields the caller asks
// for, or (the whole-row variants) every field.

constexpr const char* WalkColumns[] = {"Kod", "Soutez", "Domaci", "Datum", "Nazev"};

// Sum over the columns of the current row: numbers as integers, texts by their length.
long long rowSum(zdb::Field* const* f)
{
    // The order of f is that of WalkColumns. The date counts by its whole days and the text by its
    // bytes: Kod 1, Soutez 500, Domaci 1, Datum 40000.000001 and "Tym 1" give 1 + 500 + 1 + 40000
    // + 5 = 40507.
    return f[0]->asInt() + f[1]->asInt() + f[2]->asInt() + static_cast<long long>(f[3]->asFloat())
         + f[4]->asBytes().size();
}

// The raw twin of rowSum, and it must add up the same things. It reads by position, so the SELECT
// has to list Kod, Soutez, Domaci, Datum, Nazev from column 0; the default list of rawRange starts
// with rowid and doesn't fit.
long long rawRowSum(sqlite3_stmt* st)
{
    return sqlite3_column_int(st, 0) + sqlite3_column_int(st, 1) + sqlite3_column_int(st, 2)
         + static_cast<long long>(sqlite3_column_double(st, 3)) + sqlite3_column_bytes(st, 4);
}

// Opens Walk in ISoutez order and looks the five fields up by name once, so the loops pay only for
// moving and reading. The pointers in all refer to fields of t and must not be used after the
// cursor is gone.
struct WalkCursor {
    zdb::Table t;
    zdb::Field* all[5] = {};
    explicit WalkCursor(zdb::Database& db) : t(&db, "Walk")
    {
        t.setIndexName("ISoutez");
        t.open();
        for (int i = 0; i < 5; ++i)
            all[i] = &t.field(WalkColumns[i]);
    }
    zdb::Field& kod() { return *all[0]; }
    zdb::Field& datum() { return *all[3]; }
};

// The cursor is built inside the timed loop, so opening the table counts, just as preparing the
// statement does in rawWalk. Without wholeRow only Kod and Datum are read.
void layerWalk(benchmark::State& state, bool wholeRow, const char* pair)
{
    auto& f = fixture();
    long long sum = 0, rows = 0;
    for (auto _ : state) {
        WalkCursor c(f.db);
        // Cleared on each pass, so the figures reported after the loop describe one walk however
        // many iterations ran.
        sum = rows = 0;
        for (c.t.first(); !c.t.eof(); c.t.next(), ++rows)
            sum += wholeRow ? rowSum(c.all) : c.kod().asInt() + static_cast<long long>(c.datum().asFloat());
    }
    // The sums are whole numbers far below 2^53, so the conversion to double loses nothing and the
    // two sides can be compared exactly.
    benchAgree(std::string(pair) + " rows", double(rows));
    benchAgree(std::string(pair) + " sum", double(sum));
}

void rawWalk(benchmark::State& state, bool wholeRow, const char* pair)
{
    auto& f = fixture();
    long long sum = 0, rows = 0;
    for (auto _ : state) {
        // The short form selects only what is summed, which puts Datum at column 1 instead of 3.
        // The ORDER BY is the ISoutez key followed by the primary key.
        sqlite3_stmt* st = prepareRaw(f.db, wholeRow ? "SELECT Kod, Soutez, Domaci, Datum, Nazev FROM Walk ORDER BY Soutez, Datum, Kod"
                                                     : "SELECT Kod, Datum FROM Walk ORDER BY Soutez, Datum, Kod");
        sum = rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            sum += wholeRow ? rawRowSum(st) : sqlite3_column_int(st, 0) + static_cast<long long>(sqlite3_column_double(st, 1));
        }
        sqlite3_finalize(st);
    }
    benchAgree(std::string(pair) + " rows", double(rows));
    benchAgree(std::string(pair) + " sum", double(sum));
}

void LayerWalk(benchmark::State& state) { layerWalk(state, false, "Walk"); }
void RawWalk(benchmark::State& state) { rawWalk(state, false, "Walk"); }
void LayerWalkRow(benchmark::State& state) { layerWalk(state, true, "WalkRow"); }
void RawWalkRow(benchmark::State& state) { rawWalk(state, true, "WalkRow"); }

// Both sides get the same list because the seed is fixed. The keys are picked from existing rows,
// possibly more than once, so every search has a row to find and the expected count is Searches.
// It is called before the timed loop.
std::vector<std::pair<int, double>> searchKeys()
{
    auto& f = fixture();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, Rows - 1);
    std::vector<std::pair<int, double>> r;
    for (int i = 0; i < Searches; ++i)
        r.push_back(f.keys[static_cast<size_t>(pick(rng))]);
    return r;
}

// Both sides search inside one read transaction.
void layerSearch(benchmark::State& state, bool wholeRow, const char* pair)
{
    auto& f = fixture();
    const auto keys = searchKeys();
    long long sum = 0, found = 0;
    for (auto _ : state) {
        WalkCursor c(f.db);
        sum = found = 0;
        // Without an enclosing transaction each search would start and end a read transaction of
        // its own, and that cost would blur the comparison.
        zdb::Transaction tx(f.db);
        // The cursor stands on ISoutez, so the values given to findKey are Soutez and Datum in
        // that order, not the primary key.
        for (const auto& [s, d] : keys)
            if (c.t.findKey({s, d})) {
                ++found;
                sum += wholeRow ? rowSum(c.all) : c.kod().asInt();
            }
        tx.commit();
    }
    benchAgree(std::string(pair) + " found", double(found));
    benchAgree(std::string(pair) + " sum", double(sum));
}

void rawSearch(benchmark::State& state, bool wholeRow, const char* pair)
{
    auto& f = fixture();
    const auto keys = searchKeys();
    long long sum = 0, found = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = prepareRaw(f.db, wholeRow ? "SELECT Kod, Soutez, Domaci, Datum, Nazev FROM Walk WHERE Soutez = ? AND Datum = ?"
                                                     : "SELECT Kod FROM Walk WHERE Soutez = ? AND Datum = ?");
        sum = found = 0;
        zdb::Transaction tx(f.db);
        for (const auto& [s, d] : keys) {
            sqlite3_bind_int(st, 1, s);
            sqlite3_bind_double(st, 2, d);
            if (sqlite3_step(st) == SQLITE_ROW) {
                ++found;
                sum += wholeRow ? rawRowSum(st) : sqlite3_column_int(st, 0);
            }
            // Needed after a hit and after a miss: only one step is taken, so a hit leaves the
            // statement active, and SQLite refuses to bind to an active statement.
            sqlite3_reset(st);
        }
        tx.commit();
        sqlite3_finalize(st);
    }
    benchAgree(std::string(pair) + " found", double(found));
    benchAgree(std::string(pair) + " sum", double(sum));
}

void LayerSearch(benchmark::State& state) { layerSearch(state, false, "Search"); }
void RawSearch(benchmark::State& state) { rawSearch(state, false, "Search"); }
void LayerSearchRow(benchmark::State& state) { layerSearch(state, true, "SearchRow"); }
void RawSearchRow(benchmark::State& state) { rawSearch(state, true, "SearchRow"); }

constexpr int RangeFrom = 500;
// Works out to 500 + 1000 / 100 - 1 = 509. Both ends are included, so the range spans ten leagues,
// or about 10,000 rows.
constexpr int RangeTo = RangeFrom + Leagues / 100 - 1;  // 1% of the rows

// The 1% range in index order, as the raw side walks it.
sqlite3_stmt* rawRange(zdb::Database& db, const char* columns = "rowid, Kod, Soutez, Domaci, Datum, Nazev")
{
    // The edit benchmarks rely on the default column list: rowid at 0 for the UPDATE, Kod at 1 and
    // Domaci at 3. Callers that sum whole rows pass a list without rowid. The bounds are bound
    // here, so the statement is ready to step, and the caller finalizes it.
    const std::string sql = std::string("SELECT ") + columns
                          + " FROM Walk WHERE Soutez >= ? AND Soutez <= ? ORDER BY Soutez, Datum, Kod";
    sqlite3_stmt* st = prepareRaw(db, sql.c_str());
    sqlite3_bind_int(st, 1, RangeFrom);
    sqlite3_bind_int(st, 2, RangeTo);
    return st;
}

void layerRange(benchmark::State& state, bool wholeRow, const char* pair)
{
    auto& f = fixture();
    long long sum = 0, rows = 0;
    for (auto _ : state) {
        WalkCursor c(f.db);
        // Only Soutez, the first column of the index, is bounded, so all dates of leagues 500 to
        // 509 belong to the range, as in the WHERE of rawRange.
        c.t.setRange({RangeFrom}, {RangeTo});
        sum = rows = 0;
        for (c.t.first(); !c.t.eof(); c.t.next(), ++rows)
            sum += wholeRow ? rowSum(c.all) : c.kod().asInt();
    }
    benchAgree(std::string(pair) + " rows", double(rows));
    benchAgree(std::string(pair) + " sum", double(sum));
}

void rawRangeWalk(benchmark::State& state, bool wholeRow, const char* pair)
{
    auto& f = fixture();
    long long sum = 0, rows = 0;
    for (auto _ : state) {
        // Both lists leave out rowid, so Kod is column 0 here and rawRowSum finds its columns
        // where it expects them.
        sqlite3_stmt* st = rawRange(f.db, wholeRow ? "Kod, Soutez, Domaci, Datum, Nazev" : "Kod");
        sum = rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            sum += wholeRow ? rawRowSum(st) : sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    benchAgree(std::string(pair) + " rows", double(rows));
    benchAgree(std::string(pair) + " sum", double(sum));
}

void LayerRange(benchmark::State& state) { layerRange(state, false, "Range"); }
void RawRange(benchmark::State& state) { rawRangeWalk(state, false, "Range"); }
void LayerRangeRow(benchmark::State& state) { layerRange(state, true, "RangeRow"); }
void RawRangeRow(benchmark::State& state) { rawRangeWalk(state, true, "RangeRow"); }

// Eighteen columns, three of them read.
void LayerWideWalk(benchmark::State& state)
{
    auto& f = fixture();
    long long sum = 0;
    for (auto _ : state) {
        // The table and its field references are made anew in each iteration, as the raw side
        // prepares its statement anew.
        zdb::Table t(&f.db, "Siroka");
        t.setIndexName("ISoutez");
        t.open();
        zdb::Field& kod = t.field("KodZapasu");
        zdb::Field& domaci = t.field("Domaci");
        zdb::Field& datum = t.field("Datum");
        sum = 0;
        for (t.first(); !t.eof(); t.next())
            sum += kod.asInt() + domaci.asInt() + static_cast<long long>(datum.asFloat());
    }
    benchAgree("WideWalk sum", double(sum));
}

void RawWideWalk(benchmark::State& state)
{
    auto& f = fixture();
    long long sum = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = prepareRaw(f.db,
            "SELECT KodZapasu, Domaci, Datum FROM Siroka ORDER BY Soutez, Datum, Cas, KodZapasu");
        sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            sum += sqlite3_column_int(st, 0) + sqlite3_column_int(st, 1)
                 + static_cast<long long>(sqlite3_column_double(st, 2));
        sqlite3_finalize(st);
    }
    benchAgree("WideWalk sum", double(sum));
}

// Czech sorts "ch" as a letter of its own after "h". The range therefore starts above Hradec and
// takes in Cheb and chomutov, where a plain byte order would put "ch" before "h". The bounds are
// in lower case while the data is mixed, so they also depend on case being ignored.
constexpr const char* NameFrom = "ch";
constexpr const char* NameTo = "kolín 5";

void LayerCzechRange(benchmark::State& state)
{
    auto& f = fixture();
    long long sum = 0;
    for (auto _ : state) {
        zdb::Table t(&f.db, "Jmena");
        t.setIndexName("INazev");
        t.open();
        // The lower bound is plain ASCII, so Latin-1 reads it correctly; the upper one contains an
        // accented letter and has to be decoded as UTF-8.
        t.setRange({QString::fromLatin1(NameFrom)}, {QString::fromUtf8(NameTo)});
        zdb::Field& kod = t.field("Kod");
        zdb::Field& nazev = t.field("Nazev");
        sum = 0;
        for (t.first(); !t.eof(); t.next())
            sum += kod.asInt() + nazev.asBytes().size();
    }
    benchAgree("CzechRange sum", double(sum));
}

void RawCzechRange(benchmark::State& state)
{
    auto& f = fixture();
    long long sum = 0;
    for (auto _ : state) {
        // The collation is named in both comparisons and in the ORDER BY because SQLite can use an
        // index for them only when its collation matches.
        sqlite3_stmt* st = prepareRaw(f.db,
            "SELECT Kod, Nazev FROM Jmena WHERE Nazev COLLATE CZNOCASE >= ? AND Nazev COLLATE CZNOCASE <= ? "
            "ORDER BY Nazev COLLATE CZNOCASE, Kod");
        // SQLITE_STATIC skips the copy, which is allowed because the literals live as long as the
        // program.
        sqlite3_bind_text(st, 1, NameFrom, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, NameTo, -1, SQLITE_STATIC);
        sum = 0;
        // Building the QByteArray copies the text, so the raw side pays for a copy and not just
        // for asking the length. The size is in UTF-8 bytes: "Kolín 5" counts 8, since the
        // accented letter takes two.
        while (sqlite3_step(st) == SQLITE_ROW)
            sum += sqlite3_column_int(st, 0) + QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 1)),
                                                          sqlite3_column_bytes(st, 1)).size();
        sqlite3_finalize(st);
    }
    benchAgree("CzechRange sum", double(sum));
}

// --- writes ----------------------------------------------------------------------------

void LayerAppend(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        // Each iteration needs an empty table, because the same Kod values from 1 up are inserted
        // again and would collide with the primary key. Dropping and creating it is kept out of
        // the time.
        state.PauseTiming();
        f.db.dropTable("AppendLayer");
        f.db.ensureTable(walkDef("AppendLayer"));
        state.ResumeTiming();
        zdb::Table t(&f.db, "AppendLayer");
        t.open();
        zdb::Field& kod = t.field("Kod");
        zdb::Field& soutez = t.field("Soutez");
        zdb::Field& domaci = t.field("Domaci");
        zdb::Field& datum = t.field("Datum");
        zdb::Field& nazev = t.field("Nazev");
        zdb::Transaction tx(f.db);
        for (int i = 1; i <= Rows; ++i) {
            const auto& [s, d] = f.keys[static_cast<size_t>(i - 1)];
            t.append();
            kod.setInt(i);
            soutez.setInt(s);
            domaci.setInt(i % 5000);
            datum.setFloat(d);
            // The raw side formats the name with the same Qt call, so the cost of building the
            // text falls on both.
            nazev.setString(QStringLiteral("Tym %1").arg(i % 5000));
            t.post();
        }
        tx.commit();
    }
    // Read back by plain SQL after the loop, so the check covers what was stored and not what the
    // fields held. The table has the rows of the last iteration only.
    benchAgree("Append rows", benchScalar(f.db.handle(), "SELECT count(*) FROM AppendLayer"));
    benchAgree("Append sum", benchScalar(f.db.handle(), "SELECT sum(Kod + Soutez + Domaci + length(Nazev)) FROM AppendLayer"));
}

void RawAppend(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.db.dropTable("AppendRaw");
        f.db.ensureTable(walkDef("AppendRaw"));
        state.ResumeTiming();
        // Opened after the timer resumes, so the commit is part of the measured time here as it is
        // on the layer side.
        zdb::Transaction tx(f.db);
        sqlite3_stmt* st = prepareRaw(f.db, "INSERT INTO AppendRaw (Kod, Soutez, Domaci, Datum, Nazev) VALUES (?,?,?,?,?)");
        for (int i = 1; i <= Rows; ++i) {
            const auto& [s, d] = f.keys[static_cast<size_t>(i - 1)];
            const QByteArray name = QStringLiteral("Tym %1").arg(i % 5000).toUtf8();
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_int(st, 2, s);
            sqlite3_bind_int(st, 3, i % 5000);
            sqlite3_bind_double(st, 4, d);
            // The length is passed in bytes, so SQLite needn't look for the end of the text. The
            // copy is needed because name dies with this pass.
            sqlite3_bind_text(st, 5, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        tx.commit();
    }
    benchAgree("Append rows", benchScalar(f.db.handle(), "SELECT count(*) FROM AppendRaw"));
    benchAgree("Append sum", benchScalar(f.db.handle(), "SELECT sum(Kod + Soutez + Domaci + length(Nazev)) FROM AppendRaw"));
}

void LayerAppendAutoInc(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.db.dropTable("GolyLayer");
        f.db.ensureTable(goalsDef("GolyLayer"));
        state.ResumeTiming();
        zdb::Table t(&f.db, "GolyLayer");
        t.open();
        zdb::Field& zapas = t.field("Zapas");
        zdb::Field& cas = t.field("Cas");
        zdb::Field& jak = t.field("Jak");
        zdb::Field& tym = t.field("Tym");
        zdb::Field& strelec = t.field("Strelec");
        const QByteArray how("\x01", 1);
        long long sum = 0;
        zdb::Transaction tx(f.db);
        for (int i = 1; i <= GoalRows; ++i) {
            t.append();
            // Integer division gives up to three rows to a match: rows 1 and 2 get 0, rows 3 to 5
            // get 1.
            zapas.setInt(i / 3);
            cas.setInt(i % 90);
            jak.setBytes(how);
            tym.setInt(i % 4000);
            strelec.setInt(i % 20000);
            t.post();
            // The id exists only once the row is posted, so it is read after post. Ids 1 to 300000
            // would add up to 45000150000, and any skipped or repeated id would most likely change
            // the sum.
            sum += t.rowId();
        }
        tx.commit();
        benchAgree("AppendAutoInc ids", double(sum));
    }
}

void RawAppendAutoInc(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.db.dropTable("GolyRaw");
        f.db.ensureTable(goalsDef("GolyRaw"));
        state.ResumeTiming();
        zdb::Transaction tx(f.db);
        sqlite3_stmt* st = prepareRaw(f.db, "INSERT INTO GolyRaw (Zapas, Cas, Jak, Tym, Strelec) VALUES (?,?,?,?,?)");
        const char how = 1;
        long long sum = 0;
        for (int i = 1; i <= GoalRows; ++i) {
            sqlite3_bind_int(st, 1, i / 3);
            sqlite3_bind_int(st, 2, i % 90);
            sqlite3_bind_blob(st, 3, &how, 1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 4, i % 4000);
            sqlite3_bind_int(st, 5, i % 20000);
            sqlite3_step(st);
            sqlite3_reset(st);
            // SQLite keeps this value per connection, so it must be read before anything else
            // inserts through the same handle.
            sum += sqlite3_last_insert_rowid(f.db.handle());
        }
        sqlite3_finalize(st);
        tx.commit();
        benchAgree("AppendAutoInc ids", double(sum));
    }
}

// Sum of the edited column over the 1% range, read before and after an edit pass.
double rangeDomaci()
{
    // total gives 0.0 where sum would give null for an empty range. BETWEEN includes both ends, so
    // these are the rows that the range walks visit.
    const std::string sql = "SELECT total(Domaci) FROM Walk WHERE Soutez BETWEEN " + std::to_string(RangeFrom) + " AND "
                          + std::to_string(RangeTo);
    return benchScalar(fixture().db.handle(), sql.c_str());
}

// Every row of a 1% range edited and posted during the walk, in one transaction.
void LayerEditWalk(benchmark::State& state)
{
    auto& f = fixture();
    // Each iteration adds a larger step: three of them add 1 + 2 + 3 = 6 to every row of the
    // range. The change therefore depends on the number of iterations, and the two sides can agree
    // only if they run equally many.
    int round = 0;
    const double before = rangeDomaci();
    for (auto _ : state) {
        ++round;
        zdb::Table t(&f.db, "Walk");
        t.setIndexName("ISoutez");
        t.open();
        t.setRange({RangeFrom}, {RangeTo});
        zdb::Field& domaci = t.field("Domaci");
        zdb::Transaction tx(f.db);
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            // Domaci is in neither ISoutez nor the range, so posting leaves the row at its place
            // in the walk. Editing Soutez or Datum here could move it ahead of the cursor, to be
            // met again, or out of the range.
            domaci.setInt(domaci.asInt() + round);
            t.post();
        }
        tx.commit();
    }
    benchAgree("EditWalk change", rangeDomaci() - before);
}

void RawEditWalk(benchmark::State& state)
{
    auto& f = fixture();
    int round = 0;
    const double before = rangeDomaci();
    for (auto _ : state) {
        ++round;
        zdb::Transaction tx(f.db);
        sqlite3_stmt* st = rawRange(f.db);
        sqlite3_stmt* up = prepareRaw(f.db, "UPDATE Walk SET Domaci = ? WHERE rowid = ?");
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Column 3 is Domaci and column 0 the rowid in the default list of rawRange. The
            // SELECT is still open during the UPDATE; the changed column is in neither its WHERE
            // nor its ORDER BY, so the row keeps its place.
            sqlite3_bind_int(up, 1, sqlite3_column_int(st, 3) + round);
            sqlite3_bind_int64(up, 2, sqlite3_column_int64(st, 0));
            sqlite3_step(up);
            sqlite3_reset(up);
        }
        sqlite3_finalize(up);
        sqlite3_finalize(st);
        tx.commit();
    }
    benchAgree("EditWalk change", rangeDomaci() - before);
}

// One cursor walks a range while a second cursor on the table edits the row it stands on.
void LayerTwoCursors(benchmark::State& state)
{
    auto& f = fixture();
    int round = 0;
    const double before = rangeDomaci();
    for (auto _ : state) {
        ++round;
        zdb::Table walker(&f.db, "Walk");
        walker.setIndexName("ISoutez");
        walker.open();
        walker.setRange({RangeFrom}, {RangeTo});
        // No index name is set, so findKey on this cursor takes the primary key Kod, while the
        // walker goes by ISoutez.
        zdb::Table editor(&f.db, "Walk");
        editor.open();
        zdb::Field& kod = walker.field("Kod");
        zdb::Field& domaci = editor.field("Domaci");
        zdb::Transaction tx(f.db);
        for (walker.first(); !walker.eof(); walker.next()) {
            // The editor has to stand on the walker's row before it can edit it. A row it can't
            // find is skipped, and continue still moves the walker on.
            if (!editor.findKey({kod.asInt()}))
                continue;
            editor.edit();
            // Subtracts what LayerEditWalk adds, so with equal iteration counts the two leave
            // Domaci as it was and later walks see unchanged sums.
            domaci.setInt(domaci.asInt() - round);
            editor.post();
        }
        tx.commit();
    }
    benchAgree("TwoCursors change", rangeDomaci() - before);
}

void RawTwoCursors(benchmark::State& state)
{
    auto& f = fixture();
    int round = 0;
    const double before = rangeDomaci();
    for (auto _ : state) {
        ++round;
        zdb::Transaction tx(f.db);
        sqlite3_stmt* st = rawRange(f.db);
        // Looks the row up again by Kod although st already holds its values, to match the findKey
        // of the layer side. The column order is that of rawRange, so Domaci is again column 3 and
        // rowid column 0.
        sqlite3_stmt* find = prepareRaw(f.db, "SELECT rowid, Kod, Soutez, Domaci, Datum, Nazev FROM Walk WHERE Kod = ?");
        sqlite3_stmt* up = prepareRaw(f.db, "UPDATE Walk SET Domaci = ? WHERE rowid = ?");
        while (sqlite3_step(st) == SQLITE_ROW) {
            sqlite3_bind_int(find, 1, sqlite3_column_int(st, 1));
            if (sqlite3_step(find) == SQLITE_ROW) {
                sqlite3_bind_int(up, 1, sqlite3_column_int(find, 3) - round);
                sqlite3_bind_int64(up, 2, sqlite3_column_int64(find, 0));
                sqlite3_step(up);
                sqlite3_reset(up);
            }
            // Stands outside the if because the statement must be reset after a miss as well,
            // before the next Kod is bound.
            sqlite3_reset(find);
        }
        sqlite3_finalize(up);
        sqlite3_finalize(find);
        sqlite3_finalize(st);
        tx.commit();
    }
    benchAgree("TwoCursors change", rangeDomaci() - before);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    // Raw and layer alternate, and the three rounds follow each other. The short range walks
    // (a few milliseconds, on a page cache smaller than the table) run many times in alternating
    // order; the 1% range of one field, under a millisecond, ten walks to a timed run. The
    // searches of the key alone (half a second, most of it SQLite's own descent of the index on
    // both sides) run five times in alternating order too: their ratio lies close to its target,
    // and a slow spell of the machine must not fall on one side.
    const struct {
        const char* name;
        BenchSuite::Fn raw, layer;
        double target;
        // Zero registers the pair with add, a positive number with addAlternating. At three
        // repetitions, 7 rounds make 21 runs of each side and 5 rounds make 15.
        int rounds;
        // Entries that leave this out get 1; only Range sets it, to 10. The counters are cleared
        // on each walk, so the reported figures don't grow with it.
        int iterations = 1;  // per timed run
    } pairs[] = {
        {"Walk", RawWalk, LayerWalk, 1.3, 0},
        {"WalkRow", RawWalkRow, LayerWalkRow, 1.5, 0},
        {"Search", RawSearch, LayerSearch, 1.2, 5},
        {"SearchRow", RawSearchRow, LayerSearchRow, 1.5, 0},
        {"Range", RawRange, LayerRange, 1.3, 7, 10},
        {"RangeRow", RawRangeRow, LayerRangeRow, 1.5, 7},
        {"WideWalk", RawWideWalk, LayerWideWalk, 1.5, 0},
        {"CzechRange", RawCzechRange, LayerCzechRange, 1.5, 7},
        {"Append", RawAppend, LayerAppend, 1.3, 0},
        {"AppendAutoInc", RawAppendAutoInc, LayerAppendAutoInc, 1.3, 0},
        {"EditWalk", RawEditWalk, LayerEditWalk, 2.0, 0},
        {"TwoCursors", RawTwoCursors, LayerTwoCursors, 2.0, 0},
    };
    for (const auto& p : pairs) {
        // ratio finds its two sides by these names, so it must be given the same strings they were
        // registered under.
        const std::string raw = std::string(p.name) + "/Raw", layer = std::string(p.name) + "/Layer";
        if (p.rounds > 0)
            suite.addAlternating(raw, p.raw, layer, p.layer, p.rounds, p.iterations);
        else
            suite.add(raw, p.raw).add(layer, p.layer);
        suite.ratio(p.name, layer, raw, p.target);
    }
    // Builds the data now, before the counts below and before the first benchmark starts.
    auto& f = fixture();
    // The fill adds a fixed number of rows to each table, so the same figure is passed as both
    // limits.
    benchRows(f.db.handle(), "SELECT count(*) FROM Walk", Rows, Rows);
    benchRows(f.db.handle(), "SELECT count(*) FROM Siroka", WideRows, WideRows);
    benchRows(f.db.handle(), "SELECT count(*) FROM Jmena", NameRows, NameRows);
    const std::string range = "SELECT count(*) FROM Walk WHERE Soutez BETWEEN " + std::to_string(RangeFrom) + " AND "
                            + std::to_string(RangeTo);
    // Leagues are drawn at random, so the range has no exact size to name: about 10,000 rows are
    // expected, and Rows / 200 = 5000 is half of that.
    benchRows(f.db.handle(), range.c_str(), Rows / 200);
    return suite.run(argc, argv);
}
