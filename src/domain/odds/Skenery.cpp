/*
 * Scans the matches of a day range for value bets, sure bets, changed odds and withdrawn odds, and
 * returns each finding as a grid row with its display texts and the codes behind them. Each scan
 * hands a callback to projdi, which loads a table's matches and all their odds links in two
 * queries and then calls it match by match. The callbacks depend on the order of those links: by
 * bookmaker, then odds type, then time, so that a bookmaker's links form one block with the newest
 * of its highest type at the end. When the user interrupts, the scans return the rows found so
 * far. SureBetScan also goes through result fields of the shared data module, which the next
 * summary overwrites.
 */
#include "domain/odds/Skenery.h"

#include "domain/standings/PoradiKDatu.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/MarketSummary.h"
#include "store/Progress.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "platform/db/Database.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <map>
#include <sqlite3.h>

namespace {

// Odds must be above this to take part in a comparison; a missing outcome is stored or read as 0.
constexpr double NotOffered = 0.9;

// The scan's progress: one step per match, a look at the interrupt every so many.
class Postup {
public:
    // `p` may be null, in which case nothing is shown and the scan cannot be interrupted.
    Postup(IProgress* p, const QString& nadpis, int pocet) : p_(p)
    {
        if (p_)
            p_->setTexts(nadpis, QString(), QString(), pocet, 0);
    }
    // False when the user asked to stop.
    bool krok()
    {
        // The display and the interrupt flag are touched at steps 16, 32, 48 and so on. A table
        // with fewer than 16 matches runs through without a look at either.
        ++n_;
        if (!p_ || n_ % 16 != 0)
            return true;
        p_->setValues(n_);
        return !p_->interrupted();
    }

private:
    IProgress* p_;
    int n_ = 0;
};

// Whole day of a day number. The small addition keeps a value such as 44999.9999999999, meant as
// 45000, from falling to the day before.
int cela(double d) { return static_cast<int>(std::floor(d + 1e-9)); }

QString dnyACas(double kdy)
{
    // "d.m hh:nn" of a day number.
    const QDateTime t = ztext::fromDayNumber(kdy);
    return QStringLiteral("%1.%2 %3")
        .arg(t.date().day())
        .arg(t.date().month())
        .arg(t.time().toString(QStringLiteral("hh:mm")));
}

// The name goes into the SQL text unquoted, which works because it is one of these two literals.
QString oddsTable(Session& S) { return S.CompactOddsTable ? QStringLiteral("Kurs") : QStringLiteral("Kursy"); }

// The links of a bookmaker starting at `i` (ending before the returned index).
size_t konecKancelare(const std::vector<TSkenerOdkaz>& l, size_t i)
{
    // Needs `i` inside the list and the links grouped by bookmaker, as SkenerOdkazy sorts them.
    // The result is greater than `i`, so loops that continue from it come to an end.
    size_t e = i + 1;
    while (e < l.size() && l[e].Kancelar == l[i].Kancelar)
        ++e;
    return e;
}

bool zakladni(const TSkenerOdkaz& o) { return o.Typ == 0 || o.Typ == 1; }

}  // namespace

namespace {

// The whole days of the range; false when the table is missing or the range ends before it starts.
bool rozsah(TData& d, const QString& table, const TSkenerObdobi& o, int& od, int& do_)
{
    // Both days are written even when the answer is false. Equal days are a valid range of one
    // day.
    od = cela(o.OdD);
    do_ = cela(o.DoD);
    return do_ >= od && d.DBZon.tableExists(table);
}

}  // namespace

std::vector<TSkenerKancelar> SkenerKancelare(Session& S)
{
    std::vector<TSkenerKancelar> v;
    TData& d = S.RequireData();
    sqlite3_stmt* st = d.DBZon.prepare(QStringLiteral("SELECT Kod, Nezobrazit, NeNavyseni FROM Kancelare ORDER BY Kod"));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        v.push_back({sqlite3_column_int(st, 0), QString(), sqlite3_column_int(st, 1) != 0, sqlite3_column_int(st, 2) != 0});
    sqlite3_reset(st);
    // The names are looked up only after the statement is reset, so no lookup runs in the middle
    // of reading it.
    for (TSkenerKancelar& k : v)
        k.Jmeno = d.VratKancelar(k.Kod);
    return v;
}

