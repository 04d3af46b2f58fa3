/*
 * Translates the tip, state and group-mark texts of a ticket item between their typed, stored and
 * shown forms, and applies what the user types in the item grid to the current item. The text
 * functions depend on their arguments alone. The editors put the item into edit state, write the
 * translated value and leave the posting to the caller. For an item that points at a stored match
 * they can go on to the match itself: a first basic tip becomes the user's tip, and with
 * MenitKursy the odds and event number are stored for the ticket's bookmaker.
 */
#include "domain/tickets/TicketCodes.h"

#include "domain/tickets/TicketStore.h"
#include "platform/text/Clock.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"

#include <initializer_list>

namespace {

// The bookmakers' codes of the tips "1", "0" and "2" per odds type, applied in this order
// (a null entry leaves the tip; an empty text clears it).
struct TPrepis {
    int typ;
    const char* jedna;
    const char* nula;
    const char* dva;
};
// None of the replacement texts is "1", "0" or "2", so a tip is rewritten at most once and a
// second save of the same item leaves it as it is. A new row must keep to that.
constexpr TPrepis Prepisy[] = {
    {59, "3", nullptr, "4"}, {68, "5", nullptr, nullptr}, {69, "A", nullptr, "N"}, {70, "A", nullptr, "N"},
    {83, "3", nullptr, "4"}, {85, "5", nullptr, "6"},     {87, "", nullptr, "7"},   {89, "", nullptr, "8"},
    {993, "5", "4", "6"},    {994, "9", "8", "7"},
};

// The ranges shown for the tips of odds types 54 and 55 at bookmakers 2 and 6.
struct TRozsah {
    int typ;
    const char* tip;
    const char* text;
};
// A tip without a row for its odds type is shown unchanged, for instance "10" at type 54.
constexpr TRozsah Rozsahy[] = {
    {54, "1", "0-4"}, {54, "0", "5-6"}, {54, "2", "7+"},
    {55, "1", "0-1"}, {55, "0", "2-3"}, {55, "2", "4+"}, {55, "10", "4-5"}, {55, "02", "6+"},
};

// These names share the codes "A" and "N" for types 58 and 59; "Fortuna PL" stays out because its
// "1" is written as "T".
bool jeFortuna(const QString& k)
{
    return k == u"Fortuna" || k == u"Fortuna SK" || k == u"Fortuna HR";
}

const QString SynotTip = QStringLiteral("Synot Tip");

}  // namespace

bool ZakladniTip(const QString& tip)
{
    for (const char* t : {"1", "0", "2", "10", "02", "12"})
        if (tip == QLatin1String(t))
            return true;
    return false;
}

QString ZapsanyTip(const QString& text, int typSazky, const QString& kancelar)
{
    QString tip = text;
    // Only a single letter is raised to upper case, so "h" becomes "H" while longer text stays as
    // typed. It has to come first, since the rules below compare exact text.
    if (tip.size() == 1 && QStringLiteral("hmanp").contains(tip[0]))
        tip = tip.toUpper();
    if (typSazky == 58 || typSazky == 59) {
        if (jeFortuna(kancelar)) {
            if (tip == u"1")
                tip = QStringLiteral("A");
            else if (tip == u"2")
                tip = QStringLiteral("N");
        } else if (kancelar == u"Fortuna PL") {
            if (tip == u"1")
                tip = QStringLiteral("T");
            else if (tip == u"2")
                tip = QStringLiteral("N");
        }
    }
    // At type 52 the two sides are stored as signs, "1" as "-" and "2" as "+"; "Synot Tip" keeps
    // the digits.
    if (typSazky == 52 && kancelar != SynotTip) {
        if (tip == u"1")
            tip = QStringLiteral("-");
        else if (tip == u"2")
            tip = QStringLiteral("+");
    }
    return tip;
}

bool ZobrazeniPotrebujeDetail(int typSazky, int kancelar)
{
    return typSazky == 52 && (kancelar == 2 || kancelar == 6 || kancelar == 16);
}

