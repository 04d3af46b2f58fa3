/*
 * Answers questions about sports, competitions, leagues, teams and matches, mostly by code, from
 * the session's shared table components. Many lookups go through GoToCode, which keeps the current
 * row while its mark holds and searches an index otherwise; some answers are also remembered with
 * a table stamp. Marks and stamps carry change counters and g_generation, so an edit, a schema
 * change or ResetLookupCaches makes them stale. A lookup may move a cursor that an earlier one
 * placed, so values needed later must be copied first. The part scores also depend on
 * S.CurrentPartCount, which DecodeMatchFormat sets.
 */
#include "store/Lookups.h"
#include "store/TeamNames.h"
#include "platform/text/Warn.h"

#include "store/PackedFields.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "store/Nastaveni.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>



namespace {

// Part of each stamp and row mark. Raising it makes all of them stale at once, so
// ResetLookupCaches needs no list of the static entries spread over the functions below.
unsigned g_generation = 1;

// Lower-case table names as the layer keys its change counters.
const QString kSporty = QStringLiteral("sporty");
const QString kSouteze = QStringLiteral("souteze");
const QString kSeskupen = QStringLiteral("seskupen");
const QString kTymy = QStringLiteral("tymy");
const QString kCasti = QStringLiteral("casti");

const QString fKod = QStringLiteral("Kod");
const QString fKodSouteze = QStringLiteral("Kod souteze");

// A cached answer for one code of one table.
template <typename T>
struct OneEntry {
    int code = 0;
    T answer{};
    TTableStamp stamp;
};

// Drops an entry made before the caches were reset.
template <typename T>
void resetIfOld(OneEntry<T>& e, const T& initial)
{
    if (e.stamp.generation != g_generation) {
        // The entry goes back to code 0 with its initial answer. The current generation is written
        // into the empty stamp so that this happens once per reset and not on each call.
        e.code = 0;
        e.answer = initial;
        e.stamp = TTableStamp{};
        e.stamp.generation = g_generation;
    }
}

// The row marks of the components that lookups answer from the current row.
TTableStamp g_sportRow, g_competitionRow, g_leagueRow, g_groupingRow, g_teamRow;

}  // namespace


// ---- main-window state ----------------------------------------------------------------

bool TennisTableMode(Session& S)
{
    return S.Choice.TenisSamost;
}

bool PlacesUnlimited(Session& S)
{
    return S.Choice.NeomezujPoradi;
}

bool TableBatchRunning(Session& S)
{
    return S.Choice.DelamJednoPoradi;
}

QSet<int>& TableBatchCompetitions(Session& S)
{
    return S.Choice.BPoradi;
}

zdb::Table& MainTeamsTable(Session& S)
{
    // PomTymy, when set, stands in for the module's own table. When it is not, S.Data must already
    // be set.
    return S.Choice.PomTymy ? *S.Choice.PomTymy : S.Data->TabTymy;
}

QString NamesCountry(Session& S)
{
    return S.Choice.TStat;
}

void DoublesPairBeingNamed(Session& S, QString& shortName, QString& player1, QString& player2, int& code1,
                           int& code2)
{
    const TChoice& c = S.Choice;
    shortName = c.TymKratce;
    player1 = c.VAktTym1;
    player2 = c.VAktTym2;
    code1 = c.MeloByBytCt1;
    code2 = c.MeloByBytCt2;
}

// ---- caches ----------------------------------------------------------------------------

void ResetLookupCaches()
{
    ++g_generation;
}

// Records the state a remembered answer was made in: the database object, the change counter of
// the one table it depends on, the schema counter and the cache generation. Take it for the table
// the answer was read from, or changes there will not be noticed.
TTableStamp TakeTableStamp(const zdb::Database& db, const QString& tableLower)
{
    TTableStamp s;
    s.db = &db;
    s.lower = tableLower;
    s.change = db.changeStamp(tableLower);
    s.schema = db.schemaStamp();
    s.generation = g_generation;
    s.valid = true;
    return s;
}

// A different database, a reset, a schema change or a change of the table each end the validity.
// The name kept in the stamp is not compared, so pass the same table name the stamp was taken for.
bool StampStillValid(const TTableStamp& s, const zdb::Database& db, const QString& tableLower)
{
    return s.valid && s.db == &db && s.generation == g_generation && s.schema == db.schemaStamp()
        && s.change == db.changeStamp(tableLower);
}

// Tells whether the cursor already stands on the row of `code` with nothing changed since the mark
// was made. The mark does not say which row it was made on; the comparison of the field with
// `code` at the end does that. After a mark made on code 12, a cursor since moved to code 15 fails
// for 12 but passes for 15, with no search in either case.
bool OnFreshRow(zdb::Table& t, const QString& field, int code, const TTableStamp& mark)
{
    // A row being edited is refused, since its fields may hold values that are not posted yet.
    if (!mark.valid || !t.active() || !t.hasRow() || t.editing() || !t.database())
        return false;
    // The component may have been pointed at another table since; its own change counter is
    // the table's.
    const zdb::Database& db = *t.database();
    if (mark.db != &db || mark.generation != g_generation || mark.schema != db.schemaStamp()
        || mark.change != t.changeStamp() || t.tableName() != mark.table)
        return false;
    return t.field(field).asInt() == code;
}

// The stamp of the cursor's row, compared by OnFreshRow through the cursor's own counter (the
// table's counter, read without looking the table up by name).
TTableStamp MarkRow(zdb::Table& t)
{
    // The table must have its database set, which is used here at once. The mark fills `table` and
    // not `lower`, so it suits OnFreshRow and cannot be handed to StampStillValid.
    TTableStamp s;
    s.db = t.database();
    s.table = t.tableName();
    s.change = t.changeStamp();
    s.schema = s.db->schemaStamp();
    s.generation = g_generation;
    s.valid = true;
    return s;
}

// Puts the cursor on the row whose `field` equals `code`, opening the table if needed. When the
// current row still serves, nothing is searched and the index is left as it was, so callers must
// not count on `index` being selected afterwards. `index` has to be keyed on `field`, because the
// row is found by the one and checked by the other.
bool GoToCode(zdb::Table& t, const QString& index, const QString& field, int code, TTableStamp& mark)
{
    if (!t.active())
        t.open();
    if (OnFreshRow(t, field, code, mark))
        return true;
    // A failed search leaves the old mark in place. That does no harm, as OnFreshRow still
    // compares the row's own code.
    if (!t.use(index).findKey({code}))
        return false;
    mark = MarkRow(t);
    return true;
}

// ---- sports -----------------------------------------------------------------------------

