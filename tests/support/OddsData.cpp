/*
 * Fills a test's database with bookmakers, odds and a Premier League season, under a clock the
 * test can set. SetUp saves the session's odds state and TearDown puts it back. A season takes one
 * path: eplRows parses the CSV fixture, addEplMatches writes teams and matches, and a callback
 * attaches odds to the match just made. Odds values are stored through FindOrAddOddsSet, and a
 * link row then ties the returned code to match, bookmaker, type and time.
 */
#include "OddsData.h"

#include "store/DataSchema.h"
#include "platform/db/Table.h"
#include "store/Session.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <map>

void OddsTest::SetUp()
{
    // The base connects the database first; addSport and the other builders below write to it.
    DataTest::SetUp();
    savedArchive_ = Ses().OddsArchivePresent;
    savedCompact_ = Ses().CompactOddsTable;
    savedMain_ = Ses().Choice;
    Ses().OddsArchivePresent = false;
    Ses().CompactOddsTable = false;
    Ses().Choice = TChoice();
    Ses().DefaultOddsTypeCache = 0;
    Ses().BKursy.clear();
    clock_ = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2025, 3, 15), QTime(12, 0)));
    now_ = ztext::toDayNumber(clock_->at());
    const int sport = addSport(QStringLiteral("Fotbal"));
    season = addSeason(sport, QStringLiteral("Liga"));
    home = addTeam(QStringLiteral("Domácí"), season);
    away = addTeam(QStringLiteral("Hosté"), season);
}

void OddsTest::TearDown()
{
    clock_.reset();
    Ses().OddsArchivePresent = savedArchive_;
    Ses().CompactOddsTable = savedCompact_;
    Ses().Choice = savedMain_;
    Ses().DefaultOddsTypeCache = 0;
    Ses().BKursy.clear();
    // Comes last because the base destroys the session, whose state has to be put back while it
    // exists.
    DataTest::TearDown();
}

void OddsTest::setNow(double dayNumber)
{
    clock_->set(ztext::fromDayNumber(dayNumber));
    now_ = dayNumber;
}

int OddsTest::addBookmaker(const QString& name, const QString& stat, int fee, bool hidden, bool excluded,
                           bool noMoves)
{
    return put(db(), "Kancelare",
               {{"Kancelar", name}, {"Stat", stat}, {"ManPopl", fee}, {"Nezobrazit", hidden},
                {"NeAnalyza", excluded}, {"NeNavyseni", noMoves}},
               "Kod");
}

void OddsTest::addOddsType(int kod, const QString& name, bool isDefault)
{
    put(db(), "TypKurz", {{"Kod", kod}, {"TypKurzu", name}, {"Default", isDefault}});
}

int OddsTest::addOdds(int match, int bookmaker, int type, double kdy, const TSkutKursy& k)
{
    const int code = FindOrAddOddsSet(Ses(), k, 1);
    addLink(match, bookmaker, type, kdy, code);
    return code;
}

// Does not check that `code` exists, so a test can make a dangling link. Another `table` needs the
// same five columns.
void OddsTest::addLink(int match, int bookmaker, int type, double kdy, int code, const char* table)
{
    put(db(), table, {{"Zapas", match}, {"Kancelar", bookmaker}, {"Typ", type}, {"Kdy", kdy}, {"Kurs", code}});
}

void OddsTest::createArchive()
{
    for (const char* t : {"KursZapOLD", "CislaUdOLD", "CisUdOLD", "SpKursOLD"})
        EnsureSchemaTable(db(), QString::fromLatin1(t));
    // Set after the tables exist, so the flag does not announce an archive that is not there.
    Ses().OddsArchivePresent = true;
}

TSkutKursy OddsTest::odds(double k1, double k0, double k2, double k10, double k02, double k12)
{
    TSkutKursy k;
    k.K1 = k1;
    k.K0 = k0;
    k.K2 = k2;
    k.K10 = k10;
    k.K02 = k02;
    k.K12 = k12;
    return k;
}

int OddsTest::match(double datum) { return addMatch(season, home, away, datum); }

QList<OddsTest::EplRow> OddsTest::eplRows(const QString& fixture)
{
    QList<EplRow> rows;
    QFile f(FixturePath(fixture));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&f);
    // The heading line is read and dropped.
    in.readLine();
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split(QLatin1Char(','));
        if (c.size() < 9)
            continue;
        // Cuts the first and last character, the quotes around the round and team names; the goals
        // and odds are read bare. The split knows no quoting, so a name must not hold a comma.
        auto txt = [&](int i) { return c[i].mid(1, c[i].size() - 2); };
        rows.append({txt(1).toInt(), txt(2), txt(3), c[4].toInt(), c[5].toInt(), c[6].toDouble(), c[7].toDouble(),
                     c[8].toDouble()});
    }
    return rows;
}