QString ZobrazenyTip(const QString& tip, int typSazky, int kancelar, const QString& detail)
{
    if (ZobrazeniPotrebujeDetail(typSazky, kancelar)) {
        QString d = detail;
        // A detail that starts with a digit is used whole; otherwise its first and last characters
        // are dropped. With tip "1", both "2.5 " and "(2.5)" are shown as "-2.5".
        if (!d.isEmpty() && d[0].isDigit())
            d = d.trimmed();
        else
            d = d.mid(1, d.size() - 2);
        if (tip == u"1")
            return QLatin1Char('-') + d;
        if (tip == u"2")
            return QLatin1Char('+') + d;
        return tip;
    }
    if (kancelar == 2 || kancelar == 6)
        for (const TRozsah& r : Rozsahy)
            if (r.typ == typSazky && tip == QLatin1String(r.tip))
                return QString::fromLatin1(r.text);
    return tip;
}

// "t" and "T" are accepted for "A". Any text that is not recognised gives an empty state, so
// typing it clears the item's state.
QString ZapsanyStav(const QString& text)
{
    if (text == u"a" || text == u"A" || text == u"t" || text == u"T")
        return QStringLiteral("A");
    if (text == u"n" || text == u"N")
        return QStringLiteral("N");
    if (text == u"1" || text == u"0")
        return text;
    return QString();
}

QString TipPredUlozenim(const QString& tip, int typSazky, const QString& kancelar)
{
    if (kancelar == SynotTip)
        return tip;
    QString t = tip;
    for (const TPrepis& p : Prepisy) {
        if (p.typ != typSazky)
            continue;
        // A null entry skips the rule while an empty text is a real replacement: at type 87 the
        // tip "1" becomes empty, "0" stays and "2" becomes "7".
        if (p.jedna && t == u"1")
            t = QString::fromLatin1(p.jedna);
        if (p.nula && t == u"0")
            t = QString::fromLatin1(p.nula);
        if (p.dva && t == u"2")
            t = QString::fromLatin1(p.dva);
    }
    return t;
}

// For the two kinds "5" becomes "05", while "12" and longer marks stay. Other kinds keep even the
// single blank.
QString OznaceniPredUlozenim(const QString& oznaceni, int druh)
{
    if (druh != DruhMaxiKombi && druh != DruhKatalog)
        return oznaceni;
    if (oznaceni == u" ")
        return QString();
    if (oznaceni.size() == 1 && oznaceni[0].isDigit())
        return QLatin1Char('0') + oznaceni;
    return oznaceni;
}

// ---------------------------------------------------------------- the grid's editors

namespace {

QString kancelarTiketu(TTicketStore& t)
{
    return t.S.RequireData().VratKancelar(t.TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt());
}

// An edit already open is continued, so changes to several cells of one item end in a single post.
void upravuj(zdb::Table& p)
{
    if (!p.editing())
        p.edit();
}

}  // namespace

void ZadejTip(TTicketStore& t, const QString& text)
{
    zdb::Table& p = t.TabTiket;
    upravuj(p);
    const int typ = p.field(QStringLiteral("TypSazky")).asInt();
    // The odds type is read before the tip changes, because the stored form of the tip depends on
    // it.
    t.ZmenTip(ZapsanyTip(text, typ, kancelarTiketu(t)));
    const int zapas = p.field(QStringLiteral("KODZAPASU")).asInt();
    // The test uses the typed text, not the translated one, and this same text is what ZapisUzTip
    // receives below. Only the types 0 and 1 pass on a tip to the match.
    if (zapas <= 0 || !ZakladniTip(text) || (typ != 0 && typ != 1))
        return;
    TData& d = t.S.RequireData();
    if (!d.JdiNaZapas(zapas))
        return;
    bool vyslo = false;
    const QString uz = d.UzTip(zapas, typ, vyslo);
    // A blank or "-" means that the match has no user's tip yet; one that exists is never
    // overwritten from here.
    if (!uz.trimmed().isEmpty() && uz != u"-")
        return;
    // The match is looked up again so that the fields below are read from its row wherever UzTip
    // left the cursor.
    d.JdiNaZapas(zapas);
    const int vysl = d.TabZapasy.field(QStringLiteral("Vysledek")).asInt();
    const bool odehrano = d.TabZapasy.field(QStringLiteral("Odehrano")).asBool();
    const int det = d.TabZapasy.field(QStringLiteral("Det")).asInt();
    d.ZapisUzTip(zapas, typ, text, vysl, odehrano, det, false);
}

