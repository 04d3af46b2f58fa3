/*
 * Puts bets on the ticket held by a TTicketStore and prepares what such a bet needs. The bet
 * travels as a TSazkaNaTiket: SazkaZapasu and SazkaZRadkuPlanu fill one from a stored match, and
 * ZapisSazkuNaTiket updates the items that already hold it or adds a new one, then has the ticket
 * recalculated if the flags ask for it. Group marks are carried from bet to bet in a
 * TZnackySkupin. The functions share one cursor over the matches, moved by JdiNaZapas, so the
 * fields of a match must be read before another look-up can move it.
 */
#include "domain/tickets/TicketAdding.h"

#include "domain/tickets/TicketCodes.h"
#include "domain/tickets/TicketEvaluation.h"
#include "domain/tickets/TicketStore.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TicketRules.h"

#include <cmath>

namespace {

const QString fTip = QStringLiteral("Tip");
const QString fKurs = QStringLiteral("KURS");
const QString fCislo = QStringLiteral("CISLOUDALOSTI");
const QString fOznaceni = QStringLiteral("OznaceniZap");

double ulozitelnyKurs(double nalezeny, double dany)
{
    // Odds that were not found come as 0, and the given ones step in: 0 and 1.85 store 1.85. A NaN
    // fails the test and also leads to the given odds; a result that is still not finite is stored
    // as 0.
    const double k = nalezeny > 0.001 ? nalezeny : dany;
    return std::isfinite(k) ? k : 0.0;
}

// The event number and group mark the active kind tab gives an item.
void znackaZalozky(TTicketStore& t, zdb::Table& p, const QString& cislo, TZnackySkupin& z)
{
    p.field(fCislo).setString(cislo);
    if (t.AktivniDruh == DruhMaxiKombi) {
        if (t.S.Settings.UkazKombPismeno)
            p.field(fOznaceni).setString(z.Pismeno);
        else
            p.field(fOznaceni).setString(TwoDigitText(QString::number(z.SkupinaMKomb)));
        ++z.SkupinaMKomb;
    } else if (t.AktivniDruh == DruhKatalog) {
        p.field(fOznaceni).setString(TwoDigitText(QString::number(z.SkupinaRozpisy)));
        ++z.SkupinaRozpisy;
    }
}

// The bet's odds for its tip at the ticket's bookmaker, oriented by the match's home team.
double kursSazky(Session& S, const TSazkaNaTiket& s, int kancl, int tip)
{
    if (s.KodZapasu <= 0 || !S.Data || !S.Data->JdiNaZapas(s.KodZapasu))
        return 0;
    const bool domaci = S.Data->TabZapasy.field(QStringLiteral("KodDom")).asInt() == s.KodD;
    return BookmakerTipOdds(S, domaci, s.KodZapasu, kancl, s.Datum, s.TypKursu, tip);
}

// The user's tip of the match from a new item, when the user has none yet.
void vlozUzivatelskyTip(Session& S, zdb::Table& p)
{
    const int zapas = p.field(QStringLiteral("KODZAPASU")).asInt();
    const int typ = p.field(QStringLiteral("TypSazky")).asInt();
    const QString tip = p.field(fTip).asString();
    if (typ == 10 || !S.Settings.VlozTip || zapas <= 0 || !ZakladniTip(tip) || (typ != 0 && typ != 1))
        return;
    TData& d = *S.Data;
    if (!d.JdiNaZapas(zapas))
        return;
    bool vyslo = false;
    if (!d.UzTip(zapas, typ, vyslo).trimmed().isEmpty())
        return;
    // Goes to the match again, because the fields read below must come from it wherever UzTip left
    // the cursor.
    d.JdiNaZapas(zapas);
    // The user's tip is kept from the match's side. If the item has the match's home team as its
    // away team, its tip is mirrored before it is stored.
    const bool obracene = p.field(QStringLiteral("KodH")).asInt() == d.TabZapasy.field(QStringLiteral("KodDom")).asInt();
    d.ZapisUzTip(zapas, typ, obracene ? MirrorTipText(tip) : tip, PackedByte(d.TabZapasy.field(QStringLiteral("Vysledek"))),
                 d.TabZapasy.field(QStringLiteral("Odehrano")).asBool(), d.TabZapasy.field(QStringLiteral("Det")).asInt(),
                 false);
}

}  // namespace

