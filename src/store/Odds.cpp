/*
 * Turns a match, bookmaker and odds type into six odds in two steps: a search over time-ordered
 * links yields an odds set code, and a keyed read turns that code into values. The searches try
 * the current link table first and may go on to the archive, while the season and favourites
 * readers do both steps in one SQL statement. Tip odds and change arrows build on the single-match
 * search; storing goes the other way and reuses an equal row before adding one. Results beyond the
 * return value stay in the Session (default type cache, other types met, type used), so a later
 * call overwrites them. The link searches rely on the order match, bookmaker, type, time.
 */
#include "store/Odds.h"
#include "platform/text/Warn.h"

#include "store/Lookups.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "store/Nastaveni.h"

#include <algorithm>
#include <sqlite3.h>
#include <cmath>

// Slot 0 is empty so that a tip code from 1 to 6 indexes the array directly.
const QString OddsColumn[7] = {QString(),          QStringLiteral("1"), QStringLiteral("10"),
                               QStringLiteral("0"), QStringLiteral("02"), QStringLiteral("2"),
                               QStringLiteral("K12")};


namespace {

const QString fZapas = QStringLiteral("Zapas");
const QString fKancelar = QStringLiteral("Kancelar");
const QString fTyp = QStringLiteral("Typ");
const QString fKdy = QStringLiteral("Kdy");
const QString fKurs = QStringLiteral("Kurs");
const QString fKod = QStringLiteral("Kod");
const QString fKodSport = QStringLiteral("KodSport");

// Belongs to the default type cached in the Session; both are set together, and the cached type is
// trusted while this stamp still holds.
TTableStamp g_defaultTypeStamp;

// One link of KursZap.DB.
struct Link {
    int zapas = 0, kancelar = 0, typ = 0, kurs = 0;
    double kdy = 0;
    bool valid = false;  // the cursor stands on a row
};

// Copies the row under the cursor without moving it. Past the end, or without a row, the result
// has valid false, and the callers' group tests check that flag before they look at the other
// values.
Link readLink(zdb::Table& t)
{
    Link l;
    if (t.eof() || !t.hasRow())
        return l;
    l.zapas = t.field(fZapas).asInt();
    l.kancelar = t.field(fKancelar).asInt();
    l.typ = t.field(fTyp).asInt();
    l.kdy = t.field(fKdy).asFloat();
    l.kurs = t.field(fKurs).asInt();
    l.valid = true;
    return l;
}

// The age is compared with its fraction: with the limit of 280 days, a difference of 279.75 does
// not qualify yet and 280.0 does.
bool archiveApplies(Session& S, double matchDate)
{
    return S.OddsArchivePresent && Today() - matchDate >= OddsArchiveDays;
}

// The search of FindMatchOdds on one link table (the current one or the archive).
bool searchLinks(Session& S, zdb::Table& t, int B, int M, int T, bool latest, bool archive, int& code, bool& other)
{
    auto ofMB = [&](const Link& l) { return l.valid && l.zapas == M && l.kancelar == B; };
    auto ofGroup = [&](const Link& l) { return ofMB(l) && l.typ == T; };

    // For the latest link the key must lie behind the group. Type 9999 passes the bookmaker's
    // lower types too, so the step back lands on its very last link; the archive key T + 1 stops
    // just behind the wanted type instead.
    if (latest)
        t.findNearest({M, B, archive ? T + 1 : 9999, 1.0});
    else
        t.findNearest({M, B, T, Now()});
    Link l = readLink(t);
    // In the archive the flag is taken from the row the search first lands on, before any step
    // back and whatever its odds set code is. On the current table it is taken after that step and
    // needs a code above zero.
    if (archive)
        other = ofMB(l) && l.typ != T;
    // The key lay behind the bookmaker's last link, so the cursor is on a stranger's row or at the
    // end; one step back reaches that last link if there is one.
    if (latest && !ofMB(l)) {
        t.prior();
        l = readLink(t);
    }
    if (!archive)
        other = ofMB(l) && l.typ != T && l.kurs > 0;
    if (!ofGroup(l)) {
        // The group is contiguous, so when no link of it is at or after now, its last link can
        // only be the row directly before the cursor.
        if (!latest) {
            t.prior();
            l = readLink(t);
        } else {
            // Back to the group; nothing of it lies before a lower bookmaker or match.
            while (!t.bof() && !ofGroup(l)) {
                // Rows of a lower match or bookmaker come before the whole group, so meeting one
                // proves the group is empty and saves walking to the start of the table.
                if (l.valid && (l.zapas < M || (l.zapas == M && l.kancelar < B)))
                    break;
                // Types passed on the way back are collected as further odds of this bookmaker.
                // With types 1, 2 and 50 and type 1 wanted, 50 and 2 are entered and the walk
                // stops on 1.
                if (ofMB(l))
                    S.BKursy.emplace(l.typ, l.typ);
                t.prior();
                l = readLink(t);
            }
        }
    }
    if (ofGroup(l) && !t.bof()) {
        code = l.kurs;
        return true;
    }
    return false;
}

// searchLinks on the current link table, read in one statement: the links of the match and
// bookmaker in key order, walked as the cursor walks them. A cursor that leaves them stands on
// another match's or bookmaker's link (or before the first row), which ends the search unfound.
bool searchLinksRead(Session& S, zdb::Database& db, int B, int M, int T, bool latest, int& code, bool& other)
{
    struct Row {
        int typ = 0, kurs = 0;
        double kdy = 0;
    };
    static const QString sql = QStringLiteral(
        "SELECT Typ, Kdy, Kurs FROM KursZap WHERE Zapas = ?1 AND Kancelar = ?2 ORDER BY Typ, Kdy, rowid");
    sqlite3_stmt* st = db.prepare(sql);
    sqlite3_bind_int(st, 1, M);
    sqlite3_bind_int(st, 2, B);
    std::vector<Row> v;
    while (db.stepRow(st, sql))
        v.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 2), sqlite3_column_double(st, 1)});
    // Resetting ends the read and leaves the statement ready for its next run; the rows needed are
    // already copied.
    sqlite3_reset(st);
    // Where the nearest search stands: the first link at or after the key.
    const int keyTyp = latest ? 9999 : T;
    const double keyKdy = latest ? 1.0 : Now();
    const auto n = static_cast<long>(v.size());
    long p = 0;
    // Example for type 1 with links at 44999 and 45001 and one of type 2: at 45000.5 this stops on
    // 45001. At 45002 it stops on the type 2 link, which sets the flag for other types if its code
    // is above zero, and the step back below returns to 45001.
    while (p < n && (v[size_t(p)].typ < keyTyp || (v[size_t(p)].typ == keyTyp && v[size_t(p)].kdy < keyKdy)))
        ++p;
    auto ofMB = [&](long i) { return i >= 0 && i < n; };
    auto ofGroup = [&](long i) { return ofMB(i) && v[size_t(i)].typ == T; };
    // The latest key normally runs past the last row, so p equals n and moves to n - 1; with no
    // rows it becomes -1.
    if (latest && !ofMB(p))
        --p;
    other = ofMB(p) && v[size_t(p)].typ != T && v[size_t(p)].kurs > 0;
    if (!ofGroup(p)) {
        if (!latest) {
            --p;
        } else {
            // Without a link of type T the walk runs down to -1, and by then the types of all
            // links passed have been entered.
            for (; ofMB(p) && !ofGroup(p); --p)
                S.BKursy.emplace(v[size_t(p)].typ, v[size_t(p)].typ);
        }
    }
    if (ofGroup(p)) {
        code = v[size_t(p)].kurs;
        return true;
    }
    return false;
}

