/*
 * Turns the merge of two members into a list of SQL statements and runs them. Each Krok stands for
 * a group of tables; prikazyKroku builds its statements through PridejPresun, which puts a DELETE
 * of clashing rows before the UPDATE where a key is given. The circumstances (tennis or not, which
 * match table) are looked up first, because the rewrite changes the rows they are read from.
 * ZtotozniTymy runs all the steps in one transaction, while the ZamenTym functions run chosen
 * steps in a transaction of their own.
 */
#include "domain/competitions/Ztotozni.h"

#include "store/Lookups.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "store/Session.h"

namespace {

enum class Krok { Dvojice, Ligy, Souteze, Zapasy, Goly, Hraci, Poradi, Skupiny, Info, Zebricek };

void presun(std::vector<TPrikazZameny>& p, const char* tabulka, const char* pole, int N, int St,
            const std::optional<QStringList>& klic = std::nullopt, const QString& podminka = {})
{
    PridejPresun(p, QString::fromLatin1(tabulka), QString::fromLatin1(pole), N, St, klic, podminka);
}

// Builds the statements of one step without touching the database. The result can be empty:
// Krok::Hraci and Krok::Zebricek depend on the circumstances in `o`.
std::vector<TPrikazZameny> prikazyKroku(Krok k, int N, int St, const TOkolnostiZameny& o)
{
    std::vector<TPrikazZameny> p;
    const QString mimo = QString::number(KodyMimoZamenu);
    switch (k) {
    case Krok::Dvojice:
        presun(p, "Ctyrhry", "Prvni", N, St);
        presun(p, "Ctyrhry", "Druhy", N, St);
        break;
    case Krok::Ligy:
        // Entries with KodLigy from KodyMimoZamenu up stay with the old code, in the DELETE as
        // well as in the UPDATE.
        presun(p, "TymyLig", "KodTymu", N, St, QStringList{QStringLiteral("KodLigy")}, QStringLiteral("KodLigy < ") + mimo);
        break;
    case Krok::Souteze:
        presun(p, "Tymy", "KodTymu", N, St, QStringList{QStringLiteral("Soutez")}, QStringLiteral("Soutez < ") + mimo);
        break;
    case Krok::Zapasy: {
        // The byte array must be a named variable, since both calls below use its constData
        // pointer.
        const QByteArray z = o.TabulkaZapasu.toLatin1();
        presun(p, z.constData(), "KodDom", N, St);
        presun(p, z.constData(), "KodHos", N, St);
        break;
    }
    case Krok::Goly:
        presun(p, "Goly", "Tym", N, St);
        presun(p, "SESTAVY", "Tym", N, St);
        presun(p, "Vylouc", "Tym", N, St);
        // A player recorded in both clubs from the same day keeps the kept club's row.
        presun(p, "HRALI", "KodTymu", N, St, QStringList{QStringLiteral("Hrac"), QStringLiteral("Kdy")});
        presun(p, "Prestupy", "OdKod", N, St);
        presun(p, "Prestupy", "KamKod", N, St);
        break;
    case Krok::Hraci:
        // Players move only when both flags are false, so ZamenTymVHracich passes a default
        // TOkolnostiZameny to get past this test.
        if (!o.TenisovyHrac && !o.JeTenis)
            presun(p, "HRACI", "KodTymu", N, St);
        break;
    case Krok::Poradi:
        presun(p, "Poradi", "KodTymu", N, St, QStringList{QStringLiteral("Soutez")});
        break;
    case Krok::Skupiny:
        presun(p, "SkupTymy", "KodTymu", N, St, QStringList{QStringLiteral("KodSkupiny")});
        break;
    case Krok::Info:
        // An empty key list is not the same as no key: it means one row per member. If N has a row
        // in the table, St's row is deleted, otherwise it is moved.
        presun(p, "INFOTYM", "KodTymu", N, St, QStringList{});
        presun(p, "Infoteni", "KodTymu", N, St, QStringList{});
        break;
    case Krok::Zebricek:
        if (o.JeTenis)
            presun(p, "Zebricek", "KodTymu", N, St, QStringList{QStringLiteral("Serie")});
        break;
    }
    return p;
}

zdb::Database& databaze(Session& S) { return S.Data->DBZon; }

// Opens no transaction, so the caller has to hold one around the step.
void proved(Session& S, Krok k, int N, int St, const TOkolnostiZameny& o)
{
    zdb::Database& db = databaze(S);
    for (const TPrikazZameny& p : prikazyKroku(k, N, St, o))
        db.exec(p.Sql, p.Parametry);
}

void proved(Session& S, std::initializer_list<Krok> kroky, int N, int St)
{
    // Read before the first step, because Krok::Souteze moves the Tymy rows by which the sport is
    // found.
    const TOkolnostiZameny o = ZjistiOkolnostiZameny(S, databaze(S), N, St);
    zdb::Transaction tx(databaze(S));
    for (Krok k : kroky)
        proved(S, k, N, St, o);
    tx.commit();
}

}  // namespace