// Continues the marks of a ticket that already has `polozek` items: after 2 items the next number
// is 3 and the next letter C. From 26 items on, and for a negative count, the letter is A.
TZnackySkupin ZnackyPoPolozkach(int polozek)
{
    TZnackySkupin z;
    z.SkupinaMKomb = z.SkupinaRozpisy = polozek + 1;
    z.Pismeno = polozek >= 0 && polozek < 26 ? QString(QChar(u'A' + polozek)) : QStringLiteral("A");
    return z;
}

QString DalsiPismeno(const QString& pismeno)
{
    if (pismeno.size() != 1)
        return QStringLiteral("A");
    const QChar c = pismeno.at(0).toUpper();
    return c >= u'Z' ? QStringLiteral("Z") : QString(QChar(c.unicode() + 1));
}

// Swaps the sides of a tip in both directions, so mirroring twice gives the first text back. Texts
// outside the pairs, such as 0 and 12, come back unchanged.
QString ZrcadlenyTipPolozky(const QString& tip)
{
    static const char* const pary[][2] = {{"A", "N"}, {"M", "H"}, {"-", "+"}, {"1", "2"}, {"10", "02"}};
    for (const auto& p : pary) {
        if (tip == QLatin1String(p[0]))
            return QString::fromLatin1(p[1]);
        if (tip == QLatin1String(p[1]))
            return QString::fromLatin1(p[0]);
    }
    return tip;
}

// Turns a day and kick-off into local time in place. The two are joined before the conversion and
// split after it, since the shift can cross midnight: if 100.98 becomes 101.02, the day is 101 and
// the time 0.02. Without a known kick-off the day is kept unconverted, because shifting a bare
// midnight could move it to a neighbouring day.
void MistniZacatek(Session& S, double& datum, double& cas, bool maCas)
{
    if (!maCas) {
        datum = std::floor(datum);
        cas = 0;
        return;
    }
    const double mistni = LocalMatchTime(S, std::floor(datum) + cas);
    datum = std::floor(mistni);
    cas = mistni - datum;
}