// Tips 7 and 9 are paid from the home odds, 8 and 10 from the away odds. An unknown tip gives 0,
// which callers read as no odds.
double tipFromOdds(const TSkutKursy& k, int tip)
{
    switch (tip) {
    case 1: case 7: case 9: return k.K1;
    case 2: return k.K10;
    case 3: return k.K0;
    case 4: return k.K02;
    case 5: case 8: case 10: return k.K2;
    case 6: return k.K12;
    default: return 0;
    }
}

// Translates a tip to the other side's view: 1 swaps with 5, 2 with 4 and 7 with 8, while 3 and 6
// read the same from both sides. Tips 9 and 10 swap only when withLines is set.
int mirrorTip(int tip, bool withLines)
{
    switch (tip) {
    case 1: return 5;
    case 5: return 1;
    case 2: return 4;
    case 4: return 2;
    case 7: return 8;
    case 8: return 7;
    case 9: return withLines ? 10 : 9;
    case 10: return withLines ? 9 : 10;
    default: return tip;
    }
}

// Compares the cursor's row within the tolerance of FloatsEqual. K12 can be left out because the
// search key in FindOrAddOddsSet does not contain it.
bool sameOdds(zdb::Table& t, const TSkutKursy& k, bool withK12)
{
    for (int i = 1; i <= (withK12 ? 6 : 5); ++i) {
        if (!FloatsEqual(t.field(OddsColumn[i]).asFloat(), k[i]))
            return false;
    }
    return true;
}


}  // namespace