bool GoToSport(Session& S, int code)
{
    if (!S.Data)
        return false;
    return GoToCode(S.Data->TabSporty, QStringLiteral("IKod"), fKod, code, g_sportRow);
}

int SportCodeByName(Session& S, const QString& name)
{
    static QString lastName;
    static int lastCode = 0;
    static TTableStamp stamp;
    if (!S.Data)
        return 0;
    // Only a found name is remembered: lastCode stays 0 until the first success, and an unknown
    // name is searched for each time it is asked.
    if (lastCode != 0 && name == lastName && StampStillValid(stamp, S.Data->DBZon, kSporty))
        return lastCode;
    try {
        zdb::Table& t = S.Data->TabSporty;
        t.use(QStringLiteral("IKod"));
        if (!t.locate(QStringLiteral("Sport"), {name}))
            return 0;
        // locate has moved the cursor, so the row is marked here; a following GoToSport for the
        // same code then needs no search.
        g_sportRow = MarkRow(t);
        lastName = name;
        lastCode = t.field(fKod).asInt();
        stamp = TakeTableStamp(S.Data->DBZon, kSporty);
        return lastCode;
    } catch (...) {
        // A database error gives the same answer as an unknown name, 0, and is not passed on to
        // the caller.
        return 0;
    }
}

QString SportName(Session& S, int code)
{
    return GoToSport(S, code) ? S.Data->TabSporty.field(QStringLiteral("Sport")).asString() : QString();
}

// Gives a text of at least two characters, so that comparing texts orders the numbers too: "7"
// becomes "07" and stands before "12". An unknown sport, an empty value and "0" all become "99".
QString SportOrderText(Session& S, int code)
{
    QString s;
    if (GoToSport(S, code))
        s = S.Data->TabSporty.field(QStringLiteral("Zobrazit")).asString();
    if (s.isEmpty() || s == QLatin1String("0"))
        return QStringLiteral("99");
    if (s.size() == 1)
        return QLatin1Char('0') + s;
    return s;
}

namespace {

// A sport flag or number, remembered for the last code asked. Code 0 answers the remembered
// value without a lookup while nothing else was asked.
template <typename T>
T sportValue(Session& S, OneEntry<T>& e, int code, const char* field, T unknown, T initial)
{
    // `initial` is the answer before anything was asked or when there is no data module, while
    // `unknown` is the answer for a code that has no row. Unknown codes are remembered like found
    // ones until the table changes.
    resetIfOld(e, initial);
    if (!S.Data)
        return initial;
    // A remembered answer leaves TabSporty where it stands, so a caller that needs the sport's row
    // must call GoToSport itself.
    if (code == e.code
        && (code == 0 || StampStillValid(e.stamp, S.Data->DBZon, kSporty)))
        return e.answer;
    T answer = unknown;
    if (GoToSport(S, code)) {
        const zdb::Field& f = S.Data->TabSporty.field(QString::fromLatin1(field));
        if constexpr (std::is_same_v<T, bool>)
            answer = f.asBool();
        else
            answer = static_cast<T>(f.asInt());
    }
    e.code = code;
    e.answer = answer;
    e.stamp = TakeTableStamp(S.Data->DBZon, kSporty);
    return answer;
}

}  // namespace

bool SportHasSets(Session& S, int code)
{
    static OneEntry<bool> e;
    return sportValue(S, e, code, "Sety", false, false);
}

// Written out instead of using sportValue because the stored flag has the opposite sense: NeZapasy
// set means no matches. A code without a row counts as a sport with matches.
bool SportHasMatches(Session& S, int code)
{
    static OneEntry<bool> e;
    resetIfOld(e, false);
    if (!S.Data)
        return false;
    if (code == e.code && (code == 0 || StampStillValid(e.stamp, S.Data->DBZon, kSporty)))
        return e.answer;
    const bool answer = GoToSport(S, code) ? !S.Data->TabSporty.field(QStringLiteral("NeZapasy")).asBool()
                                        : true;
    e.code = code;
    e.answer = answer;
    e.stamp = TakeTableStamp(S.Data->DBZon, kSporty);
    return answer;
}

bool SportPlayOffOnly(Session& S, int code)
{
    static OneEntry<bool> e;
    return sportValue(S, e, code, "JenPlayOff", false, false);
}

bool SportRatesReferees(Session& S, int code)
{
    static OneEntry<bool> e;
    return sportValue(S, e, code, "Rozhodci", false, false);
}

bool SportListedByDate(Session& S, int code)
{
    static OneEntry<bool> e;
    return sportValue(S, e, code, "DleDatumu", false, false);
}

bool SportHasPlayers(Session& S, int code)
{
    // Not remembered separately; repeated calls for one sport are cheap only while TabSporty stays
    // on its row.
    return GoToSport(S, code) && S.Data->TabSporty.field(QStringLiteral("Hraci")).asBool();
}

int SportMatchMinutes(Session& S, int code)
{
    static OneEntry<int> e;
    return sportValue(S, e, code, "Doba", 0, 0);
}

bool SportTournamentsOnly(Session& S, int code)
{
    static OneEntry<bool> e;
    return sportValue(S, e, code, "Dotace", false, false);
}

bool SportHasSeeding(Session& S, int code)
{
    static OneEntry<bool> e;
    return sportValue(S, e, code, "NasazujeSe", false, false);
}

bool SportWhiteText(Session& S, int code)
{
    static OneEntry<bool> e;
    return sportValue(S, e, code, "BilyText", false, false);
}

// Decided by how the sport's name begins, as no flag is read for it. An unknown sport has an empty
// name and so answers false, and that answer is remembered as well.
bool IsTennisSport(Session& S, int code)
{
    static OneEntry<bool> e;
    resetIfOld(e, false);
    if (!S.Data)
        return false;
    if (code == e.code && (code == 0 || StampStillValid(e.stamp, S.Data->DBZon, kSporty)))
        return e.answer;
    const QString name = SportName(S, code);
    e.code = code;
    e.answer = name.startsWith(QLatin1String("Tenis")) || name.startsWith(QLatin1String("Tennis"));
    e.stamp = TakeTableStamp(S.Data->DBZon, kSporty);
    return e.answer;
}

bool IsTennisName(const QString& name)
{
    return name.startsWith(QLatin1String("Tenis"));
}

// ---- competition seasons ------------------------------------------------------------------

bool GoToCompetition(Session& S, int code)
{
    if (!S.Data)
        return false;
    return GoToCode(S.Data->Souteze, QStringLiteral("IKod"), fKodSouteze, code, g_competitionRow);
}

namespace {

// `unknown` is returned only when the season has no row. CompetitionLeague passes -1 for it, so
// that a stored 0 can be told from a missing season.
int competitionInt(Session& S, int code, const char* field, int unknown)
{
    return GoToCompetition(S, code) ? S.Data->Souteze.field(QString::fromLatin1(field)).asInt() : unknown;
}

}  // namespace

