/*
 * Gathers all that the odds window of one match displays and writes back what a user types in or
 * deletes. The main loader turns the match's links into runs of one bookmaker and odds type, reads
 * the six odds behind each link, turns them to the shown side and hands back finished cell texts
 * with hidden integers. Small helpers settle column order, change marks, score swaps and anchors.
 * Manual saving and deletion work on the link table inside a transaction. The lookups share the
 * session's table cursors and event fields, so a value has to be taken right after the call that
 * sets it.
 */
#include "domain/odds/ViceKursuData.h"

#include "store/DataFields.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/WebText.h"
#include "platform/db/Table.h"
#include "platform/db/Database.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace datafields;

namespace {

// Not offered: below 1.00001, and also what would show as "1.00" (1.0001 pays nothing either).
bool notOffered(double k) { return k < 1.005; }

// Special odds of matches this many days old may be read from the archive.
constexpr int SpecArchiveDays = 31;

// Splits a day number whose fraction is the time of day: a fraction of 0.75 is 1080 minutes, hence
// "18:00". Only the minutes are padded to two digits.
QString dayMonthTime(double kdy)
{
    int y = 0, m = 0, d = 0;
    ztext::decodeDate(std::floor(kdy), y, m, d);
    const int minuty = int(std::lround((kdy - std::floor(kdy)) * 24 * 60));
    return QStringLiteral("%1.%2. %3:%4").arg(d).arg(m).arg(minuty / 60).arg(minuty % 60, 2, 10, QLatin1Char('0'));
}

// One unit is a thousandth of a day, 86.4 seconds, so postings closer together than that can share
// a key.
qint64 timeKey(double kdy) { return qint64(std::llround(kdy * 1000)); }

// The odds of a Kursy row as the window shows them: not offered below 1.00001, the sides
// exchanged when the away team is the shown one.
TSkutKursy shownOdds(Session& S, int kod, bool obracene)
{
    TSkutKursy k;
    // A link with code 0 has no odds row; the set keeps its initial values and the cells come out
    // blank.
    if (kod > 0)
        ReadOddsSet(S, kod, k);
    for (int t = 1; t <= 6; ++t) {
        if (notOffered(k[t]))
            k[t] = 0;
    }
    // Only the sided outcomes change places; 0 and 12 read the same from either side.
    if (obracene) {
        std::swap(k.K1, k.K2);
        std::swap(k.K10, k.K02);
    }
    return k;
}

// The comparison is exact, including case, so a name must be spelled as VratKancelar returns it.
bool isOneOf(const QString& s, std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        if (s == QLatin1String(n))
            return true;
    }
    return false;
}

// Whether the bookmaker's event page can be linked from the match's odds.
bool linkFlag(Session& S, const QString& k, int zapas, int kancl, int typ, const QString& cislo, bool dnesNeboPozdeji)
{
    TData& D = *S.Data;
    if (isOneOf(k, {"BetAndWin", "bwin"})) {
        QString kod;
        if (D.VratIDK(zapas, 0, kancl, typ, QStringLiteral("_"), kod).isEmpty())
            return false;
        // ID1 is taken from the row the lookup has just left current in IDK, so nothing may move
        // that table in between. Only the part after the first slash counts: "12/345" gives "345",
        // while "12/" gives nothing and so no link.
        QString id1 = D.IDK.field(QStringLiteral("ID1")).asString();
        const int lomitko = id1.indexOf(QLatin1Char('/'));
        if (lomitko >= 0)
            id1 = id1.mid(lomitko + 1);
        return !id1.isEmpty();
    }
    if (k == QLatin1String("Unibet")) {
        zdb::Table& t = D.IDK.use();
        // The type part of the key is fixed at 1 here and in the next two groups, so the answer
        // does not depend on `typ`. The field is read only once the key has been found.
        return t.findKey({zapas, kancl, 1}) && !t.field(QStringLiteral("ID")).asString().isEmpty();
    }
    if (isOneOf(k, {"Betfair", "Interwetten"})) {
        zdb::Table& t = D.TabCU.use();
        return t.findKey({zapas, kancl, 1}) && !t.field(QStringLiteral("Detail")).asString().isEmpty();
    }
    if (isOneOf(k, {"Bet-At-Home", "Sazka", "Tipos", "Stan James", "BetClic", "Boylesports", "Bet24", "Expekt",
                    "SportingBet", "Gamebookers", "WorldBet", "Bet365", "William Hill"}))
        return D.IDK.use().findKey({zapas, kancl, 1});
    if (k == QLatin1String("DoxxBet") || k.left(7) == QLatin1String("Fortuna"))
        return !cislo.isEmpty();
    // These bookmakers need an event number and also a match day that is not yet past.
    if (isOneOf(k, {"Chance", "Tipsport PL", "Synot Tip", "STS", "Victory Tip"}))
        return !cislo.isEmpty() && dnesNeboPozdeji;
    return false;
}