// "Zapasy" has to stay first: projdi reports the first table to its callback, and SureBetScan asks
// most of its items only there.
QStringList SkenerTabulky(const TSkenerObdobi& o)
{
    QStringList t{QStringLiteral("Zapasy")};
    if (o.TenisSamost)
        t << QStringLiteral("ZapasT");
    return t;
}

// Matches in order of date, time and code. A missing table or a reversed range gives an empty
// list, while a read error throws.
std::vector<TSkenerZapas> SkenerZapasy(Session& S, const QString& table, const TSkenerObdobi& o, bool jenNezacate)
{
    std::vector<TSkenerZapas> v;
    TData& d = S.RequireData();
    int od = 0, do_ = 0;
    if (!rozsah(d, table, o, od, do_))
        return v;
    sqlite3_stmt* st = d.DBZon.prepare(QStringLiteral("SELECT KodZapasu, Soutez, KodDom, KodHos, Kolo, Datum, Cas FROM %1"
                                                      " WHERE Datum >= ?1 AND Datum < ?2 ORDER BY Datum, Cas, KodZapasu")
                                           .arg(zdb::Database::quoted(table)));
    sqlite3_bind_double(st, 1, od);
    // The upper bound is the day after the last one, exclusive, so dates with a time part still
    // fall into the range: 45000 to 45001 takes everything from 45000.0 up to just below 45002.
    sqlite3_bind_double(st, 2, do_ + 1);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        TSkenerZapas z;
        z.Kod = sqlite3_column_int(st, 0);
        z.Soutez = sqlite3_column_int(st, 1);
        z.KodDom = sqlite3_column_int(st, 2);
        z.KodHos = sqlite3_column_int(st, 3);
        z.Kolo = sqlite3_column_int(st, 4);
        z.Datum = sqlite3_column_double(st, 5);
        z.Cas = sqlite3_column_double(st, 6);
        v.push_back(z);
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        d.DBZon.throwError(table, rc);
    if (jenNezacate && od == cela(Today())) {
        // Matches already started are skipped up to the first one that has not.
        const double ted = o.Ted;
        // The start is the whole day of Datum plus the fraction of Cas: day 45000 with 0.75 starts
        // at 45000.75 and is dropped when Ted is 45000.8. Since the list is sorted by time,
        // cutting off its beginning is enough; if all have started, nothing remains.
        auto it = std::find_if(v.begin(), v.end(), [&](const TSkenerZapas& z) {
            return cela(z.Datum) + (z.Cas - std::floor(z.Cas)) >= ted;
        });
        v.erase(v.begin(), it);
    }
    return v;
}

// Reads the links of every match in the range with one query, grouped by match. The left join
// keeps links that have no odds row: Existuje is then false and the six odds read as 0.
// StazeneScan depends on this, because its withdrawn links carry the odds code 0.
TSkenerOdkazy SkenerOdkazy(Session& S, const QString& table, const TSkenerObdobi& o, bool jenZakladni)
{
    TSkenerOdkazy v;
    TData& d = S.RequireData();
    int od = 0, do_ = 0;
    if (!rozsah(d, table, o, od, do_))
        return v;
    const QString sql =
        QStringLiteral("SELECT k.Zapas, k.Kancelar, k.Typ, k.Kdy, k.Kurs, o.Kod IS NOT NULL,"
                       " o.\"1\", o.\"10\", o.\"0\", o.\"02\", o.\"2\", o.K12"
                       " FROM %1 z JOIN KursZap k ON k.Zapas = z.KodZapasu LEFT JOIN %2 o ON o.Kod = k.Kurs"
                       " WHERE z.Datum >= ?1 AND z.Datum < ?2%3"
                       " ORDER BY k.Zapas, k.Kancelar, k.Typ, k.Kdy, k.rowid")
            .arg(zdb::Database::quoted(table), oddsTable(S),
                 jenZakladni ? QStringLiteral(" AND k.Typ IN (0, 1)") : QString());
    sqlite3_stmt* st = d.DBZon.prepare(sql);
    sqlite3_bind_double(st, 1, od);
    sqlite3_bind_double(st, 2, do_ + 1);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int zapas = sqlite3_column_int(st, 0);
        // A change of match code opens a new group, which works only because the query sorts by
        // match first.
        if (v.empty() || v.back().first != zapas)
            v.emplace_back(zapas, std::vector<TSkenerOdkaz>());
        TSkenerOdkaz l;
        l.Kancelar = sqlite3_column_int(st, 1);
        l.Typ = sqlite3_column_int(st, 2);
        l.Kdy = sqlite3_column_double(st, 3);
        l.Kurs = sqlite3_column_int(st, 4);
        l.Existuje = sqlite3_column_int(st, 5) != 0;
        // Columns 6 to 11 fill K[1] to K[6] in the order 1, 10, 0, 02, 2, 12. This is why the
        // scans use the indices 1, 3 and 5 for the three main outcomes.
        for (int i = 1; i <= 6; ++i)
            l.K[i] = sqlite3_column_double(st, 5 + i);
        v.back().second.push_back(l);
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        d.DBZon.throwError(sql, rc);
    // OdkazyZapasu searches by halving and needs ascending match codes.
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return v;
}