int CompetitionSport(Session& S, int code)
{
    return competitionInt(S, code, "KodSport", 0);
}

QString CompetitionName(Session& S, int code)
{
    if (GoToCompetition(S, code)) {
        QString s = S.Data->Souteze.field(QStringLiteral("Nazev")).asString();
        const QString k = S.Data->Souteze.field(QStringLiteral("KNazvu")).asString();
        if (!k.isEmpty())
            s += QLatin1Char(' ') + k;
        return s;
    }
    // A positive code without a row is shown with its number, so that the user can see which one
    // is missing; 0 and negative codes give an empty text.
    if (code > 0)
        return QStringLiteral("Neznámá soutěž s kódem ") + QString::number(code);
    return QString();
}

QString CompetitionLabel(Session& S, int code)
{
    QString s = CompetitionName(S, code);
    // CompetitionName has just placed the cursor, so this normally passes on the row mark without
    // a second search.
    if (!GoToCompetition(S, code))
        return s;
    // All three values are copied before the calls below, so the rest does not depend on where the
    // Souteze cursor stands. With 50000 in Dotace and a surface text X, the label ends in "
    // ($50000) - X".
    const int sport = S.Data->Souteze.field(QStringLiteral("KodSport")).asInt();
    const int dotace = S.Data->Souteze.field(QStringLiteral("Dotace")).asInt();
    const int povrch = S.Data->Souteze.field(QStringLiteral("KPovrch")).asInt();
    if (!SportTournamentsOnly(S, sport))
        return s;
    if (dotace != 0)
        s += QStringLiteral(" ($") + QString::number(dotace) + QLatin1Char(')');
    const QString p = S.Data->VratPovrch(povrch);
    if (!p.isEmpty())
        s += QStringLiteral(" - ") + p;
    return s;
}

int CompetitionBaseCode(Session& S, int code)
{
    return competitionInt(S, code, "Sout", 0);
}

double CompetitionModifiedAt(Session& S, int code)
{
    return GoToCompetition(S, code) ? S.Data->Souteze.field(QStringLiteral("UpravaKdy")).asFloat() : 0;
}

int CompetitionPrizeMoney(Session& S, int code)
{
    return competitionInt(S, code, "Dotace", 0);
}

bool CompetitionHasRounds(Session& S, int code)
{
    return GoToCompetition(S, code) && S.Data->Souteze.field(QStringLiteral("Kola")).asBool();
}

int CompetitionTieBreaks(Session& S, int code)
{
    return competitionInt(S, code, "Hodnoceni", 0);
}

bool CompetitionUsesDates(Session& S, int code)
{
    static OneEntry<bool> e;
    resetIfOld(e, false);
    if (!S.Data)
        return false;
    // Code 0 gets no short cut here, unlike in the sport lookups: an answer counts only after a
    // season was really found and stamped.
    if (e.stamp.valid && code == e.code && StampStillValid(e.stamp, S.Data->DBZon, kSouteze))
        return e.answer;
    if (!GoToCompetition(S, code))
        return false;  // not remembered
    e.code = code;
    e.answer = S.Data->Souteze.field(QStringLiteral("ZadatDatum")).asBool();
    e.stamp = TakeTableStamp(S.Data->DBZon, kSouteze);
    return e.answer;
}

double CompetitionStartDate(Session& S, int code)
{
    // An unknown season gives day number 1, that is 31.12.1899, which is earlier than the start of
    // seasons in current use.
    if (!GoToCompetition(S, code))
        return 1;
    zdb::Table& t = S.Data->Souteze;
    // MinDatum is used only where dates are entered and matches are played. Other seasons are
    // taken to start on 1 July of their year: Sezona 2023 gives 1.7.2023, day number 45108.
    if (t.field(QStringLiteral("ZadatDatum")).asBool() && !t.field(QStringLiteral("NeZapasy")).asBool())
        return t.field(QStringLiteral("MinDatum")).asFloat();
    return ztext::encodeDate(t.field(QStringLiteral("Sezona")).asInt(), 7, 1);
}

int CompetitionLeague(Session& S, int code)
{
    return competitionInt(S, code, "Liga", -1);
}

// Finds the season's code by going through the rows of one league and base competition until the
// year fits; -1 means none. This works on the same Souteze component as GoToCompetition and moves
// its row. No mark has to be cleared for that, since OnFreshRow compares the row's code.
int CompetitionSeasonCode(Session& S, int league, int baseCompetition, int season)
{
    if (!S.Data)
        return -1;
    zdb::Table& t = S.Data->Souteze;
    if (!t.active())
        t.open();
    const QString previous = t.indexName();
    t.cancelRange();
    t.setIndexName(QStringLiteral("ILiga"));
    t.setRange({league, baseCompetition}, {league, baseCompetition});
    int result = -1;
    for (; !t.eof(); t.next()) {
        if (t.field(QStringLiteral("Sezona")).asInt() == season) {
            result = t.field(fKodSouteze).asInt();
            break;
        }
    }
    t.setIndexName(previous);
    // A season entered without a base competition has none stored, which 0 stands for too.
    if (result < 0 && baseCompetition == 0) {
        // The key search for 0 does not reach rows where Sout is NULL, so they are asked for by
        // SQL. If several fit, the lowest code is taken, which keeps the answer the same from call
        // to call.
        const QVariant kod = S.Data->DBZon.scalar(
            QStringLiteral("SELECT \"Kod souteze\" FROM Souteze WHERE Liga = ? AND Sout IS NULL AND Sezona = ? "
                           "ORDER BY \"Kod souteze\" LIMIT 1"),
            {league, season});
        if (kod.isValid() && !kod.isNull())
            result = kod.toInt();
    }
    return result;
}

namespace {

// Tymy.DB through the module's TabTymy on its primary key; its usual index comes back after.
struct TymyOnPrimary {
    zdb::Table& t;
    QString previous;
    explicit TymyOnPrimary(zdb::Table& table) : t(table)
    {
        // The table must be open before its index name and range are touched. The old range is
        // dropped first, as its bounds belong to the fields of the old index, and it is not put
        // back later.
        if (!t.active())
            t.open();
        previous = t.indexName();
        t.cancelRange();
        t.setIndexName(QStringLiteral(""));
    }
    ~TymyOnPrimary()
    {
        // Destructors must not let an exception out: the program would be terminated. A failure to
        // restore the index is therefore only reported.
        try {
            t.cancelRange();
            if (t.indexName() != previous)
                t.setIndexName(previous);
        } catch (...) {
            WarnIgnored("CompetitionSeasonCode");
        }
    }
};

}  // namespace

