// The data module's questions about bookmakers, odds types, event numbers and bet identifiers,
// and the upkeep of a match's odds when it is deleted or its sides are exchanged.
#include "store/DataVse.h"
#include "platform/text/Warn.h"

#include "store/Lookups.h"
#include "store/Odds.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "store/Changes.h"

#include <set>


namespace {

const QString fZapas = QStringLiteral("Zapas");
const QString fKancelar = QStringLiteral("Kancelar");
const QString fKod = QStringLiteral("Kod");
const QString fD = QStringLiteral("D");
const QString iKod = QStringLiteral("IKod");

// Event numbers of matches this many days old or more are also looked for in the archive.
constexpr int EventArchiveDays = 31;
// Largest event number the numeric column holds; larger ones are kept as text.
constexpr int LargestEventNumber = 32767;

// The stamp that JdiNaKancelar hands to GoToCode on each lookup. It is shared by the whole
// process, not held per TData object.
TTableStamp g_bookmakerRow;
// Last result of JsouSpecKursy. It is returned without a new scan for as long as NeSpec stays
// true, so clearing NeSpec is what forces a fresh look.
bool g_specAnswer = false;
// Sport for which the three answers below were worked out. The start value -1 makes the first call
// for sport 0 or higher scan the table.
int g_spnSport = -1;
bool g_spnAnswer = false, g_spnSportMark = false, g_spnSoutezMark = false;

// Swaps "1" with "2" and "10" with "02". Every other tip, such as "0" or "12", comes back
// unchanged because it names no single side.
QString mirroredTip(const QString& tip)
{
    if (tip == QLatin1String("1"))
        return QStringLiteral("2");
    if (tip == QLatin1String("2"))
        return QStringLiteral("1");
    if (tip == QLatin1String("10"))
        return QStringLiteral("02");
    if (tip == QLatin1String("02"))
        return QStringLiteral("10");
    return tip;
}

// The event row the cursor stands on: number or code, team listed at home, AKU and stake.
QString takeEvent(Session& S, TData& d, zdb::Table& t, const QString& column, bool withDetail)
{
    // The cursor must already stand on a found row. Besides the returned number, the values go
    // into members of the data module, where callers pick them up after VratCisloUd.
    d.UdalostDomaci = t.field(fD).asInt();
    d.UdalostAKU = t.field(QStringLiteral("AKU")).asInt();
    d.VkladUdalost = t.field(QStringLiteral("Vklad")).asInt();
    if (withDetail)
        S.LastEventDetail = t.field(QStringLiteral("Detail")).asString();
    return t.field(column).asString();
}

// Mirrors the odds behind every link of the match; counts the links left as they were.
int mirrorLinks(Session& S, zdb::Table& t, int match)
{
    int failures = 0;
    const QString fKurs = QStringLiteral("Kurs");
    // Searching by the match alone lands on its first link, and the loop ends at the first row of
    // another match. This needs an index that begins with the match.
    t.findNearest({match});
    for (; !t.eof() && t.field(fZapas).asInt() == match; t.next()) {
        const int code = t.field(fKurs).asInt();
        TSkutKursy k;
        int sport = 0;
        // A link with no positive code, or whose odds set cannot be read, is passed over and does
        // not count as a failure.
        if (code <= 0 || !ReadOddsSet(S, code, k, &sport))
            continue;
        // With K1 1.50 and K2 4.00 the set becomes K1 4.00 and K2 1.50; K10 and K02 change places
        // in the same way. The other odds do not depend on the side and stay.
        std::swap(k.K1, k.K2);
        std::swap(k.K10, k.K02);
        try {
            // The link is pointed at a set holding the mirrored odds instead of rewriting the old
            // set, which other links may also refer to by its code.
            const int mirrored = FindOrAddOddsSet(S, k, sport);
            if (mirrored <= 0) {
                ++failures;
                continue;
            }
            t.edit();
            t.field(fKurs).setInt(mirrored);
            if (!t.post()) {
                t.cancel();
                ++failures;
            }
        } catch (...) {
            // Each row has its own handler, so one failing link does not stop the rest. The
            // pending edit is dropped before the loop moves to the next row.
            if (t.editing())
                t.cancel();
            ++failures;
        }
    }
    return failures;
}

}  // namespace

// On success TabKancelare is left standing on the bookmaker's row, which VratKancelar relies on.
// Codes of zero or less and lookup errors both give false.
bool TData::JdiNaKancelar(int Kod)
{
    if (Kod <= 0)
        return false;
    try {
        return GoToCode(TabKancelare, iKod, fKod, Kod, g_bookmakerRow);
    } catch (...) {
        return false;
    }
}

