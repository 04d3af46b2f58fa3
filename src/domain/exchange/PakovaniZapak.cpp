#include "domain/exchange/PakovaniZapak.h"

#include "domain/exchange/DataPak.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "store/DataVse.h"
#include "store/Odds.h"
#include "store/Session.h"
#include "store/TableUtils.h"

#include <QSet>
#include <algorithm>

namespace {

// The integers of the first column of a statement's rows.
QList<int> cisla(zdb::Database& db, const QString& sql, const QVariantList& params = {})
{
    QList<int> out;
    sqlite3_stmt* st = db.prepare(sql);
    struct Reset {
        sqlite3_stmt* st;
        ~Reset()
        {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } reset{st};
    for (int i = 0; i < params.size(); ++i)
        zdb::Value::fromVariant(params[i]).bind(st, i + 1);
    while (db.stepRow(st, sql))
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            out << sqlite3_column_int(st, c);
    return out;
}

QSet<int> mnozina(const QList<int>& l)
{
    QSet<int> s(l.begin(), l.end());
    s.remove(0);
    return s;
}

// Codes in ascending order: the objects they name are packed in the same order on every run.
QList<int> serazene(const QSet<int>& s)
{
    QList<int> l(s.begin(), s.end());
    std::sort(l.begin(), l.end());
    return l;
}

// The start of a run: the main tables flushed, the pack tables emptied from their templates and
// one transaction over them, rolled back unless committed.
zdb::Database& hlavni(Session& S)
{
    TData& data = S.RequireData();
    FlushMainTables(S);
    return data.DBZon;
}
zdb::Database& prazdnyPak(TDataPakovani& D)
{
    D.ObnovZeSablon();
    return D.Pak();
}
// Rows streamed by a run that does not commit are dropped with its rolled back rows.
struct TProudyBehu {
    TDataPakovani& D;
    bool hotovo = false;
    ~TProudyBehu()
    {
        if (!hotovo)
            D.ZahodProudy();
    }
};
// The main database is read in one read-only transaction: one snapshot of it for the whole run,
// no lock taken and given back for each of its many statements, and no write lock held from
// others. Nothing is written there.
struct TBehPaku {
    TBehPaku(Session& S, TDataPakovani& D)
        : m(hlavni(S)), p(prazdnyPak(D)), proudy{D}, cteni(m, zdb::Transaction::Read), tx(p), z(S, D)
    {
    }
    void commit()
    {
        tx.commit();
        cteni.commit();
        proudy.hotovo = true;
    }
    zdb::Database& m;
    zdb::Database& p;
    TProudyBehu proudy;
    zdb::Transaction cteni;
    zdb::Transaction tx;
    TZapakovani z;
};

// The pack tables to write: those with rows, the season tables always.
QStringList tabulkySRadky(TDataPakovani& D)
{
    QStringList out;
    for (const TPakTabulka& t : PakTabulky()) {
        const QString jmeno = PakJmenoTabulky(t);
        if (out.contains(jmeno, Qt::CaseInsensitive) || !D.Pak().tableExists(jmeno))
            continue;
        const bool povinna = jmeno == QLatin1String("PakSout") || jmeno == QLatin1String("pakZap");
        if (povinna || D.MaRadky(jmeno))
            out << jmeno;
    }
    return out;
}

// Doubles pairs among the packed teams.
void ctyrhryZabalenych(zdb::Database& m, zdb::Database& p, TZapakovani& z)
{
    const QSet<int> tymy = mnozina(cisla(p, QStringLiteral("SELECT Kod FROM PAKTYMSE")));
    for (int dvojka : cisla(m, QStringLiteral("SELECT KodDvojky FROM Ctyrhry ORDER BY KodDvojky")))
        if (tymy.contains(dvojka))
            z.KopirujCtyrhryZapakovat(dvojka);
}

}  // namespace

TVysledekZapakovani Zapakuj(Session& S, TDataPakovani& D, const TNastaveniZapakovani& N, const TPrubehZapakovani& P)
{
    TVysledekZapakovani out;
    TBehPaku b(S, D);
    zdb::Database& m = b.m;
    zdb::Database& p = b.p;
    TZapakovani& z = b.z;
    z.KopirujKancelarZapakovat(CurrentBookmaker(S));

    QSet<int> ligy, sporty;
    for (int i = 0; i < N.Souteze.size(); ++i) {
        if (P.Prerusit && P.Prerusit()) {
            out.Preruseno = true;
            return out;  // rolled back: the pack tables stay empty
        }
        const int kod = N.Souteze[i];
        const QList<int> radek = cisla(m, QStringLiteral("SELECT KodSport, Liga, Sout FROM Souteze WHERE \"Kod souteze\" = ?"),
                                       {kod});
        if (radek.size() < 3)
            continue;  // deleted meanwhile
        const int sport = radek[0], liga = radek[1], sout = radek[2];
        if (P.Info) {
            const QVariant nazev = m.scalar(QStringLiteral("SELECT Nazev FROM Souteze WHERE \"Kod souteze\" = ?"), {kod});
            P.Info(nazev.toString(), i, int(N.Souteze.size()));
        }
        z.KodPismeno = sport;
        if (!sporty.contains(sport)) {
            sporty.insert(sport);
            z.KopirujSportZapakovat(sport);
            z.KopirujCiselnikyZapakovat(sport);
            if (N.IHrace)
                z.KopirujHodnZapakovat(sport);
        }
        z.KopirujSoutezeZapakovat(kod);
        z.KopirujSoutZapakovat(sout);
        if (liga > 0 && !ligy.contains(liga)) {
            ligy.insert(liga);
            z.KopirujLigyZapakovat(liga);
            z.KopirujTymyLigyZapakovat(liga);
            if (N.Zebricky)
                z.KopirujZebrickyZapakovat(liga, N.Omezit, N.OdKdy, N.DoKdy);
        }
        // The groupings of the registered teams, each with all its teams.
        for (int sesk : cisla(m, QStringLiteral("SELECT DISTINCT t.Seskupeni FROM Tymy y JOIN TYMSESK t ON t.Kod = y.KodTymu "
                                                "WHERE y.Soutez = ? ORDER BY t.Seskupeni"),
                              {kod})) {
            if (!z.PridejSeskupeni(sesk))
                continue;
            const QVariant ctyrhry =
                m.scalar(QStringLiteral("SELECT Ctyrhry FROM SESKUPEN WHERE \"Kod seskupeni\" = ?"), {sesk});
            z.KopirujTymySeskupeniZapakovat(sesk, ctyrhry.toInt() != 0);
        }
        z.KopirujTymyZapakovat(kod);
        z.KopirujCastiZapakovat(kod);
        z.KopirujSkupinyZapakovat(kod);
        z.KopirujNaVicZapakovat(kod);

        QList<int> zapasy;
        out.Zapasu += z.KopirujZapasyZapakovat(kod, N.Omezit, N.OdKdy, N.DoKdy, N.OdKdyPak, &zapasy);
        // The matches' rows table by table, each in the order of the matches.
        z.KopirujRizenoZapakovat(zapasy);
        z.KopirujRozsirZapakovat(zapasy);
        for (int zap : std::as_const(zapasy))
            z.ZapakujKurz(zap, z.DatumZapasu(zap));
        if (N.IHrace) {
            z.KopirujGolyZapakovat(zapasy);
            z.KopirujSestavyZapakovat(zapasy);
            z.KopirujVylouceniZapakovat(zapasy);
            z.KopirujSestKolaZapakovat(kod);
            z.KopirujTabHZapakovat(zapasy);
            z.KopirujSTabHZapakovat(kod);
        }
        ++out.Soutezi;
    }

    // Officials of the packed matches.
    for (int r : serazene(mnozina(cisla(p, QStringLiteral("SELECT Hlavni, Prvni, Druhy, Hlavni2 FROM PAKRIZEN")))))
        z.KopirujRozhodciZapakovat(r);
    for (int dl : serazene(mnozina(cisla(p, QStringLiteral("SELECT Delegat FROM PAKRIZEN")))))
        z.KopirujDelegatyZapakovat(dl);
    ctyrhryZabalenych(m, p, z);
    // Players named by the packed goals, line-ups, sendings-off, round line-ups and ratings.
    if (N.IHrace) {
        QSet<int> hraci;
        for (const char* t : {"PAKGOLY", "PAKSEST", "PAKVYL"})
            if (const TProudTabulky* proud = D.Proudem(QString::fromLatin1(t)))
                hraci.unite(proud->Kody());
        for (const char* sql : {"SELECT Hrac FROM PAKSESKO", "SELECT Hrac FROM PakTabH"})
            hraci.unite(mnozina(cisla(p, QString::fromLatin1(sql))));
        const QList<int> serazeni = serazene(hraci);
        for (int h : std::as_const(serazeni)) {
            z.KopirujHraceZapakovat(h);
            z.KopirujHraliZapakovat(h);
        }
        z.KopirujReprezZapakovat(serazeni);
    }
    z.ZapakujSerialS();
    z.ZapakujPoradi();
    z.ZapakujDupl();

    // The names of the packed seasons, for the header and PAKSEZN.
    {
        sqlite3_stmt* st = p.prepare(QStringLiteral("SELECT Nazev, KNazvu FROM PakSout ORDER BY Nazev"));
        const zdb::StatementReset reset(st);
        while (p.stepRow(st, QStringLiteral("PakSout"))) {
            QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            const QString k = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).trimmed();
            if (!k.isEmpty())
                n += QLatin1Char(' ') + k;
            out.Nazvy << n;
        }
    }
    for (const QString& n : std::as_const(out.Nazvy))
        p.exec(QStringLiteral("INSERT INTO PAKSEZN (Soutez) VALUES (?)"), {n});
    p.touch(QStringLiteral("PAKSEZN"));