int CompetitionTeamCount(Session& S, int code)
{
    static OneEntry<int> e;
    resetIfOld(e, 0);
    if (!S.Data)
        return 0;
    // The stamp must be valid as well as the code equal, because an empty entry already holds code
    // 0 and would otherwise answer for it.
    if (e.stamp.valid && code == e.code && StampStillValid(e.stamp, S.Data->DBZon, kTymy))
        return e.answer;
    TymyOnPrimary p(S.Data->TabTymy);
    // The key is season and then team, so this range takes in the season's rows with team codes
    // from 0 to 2147483646, and the record count is the number of teams.
    p.t.setRange({code, 0}, {code, 2147483646});
    e.code = code;
    e.answer = p.t.recordCount();
    e.stamp = TakeTableStamp(S.Data->DBZon, kTymy);
    return e.answer;
}

bool CompetitionHasSeeds(Session& S, int code)
{
    if (!S.Data)
        return false;
    TymyOnPrimary p(S.Data->TabTymy);
    // Starts at the season's first row and stops when Soutez changes, since findNearest may land
    // on the next season when this one has no teams. A VychSilaD above 0 is enough, so the special
    // values from 900 up count here too, unlike in IsSeededEntry.
    for (p.t.findNearest({code}); !p.t.eof() && p.t.field(QStringLiteral("Soutez")).asInt() == code;
         p.t.next()) {
        if (p.t.field(QStringLiteral("VychSilaD")).asInt() > 0)
            return true;
    }
    return false;
}

bool DecodeMatchFormat(Session& S, int jeKval)
{
    // Values below 4 have no bits in the part fields; the session then keeps the format it had,
    // and the caller learns this from the false.
    if (jeKval < 4)
        return false;
    // Bits 2 to 4 hold the number of parts and the bits from 5 up the minutes of one part. For two
    // parts of 45 minutes the value is 45 * 32 + 2 * 4 = 1448: 1448 >> 2 is 362, whose lowest
    // three bits give 2, and 1448 >> 5 gives 45. The two lowest bits are ignored here.
    S.CurrentPartCount = static_cast<uint8_t>((jeKval >> 2) & 7);
    S.CurrentPartMinutes = static_cast<uint8_t>(jeKval >> 5);
    return true;
}

// ---- leagues, groupings, groups, parts ----------------------------------------------------

int LeagueCodeByName(Session& S, const QString& name)
{
    if (!S.Data)
        return 0;
    zdb::Table& t = S.Data->TabLigy;
    if (!t.active())
        t.open();
    t.cancelRange();
    // The leagues are keyed on their code here; the name is matched exactly.
    if (!t.locate(QStringLiteral("Liga"), {name}))
        return 0;
    // Marking the row lets a following LeagueName or LeagueSport for this code answer from it
    // without a search.
    g_leagueRow = MarkRow(t);
    return t.field(QStringLiteral("Kod ligy")).asInt();
}

namespace {

bool goToLeague(Session& S, int code)
{
    if (!S.Data)
        return false;
    return GoToCode(S.Data->TabLigy, QStringLiteral("IKod"), QStringLiteral("Kod ligy"), code, g_leagueRow);
}

}  // namespace

bool GoToGrouping(Session& S, int code)
{
    if (!S.Data)
        return false;
    return GoToCode(S.Data->TabSeskupen, QStringLiteral("IKod"), QStringLiteral("Kod seskupeni"), code, g_groupingRow);
}

QString LeagueName(Session& S, int code)
{
    return goToLeague(S, code) ? S.Data->TabLigy.field(QStringLiteral("Liga")).asString() : QString();
}

int LeagueSport(Session& S, int code)
{
    return goToLeague(S, code) ? S.Data->TabLigy.field(QStringLiteral("KodSportu")).asInt() : 0;
}

QString GroupingName(Session& S, int code)
{
    return GoToGrouping(S, code) ? S.Data->TabSeskupen.field(QStringLiteral("Nazev")).asString() : QString();
}

int GroupingSport(Session& S, int code)
{
    return GoToGrouping(S, code) ? S.Data->TabSeskupen.field(QStringLiteral("KSport")).asInt() : 0;
}

bool GroupingHasStables(Session& S, int code)
{
    return GoToGrouping(S, code) && S.Data->TabSeskupen.field(QStringLiteral("Staje")).asBool();
}

void ListCompetitionGroups(Session& S, TCodedList& list, int competition)
{
    // Cleared before the check for data, so a caller never keeps the groups of an earlier
    // competition.
    list.clear();
    if (!S.Data)
        return;
    zdb::Table& t = S.Data->TabSkupiny;
    t.use();
    // Only the first field of the key is given, so the cursor starts at the competition's first
    // group and the loop must test Soutez itself to stop at its last.
    for (t.findNearest({competition}); !t.eof() && t.field(QStringLiteral("Soutez")).asInt() == competition;
         t.next())
        list.add(t.field(QStringLiteral("Skupina")).asString(), t.field(QStringLiteral("KCasti")).asInt());
}

int GroupCodeByName(Session& S, int competition, const QString& name)
{
    if (!S.Data)
        return -1;
    zdb::Table& t = S.Data->TabSkupiny;
    t.use();
    return t.findKey({competition, name}) ? t.field(fKod).asInt() : -1;
}

QString CompetitionPartName(Session& S, int competition, int part)
{
    static int lastCompetition = 0, lastPart = 0;
    static QString lastName;
    static TTableStamp stamp;
    // While the program closes the last answer is given without touching the table.
    if (S.Run.Closing)
        return lastName;
    if (!S.Data)
        return QString();
    if (competition == lastCompetition && part == lastPart
        && StampStillValid(stamp, S.Data->DBZon, kCasti))
        return lastName;
    zdb::Table& t = S.Data->TabCastiPom;
    t.use();
    QString name;
    // Part codes are unique within a season only, so the season's rows are searched.
    for (t.findNearest({competition});
         !t.eof() && t.field(QStringLiteral("KodSouteze")).asInt() == competition; t.next()) {
        if (t.field(fKod).asInt() == part) {
            name = t.field(QStringLiteral("Cast")).asString();
            break;
        }
    }
    // A part that was not found is remembered too, with an empty name, until the Casti table
    // changes.
    lastCompetition = competition;
    lastPart = part;
    // Cut to 50 characters before it is stored, so the first answer and the remembered ones are
    // the same.
    lastName = name.left(50);
    stamp = TakeTableStamp(S.Data->DBZon, kCasti);
    return lastName;
}