// The pointer leads into `v` and holds only as long as that list lives unchanged. nullptr means
// that the match has no links, which is not the same as links without odds.
const std::vector<TSkenerOdkaz>* OdkazyZapasu(const TSkenerOdkazy& v, int zapas)
{
    auto it = std::lower_bound(v.begin(), v.end(), zapas, [](const auto& a, int z) { return a.first < z; });
    return it != v.end() && it->first == zapas ? &it->second : nullptr;
}

namespace {

using Odkazy = std::vector<TSkenerOdkaz>;

// Walks the matches of the range table by table with their links (of the basic types only, or
// of all); `fn` gets each match, its links (nullptr: none) and whether the first table is
// walked. False when the user stopped the scan.
template <class F>
bool projdi(Session& S, const TSkenerObdobi& o, bool jenNezacate, bool jenZakladni, const QString& nadpis, IProgress* p,
            F&& fn)
{
    bool prvni = true;
    for (const QString& table : SkenerTabulky(o)) {
        // Matches and links are fully loaded before the first callback, so `fn` can run its own
        // queries without disturbing an open one.
        const std::vector<TSkenerZapas> zapasy = SkenerZapasy(S, table, o, jenNezacate);
        const TSkenerOdkazy odkazy = SkenerOdkazy(S, table, o, jenZakladni);
        // The progress starts again from zero for each table, with that table's own number of
        // matches.
        Postup postup(p, nadpis, int(zapasy.size()));
        for (const TSkenerZapas& z : zapasy) {
            if (!postup.krok())
                return false;
            fn(z, OdkazyZapasu(odkazy, z.Kod), prvni);
        }
        prvni = false;
    }
    return true;
}

}  // namespace

QString SkenerDvojice(Session& S, const TSkenerZapas& z)
{
    return TeamName(S, z.KodDom) + QStringLiteral(" - ") + TeamName(S, z.KodHos);
}

// ---- value bets ----

