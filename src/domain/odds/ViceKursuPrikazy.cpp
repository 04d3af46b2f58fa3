/*
 * Answers the odds window's questions from measurements, odds type numbers, tips and bookmaker
 * names, and leaves it to the caller to act on the answer. The first four functions are plain
 * calculations on their arguments. The other two read the Session's database and answer false or
 * an unopened link when it is missing or not connected. The link builder copies the match's
 * identifiers out of the shared table once, walks a chain of name tests, and lets small helpers
 * refuse the link when an identifier is missing.
 */
#include "domain/odds/ViceKursuPrikazy.h"

#include "store/DataVse.h"
#include "store/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <initializer_list>

int VyskaOknaKurzu(int vyska, bool mrizka, bool pane, bool anal, int hPane, int hAnal, int hDole, int hSout)
{
    const int panely = (pane ? hPane : 0) + (anal ? hAnal : 0);
    if (!pane && !anal)
        return vyska;
    // With the grid shown, a height that leaves it at least 50 is kept. With panels of 200, hDole
    // 40 and hSout 30 the limit is 320: a height of 320 stays, while 300 grows to 420.
    if (mrizka) {
        if (vyska < panely + hDole + hSout + 50)
            return panely + hDole + hSout + 150;
        return vyska;
    }
    // Without the grid the old height plays no part, so the window can shrink too: the same parts
    // give 300 whatever vyska was.
    return panely + hDole + hSout + 30;
}

int HorniOkrajOkna(int top, int vyska, int obrazovka)
{
    // A window 700 high at top 200 on a screen of 800 moves up to 100. One 900 high would need
    // -100, which the max turns into 0, so its bottom runs off the screen and its top stays
    // reachable.
    if (top + vyska > obrazovka)
        return std::max(0, obrazovka - vyska);
    return top;
}

bool TypSerieKurzu(int t, int& typSerie, int& cast)
{
    auto je = [t](std::initializer_list<int> l) { return std::find(l.begin(), l.end(), t) != l.end(); };
    // Written before any test, so cast becomes -1 even when the answer is false; typSerie is
    // written only on a match.
    cast = -1;
    if (je({8, 9, 56})) {
        typSerie = 4;
        cast = 1;
    } else if (je({14, 15})) {
        typSerie = 4;
        cast = 2;
    } else if (t == 16) {
        typSerie = 4;
        cast = 3;
    } else if (t == 17) {
        typSerie = 5;
    } else if (t == 65) {
        typSerie = 7;
    } else if (je({7, 12, 58, 59, 64, 68})) {
        typSerie = 2;
    } else if (t == 60) {
        typSerie = 6;
    } else if (je({6, 31, 32, 33, 45, 46, 52, 54, 55, 57}) || (t >= 18 && t <= 27)) {
        // Type 20 gets here through the range 18 to 27, type 31 through the list.
        typSerie = 1;
    } else if (je({2, 3, 4, 5, 51})) {
        typSerie = 3;
    } else {
        return false;
    }
    return true;
}

QString TipSynotTip(int typSazky, const QString& tip)
{
    // Only the listed tips are translated. Type 32 turns "1" into "M", but its "0" falls through
    // to the end and comes back as it was.
    if (typSazky == 32 || typSazky == 51) {
        if (tip == QLatin1String("1"))
            return QStringLiteral("M");
        if (tip == QLatin1String("2"))
            return QStringLiteral("H");
    } else if (typSazky == 993) {
        if (tip == QLatin1String("1"))
            return QStringLiteral("5");
        if (tip == QLatin1String("0"))
            return QStringLiteral("4");
        if (tip == QLatin1String("2"))
            return QStringLiteral("6");
    }
    return tip;
}

bool SpecialniKursyObracene(Session& S, int zapas, int kodHos, bool archiv)
{
    if (!S.Data || !S.Data->Connected())
        return false;
    // The current table is asked first. A missing row or a null D moves on to the archive if
    // archiv allows it, while a missing table ends the search with false.
    for (const char* tabulka : {"SpKurs", "SpKursOLD"}) {
        if (!S.Data->DBZon.tableExists(QString::fromLatin1(tabulka)))
            break;
        // The full ordering makes LIMIT 1 pick the same row each time, whatever order the rows
        // were stored in.
        const QVariant d = S.Data->DBZon.scalar(
            QStringLiteral("SELECT D FROM %1 WHERE Zapas = ? ORDER BY Zapas, Kancelar, Typ, Tip, Kdy LIMIT 1")
                .arg(QString::fromLatin1(tabulka)),
            {zapas});
        if (d.isValid() && !d.isNull())
            return d.toInt() == kodHos;
        if (!archiv)
            break;
    }
    return false;
}