int CompetitionPartCode(Session& S, int competition, const QString& name)
{
    if (S.Run.Closing || !S.Data)
        return 0;
    zdb::Table& t = S.Data->TabCastiPom;
    t.use();
    return t.findKey({competition, name}) ? t.field(fKod).asInt() : 0;
}

// ---- teams and players ---------------------------------------------------------------------

namespace {

// The last grouping seen by a team lookup and whether it registers doubles pairs.
struct GroupingFlag {
    int code = 0;
    bool doubles = false;
    TTableStamp stamp;
};

bool isDoublesGrouping(Session& S, GroupingFlag& g, int seskupeni)
{
    // The grouping table is read only when the grouping differs from the last one or its table has
    // changed, so a run of teams from one grouping costs a single lookup. An unknown grouping
    // counts as one without pairs.
    if (!(g.stamp.valid && g.code == seskupeni && StampStillValid(g.stamp, S.Data->DBZon, kSeskupen))) {
        const bool found = GoToGrouping(S, seskupeni);
        g.code = seskupeni;
        g.doubles = found && S.Data->TabSeskupen.field(QStringLiteral("Ctyrhry")).asBool();
        g.stamp = TakeTableStamp(S.Data->DBZon, kSeskupen);
    }
    return g.doubles;
}

// Positions TabTymySes on the team (primary key, no range).
bool goToTeam(Session& S, int code)
{
    return GoToCode(S.Data->TabTymySes, QString(), fKod, code, g_teamRow);
}

// Builds the shown name from the team's row, with "---" for a team that is not found. The fields
// are copied before other lookups are made. With NarTen set, a nationality above 0 adds its
// abbreviation in brackets, for example "X (CZE)".
QString teamName(Session& S, int code, bool pairs, GroupingFlag* grouping)
{
    if (!S.Data || !goToTeam(S, code))
        return QStringLiteral("---");
    zdb::Table& t = S.Data->TabTymySes;
    QString r = t.field(QStringLiteral("TYM")).asString();
    const int narodnost = t.field(QStringLiteral("Narodnost")).asInt();
    const int seskupeni = t.field(QStringLiteral("Seskupeni")).asInt();
    if (S.Settings.NarTen && narodnost > 0)
        r += QStringLiteral(" (") + S.Data->VratZkratkuStatu(narodnost) + QLatin1Char(')');
    if (pairs && grouping && isDoublesGrouping(S, *grouping, seskupeni))
        r = S.Data->VratDvojici(code);
    return r;
}

// Kept apart so that names and nationalities asked in turn do not push out each other's remembered
// grouping.
GroupingFlag g_nameGrouping, g_nationalityGrouping;

}  // namespace

QString TeamName(Session& S, int code)
{
    return TeamNameWithCountry(S, code);
}

QString TeamNameWithCountry(Session& S, int code)
{
    return teamName(S, code, true, &g_nameGrouping);
}

QString TeamNameWithoutPair(Session& S, int code)
{
    return teamName(S, code, false, nullptr);
}

// Gives the same texts as TeamNameWithCountry, but reads the team rows in bulk. A change to the
// rules in teamName has to be made here too, or lists and single names will differ.
QHash<int, QString> TeamNames(Session& S, const std::vector<int>& codes)
{
    QHash<int, QString> names;
    names.reserve(int(codes.size()));
    // Each asked code gets an entry first, so codes without a row keep "---" and the caller finds
    // every code it passed.
    for (int c : codes)
        names.insert(c, QStringLiteral("---"));
    if (!S.Data || codes.empty())
        return names;
    // Duplicates are removed so that no code is bound twice. With 950 different codes the loop
    // below runs three statements, of 400, 400 and 150 codes.
    std::vector<int> sorted(codes);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QHash<int, QString> countries;  // nationality -> its suffix
    // Bound lists of a few hundred codes: one statement per chunk instead of one seek per team.
    constexpr size_t Chunk = 400;
    for (size_t at = 0; at < sorted.size(); at += Chunk) {
        const size_t n = std::min(Chunk, sorted.size() - at);
        QString sql = QStringLiteral("SELECT Kod, TYM, Narodnost, Seskupeni FROM TYMSESK WHERE Kod IN (?");
        // One placeholder is already in the text, so n - 1 are added; n is at least 1 here, as the
        // loop ends before an empty chunk.
        sql += QStringLiteral(", ?").repeated(int(n) - 1) + QLatin1Char(')');
        QVariantList params;
        params.reserve(int(n));
        for (size_t i = at; i < at + n; ++i)
            params << sorted[i];
        zdb::Query q(&S.Data->DBZon);
        q.setSql(sql);
        q.setParams(params);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const int code = q.fieldAt(0).asInt();
            QString r = q.fieldAt(1).asString();
            const int narodnost = q.fieldAt(2).asInt();
            if (S.Settings.NarTen && narodnost > 0) {
                // The abbreviation is looked up once per nationality and call, then reused for the
                // other teams of that country.
                auto c = countries.find(narodnost);
                if (c == countries.end())
                    c = countries.insert(narodnost, QStringLiteral(" (") + S.Data->VratZkratkuStatu(narodnost) + QLatin1Char(')'));
                r += *c;
            }
            // Uses the same remembered grouping as the single name lookup, and again the pair's
            // text replaces the name with its suffix.
            if (isDoublesGrouping(S, g_nameGrouping, q.fieldAt(3).asInt()))
                r = S.Data->VratDvojici(code);
            names.insert(code, r);
        }
    }
    return names;
}

QString TeamPlainName(Session& S, int code)
{
    return S.Data && goToTeam(S, code) ? S.Data->TabTymySes.field(QStringLiteral("TYM")).asString() : QString();
}

int TeamStable(Session& S, int code)
{
    return S.Data && goToTeam(S, code) ? S.Data->TabTymySes.field(QStringLiteral("Staj")).asInt() : 0;
}

int TeamGrouping(Session& S, int code)
{
    if (!S.Data)
        return 0;
    // Reads through TTS and not TabTymySes, so the team row that other lookups stand on is not
    // moved.
    zdb::Table& t = S.Data->TTS;
    t.use();
    return t.findKey({code}) ? t.field(QStringLiteral("Seskupeni")).asInt() : 0;
}

// Returns the nationality in the team's own row, or -1 when there is no team. `first` starts as
// the same value and `second` as -1; only for a team of a doubles grouping does
// VratDvojiciNarodnost get both to fill in.
int TeamNationalities(Session& S, int code, int& first, int& second)
{
    first = -1;
    second = -1;
    if (!S.Data || !goToTeam(S, code))
        return -1;
    const int narodnost = S.Data->TabTymySes.field(QStringLiteral("Narodnost")).asInt();
    const int seskupeni = S.Data->TabTymySes.field(QStringLiteral("Seskupeni")).asInt();
    first = narodnost;
    if (isDoublesGrouping(S, g_nationalityGrouping, seskupeni))
        S.Data->VratDvojiciNarodnost(code, first, second);
    return narodnost;
}

