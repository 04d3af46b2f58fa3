/*
 * Decides, from a bookmaker's name, which identifiers of a match lead to its page, reads them from
 * the data module and says whether a cell is shown as a link and what a click opens. For the odds
 * cells NactiIdentifikatory fills a TIdentifikatoryZapasu, and OdkazKancelare or
 * OdkazKancelareZadani combines it with the opener chosen by OtvirakKancelare. The offer grid has
 * its own pair: OdkazUdalostiNabidky makes the anchor with the bookmaker's name as target, and
 * OdkazZNabidky turns a clicked target into an opener. The lookups move the shared cursors of the
 * IDK and CisUd tables, so fields have to be read right after the search that found the row.
 */
#include "domain/odds/OdkazyKancelari.h"

#include "store/DataVse.h"
#include "domain/tips/TipLos.h"
#include "store/Session.h"


namespace {

// Where a bookmaker's identifiers come from: none, the CisUd table, the IDK table, the IDK row
// found through VratIDK, or the event number from VratCisloUd.
enum class Zdroj { Zadny, CisUd, IDK, Sazka, CisloUd };

// Names are compared exactly and with case, except Fortuna, where the first seven letters decide
// so that country variants such as "Fortuna SK" match too. A name added to OtvirakKancelare must
// be added here as well, or NactiIdentifikatory reads nothing for it.
Zdroj zdrojOf(const QString& k)
{
    static const QStringList idk = {QStringLiteral("Bet-At-Home"), QStringLiteral("Tipos"), QStringLiteral("Sazka"),
                                    QStringLiteral("WorldBet"), QStringLiteral("Expekt"), QStringLiteral("SportingBet"),
                                    QStringLiteral("Gamebookers"), QStringLiteral("Bet365"), QStringLiteral("BetClic"),
                                    QStringLiteral("Stan James"), QStringLiteral("William Hill"),
                                    QStringLiteral("Boylesports"), QStringLiteral("Bet24"), QStringLiteral("Unibet")};
    static const QStringList cislo = {QStringLiteral("DoxxBet"), QStringLiteral("Tipsport PL"), QStringLiteral("Synot Tip"),
                                      QStringLiteral("Victory Tip"), QStringLiteral("STS"), QStringLiteral("Chance")};
    if (k == QLatin1String("Betfair") || k == QLatin1String("Interwetten"))
        return Zdroj::CisUd;
    if (idk.contains(k))
        return Zdroj::IDK;
    if (k == QLatin1String("bwin"))
        return Zdroj::Sazka;
    if (cislo.contains(k) || k.left(7) == QLatin1String("Fortuna"))
        return Zdroj::CisloUd;
    return Zdroj::Zadny;
}

}  // namespace

bool KancelarMaOdkazy(const QString& kancelar)
{
    return zdrojOf(kancelar) != Zdroj::Zadny;
}