void PridejPresun(std::vector<TPrikazZameny>& p, const QString& t, const QString& f, int N, int St,
                  const std::optional<QStringList>& klic, const QString& podminka)
{
    const QString navic = podminka.isEmpty() ? QString() : QStringLiteral(" AND ") + podminka;
    // Rows of St that N already has are deleted first, otherwise the UPDATE would make duplicates.
    // With N = 5, St = 9 and key Soutez in Tymy, a row of 9 goes when a row of 5 has the same
    // Soutez. Inside the subquery the alias k is N's row and the plain table name is the outer row
    // of St.
    if (klic) {
        QString shoda;
        for (const QString& k : *klic)
            shoda += QStringLiteral(" AND k.%1 = %2.%1").arg(k, t);
        p.push_back({QStringLiteral("DELETE FROM %1 WHERE %2 = ?%3 AND EXISTS (SELECT 1 FROM %1 k WHERE k.%2 = ?%4)")
                         .arg(t, f, navic, shoda),
                     {St, N}});
    }
    p.push_back({QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?%3").arg(t, f, navic), {N, St}});
}

TOkolnostiZameny ZjistiOkolnostiZameny(Session& S, zdb::Database& db, int NKodTymu, int StKodTymu)
{
    TOkolnostiZameny o;
    // The replaced member's last season entry (in the order of its seasons) tells the sport.
    const int sport = db.scalar(QStringLiteral("SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = "
                                               "(SELECT MAX(Soutez) FROM Tymy WHERE KodTymu = ? AND Soutez < ?)"),
                                {StKodTymu, KodyMimoZamenu})
                          .toInt();
    // A member without a season below the limit gives sport 0 and so counts as not tennis.
    o.JeTenis = sport == 303 || sport == 306;
    const int sesk = db.scalar(QStringLiteral("SELECT Seskupeni FROM TYMSESK WHERE Kod = ?"), {NKodTymu}).toInt();
    o.TenisovyHrac = sesk == TenisoveSeskupeni1 || sesk == TenisoveSeskupeni2;
    // ZapasT replaces the default Zapasy only when all three conditions hold, so a database
    // without that table still gets valid statements.
    if (o.JeTenis && TennisTableMode(S) && db.tableExists(QStringLiteral("ZapasT")))
        o.TabulkaZapasu = QStringLiteral("ZapasT");
    return o;
}

std::vector<TPrikazZameny> PrikazyZameny(int NKodTymu, int StKodTymu, const TOkolnostiZameny& o)
{
    std::vector<TPrikazZameny> vse;
    for (Krok k : {Krok::Dvojice, Krok::Ligy, Krok::Souteze, Krok::Zapasy, Krok::Goly, Krok::Hraci, Krok::Poradi,
                   Krok::Skupiny, Krok::Info, Krok::Zebricek}) {
        auto p = prikazyKroku(k, NKodTymu, StKodTymu, o);
        vse.insert(vse.end(), p.begin(), p.end());
    }
    return vse;
}

void ZamenTymVTymechAZapasech(Session& S, int NKodTymu, int StKodTymu, bool& JeTenis)
{
    // Has to be found before the steps run: afterwards St has no Tymy rows below the limit and the
    // answer would be false.
    JeTenis = ZjistiOkolnostiZameny(S, databaze(S), NKodTymu, StKodTymu).JeTenis;
    proved(S, {Krok::Ligy, Krok::Souteze, Krok::Zapasy, Krok::Goly}, NKodTymu, StKodTymu);
}

void ZamenTymVGolech(Session& S, int NKodTymu, int StKodTymu) { proved(S, {Krok::Goly}, NKodTymu, StKodTymu); }

void ZamenTymVHracich(Session& S, int NKodTymu, int StKodTymu, const QString&)
{
    // The caller decided that the member's players move: no tennis condition here.
    TOkolnostiZameny o;
    zdb::Transaction tx(databaze(S));
    proved(S, Krok::Hraci, NKodTymu, StKodTymu, o);
    tx.commit();
}

void ZamenTymVPoradi(Session& S, int NKodTymu, int StKodTymu) { proved(S, {Krok::Poradi}, NKodTymu, StKodTymu); }
void ZamenTymVeSkupinach(Session& S, int NKodTymu, int StKodTymu) { proved(S, {Krok::Skupiny}, NKodTymu, StKodTymu); }
void ZamenTymVInfo(Session& S, int NKodTymu, int StKodTymu) { proved(S, {Krok::Info}, NKodTymu, StKodTymu); }

void ZamenTymVZebr(Session& S, int NKodTymu, int StKodTymu)
{
    // Only JeTenis matters to this step, and without it prikazyKroku would return no statements.
    TOkolnostiZameny o;
    o.JeTenis = true;
    zdb::Transaction tx(databaze(S));
    proved(S, Krok::Zebricek, NKodTymu, StKodTymu, o);
    tx.commit();
}

void ZtotozniTymy(Session& S, int NKodTymu, int StKodTymu)
{
    // With equal codes each row would find itself in the EXISTS test and the DELETE would remove
    // the member's own rows.
    if (NKodTymu == StKodTymu || !S.Data)
        return;
    zdb::Database& db = databaze(S);
    const TOkolnostiZameny o = ZjistiOkolnostiZameny(S, db, NKodTymu, StKodTymu);
    zdb::Transaction tx(db);
    for (const TPrikazZameny& p : PrikazyZameny(NKodTymu, StKodTymu, o))
        db.exec(p.Sql, p.Parametry);
    tx.commit();
}
