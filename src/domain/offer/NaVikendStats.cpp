/*
 * Turns the shown offer rows into counters of how often the odds, the tips and the prognoses came
 * true. ProjedStatistiky empties the store, walks the rows in order and hands each match read by
 * TCteniZapasu to PocitejRadek, which takes the outcome from VysledekRadku and adds to the
 * buckets. In period mode the callback has to take the counts over while it runs, because the same
 * store is emptied for the next period right after it. RazeniPodleData puts the date first in a
 * query's order, which is what cutting into periods relies on.
 */
#include "domain/offer/NaVikendStats.h"

#include "domain/tips/Uspprog.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "store/DataFields.h"
#include "store/DataVse.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <QDate>
#include <algorithm>
#include <optional>

namespace {

// SQLite gives a null pointer for a NULL column, which becomes a null string here. The text is
// copied at once because the pointer dies with the next step or reset of the statement.
QString sloupecText(sqlite3_stmt* st, int i)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return t ? QString::fromUtf8(t) : QString();
}

bool jeTip(const QString& t)
{
    return !t.isEmpty() && t != QLatin1String(" ") && t != QLatin1String("-");
}

// Wins of the six outcomes (tip codes 1..6) for an outcome of the match.
bool vyhral(int tip, int vysledek)
{
    switch (tip) {
    case 1: return vysledek == 1;
    case 2: return vysledek == 1 || vysledek == 0;
    case 3: return vysledek == 0;
    case 4: return vysledek == 0 || vysledek == 2;
    case 5: return vysledek == 2;
    default: return vysledek != 0;
    }
}

// One tip counted by the odds of its outcome; a bucket of the split by tip only above odds 1.
void pocitejTip(const TStatistikyNabidky& s, TStatKurzu* podleKurzu, TStatKurzu (*podleTypu)[PosledniKurz + 2],
                int kod, double kurz, bool vyslo)
{
    // Codes outside 1..6 must stop here, since the code indexes podleTypu below; odds of 0 mean an
    // empty cell.
    if (kod < 1 || kod > 6 || kurz == 0)
        return;
    const int b = s.IndexKursu(kurz);
    podleKurzu[b].Pridej(vyslo, kurz);
    if (kurz - 1 > 0)
        podleTypu[kod][b].Pridej(vyslo, kurz);
}

}  // namespace

TCteniZapasu::TCteniZapasu(Session& S_, int DruhKurzu) : S(S_)
{
    // Kinds 0 and below are read as kind 1; the result is bound as Sazka when the user's tip is
    // looked up.
    typ_ = DruhKurzu <= 1 ? 1 : DruhKurzu;
    if (!S.Data)
        return;
    zdb::Database& db = S.Data->DBZon;
    tenis_ = db.tableExists(QStringLiteral("ZapasT"));
    // The order of these columns is fixed: operator() reads them by position, 0 to 10. The same
    // text with the table name replaced serves ZapasT.
    static const QString zapasy = QStringLiteral("SELECT Odehrano, Datum, GoluDomaci, GoluHoste, Vysledek, Prognoza, Tip, "
                                                 "Vyslo, KodDom, Kolo, Det FROM Zapasy WHERE KodZapasu = ?1");
    zapasy_ = db.prepare(zapasy);
    if (tenis_)
        zapast_ = db.prepare(QString(zapasy).replace(QStringLiteral("FROM Zapasy"), QStringLiteral("FROM ZapasT")));
    uzTip_ = db.prepare(
        QStringLiteral("SELECT Tip, Vyslo, Odehrano FROM UserT WHERE U = 0 AND Sablona = ?1 AND Zapas = ?2 AND Sazka = ?3"));
}

