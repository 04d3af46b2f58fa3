/*
 * Unpacks ladders from the pack database into the main one and lists the ladders a pack offers.
 * Priprav decides each ladder with its league, groupings and teams through IStrukturaRozbaleni and
 * keeps the outcome as a plan; Zapis later turns the plans into rows, so Priprav has to run first.
 * Pack codes are translated on the way: team codes through the plan's map, date series through a
 * map built while writing. The two free functions at the end only read the pack, to offer ladders
 * for choice or to pick those that come with the leagues.
 */
#include "domain/exchange/PakovaniRozbalZebr.h"

#include "domain/exchange/DataPak.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Progress.h"

#include <QHash>
#include <algorithm>

namespace {

// All three tables are needed together, since the queries below join them. The doubles table
// PAKCTYR is tested on its own where it is used, so a pack without it still has usable ladders.
bool maZebricky(zdb::Database& pak)
{
    return pak.tableExists(QStringLiteral("PAKSZEBR")) && pak.tableExists(QStringLiteral("PAKZDAT"))
           && pak.tableExists(QStringLiteral("PAKZEBR"));
}

// Runs a SELECT over `db` and hands each row to `f` (the query standing on it).
template <class F>
void proKazdy(zdb::Database& db, const QString& sql, const QVariantList& h, F f)
{
    // The loop itself moves the query on, so f must only read the current row.
    zdb::Query q(&db);
    q.setSql(sql);
    q.setParams(h);
    for (q.open(); !q.eof(); q.next())
        f(q);
}

QList<int> prvniSloupec(zdb::Database& db, const QString& sql, const QVariantList& h)
{
    QList<int> out;
    proKazdy(db, sql, h, [&out](zdb::Query& q) { out << q.fieldAt(0).asInt(); });
    return out;
}

int jednoCislo(zdb::Database& db, const QString& sql, const QVariantList& h)
{
    // No row and a NULL both come out as 0, which callers read as "not found".
    const QVariant v = db.scalar(sql, h);
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

// The pack teams a ladder ranks, and the players of the doubles pairs among them: a condition on
// PAKTYMSE.Kod (or any column holding a pack team), bound with the ladder's pack code.
struct TymyZebricku {
    // Hodnoty holds one value for each placeholder of Podminka: one without PAKCTYR, three with
    // it. The parts are joined by a bare OR, so a caller that adds an AND has to put the condition
    // in parentheses.
    QString Podminka;
    QVariantList Hodnoty;
};
TymyZebricku tymyZebricku(zdb::Database& pak, const QString& sloupec, int zebricek)
{
    // PAKZEBR rows don't carry the ladder's code; they reach it through the Serie of their date in
    // PAKZDAT.
    const QString hodnocene = QStringLiteral("SELECT r.KodTymu FROM PAKZEBR r JOIN PAKZDAT d ON d.Serie = r.Serie WHERE d.Kod = ?");
    TymyZebricku t{sloupec + QStringLiteral(" IN (") + hodnocene + QLatin1Char(')'), {zebricek}};
    if (pak.tableExists(QStringLiteral("PAKCTYR")))
        for (const char* hrac : {"Prvni", "Druhy"}) {
            t.Podminka += QStringLiteral(" OR %1 IN (SELECT c.%2 FROM PAKCTYR c WHERE c.KodDvojky IN (%3))")
                              .arg(sloupec, QLatin1String(hrac), hodnocene);
            t.Hodnoty << zebricek;
        }
    return t;
}

}  // namespace

// The state shared by the check step and the do step. It holds references only, so both databases,
// the structure and the result must outlive it.
struct TRozbaleniZebricku::Impl {
    Impl(TData& D, TDataPakovani& P, IStrukturaRozbaleni& s, TVysledekRozbaleni& out)
        : D(D), P(P), db(D.DBZon), pak(P.Pak()), s(s), out(out)
    {
    }
    // One ladder as the check step left it.
    struct Plan {
        int Zebricek = 0;
        QString Nazev;
        // Pack code of the league, 0 for a ladder that belongs to none.
        int PakLiga = 0;
        int Mistni = 0;         // 0: added
        QHash<int, int> Tymy;   // pack team -> local (0 added, -1 left out)
        QSet<int> SRadkem;      // those the pack carries a row of
    };
    void priprav(int zebricek);
    void zapis(Plan& p);
    int najdiVRozp(int pakKod);

