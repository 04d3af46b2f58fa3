#pragma once
// Benchmarks report ratios of the measured work to a reference doing the same work, measured in
// the same run. A suite runs all its benchmarks in order, several times over (so a slow spell of
// the machine falls on both sides of a pair), and divides the medians.
//
// Every set-up is checked before anything is timed, and both sides of a pair report what they
// computed (row counts, checksums): a failed set-up or two sides that disagree stop the program
// with an error, so that no ratio over different work is ever printed.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace benchdetail {
inline std::string& programName()
{
    static std::string name = "bench";
    return name;
}
}  // namespace benchdetail

// Stops the program: the collector of `make bench` shows the message in place of a ratio.
[[noreturn]] inline void benchFail(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fflush(stdout);
    std::fprintf(stderr, "%s: error: %s\n", benchdetail::programName().c_str(), text);
    std::printf("BENCH-ERROR %s %s\n", benchdetail::programName().c_str(), text);
    std::fflush(stdout);
    std::exit(1);
}

inline void benchRequire(bool ok, const char* what)
{
    if (!ok)
        benchFail("set-up failed: %s", what);
}

// The first column of the first row of `sql`, through its own statement on `db`.
inline double benchScalar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        benchFail("%s: %s", sql, sqlite3_errmsg(db));
    const int rc = sqlite3_step(st);
    const double v = rc == SQLITE_ROW ? sqlite3_column_double(st, 0) : 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        benchFail("%s: %s", sql, sqlite3_errstr(rc));
    return v;
}

// A set-up step of raw SQL that must succeed.
inline void benchExec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string e = err ? err : "?";
        sqlite3_free(err);
        benchFail("%s: %s", sql, e.c_str());
    }
}

// A set-up check: `sql` (a count) on `db` gives at least `atLeast` (and at most `atMost` when given).
inline long long benchRows(sqlite3* db, const char* sql, long long atLeast, long long atMost = -1)
{
    const auto n = static_cast<long long>(benchScalar(db, sql));
    if (n < atLeast || (atMost >= 0 && n > atMost))
        benchFail("set-up: %s gives %lld rows, expected %lld%s", sql, n, atLeast, atMost >= 0 ? " or so" : " or more");
    return n;
}

// What both sides of a pair computed: the first value reported under `key` is kept, and every
// later one (the other side, later runs) must equal it.
inline void benchAgree(const std::string& key, double value)
{
    static std::map<std::string, double> seen;
    auto [it, fresh] = seen.emplace(key, value);
    if (fresh)
        return;
    const double tolerance = 1e-9 * std::max({1.0, std::fabs(value), std::fabs(it->second)});
    if (std::fabs(it->second - value) > tolerance)
        benchFail("the two sides differ on %s: %.10g against %.10g", key.c_str(), it->second, value);
}

// The row counts of `tables` after one side's work, each agreed on under "<what> <table>".
inline void benchAgreeRows(sqlite3* db, const std::string& what, std::initializer_list<const char*> tables)
{
    for (const char* t : tables) {
        const std::string sql = std::string("SELECT count(*) FROM ") + t;
        benchAgree(what + " " + t, benchScalar(db, sql.c_str()));
    }
}

// The benchmarks of one program, run in order `repetitions` times; ratios are taken of the
// medians. Prints the program's table and, for the collector, one line per ratio:
//   BENCH-RATIO <program> <label> <ratio> <target or -> <pass|miss|->
class BenchSuite : public benchmark::ConsoleReporter {
public:
    using Fn = void (*)(benchmark::State&);

    BenchSuite(const char* argv0, int repetitions = 3) : repetitions_(repetitions)
    {
        std::string n = argv0 ? argv0 : "bench";
        const size_t slash = n.find_last_of('/');
        benchdetail::programName() = slash == std::string::npos ? n : n.substr(slash + 1);
    }