// The bet is taken by value because its day, time and odds type are adjusted here. `z` is advanced
// with the items that get a group mark, so the caller can pass it on to the next bet.
TPridaniVysledek ZapisSazkuNaTiket(TTicketStore& t, TSazkaNaTiket s, TZnackySkupin& z)
{
    Session& S = t.S;
    TData& d = S.RequireData();
    TPridaniVysledek v;
    // An item of a stored match carries the match's own day and kick-off in local time, as
    // every window shows them, whichever window handed it over and in which time.
    if (s.KodZapasu > 0 && d.JdiNaZapas(s.KodZapasu)) {
        const zdb::Field& cas = d.TabZapasy.field(QStringLiteral("Cas"));
        s.Datum = d.TabZapasy.field(QStringLiteral("Datum")).asFloat();
        s.Cas = cas.isNull() ? 0 : cas.asFloat();
        MistniZacatek(S, s.Datum, s.Cas, !cas.isNull());
    }
    // An unset type becomes 1, and a negative tip then turns a type up to 1 into 10: type 0 with
    // tip -245 is written as type 10.
    if (s.TypKursu == 0)
        s.TypKursu = 1;
    if (s.Tip < 0 && s.TypKursu <= 1)
        s.TypKursu = 10;
    const int kancl = t.TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt();
    const QString nazevKancl = KancelarTiketu(S, kancl).Nazev;
    const QString& cisloVolajiciho = TicketFlags(S).CisloUdTiket;
    const int kodTiketu = t.KodTiketu();
    const int druh = t.TabSeznamTiketu.field(QStringLiteral("TypTiketu")).asInt();

    // A negative tip carries an event number: -245 gives 245 unless the caller supplied a number.
    // Other bets take the bookmaker's number for the match, or the caller's when that one is
    // empty.
    auto cisloUdalosti = [&](double datum) {
        if (s.Tip < 0)
            return cisloVolajiciho.isEmpty() ? QString::number(-s.Tip) : cisloVolajiciho;
        QString c;
        if (s.KodZapasu > 0 && kancl > 0)
            c = d.VratCisloUd(s.KodZapasu, kancl, s.TypKursu, datum);
        return c.isEmpty() ? cisloVolajiciho : c;
    };

    // The earlier value is put back on both ways out, so a caller that had raised the flag itself
    // still finds it raised.
    const bool bylo = t.NepocitatTiket;
    t.NepocitatTiket = true;
    try {
        zdb::Table& p = t.TabTiket;
        // 1. The items that hold the same bet are updated.
        if (s.Tip >= 0 && t.AktivniDruh != DruhRozpis && druh != DruhMaxiKombi && s.KodZapasu != 0 && kodTiketu > 0) {
            // The row ids are collected first and edited afterwards, so no post happens while the
            // walk is under way.
            std::vector<qint64> shodne;
            for (p.first(); !p.eof(); p.next())
                if (p.field(QStringLiteral("SOUTEZ")).asInt() == s.Soutez &&
                    p.field(QStringLiteral("KODZAPASU")).asInt() == s.KodZapasu &&
                    p.field(QStringLiteral("TypSazky")).asInt() == s.TypKursu)
                    shodne.push_back(p.rowId());
            for (qint64 id : shodne) {
                if (!p.gotoRowId(id))
                    continue;
                p.edit();
                QString tip;
                double kurs = 0;
                if (s.Tip == 0) {
                    tip = cisloVolajiciho.isEmpty() ? QStringLiteral(" ") : QStringLiteral("0");
                    p.field(QStringLiteral("HOSTE")).setString(s.Hoste);
                    kurs = s.Kurs;
                } else {
                    // The item may hold the teams the other way round than the bet, and the tip is
                    // then mirrored to fit it. The odds are still looked up with the bet's own
                    // tip, because kursSazky orients itself by the bet's home team.
                    const bool obracene = p.field(QStringLiteral("KodD")).asInt() == s.KodH;
                    tip = TipToText(obracene ? MirrorTipCode(s.Tip) : s.Tip);
                    // The state belonged to the tip that is being replaced.
                    p.field(QStringLiteral("STAV")).setString(QString());
                    kurs = kursSazky(S, s, kancl, s.Tip);
                }
                znackaZalozky(t, p, cisloUdalosti(p.field(QStringLiteral("DATUM")).asFloat()), z);
                if (!TicketFlags(S).TipTiket.isEmpty())
                    tip = TicketFlags(S).TipTiket;
                p.field(fTip).setString(ZapsanyTip(tip, s.TypKursu, nazevKancl));
                p.field(fKurs).setFloat(ulozitelnyKurs(kurs, s.Kurs));
                if (p.post())
                    ++v.Aktualizovano;
            }
        }
        // 2. Otherwise a new item.
        if (v.Aktualizovano == 0) {
            const QString cislo = cisloUdalosti(Today());
            // Read into a local straight after the number look-up, because further look-ups come
            // before it is used.
            const int udalostDomaci = d.UdalostDomaci;
            t.PridejPolozku();
            p.field(QStringLiteral("SOUTEZ")).setInt(s.Soutez);
            p.field(QStringLiteral("DATUM")).setFloat(s.Datum);
            p.field(QStringLiteral("Cas")).setFloat(s.Cas);
            p.field(QStringLiteral("DOMACI")).setString(s.KodD > 0 ? TeamName(S, s.KodD) : s.Domaci);
            p.field(QStringLiteral("TypSazky")).setInt(s.TypKursu);
            QString tip;
            double kurs = s.Kurs;
            if (s.Tip <= 0) {
                tip = cisloVolajiciho.isEmpty() ? QStringLiteral(" ") : QString::number(-s.Tip);
                p.field(QStringLiteral("HOSTE")).setString(s.Hoste);
            } else {
                tip = TipToText(s.Tip);
                p.field(QStringLiteral("HOSTE")).setString(s.Hoste.isEmpty() ? TeamName(S, s.KodH) : s.Hoste);
                if (s.KodZapasu > 0)
                    kurs = kursSazky(S, s, kancl, s.Tip);
            }
            tip = ZapsanyTip(tip, s.TypKursu, nazevKancl);
            if (!TicketFlags(S).TipTiket.isEmpty())
                tip = TicketFlags(S).TipTiket;
            p.field(QStringLiteral("ZTIKETU")).setInt(kodTiketu > 0 ? kodTiketu : t.KodTiketu());
            p.field(QStringLiteral("KODZAPASU")).setInt(s.KodZapasu);
            p.field(QStringLiteral("KodD")).setInt(s.KodD);
            p.field(QStringLiteral("KodH")).setInt(s.KodH);
            znackaZalozky(t, p, cislo, z);
            v.SloupecZnacek = t.AktivniDruh == DruhMaxiKombi || t.AktivniDruh == DruhKatalog;
            // The bookmaker lists the match with the bet's away team at home.
            if (s.Tip >= 0 && udalostDomaci > 0 && udalostDomaci == s.KodH) {
                // Teams, names and tip turn together so that the item still means the same bet: 1
                // on A against B becomes 2 on B against A. The odds stay, as the outcome is the
                // same.
                p.field(QStringLiteral("KodH")).setInt(s.KodD);
                p.field(QStringLiteral("KodD")).setInt(udalostDomaci);
                p.field(QStringLiteral("DOMACI")).setString(TeamName(S, udalostDomaci));
                p.field(QStringLiteral("HOSTE")).setString(TeamName(S, s.KodD));
                tip = ZrcadlenyTipPolozky(tip);
            }
            bool ok = false;
            // A caller's number below zero, say -5 with tip -245, is replaced: the item gets tip 1
            // and the event number 245.
            if (s.Tip < 0 && cislo.toInt(&ok) < 0 && ok) {
                tip = QStringLiteral("1");
                p.field(fCislo).setString(QString::number(-s.Tip));
            }
            p.field(fTip).setString(tip);
            p.field(fKurs).setFloat(ulozitelnyKurs(kurs, s.Kurs));
            if (p.post()) {
                v.Vlozeno = p.field(QStringLiteral("KODUDALOSTI")).asInt();
                vlozUzivatelskyTip(S, p);
            }
        }
    } catch (...) {
        // A row still in edit is cancelled before the exception goes on, so no half-filled item
        // stays open. The advance of `z` is not taken back.
        t.NepocitatTiket = bylo;
        if (t.TabTiket.editing())
            t.TabTiket.cancel();
        throw;
    }
    t.NepocitatTiket = bylo;
    if (TicketFlags(S).TicketAutoEvaluate)
        SpoctiTiket(t, true);
    return v;
}

