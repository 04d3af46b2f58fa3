#pragma once
// Builders for the odds tests: bookmakers, odds types, odds links with their shared odds rows,
// and a fixed clock; the odds globals start cleared and are restored afterwards.
#include "store/Odds.h"
#include "platform/text/Clock.h"
#include "support/TestData.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

// An hour as a part of a day number.
constexpr double Hour = 1.0 / 24;

class OddsTest : public DataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The clock stands at noon of `now` (a day number of the test's calendar).
    double now() const { return now_; }
    void setNow(double dayNumber);

    int addBookmaker(const QString& name, const QString& stat = QStringLiteral("CZE"), int fee = 0,
                     bool hidden = false, bool excluded = false, bool noMoves = false);
    void addOddsType(int kod, const QString& name, bool isDefault = false);
    // A link of (match, bookmaker, type) stamped `kdy` to the odds row of `k`; returns the row code.
    int addOdds(int match, int bookmaker, int type, double kdy, const TSkutKursy& k);
    // A link to a given odds row code (possibly missing).
    void addLink(int match, int bookmaker, int type, double kdy, int code, const char* table = "KursZap");
    // Creates the archive tables and sets OddsArchivePresent.
    void createArchive();

    static TSkutKursy odds(double k1, double k0, double k2, double k10 = 0, double k02 = 0, double k12 = 0);

    // Rows of a Premier League odds file of the fixtures (round, home, away, goals, odds 1, 0, 2).
    struct EplRow {
        int round = 0;
        QString home, away;
        int homeGoals = 0, awayGoals = 0;
        double k1 = 0, k0 = 0, k2 = 0;
    };
    static QList<EplRow> eplRows(const QString& fixture);
    // The 2006/07 Premier League of the odds fixture in `season`, a round a week from 19 August
    // 2006, each match with the bookmaker's odds the day before (double chance 1.2, 1.9, 1.3 when
    // asked); rounds after `lastRound` left out, the round written to the match when asked.
    void addEplSeason(int season, int bookmaker, int lastRound = 99, bool withRound = false, bool doubleChance = false);
    // The same season with the odds of several bookmakers, made under `names`: each quotes the
    // fixture's odds moved by a margin of its own, with the double chances derived from them,
    // first a week before the match and again, moved, the day before. Returns their codes.
    QList<int> addEplSeasonOfBookmakers(int season, const QStringList& names, int lastRound = 99,
                                        bool withRound = false);
    // Six bookmakers of the longer names the odds windows show.
    static QStringList sixBookmakers();

    // A season with two teams; match() adds a match between them.
    int season = 0, home = 0, away = 0;
    int match(double datum);

private:
    // The matches of the 2006/07 fixture up to `lastRound`, in one transaction, each handed on.
    void addEplMatches(int season, int lastRound, bool withRound,
                       const std::function<void(int match, double datum, const EplRow&)>& eachMatch);

    double now_ = 0;
    std::unique_ptr<ztext::FixedClock> clock_;
    bool savedArchive_ = false, savedCompact_ = false;
    TChoice savedMain_;
};