std::vector<TSkenerRadek> ValueBetScan(Session& S, const TValueBetNastaveni& n, IProgress* p)
{
    std::vector<TSkenerRadek> rows;
    const std::vector<TSkenerKancelar> kancelare = SkenerKancelare(S);
    // Holds pointers into `kancelare` and to `zvoleny`, so both must stay in place until the scan
    // is over.
    std::vector<const TSkenerKancelar*> testovane;
    TSkenerKancelar zvoleny{n.Kancelar, n.KancelarJmeno, false, false};
    // Hidden bookmakers are left out only when all are tested; one chosen by code is tested even
    // if it is hidden.
    if (n.Vsechny || n.Kancelar == 0) {
        for (const TSkenerKancelar& k : kancelare)
            if (!k.Nezobrazit)
                testovane.push_back(&k);
    } else {
        testovane.push_back(&zvoleny);
    }
    // With ZmenaOdecet the stake of 1 is taken off both odds, so profits are compared instead of
    // payouts. Odds of 2.20 against fair odds of 2.00 give 110 without it, but 1.20 / 1.00 = 120
    // with it.
    const double B = n.ZmenaOdecet ? 1.0 : 0.0;
    projdi(S, n.Obdobi, true, true, QStringLiteral("Value Bets"), p,
           [&](const TSkenerZapas& z, const Odkazy* l, bool) {
        if (!l)
            return;
        // The market average of every bookmaker's current basic odds, hidden ones included.
        int C[3] = {0, 0, 0};
        double Su[3] = {0, 0, 0};
        for (size_t i = 0; i < l->size();) {
            const size_t e = konecKancelare(*l, i);
            // The last link of the block is the newest type-1 link, or the newest type-0 link when
            // there is no type 1.
            const TSkenerOdkaz& posl = (*l)[e - 1];
            if (posl.Existuje && posl.K.K1 > 0.5 && posl.K.K2 > 0.5) {
                // A bookmaker counts only with odds on both 1 and 2. Its draw is counted apart, so
                // that a missing one does not pull the draw average down.
                ++C[0], ++C[1], ++C[2];
                Su[0] += posl.K.K1;
                Su[1] += posl.K.K0;
                Su[2] += posl.K.K2;
                if (posl.K.K0 < 0.5)
                    --C[1];
            }
            i = e;
        }
        double A[3];
        for (int j = 0; j < 3; ++j)
            A[j] = C[j] < 1 ? 0 : Su[j] / C[j];
        // The default is out of reach, so an outcome for which no fair odds could be worked out
        // never gives a value bet.
        double F[3] = {9999.0, 9999.0, 9999.0};
        // Draw odds at any counted bookmaker make it a three-way market, otherwise only 1 and 2
        // are used. Dividing by the sum of the inverse averages takes the margin out: averages of
        // 1.90 and 1.90 give M = 1.0526 and fair odds of 2.00 each.
        if (Su[1] >= 1.0) {
            if (A[0] > 0.5 && A[1] > 0.5 && A[2] > 0.5) {
                const double M = 1 / A[0] + 1 / A[1] + 1 / A[2];
                for (int j = 0; j < 3; ++j)
                    F[j] = 1 / ((1 / A[j]) / M);
            }
        } else if (A[0] > 0.5 && A[2] > 0.5) {
            const double M = 1 / A[0] + 1 / A[2];
            F[0] = 1 / ((1 / A[0]) / M);
            F[2] = 1 / ((1 / A[2]) / M);
        }
        if (C[0] + C[1] + C[2] < 1)
            return;
        QString dvojice;
        for (const TSkenerKancelar* k : testovane) {
            // The bookmaker's type-1 odds as of now: the first link stamped now or later,
            // else its last one.
            const TSkenerOdkaz* vybrany = nullptr;
            for (const TSkenerOdkaz& o : *l) {
                if (o.Kancelar != k->Kod || o.Typ != 1)
                    continue;
                // Links of one type come in order of time, so if none is stamped at Ted or later,
                // the last one assigned is the newest.
                vybrany = &o;
                if (o.Kdy >= n.Obdobi.Ted)
                    break;
            }
            if (!vybrany || !vybrany->Existuje)
                continue;
            static const int tipy[3] = {1, 3, 5};
            static const char* texty[3] = {"1", "0", "2"};
            for (int j = 0; j < 3; ++j) {
                const double K = vybrany->K[tipy[j]];
                if (!(K > F[j] + 0.01))
                    continue;
                const double R = (K - B) * 100 / (F[j] - B);
                // Procent is the gain over fair odds, so 5 asks for R above 105. With R = 110 the
                // row shows "10%".
                if (!(R > n.Procent + 100))
                    continue;
                // The small tolerance keeps odds equal to a limit inside the range despite
                // floating-point error.
                if (n.CBKurs && (K < n.KursOd - 0.001 || K > n.KursDo + 0.001))
                    continue;
                if (dvojice.isEmpty())
                    dvojice = SkenerDvojice(S, z);
                TSkenerRadek r;
                r.Text[0] = dvojice;
                r.Text[1] = QString::number(int(ztext::delphiRound(R)) - 100) + QLatin1Char('%');
                r.Text[2] = QString::fromLatin1(texty[j]);
                r.Text[3] = ztext::formatFloat(QStringLiteral("0.00"), K);
                r.Text[4] = k->Jmeno;
                // The codes behind a row: match, competition, bookmaker and odds type. Only
                // SureBetScan fills the last one.
                r.Objekt = {z.Kod, z.Soutez, k->Kod, 0};
                rows.push_back(r);
            }
        }
    });
    return rows;
}

// ---- sure bets ----

const std::vector<TSureBetTyp>& SureBetTypy(TSureBetPolozka polozka)
{
    // Indexed directly by the enum value, so the order here must follow TSureBetPolozka. One item
    // may stand for several odds types, each asked and listed separately.
    static const std::vector<TSureBetTyp> typy[sbPocet] = {
        {{1, ""}},
        {{13, "1.set"}},
        {{9, "1.pol"}},
        {{14, "2.pol"}},
        {{83, "G -/+ 2.5"}, {89, "G -/+ 5.5"}, {91, "G -/+ 6.5"}},
        {{8, "1.tře"}},
        {{582, "HCP 1:0"}, {590, "HCP 2:0"}, {588, "HCP 0:2"}, {580, "HCP 0:1"}},
    };
    return typy[polozka];
}