TZapasStatistiky TCteniZapasu::operator()(int KodZapasu)
{
    TZapasStatistiky z;
    z.UzTip = QStringLiteral(" ");
    if (!S.Data || KodZapasu <= 0)
        return z;
    // Codes above the last non-tennis one are looked up in ZapasT, but only where that table
    // exists; otherwise Zapasy is asked.
    sqlite3_stmt* st = tenis_ && KodZapasu > datafields::LastNonTennisMatchCode ? zapast_ : zapasy_;
    if (!st)
        return z;
    sqlite3_bind_int(st, 1, KodZapasu);
    if (sqlite3_step(st) == SQLITE_ROW) {
        z.Nalezen = true;
        z.Odehrano = sqlite3_column_int(st, 0) != 0;
        z.Datum = sqlite3_column_double(st, 1);
        z.GoluDomaci = sqlite3_column_int(st, 2);
        z.GoluHoste = sqlite3_column_int(st, 3);
        z.Vysledek = sqlite3_column_int(st, 4);
        z.Prognoza = sqlite3_column_int(st, 5);
        z.Tip = sloupecText(st, 6);
        z.Vyslo = sqlite3_column_int(st, 7) != 0;
        z.KodDom = sqlite3_column_int(st, 8);
        z.Kolo = sqlite3_column_int(st, 9);
        z.Det = sqlite3_column_int(st, 10);
    }
    // Without the reset the statement could not take the code of the next match, as SQLite refuses
    // to bind to a statement in the middle of its rows.
    sqlite3_reset(st);
    if (!z.Nalezen)
        return z;
    sqlite3_stmt* u = uzTip_;
    sqlite3_bind_int(u, 1, S.Choice.TipTemplate);
    sqlite3_bind_int(u, 2, KodZapasu);
    sqlite3_bind_int(u, 3, typ_);
    if (sqlite3_step(u) == SQLITE_ROW) {
        z.UzTip = sloupecText(u, 0);
        // A user's tip counts as a hit only when its own row is marked as played as well.
        z.UzVyslo = sqlite3_column_int(u, 1) != 0 && sqlite3_column_int(u, 2) != 0;
    }
    sqlite3_reset(u);
    return z;
}

int VysledekRadku(const TRadekStatistiky& r, const TZapasStatistiky& z, int DruhKurzu)
{
    // Other odds kinds are judged by their own score, kept as text, and both halves must be known:
    // "2" and "1" give h < d, so 1.
    if (DruhKurzu > 1) {
        if (r.G1D.isEmpty() || r.G1H.isEmpty())
            return -1;
        const int d = r.G1D.toInt(), h = r.G1H.toInt();
        return d == h ? 0 : h < d ? 1 : 2;
    }
    // The draw is decided from the stored match, the winner from the goals of the row, whose sides
    // may be swapped. Goals level in the row but not in the match give -1.
    if (AfterExtraTime(z.Vysledek) || OnPenalties(z.Vysledek) || z.GoluDomaci == z.GoluHoste)
        return 0;
    if (r.GoluH < r.GoluDOmaci)
        return 1;
    if (r.GoluDOmaci < r.GoluH)
        return 2;
    return -1;
}

void PocitejRadek(Session& S, TStatistikyNabidky& s, const TRadekStatistiky& r, const TZapasStatistiky& z,
                  int DruhKurzu, int JakyChciKurs, bool Prognozy)
{
    if (!z.Nalezen || !z.Odehrano || !IsBeforeAsOfDate(S, z.Datum))
        return;
    const int v = VysledekRadku(r, z, DruhKurzu);
    // A row with neither K[1] nor K[5] adds nothing to the odds and tip counters, though its
    // prognosis may still count.
    if (r.K[1] != 0 || r.K[5] != 0) {
        // Each filled odds cell gets a hit or a miss. A home win (v = 1) is a hit for codes 1, 2
        // and 6 and a miss for 3, 4 and 5.
        for (int t = 1; t <= 6; ++t)
            if (r.K[t] > 0.9)
                s.NavratnostKurzu[t][s.IndexKursu(r.K[t])].Pridej(vyhral(t, v), r.K[t]);
        // The choice counts from 0 and the tip codes from 1, so choice 4 reads K[5]. An unknown
        // outcome is left out.
        if (JakyChciKurs >= 0 && JakyChciKurs <= 5) {
            const double k = r.K[JakyChciKurs + 1];
            if (k != 0 && v >= 0)
                ++s.VysledkyKurzu[s.IndexKursu(k)][v == 1 ? 0 : v == 0 ? 1 : 2];
        }
        if (jeTip(r.Tip)) {
            const int kod = TipFromText(r.Tip);
            pocitejTip(s, s.TipyProgramuKurzu, s.TipyProgramuKurzuTyp, kod, kod >= 1 && kod <= 6 ? r.K[kod] : 0,
                       z.Vyslo);
        }
        // The user's tip is mirrored for a swapped row so that its code picks the odds from the
        // row's side.
        const QString uz = r.Prohozeno ? MirrorTipText(z.UzTip) : z.UzTip;
        const int kod = TipFromText(uz);
        pocitejTip(s, s.TipyUzivateleKurzu, s.TipyUzivateleKurzuTyp, kod, kod >= 1 && kod <= 6 ? r.K[kod] : 0,
                   z.UzVyslo);
    }
    if (!Prognozy)
        return;
    const int b = s.IndexPrognozy(r.Prohozeno ? -z.Prognoza : z.Prognoza);
    int* p = s.Prognoza(b);
    if (AfterExtraTime(z.Vysledek) || OnPenalties(z.Vysledek) || z.GoluDomaci == z.GoluHoste)
        ++p[1];
    else if (z.GoluDomaci > z.GoluHoste)
        ++p[0];
    else
        ++p[2];
    if (jeTip(z.Tip))
        ++s.TipPrognozy(b)[z.Vyslo ? 0 : 1];
}