QString TData::VratKancelar(int Kod)
{
    if (!JdiNaKancelar(Kod))
        return QStringLiteral("---");
    return TabKancelare.field(fKancelar).text();
}

// Code 0 stands for the default odds type. An unknown code or a failed lookup gives an empty
// string.
QString TData::VratTypK(int Kod)
{
    if (Kod == 0)
        Kod = DefaultOddsType(S);
    try {
        if (TabTypK.use(iKod).findKey({Kod}))
            return TabTypK.field(QStringLiteral("TypKurzu")).text();
    } catch (...) {
        WarnIgnored("VratTypK");
    }
    return QString();
}

// Same lookup as VratTypK, but the field is read with asString instead of text.
QString TData::VratTypKPure(int Kod)
{
    if (Kod == 0)
        Kod = DefaultOddsType(S);
    try {
        if (TabTypK.use(iKod).findKey({Kod}))
            return TabTypK.field(QStringLiteral("TypKurzu")).asString();
    } catch (...) {
        WarnIgnored("VratTypKPure");
    }
    return QString();
}

// Unlike the two name lookups above, 0 is not replaced by the default type here; it is searched
// for as it stands.
bool TData::JeTypKDef(int Kod)
{
    try {
        if (TabTypK.use(iKod).findKey({Kod}))
            return TabTypK.field(QStringLiteral("Default")).asBool();
    } catch (...) {
        WarnIgnored("JeTypKDef");
    }
    return false;
}

// Looks first in the numeric tables, which serve the default odds type alone, then in the text
// tables, which are keyed by type as well. In both stages the archive is tried only after the
// current table has no row. An empty result means that no number was found or the lookup failed.
QString TData::VratCisloUd(int Zapas, int Kancl, int TypK, double Datum)
{
    // Cleared before any search, so that a miss does not leave the details of the previously asked
    // event behind.
    UdalostDomaci = 0;
    UdalostAKU = 0;
    S.LastEventDetail.clear();
    QString vysledek;
    // With today at day 45000, a match of day 44969 is 31 days old and the archive is searched
    // too; one of day 44970 is not.
    const bool archiv = S.OddsArchivePresent && Today() - Datum >= EventArchiveDays;
    const int def = DefaultOddsType(S);
    try {
        // The 0 is replaced by the real code here because the text tables below are searched with
        // TypK as part of the key.
        if (TypK == 0 || TypK == def) {
            TypK = def;
            if (TabCisUd.use().findKey({Zapas, Kancl}))
                vysledek = takeEvent(S, *this, TabCisUd, QStringLiteral("Cislo"), false);
            else if (archiv && OpenArchiveTable(OldCislaUd) && OldCislaUd.findKey({Zapas, Kancl}))
                vysledek = takeEvent(S, *this, OldCislaUd, QStringLiteral("Cislo"), false);
        }
        // The default type reaches this stage too, since ZapisCisloUd stores its number as text
        // when the numeric column cannot take it.
        if (vysledek.isEmpty()) {
            if (TabCU.use().findKey({Zapas, Kancl, TypK})) {
                vysledek = takeEvent(S, *this, TabCU, fKod, true);
            } else if (archiv) {
                try {
                    if (OpenArchiveTable(OldCisUd) && OldCisUd.findKey({Zapas, Kancl, TypK}))
                        vysledek = takeEvent(S, *this, OldCisUd, fKod, true);
                } catch (...) {
                    WarnIgnored("VratCisloUd");
                }
            }
        }
    } catch (...) {
        WarnIgnored("VratCisloUd");
    }
    return vysledek;
}