bool IsDerby(Session& S, int team1, int team2)
{
    if (!S.Settings.Derby || !S.Data)
        return false;
    if (!goToTeam(S, team1))
        return false;
    // Both teams are read through one cursor, so the first team's values must be copied before the
    // second is looked up.
    const int derby1 = S.Data->TabTymySes.field(QStringLiteral("Derby")).asInt();
    const int sesk1 = S.Data->TabTymySes.field(QStringLiteral("Seskupeni")).asInt();
    if (!goToTeam(S, team2))
        return false;
    const int derby2 = S.Data->TabTymySes.field(QStringLiteral("Derby")).asInt();
    const int sesk2 = S.Data->TabTymySes.field(QStringLiteral("Seskupeni")).asInt();
    // Derby numbers pair teams within one grouping. Two teams with 3 in the same grouping are a
    // derby; two with 0 are not, because 0 means that no number was given.
    return derby1 > 0 && derby1 == derby2 && sesk1 == sesk2;
}

namespace {

// VychSilaD of the team's row in the season, -1 when there is none.
int entrySeed(Session& S, int competition, int team)
{
    if (!S.Data)
        return -1;
    TymyOnPrimary p(S.Data->TabTymy);
    return p.t.findKey({competition, team}) ? p.t.field(QStringLiteral("VychSilaD")).asInt() : -1;
}

}  // namespace

int PlayerSeed(Session& S, int competition, int team)
{
    // VychSilaD holds either a seeding number or one of the marks from 900 up, which SeedText
    // shows as letters. A team with 7 gives 7 here; one with 901 gives 0, and so does a team
    // without a row, and PlayerSeedText shows both as "-".
    const int v = entrySeed(S, competition, team);
    return v >= 0 && v < 900 ? v : 0;
}

QString PlayerSeedText(Session& S, int competition, int team)
{
    const int v = PlayerSeed(S, competition, team);
    return v == 0 ? QStringLiteral("-") : QString::number(v);
}

QString SeedText(int value)
{
    switch (value) {
    case 900: return QStringLiteral("Q");
    case 901: return QStringLiteral("WC");
    case 902: return QStringLiteral("LL");
    default: return QString::number(value);
    }
}

bool IsQualifierEntry(Session& S, int competition, int team)
{
    const int v = entrySeed(S, competition, team);
    // Of the marks shown by SeedText, Q and LL count as qualifiers and WC does not.
    return v == 900 || v == 902;
}

bool IsSeededEntry(Session& S, int competition, int team)
{
    const int v = entrySeed(S, competition, team);
    // Narrower than PlayerSeed, which lets through numbers up to 899: an entry numbered 40 has a
    // seed there but is not seeded here.
    return v >= 1 && v <= 32;
}

// ---- matches ----------------------------------------------------------------------------

int MatchAttendance(Session& S, int match)
{
    if (!S.Data)
        return 0;
    zdb::Table& t = S.Data->TabRozsir;
    t.use();
    // TabRozsir keeps several kinds of rows per match, told apart by the second key field. Kind
    // "2" has the attendance in Prvni; kinds "1", "A" and "B" hold part scores in the same fields.
    return t.findKey({match, QStringLiteral("2")}) ? t.field(QStringLiteral("Prvni")).asInt() : 0;
}

void MatchCardCounts(Session& S, int match, int& cautions, int& sendingsOff)
{
    cautions = 0;
    sendingsOff = 0;
    if (!S.Data)
        return;
    zdb::Table& t = S.Data->TabSest;
    t.use();
    // The rows are read in the order of Pozice from 0, and the first one above 300 ends the count
    // even if the match has more rows.
    for (t.findNearest({match, 0}); !t.eof() && t.field(QStringLiteral("Zapas")).asInt() == match
         && t.field(QStringLiteral("Pozice")).asInt() <= 300;
         t.next()) {
        // One byte can hold several cards. Two yellows add 2 and are tested first so that they are
        // not counted again as a single yellow; a red card is counted on its own, so a player with
        // one yellow and a red adds 1 to each sum.
        const int k = PackedByte(t.field(QStringLiteral("Karty")));
        if (HasTwoYellows(k))
            cautions += 2;
        else if (HasYellowCard(k))
            cautions += 1;
        if (HasRedCard(k))
            sendingsOff += 1;
    }
}

bool MatchOfficialsText(Session& S, int match, bool withAssistants, bool prefixed, QString& referees,
                        QString& assistants, QString& markAndDelegate)
{
    referees.clear();
    assistants.clear();
    markAndDelegate.clear();
    if (!S.Data)
        return false;
    zdb::Table& r = S.Data->TabRizeno;
    r.use();
    if (!r.findKey({match}))
        return false;
    const int delegat = r.field(QStringLiteral("Delegat")).asInt();
    const int hlavni = r.field(QStringLiteral("Hlavni")).asInt();
    const int hlavni2 = r.field(QStringLiteral("Hlavni2")).asInt();
    const int prvni = r.field(QStringLiteral("Prvni")).asInt();
    const int druhy = r.field(QStringLiteral("Druhy")).asInt();
    const double znamka = r.field(QStringLiteral("Znamka")).asFloat();

    // Selects the index and looks for the code; a missing person gives an empty surname, which the
    // joining below leaves out.
    auto surname = [](zdb::Table& t, const char* index, int code) {
        t.use(QLatin1String(index));
        return t.findKey({code}) ? t.field(QStringLiteral("Prijmeni")).asString() : QString();
    };
    QString delegate;
    if (delegat != 0)
        delegate = surname(S.Data->TabDelegati, "", delegat);
    const QString main = surname(S.Data->TabRozhodci, "IKod", hlavni);
    const QString main2 = surname(S.Data->TabRozhodci, "IKod", hlavni2);
    QString first, second;
    if (withAssistants) {
        first = surname(S.Data->TabRozhodci, "IKod", prvni);
        second = surname(S.Data->TabRozhodci, "IKod", druhy);
    }
    const QString mark = znamka > 0 ? ztext::floatToStr(znamka) : QString();
    // The separator goes in front of each name, so the parts can be put together without looking
    // at what follows. With `prefixed` the first assistant gets one as well, and the result can be
    // appended straight to the referees: "A" and ", C, D" give "A, C, D".
    if (!second.isEmpty())
        second = QStringLiteral(", ") + second;
    if (prefixed && !first.isEmpty())
        first = QStringLiteral(", ") + first;

    referees = main;
    if (!main2.isEmpty())
        referees += QStringLiteral(" + ") + main2;
    assistants = first + second;
    if (!mark.isEmpty() && !delegate.isEmpty())
        markAndDelegate = QLatin1Char('(') + mark + QStringLiteral(", ") + delegate + QLatin1Char(')');
    else if (!mark.isEmpty())
        markAndDelegate = QLatin1Char('(') + mark + QLatin1Char(')');
    else if (!delegate.isEmpty())
        markAndDelegate = QLatin1Char('(') + delegate + QLatin1Char(')');
    if (prefixed && !markAndDelegate.isEmpty())
        markAndDelegate = QLatin1Char(' ') + markAndDelegate;
    // The second main referee, the assistants and a mark alone do not make the answer true, though
    // their texts are filled in.
    return !main.isEmpty() || !delegate.isEmpty();
}