// Whether column 0 shows the bookmaker's event number.
bool showsNumber(const QString& k) { return !isOneOf(k, {"BetAndWin", "bwin", "DoxxBet", "Vixbet"}); }

// The event detail the bookmaker's column-0 text carries.
QString shownDetail(const QString& k, const QString& detail)
{
    if (isOneOf(k, {"BetAndWin", "bwin", "Betfair", "Interwetten", "Vixbet"}))
        return QString();
    if (k == QLatin1String("William Hill") && detail.size() > 5)
        return QString();
    if (k == QLatin1String("Stan James") && detail.size() > 8)
        return QString();
    return detail;
}

// Fills columns 1 to 6 only; columns 0 and 7 are left to the caller. Tip 6 stays blank when the
// window hides outcome 12.
void writeOdds(TViceKursuRadek& r, const TSkutKursy& k, const QString& anchor, bool k110, bool kurz12)
{
    for (int c = 1; c <= 6; ++c) {
        const int tip = OddsColumnTip(k110, c);
        r.Text[c] = tip == 6 && !kurz12 ? QString() : TextKursu(k[tip], anchor);
    }
}

// The nearest-key search stops at the first row not below the key, which may belong to another
// match or bookmaker, so both are checked afterwards. With `kancl` 0 the search starts at
// bookmaker 1 and any row of the match will do.
bool specRowExists(zdb::Table& t, int zapas, int kancl)
{
    t.findNearest({zapas, kancl > 0 ? kancl : 1, 0});
    if (t.eof() || t.field(QStringLiteral("Zapas")).asInt() != zapas)
        return false;
    return kancl <= 0 || t.field(QStringLiteral("Kancelar")).asInt() == kancl;
}

}  // namespace

// Looks at the eight texts only; the hidden integers may be set in a row that counts as empty.
bool TViceKursuRadek::prazdny() const
{
    for (const QString& s : Text) {
        if (!s.isEmpty())
            return false;
    }
    return true;
}

// Without K110 the draw comes second: column 2 gives tip 3 and column 4 gives tip 2. A column
// outside 1 to 6 gives 0, which is no tip.
int OddsColumnTip(bool k110, int column)
{
    static const int bezK110[7] = {0, 1, 3, 5, 2, 4, 6};
    if (column < 1 || column > 6)
        return 0;
    return k110 ? column : bezK110[column];
}

// Each outcome is compared on its own with a dead band of 0.01: 1.85 to 1.90 gives "+", 1.85 to
// 1.855 a space. An outcome newly offered goes from 0 to its odds and so shows "+", a withdrawn
// one "-".
QString ZmenyKursu(const TSkutKursy& p, const TSkutKursy& c)
{
    if (!((p.K1 > 0.1 || p.K2 > 0.1) && (c.K1 > 0.1 || c.K2 > 0.1)))
        return QString();
    QString s;
    for (int t = 1; t <= 6; ++t) {
        const double d = c[t] - p[t];
        s += d > 0.01 ? QLatin1Char('+') : d < -0.01 ? QLatin1Char('-') : QLatin1Char(' ');
    }
    return s;
}