// Fills only the opener and its arguments; the three flags stay false for the callers to set. The
// order and joining of the arguments is the contract with the openers: Expekt takes ID and ID1
// joined into one, SportingBet takes them as two, and Bet365 takes ID and then ID1 joined with
// K12. Identifiers that were not read go in as empty strings, so a filled opener alone does not
// mean that the page can be opened.
TOdkazZapasu OtvirakKancelare(const QString& k, const TIdentifikatoryZapasu& id)
{
    TOdkazZapasu o;
    auto set = [&](const char* otvirac, const QStringList& args) {
        o.Otvirac = QLatin1String(otvirac);
        o.Argumenty = args;
    };
    if (k == QLatin1String("Betfair") || k == QLatin1String("Interwetten"))
        set(k == QLatin1String("Betfair") ? "Betfair" : "Interwetten", {id.Detail});
    else if (k == QLatin1String("Bet-At-Home"))
        set("BetAtHome", {id.ID});
    else if (k == QLatin1String("Tipos"))
        set("Tipos", {id.ID});
    else if (k == QLatin1String("Sazka"))
        set("Sazka", {id.K1});
    else if (k == QLatin1String("WorldBet"))
        set("WorldBet", {id.K1});
    else if (k == QLatin1String("Expekt"))
        set("Expekt", {id.ID + id.ID1});
    else if (k == QLatin1String("SportingBet"))
        set("SportingBet", {id.ID, id.ID1});
    else if (k == QLatin1String("Gamebookers"))
        set("Gamebookers", {id.K1, id.ID, id.ID1});
    else if (k == QLatin1String("Bet365"))
        set("Bet365", {id.ID, id.ID1 + id.K12});
    else if (k == QLatin1String("BetClic"))
        set("BetClic", {id.ID});
    else if (k == QLatin1String("Stan James"))
        set("StanJames", {id.ID});
    else if (k == QLatin1String("William Hill"))
        set("WilliamHill", {id.ID});
    else if (k == QLatin1String("Boylesports"))
        set("Boylesports", {id.ID});
    else if (k == QLatin1String("Unibet"))
        set("Unibet", {id.ID});
    else if (k == QLatin1String("Bet24"))
        set("Bet24", {id.ID, id.ID1});
    else if (k == QLatin1String("bwin"))
        set("Bwin", {BwinIdPart(id.Bwin)});   // the part after the first "/"
    else if (k == QLatin1String("DoxxBet"))
        set("DoxxBet", {id.CisloUd});
    else if (k.left(7) == QLatin1String("Fortuna")) {
        // The two characters at index 8, after "Fortuna " with its space: "Fortuna SK" gives "SK".
        // The bare name "Fortuna" has nothing there and falls back to "CZ".
        const QString zeme = k.mid(8, 2);
        set("Fortuna", {zeme.isEmpty() ? QStringLiteral("CZ") : zeme, id.CisloUd});
    } else if (k == QLatin1String("Tipsport PL"))
        set("TipsportPL", {id.CisloUd});
    else if (k == QLatin1String("Synot Tip"))
        set("SynotTip", {id.CisloUd});
    else if (k == QLatin1String("Victory Tip"))
        set("VictoryTip", {id.CisloUd});
    else if (k == QLatin1String("STS"))
        set("STS", {id.CisloUd});
    else if (k == QLatin1String("Chance"))
        set("Chance", {id.CisloUd});
    return o;
}

// Takes the opener first and then sets underline, hand and click separately, since some bookmakers
// show a cell as a link although it cannot be clicked.
TOdkazZapasu OdkazKancelare(const QString& k, const TIdentifikatoryZapasu& id, bool dnes)
{
    TOdkazZapasu o = OtvirakKancelare(k, id);
    // An unknown bookmaker ends here; without this the final else below could still switch its
    // flags on.
    if (o.Otvirac.isEmpty())
        return o;
    auto set = [&](bool podtrzeni, bool ruka, bool klik) {
        o.Podtrzeni = podtrzeni;
        o.Ruka = ruka;
        o.Klik = klik;
    };
    const bool r = id.IDK;
    // An IDK row may exist with an empty ID. For the names in jenSId such a row still underlines
    // the cell, but hand and click need the ID itself; Unibet needs it for all three.
    const bool maId = r && !id.ID.isEmpty();
    static const QStringList jenSId = {QStringLiteral("BetClic"), QStringLiteral("Stan James"), QStringLiteral("William Hill"),
                                       QStringLiteral("Boylesports"), QStringLiteral("Bet24")};
    static const QStringList cislo = {QStringLiteral("Tipsport PL"), QStringLiteral("Synot Tip"),
                                      QStringLiteral("Victory Tip"), QStringLiteral("STS")};
    if (k == QLatin1String("Betfair"))
        set(id.CisUd, id.CisUd, id.CisUd);
    else if (k == QLatin1String("Interwetten"))
        set(id.CisUd && !id.Detail.isEmpty(), id.CisUd && !id.Detail.isEmpty(), id.CisUd);
    else if (jenSId.contains(k))
        set(r, maId, maId);
    else if (k == QLatin1String("Unibet"))
        set(maId, maId, maId);
    else if (k == QLatin1String("bwin")) {
        // Sazka is VratIDK's code joined with the start of ID1, so it is filled exactly when the
        // bet was found.
        const bool je = !id.Sazka.isEmpty();
        set(je, je, je);
    } else if (k == QLatin1String("DoxxBet") || k.left(7) == QLatin1String("Fortuna")) {
        const bool je = !id.CisloUd.isEmpty();
        set(je, je, je);
    } else if (cislo.contains(k)) {
        // These bookmakers link only matches dated today or later; DoxxBet and Fortuna above link
        // older ones too as long as the event number is known.
        const bool je = !id.CisloUd.isEmpty() && dnes;
        set(je, je, je);
    } else if (k == QLatin1String("Chance")) {
        const bool je = !id.CisloUd.isEmpty() && dnes;
        set(je, je, dnes);
    } else {
        set(r, r, r);
    }
    return o;
}