// Any index other than 1 to 5 resolves to K12, so loops must keep to 1 to 6; index 0 would
// silently read or overwrite K12.
double& TSkutKursy::operator[](int tip)
{
    switch (tip) {
    case 1: return K1;
    case 2: return K10;
    case 3: return K0;
    case 4: return K02;
    case 5: return K2;
    default: return K12;
    }
}

int CurrentBookmaker(Session& S)
{
    return S.Choice.TedKancl;
}

void PointOddsSetTables(Session& S)
{
    if (!S.Data)
        return;
    const QString want = S.CompactOddsTable ? QStringLiteral("Kurs") : QStringLiteral("Kursy");
    // The name is set only where it differs, so repeated calls leave tables that already point at
    // the right layout alone.
    for (zdb::Table* t : {&S.Data->TabKursy, &S.Data->TabKurzy1}) {
        if (t->tableName().compare(want, Qt::CaseInsensitive) != 0)
            t->setTableName(want);
    }
}

bool OpenArchiveTable(zdb::Table& t)
{
    zdb::Database* db = t.database();
    if (!db || !db->tableExists(t.tableName()))
        return false;
    if (!db->indexExists(t.tableName(), QString())) {
        // An archive copied without its primary index gets it back before it is read.
        t.close();
        EnsureSchemaTable(*db, t.tableName());
    }
    t.use();
    return true;
}

bool ReadOddsSet(Session& S, int code, TSkutKursy& odds, int* sport)
{
    odds.clear();
    if (sport)
        *sport = 0;
    // A code of zero or less means no odds set, so it is answered with zero odds and without a
    // query.
    if (!S.Data || code <= 0 || !S.Data->Connected())
        return false;
    // A keyed read of one row: a prepared statement on the odds set table of the layout.
    static const QString perSport = QStringLiteral(
        "SELECT \"1\", \"10\", \"0\", \"02\", \"2\", K12, KodSport FROM Kursy WHERE Kod = ?1");
    // Both statements return the same seven columns in the same order, with a constant 0 as the
    // sport here, so one reading loop serves both layouts. The quotes make "1" or "10" column
    // names rather than numbers.
    static const QString compact =
        QStringLiteral("SELECT \"1\", \"10\", \"0\", \"02\", \"2\", K12, 0 FROM Kurs WHERE Kod = ?1");
    sqlite3_stmt* st = S.Data->DBZon.prepare(S.CompactOddsTable ? compact : perSport);
    sqlite3_bind_int(st, 1, code);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    if (found) {
        // Result columns count from 0 and tip codes from 1, hence i - 1.
        for (int i = 1; i <= 6; ++i)
            odds[i] = sqlite3_column_double(st, i - 1);
        if (sport)
            *sport = sqlite3_column_int(st, 6);
    }
    sqlite3_reset(st);
    return found;
}

std::vector<TOddsLink> MatchLinks(zdb::Database& db, const QString& table, int match)
{
    std::vector<TOddsLink> links;
    const QString sql = QStringLiteral("SELECT Kancelar, Typ, Kdy, Kurs FROM %1 WHERE Zapas = ?1"
                                       " ORDER BY Kancelar, Typ, Kdy, rowid")
                            .arg(zdb::Database::quoted(table));
    sqlite3_stmt* st = db.prepare(sql);
    sqlite3_bind_int(st, 1, match);
    int rc;
    // The statement returns the time before the code while TOddsLink holds the code before the
    // time, so columns 3 and 2 are taken crosswise.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        links.push_back(TOddsLink{sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 3),
                                  sqlite3_column_double(st, 2)});
    // The reset comes before the error check so that a failed read does not leave the statement in
    // the middle of its run when the error is thrown.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        db.throwError(sql, rc);
    return links;
}

// Takes the first row marked as default and keeps its code until the table's stamp changes. It
// returns 0 when there is no connection, no marked row or an error; 0 also means not cached, so
// the next call scans again.
int DefaultOddsType(Session& S)
{
    if (!S.Data || !S.Data->Connected())
        return 0;
    if (S.DefaultOddsTypeCache != 0 && StampStillValid(g_defaultTypeStamp, S.Data->DBZon, QStringLiteral("typkurz")))
        return S.DefaultOddsTypeCache;
    S.DefaultOddsTypeCache = 0;
    try {
        zdb::Table& t = S.Data->TabTypK;
        if (!t.active())
            t.open();
        // A range left on this shared table would hide rows from the scan.
        t.cancelRange();
        for (t.first(); !t.eof(); t.next()) {
            if (t.field(QStringLiteral("Default")).asBool()) {
                S.DefaultOddsTypeCache = t.field(fKod).asInt();
                g_defaultTypeStamp = TakeTableStamp(S.Data->DBZon, QStringLiteral("typkurz"));
                break;
            }
        }
    } catch (...) {
        S.DefaultOddsTypeCache = 0;
    }
    return S.DefaultOddsTypeCache;
}