    TData& D;
    TDataPakovani& P;
    zdb::Database& db;
    zdb::Database& pak;
    IStrukturaRozbaleni& s;
    TVysledekRozbaleni& out;
    QList<Plan> plany;
};

// A ranked team without a row in the pack: only what Rozp remembers.
int TRozbaleniZebricku::Impl::najdiVRozp(int pakKod)
{
    // The join to TYMSESK drops a remembered code whose team is no longer in the main database;
    // the answer is then 0.
    return jednoCislo(db, QStringLiteral("SELECT r.Kod FROM Rozp r JOIN TYMSESK t ON t.Kod = r.Kod WHERE r.Co = 2 AND r.PakKod = ?"),
                      {pakKod});
}

// Decides one ladder and adds a plan as its last act, so each early return leaves the ladder
// without a plan and the do step never meets it.
void TRozbaleniZebricku::Impl::priprav(int zebricek)
{
    Plan p;
    p.Zebricek = zebricek;
    // 0 is a valid value here (no league), so -1 marks that the query found no ladder.
    p.PakLiga = -1;
    proKazdy(pak, QStringLiteral("SELECT Nazev, Liga FROM PAKSZEBR WHERE Kod = ?"), {zebricek}, [&](zdb::Query& q) {
        p.Nazev = q.fieldAt(0).asString();
        p.PakLiga = q.fieldAt(1).asInt();
    });
    if (p.PakLiga < 0)
        return;  // not in the pack
    // Its league first (added into the league's grouping), then the ladder, then the groupings of
    // those it ranks and they themselves: anything left out asks nothing more.
    int liga = 0, sport = 0;
    if (p.PakLiga != 0) {
        s.Seskupeni(prvniSloupec(pak, QStringLiteral("SELECT Seskupeni FROM PakLigy WHERE \"Kod ligy\" = ?"), {p.PakLiga}));
        liga = s.Liga(p.PakLiga);
        // A negative code means the league was left out, and its ladder goes with it. 0 means the
        // league will be added, so it has no local code yet.
        if (liga < 0) {
            out.Vynechane << p.Nazev;
            return;
        }
        // A league to be added has no local row to read the sport from, so the pack's sport code
        // is translated instead.
        sport = liga > 0 ? jednoCislo(db, QStringLiteral("SELECT KodSportu FROM LIGY WHERE \"Kod ligy\" = ?"), {liga})
                         : s.Sport(jednoCislo(pak, QStringLiteral("SELECT KodSportu FROM PakLigy WHERE \"Kod ligy\" = ?"), {p.PakLiga}));
    }
    // A league added now has no ladder here yet.
    if (liga > 0 || p.PakLiga == 0)
        p.Mistni = jednoCislo(db, QStringLiteral("SELECT Kod FROM SeznZebr WHERE Liga = ? AND Nazev = ? ORDER BY Kod"), {liga, p.Nazev});
    // No local ladder has the same name under the same league, so this has to be decided. An
    // answer of Pridat leaves Mistni at 0, which makes the do step insert a new ladder.
    if (p.Mistni == 0) {
        const TOdpovedDotazu a = s.Rozhodni(
            {.Co = DelZebricek, .Nazev = p.Nazev, .Soutez = {}, .KSport = sport, .Sezona = 0, .KodSeskupeni = 0, .NovyKodLigy = liga});
        if (a.Co == TOdpovedRozbaleni::Vynechat) {
            out.Vynechane << p.Nazev;
            return;
        }
        if (a.Co == TOdpovedRozbaleni::Ztotoznit)
            p.Mistni = a.Kod;
    }
    // The condition also takes in the players of ranked pairs, so they are decided even when the
    // ladder doesn't rank them singly.
    const TymyZebricku t = tymyZebricku(pak, QStringLiteral("Kod"), zebricek);
    s.Seskupeni(prvniSloupec(pak, QStringLiteral("SELECT DISTINCT Seskupeni FROM PAKTYMSE WHERE ") + t.Podminka, t.Hodnoty));
    for (int k : prvniSloupec(pak, QStringLiteral("SELECT Kod FROM PAKTYMSE WHERE ") + t.Podminka, t.Hodnoty)) {
        p.Tymy.insert(k, s.Tym(k, p.Nazev, sport));
        p.SRadkem.insert(k);
    }
    const TymyZebricku bez = tymyZebricku(pak, QStringLiteral("KodTymu"), zebricek);
    // The parentheses keep the OR parts together; without them the NOT IN test would bind to the
    // last part alone. For these teams 0 means that no local team is known, not that one will be
    // added.
    for (int k : prvniSloupec(pak, QStringLiteral("SELECT DISTINCT KodTymu FROM PAKZEBR WHERE (") + bez.Podminka
                                       + QStringLiteral(") AND KodTymu NOT IN (SELECT Kod FROM PAKTYMSE)"),
                              bez.Hodnoty))
        p.Tymy.insert(k, najdiVRozp(k));
    plany << p;
}

// The ladder, its teams, dates and rows.
void TRozbaleniZebricku::Impl::zapis(Plan& p)
{
    const int zebricek = p.Zebricek;
    // Relies on the league being written already, so that its new code can be looked up in the
    // pack.
    const int liga = p.PakLiga != 0 ? TPrekladPaku(P, db).VratNLigu(p.PakLiga) : 0;
    QHash<int, int> tymy;
    // Teams with a pack row get their local code from ZapisTym, as one that was only decided to be
    // added still stands as 0 in the plan. The rest keep the code found through Rozp.
    for (auto it = p.Tymy.constBegin(); it != p.Tymy.constEnd(); ++it)
        tymy.insert(it.key(), p.SRadkem.contains(it.key()) ? s.ZapisTym(it.key(), 0) : it.value());
    // A team left out (-1) and one missing from the map both become 0, so callers need a single
    // test for "no local team".
    const auto tym = [&tymy](qint64 k) { return std::max(0, tymy.value(int(k))); };
    // Doubles pairs it ranks, with their players.
    if (pak.tableExists(QStringLiteral("PAKCTYR")))
        proKazdy(pak,
                 QStringLiteral("SELECT KodDvojky, Prvni, Druhy FROM PAKCTYR WHERE KodDvojky IN "
                                "(SELECT r.KodTymu FROM PAKZEBR r JOIN PAKZDAT d ON d.Serie = r.Serie WHERE d.Kod = ?)"),
                 {zebricek}, [&](zdb::Query& q) {
                     const int dvojka = tym(q.fieldAt(0).asInt()), prvni = tym(q.fieldAt(1).asInt()), druhy = tym(q.fieldAt(2).asInt());
                     // A pair is written only when it and both its players have local codes;
                     // otherwise the row would point to a team that isn't here.
                     if (dvojka > 0 && prvni > 0 && druhy > 0)
                         db.exec(QStringLiteral("INSERT OR REPLACE INTO Ctyrhry (KodDvojky, Prvni, Druhy) VALUES (?, ?, ?)"),
                                 {dvojka, prvni, druhy});
                 });

    int mistni = p.Mistni;
    if (mistni == 0) {
        proKazdy(pak, QStringLiteral("SELECT * FROM PAKSZEBR WHERE Kod = ?"), {zebricek}, [&](zdb::Query& q) {
            TPakRadek r;
            // The whole pack row is taken by column name, and only Liga is replaced, by the local
            // league's code.
            for (int i = 0; i < q.fieldCount(); ++i)
                r.insert(q.fieldAt(i).name(), q.fieldAt(i).value());
            mistni = int(KopirujTAbulky(db, r, QStringLiteral("SeznZebr"), {{QStringLiteral("Liga"), liga}}));
        });
        // Without a local code the dates and rows would have nothing to hang on, so the exception
        // ends the writing here.
        if (mistni <= 0)
            throw zdb::DbError(zdb::DbError::General, QStringLiteral("SeznZebr"));
    }
    pak.exec(QStringLiteral("UPDATE PAKSZEBR SET NovyKod = ? WHERE Kod = ?"), {mistni, zebricek});

    // Dates: a date the ladder has here already takes the pack's rows in place of its own.
    QHash<int, int> serie;  // pack Serie -> local
    proKazdy(pak, QStringLiteral("SELECT Serie, Datum FROM PAKZDAT WHERE Kod = ? ORDER BY Datum"), {zebricek}, [&](zdb::Query& q) {
        const QVariant datum = q.fieldAt(1).value();
        // A date known here keeps its Serie and loses only its rows; a new one is inserted and its
        // Serie read back by the same query. Local dates the pack doesn't have stay untouched. If
        // the ladder has one of the pack's two dates, one Serie is emptied and one created.
        int m = jednoCislo(db, QStringLiteral("SELECT Serie FROM ZebrDat WHERE Kod = ? AND Datum = ?"), {mistni, datum});
        if (m != 0) {
            db.exec(QStringLiteral("DELETE FROM Zebricek WHERE Serie = ?"), {m});
        } else {
            db.exec(QStringLiteral("INSERT INTO ZebrDat (Kod, Datum) VALUES (?, ?)"), {mistni, datum});
            m = jednoCislo(db, QStringLiteral("SELECT Serie FROM ZebrDat WHERE Kod = ? AND Datum = ?"), {mistni, datum});
        }
        serie.insert(q.fieldAt(0).asInt(), m);
    });
    // Done after the walk above has ended, so PAKZDAT isn't changed while it is being read.
    for (auto it = serie.constBegin(); it != serie.constEnd(); ++it)
        pak.exec(QStringLiteral("UPDATE PAKZDAT SET NovyKod = ? WHERE Kod = ? AND Serie = ?"), {it.value(), zebricek, it.key()});

    // The rows in one walk over the ladder's pack rows.
    {
        TKopieRozbal k(pak, db, QStringLiteral("PAKZEBR"), QStringLiteral("Zebricek"), {QStringLiteral("Poradi"), QStringLiteral("Body")},
                       {QStringLiteral("Serie"), QStringLiteral("KodTymu")}, {QStringLiteral("Serie"), QStringLiteral("KodTymu")},
                       QStringLiteral("Serie IN (SELECT Serie FROM PAKZDAT WHERE Kod = ?)"), TKopieRozbal::Nahradit);
        // The + 1 relies on KodTymu standing right after Serie in the column lists; positions 0
        // and 1 in Nastav follow the same order.
        const int fSerie = k.Pole(QStringLiteral("Serie")), fTym = fSerie + 1;
        k.Vyber({zebricek});
        while (k.Dalsi()) {
            // A row without a local team is skipped and the others keep their Poradi: when the
            // second of three is left out, places 1 and 3 remain.
            const int m = serie.value(int(k.Int(fSerie))), t = tym(k.Int(fTym));
            if (m <= 0 || t <= 0)
                continue;
            k.Nastav(0, m);
            k.Nastav(1, t);
            k.Zapis();
        }
    }
    for (const char* t : {"SeznZebr", "ZebrDat", "Zebricek", "TYMSESK", "Ctyrhry", "Rozp"})
        db.touch(QString::fromLatin1(t));
    for (const char* t : {"PAKSZEBR", "PAKZDAT", "PAKTYMSE"})
        pak.touch(QString::fromLatin1(t));
    out.Zebricky << mistni;
}

TRozbaleniZebricku::TRozbaleniZebricku(TData& D, TDataPakovani& P, IStrukturaRozbaleni& s, TVysledekRozbaleni& out)
    : d_(std::make_unique<Impl>(D, P, s, out))
{
}

// Defined here because destroying Impl needs its full definition.
TRozbaleniZebricku::~TRozbaleniZebricku() = default;

void TRozbaleniZebricku::Priprav(const QList<int>& zebricky)
{
    if (!maZebricky(d_->pak))
        return;
    for (int z : zebricky)
        d_->priprav(z);
}

// A stop is looked for only between ladders, so it never cuts one in half; those already written
// stay in the result.
void TRozbaleniZebricku::Zapis(IProgress& pr)
{
    if (d_->plany.isEmpty())
        return;
    pr.setTexts(QStringLiteral("Rozpakování žebříčků"), QString(), QString(), int(d_->plany.size()), 0);
    int i = 0;
    for (Impl::Plan& p : d_->plany) {
        if (pr.interrupted()) {
            d_->out.Preruseno = true;
            return;
        }
        pr.setValues(i++);
        d_->zapis(p);
    }
    pr.setValues(i);
}


QList<TPolozkaSeznamu> SeznamZebrickuPaku(Session&, TDataPakovani& D, const TVyberSeznamu& v)
{
    zdb::Database& pak = D.Pak();
    QList<TPolozkaSeznamu> out;
    if (!maZebricky(pak))
        return out;
    // The LEFT JOIN keeps a ladder without dates in the list; its MIN and MAX are then NULL.
    proKazdy(pak,
             QStringLiteral("SELECT z.Kod, z.Nazev, (SELECT l.KodSportu FROM PakLigy l WHERE l.\"Kod ligy\" = z.Liga), "
                            "MIN(d.Datum), MAX(d.Datum) FROM PAKSZEBR z LEFT JOIN PAKZDAT d ON d.Kod = z.Kod GROUP BY z.Kod, z.Nazev, z.Liga"),
             {}, [&](zdb::Query& q) {
                 const int kod = q.fieldAt(0).asInt();
                 // Ladders already chosen are not offered again, and a Sport of 0 turns the sport
                 // filter off.
                 if (v.VybraneZebricky.contains(kod) || (v.Sport != 0 && q.fieldAt(2).asInt() != v.Sport))
                     return;
                 const bool maData = !q.fieldAt(3).isNull();
                 // A ladder without dates is given the filter's own limits, so that it isn't
                 // dropped for having none.
                 if (v.Omezit && !PrekryvaInterval(maData ? q.fieldAt(3).asFloat() : v.OdKdy,
                                                   maData ? q.fieldAt(4).asFloat() : v.DoKdy, v.OdKdy, v.DoKdy))
                     return;
                 QString text = QStringLiteral("Žebříček: ") + q.fieldAt(1).asString();
                 if (maData)
                     text += QStringLiteral(" (%1 - %2)").arg(ztext::formatDate(q.fieldAt(3).asFloat()),
                                                             ztext::formatDate(q.fieldAt(4).asFloat()));
                 out.append({text.left(DelkaNazvuSeznamu), kod, true});
             });
    // Sorted once the texts are complete; equal texts keep the order of the query.
    std::stable_sort(out.begin(), out.end(), [](const TPolozkaSeznamu& a, const TPolozkaSeznamu& b) {
        return QString::localeAwareCompare(a.Text, b.Text) < 0;
    });
    return out;
}

QList<int> ZebrickyRozbalenychLig(TDataPakovani& P, const QHash<int, int>& ligy)
{
    zdb::Database& pak = P.Pak();
    QList<int> out;
    if (!maZebricky(pak))
        return out;
    // A ladder of no league comes with the seasons too, as it always has.
    proKazdy(pak,
             QStringLiteral("SELECT z.Kod, z.Liga, COALESCE(l.NovyKod, 0) FROM PAKSZEBR z LEFT JOIN PakLigy l ON l.\"Kod ligy\" = z.Liga "
                            "ORDER BY z.Kod"),
             {}, [&](zdb::Query& q) {
                 // A league counts as unpacked when it has a new code in the pack or when ligy
                 // holds it with 0 (to be added) or a local code. With NovyKod 0, league 5 passes
                 // as 5 -> 0, but fails as 5 -> -1 or when absent, since the default is -1 too.
                 const int liga = q.fieldAt(1).asInt();
                 if (liga == 0 || q.fieldAt(2).asInt() > 0 || ligy.value(liga, -1) >= 0)
                     out << q.fieldAt(0).asInt();
             });
    return out;
}