// True for items asked only for matches of the first table; sbM0 and sbM13 are also asked for
// those of the second.
bool SureBetJenZapasy(TSureBetPolozka polozka) { return polozka != sbM0 && polozka != sbM13; }

QString SureBetText(double vynos)
{
    const long long cele = ztext::delphiRound(static_cast<long double>(vynos));
    // A payout that rounds to 100 gets one decimal place, because a plain "100%" would hide the
    // gain: 100.3 is shown as "100.3%", 103.4 as "103%".
    return (cele == 100 ? ztext::formatFloat(QStringLiteral("0.0"), vynos) : QString::number(cele)) + QLatin1Char('%');
}

// The order is fixed: go to the match, let KursyNaZapas compute, then copy the result fields out
// of the data module before another summary replaces them. If the match is not found, the
// untouched default is returned.
TSureBetVynos SureBetSouhrnDat(Session& S, int typ, const TSkenerZapas& z)
{
    TData& d = S.RequireData();
    TSureBetVynos v;
    if (!d.JdiNaZapas(z.Kod))
        return v;
    d.KursyNaZapas(typ, z.Kod, z.Datum);
    v.Vynos = d.VynosVse;
    v.KMaxV1 = d.KMaxV1;
    v.KMaxV0 = d.KMaxV0;
    v.KMaxV2 = d.KMaxV2;
    return v;
}

std::vector<TSkenerRadek> SureBetScan(Session& S, const TSureBetNastaveni& n, IProgress* p,
                                      const TSureBetSouhrn& souhrn)
{
    std::vector<TSkenerRadek> rows;
    TData& d = S.RequireData();
    // The summary writes nothing into TipVse while the scan runs, whatever ends it.
    struct Hladina {
        TData& d;
        explicit Hladina(TData& data) : d(data) { d.JenHladinu = true; }
        ~Hladina() { d.JenHladinu = false; }
    } hladina(d);
    // The summaries of every match read inside one transaction: their many small reads do not
    // take the file locks statement by statement.
    struct Cteni {
        zdb::Database& db;
        explicit Cteni(zdb::Database& d) : db(d) { db.begin(); }
        ~Cteni()
        {
            // A failing commit is swallowed because an exception leaving a destructor would end
            // the program. The rows already found are kept.
            try {
                db.commit();
            } catch (...) {
            }
        }
    } cteni(d.DBZon);
    // A summary passed by the caller replaces both the default one and the one over loaded links.
    TSureBetSouhrn dotaz = souhrn;
    if (!dotaz)
        dotaz = [&S](int typ, const TSkenerZapas& z) { return SureBetSouhrnDat(S, typ, z); };
    // The data module's summary over the links already read with the range: the same figures
    // without a query per match. A match without links goes to the data module (the archive).
    std::vector<TLinkOdds> odkazy;
    int odkazyZapasu = 0;   // match codes are unique over both match tables
    auto zOdkazu = [&](int typ, const TSkenerZapas& z, const Odkazy& l) {
        // Several odds types are asked in a row for the same match, so its links are converted
        // once and reused until the match code changes.
        if (odkazyZapasu != z.Kod) {
            odkazy.clear();
            for (const TSkenerOdkaz& o : l)
                odkazy.push_back({TOddsLink{o.Kancelar, o.Typ, o.Kurs, o.Kdy}, o.K});
            odkazyZapasu = z.Kod;
        }
        // Like KursyNaZapas, this leaves its result in fields of `d`, so they are copied out in
        // the very next statement.
        MarketPayoutsFromLinks(d, typ, z.Kod, z.Datum, z.KodHos, odkazy);
        return TSureBetVynos{d.VynosVse, d.KMaxV1, d.KMaxV0, d.KMaxV2};
    };
    std::map<int, QString> jmena;
    auto jmeno = [&](int kod) {
        auto it = jmena.find(kod);
        if (it == jmena.end())
            it = jmena.emplace(kod, d.VratKancelar(kod).left(8)).first;
        // Names are cut to eight characters because three of them share one column; each is looked
        // up once per scan.
        return it->second;
    };
    // The links of every odds type tell which types a match has: a summary without links lists
    // nothing, so it is asked only where some exist (or the archive may hold them).
    projdi(S, n.Obdobi, true, false, QStringLiteral("Sure Bets"), p,
           [&](const TSkenerZapas& z, const Odkazy* l, bool prvni) {
        // Only a match without links and at least OddsArchiveDays old can have its odds in the
        // archive. For such a match all types are asked, since nothing loaded tells which ones
        // exist.
        const bool archiv = !l && S.OddsArchivePresent && Today() - z.Datum >= OddsArchiveDays;
        auto maOdkazy = [&](int typ) {
            if (archiv)
                return true;
            if (!l)
                return false;
            return std::any_of(l->begin(), l->end(), [&](const TSkenerOdkaz& o) {
                // Links of WinOddsType also count as a reason to ask for type 1.
                return o.Typ == typ || (typ == 1 && o.Typ == WinOddsType);
            });
        };
        QString dvojice;
        for (int i = 0; i < sbPocet; ++i) {
            const auto polozka = static_cast<TSureBetPolozka>(i);
            if (!n.Polozky[i] || (!prvni && SureBetJenZapasy(polozka)))
                continue;
            for (const TSureBetTyp& t : SureBetTypy(polozka)) {
                // With the caller's own summary the loaded links say nothing about what it knows,
                // so the check is skipped and every chosen type is asked.
                if (!souhrn && !maOdkazy(t.Typ))
                    continue;
                const TSureBetVynos v = souhrn || !l ? dotaz(t.Typ, z) : zOdkazu(t.Typ, z, *l);
                // Arbitrages of less than half a percent are real ones too: the payout is
                // compared before rounding.
                if (v.Vynos <= 100)
                    continue;
                if (dvojice.isEmpty())
                    dvojice = SkenerDvojice(S, z);
                TSkenerRadek r;
                r.Text[0] = dvojice;
                r.Text[1] = SureBetText(v.Vynos);
                // The three fields hold bookmaker codes, for the outcomes 1, 0 and 2 in that
                // order. The first also becomes the row's bookmaker code below.
                r.Text[2] = jmeno(v.KMaxV1) + QStringLiteral(" - ") + jmeno(v.KMaxV0) + QStringLiteral(" - ") +
                            jmeno(v.KMaxV2);
                r.Text[3] = QString::fromUtf8(t.Popis);
                r.Objekt = {z.Kod, z.Soutez, v.KMaxV1, t.Typ};
                rows.push_back(r);
            }
        }
    });
    return rows;
}