// Errors in either search are swallowed and reported as not found with code 0. Both outputs are
// reset first, so a caller never sees values of an earlier call.
bool FindMatchOdds(Session& S, int bookmaker, int match, int oddsType, double matchDate, bool latest,
                   int& oddsSetCode, bool* otherTypes)
{
    oddsSetCode = 0;
    S.OtherOddsTypes = false;
    bool found = false;
    if (S.Data && S.Data->Connected()) {
        if (oddsType == 0)
            oddsType = DefaultOddsType(S);
        try {
            bool other = false;
            found = searchLinksRead(S, S.Data->DBZon, bookmaker, match, oddsType, latest, oddsSetCode, other);
            S.OtherOddsTypes = other;
            // The archive is asked only when the current table has no link of the group and the
            // match is old enough. Its flag for other types then replaces the one from the current
            // table.
            if (!found && archiveApplies(S, matchDate)) {
                zdb::Table& old = S.Data->OldKursZap;
                if (OpenArchiveTable(old)) {
                    other = false;
                    found = searchLinks(S, old, bookmaker, match, oddsType, latest, true, oddsSetCode, other);
                    S.OtherOddsTypes = other;
                    old.close();
                }
            }
        } catch (...) {
            found = false;
            oddsSetCode = 0;
        }
    }
    if (otherTypes)
        *otherTypes = S.OtherOddsTypes;
    return found;
}

TSkutKursy BookmakerMatchOdds(Session& S, int match, int bookmaker, int oddsType, double matchDate, bool latest)
{
    TSkutKursy k;
    int code = 0;
    if (FindMatchOdds(S, bookmaker, match, oddsType, matchDate, latest, code)) {
        // FindMatchOdds handles its own errors but ReadOddsSet can throw, so the read needs its
        // own guard to keep the promise of zero odds on failure.
        try {
            ReadOddsSet(S, code, k);
        } catch (...) {
            k.clear();
        }
    }
    return k;
}

// Finds a baseline set first if arrows are switched on, then the present odds, and compares them
// outcome by outcome. Without either set the mask stays 0, though the odds themselves are still
// delivered.
int MatchOddsWithChanges(Session& S, int match, int oddsType, double matchDateTime, bool retry, bool latest,
                         TSkutKursy& odds, int* usedType)
{
    odds.clear();
    int mask = 0;
    if (oddsType == 0)
        oddsType = DefaultOddsType(S);
    const int C = CurrentBookmaker(S);
    if (S.Data && S.Data->Connected()) {
        try {
            TSkutKursy base;
            bool haveBase = false;
            if (S.Settings.SipkaUKursu) {
                zdb::Table& t = S.Data->TabKursZap;
                t.use();
                // Time 0.0 sorts before real stamps, so the cursor lands on the oldest link of the
                // group.
                t.findNearest({match, C, oddsType, 0.0});
                auto ofGroup = [&](const Link& l) {
                    return l.valid && l.zapas == match && l.kancelar == C && l.typ == oddsType;
                };
                Link l = readLink(t);
                int baseCode = -1;
                if (ofGroup(l)) {
                    if (S.Settings.PorovnatKPuvodnimu) {
                        baseCode = l.kurs;
                    } else {
                        // The setting is in hours and times are in days. With 24 hours, now at
                        // 45010.5 and the match at 45011.0, the moment is 45009.5.
                        const double moment =
                            std::min(Now(), matchDateTime) - S.Settings.PredHodinami / 24.0;
                        if (l.kdy < moment) {
                            int last = l.kurs;
                            // Looks for the set in force at that moment. With a moment of 45009.5
                            // and links at 45008, 45009 and 45010, the one at 45009 becomes the
                            // baseline. If no link follows the moment, the odds have not changed
                            // since, baseCode stays -1 and nothing is compared.
                            for (t.next(), l = readLink(t); ofGroup(l); t.next(), l = readLink(t)) {
                                if (l.kdy >= moment) {
                                    baseCode = last;
                                    break;
                                }
                                last = l.kurs;
                            }
                        }
                    }
                }
                if (baseCode >= 0)
                    haveBase = ReadOddsSet(S, baseCode, base);
            }
            int code = 0;
            const bool haveNow = FindMatchOdds(S, C, match, oddsType, matchDateTime, latest, code) &&
                                 ReadOddsSet(S, code, odds);
            if (haveBase && haveNow) {
                // Rise and fall bits per tip code 1..6 (1, 10, 0, 02, 2, 12).
                static const int rise[7] = {0, 1, 8, 4, 16, 2, 32};
                // The threshold is a percentage of the new odds. At 5 percent, 2.00 to 2.10 gives
                // no arrow (0.10 against 0.105), but 2.00 to 2.12 does (0.12 against 0.106). The
                // small constant keeps floating point noise out when the threshold is 0. A rise of
                // K1 sets bit 1, a fall of K2 sets 2 * 64 = 128.
                const double h = S.Settings.ZmenaHranice;
                for (int i = 1; i <= 6; ++i) {
                    const double n = odds[i];
                    const double b = base[i];
                    if (n > b + 0.00002 && n - b > n * h / 100)
                        mask |= rise[i];
                    else if (n < b - 0.00002 && b - n > n * h / 100)
                        mask |= rise[i] * 64;
                }
            }
        } catch (...) {
            WarnIgnored("MatchOddsWithChanges");
        }
    }
    S.UsedOddsType = oddsType;
    // Odds and mask of the second search replace those of the first. It passes retry as false, so
    // the recursion ends after one level. If it brings no home odds either, the type used is
    // reported as 1.
    if (oddsType <= 1 && retry && odds.K1 < 0.9 && odds.K2 < 0.9 && S.Settings.KursyVyher) {
        mask = MatchOddsWithChanges(S, match, WinOddsType, matchDateTime, false, latest, odds);
        S.UsedOddsType = WinOddsType;
        if (odds.K1 < 0.9)
            S.UsedOddsType = 1;
    }
    if (usedType)
        *usedType = S.UsedOddsType;
    return mask;
}