    out.Tabulky = tabulkySRadky(D);
    b.commit();
    return out;
}

TVysledekZapakovani ZapakujSnimky(Session& S, TDataPakovani& D, const QList<int>& Serie)
{
    TVysledekZapakovani out;
    TBehPaku b(S, D);
    zdb::Database& m = b.m;
    zdb::Database& p = b.p;
    TZapakovani& z = b.z;

    // The groupings of the ranked teams, each with all its teams (before
    // the leagues' own groupings, which come without their teams).
    QSet<int> skupiny;
    for (int s : Serie)
        skupiny.unite(mnozina(cisla(m, QStringLiteral("SELECT DISTINCT t.Seskupeni FROM Zebricek r JOIN TYMSESK t ON t.Kod = r.KodTymu "
                                                      "WHERE r.Serie = ?"),
                                    {s})));
    for (int sesk : serazene(skupiny)) {
        if (!z.PridejSeskupeni(sesk))
            continue;
        const QVariant dvojice = m.scalar(QStringLiteral("SELECT Ctyrhry FROM SESKUPEN WHERE \"Kod seskupeni\" = ?"), {sesk});
        z.KopirujTymySeskupeniZapakovat(sesk, dvojice.toInt() != 0);
    }
    // The leagues of the chosen snapshots' ladders, each once in order of meeting.
    QList<int> ligy;
    for (int s : Serie)
        for (int liga : cisla(m, QStringLiteral("SELECT z.Liga FROM ZebrDat d JOIN SeznZebr z ON z.Kod = d.Kod WHERE d.Serie = ?"),
                              {s}))
            if (!ligy.contains(liga))
                ligy << liga;
    QSet<int> sporty;
    for (int liga : std::as_const(ligy)) {
        const QList<int> radek =
            cisla(m, QStringLiteral("SELECT KodSportu, Seskupeni FROM LIGY WHERE \"Kod ligy\" = ?"), {liga});
        if (!radek.isEmpty()) {
            const int sport = radek[0];
            if (sport > 0 && !sporty.contains(sport)) {
                sporty.insert(sport);
                z.KopirujSportZapakovat(sport);
                z.KopirujCiselnikyZapakovat(sport);
            }
            z.KopirujLigyZapakovat(liga);
            z.KopirujTymyLigyZapakovat(liga);
            if (radek.size() > 1 && radek[1] > 0)
                z.PridejSeskupeni(radek[1]);
        }
        z.KopirujZebrickyZapakovat(liga, false, 0, 0, Serie);
    }
    ctyrhryZabalenych(m, p, z);
    z.ZapakujDupl();

    out.Snimku = p.scalar(QStringLiteral("SELECT count(*) FROM PAKZDAT")).toInt();
    out.Nazvy = p.scalar(QStringLiteral("SELECT group_concat(Nazev, char(10)) FROM (SELECT Nazev FROM PAKSZEBR ORDER BY Nazev)"))
                    .toString()
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    out.Tabulky = tabulkySRadky(D);
    b.commit();
    return out;
}