// Reads only the source that zdrojOf names for the bookmaker; the other members keep their
// defaults, so the result must not be reused for a different bookmaker. Without a connected data
// module everything stays empty, which the link decisions treat as not found.
TIdentifikatoryZapasu NactiIdentifikatory(Session& S, const QString& kancelar, int match, int bookmaker, double today)
{
    TIdentifikatoryZapasu id;
    if (!S.Data || !S.Data->Connected())
        return id;
    switch (zdrojOf(kancelar)) {
    case Zdroj::CisUd: {
        // The key is match, bookmaker and 1. Detail is read only after a successful search,
        // because otherwise the cursor does not stand on the wanted row.
        zdb::Table& t = S.Data->TabCU;
        t.use();
        if (t.findKey({match, bookmaker, 1})) {
            id.CisUd = true;
            id.Detail = t.field(QStringLiteral("Detail")).asString();
        }
        break;
    }
    case Zdroj::IDK: {
        zdb::Table& t = S.Data->IDK.use();
        if (t.findKey({match, bookmaker, 1})) {
            id.IDK = true;
            id.ID = t.field(QStringLiteral("ID")).asString();
            id.ID1 = t.field(QStringLiteral("ID1")).asString();
            id.K1 = t.field(QStringLiteral("K1")).asString();
            id.K12 = t.field(QStringLiteral("K12")).asString();
        }
        break;
    }
    case Zdroj::Sazka: {
        QString kod;
        // VratIDK reports through `kod` and leaves the IDK table on the row it found, so ID1 is
        // taken from there before anything else moves that cursor.
        S.Data->VratIDK(match, 0, bookmaker, 1, QStringLiteral("_"), kod);
        if (!kod.isEmpty()) {
            QString id1 = S.Data->IDK.field(QStringLiteral("ID1")).asString();
            id.Bwin = id1;
            // With the code "7" and ID1 "12/34", Bwin keeps "12/34" whole for the opener, while
            // Sazka becomes "712". An ID1 without a slash is used complete.
            const int lomitko = id1.indexOf(QLatin1Char('/'));
            if (lomitko >= 0)
                id1 = id1.left(lomitko);
            id.Sazka = kod + id1;
        }
        break;
    }
    case Zdroj::CisloUd:
        id.CisloUd = S.Data->VratCisloUd(match, bookmaker, 1, today);
        // The match entry links Fortuna and DoxxBet also on a CisUd row alone.
        if (kancelar.left(7) == QLatin1String("Fortuna") || kancelar == QLatin1String("DoxxBet")) {
            zdb::Table& t = S.Data->TabCU;
            t.use();
            // Detail is not read here because neither opener takes it; OdkazKancelareZadani needs
            // only to know that the row exists.
            id.CisUd = t.findKey({match, bookmaker, 1});
        }
        break;
    case Zdroj::Zadny:
        break;
    }
    return id;
}

