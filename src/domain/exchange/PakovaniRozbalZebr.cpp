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

bool maZebricky(zdb::Database& pak)
{
    return pak.tableExists(QStringLiteral("PAKSZEBR")) && pak.tableExists(QStringLiteral("PAKZDAT"))
           && pak.tableExists(QStringLiteral("PAKZEBR"));
}

// Runs a SELECT over `db` and hands each row to `f` (the query standing on it).
template <class F>
void proKazdy(zdb::Database& db, const QString& sql, const QVariantList& h, F f)
{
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
    const QVariant v = db.scalar(sql, h);
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

// The pack teams a ladder ranks, and the players of the doubles pairs among them: a condition on
// PAKTYMSE.Kod (or any column holding a pack team), bound with the ladder's pack code.
struct TymyZebricku {
    QString Podminka;
    QVariantList Hodnoty;
};
TymyZebricku tymyZebricku(zdb::Database& pak, const QString& sloupec, int zebricek)
{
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

class TRozbalZebricky {
public:
    TRozbalZebricky(TData& D, TDataPakovani& P, const TVolbyRozbaleni& v, IStrukturaRozbaleni& s, TVysledekRozbaleni& out)
        : D(D), P(P), db(D.DBZon), pak(P.Pak()), v(v), s(s), out(out), L(P, D.DBZon)
    {
    }
    void Rozbal(int zebricek);

private:
    struct Tym {
        QVariantMap Radek;  // its PAKTYMSE row (empty: known through Rozp only)
        int Seskupeni = 0;  // local grouping
        int Mistni = 0;     // local code; 0 to add, -1 left out
    };
    QHash<int, Tym> tymy(int zebricek, const QString& nazev, int sport);
    int najdiTym(int pakKod, int seskupeni, const QString& jmeno);
    void zapis(int zebricek, int liga, int& mistni, QHash<int, Tym>& tymy);

    TData& D;
    TDataPakovani& P;
    zdb::Database& db;
    zdb::Database& pak;
    const TVolbyRozbaleni& v;
    IStrukturaRozbaleni& s;
    TVysledekRozbaleni& out;
    TPrekladPaku L;
};

// A local team of the grouping: remembered by Rozp (kind 2), then by name, then by an
// alternative name (Dupl kind 2).
int TRozbalZebricky::najdiTym(int pakKod, int seskupeni, const QString& jmeno)
{
    int m = jednoCislo(db, QStringLiteral("SELECT r.Kod FROM Rozp r JOIN TYMSESK t ON t.Kod = r.Kod WHERE r.Co = 2 AND r.PakKod = ?"),
                       {pakKod});
    if (m == 0 && seskupeni > 0)
        m = jednoCislo(db, QStringLiteral("SELECT Kod FROM TYMSESK WHERE Seskupeni = ? AND TYM = ? ORDER BY Kod"), {seskupeni, jmeno});
    if (m == 0 && seskupeni > 0)
        m = jednoCislo(db, QStringLiteral("SELECT d.Kod2 FROM Dupl d JOIN TYMSESK t ON t.Kod = d.Kod2 "
                                          "WHERE d.Co = 2 AND d.Kod1 = ? AND d.Nazev = ?"),
                       {seskupeni, jmeno});
    return m;
}

QHash<int, TRozbalZebricky::Tym> TRozbalZebricky::tymy(int zebricek, const QString& nazev, int sport)
{
    QHash<int, Tym> out;
    const TymyZebricku t = tymyZebricku(pak, QStringLiteral("Kod"), zebricek);
    proKazdy(pak, QStringLiteral("SELECT * FROM PAKTYMSE WHERE ") + t.Podminka, t.Hodnoty, [&](zdb::Query& q) {
        Tym tym;
        for (int i = 0; i < q.fieldCount(); ++i)
            tym.Radek.insert(q.fieldAt(i).name(), q.fieldAt(i).value());
        out.insert(q.field(QStringLiteral("Kod")).asInt(), tym);
    });
    for (auto it = out.begin(); it != out.end(); ++it) {
        Tym& tym = it.value();
        tym.Mistni = L.VratNovyKodTymuVS(it.key());
        if (tym.Mistni > 0)
            continue;
        tym.Seskupeni = L.VratNovyKodSeskupeni(tym.Radek.value(QStringLiteral("Seskupeni")).toInt());
        if (tym.Seskupeni == 0) {
            tym.Mistni = -1;  // its grouping was left out
            continue;
        }
        const QString jmeno = tym.Radek.value(QStringLiteral("TYM")).toString();
        tym.Mistni = najdiTym(it.key(), tym.Seskupeni, jmeno);
        if (tym.Mistni != 0 || s.NovaSkupina(tym.Seskupeni))
            continue;
        const TOdpovedDotazu a = s.Rozhodni(
            {.Co = DelTymSeskupeni, .Nazev = jmeno, .Soutez = nazev, .KSport = sport, .Sezona = 0, .KodSeskupeni = tym.Seskupeni,
             .NovyKodLigy = 0});
        tym.Mistni = a.Co == TOdpovedRozbaleni::Vynechat ? -1 : a.Co == TOdpovedRozbaleni::Ztotoznit ? a.Kod : 0;
    }
    // Ranked teams the pack carries no row of: only what Rozp remembers.
    const TymyZebricku bez = tymyZebricku(pak, QStringLiteral("KodTymu"), zebricek);
    for (int k : prvniSloupec(pak, QStringLiteral("SELECT DISTINCT KodTymu FROM PAKZEBR WHERE (") + bez.Podminka
                                       + QStringLiteral(") AND KodTymu NOT IN (SELECT Kod FROM PAKTYMSE)"),
                              bez.Hodnoty)) {
        Tym tym;
        tym.Mistni = najdiTym(k, 0, {});
        out.insert(k, tym);
    }
    return out;
}

// The ladder, its teams, dates and rows: one step over both databases.
void TRozbalZebricky::zapis(int zebricek, int liga, int& mistni, QHash<int, Tym>& tymy)
{
    zdb::Transaction tp(pak);
    zdb::Transaction tm(db);
    const double dnes = ztext::toDayNumber(ztext::clockNow().date());
    for (auto it = tymy.begin(); it != tymy.end(); ++it) {
        Tym& t = it.value();
        if (t.Mistni < 0 || t.Radek.isEmpty())
            continue;
        if (t.Mistni == 0)
            t.Mistni = KopirujTymySeskupeniRozpakovat(D, P, t.Radek, t.Seskupeni, v.SpecNacitatAkt);
        if (t.Mistni <= 0)
            throw zdb::DbError(zdb::DbError::General, QStringLiteral("TYMSESK: %1").arg(t.Radek.value(QStringLiteral("TYM")).toString()));
        pak.exec(QStringLiteral("UPDATE PAKTYMSE SET NovyKod = ? WHERE Kod = ?"), {t.Mistni, it.key()});
        db.exec(QStringLiteral("INSERT OR REPLACE INTO Rozp (Co, PakKod, Kod, Datum, Sout, TXT) VALUES (2, ?, ?, ?, 0, ?)"),
                {it.key(), t.Mistni, dnes, t.Radek.value(QStringLiteral("TYM"))});
    }
    const auto tym = [&tymy](qint64 k) { return std::max(0, tymy.value(int(k)).Mistni); };
    // Doubles pairs it ranks, with their players.
    if (pak.tableExists(QStringLiteral("PAKCTYR")))
        proKazdy(pak,
                 QStringLiteral("SELECT KodDvojky, Prvni, Druhy FROM PAKCTYR WHERE KodDvojky IN "
                                "(SELECT r.KodTymu FROM PAKZEBR r JOIN PAKZDAT d ON d.Serie = r.Serie WHERE d.Kod = ?)"),
                 {zebricek}, [&](zdb::Query& q) {
                     const int dvojka = tym(q.fieldAt(0).asInt()), prvni = tym(q.fieldAt(1).asInt()), druhy = tym(q.fieldAt(2).asInt());
                     if (dvojka > 0 && prvni > 0 && druhy > 0)
                         db.exec(QStringLiteral("INSERT OR REPLACE INTO Ctyrhry (KodDvojky, Prvni, Druhy) VALUES (?, ?, ?)"),
                                 {dvojka, prvni, druhy});
                 });

    if (mistni == 0) {
        proKazdy(pak, QStringLiteral("SELECT * FROM PAKSZEBR WHERE Kod = ?"), {zebricek}, [&](zdb::Query& q) {
            TPakRadek r;
            for (int i = 0; i < q.fieldCount(); ++i)
                r.insert(q.fieldAt(i).name(), q.fieldAt(i).value());
            mistni = int(KopirujTAbulky(db, r, QStringLiteral("SeznZebr"), {{QStringLiteral("Liga"), liga}}));
        });
        if (mistni <= 0)
            throw zdb::DbError(zdb::DbError::General, QStringLiteral("SeznZebr"));
    }
    pak.exec(QStringLiteral("UPDATE PAKSZEBR SET NovyKod = ? WHERE Kod = ?"), {mistni, zebricek});

    // Dates: a date the ladder has here already takes the pack's rows in place of its own.
    QHash<int, int> serie;  // pack Serie -> local
    proKazdy(pak, QStringLiteral("SELECT Serie, Datum FROM PAKZDAT WHERE Kod = ? ORDER BY Datum"), {zebricek}, [&](zdb::Query& q) {
        const QVariant datum = q.fieldAt(1).value();
        int m = jednoCislo(db, QStringLiteral("SELECT Serie FROM ZebrDat WHERE Kod = ? AND Datum = ?"), {mistni, datum});
        if (m != 0) {
            db.exec(QStringLiteral("DELETE FROM Zebricek WHERE Serie = ?"), {m});
        } else {
            db.exec(QStringLiteral("INSERT INTO ZebrDat (Kod, Datum) VALUES (?, ?)"), {mistni, datum});
            m = jednoCislo(db, QStringLiteral("SELECT Serie FROM ZebrDat WHERE Kod = ? AND Datum = ?"), {mistni, datum});
        }
        serie.insert(q.fieldAt(0).asInt(), m);
    });
    for (auto it = serie.constBegin(); it != serie.constEnd(); ++it)
        pak.exec(QStringLiteral("UPDATE PAKZDAT SET NovyKod = ? WHERE Kod = ? AND Serie = ?"), {it.value(), zebricek, it.key()});

    // The rows in one walk over the ladder's pack rows.
    {
        TKopieRozbal k(pak, db, QStringLiteral("PAKZEBR"), QStringLiteral("Zebricek"), {QStringLiteral("Poradi"), QStringLiteral("Body")},
                       {QStringLiteral("Serie"), QStringLiteral("KodTymu")}, {QStringLiteral("Serie"), QStringLiteral("KodTymu")},
                       QStringLiteral("Serie IN (SELECT Serie FROM PAKZDAT WHERE Kod = ?)"), TKopieRozbal::Nahradit);
        const int fSerie = k.Pole(QStringLiteral("Serie")), fTym = fSerie + 1;
        k.Vyber({zebricek});
        while (k.Dalsi()) {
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
    tm.commit();
    tp.commit();
}

void TRozbalZebricky::Rozbal(int zebricek)
{
    QString nazev;
    int pakLiga = -1;
    proKazdy(pak, QStringLiteral("SELECT Nazev, Liga FROM PAKSZEBR WHERE Kod = ?"), {zebricek}, [&](zdb::Query& q) {
        nazev = q.fieldAt(0).asString();
        pakLiga = q.fieldAt(1).asInt();
    });
    if (pakLiga < 0)
        return;  // not in the pack
    // Its league first (added into the league's grouping), then the ladder, then the groupings of
    // those it ranks and they themselves: anything left out asks nothing more.
    int liga = 0, sport = 0;
    if (pakLiga != 0) {
        s.Seskupeni(prvniSloupec(pak, QStringLiteral("SELECT Seskupeni FROM PakLigy WHERE \"Kod ligy\" = ?"), {pakLiga}));
        liga = s.Liga(pakLiga);
        if (liga == 0) {
            out.Vynechane << nazev;
            return;
        }
        sport = jednoCislo(db, QStringLiteral("SELECT KodSportu FROM LIGY WHERE \"Kod ligy\" = ?"), {liga});
    }
    // Every question before the write.
    int mistni = jednoCislo(db, QStringLiteral("SELECT Kod FROM SeznZebr WHERE Liga = ? AND Nazev = ? ORDER BY Kod"), {liga, nazev});
    if (mistni == 0) {
        const TOdpovedDotazu a = s.Rozhodni(
            {.Co = DelZebricek, .Nazev = nazev, .Soutez = {}, .KSport = sport, .Sezona = 0, .KodSeskupeni = 0, .NovyKodLigy = liga});
        if (a.Co == TOdpovedRozbaleni::Vynechat) {
            out.Vynechane << nazev;
            return;
        }
        if (a.Co == TOdpovedRozbaleni::Ztotoznit)
            mistni = a.Kod;
    }
    const TymyZebricku t = tymyZebricku(pak, QStringLiteral("Kod"), zebricek);
    s.Seskupeni(prvniSloupec(pak, QStringLiteral("SELECT DISTINCT Seskupeni FROM PAKTYMSE WHERE ") + t.Podminka, t.Hodnoty));
    QHash<int, Tym> jeho = tymy(zebricek, nazev, sport);
    try {
        zapis(zebricek, liga, mistni, jeho);
    } catch (const zdb::DbError& e) {
        out.Chyba = e.message();
        out.Vynechane << nazev;
        return;
    }
    out.Zebricky << mistni;
}

}  // namespace

QList<TPolozkaSeznamu> SeznamZebrickuPaku(Session&, TDataPakovani& D, const TVyberSeznamu& v)
{
    zdb::Database& pak = D.Pak();
    QList<TPolozkaSeznamu> out;
    if (!maZebricky(pak))
        return out;
    proKazdy(pak,
             QStringLiteral("SELECT z.Kod, z.Nazev, (SELECT l.KodSportu FROM PakLigy l WHERE l.\"Kod ligy\" = z.Liga), "
                            "MIN(d.Datum), MAX(d.Datum) FROM PAKSZEBR z LEFT JOIN PAKZDAT d ON d.Kod = z.Kod GROUP BY z.Kod, z.Nazev, z.Liga"),
             {}, [&](zdb::Query& q) {
                 const int kod = q.fieldAt(0).asInt();
                 if (v.VybraneZebricky.contains(kod) || (v.Sport != 0 && q.fieldAt(2).asInt() != v.Sport))
                     return;
                 const bool maData = !q.fieldAt(3).isNull();
                 if (v.Omezit && !PrekryvaInterval(maData ? q.fieldAt(3).asFloat() : v.OdKdy,
                                                   maData ? q.fieldAt(4).asFloat() : v.DoKdy, v.OdKdy, v.DoKdy))
                     return;
                 QString text = QStringLiteral("Žebříček: ") + q.fieldAt(1).asString();
                 if (maData)
                     text += QStringLiteral(" (%1 - %2)").arg(ztext::formatDate(q.fieldAt(3).asFloat()),
                                                             ztext::formatDate(q.fieldAt(4).asFloat()));
                 out.append({text.left(DelkaNazvuSeznamu), kod, true});
             });
    std::stable_sort(out.begin(), out.end(), [](const TPolozkaSeznamu& a, const TPolozkaSeznamu& b) {
        return QString::localeAwareCompare(a.Text, b.Text) < 0;
    });
    return out;
}

QList<int> ZebrickyRozbalenychLig(TDataPakovani& P)
{
    zdb::Database& pak = P.Pak();
    if (!maZebricky(pak))
        return {};
    // A ladder of no league comes with the seasons too, as it always has.
    return prvniSloupec(pak, QStringLiteral("SELECT z.Kod FROM PAKSZEBR z LEFT JOIN PakLigy l ON l.\"Kod ligy\" = z.Liga "
                                            "WHERE z.Liga = 0 OR COALESCE(l.NovyKod, 0) > 0 ORDER BY z.Kod"),
                        {});
}

void RozbalZebricky(TData& D, TDataPakovani& P, const TVolbyRozbaleni& v, IStrukturaRozbaleni& s, IProgress& pr,
                    const QList<int>& zebricky, TVysledekRozbaleni& out)
{
    if (zebricky.isEmpty() || !maZebricky(P.Pak()))
        return;
    pr.setTexts(QStringLiteral("Rozpakování žebříčků"), QString(), QString(), int(zebricky.size()), 0);
    TRozbalZebricky r(D, P, v, s, out);
    int i = 0;
    for (int z : zebricky) {
        if (pr.interrupted()) {
            out.Preruseno = true;
            return;
        }
        pr.setValues(i++);
        r.Rozbal(z);
    }
    pr.setValues(i);
}