void LatestOddsOfSeason(Session& S, const QString& matchTable, int season, int oddsType,
                        const std::function<void(int match, const TSkutKursy& odds, bool found, bool other)>& take,
                        int bookmaker)
{
    if (!S.Data || !S.Data->Connected())
        return;
    if (oddsType == 0)
        oddsType = DefaultOddsType(S);
    // h: the bookmaker's last link in (type, time, row) order. Of the type asked for it is the
    // group's last link; of a higher type it means further odds, and the group's last link is
    // sought apart; of a lower type there is no link of the type asked for.
    const QString sql =
        QStringLiteral("SELECT m.KodZapasu, m.Kurs, k.\"1\", k.\"10\", k.\"0\", k.\"02\", k.\"2\", k.K12, m.Dalsi, m.Typy "
                       "FROM (SELECT z.KodZapasu, CASE WHEN h.Typ = ?3 THEN h.Kurs WHEN h.Typ > ?3 THEN "
                       "(SELECT Kurs FROM KursZap WHERE Zapas = z.KodZapasu AND Kancelar = ?2 AND Typ = ?3 "
                       "ORDER BY Kdy DESC, rowid DESC LIMIT 1) END AS Kurs, "
                       "coalesce(h.Typ <> ?3 AND h.Kurs > 0, 0) AS Dalsi, "
                       // the types the one-by-one search passes on its way back (the bucket list)
                       "CASE WHEN h.Typ > ?3 THEN (SELECT group_concat(DISTINCT Typ) FROM KursZap "
                       "WHERE Zapas = z.KodZapasu AND Kancelar = ?2 AND Typ > ?3) WHEN h.Typ < ?3 THEN "
                       "(SELECT group_concat(DISTINCT Typ) FROM KursZap WHERE Zapas = z.KodZapasu AND Kancelar = ?2) "
                       "END AS Typy FROM %1 z "
                       "LEFT JOIN KursZap h ON h.rowid = (SELECT rowid FROM KursZap WHERE Zapas = z.KodZapasu "
                       "AND Kancelar = ?2 ORDER BY Typ DESC, Kdy DESC, rowid DESC LIMIT 1) WHERE z.Soutez = ?1) m "
                       "LEFT JOIN %2 k ON k.Kod = m.Kurs")
            .arg(zdb::Database::quoted(matchTable), S.CompactOddsTable ? QStringLiteral("Kurs") : QStringLiteral("Kursy"));
    zdb::Database& db = S.Data->DBZon;
    sqlite3_stmt* st = db.prepare(sql);
    sqlite3_bind_int(st, 1, season);
    sqlite3_bind_int(st, 2, bookmaker < 0 ? CurrentBookmaker(S) : bookmaker);
    sqlite3_bind_int(st, 3, oddsType);
    int rc;
    // One object is refilled for each row, so a callback that wants to keep the odds must copy
    // them.
    TSkutKursy odds;
    try {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // Two cases are told apart here: a NULL code means the bookmaker has no link of the
            // type, while a code without a matching odds row still counts as found but gives zero
            // odds.
            const bool found = sqlite3_column_type(st, 1) != SQLITE_NULL;
            const bool haveRow = sqlite3_column_type(st, 2) != SQLITE_NULL;
            for (int i = 1; i <= 6; ++i)
                odds[i] = haveRow ? sqlite3_column_double(st, i + 1) : 0.0;
            // The column holds the types as a comma-separated list, so "2,50" enters types 2 and
            // 50.
            if (sqlite3_column_type(st, 9) != SQLITE_NULL) {
                const QByteArray typy(reinterpret_cast<const char*>(sqlite3_column_text(st, 9)));
                for (const QByteArray& typ : typy.split(','))
                    S.BKursy.emplace(typ.toInt(), typ.toInt());
            }
            take(sqlite3_column_int(st, 0), odds, found, sqlite3_column_int(st, 8) != 0);
        }
    } catch (...) {
        // The callback may throw in the middle of the rows; the statement is reset before the
        // exception travels on.
        sqlite3_reset(st);
        throw;
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        db.throwError(sql, rc);
}

