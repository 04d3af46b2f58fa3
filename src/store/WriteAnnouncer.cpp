/*
 * Turns commit notifications from watched databases into the Session's change signals. A commit
 * callback sorts the written table names into four flags, a zero-delay timer passes control to the
 * event loop, and announce() takes the flags and emits one signal per kind. Commits that arrive
 * before the timer fires merge into the same flags, and while a long operation runs the timer is
 * set again every 100 ms.
 */
#include "store/WriteAnnouncer.h"

#include "platform/db/Database.h"
#include "store/Changes.h"
#include "store/SeznZapa.h"
#include "store/Session.h"

#include <QSet>
#include <QTimer>

namespace {

bool isMatchTable(const QString& t) { return t == u"zapasy" || t == u"zapast"; }

bool isTipTable(const QString& t) { return t == u"usert" || t == u"sktipu" || t == u"tipyweb"; }

bool isOddsTable(const QString& t)
{
    static const QSet<QString> odds{
        QStringLiteral("kancelare"), QStringLiteral("typkurz"),    QStringLiteral("kursy"),
        QStringLiteral("kurs"),      QStringLiteral("kurszap"),    QStringLiteral("kurszapold"),
        QStringLiteral("cislaud"),   QStringLiteral("cislaudold"), QStringLiteral("cisud"),
        QStringLiteral("cisudold"),  QStringLiteral("spkurs"),     QStringLiteral("spkursold"),
        QStringLiteral("spkn"),      QStringLiteral("spks"),       QStringLiteral("idk")};
    return odds.contains(t);
}

}  // namespace

WriteAnnouncer::WriteAnnouncer(Session& S) : S_(S) {}

WriteAnnouncer::~WriteAnnouncer()
{
    for (const Watched& w : watched_)
        w.db->unwatchWrites();
}

void WriteAnnouncer::watch(zdb::Database& db, bool tickets)
{
    unwatch(db);
    watched_.push_back({&db, tickets});
    // The callback holds its own copy, because a reference into watched_ would dangle once the
    // vector grows or loses an entry.
    const Watched w = watched_.back();
    db.watchWrites([this, w](const QStringList& tables) { committed(w, tables); });
}

void WriteAnnouncer::unwatch(zdb::Database& db)
{
    for (auto it = watched_.begin(); it != watched_.end(); ++it)
        if (it->db == &db) {
            db.unwatchWrites();
            watched_.erase(it);
            return;
        }
}

void WriteAnnouncer::committed(const Watched& w, const QStringList& tables)
{
    // Commits made under a Quiet raise no flag and leave zapisyZapasu_ alone, so they are dropped
    // for good, not postponed.
    if (quiet_ > 0)
        return;
    bool zapasy = false;
    for (const QString& t : tables) {
        if (w.tickets) {
            tickets_ = true;
        } else if (t == u"*") {
            zapasy = tips_ = odds_ = true;
        } else {
            zapasy = zapasy || isMatchTable(t);
            tips_ = tips_ || isTipTable(t);
            odds_ = odds_ || isOddsTable(t);
        }
    }
    if (zapasy) {
        matches_ = true;
        ++zapisyZapasu_;
    }
    if (matches_ || tips_ || tickets_ || odds_)
        schedule(0);
}

void WriteAnnouncer::schedule(int delayMs)
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(delayMs, this, [this] {
        // Cleared before the retry below; otherwise schedule() would return at once and no later
        // commit could start a timer either.
        scheduled_ = false;
        if (Busy && Busy()) {
            schedule(100);
            return;
        }
        announce();
    });
}

void WriteAnnouncer::announce()
{
    const bool matches = matches_, tips = tips_, tickets = tickets_, odds = odds_;
    // The flags are taken and cleared before the first signal, so a write committed by a slot
    // raises them anew instead of being wiped out afterwards.
    matches_ = tips_ = tickets_ = odds_ = false;
    // The Session's buffer is read anew by its next user, unless it was loaded after the writes.
    if (matches && S_.Matches && S_.Matches->ZapisyPriNacteni < zapisyZapasu_)
        S_.Matches->ZrusZapasy();
    if (matches)
        emit S_.Changed.matchesChanged(0);
    if (tips)
        emit S_.Changed.tipsChanged();
    if (tickets)
        emit S_.Changed.ticketsChanged();
    if (odds)
        emit S_.Changed.oddsChanged();
}

WriteAnnouncer::Quiet::Quiet(WriteAnnouncer& a) : a_(a) { ++a_.quiet_; }

WriteAnnouncer::Quiet::~Quiet() { --a_.quiet_; }