// Works on the first colon and the digits, dots and commas that touch it: "abc 2:1" becomes "abc
// 1:2". A text without a colon or with "..." comes back unchanged.
QString ProhodSkore(const QString& text)
{
    const int dvojtecka = text.indexOf(QLatin1Char(':'));
    if (dvojtecka < 0 || text.contains(QLatin1String("...")))
        return text;
    auto cislice = [](QChar ch) { return ch.isDigit() || ch == QLatin1Char('.') || ch == QLatin1Char(','); };
    int a = dvojtecka;
    while (a > 0 && cislice(text[a - 1]))
        --a;
    int b = dvojtecka + 1;
    while (b < text.size() && cislice(text[b]))
        ++b;
    // Either side may be empty; if both are, the colon is replaced by itself and the text stays as
    // it was.
    const QString prvni = text.mid(a, dvojtecka - a), druhe = text.mid(dvojtecka + 1, b - dvojtecka - 1);
    QString vysledek = text;
    ReplaceTextNoCase(prvni + QLatin1Char(':') + druhe, druhe + QLatin1Char(':') + prvni, vysledek);
    return vysledek;
}

// The target is a bookmaker's name, not an address. The names here have to match those in
// linkFlag: one accepted there but missing here yields an empty anchor, and its odds appear as
// plain text. `historie` matters only for Synot Tip.
QString CilOdkazu(const QString& k, bool historie)
{
    if (isOneOf(k, {"BetAndWin", "bwin"}))
        return QStringLiteral("<a href=\"bwin\">");
    if (k == QLatin1String("Chance"))
        return QStringLiteral("<a href=\"Chance\" align=\"right\">");
    if (k == QLatin1String("Synot Tip"))
        return historie ? QStringLiteral("<a href=\"Synot Tip\" align=\"right\">") : QStringLiteral("<a href=\"Synot Tip\">");
    if (k.left(7) == QLatin1String("Fortuna") ||
        isOneOf(k, {"Unibet", "Betfair", "Interwetten", "Bet-At-Home", "Sazka", "Tipos", "Stan James", "BetClic",
                    "Boylesports", "Bet24", "Expekt", "SportingBet", "Gamebookers", "WorldBet", "Bet365",
                    "William Hill", "DoxxBet", "Tipsport PL", "STS", "Victory Tip"}))
        return QStringLiteral("<a href=\"%1\">").arg(k);
    return QString();
}

// Tags go first, so a cell that TextKursu wrapped in an anchor reads back as its number.
double KursZTextu(const QString& text)
{
    return std::abs(ParseDecimal(StripTags(text).trimmed()));
}

// `anchor` has to be a complete opening tag, because the closing one is added here.
QString TextKursu(double kurs, const QString& anchor)
{
    if (notOffered(kurs))
        return QString();
    const QString v = ztext::formatFloat(QStringLiteral("0.00"), kurs);
    return anchor.isEmpty() ? v : anchor + v + QStringLiteral("</a>");
}