std::unordered_map<int, TFavouriteOdds> FavouriteOddsOfMatches(Session& S, const std::vector<int>& matches,
                                                               int bookmaker, int oddsType)
{
    std::unordered_map<int, TFavouriteOdds> r;
    if (!S.Data || !S.Data->Connected() || matches.empty())
        return r;
    if (oddsType == 0)
        oddsType = DefaultOddsType(S);
    // The bookmaker's link as FindMatchOdds picks it: the first stamped at or after now, else the
    // group's last one (the key is unique, so no two links share a time). The newest link of any
    // bookmaker is sought only where the bookmaker's odds do not serve.
    const QString sql =
        QStringLiteral("SELECT m.Zapas, a.\"1\", a.\"10\", a.\"0\", a.\"02\", a.\"2\", a.K12, "
                       "CASE WHEN a.\"1\" >= 0.5 AND a.\"2\" >= 0.5 THEN NULL ELSE "
                       "(SELECT Kurs FROM KursZap WHERE Zapas = m.Zapas AND Typ IN (1, 50) "
                       "ORDER BY Kdy DESC, rowid DESC LIMIT 1) END "
                       "FROM (SELECT j.value AS Zapas, coalesce("
                       "(SELECT Kurs FROM KursZap WHERE Zapas = j.value AND Kancelar = ?2 AND Typ = ?3 AND Kdy >= ?4 "
                       "ORDER BY Kdy LIMIT 1), "
                       "(SELECT Kurs FROM KursZap WHERE Zapas = j.value AND Kancelar = ?2 AND Typ = ?3 "
                       "ORDER BY Kdy DESC LIMIT 1)) AS Kurs FROM json_each(?1) j) m "
                       "LEFT JOIN %1 a ON a.Kod = m.Kurs")
            .arg(S.CompactOddsTable ? QStringLiteral("Kurs") : QStringLiteral("Kursy"));
    // The matches travel as one JSON array, such as [3,7], so the statement text stays the same
    // for any number of them. Each listed match yields a row even without links, and so gets an
    // entry in the result.
    QByteArray list = "[";
    for (int m : matches) {
        if (list.size() > 1)
            list += ',';
        list += QByteArray::number(m);
    }
    list += ']';
    zdb::Database& db = S.Data->DBZon;
    sqlite3_stmt* st = db.prepare(sql);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not depend
    // on the buffer's lifetime.
    sqlite3_bind_text(st, 1, list.constData(), static_cast<int>(list.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, bookmaker);
    sqlite3_bind_int(st, 3, oddsType);
    sqlite3_bind_double(st, 4, Now());
    std::vector<std::pair<int, int>> newest;  // match, odds set: read once the statement is done
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        TFavouriteOdds& f = r[sqlite3_column_int(st, 0)];
        for (int i = 1; i <= 6; ++i)
            f.odds[i] = sqlite3_column_double(st, i);  // zero without a row
        // Column 7 is NULL both when the bookmaker's odds serve and when no link of type 1 or 50
        // exists, so the odds themselves must be checked as well.
        f.ownOdds = sqlite3_column_type(st, 7) == SQLITE_NULL && f.odds.K1 >= 0.5 && f.odds.K2 >= 0.5;
        if (!f.ownOdds) {
            f.odds.clear();
            if (sqlite3_column_type(st, 7) != SQLITE_NULL)
                newest.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_int(st, 7));
        }
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        db.throwError(sql, rc);
    for (const auto& [match, code] : newest)
        ReadOddsSet(S, code, r[match].odds);
    return r;
}