// Works like OdkazKancelare but lets the typed number `box` count as well as the stored data. A
// box holding only spaces counts as empty.
TOdkazZadani OdkazKancelareZadani(const QString& k, const TIdentifikatoryZapasu& id, const QString& box)
{
    TOdkazZadani o;
    const bool plnyBox = !box.trimmed().isEmpty();
    // The event number typed in the window stands for the stored one of these bookmakers.
    static const QStringList zBoxu = {QStringLiteral("Tipsport PL"), QStringLiteral("Synot Tip"),
                                      QStringLiteral("Victory Tip"), QStringLiteral("STS")};
    // A copy is changed, so the caller's identifiers keep the stored event number.
    TIdentifikatoryZapasu ids = id;
    if (zBoxu.contains(k))
        ids.CisloUd = box;
    // Assigns only the base part of the result, so ZrusDvojklik keeps its default false unless
    // `set` below turns it on.
    static_cast<TOdkazZapasu&>(o) = OtvirakKancelare(k, ids);
    // The flags build on each other: no click without a link, and no cancelled double click
    // without a click. The branches below may therefore pass true for the later ones and let
    // `odkaz` decide.
    auto set = [&](bool odkaz, bool klik, bool zrus) {
        o.Podtrzeni = o.Ruka = odkaz;
        o.Klik = odkaz && klik;
        o.ZrusDvojklik = o.Klik && zrus;
    };
    const bool r = id.IDK;
    const bool maId = r && !id.ID.isEmpty();
    if (o.Otvirac.isEmpty())
        return o;
    // The first matching branch wins. For Betfair and DoxxBet a typed number alone shows the link,
    // but a press opens something only with stored data: a CisUd row for Betfair, an event number
    // for DoxxBet. Fortuna opens in either case.
    if (zBoxu.contains(k) || k == QLatin1String("Chance"))
        set(plnyBox, true, false);
    else if (k == QLatin1String("SportingBet") || k == QLatin1String("Bet365") || k == QLatin1String("WorldBet") ||
             k == QLatin1String("Gamebookers"))
        set(r, true, false);
    else if (k == QLatin1String("Bet-At-Home") || k == QLatin1String("Sazka") || k == QLatin1String("Tipos") ||
             k == QLatin1String("Expekt"))
        set(r, true, true);
    else if (k == QLatin1String("Betfair"))
        set(id.CisUd || plnyBox, id.CisUd, true);
    else if (k.left(7) == QLatin1String("Fortuna"))
        set(id.CisUd || plnyBox, true, true);
    else if (k == QLatin1String("DoxxBet"))
        set(id.CisUd || plnyBox, !id.CisloUd.isEmpty(), false);
    else if (k == QLatin1String("Interwetten"))
        set(id.CisUd && !id.Detail.isEmpty(), true, true);
    else if (k == QLatin1String("bwin"))
        set(!id.Sazka.isEmpty() && !o.Argumenty.value(0).isEmpty(), true, false);
    else
        set(maId, true, true);
    return o;
}

// ---- the offer grid ----

namespace {

// Positions the IDK table and copies the row's identifiers. Without a row only the IDK flag is
// written and the texts keep what they held, so callers go by the returned value.
bool nactiIDK(Session& S, int match, int bookmaker, TIdentifikatoryZapasu& id)
{
    zdb::Table& t = S.Data->IDK.use();
    id.IDK = t.findKey({match, bookmaker, 1});
    if (id.IDK) {
        id.ID = t.field(QStringLiteral("ID")).asString();
        id.ID1 = t.field(QStringLiteral("ID1")).asString();
        id.K1 = t.field(QStringLiteral("K1")).asString();
        id.K12 = t.field(QStringLiteral("K12")).asString();
    }
    return id.IDK;
}

// The CisUd counterpart of nactiIDK: Detail is valid only when the result is true.
bool nactiCisUd(Session& S, int match, int bookmaker, TIdentifikatoryZapasu& id)
{
    zdb::Table& t = S.Data->TabCU;
    t.use();
    id.CisUd = t.findKey({match, bookmaker, 1});
    if (id.CisUd)
        id.Detail = t.field(QStringLiteral("Detail")).asString();
    return id.CisUd;
}

// bwin's identifier: the bet of the odds type exists and the part of its ID1 after the first "/".
QString bwin(Session& S, int match, int bookmaker, int typ, const QString& tip)
{
    QString kod;
    // An empty return from VratIDK means that no bet was found. ID1 is then not read, since the
    // table's cursor would stand on some other row.
    if (S.Data->VratIDK(match, 0, bookmaker, typ, tip, kod).isEmpty())
        return {};
    return BwinIdPart(S.Data->IDK.field(QStringLiteral("ID1")).asString());
}

}  // namespace