// Replaces the event number by deleting the old rows and adding a new one. For the default type,
// "12345" goes to the numeric table, while "40000" or "A12" goes to the text table. Other types
// use the text table alone. Both old rows must go, otherwise VratCisloUd could find a stale number
// in the table it reads first.
void TData::ZapisCisloUd(int Zapas, int Kancl, int TypK, const QString& Cislo)
{
    const QString cislo = Cislo.trimmed();
    const int def = DefaultOddsType(S);
    if (TypK == 0)
        TypK = def;
    // Carries the D value of a deleted row over to its replacement; it stays 0 when there was no
    // earlier row.
    int keptD = 0;
    bool stored = false;
    // Reports a refused post and a thrown error alike as false, and takes the table out of edit
    // mode in both cases. For the numeric row, false sends the number on to the text table.
    auto postOrCancel = [](zdb::Table& t) {
        try {
            if (t.post())
                return true;
        } catch (...) {
            WarnIgnored("ZapisCisloUd");
        }
        if (t.editing())
            t.cancel();
        return false;
    };
    // The deletions and the insertion belong to one transaction, so the match is not committed
    // halfway between its old and new number.
    zdb::Transaction tx(DBZon);
    if (TypK == def) {
        zdb::Table& t = TabCisUd.use();
        if (t.findKey({Zapas, Kancl})) {
            keptD = t.field(fD).asInt();
            t.remove();
        }
        int n = 0;
        // A number too large for the column is kept as text below rather than lost.
        if (ztext::tryStrToInt(cislo, n) && n > 0 && n <= LargestEventNumber) {
            t.append();
            t.field(fZapas).setInt(Zapas);
            t.field(fKancelar).setInt(Kancl);
            t.field(fD).setInt(keptD);
            t.field(QStringLiteral("Cislo")).setInt(n);
            stored = postOrCancel(t);
        }
    }
    zdb::Table& u = TabCU.use();
    // If both tables held a row, the D of the text row replaces the one read above and goes into
    // the new text row.
    if (u.findKey({Zapas, Kancl, TypK})) {
        keptD = u.field(fD).asInt();
        u.remove();
    }
    if (!stored) {
        u.append();
        u.field(fZapas).setInt(Zapas);
        u.field(fKancelar).setInt(Kancl);
        u.field(QStringLiteral("Typ")).setInt(TypK);
        u.field(fD).setInt(keptD);
        u.field(fKod).setString(cislo);
        postOrCancel(u);
    }
    tx.commit();
}

// Kod works in both directions. On entry it is the bet's code, used when the IDK table has no row
// for the match, bookmaker and bet. On return it holds the accompanying identifier from that
// table, or is cleared once one of the queries has run. The return value is the identifier of the
// tip itself.
QString TData::VratIDK(int Zapas, int Domaci, int Kancl, int Sazka, const QString& Tip, QString& Kod)
{
    QString tip = Tip;
    QString vysledek;
    try {
        // Domaci is the team the caller shows first. If the match has that team as its away side,
        // the tip is turned round to suit the stored columns: "1" becomes "2" and is read from K2.
        if (Domaci > 0 && JdiNaZapas(Zapas) && TabZapasy.field(QStringLiteral("KodHos")).asInt() == Domaci)
            tip = mirroredTip(tip);
        zdb::Table& t = IDK.use();
        if (t.findKey({Zapas, Kancl, Sazka})) {
            Kod.clear();
            static const QStringList k1 = {QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("P"),
                                           QStringLiteral("M"), QStringLiteral("-")};
            static const QStringList k2 = {QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("H"),
                                           QStringLiteral("+")};
            QString column;
            if (k1.contains(tip))
                column = QStringLiteral("K1");
            else if (k2.contains(tip))
                column = QStringLiteral("K2");
            else if (tip == QLatin1String("10") || tip == QLatin1String("0") || tip == QLatin1String("02") ||
                     tip == QLatin1String("12"))
                column = QStringLiteral("K") + tip;
            // A tip that belongs to no column gives an empty result, yet Kod is still filled from
            // the row below.
            if (!column.isEmpty())
                vysledek = t.field(column).asString();
            const QString id1 = t.field(QStringLiteral("ID1")).asString();
            const bool pair = tip == QLatin1String("12") || tip == QLatin1String("10") || tip == QLatin1String("02");
            // The tips "12", "10" and "02" take ID1 when it is filled in and fall back to ID
            // otherwise; the remaining tips use ID.
            Kod = pair && !id1.isEmpty() ? id1 : t.field(QStringLiteral("ID")).asString();
            // The tip "_" asks merely whether the row exists: it is returned as the answer when
            // there is one, and the result is empty when there is none.
            if (tip == QLatin1String("_"))
                vysledek = QStringLiteral("_");
            return vysledek;
        }
        if (tip == QLatin1String("_"))
            return vysledek;
        if (Zapas == 0 && !Kod.isEmpty() && !tip.isEmpty()) {
            // A special offer: its outcome names say which identifier the tip takes.
            QString hoste = S.Choice.SpSazkaIDHos;
            // "---" stands for no second name, and the query has to compare Desc2 with an empty
            // string in that case.
            if (hoste == QLatin1String("---"))
                hoste.clear();
            zdb::Query q(&DBZon);
            q.setSql(QStringLiteral(
                "SELECT N.T1, N.T2, N.T3, N.T4, N.T5, N.T6, S.ID1, S.ID0, S.ID2, S.ID10, S.ID02, S.ID12"
                " FROM SpKN N, SpKS S WHERE S.Kancl = ? AND S.Datum >= ? AND S.Desc1 = ? AND S.Desc2 = ?"
                " AND S.Kod = ? AND S.IDNabidka = N.ID"));
            q.setParams({Kancl, Today(), S.Choice.SpSazkaIDDom, hoste, Kod});
            q.open();
            if (!q.eof()) {
                // Columns 0 to 5 are the outcome names and 6 to 11 their identifiers in the same
                // order. A tip equal to T3 has i = 2 and takes column 8, which is ID2. The SELECT
                // list must keep this pairing.
                for (int i = 0; i < 6; ++i) {
                    if (q.fieldAt(i).asString() == tip) {
                        vysledek = q.fieldAt(6 + i).asString();
                        break;
                    }
                }
            }
            q.close();
            // Kod was an input here, so it is emptied to keep the caller from taking the bet code
            // for an identifier.
            Kod.clear();
        } else if (Zapas != 0) {
            zdb::Query q(&DBZon);
            q.setSql(QStringLiteral("SELECT IDK FROM SpKurs WHERE Kancelar = ? AND Zapas = ? AND Typ = ?"
                                    " AND TipS = ? AND Kod = ?"));
            q.setParams({Kancl, Zapas, Sazka, tip, Kod});
            q.open();
            if (!q.eof())
                vysledek = q.fieldAt(0).asString();
            q.close();
            Kod.clear();
        }
    } catch (...) {
        WarnIgnored("VratIDK");
    }
    return vysledek;
}