// Works in order: match and sides, links, one or more rows per run of links, then the flags for
// draw columns and special odds. An unknown match or a lost connection returns early with Nalezen
// false.
TViceKursuZapasu NactiKursyZapasu(Session& S, const TViceKursuNastaveni& n)
{
    TViceKursuZapasu v;
    if (n.Zapas == 0 || !S.Data || !S.Data->Connected() || !S.Data->JdiNaZapas(n.Zapas))
        return v;
    TData& D = *S.Data;
    {
        zdb::Table& z = D.TabZapasy;
        v.KodDom = z.field(fKodDom).asInt();
        v.KodHos = z.field(fKodHos).asInt();
        v.Datum = z.field(fDatum).asFloat();
        v.Cas = z.field(fCas).asFloat();
    }
    v.Nalezen = true;
    // With home 10, away 20 and DomaciTym 20, the shown team is 20, the other is 10, and both
    // flags are true. They differ only when DomaciTym is neither team: ProhTip is then true, but
    // Obracene stays false and the odds are not exchanged.
    const int shown = n.DomaciTym == 0 ? v.KodDom : n.DomaciTym;
    const int other = shown == v.KodHos ? v.KodDom : v.KodHos;
    v.ProhTip = v.KodDom != shown;
    v.Obracene = v.KodHos == shown;
    v.JakyTym = shown;
    v.Domaci = TeamName(S, shown);
    v.Hoste = TeamName(S, other);
    v.TXT = v.Domaci + QStringLiteral(" - ") + v.Hoste;

    const double dnes = std::floor(Today());
    const double den = std::floor(v.Datum);
    const bool dnesNeboPozdeji = den >= dnes;
    // The day comes from Datum and the time of day from the fraction of Cas: day 45000 with Cas
    // 0.75 starts at 45000.75. Links of the summary view need this exact start, whereas those of
    // the history view go by the whole day.
    const bool predVykopem = std::floor(v.Datum) + (v.Cas - std::floor(v.Cas)) >= Now();
    const bool odkazySouhrn = n.Odkazy && predVykopem && den >= dnes - 2;

    std::vector<TOddsLink> links = MatchLinks(D.DBZon, QStringLiteral("KursZap"), n.Zapas);
    // Remembered before the archive is tried and before links are dropped, because the special
    // odds further down also depend on whether the current table had any link.
    const bool zadnyOdkaz = links.empty();
    if (zadnyOdkaz && S.OddsArchivePresent && dnes - den >= OddsArchiveDays && OpenArchiveTable(D.OldKursZap)) {
        links = MatchLinks(D.DBZon, D.OldKursZap.tableName(), n.Zapas);
        v.Archiv = !links.empty();
    }
    // Links with a negative code are left out altogether, while code 0 stays and gives a row
    // without odds. As this follows the archive step, a match with only negative links does not
    // turn to the archive.
    links.erase(std::remove_if(links.begin(), links.end(), [](const TOddsLink& l) { return l.Kurs < 0; }),
                links.end());

    auto& rows = v.Radky;
    // Each pass takes the run from i up to, not including, j with the same bookmaker and type.
    // This relies on MatchLinks delivering such links side by side with the newest last, since the
    // last one is treated as the current odds.
    for (size_t i = 0; i < links.size();) {
        size_t j = i;
        while (j < links.size() && links[j].Kancelar == links[i].Kancelar && links[j].Typ == links[i].Typ)
            ++j;
        const int k = links[i].Kancelar, typ = links[i].Typ;
        const bool def = D.JeTypKDef(typ);
        // In the one-bookmaker window the type filter has no effect.
        bool passes = n.JednaSazkovka || n.Filtr == TFiltrTypu::Vse || (n.Filtr == TFiltrTypu::Konecne && def) ||
                      (n.Filtr == TFiltrTypu::Typ && typ == n.TedTyp);
        if (!passes) {
            // The bookmaker has further odds types: its row is marked.
            if (n.Filtr == TFiltrTypu::Konecne && !def && !rows.empty() && rows.back().Objekt[okKancelar] == k) {
                bool maKurs = false;
                for (size_t x = i; x < j; ++x)
                    maKurs = maKurs || links[x].Kurs != 0;
                QString& t = rows.back().Text[0];
                if (maKurs && !t.isEmpty() && !t.startsWith(QStringLiteral("·")))
                    t = QStringLiteral("·") + t;
            }
            i = j;
            continue;
        }
        const QString jmeno = D.VratKancelar(k);
        // Both fields come from the TabKancelare row that VratKancelar has just made current, so
        // that call has to stay ahead of them.
        const bool skryta = D.TabKancelare.field(QStringLiteral("Nezobrazit")).asBool();
        // Sorts by order first and by code within it: order 12 and code 7 give 12007. The widening
        // comes before the multiplication so that the product is computed in 64 bits.
        const qint64 poradi = qint64(D.TabKancelare.field(QStringLiteral("Poradi")).asInt()) * 1000 + k;
        if (skryta || (n.JednaSazkovka && k != n.Sazkovka)) {
            i = j;
            continue;
        }
        // This lookup also sets the event's home team, its AKU value and the session's last event
        // detail. They are copied at once, before another lookup can change them.
        const QString cislo = D.VratCisloUd(n.Zapas, k, typ, links[i].Kdy);
        const int udDom = D.UdalostDomaci, aku = D.UdalostAKU;
        const QString detail = shownDetail(jmeno, S.LastEventDetail);
        // Measured against the shown side, not the match's home team: true when the bookmaker's
        // home team is the one shown second.
        const bool obrKancl = udDom >= 1 && udDom == other;
        const bool flag = linkFlag(S, jmeno, n.Zapas, k, typ, cislo, dnesNeboPozdeji);

        QString text;
        // Number 4512 with AKU 3 gives " (4512)3AKU".
        const QString cisloText = !cislo.isEmpty() && showsNumber(jmeno)
                                      ? QStringLiteral(" (") + cislo + QStringLiteral(")") +
                                            (aku >= 1 ? QString::number(aku) + QStringLiteral("AKU") : QString())
                                      : QString();
        // The name is left out in the one-bookmaker window, and a single space stands in when
        // there is no number either.
        if (n.JednaSazkovka)
            text = cisloText.isEmpty() ? QStringLiteral(" ") : cisloText;
        else
            text = jmeno + cisloText;
        if (!detail.isEmpty())
            text += QLatin1Char(' ') + detail;
        if (!n.JednaSazkovka && k == n.AktKancelar)
            text = QStringLiteral("* ") + text;
        // Added after the star, so the type label stands in front of it, as in "label * name". It
        // is cut to six characters except in the one-bookmaker window.
        if (!def)
            text = (n.JednaSazkovka ? D.VratTypK(typ) : D.VratTypK(typ).left(6)) + QLatin1Char(' ') + text;
        // Comes last so that a score inside the event detail is exchanged too.
        if (obrKancl)
            text = ProhodSkore(text);

        auto baseRow = [&](int kurs) {
            TViceKursuRadek r;
            r.Objekt[okKancelar] = k;
            r.Objekt[okTyp] = typ;
            r.Objekt[okKurs] = kurs;
            r.Objekt[okPoradi] = poradi;
            r.Objekt[okObraceno] = obrKancl ? 5 : 1;
            return r;
        };
        const bool historie = n.Historie && (!n.JednaSazkovka || k == n.Sazkovka);
        if (historie) {
            const QString anchor = flag && n.Odkazy && dnesNeboPozdeji ? CilOdkazu(jmeno, true) : QString();
            // The first posting is compared with this initial set, which has no odds of 1 or 2, so
            // its marks stay empty.
            TSkutKursy prev;
            for (size_t x = i; x < j; ++x) {
                const TSkutKursy cur = shownOdds(S, links[x].Kurs, v.Obracene);
                TViceKursuRadek r = baseRow(links[x].Kurs);
                // Only the last posting of the run gets 0 and counts as current. The bookmaker's
                // text stands on the first, oldest row, and the later ones carry their date and
                // time instead.
                r.Objekt[okHistorie] = x + 1 < j ? 1 : 0;
                r.Objekt[okCas] = timeKey(links[x].Kdy);
                r.Text[0] = x == i ? text : QStringLiteral(" ... ") + dayMonthTime(links[x].Kdy);
                r.Text[7] = ZmenyKursu(prev, cur);
                writeOdds(r, cur, anchor, n.K110, n.Kurz12);
                prev = cur;
                rows.push_back(std::move(r));
            }
        } else {
            // One row stands for the whole run: odds and code come from the last link, the time
            // key from the first. The marks compare first with last, so odds going 2.10, 2.00,
            // 2.10 show as unchanged.
            const TSkutKursy prvni = shownOdds(S, links[i].Kurs, v.Obracene);
            const TSkutKursy posledni = shownOdds(S, links[j - 1].Kurs, v.Obracene);
            TViceKursuRadek r = baseRow(links[j - 1].Kurs);
            r.Objekt[okCas] = timeKey(links[i].Kdy);
            r.Text[0] = text;
            r.Text[7] = j - i > 1 ? ZmenyKursu(prvni, posledni) : QString();
            writeOdds(r, posledni, flag && odkazySouhrn ? CilOdkazu(jmeno, false) : QString(), n.K110, n.Kurz12);
            rows.push_back(std::move(r));
        }
        i = j;
    }
    // Callers can count on at least one row; prazdny() tells this placeholder from real ones.
    if (rows.empty())
        rows.emplace_back();
    // Judged by the finished cell texts, so odds blanked as not offered do not count.
    for (const TViceKursuRadek& r : rows) {
        for (int c = 1; c <= 6; ++c) {
            const int tip = OddsColumnTip(n.K110, c);
            if ((tip == 2 || tip == 3 || tip == 4) && !r.Text[c].isEmpty())
                v.RemizySloupce = true;
        }
    }
    // The archive of special odds is considered only for a match without links in the current
    // table and at least SpecArchiveDays old.
    const bool starySpec = S.OddsArchivePresent && zadnyOdkaz && dnes - den >= SpecArchiveDays;
    v.SpecK = MaSpecialniKursy(S, n.Zapas, n.JednaSazkovka ? n.Sazkovka : 0, starySpec);
    return v;
}