// ---------------------------------------------------------------- event numbers

bool ZmenTypSazky(TTicketStore& t, int typ)
{
    zdb::Table& p = t.TabTiket;
    if (!p.active() || !p.hasRow() || typ <= 0)
        return false;
    Session& S = t.S;
    TData& d = S.RequireData();
    // The row is opened for editing if need be and left open; posting is up to the caller. Once
    // the type is set the answer is true, even when no match is found and the number and odds stay
    // as they were.
    if (!p.editing())
        p.edit();
    p.field(QStringLiteral("TypSazky")).setInt(typ);
    const int zapas = p.field(QStringLiteral("KODZAPASU")).asInt();
    const int kancl = t.TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt();
    if (zapas <= 0 || kancl <= 0 || !d.JdiNaZapas(zapas))
        return true;
    // Read before the look-ups move the match cursor.
    const double datum = d.TabZapasy.field(QStringLiteral("Datum")).asFloat();
    const bool domaci = d.TabZapasy.field(QStringLiteral("KodDom")).asInt() == p.field(QStringLiteral("KodD")).asInt();
    const QString cislo = d.VratCisloUd(zapas, kancl, typ, datum);
    if (!cislo.isEmpty())
        p.field(fCislo).setString(cislo);
    const int tip = TicketTipFromText(p.field(fTip).asString());
    if (tip > 0) {
        const double k = BookmakerTipOdds(S, domaci, zapas, kancl, datum, typ, tip);
        if (k > 0)
            p.field(fKurs).setFloat(k);
    }
    return true;
}