// Makes an anchor only when the identifier needed is really stored, so the grid offers no link
// that leads nowhere. The target is the bookmaker's name itself, the same name that OdkazZNabidky
// looks for when the link is clicked. An empty Cil is the answer for an unknown name, a missing
// row, a match code of zero or less, or no connection.
TOdkazUdalosti OdkazUdalostiNabidky(Session& S, const QString& k, int match, int bookmaker, int typ, double today,
                                    const QString& text)
{
    TOdkazUdalosti o;
    if (!S.Data || !S.Data->Connected() || match <= 0)
        return o;
    // A link without text could not be clicked, so a missing event number is replaced by the word
    // "web".
    const QString textNeboWeb = text.isEmpty() ? QStringLiteral("web") : text;
    auto odkaz = [&](const QString& cil, const QString& t) {
        o.Cil = cil;
        o.Text = t;
    };
    TIdentifikatoryZapasu id;
    static const QStringList idkText = {QStringLiteral("Bet-At-Home"), QStringLiteral("Sazka"), QStringLiteral("Tipos"),
                                        QStringLiteral("Expekt")};
    // These bookmakers show "web" even when an event number is at hand, unlike those in idkText.
    static const QStringList idkWeb = {QStringLiteral("SportingBet"), QStringLiteral("Bet365"), QStringLiteral("WorldBet"),
                                       QStringLiteral("Gamebookers")};
    static const QStringList idkId = {QStringLiteral("Stan James"), QStringLiteral("BetClic"),
                                      QStringLiteral("Boylesports"), QStringLiteral("Bet24"), QStringLiteral("Unibet"),
                                      QStringLiteral("William Hill")};
    static const QStringList cislo = {QStringLiteral("Tipsport PL"), QStringLiteral("Chance"), QStringLiteral("Synot Tip"),
                                      QStringLiteral("Victory Tip"), QStringLiteral("STS")};
    try {
        if (k == QLatin1String("Betfair")) {
            if (nactiCisUd(S, match, bookmaker, id))
                odkaz(k, textNeboWeb);
        } else if (idkText.contains(k)) {
            if (nactiIDK(S, match, bookmaker, id))
                odkaz(k, textNeboWeb);
        } else if (idkWeb.contains(k)) {
            if (nactiIDK(S, match, bookmaker, id))
                odkaz(k, QStringLiteral("web"));
        } else if (idkId.contains(k)) {
            if (nactiIDK(S, match, bookmaker, id) && !id.ID.isEmpty())
                odkaz(k, textNeboWeb);
        } else if (k == QLatin1String("Interwetten")) {
            if (nactiCisUd(S, match, bookmaker, id) && !id.Detail.isEmpty())
                odkaz(k, textNeboWeb);
        } else if (k == QLatin1String("bwin")) {
            if (!bwin(S, match, bookmaker, typ, QStringLiteral("_")).isEmpty())
                odkaz(k, textNeboWeb);
        } else if (k == QLatin1String("DoxxBet") || k.left(7) == QLatin1String("Fortuna")) {
            // The anchor text is the event number as passed in, with no "web" in its place.
            if (!S.Data->VratCisloUd(match, bookmaker, typ, today).isEmpty())
                odkaz(k, text);
        } else if (cislo.contains(k)) {
            if (!S.Data->VratCisloUd(match, bookmaker, typ, today).isEmpty())
                odkaz(k, textNeboWeb);
        }
    } catch (const std::exception&) {
        // A table that cannot be read makes no link.
        o = TOdkazUdalosti();
    }
    return o;
}

// Lets through ASCII letters and digits, "-", "_" and ".". The test below 128 is needed because
// isLetterOrNumber also accepts accented and non-Latin letters. "ab-12_3.x" passes, "12/34" does
// not. An empty string or an empty list passes too, so a caller that needs a value has to test for
// it separately, as `podminka` does in OdkazZNabidky.
bool IdentifikatoryPlatne(const QStringList& id)
{
    for (const QString& s : id)
        for (const QChar c : s)
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_') &&
                c != QLatin1Char('.'))
                return false;
    return true;
}