// ---------------------------------------------------------------- manual entry

TSkutKursy KursyRadku(Session& S, int kursKod)
{
    // Unlike shownOdds, this returns the values as stored, neither exchanged nor blanked.
    TSkutKursy k;
    if (kursKod > 0)
        ReadOddsSet(S, kursKod, k);
    return k;
}

// The odds are expected in the match's own home and away order, since they are compared with the
// stored row and saved without any exchange. The checks run before the transaction opens; a
// failure later on is also reported as BezeZmeny.
TUlozeniKursu UlozKursy(Session& S, int zapas, int kancelar, int typ, int kursKod, const TSkutKursy& kursy)
{
    if (!S.Data || !S.Data->Connected())
        return TUlozeniKursu::BezeZmeny;
    // Both sides have to reach the limit: 3.00 and 3.00 are refused, 3.10 and 2.95 go through.
    if (kursy.K1 >= 3.0 && kursy.K2 >= 3.0)
        return TUlozeniKursu::Vysoke;
    if (typ == 0)
        typ = 1;
    TData& D = *S.Data;
    if (kursKod > 0) {
        const TSkutKursy stare = KursyRadku(S, kursKod);
        bool stejne = true;
        // The limit lies just under one hundredth, so a step from 1.85 to 1.86 counts as a change
        // even with floating-point error, while 1.85 to 1.855 does not.
        for (int t = 1; t <= 6; ++t)
            stejne = stejne && std::abs(stare[t] - kursy[t]) <= 0.009;
        if (stejne)
            return TUlozeniKursu::BezeZmeny;
    }
    // Stays 0 when the match is not found, and the odds set is then looked up with that sport.
    int sport = 0;
    if (D.JdiNaZapas(zapas))
        sport = CompetitionSport(S, D.TabZapasy.field(QStringLiteral("Soutez")).asInt());
    // Covers both the odds set and the link to it; commit is reached only once the link has been
    // posted.
    zdb::Transaction tx(D.DBZon);
    const int kod = FindOrAddOddsSet(S, kursy, sport);
    if (kod == 0)
        return TUlozeniKursu::BezeZmeny;
    zdb::Table& t = D.TabKursZap.use();
    const double kdy = Now();
    // A second save within the same instant replaces that instant's posting.
    if (t.findKey({zapas, kancelar, typ, kdy})) {
        t.edit();
    } else {
        t.append();
        t.field(QStringLiteral("Typ")).setInt(typ);
        t.field(QStringLiteral("Zapas")).setInt(zapas);
        t.field(QStringLiteral("Kancelar")).setInt(kancelar);
        t.field(QStringLiteral("Kdy")).setFloat(kdy);
    }
    // Set in both branches: a new link needs it, and an existing one is pointed to the new set.
    t.field(QStringLiteral("Kurs")).setInt(kod);
    if (!t.post())
        return TUlozeniKursu::BezeZmeny;
    tx.commit();
    return TUlozeniKursu::Ulozeno;
}