TOdkazKurzu OdkazKurzu(Session& S, const QString& a, int zapas, int kancelar, int typ, double dnes)
{
    TOdkazKurzu o;
    if (!S.Data || !S.Data->Connected())
        return o;
    TData& d = *S.Data;
    // The rows a link may need, read once.
    struct {
        bool ma = false;
        QString K1, ID, ID1, K12;
    } idk;
    {
        // The values are copied into strings, so the tests below do not depend on where this
        // shared table stands later.
        zdb::Table& t = d.IDK.use();
        if (t.findKey({zapas, kancelar, 1})) {
            idk.ma = true;
            idk.K1 = t.field(QStringLiteral("K1")).asString();
            idk.ID = t.field(QStringLiteral("ID")).asString();
            idk.ID1 = t.field(QStringLiteral("ID1")).asString();
            idk.K12 = t.field(QStringLiteral("K12")).asString();
        }
    }
    auto cisUd = [&](QString& detail) {
        zdb::Table& t = d.TabCU.use();
        if (!t.findKey({zapas, kancelar, 1}))
            return false;
        detail = t.field(QStringLiteral("Detail")).asString();
        return true;
    };
    // Looked up only when a branch calls it, as many bookmakers need no event number.
    auto cislo = [&] { return d.VratCisloUd(zapas, kancelar, typ, dnes); };
    auto otevri = [&](const char* oper, const QStringList& id) {
        o.Otevrit = true;
        o.Oper = QString::fromLatin1(oper);
        o.Id = id;
    };
    // Without an identifier row the strings are empty, so the row flag decides here and not the
    // content of the list.
    auto sIdk = [&](const char* oper, const QStringList& id) {
        if (idk.ma)
            otevri(oper, id);
    };
    auto sCislem = [&](const char* oper) {
        const QString c = cislo();
        if (!c.isEmpty())
            otevri(oper, {c});
    };
    // The tests look for a part of the name and the first hit wins, so moving a branch can change
    // the result for a name that holds two of the keys.
    auto obsahuje = [&](const char* jmeno) { return a.contains(QLatin1String(jmeno)); };
    QString detail;
    if (obsahuje("Betfair")) {
        if (cisUd(detail))
            otevri("Betfair", {detail});
    } else if (obsahuje("Bet-At-Home")) {
        sIdk("BetAtHome", {idk.ID});
    } else if (obsahuje("Sazka")) {
        sIdk("Sazka", {idk.K1});
    } else if (obsahuje("Tipos")) {
        sIdk("Tipos", {idk.ID});
    } else if (obsahuje("Expekt")) {
        sIdk("Expekt", {idk.ID + idk.ID1});
    } else if (obsahuje("SportingBet")) {
        sIdk("SportingBet", {idk.ID, idk.ID1});
    } else if (obsahuje("Bet365")) {
        sIdk("Bet365", {idk.ID, idk.ID1 + idk.K12});
    } else if (obsahuje("WorldBet")) {
        sIdk("WorldBet", {idk.K1});
    } else if (obsahuje("Gamebookers")) {
        sIdk("Gamebookers", {idk.K1, idk.ID, idk.ID1});
    } else if (obsahuje("Boylesports")) {
        sIdk("Boylesports", {idk.ID});
    } else if (obsahuje("Bet24")) {
        sIdk("Bet24", {idk.ID, idk.ID1});
    } else if (obsahuje("Stan James")) {
        sIdk("StanJames", {idk.ID});
    } else if (obsahuje("BetClic")) {
        sIdk("BetClic", {idk.ID});
    } else if (obsahuje("Interwetten")) {
        if (cisUd(detail))
            otevri("Interwetten", {detail});
    } else if (obsahuje("Unibet")) {
        if (idk.ma && !idk.ID.isEmpty())
            otevri("Unibet", {idk.ID});
    } else if (obsahuje("DoxxBet")) {
        sCislem("DoxxBet");
    } else if (obsahuje("Fortuna")) {
        const QString c = cislo();
        // A longer name carries its country after the blank: "Fortuna SK" gives "SK" from position
        // 8, and the bare name stands for "CZ".
        if (!c.isEmpty())
            otevri("Fortuna", {a == QLatin1String("Fortuna") ? QStringLiteral("CZ") : a.mid(8, 2), c});
    } else if (obsahuje("William Hill")) {
        if (idk.ma && !idk.ID.isEmpty())
            otevri("WilliamHill", {idk.ID});
    } else if (obsahuje("bwin")) {
        QString kod;
        // Called for the table row that is read next; kod itself is not used.
        d.VratIDK(zapas, 0, kancelar, typ, QStringLiteral("1"), kod);
        zdb::Table& t = d.IDK;
        QString id1 = t.active() && t.hasRow() ? t.field(QStringLiteral("ID1")).asString() : QString();
        const int lomitko = id1.indexOf(QLatin1Char('/'));
        // Only the part behind the first slash is the identifier: "12/345" gives "345", a text
        // without a slash is taken whole, and "12/" leaves nothing and so no link.
        if (lomitko >= 0)
            id1 = id1.mid(lomitko + 1);
        if (!id1.isEmpty())
            otevri("Bwin", {id1});
    } else if (a == QLatin1String("Tipsport PL")) {
        sCislem("TipsportPL");
    } else if (obsahuje("Chance")) {
        otevri("Chance", {cislo()});
    } else if (obsahuje("Synot Tip")) {
        sCislem("SynotTip");
    } else if (obsahuje("Victory Tip")) {
        sCislem("VictoryTip");
    } else if (obsahuje("STS")) {
        sCislem("STS");
    }
    return o;
}