void PartScore(Session& S, int match, int part, int& home, int& away)
{
    home = -1;
    away = -1;
    // Part 1 is looked up in any format, and a four-part match also allows 5 and 6, which stand
    // for its halves. Other parts above the match's count stay at -1:-1.
    if (!(S.CurrentPartCount >= part || part < 2 || S.CurrentPartCount == 4) || !S.Data)
        return;
    zdb::Table& t = S.Data->TabRozsir;
    t.use();
    if (!t.findKey({match, QStringLiteral("1")}))
        return;
    static const char* const fields[4] = {"Prvni", "Druha", "Treti", "Ctvrta"};
    auto value = [&](int i) { return t.field(QString::fromLatin1(fields[i])).asInt(); };
    // A part not entered holds 255 as its home byte; a half is unknown when either part is.
    auto sum = [&](int a, int b) {
        const int va = value(a), vb = value(b);
        if (HighByte(va) == 255 || HighByte(vb) == 255)
            return;
        home = HighByte(va) + HighByte(vb);
        away = LowByte(va) + LowByte(vb);
    };
    // Part 5 is the first half and part 6 the second. With parts of 1:0 and 2:2 stored in Prvni
    // and Druha, part 5 gives 3:2.
    if (part == 5 && S.CurrentPartCount == 4) {
        sum(0, 1);
    } else if (part == 6 && S.CurrentPartCount == 4) {
        sum(2, 3);
    } else if (part >= 1 && part <= 4) {
        const int v = value(part - 1);
        home = HighByte(v);
        away = LowByte(v);
    }
    if (home == 255) {
        home = -1;
        away = -1;
    }
}

// Spreads up to three rows of four values over `parts`: indexes 0 to 11 are the home goals of
// parts 1 to 12, and 12 to 23 the away goals in the same order. Part 6 is the second value of
// rowA, so it goes to 4 + 1 = 5 and 12 + 4 + 1 = 17. A null row leaves its four parts at -1.
bool PartScoresFromRows(Session& S, const int* row1, const int* rowA, const int* rowB, int (&parts)[24])
{
    for (int& s : parts)
        s = -1;
    const int* rows[3] = {row1, rowA, rowB};
    for (int r = 0; r < 3; ++r) {
        if (!rows[r])
            continue;
        const int base = 4 * r;
        for (int i = 0; i < 4; ++i) {
            const int v = rows[r][i];
            // Parts 5 to 12 not entered stay unknown.
            if (base > 0 && HighByte(v) == 255)
                continue;
            parts[base + i] = HighByte(v);
            parts[12 + base + i] = LowByte(v);
        }
    }
    // Without the first part the others mean nothing, so the whole array goes back to unknown.
    if (parts[0] == 255 || parts[12] == 255) {
        for (int& s : parts)
            s = -1;
    }
    // In a four-part match the home goals of the parts must also add up to something other than 0.
    // The array stays filled even when this makes the answer false.
    if (S.CurrentPartCount == 4)
        return parts[0] != -1 && parts[0] + parts[1] + parts[2] + parts[3] != 0;
    return parts[0] != -1;
}

bool ReadPartScores(Session& S, int match, int (&parts)[24])
{
    for (int& s : parts)
        s = -1;
    if (!S.Data)
        return false;
    zdb::Table& t = S.Data->TabRozsir;
    t.use();
    static const char* const fields[4] = {"Prvni", "Druha", "Treti", "Ctvrta"};
    int rows[3][4];
    bool present[3] = {false, false, false};
    for (t.findNearest({match}); !t.eof() && t.field(QStringLiteral("Zapas")).asInt() == match; t.next()) {
        const QString kod = t.field(fKod).asString();
        int r;
        // Row kinds other than these three, such as the attendance, share the match's key and are
        // passed over.
        if (kod == QLatin1String("1"))
            r = 0;
        else if (kod == QLatin1String("A"))
            r = 1;
        else if (kod == QLatin1String("B"))
            r = 2;
        else
            continue;
        present[r] = true;
        for (int i = 0; i < 4; ++i)
            rows[r][i] = t.field(QString::fromLatin1(fields[i])).asInt();
    }
    // Rows that were not found go in as null, because their numbers in `rows` were never set.
    return PartScoresFromRows(S, present[0] ? rows[0] : nullptr, present[1] ? rows[1] : nullptr,
                              present[2] ? rows[2] : nullptr, parts);
}

bool MatchPartScore(Session& S, int KodZapasu, int Cast, int GolD, int& CastD, int& CastH, int GolH)
{
    CastD = -1;
    CastH = -1;
    if (!S.Data || Cast < 1 || Cast > 12)
        return false;
    static const char* const kinds[3] = {"1", "A", "B"};
    static const char* const fields[4] = {"Prvni", "Druha", "Treti", "Ctvrta"};
    zdb::Table& t = S.Data->TabRozsir;
    t.use();
    // Each row holds four parts. For part 7, (7 - 1) / 4 = 1 selects row "A" and (7 - 1) % 4 = 2
    // selects its field Treti.
    if (!t.findKey({KodZapasu, QString::fromLatin1(kinds[(Cast - 1) / 4])}))
        return false;
    return MatchPartScoreOfValue(S, t.field(QString::fromLatin1(fields[(Cast - 1) % 4])).asInt(), Cast, GolD, CastD,
                                 CastH, GolH);
}

// The two numbers are set even when the answer is false, so the caller must look at the answer
// before using them. A part that is outside the match's format or has more goals than the whole
// match is refused.
bool MatchPartScoreOfValue(Session& S, int Hodnota, int Cast, int GolD, int& CastD, int& CastH, int GolH)
{
    CastD = HighByte(Hodnota);
    CastH = LowByte(Hodnota);
    return Cast >= 1 && S.CurrentPartCount >= Cast && CastD >= 0 && CastH >= 0 && CastD <= GolD && CastH <= GolH;
}