int SmazKursy(Session& S, int zapas, int kancelar, int typ, int kursKod)
{
    if (!S.Data || !S.Data->Connected())
        return 0;
    TData& D = *S.Data;
    int smazano = 0;
    auto smaz = [&](zdb::Table& t) {
        // Starts at the first link of the match, bookmaker and type and walks on while all three
        // still match. There may be several hits, because the same odds can have been posted at
        // different times.
        t.findNearest({zapas, kancelar, typ});
        while (!t.eof() && t.field(QStringLiteral("Zapas")).asInt() == zapas &&
               t.field(QStringLiteral("Kancelar")).asInt() == kancelar && t.field(QStringLiteral("Typ")).asInt() == typ) {
            if (t.field(QStringLiteral("Kurs")).asInt() == kursKod) {
                // No next() here: the loop relies on the removal leaving the table on the
                // following row, and a further step would skip that row.
                t.remove();
                ++smazano;
            } else {
                t.next();
            }
        }
    };
    zdb::Transaction tx(D.DBZon);
    smaz(D.TabKursZap.use());
    if (S.OddsArchivePresent && OpenArchiveTable(D.OldKursZap))
        smaz(D.OldKursZap);
    tx.commit();
    return smazano;
}

// ---------------------------------------------------------------- special odds

