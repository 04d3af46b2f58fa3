#include "domain/odds/OdkazyKancelari.h"

#include "store/DataVse.h"
#include "domain/tips/TipLos.h"
#include "store/Session.h"


namespace {

enum class Zdroj { Zadny, CisUd, IDK, Sazka, CisloUd };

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

TOdkazZapasu OdkazKancelare(const QString& k, const TIdentifikatoryZapasu& id, bool dnes)
{
    TOdkazZapasu o;
    auto set = [&](bool podtrzeni, bool ruka, bool klik, const char* otvirac, const QStringList& args) {
        o.Podtrzeni = podtrzeni;
        o.Ruka = ruka;
        o.Klik = klik;
        o.Otvirac = QString::fromLatin1(otvirac).mid(6);   // without "OpenAt"
        o.Argumenty = args;
    };
    const bool r = id.IDK;
    const bool maId = r && !id.ID.isEmpty();
    if (k == QLatin1String("Betfair"))
        set(id.CisUd, id.CisUd, id.CisUd, "OpenAtBetfair", {id.Detail});
    else if (k == QLatin1String("Interwetten"))
        set(id.CisUd && !id.Detail.isEmpty(), id.CisUd && !id.Detail.isEmpty(), id.CisUd, "OpenAtInterwetten", {id.Detail});
    else if (k == QLatin1String("Bet-At-Home"))
        set(r, r, r, "OpenAtBetAtHome", {id.ID});
    else if (k == QLatin1String("Tipos"))
        set(r, r, r, "OpenAtTipos", {id.ID});
    else if (k == QLatin1String("Sazka"))
        set(r, r, r, "OpenAtSazka", {id.K1});
    else if (k == QLatin1String("WorldBet"))
        set(r, r, r, "OpenAtWorldBet", {id.K1});
    else if (k == QLatin1String("Expekt"))
        set(r, r, r, "OpenAtExpekt", {id.ID + id.ID1});
    else if (k == QLatin1String("SportingBet"))
        set(r, r, r, "OpenAtSportingBet", {id.ID, id.ID1});
    else if (k == QLatin1String("Gamebookers"))
        set(r, r, r, "OpenAtGamebookers", {id.K1, id.ID, id.ID1});
    else if (k == QLatin1String("Bet365"))
        set(r, r, r, "OpenAtBet365", {id.ID, id.ID1 + id.K12});
    else if (k == QLatin1String("BetClic"))
        set(r, maId, maId, "OpenAtBetClic", {id.ID});
    else if (k == QLatin1String("Stan James"))
        set(r, maId, maId, "OpenAtStanJames", {id.ID});
    else if (k == QLatin1String("William Hill"))
        set(r, maId, maId, "OpenAtWilliamHill", {id.ID});
    else if (k == QLatin1String("Boylesports"))
        set(r, maId, maId, "OpenAtBoylesports", {id.ID});
    else if (k == QLatin1String("Bet24"))
        set(r, maId, maId, "OpenAtBet24", {id.ID, id.ID1});
    else if (k == QLatin1String("Unibet"))
        set(maId, maId, maId, "OpenAtUnibet", {id.ID});
    else if (k == QLatin1String("bwin")) {
        const bool je = !id.Sazka.isEmpty();
        set(je, je, je, "OpenAtBwin", {id.Sazka});
    } else if (k == QLatin1String("DoxxBet")) {
        const bool je = !id.CisloUd.isEmpty();
        set(je, je, je, "OpenAtDoxxBet", {id.CisloUd});
    } else if (k.left(7) == QLatin1String("Fortuna")) {
        const bool je = !id.CisloUd.isEmpty();
        const QString zeme = k == QLatin1String("Fortuna") ? QStringLiteral("CZ") : k.mid(8, 2);
        set(je, je, je, "OpenAtFortuna", {zeme, id.CisloUd});
    } else if (k == QLatin1String("Tipsport PL") || k == QLatin1String("Synot Tip") || k == QLatin1String("Victory Tip")
               || k == QLatin1String("STS")) {
        const bool je = !id.CisloUd.isEmpty() && dnes;
        const char* o2 = k == QLatin1String("Tipsport PL") ? "OpenAtTipsportPL"
                         : k == QLatin1String("Synot Tip") ? "OpenAtSynotTip"
                         : k == QLatin1String("Victory Tip") ? "OpenAtVictoryTip"
                                                              : "OpenAtSTS";
        set(je, je, je, o2, {id.CisloUd});
    } else if (k == QLatin1String("Chance")) {
        const bool je = !id.CisloUd.isEmpty() && dnes;
        set(je, je, dnes, "OpenAtChance", {id.CisloUd});
    }
    return o;
}

TIdentifikatoryZapasu NactiIdentifikatory(Session& S, const QString& kancelar, int match, int bookmaker, double today)
{
    TIdentifikatoryZapasu id;
    if (!S.Data || !S.Data->Connected())
        return id;
    switch (zdrojOf(kancelar)) {
    case Zdroj::CisUd: {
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
        S.Data->VratIDK(match, 0, bookmaker, 1, QStringLiteral("_"), kod);
        if (!kod.isEmpty()) {
            QString id1 = S.Data->IDK.field(QStringLiteral("ID1")).asString();
            id.Bwin = id1;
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
            id.CisUd = t.findKey({match, bookmaker, 1});
        }
        break;
    case Zdroj::Zadny:
        break;
    }
    return id;
}

TOdkazZadani OdkazKancelareZadani(const QString& k, const TIdentifikatoryZapasu& id, const QString& box)
{
    TOdkazZadani o;
    auto set = [&](bool odkaz, bool klik, const char* otvirac, const QStringList& args, bool zrus) {
        o.Podtrzeni = o.Ruka = odkaz;
        o.Klik = odkaz && klik;
        o.Otvirac = QString::fromLatin1(otvirac);
        o.Argumenty = args;
        o.ZrusDvojklik = o.Klik && zrus;
    };
    const bool plnyBox = !box.trimmed().isEmpty();
    const bool r = id.IDK;
    const bool maId = r && !id.ID.isEmpty();
    if (k == QLatin1String("Tipsport PL"))
        set(plnyBox, true, "TipsportPL", {box}, false);
    else if (k == QLatin1String("Synot Tip"))
        set(plnyBox, true, "SynotTip", {box}, false);
    else if (k == QLatin1String("Victory Tip"))
        set(plnyBox, true, "VictoryTip", {box}, false);
    else if (k == QLatin1String("STS"))
        set(plnyBox, true, "STS", {box}, false);
    else if (k == QLatin1String("Chance"))
        set(plnyBox, true, "Chance", {id.CisloUd}, false);
    else if (k == QLatin1String("SportingBet"))
        set(r, true, "SportingBet", {id.ID, id.ID1}, false);
    else if (k == QLatin1String("Bet365"))
        set(r, true, "Bet365", {id.ID, id.ID1 + id.K12}, false);
    else if (k == QLatin1String("WorldBet"))
        set(r, true, "WorldBet", {id.K1}, false);
    else if (k == QLatin1String("Gamebookers"))
        set(r, true, "Gamebookers", {id.K1, id.ID, id.ID1}, false);
    else if (k == QLatin1String("Bet-At-Home"))
        set(r, true, "BetAtHome", {id.ID}, true);
    else if (k == QLatin1String("Sazka") || k == QLatin1String("Tipos"))
        set(r, true, k == QLatin1String("Sazka") ? "Sazka" : "Tipos", {id.K1}, true);
    else if (k == QLatin1String("Expekt"))
        set(r, true, "Expekt", {id.ID + id.ID1}, true);
    else if (k == QLatin1String("Betfair"))
        set(id.CisUd || plnyBox, id.CisUd, "Betfair", {id.Detail}, true);
    else if (k.left(7) == QLatin1String("Fortuna")) {
        const QString zeme = k == QLatin1String("Fortuna") ? QStringLiteral("CZ") : k.mid(8, 2);
        set(id.CisUd || plnyBox, true, "Fortuna", {zeme, id.CisloUd}, true);
    } else if (k == QLatin1String("DoxxBet"))
        set(id.CisUd || plnyBox, !id.CisloUd.isEmpty(), "DoxxBet", {id.CisloUd}, false);
    else if (k == QLatin1String("Interwetten"))
        set(id.CisUd && !id.Detail.isEmpty(), true, "Interwetten", {id.Detail}, true);
    else if (k == QLatin1String("Unibet") || k == QLatin1String("William Hill") || k == QLatin1String("Stan James")
             || k == QLatin1String("Boylesports") || k == QLatin1String("BetClic"))
        set(maId, true, QString(k).remove(QLatin1Char(' ')).toLatin1().constData(), {id.ID}, true);
    else if (k == QLatin1String("Bet24"))
        set(maId, true, "Bet24", {id.ID, id.ID1}, true);
    else if (k == QLatin1String("bwin"))
    {
        const QString cast = BwinIdPart(id.Bwin);
        set(!id.Sazka.isEmpty() && !cast.isEmpty(), true, "Bwin", {cast}, false);
    }
    return o;
}

// ---- the offer grid ----

namespace {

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
    if (S.Data->VratIDK(match, 0, bookmaker, typ, tip, kod).isEmpty())
        return {};
    return BwinIdPart(S.Data->IDK.field(QStringLiteral("ID1")).asString());
}

}  // namespace

TOdkazUdalosti OdkazUdalostiNabidky(Session& S, const QString& k, int match, int bookmaker, int typ, double today,
                                    const QString& text)
{
    TOdkazUdalosti o;
    if (!S.Data || !S.Data->Connected() || match <= 0)
        return o;
    const QString textNeboWeb = text.isEmpty() ? QStringLiteral("web") : text;
    auto odkaz = [&](const QString& cil, const QString& t) {
        o.Cil = cil;
        o.Text = t;
    };
    TIdentifikatoryZapasu id;
    static const QStringList idkText = {QStringLiteral("Bet-At-Home"), QStringLiteral("Sazka"), QStringLiteral("Tipos"),
                                        QStringLiteral("Expekt")};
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

bool IdentifikatoryPlatne(const QStringList& id)
{
    for (const QString& s : id)
        for (const QChar c : s)
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_') &&
                c != QLatin1Char('.'))
                return false;
    return true;
}

TOdkazZapasu OdkazZNabidky(Session& S, const QString& l, int match, int bookmaker, int typ, double today)
{
    TOdkazZapasu o;
    if (!S.Data || !S.Data->Connected() || match <= 0)
        return o;
    TIdentifikatoryZapasu id;
    auto otevri = [&](const char* otvirac, const QStringList& args, bool podminka = true) {
        if (!podminka)
            return;
        o.Otvirac = QString::fromLatin1(otvirac);
        o.Argumenty = args;
        o.Klik = IdentifikatoryPlatne(args);
    };
    auto idk = [&] { return nactiIDK(S, match, bookmaker, id); };
    auto cisUd = [&] { return nactiCisUd(S, match, bookmaker, id); };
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
            const QString b = bwin(S, match, bookmaker, typ, QStringLiteral("1"));
            otevri("Bwin", {b}, !b.isEmpty());
        } else if (l == QLatin1String("DoxxBet")) {
            const QString e = udalost(typ);
            otevri("DoxxBet", {e}, !e.isEmpty());
        } else if (l.startsWith(QLatin1String("Fortuna"))) {
            const QString e = udalost(typ);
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
        o = TOdkazZapasu();
    }
    return o;
}