// Looks the text up as a number, then as a code, and turns to the tennis matches when the main
// table gave nothing either way. The window is seven days: 100 to 106 when today is 100. Matches
// come in order of date, time and code, paired with their odds type, or with 0 when found by
// number.
TNalezUdalosti NajdiKodUdalosti(Session& S, const QString& code, int kancelar, double dnes)
{
    TNalezUdalosti n;
    const QString kod = code.trimmed();
    zdb::Database& db = S.RequireData().DBZon;
    const double od = std::floor(dnes), doKdy = std::floor(dnes) + 6;
    // The matches of the week under a number (CislaUd) or a code with its odds type (CisUd).
    auto dotaz = [&](const QString& zapasy, bool cisla, const QVariant& hodnota) {
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT KodZapasu, %2 FROM %1, %3 WHERE %4 = ? AND Kancelar = ? AND Zapas = KodZapasu"
                                " AND Datum >= ? AND Datum <= ? ORDER BY Datum, Cas, KodZapasu")
                     .arg(zapasy, cisla ? QStringLiteral("0") : QStringLiteral("Typ"),
                          cisla ? QStringLiteral("CislaUd") : QStringLiteral("CisUd"),
                          cisla ? QStringLiteral("Cislo") : QStringLiteral("Kod")));
        q.setParams({hodnota, kancelar, od, doKdy});
        q.open();
        for (q.first(); !q.eof(); q.next())
            n.Zapasy.emplace_back(q.fieldAt(0).asInt(), q.fieldAt(1).asInt());
    };
    auto hledej = [&](const QString& zapasy) {
        bool cislo = false;
        const int c = kod.toInt(&cislo);
        if (!kod.isEmpty() && kod.at(0).isDigit() && cislo)
            dotaz(zapasy, true, c);
        if (n.Zapasy.empty())
            dotaz(zapasy, false, kod);
    };
    hledej(QStringLiteral("Zapasy"));
    if (n.Zapasy.empty() && TennisTableMode(S) && db.tableExists(QStringLiteral("ZapasT")))
        hledej(QStringLiteral("ZapasT"));
    if (n.Zapasy.empty())
        n.Varovani = QStringLiteral("Nebyl nalezen žádný zápas s tímto kódem (hledá se v tomto týdnu ve vybrané sázkové "
                                    "kanceláři).");
    else if (n.Zapasy.size() > 1)
        n.Informace = QStringLiteral("Byl nalezen více než jeden zápas (na tiket byl vložen jen jeden).");
    return n;
}

// An unknown match leaves `s` untouched. The teams are taken in the match's own order, hence the
// true passed to TipOdds. Day and kick-off are copied as stored; ZapisSazkuNaTiket turns them into
// local time.
bool SazkaZapasu(Session& S, int zapas, int typ, TSazkaNaTiket& s)
{
    TData& d = S.RequireData();
    if (!d.JdiNaZapas(zapas))
        return false;
    zdb::Table& z = d.TabZapasy;
    s.KodZapasu = zapas;
    s.Datum = z.field(QStringLiteral("Datum")).asFloat();
    s.Cas = z.field(QStringLiteral("Cas")).asFloat();
    s.Soutez = z.field(QStringLiteral("Soutez")).asInt();
    s.KodD = z.field(QStringLiteral("KodDom")).asInt();
    s.KodH = z.field(QStringLiteral("KodHos")).asInt();
    s.Tip = TipFromText(z.field(QStringLiteral("Tip")).asString());
    s.Domaci = TeamName(S, s.KodD);
    s.Hoste = TeamName(S, s.KodH);
    s.TypKursu = typ;
    s.Kurs = TipOdds(S, true, zapas, typ, s.Datum, s.Tip);
    return true;
}

