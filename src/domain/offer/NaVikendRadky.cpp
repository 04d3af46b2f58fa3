/*
 * Turns rows of the offer into plain values, tip codes and counts, and deletes matches on request.
 * Tip codes run from 1 to 6 in the order of PoleKurzu, and the row loader, the column lookup and
 * the print marks share that numbering. The period count walks a query that the caller has already
 * opened and asks FavoritZapasu about the matches it counts. The deletion works through the shared
 * TabZapasy cursor, so it has to find the match again after a call that may move it.
 */
#include "domain/offer/NaVikendRadky.h"

#include "domain/matches/ZapasUkladani.h"
#include "domain/offer/NaVikendBarvy.h"
#include "domain/tips/Uspprog.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <cmath>

namespace {

// The position is the tip code minus one, which TZapasNabidky::KursTipu relies on: tip 5 reads
// K[4], the odds K2. Reordering the names would pair tips with the wrong odds.
const char* const PoleKurzu[6] = {"K1", "K10", "K0", "K02", "K2", "K12"};

QString text(zdb::Query& q, const char* pole)
{
    zdb::Field* f = q.findField(QLatin1String(pole));
    return f && !f->isNull() ? f->asString() : QString();
}

}  // namespace

// When several rows fit, the one with the lowest Pom is taken. If there is none, the result is
// false and r keeps what it held.
bool NactiRadekNabidky(zdb::Database& db, int kodZapasu, int analyza, TZapasNabidky& r)
{
    zdb::Query q(&db);
    QString sql = QStringLiteral("SELECT * FROM TipVse WHERE KodZapasu = ?");
    QVariantList par{kodZapasu};
    if (analyza >= 0) {
        sql += QStringLiteral(" AND IDAnalyzy = ?");
        par << analyza;
    }
    // The market-summary rows (Pom 99) are no rows of the offer.
    q.setSql(sql + QStringLiteral(" AND Pom <> 99 ORDER BY Pom LIMIT 1"));
    q.setParams(par);
    q.open();
    if (q.eof())
        return false;
    auto cislo = [&](const char* p) { return q.field(QLatin1String(p)).asInt(); };
    r = TZapasNabidky{};
    r.KodZapasu = cislo("KodZapasu");
    r.KodSouteze = cislo("KodSouteze");
    r.KodDom = cislo("KodDom");
    r.KodHos = cislo("KodHos");
    r.Pom = cislo("Pom");
    r.Typ = cislo("Typ");
    r.Datum = q.field(QStringLiteral("Datum")).asFloat();
    r.Cas = q.field(QStringLiteral("Cas")).asFloat();
    r.Domaci = text(q, "Domaci");
    r.Hoste = text(q, "Hoste");
    r.VasTip = text(q, "VasTip");
    r.Tip = text(q, "Tip");
    r.Odehrano = q.field(QStringLiteral("Odehrano")).asBool();
    r.Prohozeno = q.field(QStringLiteral("Prohozeno")).asBool();
    for (int i = 0; i < 6; ++i)
        r.K[size_t(i)] = q.field(QLatin1String(PoleKurzu[i])).asFloat();
    return true;
}

int TipSloupceKurzu(int sloupec, bool K110, bool dvojite)
{
    const int tip = VysledekSloupceKurzu(sloupec, K110) + 1;
    // A result of -1 or lower from VysledekSloupceKurzu becomes 0 or less here and means that the
    // column holds no odds.
    if (tip <= 0)
        return 0;
    if (!dvojite && (tip == 2 || tip == 4 || tip == 6))
        return 0;
    return tip;
}

QString TipRadku(const QString& vasTip, const QString& tip)
{
    const QString v = vasTip.trimmed();
    return v.isEmpty() || v == QLatin1String("-") ? tip : vasTip;
}

// Goals are the first whole number found in each text. For "2" and "3P" that gives 2 and 3, but
// the P makes it a draw: neither side is bold, the row is italic and Vysledek is 3.
TZnackyTisku ZnackyTiskuRadku(const QString& goluDomaci, const QString& goluHoste)
{
    TZnackyTisku z;
    // A blank home text means the match was not played, so all marks stay at their defaults.
    if (goluDomaci.trimmed().isEmpty())
        return z;
    const int d = FirstIntInText(goluDomaci), h = FirstIntInText(goluHoste);
    const bool prodlouzeni = goluHoste.contains(QLatin1Char('P'));
    z.DomTucne = d > h && !prodlouzeni;
    z.HosTucne = h > d && !prodlouzeni;
    z.Kurziva = d == h || prodlouzeni;
    if (d == h || goluHoste.contains(QLatin1Char('P'), Qt::CaseInsensitive))
        z.Vysledek = 3;
    else
        z.Vysledek = d > h ? 1 : 5;
    return z;
}

int FavoritZapasu(double K1, double K2, double KFavorit)
{
    // The small margin keeps odds that equal the limit from failing by floating-point rounding.
    // Odds of 1 or less count as missing, and two equal odds give no favourite.
    if (K1 <= KFavorit + 0.00001 && K1 > 1 && K2 > K1)
        return 1;
    if (K2 <= KFavorit + 0.00001 && K2 > 1 && K2 < K1)
        return 2;
    return 0;
}