// ---- odds changes ----

std::vector<TSkenerRadek> ZmenyKursuScan(Session& S, const TZmenyKursuNastaveni& n, IProgress* p)
{
    std::vector<TSkenerRadek> rows;
    TData& d = S.RequireData();
    // Hours of any size are taken as they are.
    const double T0 = n.OdVypsani ? 0.0 : n.Obdobi.Ted - std::max(0, n.StavKdy) / 24.0;
    std::map<int, TSkenerKancelar> kancelare;
    for (const TSkenerKancelar& k : SkenerKancelare(S))
        kancelare.emplace(k.Kod, k);
    // NeNavyseni excludes a bookmaker only when all are scanned or one match is broken down; a
    // bookmaker chosen by code is tested regardless. A code missing from the register counts as
    // not excluded.
    auto testovan = [&](int kod) {
        auto it = kancelare.find(kod);
        const bool neNavyseni = it != kancelare.end() && it->second.NeNavyseni;
        if (n.Vsechny || n.Rozepsat)
            return !neNavyseni;
        return n.Kancelar == 0 || n.Kancelar == kod;
    };
    auto jmeno = [&](int kod) {
        auto it = kancelare.find(kod);
        return it != kancelare.end() ? it->second.Jmeno : d.VratKancelar(kod);
    };
    static const int hlavni[3] = {1, 3, 5};
    // Change of one main outcome, rounded to whole percent: 2.00 to 2.10 gives "+5%", 2.00 to 1.90
    // gives "-5%", and a change that rounds to nothing stays "0%" without a sign. If either side
    // is not offered, the cell is empty.
    auto zmenaText = [](double stary, double novy) {
        if (!(stary > NotOffered && novy > NotOffered))
            return QString();
        QString t = QString::number(int(ztext::delphiRound((novy - stary) / stary * 100)));
        if (!t.startsWith(QLatin1Char('-')) && !t.startsWith(QLatin1Char('0')))
            t.prepend(QLatin1Char('+'));
        return t + QLatin1Char('%');
    };

    projdi(S, n.Obdobi, false, true, QStringLiteral("Zmiany kursów"), p,
           [&](const TSkenerZapas& z, const Odkazy* l, bool) {
        if ((n.Rozepsat && z.Kod != n.JakyRozepsat) || !l)
            return;
        QString nazev;
        for (size_t i = 0; i < l->size();) {
            const size_t e = konecKancelare(*l, i);
            const int kod = (*l)[i].Kancelar;
            const size_t zac = i;
            // Moved on before the checks, so that each `continue` below goes to the next bookmaker
            // and does not repeat this one.
            i = e;
            if (!testovan(kod))
                continue;
            const TSkenerOdkaz* stary = nullptr;
            // The old odds are the first in the block stamped at T0 or later that really exist;
            // withdrawn links with the code 0 are passed over.
            for (size_t j = zac; j < e; ++j) {
                const TSkenerOdkaz& o = (*l)[j];
                if (zakladni(o) && o.Kdy >= T0 && o.Kurs > 0 && o.Existuje) {
                    stary = &o;
                    break;
                }
            }
            if (!stary)
                continue;
            const TSkenerOdkaz* novy = &(*l)[e - 1];
            // No change can be told when the old link is also the last one, or when the
            // bookmaker's last link has no odds.
            if (novy == stary || novy->Kurs <= 0 || !novy->Existuje)
                continue;
            const TSkutKursy& K0 = stary->K;
            const TSkutKursy& K1 = novy->K;
            auto obe = [&](int t) { return K0[t] > NotOffered && K1[t] > NotOffered; };
            // sign +1 rise, -1 fall
            auto zmena = [&](int znamenko) -> std::pair<bool, double> {
                bool prekroceno = false, hlavniPrekroceno = false;
                double nejvetsi = 0;
                for (int t = 1; t <= 6; ++t) {
                    if (!n.Kurzy[t] || !obe(t))
                        continue;
                    // Multiplying by the sign lets one test serve both directions: a fall from
                    // 2.00 to 1.80 becomes +0.20 for sign -1.
                    const double rozdil = znamenko * (K1[t] - K0[t]);
                    // The threshold is relative to the old odds and strict: with Procent 5 and old
                    // odds of 2.00 the move must exceed 0.10.
                    if (rozdil > K0[t] * n.Procent / 100) {
                        prekroceno = true;
                        nejvetsi = std::max(nejvetsi, rozdil / K0[t]);
                        if (t == 1 || t == 3 || t == 5)
                            hlavniPrekroceno = true;
                    }
                }
                if (!prekroceno)
                    return {false, 0};
                if (!hlavniPrekroceno)
                    return {true, nejvetsi};   // only a double chance moved: its change
                // Once a main outcome has passed the threshold, the largest main change is
                // reported, even if a double chance moved further: +6% on 1 and +9% on 10 give 6%.
                double q = 0;
                for (int t : hlavni)
                    if (n.Kurzy[t] && obe(t))
                        q = std::max(q, znamenko * (K1[t] - K0[t]) / K0[t]);
                return {true, q};
            };
            // Rise and fall are tested separately, so one bookmaker can be found twice for a
            // match, for instance when 1 rose and 2 fell.
            for (int znamenko : {1, -1}) {
                if ((znamenko > 0 && !n.Navyseni) || (znamenko < 0 && !n.Snizeni))
                    continue;
                const auto [nalezeno, q] = zmena(znamenko);
                if (!nalezeno)
                    continue;
                const int procent = int(ztext::delphiRound(q * 100));
                const QString text = QLatin1String(znamenko > 0 ? "+" : "-") + QString::number(procent) +
                                     QLatin1Char('%');
                // With MJediny a match keeps one row over all bookmakers, with Rozepsat one row
                // per bookmaker. A later finding must be larger in size, whichever its direction,
                // to take over.
                if (n.MJediny || n.Rozepsat) {
                    auto it = std::find_if(rows.begin(), rows.end(), [&](const TSkenerRadek& r) {
                        return r.Objekt[0] == z.Kod && (!n.Rozepsat || r.Objekt[2] == kod);
                    });
                    if (it != rows.end()) {
                        // The sign is cut off before the stored number is read back, so "+7%"
                        // gives way to a fall of 9 percent.
                        if (std::abs(FirstIntInText(QStringView(it->Text[1]).mid(1))) < std::abs(procent)) {
                            it->Text[1] = text;
                            it->Text[2] = jmeno(kod);
                            it->Objekt[2] = kod;
                        }
                        continue;
                    }
                }
                // The label is built at the first row that needs it and shared by the other rows
                // of the match, which saves name and standings lookups for matches without a
                // finding.
                if (nazev.isEmpty()) {
                    if (n.MPoradi) {
                        int vrat = 0;
                        // The standings are asked for as of the day and the round before the
                        // match. The home team's place follows its name and the away team's stands
                        // before its name, so both meet around the dash.
                        const QString pd = VratporadiTymuS(S, z.Soutez, z.KodDom, z.Datum - 1, z.Kolo - 1, vrat);
                        const QString ph = VratporadiTymuPred(S, z.Soutez, z.KodHos, z.Datum - 1, z.Kolo - 1, vrat);
                        nazev = TeamName(S, z.KodDom) + pd + QStringLiteral(" - ") + ph + TeamName(S, z.KodHos);
                    } else {
                        nazev = SkenerDvojice(S, z);
                    }
                }
                TSkenerRadek r;
                r.Text[0] = nazev;
                r.Text[1] = text;
                r.Text[2] = jmeno(kod);
                for (int j = 0; j < 3; ++j)
                    r.Text[3 + j] = zmenaText(K0[hlavni[j]], K1[hlavni[j]]);
                r.Objekt = {z.Kod, z.Soutez, kod, 0};
                rows.push_back(r);
            }
        }
    });
    return rows;
}