bool MaSpecialniKursy(Session& S, int zapas, int kancl, bool archivToo)
{
    // The current table decides first; the archive is opened only when it has nothing and the
    // caller allows it.
    if (!S.Data || !S.Data->Connected())
        return false;
    if (specRowExists(S.Data->TabSpK.use(), zapas, kancl))
        return true;
    return archivToo && OpenArchiveTable(S.Data->OldSpKurs) && specRowExists(S.Data->OldSpKurs, zapas, kancl);
}

// Lists the bookmakers, settles on one of them, then reads its bets and merges repeated postings.
// Kancl in the result may differ from the one asked for, so the caller should go by the returned
// value.
TSpecialniKursyZapasu NactiSpecialniKursy(Session& S, int zapas, int kancl)
{
    TSpecialniKursyZapasu v;
    v.Kancl = kancl;
    if (!S.Data || !S.Data->Connected())
        return v;
    TData& D = *S.Data;
    {
        zdb::Table& t = D.TabSpK.use();
        // A bookmaker has one table row per posted bet, so the set keeps each to a single entry.
        std::set<int> videno;
        t.findNearest({zapas, 1, 0});
        for (; !t.eof() && t.field(QStringLiteral("Zapas")).asInt() == zapas; t.next()) {
            const int k = t.field(QStringLiteral("Kancelar")).asInt();
            if (videno.insert(k).second)
                v.Kancelare.emplace_back(D.VratKancelar(k), k);
        }
        std::sort(v.Kancelare.begin(), v.Kancelare.end());   // the box is sorted
    }
    const bool jeVSeznamu = std::any_of(v.Kancelare.begin(), v.Kancelare.end(),
                                        [&](const auto& p) { return p.second == kancl; });
    // Falls back to the first name in sorted order. The list comes from the current table alone;
    // if it is empty, the requested bookmaker stays and can still be found in the archive.
    if (!jeVSeznamu && !v.Kancelare.empty())
        v.Kancl = v.Kancelare.front().second;
    int hoste = 0;
    if (D.JdiNaZapas(zapas))
        hoste = D.TabZapasy.field(fKodHos).asInt();

    auto read = [&](zdb::Table& t) {
        t.findNearest({zapas, v.Kancl, 0, 0, 0.0});
        int poradi = 0;
        QString kod;
        bool spolecny = true;
        bool prvni = true;
        for (; !t.eof() && t.field(QStringLiteral("Zapas")).asInt() == zapas &&
               t.field(QStringLiteral("Kancelar")).asInt() == v.Kancl;
             t.next()) {
            // The first row read decides for the whole list; with the away team unknown, `hoste`
            // is 0 and the flag stays false.
            if (prvni)
                v.Prohod = hoste != 0 && t.field(QStringLiteral("D")).asInt() == hoste;
            prvni = false;
            ++poradi;
            const QString k = t.field(QStringLiteral("Kod")).asString();
            // Rows without a code are ignored: "", "A", "A" give the common code "A", whereas "A",
            // "B" give an empty one.
            if (!kod.isEmpty() && k != kod)
                spolecny = false;
            if (!k.isEmpty())
                kod = k;
            const int typ = t.field(QStringLiteral("Typ")).asInt(), tip = t.field(QStringLiteral("Tip")).asInt();
            TSpecRadek r;
            // Only the last row added is compared, so merging relies on the table delivering
            // postings of one type and tip next to each other. The merged row keeps its Tip text
            // and takes the code, comment, odds and position of the later posting.
            if (!v.Radky.empty() && v.Radky.back().Typ == typ && v.Radky.back().TipCislo == tip) {
                // The same bet posted again: the later odds take its row.
                r = v.Radky.back();
                v.Radky.pop_back();
            } else {
                const QString tipS = t.field(QStringLiteral("TipS")).asString();
                r.Tip = tipS.isEmpty() ? QString::number(tip) : tipS;
            }
            r.TipCislo = tip;
            r.Poradi = poradi;
            r.Typ = typ;
            r.Kod = k;
            const QString koment = t.field(QStringLiteral("Koment")).asString();
            r.Udalost = D.VratTypK(typ) + (koment.isEmpty() ? QString() : QLatin1Char(' ') + koment);
            r.Kurs = ztext::formatFloat(QStringLiteral("0.00"), t.field(QStringLiteral("Kurs")).asFloat());
            v.Radky.push_back(r);
        }
        v.CisloUd = spolecny ? kod : QString();
    };
    read(D.TabSpK.use());
    // The second read starts its counters and its common-code check afresh, so nothing carries
    // over from the current table.
    if (v.Radky.empty() && S.OddsArchivePresent && OpenArchiveTable(D.OldSpKurs))
        read(D.OldSpKurs);
    std::stable_sort(v.Radky.begin(), v.Radky.end(), [](const TSpecRadek& a, const TSpecRadek& b) {
        return std::tie(a.Typ, a.TipCislo, a.Poradi) < std::tie(b.Typ, b.TipCislo, b.Poradi);
    });
    return v;
}