int CisloKousku(double Datum, bool PoMesicich)
{
    // Day numbers count from 30 December 1899 and the floor drops the time of day: 45292.75 is 1
    // January 2024, giving week 1 or month 1.
    const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(Datum)));
    return PoMesicich ? d.month() : d.weekNumber();
}

QString PopisKousku(int Cislo, double PrvniDatum)
{
    const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(PrvniDatum)));
    return QString::number(Cislo) + QLatin1Char('/') + QString::number(d.year());
}

void ProjedStatistiky(Session& S, TStatistikyNabidky& s, const std::vector<TRadekStatistiky>& radky,
                      const TNastaveniStatistik& n)
{
    s.Vynuluj();
    TCteniZapasu cti(S, n.DruhKurzu);
    // The look-ups of every row read inside one transaction: their many small reads do not take
    // the file locks statement by statement. Nothing is written; where the lock cannot be had
    // (a file that cannot be written) the rows are read one by one as before.
    std::optional<zdb::Transaction> cteni;
    if (S.Data) {
        try {
            cteni.emplace(S.Data->DBZon);
        } catch (const std::exception&) {
            cteni.reset();
        }
    }
    auto prvni = radky.begin();
    int kousek = 0;
    double od = 0;
    bool mamKousek = false;
    // Period mode starts at the first row with Pom 2, so rows with -2 before it are passed over.
    // With no such row nothing is counted and the callback is not called.
    if (n.KouskujStats) {
        prvni = std::find_if(radky.begin(), radky.end(), [](const TRadekStatistiky& r) { return r.Pom == 2; });
        if (prvni != radky.end()) {
            kousek = CisloKousku(prvni->Datum, n.PoMesicich);
            od = prvni->Datum;
            mamKousek = true;
        }
    }
    for (auto it = prvni; it != radky.end(); ++it) {
        const TRadekStatistiky& r = *it;
        if (r.Pom != 2 && r.Pom != -2)
            continue;
        if (mamKousek) {
            const int c = CisloKousku(r.Datum, n.PoMesicich);
            // A new period starts whenever the number differs from that of the row before, so rows
            // out of date order would break one period into several.
            if (c != kousek) {
                if (n.Kousek)
                    n.Kousek(PopisKousku(kousek, od));
                s.Vynuluj();
                kousek = c;
                od = r.Datum;
            }
        }
        PocitejRadek(S, s, r, cti(r.KodZapasu), n.DruhKurzu, n.JakyChciKurs, true);
    }
    // No later row closes the last period, so it is handed over here and its counts stay in the
    // store.
    if (mamKousek && n.Kousek)
        n.Kousek(PopisKousku(kousek, od));
    if (cteni) {
        // A failed commit can be ignored, as the counts are already in the store.
        try {
            cteni->commit();
        } catch (const std::exception&) {
        }
    }
}

QString RazeniPodleData(const QString& sql)
{
    const QString radek = sql.section(QLatin1Char('\n'), 0, 0);
    if (radek.contains(QLatin1String("ORDER BY Datum")))
        return sql;
    const int by = sql.indexOf(QLatin1String(" BY "));
    if (by < 0)
        return sql + QStringLiteral(" ORDER BY Datum");
    // The offset 4 steps over " BY ", so "ORDER BY Cas" becomes "ORDER BY Datum, Cas". The first "
    // BY " has to be that of the ORDER BY.
    return sql.left(by + 4) + QStringLiteral("Datum, ") + sql.mid(by + 4);
}
