#pragma once
// Announces what a Session's databases committed through its Changes: matches, users' tips,
// tickets and odds, each kind once for however many rows were written, whoever wrote them.
// The announcement goes out from the event loop once the writer's transaction has committed
// and no long operation runs, so a window that refreshes on it never meets half of a write.
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

class Session;
namespace zdb { class Database; }

class WriteAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit WriteAnnouncer(Session& S);
    ~WriteAnnouncer() override;

    // Every committed write of `db` is announced; any table of a tickets database is a ticket's.
    void watch(zdb::Database& db, bool tickets);
    void unwatch(zdb::Database& db);

    // Sends what was committed and not yet announced, now. Before matches are announced the
    // Session's match buffer is dropped unless it was loaded after them, so every window reads
    // them anew.
    void announce();
    // True while a long operation runs: announcing waits until it ends. Unset: never busy.
    std::function<bool()> Busy;
    // How many commits wrote matches (quiet ones not counted): a matches buffer remembers it
    // when it loads.
    quint64 ZapisyZapasu() const { return zapisyZapasu_; }

    // Writes committed while one lives are not announced: data a computation derives and
    // stores (the program's tips of matches), or the writes of a window's own refresh, which
    // would otherwise announce themselves back to it.
    class Quiet {
    public:
        explicit Quiet(WriteAnnouncer& a);
        ~Quiet();
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;
    private:
        WriteAnnouncer& a_;
    };

private:
    struct Watched {
        zdb::Database* db;
        bool tickets;
    };
    // Called from inside a commit: sorts the tables it wrote into the kinds to announce.
    void committed(const Watched& w, const QStringList& tables);
    void schedule(int delayMs);

    Session& S_;
    std::vector<Watched> watched_;
    bool matches_ = false, tips_ = false, tickets_ = false, odds_ = false;
    bool scheduled_ = false;
    int quiet_ = 0;
    quint64 zapisyZapasu_ = 0;
};