// ---------------------------------------------------------------- pickers

std::vector<std::pair<QString, int>> SeznamKancelari(Session& S, const std::vector<int>& nesmim)
{
    std::vector<std::pair<QString, int>> v;
    if (!S.Data || !S.Data->Connected())
        return v;
    // A separate table object, so walking it does not move the shared TabKancelare cursor that
    // other lookups use.
    zdb::Table t(&S.Data->DBZon, QStringLiteral("Kancelare"));
    t.use(QStringLiteral("IPoradi"));
    for (t.first(); !t.eof(); t.next()) {
        if (t.field(QStringLiteral("Nezobrazit")).asBool())
            continue;
        const int kod = t.field(QStringLiteral("Kod")).asInt();
        if (std::find(nesmim.begin(), nesmim.end(), kod) != nesmim.end())
            continue;
        v.emplace_back(TData::ZobrazenyNazevKancelare(t.field(QStringLiteral("Kancelar")).asString()), kod);
    }
    return v;
}

// `vychozi` receives an index into the returned list, not a type code, and is -1 when the list is
// empty or there is no connection.
std::vector<TTypKursuVolba> SeznamTypuKursu(Session& S, int* vychozi)
{
    std::vector<TTypKursuVolba> v;
    if (vychozi)
        *vychozi = -1;
    if (!S.Data || !S.Data->Connected())
        return v;
    zdb::Table t(&S.Data->DBZon, QStringLiteral("TypKurz"));
    t.use();
    for (t.first(); !t.eof(); t.next()) {
        if (t.field(QStringLiteral("Special")).asBool())
            continue;
        TTypKursuVolba r;
        r.Kod = t.field(QStringLiteral("Kod")).asInt();
        r.Def = t.field(QStringLiteral("Default")).asBool();
        r.Nazev = t.field(QStringLiteral("TypKurzu")).asString();
        // Tested before the row is added, so the size is the index this row is about to get. If
        // several types are marked as default, the first one wins.
        if (vychozi && r.Def && *vychozi < 0)
            *vychozi = int(v.size());
        v.push_back(r);
    }
    if (vychozi && *vychozi < 0)
        *vychozi = int(v.size()) - 1;
    return v;
}