void OddsTest::addEplSeason(int season, int bookmaker, int lastRound, bool withRound, bool doubleChance)
{
    addEplMatches(season, lastRound, withRound, [&](int z, double datum, const EplRow& r) {
        addOdds(z, bookmaker, 1, datum - 1,
                doubleChance ? odds(r.k1, r.k0, r.k2, 1.2, 1.9, 1.3) : odds(r.k1, r.k0, r.k2));
    });
}

void OddsTest::addEplMatches(int season, int lastRound, bool withRound,
                             const std::function<void(int, double, const EplRow&)>& eachMatch)
{
    const QList<EplRow> rows = eplRows(QStringLiteral("odds-epl-2006-2007.csv"));
    // Leaves just this function: the callers carry on, and addEplSeasonOfBookmakers still returns
    // its codes.
    ASSERT_FALSE(rows.isEmpty());
    std::map<QString, int> teams;
    // A team is added at its first appearance and its code reused, so home and away matches share
    // one team row.
    auto team = [&](const QString& n) {
        auto it = teams.find(n);
        if (it == teams.end())
            it = teams.emplace(n, addTeam(n, season)).first;
        return it->second;
    };
    // The rows written by `eachMatch` fall into this transaction too, which spares a commit per
    // insert.
    db().begin();
    for (const EplRow& r : rows) {
        // Skips rather than stops, so the fixture need not be sorted by round.
        if (r.round > lastRound)
            continue;
        // Round 1 falls on 19 August and round 3 on 19 + 14 days, 2 September; matches of a round
        // share the date.
        const double datum = day(2006, 8, 19) + 7 * (r.round - 1);
        const int z = addMatch(season, team(r.home), team(r.away), datum, r.homeGoals, r.awayGoals, withRound ? r.round : 0);
        eachMatch(z, datum, r);
    }
    db().commit();
}

QStringList OddsTest::sixBookmakers()
{
    return {QStringLiteral("Bet-At-Home"), QStringLiteral("William Hill"), QStringLiteral("Interwetten"),
            QStringLiteral("Gamebookers"), QStringLiteral("SportingBet"), QStringLiteral("Stan James")};
}

QList<int> OddsTest::addEplSeasonOfBookmakers(int season, const QStringList& names, int lastRound, bool withRound)
{
    QList<int> codes;
    for (const QString& n : names)
        codes << addBookmaker(n);
    // Each bookmaker's margin on 1, 0 and 2, and how far its first odds on 1 and 2 stood apart.
    static const double margin[6][3] = {{-0.04, 0.02, 0.03}, {0.03, -0.03, 0.0},  {0.0, 0.04, -0.04},
                                        {0.05, 0.0, -0.02},  {-0.02, 0.03, 0.05}, {0.02, -0.02, 0.01}};
    static const double first[6] = {0.05, -0.03, 0.0, 0.04, -0.05, 0.02};
    // Rounds to two decimals and never goes below 1.01, so a shortened favourite still has odds
    // above 1.
    auto cents = [](double k) { return std::max(1.01, std::round(k * 100) / 100); };
    // Odds on either of two results, from the sum of their inverse odds: 2.00 and 4.00 give 1 /
    // (0.5 + 0.25) = 1.33.
    auto either = [&](double a, double b) { return cents(1 / (1 / a + 1 / b)); };
    addEplMatches(season, lastRound, withRound, [&](int z, double datum, const EplRow& r) {
        for (int b = 0; b < codes.size(); ++b) {
            // A seventh bookmaker takes the first one's margins again.
            const double* m = margin[b % 6];
            const double k1 = cents(r.k1 * (1 + m[0])), k0 = cents(r.k0 * (1 + m[1])), k2 = cents(r.k2 * (1 + m[2]));
            const double e = first[b % 6];
            // The first odds lean opposite ways on 1 and 2. For the first bookmaker, fixture odds
            // 2.00 and 4.00 become 1.92 and 4.12, and a week earlier 2.02 and 3.91; the draw does
            // not move.
            const double f1 = cents(k1 * (1 + e)), f2 = cents(k2 * (1 - e));
            addOdds(z, codes[b], 1, datum - 7, odds(f1, k0, f2, either(f1, k0), either(k0, f2), either(f1, f2)));
            addOdds(z, codes[b], 1, datum - 1, odds(k1, k0, k2, either(k1, k0), either(k0, k2), either(k1, k2)));
        }
    });
    return codes;
}