// Goes by the link's text, not by the current bookmaker's name, and reads the identifiers anew at
// the moment of the click. Names in the first part of the chain are searched anywhere in the text,
// while bwin, DoxxBet and those after them must match exactly, or by their beginning for Fortuna.
TOdkazZapasu OdkazZNabidky(Session& S, const QString& l, int match, int bookmaker, int typ, double today)
{
    TOdkazZapasu o;
    if (!S.Data || !S.Data->Connected() || match <= 0)
        return o;
    TIdentifikatoryZapasu id;
    // With a false `podminka` the result stays empty. Otherwise the opener and arguments are
    // filled even if a character is refused, and only Klik tells whether to open, so callers must
    // look at Klik and not at Otvirac.
    auto otevri = [&](const char* otvirac, const QStringList& args, bool podminka = true) {
        if (!podminka)
            return;
        o.Otvirac = QString::fromLatin1(otvirac);
        o.Argumenty = args;
        o.Klik = IdentifikatoryPlatne(args);
    };
    auto idk = [&] { return nactiIDK(S, match, bookmaker, id); };
    auto cisUd = [&] { return nactiCisUd(S, match, bookmaker, id); };
    // Takes the odds type as a parameter because most bookmakers number events by the row's type,
    // while Chance below is asked for type 1 whatever the row is.
    auto udalost = [&](int t) { return S.Data->VratCisloUd(match, bookmaker, t, today); };
    auto obsahuje = [&](const char* t) { return l.contains(QLatin1String(t)); };
    try {
        if (obsahuje("http:") || obsahuje("kkk"))
            return o;  // the team pages and the odds window are the window's
        if (obsahuje("Betfair")) {
            if (cisUd())
                otevri("Betfair", {id.Detail});
        } else if (obsahuje("Bet-At-Home")) {
            if (idk())
                otevri("BetAtHome", {id.ID});
        } else if (obsahuje("Sazka")) {
            if (idk())
                otevri("Sazka", {id.K1});
        } else if (obsahuje("Tipos")) {
            if (idk())
                otevri("Tipos", {id.ID});
        } else if (obsahuje("Expekt")) {
            // One argument joined from two fields: "12" and "34" go out as "1234".
            if (idk())
                otevri("Expekt", {id.ID + id.ID1});
        } else if (obsahuje("SportingBet")) {
            if (idk())
                otevri("SportingBet", {id.ID, id.ID1});
        } else if (obsahuje("Bet365")) {
            if (idk())
                otevri("Bet365", {id.ID, id.ID1 + id.K12});
        } else if (obsahuje("WorldBet")) {
            if (idk())
                otevri("WorldBet", {id.K1});
        } else if (obsahuje("Gamebookers")) {
            if (idk())
                otevri("Gamebookers", {id.K1, id.ID, id.ID1});
        } else if (obsahuje("Stan James")) {
            // A row with an empty ID opens nothing, matching OdkazUdalostiNabidky, which makes no
            // link in that case.
            if (idk())
                otevri("StanJames", {id.ID}, !id.ID.isEmpty());
        } else if (obsahuje("BetClic")) {
            if (idk())
                otevri("BetClic", {id.ID}, !id.ID.isEmpty());
        } else if (obsahuje("Boylesports")) {
            if (idk())
                otevri("Boylesports", {id.ID}, !id.ID.isEmpty());
        } else if (obsahuje("Bet24")) {
            if (idk())
                otevri("Bet24", {id.ID, id.ID1}, !id.ID.isEmpty());
        } else if (obsahuje("Interwetten")) {
            if (cisUd())
                otevri("Interwetten", {id.Detail});
        } else if (obsahuje("Unibet")) {
            if (idk())
                otevri("Unibet", {id.ID}, !id.ID.isEmpty());
        } else if (obsahuje("William Hill")) {
            if (idk())
                otevri("WilliamHill", {id.ID}, !id.ID.isEmpty());
        } else if (l == QLatin1String("bwin")) {
            // The identifier is looked up for the row's odds type, and an empty one leaves the
            // opener unset.
            const QString b = bwin(S, match, bookmaker, typ, QStringLiteral("1"));
            otevri("Bwin", {b}, !b.isEmpty());
        } else if (l == QLatin1String("DoxxBet")) {
            const QString e = udalost(typ);
            otevri("DoxxBet", {e}, !e.isEmpty());
        } else if (l.startsWith(QLatin1String("Fortuna"))) {
            const QString e = udalost(typ);
            // The country is cut out as in OtvirakKancelare: the bare name gives "CZ", "Fortuna
            // SK" gives "SK".
            otevri("Fortuna", {l == QLatin1String("Fortuna") ? QStringLiteral("CZ") : l.mid(8, 2), e}, !e.isEmpty());
        } else if (l == QLatin1String("Synot Tip")) {
            otevri("SynotTip", {udalost(typ)});
        } else if (l == QLatin1String("Victory Tip")) {
            otevri("VictoryTip", {udalost(typ)});
        } else if (l == QLatin1String("STS")) {
            otevri("STS", {udalost(typ)});
        } else if (l == QLatin1String("Tipsport PL")) {
            otevri("TipsportPL", {udalost(typ)});
        } else if (l == QLatin1String("Chance")) {
            otevri("Chance", {udalost(1)});
        }
    } catch (const std::exception&) {
        // A table that cannot be read opens nothing; whatever was filled before the exception is
        // dropped.
        o = TOdkazZapasu();
    }
    return o;
}