// The match supplies the bet except for its odds and tip, which are read from the row. In "1.85 -
// 10" the leading digits and separators give 1.85, and the two characters that start two places
// after the first hyphen give the tip 10. A leading ? leaves the odds at 0, and a row without a
// hyphen has tip 0.
bool SazkaZRadkuPlanu(Session& S, const QString& radek, int zapas, int typ, TSazkaNaTiket& s)
{
    if (!SazkaZapasu(S, zapas, typ, s))
        return false;
    s.Kurs = 0;
    if (!radek.startsWith(QLatin1Char('?'))) {
        int konec = 0;
        while (konec < radek.size() && (radek.at(konec).isDigit() || radek.at(konec) == u'.' || radek.at(konec) == u','))
            ++konec;
        s.Kurs = ParseDecimal(radek.left(konec));
    }
    const int pomlcka = radek.indexOf(QLatin1Char('-'));
    s.Tip = pomlcka >= 0 ? TipFromText(radek.mid(pomlcka + 2, 2).trimmed()) : 0;
    return true;
}

// ---------------------------------------------------------------- dragging an item

TPretahPolozky PretahPolozky(TTicketStore& t)
{
    Session& S = t.S;
    zdb::Table& p = t.TabTiket;
    TPretahPolozky r;
    r.TypKursu = p.field(QStringLiteral("TypSazky")).asInt();
    r.Kod = p.field(QStringLiteral("KODZAPASU")).asInt();
    r.Datum = p.field(QStringLiteral("DATUM")).asFloat();
    r.Cas = p.field(QStringLiteral("Cas")).asFloat();
    const QString tip = p.field(fTip).asString();
    const double kurs = p.field(fKurs).asFloat();
    const int kodD = p.field(QStringLiteral("KodD")).asInt(), kodH = p.field(QStringLiteral("KodH")).asInt();
    const bool zapas = r.Kod > 0 && S.Data && S.Data->JdiNaZapas(r.Kod);
    // An item that lists the match's home team as its away team is handed over in the match's
    // order, with teams, names and tip turned, so that it fits the odds of the match.
    const bool obracene = zapas && S.Data->TabZapasy.field(QStringLiteral("KodDom")).asInt() == kodH;
    if (zapas)
        MatchOddsWithChanges(S, r.Kod, r.TypKursu, r.Datum + r.Cas, false, true, r.Kursy);
    auto slot = [&](const QString& t) -> double* {
        if (t == u"1" || t == u"A" || t == u"M" || t == u"-") return &r.Kursy.K1;
        if (t == u"2" || t == u"N" || t == u"H" || t == u"+") return &r.Kursy.K2;
        if (t == u"10") return &r.Kursy.K10;
        if (t == u"0") return &r.Kursy.K0;
        if (t == u"02") return &r.Kursy.K02;
        if (t == u"12") return &r.Kursy.K12;
        return nullptr;
    };
    const QString ukazany = obracene ? MirrorTipText(tip) : tip;
    if (obracene) {
        r.Domaci = p.field(QStringLiteral("HOSTE")).asString();
        r.Hoste = p.field(QStringLiteral("DOMACI")).asString();
        r.KD = kodH;
        r.KH = kodD;
    } else {
        r.Domaci = p.field(QStringLiteral("DOMACI")).asString();
        r.Hoste = p.field(QStringLiteral("HOSTE")).asString();
        r.KD = kodD;
        r.KH = kodH;
    }
    // K1 below 0.1 is taken as no odds found. The item's own odds then go into the slot of its
    // shown tip: 02 at 1.40 fills K02.
    if (r.Kursy.K1 < 0.1)
        if (double* k = slot(ukazany))
            *k = kurs;
    r.Tip = TipFromText(ukazany);
    // Type 10 carries the item's odds in K1 whatever its tip is.
    if (r.TypKursu == 10)
        r.Kursy.K1 = kurs;
    return r;
}