TSkutKursy FirstBookmakerMatchOdds(Session& S, int match)
{
    TSkutKursy k;
    if (!S.Data || !S.Data->Connected())
        return k;
    // The result tells whether the match has links at all, not whether odds were read; it decides
    // if the archive is tried. A first bookmaker whose links start above type 1 therefore gives
    // zero odds and still stops the search.
    auto take = [&](zdb::Table& t) {
        t.findNearest({match, 0});
        Link l = readLink(t);
        if (!l.valid || l.zapas != match)
            return false;
        if (l.typ <= 1) {
            int code = l.kurs;
            const int B = l.kancelar;
            // Walks on through the same bookmaker's links up to type 1 and keeps the last code,
            // which is the newest one of the highest such type.
            for (t.next(), l = readLink(t); l.valid && l.zapas == match && l.kancelar == B && l.typ <= 1;
                 t.next(), l = readLink(t))
                code = l.kurs;
            ReadOddsSet(S, code, k);
        }
        return true;
    };
    try {
        zdb::Table& t = S.Data->TabKursZap;
        t.use();
        // A match without links may have them in the archive, whatever its age.
        if (!take(t) && OpenArchiveTable(S.Data->OldKursZap))
            take(S.Data->OldKursZap);
    } catch (...) {
        k.clear();
    }
    return k;
}

bool MatchHasMoreOdds(Session& S, int match, double matchDate)
{
    if (!S.Data || !S.Data->Connected())
        return false;
    const int C = CurrentBookmaker(S);
    auto count = [&](zdb::Table& t) {
        int n = 0;
        t.findNearest({match});
        // A link of the current bookmaker weighs 1 and one of another bookmaker 2, so the result
        // exceeds 1 with two own links or a single foreign one. Counting stops there, which spares
        // reading a long history.
        for (Link l = readLink(t); l.valid && l.zapas == match && n <= 1; t.next(), l = readLink(t))
            n += l.kancelar == C ? 1 : 2;
        return n;
    };
    try {
        zdb::Table& t = S.Data->TabKursZap;
        t.use();
        int n = count(t);
        if (n == 0 && archiveApplies(S, matchDate) && OpenArchiveTable(S.Data->OldKursZap)) {
            n = count(S.Data->OldKursZap);
            S.Data->OldKursZap.close();
        }
        return n > 1;
    } catch (...) {
        return false;
    }
}

double TipOdds(Session& S, bool homeSide, int match, int oddsType, double matchDate, int tip)
{
    TSkutKursy k;
    MatchOddsWithChanges(S, match, oddsType, matchDate, false, false, k);
    if (!homeSide)
        tip = mirrorTip(tip, false);
    // Tips 9 and 10 have no odds on this path, whichever side is asked for; BookmakerTipOdds does
    // answer them with the home or away odds.
    return tip == 9 || tip == 10 ? 0 : tipFromOdds(k, tip);
}

double TipOddsWithFallback(Session& S, bool homeSide, int match, int oddsType, double matchDate, int tip)
{
    const double v = TipOdds(S, homeSide, match, oddsType, matchDate, tip);
    // Odds below 0.001 stand for none. The win type is tried for type 1 and also for 0, without
    // asking which type the default resolved to.
    if (v < 0.001 && oddsType <= 1)
        return TipOdds(S, homeSide, match, WinOddsType, matchDate, tip);
    return v;
}

double BookmakerTipOdds(Session& S, bool homeSide, int match, int bookmaker, double matchDate, int oddsType, int tip)
{
    if (bookmaker == 0)
        bookmaker = CurrentBookmaker(S);
    const TSkutKursy k = BookmakerMatchOdds(S, match, bookmaker, oddsType, matchDate, false);
    if (!homeSide)
        tip = mirrorTip(tip, true);
    return tipFromOdds(k, tip);
}