// Tells whether the current bookmaker has special odds on a match played today or later. The scan
// stops at the first such match, and its answer is kept until NeSpec is cleared.
bool TData::JsouSpecKursy()
{
    if (NeSpec)
        return g_specAnswer;
    bool answer = false;
    try {
        const int C = CurrentBookmaker(S);
        const double today = Today();
        zdb::Table& t = TabSpK.use(QStringLiteral("IKancl"));
        // The index runs by bookmaker and then by date. Starting five days back also catches odds
        // dated before today whose match is still to come; the match's own date decides below.
        t.findNearest({C, today - 5});
        std::set<int> seen;  // many rows of one match: look each match up once
        for (; !t.eof() && t.field(fKancelar).asInt() == C; t.next()) {
            const int zapas = t.field(fZapas).asInt();
            if (!seen.insert(zapas).second)
                continue;
            // This moves TabZapasy, so a caller must not count on its row after a scan.
            if (JdiNaZapas(zapas) && TabZapasy.field(QStringLiteral("Datum")).asFloat() >= today) {
                answer = true;
                break;
            }
        }
        TabSpK.use();
    } catch (...) {
        WarnIgnored("JsouSpecKursy");
    }
    emit S.Changed.specialOddsChecked(answer);
    g_specAnswer = answer;
    // Set after a failed scan as well, so the answer false is then kept like any other.
    NeSpec = true;
    return answer;
}

// Tells whether the current bookmaker has special offers from today on, and marks whether some
// fall in the sport or the competition in view. The answers are kept per sport; Komplet forces a
// new scan.
bool TData::JsouSpN(bool Komplet, bool* SportMark, bool* SoutezMark)
{
    int soutezSport = S.Choice.SoutezSport;
    int soutez = S.Choice.Soutez;
    int chosen = S.Choice.Sport;
    try {
        // While the competition table is open and stands on a row, that row takes precedence over
        // the values stored in the choice.
        if (zdb::Table* s = S.Choice.Souteze; s && s->active() && s->hasRow()) {
            soutezSport = s->field(QStringLiteral("KodSport")).asInt();
            soutez = s->field(QStringLiteral("Kod souteze")).asInt();
        }
    } catch (...) {
        WarnIgnored("JsouSpN");
    }
    const int sport = chosen > 0 ? chosen : soutezSport;
    if (Komplet || sport != g_spnSport) {
        bool answer = false, sportMark = false, soutezMark = false;
        try {
            const int C = CurrentBookmaker(S);
            zdb::Table& t = SpKS.use();
            // The index begins with the date, and -1 in the other two parts puts the cursor before
            // today's offers. Since the bookmaker does not lead the index, each row has to be
            // tested for it.
            t.findNearest({Today(), -1, -1});
            for (; !t.eof(); t.next()) {
                if (t.field(QStringLiteral("Kancl")).asInt() != C)
                    continue;
                // The walk goes on after the first hit because later rows may still set the two
                // marks.
                answer = true;
                if (t.field(QStringLiteral("Sport")).asInt() == sport)
                    sportMark = true;
                if (t.field(QStringLiteral("Soutez")).asInt() == soutez)
                    soutezMark = true;
            }
        } catch (...) {
            // An interrupted scan may have set some of the flags already; they are dropped
            // together.
            answer = sportMark = soutezMark = false;
        }
        emit S.Changed.specialOffersChecked(sportMark, soutezMark, answer);
        g_spnSport = sport;
        g_spnAnswer = answer;
        g_spnSportMark = sportMark;
        g_spnSoutezMark = soutezMark;
    }
    if (SportMark)
        *SportMark = g_spnSportMark;
    if (SoutezMark)
        *SoutezMark = g_spnSoutezMark;
    return g_spnAnswer;
}