TVysledekObdobi SpoctiVysledkyObdobi(zdb::Query& q, const TNastaveniObdobi& n, std::vector<TObdobiVysledku>& obdobi)
{
    TVysledekObdobi v;
    if (n.Dni < 1 || !q.active())
        return v;
    auto den = [&] { return int(std::floor(q.field(QStringLiteral("Datum")).asFloat())); };
    auto nadpis = [&] { return q.field(QStringLiteral("Pom")).asInt() == 1; };
    // Both ends start at the offer's last day, so the range includes it even when no match is
    // played then.
    v.Min = v.Max = int(std::floor(n.DoD));
    for (q.first(); !q.eof(); q.next()) {
        if (nadpis())
            continue;
        v.Min = std::min(v.Min, den());
        v.Max = std::max(v.Max, den());
    }
    // Whole division gives the index of the oldest period, not their number. With Dni 7, Max 45000
    // and Min 44990 it is 10 / 7 = 1, so two periods are made: 44994 to 45000 and 44987 to 44993.
    v.Pocet = (v.Max - v.Min) / n.Dni;
    if (v.Pocet >= 3660)
        return v;
    obdobi.assign(size_t(v.Pocet) + 1, TObdobiVysledku{});
    for (int i = 0; i <= v.Pocet; ++i) {
        obdobi[size_t(i)].Do = v.Max - double(i) * n.Dni;
        obdobi[size_t(i)].Od = obdobi[size_t(i)].Do - n.Dni + 1;
    }
    for (q.first(); !q.eof(); q.next()) {
        if (nadpis() || !q.field(QStringLiteral("Odehrano")).asBool())
            continue;
        // In the same example day 44994 gives 6 / 7 = 0, the latest period, and day 44993 gives 7
        // / 7 = 1.
        const int i = (v.Max - den()) / n.Dni;
        if (i < 0 || i > v.Pocet)
            continue;
        TObdobiVysledku& o = obdobi[size_t(i)];
        const int fav = FavoritZapasu(q.field(QStringLiteral("K1")).asFloat(), q.field(QStringLiteral("K2")).asFloat(),
                                      n.KFavorit);
        int d = 0, h = 0;
        bool remiza = false;
        // The special kind is judged by its own two numbers alone, and a match lacking either is
        // left out of the counts. Otherwise the final score decides, and a P in the away text
        // makes it a draw.
        if (n.DruhKurzu > 1) {
            zdb::Field& g1 = q.field(QStringLiteral("G1D"));
            zdb::Field& g2 = q.field(QStringLiteral("G1H"));
            if (g1.isNull() || g2.isNull())
                continue;
            d = g1.asInt();
            h = g2.asInt();
            remiza = d == h;
        } else {
            d = q.field(QStringLiteral("GoluDOmaci")).asInt();
            const QString hoste = q.field(QStringLiteral("GoluHoste")).asString();
            h = FirstIntInText(hoste);
            remiza = d == h || hoste.contains(QLatin1Char('P'), Qt::CaseInsensitive);
        }
        if (remiza) {
            ++o.Remizy;
            // A draw counts against the favourite, whichever side it is.
            if (fav)
                ++o.FavNevyhral;
        } else if (d > h) {
            ++o.Vyhry;
            if (fav == 1)
                ++o.FavVyhral;
            else if (fav == 2)
                ++o.FavNevyhral;
        } else {
            ++o.Prohry;
            if (fav == 2)
                ++o.FavVyhral;
            else if (fav == 1)
                ++o.FavNevyhral;
        }
    }
    v.Spocteno = true;
    return v;
}

int SmazZapasyNabidky(Session& S, const QList<int>& kody)
{
    if (!S.Data)
        return 0;
    TData& d = *S.Data;
    zdb::Database& db = d.DBZon;
    int smazano = 0;
    zdb::Transaction tx(db);
    for (int kod : kody) {
        // Codes that are not positive or not found are skipped and not counted, without ending the
        // transaction.
        if (kod <= 0 || !d.JdiNaZapas(kod))
            continue;
        zdb::Table& z = d.TabZapasy;
        SmazPrislusenstviZapasu(S, z.field(QStringLiteral("Soutez")).asInt(), kod, z.field(QStringLiteral("KodDom")).asInt(),
                                z.field(QStringLiteral("KodHos")).asInt());
        // The satellite deletion may have moved the shared cursor.
        if (!d.JdiNaZapas(kod))
            continue;
        d.TabZapasy.remove();
        // These link tables need not exist in the database, so each is checked before its rows are
        // deleted.
        for (const char* t : {"KursZap", "IDK", "UserT"})
            if (db.tableExists(QLatin1String(t)))
                db.exec(QStringLiteral("DELETE FROM %1 WHERE Zapas = ?").arg(QLatin1String(t)), {kod});
        ++smazano;
    }
    tx.commit();
    return smazano;
}