int FindOrAddOddsSet(Session& S, const TSkutKursy& odds, int sport)
{
    // K12 does not count here: a set with nothing but K12 is treated as empty and is not stored.
    if (odds.K1 <= 0.5 && odds.K10 <= 0.5 && odds.K0 <= 0.5 && odds.K02 <= 0.5 && odds.K2 <= 0.5)
        return 0;
    if (!S.Data || !S.Data->Connected())
        return 0;
    // The layout must be settled before the table is put to use, or the search and the insert
    // would go to the wrong odds set table.
    PointOddsSetTables(S);
    zdb::Table& t = S.Data->TabKurzy1;
    t.use();
    if (S.CompactOddsTable) {
        if (t.findKey({odds.K1, odds.K10, odds.K0, odds.K02, odds.K2, odds.K12}))
            return t.field(fKod).asInt();
    } else {
        // The key ends at K2, so the cursor stops at the first of the rows that share five odds,
        // and K12 has to be compared row by row.
        t.findNearest({sport, 1, odds.K1, odds.K10, odds.K0, odds.K02, odds.K2});
        // Rows that differ only in K12 stand between; at most three rows are compared.
        for (int i = 0; i < 3 && !t.eof(); ++i) {
            if (t.field(fKodSport).asInt() != sport || t.field(fKancelar).asInt() != 1 ||
                !sameOdds(t, odds, false))
                break;
            if (FloatsEqual(t.field(OddsColumn[6]).asFloat(), odds.K12))
                return t.field(fKod).asInt();
            t.next();
        }
    }
    t.append();
    for (int i = 1; i <= 6; ++i)
        t.field(OddsColumn[i]).setFloat(odds[i]);
    if (!S.CompactOddsTable) {
        t.field(fKodSport).setInt(sport);
        t.field(fKancelar).setInt(1);
    }
    if (!t.post())
        return 0;
    // The code is not assigned here; it is read back from the row once it has been posted.
    return t.field(fKod).asInt();
}

// Odds closer than 0.001 count as equal: 1.85 matches 1.8504 but not 1.852.
bool FloatsEqual(double a, double b) { return std::abs(a - b) < 0.001; }

void RoundToThousandths(double& x) { x = static_cast<double>(ztext::delphiRound(static_cast<long double>(x) * 1000)) / 1000; }

// The added 0.1 moves the rounding point down a little, so 1.2345 becomes 123.55 and rounds to
// 1.24, where plain rounding would give 1.23.
double RoundToHundredths(double x)
{
    return static_cast<double>(ztext::delphiRound(static_cast<long double>(x) * 100 + 0.1L)) / 100;
}

// Moves the shared bookmaker cursor to read the country. An unknown bookmaker or an error leaves
// the country empty, which means rounding to hundredths.
bool BookmakerRoundsToHalves(Session& S, int bookmaker)
{
    QString stat;
    try {
        if (S.Data && S.Data->JdiNaKancelar(bookmaker))
            stat = S.Data->TabKancelare.field(QStringLiteral("Stat")).asString().trimmed();
    } catch (...) {
        WarnIgnored("RoundAmountForBookmaker");
    }
    return stat == QLatin1String("CZE") || stat == QLatin1String("PLK");
}

// Scales, rounds to a whole number and scales back: with halves 12.30 becomes 24.6, then 25, then
// 12.5; without them 12.346 becomes 12.35.
double RoundAmount(bool halves, double amount)
{
    if (halves)
        return static_cast<double>(ztext::delphiRound(static_cast<long double>(amount) * 2)) / 2;
    return static_cast<double>(ztext::delphiRound(static_cast<long double>(amount) * 100)) / 100;
}

double RoundAmountForBookmaker(Session& S, int bookmaker, double amount)
{
    return RoundAmount(BookmakerRoundsToHalves(S, bookmaker), amount);
}

QString AmountTextForBookmaker(Session& S, int bookmaker, double amount)
{
    return ztext::formatFloat(QStringLiteral("#.##"), RoundAmountForBookmaker(S, bookmaker, amount));
}

// Inverts the sum of the reciprocal odds: 2.5, 3.2 and 2.8 without surcharges give 1 / (0.4 +
// 0.3125 + 0.357), about 0.935. Without draw odds the market is taken as two-way and b is ignored;
// without home or away odds the result is 0.
double MarketPayout(const TSkutKursy& k, double a, double b, double c)
{
    if (k.K1 < 0.9 || k.K2 < 0.9)
        return 0;
    if (k.K0 < 0.9)
        return 1 / ((1 + a) / k.K1 + (1 + c) / k.K2);
    return 1 / ((1 + a) / k.K1 + (1 + b) / k.K0 + (1 + c) / k.K2);
}

QString BetLineText(const QString& text)
{
    int from = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('-') || text[i].isDigit()) {
            from = i;
            break;
        }
    }
    if (from < 0)
        return QString();
    // At most ten characters from the first digit or minus are looked at, and the copy ends at the
    // first character that cannot belong to a number. Text without a digit or minus gives an empty
    // string.
    const QString part = text.mid(from, 10);
    QString out;
    for (QChar ch : part) {
        if (ch == QLatin1Char(','))
            out += QLatin1Char('.');
        else if (ch == QLatin1Char('.') || ch == QLatin1Char('-') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
            out += ch;
        else
            break;
    }
    return out;
}