    // A benchmark timed as the mean of `iterations` runs; `runs` limits it to the first
    // repetitions (a cold run that only the first pass sees).
    BenchSuite& add(const std::string& name, Fn fn, int iterations = 1, int runs = 0)
    {
        entries_.push_back({name, fn, iterations, runs});
        return *this;
    }
    // Two short benchmarks timed `rounds` times each in every repetition, in turns and in
    // alternating order (a b, b a, a b...), so that neither always finds the caches as the other
    // left them; their medians are taken over all the runs.
    BenchSuite& addAlternating(const std::string& a, Fn fa, const std::string& b, Fn fb, int rounds, int iterations = 1)
    {
        entries_.push_back({a, fa, iterations, 0, b, fb, rounds});
        return *this;
    }
    // work / reference, with a target (0: none, shown for information).
    BenchSuite& ratio(const std::string& label, const std::string& work, const std::string& reference, double target = 0)
    {
        ratios_.push_back({label, work, reference, target});
        return *this;
    }

    double median(const std::string& name) const
    {
        auto it = times_.find(name);
        if (it == times_.end() || it->second.empty())
            return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }

    // Registers, runs and prints; the return value is main's.
    int run(int argc, char** argv)
    {
        const auto add = [](const std::string& name, Fn fn, int iterations) {
            benchmark::RegisterBenchmark(name.c_str(), fn)->Unit(benchmark::kMillisecond)->Iterations(iterations);
        };
        for (int rep = 1; rep <= repetitions_; ++rep)
            for (const Entry& e : entries_) {
                if (e.runs > 0 && rep > e.runs)
                    continue;
                const std::string suffix = "/rep" + std::to_string(rep);
                if (e.rounds == 0) {
                    add(e.name + suffix, e.fn, e.iterations);
                    continue;
                }
                for (int r = 0; r < e.rounds; ++r) {
                    const std::string round = suffix + "." + std::to_string(r + 1);
                    const bool swap = ((rep - 1) * e.rounds + r) % 2 != 0;
                    add((swap ? e.second : e.name) + round, swap ? e.secondFn : e.fn, e.iterations);
                    add((swap ? e.name : e.second) + round, swap ? e.fn : e.secondFn, e.iterations);
                }
            }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks(this);
        const std::string& prog = benchdetail::programName();
        std::printf("\n%s: work / reference, medians of %d interleaved runs\n", prog.c_str(), repetitions_);
        for (const Ratio& r : ratios_) {
            const double ref = median(r.reference), work = median(r.work);
            if (ref <= 0 || work <= 0)
                continue;  // filtered out
            const double q = work / ref;
            const char* verdict = r.target > 0 ? (q <= r.target ? "pass" : "miss") : "-";
            char target[32] = "-";
            if (r.target > 0)
                std::snprintf(target, sizeof target, "%g", r.target);
            std::printf("  %-34s %6.2f   target %-4s %-4s  (reference %.2f ms, work %.2f ms)\n", r.label.c_str(), q,
                        target, verdict, ref, work);
        }
        for (const Ratio& r : ratios_) {
            const double ref = median(r.reference), work = median(r.work);
            if (ref <= 0 || work <= 0)
                continue;
            char target[32] = "-";
            if (r.target > 0)
                std::snprintf(target, sizeof target, "%g", r.target);
            std::printf("BENCH-RATIO %s %s %.2f %s %s\n", prog.c_str(), r.label.c_str(), work / ref, target,
                        r.target > 0 ? (work / ref <= r.target ? "pass" : "miss") : "-");
        }
        std::fflush(stdout);
        benchmark::Shutdown();
        return 0;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred)
                benchFail("%s: %s", r.benchmark_name().c_str(), r.error_message.c_str());
            const std::string name = r.benchmark_name();
            times_[name.substr(0, name.rfind("/rep"))].push_back(r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    struct Entry {
        std::string name;
        Fn fn;
        int iterations;
        int runs;
        std::string second = {};  // of an alternating pair
        Fn secondFn = nullptr;
        int rounds = 0;
    };
    struct Ratio {
        std::string label, work, reference;
        double target;
    };
    int repetitions_;
    std::vector<Entry> entries_;
    std::vector<Ratio> ratios_;
    std::map<std::string, std::vector<double>> times_;
};

// A prepared statement of the raw side, finalized at the end of its scope.
struct Prikaz {
    sqlite3_stmt* st = nullptr;
    Prikaz(sqlite3* h, const char* sql)
    {
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            benchFail("%s: %s", sql, sqlite3_errmsg(h));
    }
    ~Prikaz() { sqlite3_finalize(st); }
    Prikaz(const Prikaz&) = delete;
    Prikaz& operator=(const Prikaz&) = delete;
    void reset() { sqlite3_reset(st); }
};