void ZadejStav(TTicketStore& t, const QString& text)
{
    upravuj(t.TabTiket);
    t.TabTiket.field(QStringLiteral("STAV")).setString(ZapsanyStav(text));
}

// A decimal comma is accepted, so "1,85" is stored as 1.85. Once the item has its odds the result
// is true, even when nothing can be stored for the match. While the program is closing the result
// is false and `chyba` is left alone.
bool ZadejKurs(TTicketStore& t, const QString& text, QString* chyba)
{
    if (t.S.Run.Closing)
        return false;
    bool ok = false;
    const double kurs = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok) {
        if (chyba)
            *chyba = QStringLiteral("'%1' není platné číslo.").arg(text);
        return false;
    }
    zdb::Table& p = t.TabTiket;
    upravuj(p);
    p.field(QStringLiteral("KURS")).setFloat(kurs);
    const int zapas = p.field(QStringLiteral("KODZAPASU")).asInt();
    if (!t.S.Settings.MenitKursy || zapas <= 0)
        return true;
    TData& d = t.S.RequireData();
    if (!d.JdiNaZapas(zapas))
        return true;
    const int kancl = t.TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt();
    const int typ = p.field(QStringLiteral("TypSazky")).asInt();
    const double datum = d.TabZapasy.field(QStringLiteral("Datum")).asFloat();
    const int soutez = d.TabZapasy.field(QStringLiteral("Soutez")).asInt();
    // The whole set of the match's odds is read and one value replaced, so the odds of the other
    // tips are carried into the set stored below. A tip outside the listed ones leaves the set as
    // it was.
    TSkutKursy k = BookmakerMatchOdds(t.S, zapas, kancl, typ, datum, true);
    const QString tip = p.field(QStringLiteral("Tip")).asString();
    if (tip == u"1" || tip == u"M" || tip == u"A" || tip == u"-")
        k.K1 = kurs;
    else if (tip == u"2" || tip == u"N" || tip == u"H" || tip == u"+")
        k.K2 = kurs;
    else if (tip == u"10")
        k.K10 = kurs;
    else if (tip == u"0")
        k.K0 = kurs;
    else if (tip == u"02")
        k.K02 = kurs;
    else if (tip == u"12")
        k.K12 = kurs;
    // The sport stays 0 when the competition is not found.
    int sport = 0;
    if (d.Souteze.use(QStringLiteral("IKod")).findKey({soutez}))
        sport = d.Souteze.field(QStringLiteral("KodSport")).asInt();
    const int radek = FindOrAddOddsSet(t.S, k, sport);
    int odkaz = 0;
    FindMatchOdds(t.S, kancl, zapas, typ, datum, true, odkaz);
    // A row is added only when the set differs from the one the match already refers to, so typing
    // the same odds twice does not add a second reference. Changed odds get a new row with their
    // own time. Type 10 is left out.
    if (radek != odkaz && typ != 10) {
        zdb::Table& kz = d.TabKursZap;
        kz.use();
        kz.append();
        // Type 0 stands for the default odds type and is stored under that type's own number.
        kz.field(QStringLiteral("Typ")).setInt(typ == 0 ? DefaultOddsType(t.S) : typ);
        kz.field(QStringLiteral("Zapas")).setInt(zapas);
        kz.field(QStringLiteral("Kancelar")).setInt(kancl);
        kz.field(QStringLiteral("Kurs")).setInt(radek);
        kz.field(QStringLiteral("Kdy")).setFloat(Now());
        kz.post();
    }
    return true;
}

// The item takes the first five characters while the match gets the text as typed. An empty text
// clears the item's number but leaves the one stored for the match.
void ZadejCisloUdalosti(TTicketStore& t, const QString& text)
{
    zdb::Table& p = t.TabTiket;
    upravuj(p);
    p.field(QStringLiteral("CISLOUDALOSTI")).setString(text.left(5));
    const int zapas = p.field(QStringLiteral("KODZAPASU")).asInt();
    if (!t.S.Settings.MenitKursy || zapas <= 0 || text.isEmpty())
        return;
    t.S.RequireData().ZapisCisloUd(zapas, t.TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt(),
                                   p.field(QStringLiteral("TypSazky")).asInt(), text);
}
