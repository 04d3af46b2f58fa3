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

class QComboBox;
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
// Clears the box and adds the items, each with its code as item data.
void FillComboBox(QComboBox* box, const TCodedList& items);

// ---- main-window state read here ---------------------------------------------------------
// The main window's choice (TChoice of the Session): TUvod.TenisSamost, TStat, the doubles
// pair being identified by an import.
bool TennisTableMode();          // TUvod.TenisSamost
QString NamesCountry();          // TUvod.TStat: the country whose pairs of names.txt apply
void DoublesPairBeingNamed(QString& shortName, QString& player1, QString& player2, int& code1,
                           int& code2);
bool PlacesUnlimited();           // TUvod.NeomezujPoradi: table places also beyond KMesicu
bool TableBatchRunning();         // TUvod.DelamJednoPoradi: one batch of table computations runs
QSet<int>& TableBatchCompetitions();  // TUvod.BPoradi: seasons whose tables the batch stored
// TUvod.PomTymy; without the main window the data module's cursor over Tymy.DB.
zdb::Table& MainTeamsTable();

// ---- ranking ladders (the ranking window's lookups) -------------------------------------
// The ladder of a league (-1 none); by default read from SeznZebr.DB.
extern std::function<int(int Liga)> LadderOfLeague;
// A team's place in a ladder at a date (0 none). The ranking window installs the real lookup;
// until then every team has no place.
extern std::function<int(int KodZebr, int KodTymu, double Datum)> LadderPlace;

// ---- standings engine ------------------------------------------------------------------------
// Brings a season's per-date table snapshots up to date (TPoradiTymu.ZapisTabulky). The
// standings unit installs it; until then nothing is stored.
extern std::function<void(int KodSouteze)> StoreCompetitionTables;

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
bool GoToSport(int code);
int SportCodeByName(const QString& name);   // 0 unknown; cached by name
QString SportName(int code);
QString SportOrderText(int code);           // "01".."99"; "99" for order 0 and for an unknown sport
bool SportHasSets(int code);
bool SportHasMatches(int code);             // true for an unknown sport
bool SportPlayOffOnly(int code);
bool SportRatesReferees(int code);
bool SportListedByDate(int code);
bool SportHasPlayers(int code);
int SportMatchMinutes(int code);
bool SportTournamentsOnly(int code);
bool SportHasSeeding(int code);
bool SportWhiteText(int code);
bool IsTennisSport(int code);
bool IsTennisName(const QString& name);

// ---- competition seasons (Souteze.DB, Souteze) --------------------------------------------
bool GoToCompetition(int code);
int CompetitionSport(int code);
QString CompetitionName(int code);
QString CompetitionLabel(int code);
int CompetitionBaseCode(int code);
double CompetitionModifiedAt(int code);
int CompetitionPrizeMoney(int code);
bool CompetitionHasRounds(int code);
int CompetitionTieBreaks(int code);
bool CompetitionUsesDates(int code);
double CompetitionStartDate(int code);      // 1 for an unknown season
int CompetitionLeague(int code);            // -1 unknown
int CompetitionSeasonCode(int league, int baseCompetition, int season);  // -1 none
int CompetitionTeamCount(int code);
bool CompetitionHasSeeds(int code);
// Bits 2-4 of JeKval are the number of parts, bits 5 and up the minutes. Below 4: false and the
// current values stay.
bool DecodeMatchFormat(int jeKval);

// ---- leagues, groupings, groups, parts -----------------------------------------------------
int LeagueCodeByName(const QString& name);
QString LeagueName(int code);
int LeagueSport(int code);
QString GroupingName(int code);
bool GoToGrouping(int code);                // positions TabSeskupen on the grouping
int GroupingSport(int code);                // positions TabSeskupen on the grouping
bool GroupingHasStables(int code);
void ListCompetitionGroups(TCodedList& list, int competition);  // code of each item: KCasti
int GroupCodeByName(int competition, const QString& name);      // -1 unknown
QString CompetitionPartName(int competition, int part);         // cached
int CompetitionPartCode(int competition, const QString& name);  // 0 unknown

// ---- teams and players (TYMSESK.DB, Tymy.DB) -----------------------------------------------
QString TeamName(int code);                 // "---" unknown
QString TeamNameWithCountry(int code);      // "---" unknown
QString TeamNameWithoutPair(int code);      // "---" unknown
QString TeamPlainName(int code);
int TeamStable(int code);
int TeamGrouping(int code);
int TeamNationalities(int code, int& first, int& second);  // -1 unknown
bool IsDerby(int team1, int team2);
int PlayerSeed(int competition, int team);
QString PlayerSeedText(int competition, int team);
QString SeedText(int value);
bool IsQualifierEntry(int competition, int team);
bool IsSeededEntry(int competition, int team);

// ---- matches ----------------------------------------------------------------------------
int MatchAttendance(int match);
void MatchCardCounts(int match, int& cautions, int& sendingsOff);
bool MatchOfficialsText(int match, bool withAssistants, bool prefixed, QString& referees,
                        QString& assistants, QString& markAndDelegate);
// Parts 1 to 4; 5 and 6 are the halves of a four-part match. -1 when unknown.
void PartScore(int match, int part, int& home, int& away);
// Slots 0-11 home values of parts 1-12, 12-23 away values; -1 unknown.
bool ReadPartScores(int match, int (&parts)[24]);
// The same from the match's ROZSIR values (Prvni..Ctvrta) of kinds "1", "A" and "B" (nullptr:
// no such row), for callers that read the rows of many matches at once.
bool PartScoresFromRows(const int* row1, const int* rowA, const int* rowB, int (&parts)[24]);
bool CheckPartScores(int homeGoals, int awayGoals, const int (&parts)[24], int& homeSum,
                     int& awaySum);
// The score of part 1 to 12 of a match from ROZSIR.DB (kinds "1", "A", "B" hold parts 1-4,
// 5-8, 9-12; 255 not entered, 254 unknown); both -1 when the row is missing. True when the row
// exists, CurrentPartCount reaches the part and both values are 0 or more and within their
// maxima. The standings may install their own reader in MatchPartScore; this is the default.
bool ReadMatchPartScore(int match, int part, int homeMax, int& home, int& away, int awayMax);
extern std::function<bool(int match, int part, int homeMax, int& home, int& away, int awayMax)> MatchPartScore;

// ---- texts --------------------------------------------------------------------------------
QString SeasonTitle(bool twoYear, int seriesCode, int year, const QString& name,
                    const QString& prefix);
// The name translated by the first block of names.txt (pack folder) that names it or its
// beginning, for the country NamesCountry(); the name itself otherwise.
QString TranslateNameFromFile(const QString& name);
QString TextAfterAt(const QString& text);
