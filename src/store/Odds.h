#pragma once
// Odds of matches: a bookmaker's odds history for a match and odds type is its links in
// KursZap.DB (time order), each pointing to a row of six odds shared by value (Kursy.DB, or
// the compact Kurs.DB). These procedures find, read and store such odds, give the odds of
// one tip, the payout ratio of a market, the roundings of amounts per bookmaker, and open
// the odds window on a match.
//
// They move the data module's shared cursors (TabKursZap, TabKursy, TabKurzy1, OldKursZap,
// TabTypK, TabKancelare); callers set those again when they need a position.
#include <QString>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

class Session;

namespace zdb { class Database; class Table; }

// Six odds of one match and odds type, outcomes 1, 10, 0, 02, 2, 12 (tip codes 1 to 6).
// All zero: no odds.
struct TSkutKursy {
    double K1 = 0, K10 = 0, K0 = 0, K02 = 0, K2 = 0, K12 = 0;

    // By tip code 1 to 6 (1, 10, 0, 02, 2, 12).
    double& operator[](int tip);
    double operator[](int tip) const { return const_cast<TSkutKursy&>(*this)[tip]; }
    bool isZero() const { return K1 == 0 && K10 == 0 && K0 == 0 && K02 == 0 && K2 == 0 && K12 == 0; }
    void clear() { *this = TSkutKursy(); }
};

// Column names of the six odds in the odds set tables, by tip code 1 to 6.
extern const QString OddsColumn[7];

// Odds type of the win odds, tried when the basic odds lack both home and away odds.
constexpr int WinOddsType = 50;
// Links of matches this many days old or more are also looked for in the archive.
constexpr int OddsArchiveDays = 280;

// The state the last call leaves (the default type, other types met, the type used) is kept
// in the Session.

// ---- the current bookmaker (the Session's choice) ----
int CurrentBookmaker(Session& S);

// ---- odds of a match ----
// Odds type 0 stands for the default type everywhere. `latest`: the group's last link;
// otherwise the first link stamped at or after now, else the group's last link.
bool FindMatchOdds(Session& S, int bookmaker, int match, int oddsType, double matchDate, bool latest,
                   int& oddsSetCode, bool* otherTypes = nullptr);
TSkutKursy BookmakerMatchOdds(Session& S, int match, int bookmaker, int oddsType, double matchDate, bool latest);
// The current bookmaker's odds with the change mask against a baseline (bits: rise K1 1, K2 2,
// K0 4, K10 8, K02 16, K12 32; the falls the same times 64).
int MatchOddsWithChanges(Session& S, int match, int oddsType, double matchDateTime, bool retry, bool latest,
                         TSkutKursy& odds, int* usedType = nullptr);
// The current bookmaker's odds of every match of a season in one statement, as
// MatchOddsWithChanges(match, oddsType, date, no retry, latest mode) gives them one by one from
// the current link table: `take` gets each match of the season's match table `matchTable` with
// its odds (zero when it has no link of the type), whether a link was found, and the further-odds
// flag that FindMatchOdds leaves; the other odds types the search passes enter BKursy as there.
// The archive is not consulted. `bookmaker` -1: the current one.
void LatestOddsOfSeason(Session& S, const QString& matchTable, int season, int oddsType,
                        const std::function<void(int match, const TSkutKursy& odds, bool found, bool other)>& take,
                        int bookmaker = -1);
TSkutKursy FirstBookmakerMatchOdds(Session& S, int match);
// The odds the favourite rules take for each of `matches`, in one statement from the current link
// table: the bookmaker's odds of `oddsType` as BookmakerMatchOdds(not latest) finds them
// (`ownOdds` true); where they lack the home or the away odds (below 0.5), the odds of the
// match's newest link of type 1 or 50 of any bookmaker, zero when it has none. The archive is
// not consulted.
struct TFavouriteOdds {
    TSkutKursy odds;
    bool ownOdds = false;
};
std::unordered_map<int, TFavouriteOdds> FavouriteOddsOfMatches(Session& S, const std::vector<int>& matches,
                                                               int bookmaker, int oddsType);
TSkutKursy FirstBookmakerMatchOdds(Session& S, int match);
// For every match of `matchTable` dated in [from, to), in one statement: the odds
// BookmakerMatchOdds(match, bookmaker, oddsType, date, not latest) finds in the current link table
// (`found` false when the bookmaker has no link of the type), and the odds of the match's newest
// link of type 1 or 50 of any bookmaker (`newestFound` false when it has none). The archive is
// not consulted.
void OddsOfPeriod(Session& S, const QString& matchTable, double from, double to, int bookmaker, int oddsType,
                  const std::function<void(int match, const TSkutKursy& odds, bool found, const TSkutKursy& newest,
                                           bool newestFound)>& take);
bool MatchHasMoreOdds(Session& S, int match, double matchDate);
double TipOdds(Session& S, bool homeSide, int match, int oddsType, double matchDate, int tip);
double TipOddsWithFallback(Session& S, bool homeSide, int match, int oddsType, double matchDate, int tip);
double BookmakerTipOdds(Session& S, bool homeSide, int match, int bookmaker, double matchDate, int oddsType, int tip);
int DefaultOddsType(Session& S);

// Reads the odds set row `code` of the current layout; false and zero odds when missing.
// `sport`: the row's sport (0 in the compact layout).
bool ReadOddsSet(Session& S, int code, TSkutKursy& odds, int* sport = nullptr);
// One link of KursZap.DB (or its archive).
struct TOddsLink {
    int Kancelar = 0, Typ = 0, Kurs = 0;
    double Kdy = 0;
};
// The links of a match in key order (bookmaker, odds type, time): one range of the primary
// index of `table` (KursZap or KursZapOLD).
std::vector<TOddsLink> MatchLinks(zdb::Database& db, const QString& table, int match);
// The odds set components point at Kurs.DB in the compact layout, else at Kursy.DB.
void PointOddsSetTables(Session& S);
// Opens an archive table on its primary index, creating that index when it is missing;
// false when the archive table does not exist.
bool OpenArchiveTable(zdb::Table& t);

// ---- storing and numbers ----
// Code of the odds set row holding these odds, added when none; 0 for an empty set.
int FindOrAddOddsSet(Session& S, const TSkutKursy& odds, int sport);
bool FloatsEqual(double a, double b);
void RoundToThousandths(double& x);
double RoundToHundredths(double x);
double RoundAmountForBookmaker(Session& S, int bookmaker, double amount);
// The same rounding split in two, for callers that round many amounts of one bookmaker: whether
// its country rounds to halves ("CZE", "PLK"), and the rounding itself.
bool BookmakerRoundsToHalves(Session& S, int bookmaker);
double RoundAmount(bool halves, double amount);
QString AmountTextForBookmaker(Session& S, int bookmaker, double amount);
// Payout ratio of the 1-0-2 market with surcharges (fractions) on the three legs.
double MarketPayout(const TSkutKursy& odds, double a, double b, double c);
// The first number of a bet's detail text, "." as decimal separator ("H -1,5 (x)" -> "-1.5").
QString BetLineText(const QString& text);