// ---- withdrawn odds ----

std::vector<TSkenerRadek> StazeneScan(Session& S, const TStazeneNastaveni& n, IProgress* p)
{
    std::vector<TSkenerRadek> rows;
    std::map<int, TSkenerKancelar> kancelare;
    for (const TSkenerKancelar& k : SkenerKancelare(S))
        kancelare.emplace(k.Kod, k);
    std::map<int, int> sporty;
    // The sport is looked up once per competition, as many matches share one.
    auto sportSouteze = [&](int soutez) {
        auto it = sporty.find(soutez);
        if (it == sporty.end())
            it = sporty.emplace(soutez, CompetitionSport(S, soutez)).first;
        return it->second;
    };
    projdi(S, n.Obdobi, true, true, QStringLiteral("Kursy usunięte"), p,
           [&](const TSkenerZapas& z, const Odkazy* l, bool) {
        // Jake 1 keeps one sport, 2 keeps one competition, and other values do not restrict.
        if (!l || (n.Jake == 1 && sportSouteze(z.Soutez) != n.Sport) || (n.Jake == 2 && z.Soutez != n.Soutez))
            return;
        QString nazev;
        for (const TSkenerOdkaz& o : *l) {
            // An odds code of 0 marks a withdrawal. Every such link gives its own row, so a
            // bookmaker that withdrew twice is listed twice.
            if (o.Kurs != 0 || !zakladni(o))
                continue;
            auto k = kancelare.find(o.Kancelar);
            // A withdrawal is dropped when its bookmaker is hidden or not in the register, even if
            // that bookmaker was chosen by code.
            if (k == kancelare.end() || k->second.Nezobrazit)
                continue;
            if (n.Kancelar != 0 && o.Kancelar != n.Kancelar)
                continue;
            // The start time belongs to the label, so two matches of the same pair stay apart when
            // repeated labels are blanked below.
            if (nazev.isEmpty())
                nazev = SkenerDvojice(S, z) + QStringLiteral(", ") + dnyACas(cela(z.Datum) + (z.Cas - std::floor(z.Cas)));
            TSkenerRadek r;
            r.Text[0] = nazev;
            r.Text[1] = dnyACas(o.Kdy);
            r.Text[2] = k->second.Jmeno;
            r.Objekt = {z.Kod, z.Soutez, o.Kancelar, 0};
            rows.push_back(r);
        }
    });
    // Brings rows with the same label together, which the blanking needs. The stable sort keeps
    // the scan's order of bookmaker and time within a match.
    std::stable_sort(rows.begin(), rows.end(), [](const TSkenerRadek& a, const TSkenerRadek& b) {
        return QString::localeAwareCompare(a.Text[0], b.Text[0]) < 0;
    });
    // Only the first row of a match keeps its label. The comparison goes against the last label
    // shown, since the row before may already be blank; rows must not be sorted by this column
    // afterwards.
    QString posledni;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && rows[i].Text[0] == posledni)
            rows[i].Text[0].clear();
        else
            posledni = rows[i].Text[0];
    }
    return rows;
}
