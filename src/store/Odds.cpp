#include "store/Odds.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/Sousede.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <sqlite3.h>
#include <cmath>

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

TTableStamp g_defaultTypeStamp;

// One link of KursZap.DB.
struct Link {
    int zapas = 0, kancelar = 0, typ = 0, kurs = 0;
    double kdy = 0;
    bool valid = false;  // the cursor stands on a row
};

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

bool archiveApplies(double matchDate)
{
    return Ses().OddsArchivePresent && Today() - matchDate >= OddsArchiveDays;
}

// The search of FindMatchOdds on one link table (the current one or the archive).
bool searchLinks(zdb::Table& t, int B, int M, int T, bool latest, bool archive, int& code, bool& other)
{
    auto ofMB = [&](const Link& l) { return l.valid && l.zapas == M && l.kancelar == B; };
    auto ofGroup = [&](const Link& l) { return ofMB(l) && l.typ == T; };

    if (latest)
        t.findNearest({M, B, archive ? T + 1 : 9999, 1.0});
    else
        t.findNearest({M, B, T, Now()});
    Link l = readLink(t);
    if (archive)
        other = ofMB(l) && l.typ != T;
    if (latest && !ofMB(l)) {
        t.prior();
        l = readLink(t);
    }
    if (!archive)
        other = ofMB(l) && l.typ != T && l.kurs > 0;
    if (!ofGroup(l)) {
        if (!latest) {
            t.prior();
            l = readLink(t);
        } else {
            // Back to the group; nothing of it lies before a lower bookmaker or match.
            while (!t.bof() && !ofGroup(l)) {
                if (l.valid && (l.zapas < M || (l.zapas == M && l.kancelar < B)))
                    break;
                if (ofMB(l))
                    Ses().BKursy.emplace(l.typ, l.typ);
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

bool sameOdds(zdb::Table& t, const TSkutKursy& k, bool withK12)
{
    for (int i = 1; i <= (withK12 ? 6 : 5); ++i) {
        if (!FloatsEqual(t.field(OddsColumn[i]).asFloat(), k[i]))
            return false;
    }
    return true;
}

void showOddsWindow(int number, int match, int homeTeam, int mode)
{
    if (!Ses().Data || !Ses().Data->JdiNaZapas(match))
        return;
    QWidget* w = EnsureForm(number);
    auto* okno = dynamic_cast<TViceKursuOkno*>(w);
    if (!okno)
        return;
    okno->Zapas = match;
    okno->DomT = homeTeam;
    if (mode == 1)
        okno->JsouDomaci = true;
    else if (mode == 2)
        okno->JsouHoste = true;
    okno->VypisSestavu();
    Ses().Data->JdiNaZapas(match);
    if (!w->isVisible())
        w->show();
}

}  // namespace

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

int CurrentBookmaker()
{
    return Ses().Choice.TedKancl;
}

void PointOddsSetTables()
{
    if (!Ses().Data)
        return;
    const QString want = Ses().CompactOddsTable ? QStringLiteral("Kurs") : QStringLiteral("Kursy");
    for (zdb::Table* t : {&Ses().Data->TabKursy, &Ses().Data->TabKurzy1}) {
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

bool ReadOddsSet(int code, TSkutKursy& odds, int* sport)
{
    odds.clear();
    if (sport)
        *sport = 0;
    if (!Ses().Data || code <= 0 || !Ses().Data->Connected())
        return false;
    // A keyed read of one row: a prepared statement on the odds set table of the layout.
    static const QString perSport = QStringLiteral(
        "SELECT \"1\", \"10\", \"0\", \"02\", \"2\", K12, KodSport FROM Kursy WHERE Kod = ?1");
    static const QString compact =
        QStringLiteral("SELECT \"1\", \"10\", \"0\", \"02\", \"2\", K12, 0 FROM Kurs WHERE Kod = ?1");
    sqlite3_stmt* st = Ses().Data->DBZon.prepare(Ses().CompactOddsTable ? compact : perSport);
    sqlite3_bind_int(st, 1, code);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    if (found) {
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
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        links.push_back(TOddsLink{sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 3),
                                  sqlite3_column_double(st, 2)});
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        db.throwError(sql, rc);
    return links;
}

int DefaultOddsType()
{
    if (!Ses().Data || !Ses().Data->Connected())
        return 0;
    if (Ses().DefaultOddsTypeCache != 0 && StampStillValid(g_defaultTypeStamp, Ses().Data->DBZon, QStringLiteral("typkurz")))
        return Ses().DefaultOddsTypeCache;
    Ses().DefaultOddsTypeCache = 0;
    try {
        zdb::Table& t = Ses().Data->TabTypK;
        if (!t.active())
            t.open();
        t.cancelRange();
        for (t.first(); !t.eof(); t.next()) {
            if (t.field(QStringLiteral("Default")).asBool()) {
                Ses().DefaultOddsTypeCache = t.field(fKod).asInt();
                g_defaultTypeStamp = TakeTableStamp(Ses().Data->DBZon, QStringLiteral("typkurz"));
                break;
            }
        }
    } catch (...) {
        Ses().DefaultOddsTypeCache = 0;
    }
    return Ses().DefaultOddsTypeCache;
}

bool FindMatchOdds(int bookmaker, int match, int oddsType, double matchDate, bool latest,
                   int& oddsSetCode, bool* otherTypes)
{
    oddsSetCode = 0;
    Ses().OtherOddsTypes = false;
    bool found = false;
    if (Ses().Data && Ses().Data->Connected()) {
        if (oddsType == 0)
            oddsType = DefaultOddsType();
        try {
            zdb::Table& t = Ses().Data->TabKursZap;
            t.use();
            bool other = false;
            found = searchLinks(t, bookmaker, match, oddsType, latest, false, oddsSetCode, other);
            Ses().OtherOddsTypes = other;
            if (!found && archiveApplies(matchDate)) {
                zdb::Table& old = Ses().Data->OldKursZap;
                if (OpenArchiveTable(old)) {
                    other = false;
                    found = searchLinks(old, bookmaker, match, oddsType, latest, true, oddsSetCode, other);
                    Ses().OtherOddsTypes = other;
                    old.close();
                }
            }
        } catch (...) {
            found = false;
            oddsSetCode = 0;
        }
    }
    if (otherTypes)
        *otherTypes = Ses().OtherOddsTypes;
    return found;
}

TSkutKursy BookmakerMatchOdds(int match, int bookmaker, int oddsType, double matchDate, bool latest)
{
    TSkutKursy k;
    int code = 0;
    if (FindMatchOdds(bookmaker, match, oddsType, matchDate, latest, code)) {
        try {
            ReadOddsSet(code, k);
        } catch (...) {
            k.clear();
        }
    }
    return k;
}

int MatchOddsWithChanges(int match, int oddsType, double matchDateTime, bool retry, bool latest,
                         TSkutKursy& odds, int* usedType)
{
    odds.clear();
    int mask = 0;
    if (oddsType == 0)
        oddsType = DefaultOddsType();
    const int C = CurrentBookmaker();
    if (Ses().Data && Ses().Data->Connected()) {
        try {
            TSkutKursy base;
            bool haveBase = false;
            if (Ses().Settings.SipkaUKursu) {
                zdb::Table& t = Ses().Data->TabKursZap;
                t.use();
                t.findNearest({match, C, oddsType, 0.0});
                auto ofGroup = [&](const Link& l) {
                    return l.valid && l.zapas == match && l.kancelar == C && l.typ == oddsType;
                };
                Link l = readLink(t);
                int baseCode = -1;
                if (ofGroup(l)) {
                    if (Ses().Settings.PorovnatKPuvodnimu) {
                        baseCode = l.kurs;
                    } else {
                        const double moment =
                            std::min(Now(), matchDateTime) - Ses().Settings.PredHodinami / 24.0;
                        if (l.kdy < moment) {
                            int last = l.kurs;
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
                    haveBase = ReadOddsSet(baseCode, base);
            }
            int code = 0;
            const bool haveNow = FindMatchOdds(C, match, oddsType, matchDateTime, latest, code) &&
                                 ReadOddsSet(code, odds);
            if (haveBase && haveNow) {
                // Rise and fall bits per tip code 1..6 (1, 10, 0, 02, 2, 12).
                static const int rise[7] = {0, 1, 8, 4, 16, 2, 32};
                const double h = Ses().Settings.ZmenaHranice;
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
        }
    }
    Ses().UsedOddsType = oddsType;
    if (oddsType <= 1 && retry && odds.K1 < 0.9 && odds.K2 < 0.9 && Ses().Settings.KursyVyher) {
        mask = MatchOddsWithChanges(match, WinOddsType, matchDateTime, false, latest, odds);
        Ses().UsedOddsType = WinOddsType;
        if (odds.K1 < 0.9)
            Ses().UsedOddsType = 1;
    }
    if (usedType)
        *usedType = Ses().UsedOddsType;
    return mask;
}

void LatestOddsOfSeason(const QString& matchTable, int season, int oddsType,
                        const std::function<void(int match, const TSkutKursy& odds, bool found, bool other)>& take,
                        int bookmaker)
{
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    if (oddsType == 0)
        oddsType = DefaultOddsType();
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
            .arg(zdb::Database::quoted(matchTable), Ses().CompactOddsTable ? QStringLiteral("Kurs") : QStringLiteral("Kursy"));
    zdb::Database& db = Ses().Data->DBZon;
    sqlite3_stmt* st = db.prepare(sql);
    sqlite3_bind_int(st, 1, season);
    sqlite3_bind_int(st, 2, bookmaker < 0 ? CurrentBookmaker() : bookmaker);
    sqlite3_bind_int(st, 3, oddsType);
    int rc;
    TSkutKursy odds;
    try {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const bool found = sqlite3_column_type(st, 1) != SQLITE_NULL;
            const bool haveRow = sqlite3_column_type(st, 2) != SQLITE_NULL;
            for (int i = 1; i <= 6; ++i)
                odds[i] = haveRow ? sqlite3_column_double(st, i + 1) : 0.0;
            if (sqlite3_column_type(st, 9) != SQLITE_NULL) {
                const QByteArray typy(reinterpret_cast<const char*>(sqlite3_column_text(st, 9)));
                for (const QByteArray& typ : typy.split(','))
                    Ses().BKursy.emplace(typ.toInt(), typ.toInt());
            }
            take(sqlite3_column_int(st, 0), odds, found, sqlite3_column_int(st, 8) != 0);
        }
    } catch (...) {
        sqlite3_reset(st);
        throw;
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        db.throwError(sql, rc);
}

TSkutKursy FirstBookmakerMatchOdds(int match)
{
    TSkutKursy k;
    if (!Ses().Data || !Ses().Data->Connected())
        return k;
    auto take = [&](zdb::Table& t) {
        t.findNearest({match, 0});
        Link l = readLink(t);
        if (!l.valid || l.zapas != match)
            return false;
        if (l.typ <= 1) {
            int code = l.kurs;
            const int B = l.kancelar;
            for (t.next(), l = readLink(t); l.valid && l.zapas == match && l.kancelar == B && l.typ <= 1;
                 t.next(), l = readLink(t))
                code = l.kurs;
            ReadOddsSet(code, k);
        }
        return true;
    };
    try {
        zdb::Table& t = Ses().Data->TabKursZap;
        t.use();
        // A match without links may have them in the archive, whatever its age.
        if (!take(t) && OpenArchiveTable(Ses().Data->OldKursZap))
            take(Ses().Data->OldKursZap);
    } catch (...) {
        k.clear();
    }
    return k;
}

bool MatchHasMoreOdds(int match, double matchDate)
{
    if (!Ses().Data || !Ses().Data->Connected())
        return false;
    const int C = CurrentBookmaker();
    auto count = [&](zdb::Table& t) {
        int n = 0;
        t.findNearest({match});
        for (Link l = readLink(t); l.valid && l.zapas == match && n <= 1; t.next(), l = readLink(t))
            n += l.kancelar == C ? 1 : 2;
        return n;
    };
    try {
        zdb::Table& t = Ses().Data->TabKursZap;
        t.use();
        int n = count(t);
        if (n == 0 && archiveApplies(matchDate) && OpenArchiveTable(Ses().Data->OldKursZap)) {
            n = count(Ses().Data->OldKursZap);
            Ses().Data->OldKursZap.close();
        }
        return n > 1;
    } catch (...) {
        return false;
    }
}

double TipOdds(bool homeSide, int match, int oddsType, double matchDate, int tip)
{
    TSkutKursy k;
    MatchOddsWithChanges(match, oddsType, matchDate, false, false, k);
    if (!homeSide)
        tip = mirrorTip(tip, false);
    return tip == 9 || tip == 10 ? 0 : tipFromOdds(k, tip);
}

double TipOddsWithFallback(bool homeSide, int match, int oddsType, double matchDate, int tip)
{
    const double v = TipOdds(homeSide, match, oddsType, matchDate, tip);
    if (v < 0.001 && oddsType <= 1)
        return TipOdds(homeSide, match, WinOddsType, matchDate, tip);
    return v;
}

double BookmakerTipOdds(bool homeSide, int match, int bookmaker, double matchDate, int oddsType, int tip)
{
    if (bookmaker == 0)
        bookmaker = CurrentBookmaker();
    const TSkutKursy k = BookmakerMatchOdds(match, bookmaker, oddsType, matchDate, false);
    if (!homeSide)
        tip = mirrorTip(tip, true);
    return tipFromOdds(k, tip);
}

int FindOrAddOddsSet(const TSkutKursy& odds, int sport)
{
    if (odds.K1 <= 0.5 && odds.K10 <= 0.5 && odds.K0 <= 0.5 && odds.K02 <= 0.5 && odds.K2 <= 0.5)
        return 0;
    if (!Ses().Data || !Ses().Data->Connected())
        return 0;
    PointOddsSetTables();
    zdb::Table& t = Ses().Data->TabKurzy1;
    t.use();
    if (Ses().CompactOddsTable) {
        if (t.findKey({odds.K1, odds.K10, odds.K0, odds.K02, odds.K2, odds.K12}))
            return t.field(fKod).asInt();
    } else {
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
    if (!Ses().CompactOddsTable) {
        t.field(fKodSport).setInt(sport);
        t.field(fKancelar).setInt(1);
    }
    if (!t.post())
        return 0;
    return t.field(fKod).asInt();
}

bool FloatsEqual(double a, double b) { return std::abs(a - b) < 0.001; }

void RoundToThousandths(double& x) { x = static_cast<double>(ztext::delphiRound(static_cast<long double>(x) * 1000)) / 1000; }

double RoundToHundredths(double x)
{
    return static_cast<double>(ztext::delphiRound(static_cast<long double>(x) * 100 + 0.1L)) / 100;
}

double RoundAmountForBookmaker(int bookmaker, double amount)
{
    QString stat;
    try {
        if (Ses().Data && Ses().Data->JdiNaKancelar(bookmaker))
            stat = Ses().Data->TabKancelare.field(QStringLiteral("Stat")).asString().trimmed();
    } catch (...) {
    }
    if (stat == QLatin1String("CZE") || stat == QLatin1String("PLK"))
        return static_cast<double>(ztext::delphiRound(static_cast<long double>(amount) * 2)) / 2;
    return static_cast<double>(ztext::delphiRound(static_cast<long double>(amount) * 100)) / 100;
}

QString AmountTextForBookmaker(int bookmaker, double amount)
{
    return ztext::formatFloat(QStringLiteral("#.##"), RoundAmountForBookmaker(bookmaker, amount));
}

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

void ShowMatchOdds(int match, int homeTeam) { showOddsWindow(124, match, homeTeam, 0); }
void ShowMatchOddsHome(int match, int homeTeam) { showOddsWindow(161, match, homeTeam, 1); }
void ShowMatchOddsAway(int match, int homeTeam) { showOddsWindow(162, match, homeTeam, 2); }

void HideOddsWindow()
{
    static bool running = false;
    if (running)
        return;
    running = true;
    if (QWidget* w = ExistingForm(124); w && w->isVisible())
        w->hide();
    running = false;
}