// Adds up the first four parts, leaving out unknown ones, and accepts them when at least two are
// known and neither sum exceeds the result. For a 3:1 match, parts of 1:0 and 1:1 give 2:1 and
// pass, as the missing goal may have come later. On refusal both sums are -1.
bool CheckPartScores(int homeGoals, int awayGoals, const int (&parts)[24], int& homeSum,
                     int& awaySum)
{
    homeSum = 0;
    awaySum = 0;
    int counted = 0;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] >= 0 && parts[12 + i] >= 0) {
            homeSum += parts[i];
            awaySum += parts[12 + i];
            ++counted;
        }
    }
    if (counted < 2 || homeSum > homeGoals || awaySum > awayGoals) {
        homeSum = -1;
        awaySum = -1;
        return false;
    }
    return true;
}

// ---- texts --------------------------------------------------------------------------------

QString SeasonTitle(Session& S, bool twoYear, int seriesCode, int year, const QString& name,
                    const QString& prefix)
{
    // A series wins over a prefix, and both leave out the year. Only without them is the year
    // added: 2023 with twoYear gives "name 2023/2024".
    if (seriesCode > 0)
        return (S.Data ? S.Data->VratSerial(seriesCode) : QString()) + QStringLiteral(" - ") + name;
    if (!prefix.isEmpty())
        return prefix + QStringLiteral(" - ") + name;
    QString s = name + QLatin1Char(' ') + QString::number(year);
    if (twoYear)
        s += QLatin1Char('/') + QString::number(year + 1);
    return s;
}

namespace {

// The system's time, against which files' times are compared: the program's clock, which the
// user or a test may set elsewhere, says nothing about when a file was written.
QDateTime fileClockNow()
{
    return QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch(), Qt::UTC);
}

// names.txt read once and kept while the file stays the same. Blocks are listed in the order
// the search meets them: a block that does not name the name is skipped up to its first "-".
struct NamesFile {
    QString path;
    QDateTime modified, loadedAt;
    qint64 size = -1;
    QStringList lines;
    struct Block { QString name; int first; };  // first: the line after the "#" line
    std::vector<Block> blocks;

    void load(const QString& p, const QFileInfo& fi)
    {
        // The file's state is noted before it is opened, so a file that cannot be read counts as
        // loaded with no lines, and names then come back untranslated.
        path = p;
        modified = fi.lastModified();
        loadedAt = fileClockNow();
        size = fi.size();
        lines.clear();
        blocks.clear();
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QString text = ztext::decodeAnsiOrUtf8(f.readAll());
        lines = text.split(QLatin1Char('\n'));
        for (QString& l : lines) {
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
        }
        // A line end after the last line leaves an empty piece in the split, which is not a line
        // of the file.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        int i = 0;
        const int n = static_cast<int>(lines.size());
        while (i < n) {
            if (!lines[i].startsWith(QLatin1Char('#'))) {
                ++i;
                continue;
            }
            blocks.push_back({lines[i].mid(1, 255), i + 1});
            ++i;
            // The block's own lines are skipped up to "-", so a line starting with "#" inside a
            // block does not open a new one.
            while (i < n && lines[i] != QLatin1String("-"))
                ++i;
            ++i;
        }
    }
};

NamesFile g_names;

}  // namespace

namespace {

// The file's path. The folder is listed again only when it changed since it was last listed;
// a listing made within seconds of the folder's change is not trusted (coarse file times).
QString namesPath(Session& S)
{
    static QString folder, resolved;
    static QDateTime folderTime, listedAt;
    const QString exact = S.Folders.Pack + QStringLiteral("/names.txt");
    if (QFileInfo::exists(exact))
        return exact;
    const QFileInfo fi(S.Folders.Pack);
    const QDateTime changed = fi.lastModified();
    // The earlier listing is used only if the folder is the same and unchanged and was listed more
    // than 2000 ms after its last change. An empty result is kept too, so a missing file does not
    // cause a new listing each time.
    const bool trusted = folder == S.Folders.Pack && changed == folderTime && folderTime.isValid()
        && folderTime.msecsTo(listedAt) > 2000
        && (resolved.isEmpty() || QFileInfo::exists(resolved));
    if (!trusted) {
        folder = S.Folders.Pack;
        folderTime = changed;
        listedAt = fileClockNow();
        resolved = ztext::findFileCaseInsensitive(S.Folders.Pack, QStringLiteral("names.txt"));
    }
    return resolved;
}

}  // namespace

QString TranslateNameFromFile(Session& S, const QString& name)
{
    const QString path = namesPath(S);
    if (path.isEmpty())
        return name;
    const QFileInfo fi(path);
    // A file read within seconds of its change is read again (coarse file times).
    if (path != g_names.path || fi.lastModified() != g_names.modified || fi.size() != g_names.size
        || g_names.modified.msecsTo(g_names.loadedAt) <= 2000)
        g_names.load(path, fi);
    const int n = static_cast<int>(g_names.lines.size());
    for (const NamesFile::Block& b : g_names.blocks) {
        // Blocks match on the beginning of the name and the first match decides, so in the file a
        // longer name has to stand before a shorter one it begins with.
        if (!name.startsWith(b.name))
            continue;
        const QString country = NamesCountry(S);
        // A block consists of pairs of lines, a country and then the name used there, hence the
        // step of 2. For the lines "#Praha", "DE", "Prag", "-" and the country "DE", the name
        // "Praha B" becomes "Prag B": the rest after the block's name is kept.
        for (int i = b.first; i < n; i += 2) {
            if (g_names.lines[i] == QLatin1String("-"))
                break;
            if (g_names.lines[i] == country)
                return (i + 1 < n ? g_names.lines[i + 1] : QString()) + name.mid(b.name.size());
        }
        break;  // only the first block that names it counts
    }
    return name;
}

QString TextAfterAt(const QString& text)
{
    // Only the last text is remembered, which serves repeated calls with the same one. `filled`
    // keeps the empty starting values from passing for a real answer.
    static QString lastText, lastAnswer;
    static bool filled = false;
    if (filled && text == lastText)
        return lastAnswer;
    QString answer;
    // An empty text and the literal "Soutez" give an empty answer. Otherwise the first "@"
    // decides: "a@b@c" gives "b@c", and a text without one is returned whole.
    if (!text.isEmpty() && text != QLatin1String("Soutez")) {
        const qsizetype at = text.indexOf(QLatin1Char('@'));
        answer = at < 0 ? text : text.mid(at + 1);
    }
    lastText = text;
    lastAnswer = answer;
    filled = true;
    return answer;
}
