#pragma once
// Small read-only lookups over the structure tables: sports, seasons, leagues, groupings,
// groups and parts, teams, officials and part scores of a match, the match format of a
// competition, season titles and the translation of names through names.txt.
//
// Each lookup works on a table component of the data module `Data` and moves it; callers that
// need a component's position set it again. Several lookups remember their last question and
// answer (one entry each); such an entry is dropped as soon as its table is written through the
// table layer, so an answer never outlives a change of its row.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class Session;

namespace zdb { class Database; class Table; }

// ---- match format of the current competition --------------------------------------------
// Set by DecodeMatchFormat (and by the tip settings of the standings); read by the part-score
// lookups and by everything that shows or counts period results.

// ---- texts of the HTML exports (the main window keeps the one instance) ------------------
struct T_LANG_TXT {
    QString T_LOS, T_MIN_TYDEN, T_TABULKA, T_SERIE, T_KRIZOVA, T_STARSI, T_TAB_DOMA, T_TAB_VENKU,
        T_ZPET;
    bool T_NADPISY = false;
    QString TAB_Tym, TAB_Zap, TAB_Doma, TAB_Venku, TAB_Dali, TAB_Dost, TAB_Bodu, TAB_Ne, TAB_Nedos,
        TAB_Nedal;
};

// ---- a list of texts with a code per item (the VCL's strings with objects) --------------
struct TCodedList {
    QStringList Texts;
    QList<int> Codes;
    void clear() { Texts.clear(); Codes.clear(); }
    void add(const QString& text, int code) { Texts.append(text); Codes.append(code); }
    int count() const { return static_cast<int>(Texts.size()); }
};

// ---- main-window state read here ---------------------------------------------------------
// The main window's choice (TChoice of the Session): TUvod.TenisSamost, TStat, the doubles
// pair being identified by an import.
bool TennisTableMode(Session& S);          // TUvod.TenisSamost
QString NamesCountry(Session& S);          // TUvod.TStat: the country whose pairs of names.txt apply
void DoublesPairBeingNamed(Session& S, QString& shortName, QString& player1, QString& player2, int& code1,
                           int& code2);
bool PlacesUnlimited(Session& S);           // TUvod.NeomezujPoradi: table places also beyond KMesicu
bool TableBatchRunning(Session& S);         // TUvod.DelamJednoPoradi: one batch of table computations runs
QSet<int>& TableBatchCompetitions(Session& S);  // TUvod.BPoradi: seasons whose tables the batch stored
// TUvod.PomTymy; without the main window the data module's cursor over Tymy.DB.
zdb::Table& MainTeamsTable(Session& S);

// ---- caches ------------------------------------------------------------------------------
// Drops every remembered answer (a new data module, another data folder).
void ResetLookupCaches();

// The change state of one table: tells whether it was written through the layer (or its
// database reopened, or the caches reset) since it was taken.
struct TTableStamp {
    const zdb::Database* db = nullptr;
    QString table;  // the component's table name when taken by MarkRow
    QString lower;  // the layer's key of the table
    quint64 change = 0;
    quint64 schema = 0;
    unsigned generation = 0;
    bool valid = false;
};
TTableStamp TakeTableStamp(const zdb::Database& db, const QString& tableLower);
bool StampStillValid(const TTableStamp& s, const zdb::Database& db, const QString& tableLower);

// True when the component stands on a row whose integer field holds `code` and the table was
// not written since this row was read for the same purpose (`mark`).
bool OnFreshRow(zdb::Table& t, const QString& field, int code, const TTableStamp& mark);
TTableStamp MarkRow(zdb::Table& t);
// Positions the cursor on the row with the code on the index, unless it stands there already
// and the table was not written since; remembers the row in `mark`.
bool GoToCode(zdb::Table& t, const QString& index, const QString& field, int code, TTableStamp& mark);

// ---- sports (SPORTY.DB, TabSporty) -------------------------------------------------------
bool GoToSport(Session& S, int code);
int SportCodeByName(Session& S, const QString& name);   // 0 unknown; cached by name
QString SportName(Session& S, int code);
QString SportOrderText(Session& S, int code);           // "01".."99"; "99" for order 0 and for an unknown sport
bool SportHasSets(Session& S, int code);
bool SportHasMatches(Session& S, int code);             // true for an unknown sport
bool SportPlayOffOnly(Session& S, int code);
bool SportRatesReferees(Session& S, int code);
bool SportListedByDate(Session& S, int code);
bool SportHasPlayers(Session& S, int code);
int SportMatchMinutes(Session& S, int code);
bool SportTournamentsOnly(Session& S, int code);
bool SportHasSeeding(Session& S, int code);
bool SportWhiteText(Session& S, int code);
bool IsTennisSport(Session& S, int code);
bool IsTennisName(const QString& name);