// Deletes the match's rows from the current tables, and from the archive tables if there are any,
// in one transaction. False means that an error prevented the commit.
bool TData::VymazKurzyAKody(int KodZapasu)
{
    try {
        zdb::Transaction tx(DBZon);
        QStringList tables = {QStringLiteral("KursZap"), QStringLiteral("CisUd"), QStringLiteral("CislaUd"),
                              QStringLiteral("SpKurs")};
        if (S.OddsArchivePresent) {
            // The archive of links is read on its primary index; it gets it back first.
            if (OpenArchiveTable(OldKursZap))
                OldKursZap.close();
            tables << QStringLiteral("KursZapOLD") << QStringLiteral("CisUdOLD") << QStringLiteral("CislaUdOLD")
                   << QStringLiteral("SpKursOLD");
        }
        for (const QString& table : tables) {
            // A table this database does not have is skipped instead of failing the whole
            // deletion. Its name is quoted into the text because SQL parameters can carry values
            // but not table names.
            if (DBZon.tableExists(table))
                DBZon.exec(QStringLiteral("DELETE FROM %1 WHERE Zapas = ?").arg(zdb::Database::quoted(table)),
                           {KodZapasu});
        }
        tx.commit();
        return true;
    } catch (...) {
        return false;
    }
}

// Works in two transactions, because tickets and odds lie in different databases; the ticket part
// can succeed while the odds part fails. The returned count covers failures with odds links only.
int TData::ProhodKurs(int Zapas)
{
    // Ticket items without odds follow the exchanged sides.
    try {
        zdb::Transaction tx(DBTikety);
        zdb::Table& t = TabTik.use();
        for (t.first(); !t.eof(); t.next()) {
            // Items that already carry odds keep their sides and tip. The table is walked from
            // start to end, as no search by match is used here.
            if (t.field(QStringLiteral("KODZAPASU")).asInt() != Zapas ||
                t.field(QStringLiteral("KURS")).asFloat() != 0)
                continue;
            t.edit();
            const int kodD = t.field(QStringLiteral("KodD")).asInt();
            t.field(QStringLiteral("KodD")).setInt(t.field(QStringLiteral("KodH")).asInt());
            t.field(QStringLiteral("KodH")).setInt(kodD);
            const QString domaci = t.field(QStringLiteral("DOMACI")).asString();
            t.field(QStringLiteral("DOMACI")).setString(t.field(QStringLiteral("HOSTE")).asString());
            t.field(QStringLiteral("HOSTE")).setString(domaci);
            // The tip turns with the teams, so a bet on "1" becomes "2" and still means the same
            // team.
            t.field(QStringLiteral("Tip")).setString(mirroredTip(t.field(QStringLiteral("Tip")).asString()));
            t.post();
        }
        tx.commit();
        emit S.Changed.ticketsChanged();
    } catch (...) {
        if (TabTik.editing())
            TabTik.cancel();
    }

    int failures = 0;
    try {
        zdb::Transaction tx(DBZon);
        failures += mirrorLinks(S, TabKursZap.use(), Zapas);
        if (S.OddsArchivePresent && OpenArchiveTable(OldKursZap))
            failures += mirrorLinks(S, OldKursZap, Zapas);
        tx.commit();
    } catch (...) {
        ++failures;
    }
    return failures;
}