// ---- competition seasons (Souteze.DB, Souteze) --------------------------------------------
bool GoToCompetition(Session& S, int code);
int CompetitionSport(Session& S, int code);
QString CompetitionName(Session& S, int code);
QString CompetitionLabel(Session& S, int code);
int CompetitionBaseCode(Session& S, int code);
double CompetitionModifiedAt(Session& S, int code);
int CompetitionPrizeMoney(Session& S, int code);
bool CompetitionHasRounds(Session& S, int code);
int CompetitionTieBreaks(Session& S, int code);
bool CompetitionUsesDates(Session& S, int code);
double CompetitionStartDate(Session& S, int code);      // 1 for an unknown season
int CompetitionLeague(Session& S, int code);            // -1 unknown
int CompetitionSeasonCode(Session& S, int league, int baseCompetition, int season);  // -1 none
int CompetitionTeamCount(Session& S, int code);
bool CompetitionHasSeeds(Session& S, int code);
// Bits 2-4 of JeKval are the number of parts, bits 5 and up the minutes. Below 4: false and the
// current values stay.
bool DecodeMatchFormat(Session& S, int jeKval);

// ---- leagues, groupings, groups, parts -----------------------------------------------------
int LeagueCodeByName(Session& S, const QString& name);
QString LeagueName(Session& S, int code);
int LeagueSport(Session& S, int code);
QString GroupingName(Session& S, int code);
bool GoToGrouping(Session& S, int code);                // positions TabSeskupen on the grouping
int GroupingSport(Session& S, int code);                // positions TabSeskupen on the grouping
bool GroupingHasStables(Session& S, int code);
void ListCompetitionGroups(Session& S, TCodedList& list, int competition);  // code of each item: KCasti
int GroupCodeByName(Session& S, int competition, const QString& name);      // -1 unknown
QString CompetitionPartName(Session& S, int competition, int part);         // cached
int CompetitionPartCode(Session& S, int competition, const QString& name);  // 0 unknown

// ---- teams and players (TYMSESK.DB, Tymy.DB) -----------------------------------------------
QString TeamName(Session& S, int code);                 // "---" unknown
QString TeamNameWithCountry(Session& S, int code);      // "---" unknown
QString TeamNameWithoutPair(Session& S, int code);      // "---" unknown
QString TeamPlainName(Session& S, int code);
int TeamStable(Session& S, int code);
int TeamGrouping(Session& S, int code);
int TeamNationalities(Session& S, int code, int& first, int& second);  // -1 unknown
bool IsDerby(Session& S, int team1, int team2);
int PlayerSeed(Session& S, int competition, int team);
QString PlayerSeedText(Session& S, int competition, int team);
QString SeedText(int value);
bool IsQualifierEntry(Session& S, int competition, int team);
bool IsSeededEntry(Session& S, int competition, int team);

// ---- matches ----------------------------------------------------------------------------
int MatchAttendance(Session& S, int match);
void MatchCardCounts(Session& S, int match, int& cautions, int& sendingsOff);
bool MatchOfficialsText(Session& S, int match, bool withAssistants, bool prefixed, QString& referees,
                        QString& assistants, QString& markAndDelegate);
// Parts 1 to 4; 5 and 6 are the halves of a four-part match. -1 when unknown.
void PartScore(Session& S, int match, int part, int& home, int& away);
// Slots 0-11 home values of parts 1-12, 12-23 away values; -1 unknown.
bool ReadPartScores(Session& S, int match, int (&parts)[24]);
// The same from the match's ROZSIR values (Prvni..Ctvrta) of kinds "1", "A" and "B" (nullptr:
// no such row), for callers that read the rows of many matches at once.
bool PartScoresFromRows(Session& S, const int* row1, const int* rowA, const int* rowB, int (&parts)[24]);
bool CheckPartScores(int homeGoals, int awayGoals, const int (&parts)[24], int& homeSum,
                     int& awaySum);
// The score of part 1 to 12 of a match from ROZSIR.DB (kinds "1", "A", "B" hold parts 1-4,
// 5-8, 9-12; high byte home, low byte away; 255 not entered, 254 unknown); both -1 when the row
// is missing. True when the row exists, CurrentPartCount reaches the part and both values are 0
// or more and within their maxima (with the match's goals as maxima: a real part score).
bool MatchPartScore(Session& S, int KodZapasu, int Cast, int GolD, int& CastD, int& CastH, int GolH);
// The same on the stored value of the part, for callers that read the rows of many matches.
bool MatchPartScoreOfValue(Session& S, int Hodnota, int Cast, int GolD, int& CastD, int& CastH, int GolH);

// ---- texts --------------------------------------------------------------------------------
QString SeasonTitle(Session& S, bool twoYear, int seriesCode, int year, const QString& name,
                    const QString& prefix);
// The name translated by the first block of names.txt (pack folder) that names it or its
// beginning, for the country NamesCountry(); the name itself otherwise.
QString TranslateNameFromFile(Session& S, const QString& name);
QString TextAfterAt(const QString& text);
