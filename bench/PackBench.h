/*
 * Generates, writes, reads back and clears the data that the pack and unpack timings work on.
 * generatePack fills the pack tables, writePack stores them in a file and returns the payload
 * offset, and unpack needs that file and offset to load the seasons into the main tables.
 * emptyMain clears those main tables so that another unpack can start from none. The season codes
 * tie the steps together: generatePack numbers them from 1 to Seasons and unpack asks for exactly
 * that range.
 */
#pragma once
// The generated pack of the unpack and pack benchmarks: 100,000 matches in seasons of 380, with
// three goals and seven line-up rows each, twenty teams of twenty-five players.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "domain/exchange/PakovaniRozbal.h"
#include "domain/exchange/ZadSouteRozbal.h"
#include "platform/db/Database.h"
#include "store/Progress.h"

namespace packbench {

constexpr int Matches = 100000, PerSeason = 380, Teams = 20, PlayersPerTeam = 25;
constexpr int GoalsPerMatch = 3, LineupPerMatch = 7;
// Rounded up so that a partly filled last season counts: (100000 + 379) / 380 is 264, and season
// 264 holds the remaining 60 matches.
constexpr int Seasons = (Matches + PerSeason - 1) / PerSeason;

// Fills the pack tables of `P` (emptied from the templates first).
inline void generatePack(TDataPakovani& P)
{
    P.ObnovZeSablon();
    zdb::Database& p = P.Pak();
    // One transaction covers more than a million inserts; without it SQLite would commit each one
    // separately.
    zdb::Transaction tx(p);
    p.exec(QStringLiteral("INSERT INTO PSporty (Sport, Kod) VALUES ('Fotbal', 1)"));
    p.exec(QStringLiteral("INSERT INTO PAKSESKU (Nazev, KSport, \"Kod seskupeni\") VALUES ('Kluby', 1, 1)"));
    p.exec(QStringLiteral("INSERT INTO PakLigy (Liga, KodSportu, \"Kod ligy\", Seskupeni) VALUES ('Liga', 1, 1, 1)"));
    for (int t = 1; t <= Teams; ++t) {
        p.exec(QStringLiteral("INSERT INTO PAKTYMSE (Kod, Seskupeni, TYM) VALUES (?, 1, ?)"), {t, QStringLiteral("Tým %1").arg(t)});
        // Player codes are team * 100 + h, so team 3 has 300 to 324. More than 100 players per
        // team would make the codes of neighbouring teams collide.
        for (int h = 0; h < PlayersPerTeam; ++h)
            p.exec(QStringLiteral("INSERT INTO PAKHRACI (Kod, KodSport, Prijmeni, Jmeno, KodTymu, Narozen) VALUES (?, 1, ?, ?, ?, ?)"),
                   {t * 100 + h, QStringLiteral("Hráč%1").arg(h), QStringLiteral("T%1").arg(t), t, 1980 + h});
    }
    const int seasons = Seasons;
    for (int s = 1; s <= seasons; ++s) {
        p.exec(QStringLiteral("INSERT INTO PakSout (Nazev, \"Kod souteze\", Liga, KodSport, Sezona) VALUES (?, ?, 1, 1, ?)"),
               {QStringLiteral("Liga %1").arg(s), s, 1800 + s});
        for (int t = 1; t <= Teams; ++t)
            p.exec(QStringLiteral("INSERT INTO PAKTYM (Soutez, KodTymu, Misto) VALUES (?, ?, ?)"), {s, t, t});
    }
    int goal = 0, line = 0;
    for (int m = 0; m < Matches; ++m) {
        // The visitor's offset from the home team grows by one every 20 matches: match 0 is 1
        // against 2, match 20 is 1 against 3.
        const int s = 1 + m / PerSeason, dom = 1 + m % Teams, hos = 1 + (m / Teams + 1 + m) % Teams;
        // From match 380 to 399 the offset wraps to zero and both teams would be the same, so the
        // next team visits instead; team 20 wraps to team 1.
        const int host = hos == dom ? 1 + dom % Teams : hos;
        // Integer division puts five matches on each day, from 20000 to 39999.
        const double datum = 20000 + m / 5;
        p.exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu, Kolo, GoluDomaci, GoluHoste, KodDom, KodHos, Odehrano) "
                              "VALUES (?, ?, ?, ?, 2, 1, ?, ?, 1)"),
               {s, datum, m + 1, 1 + (m % PerSeason) / 10, dom, host});
        // Goals 0 and 1 go to the home team and goal 2 to the visitor, which keeps the rows in
        // step with the 2:1 score stored above.
        for (int g = 0; g < GoalsPerMatch; ++g)
            p.exec(QStringLiteral("INSERT INTO PAKGOLY (Soutez, Datum, Zapas, Tym, Cas, Kod, Strelec) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {s, datum, m + 1, g < 2 ? dom : host, 10 + g * 20, ++goal, (g < 2 ? dom : host) * 100 + g});
        // Even positions are home players and odd ones visitors, four against three.
        for (int l = 0; l < LineupPerMatch; ++l)
            p.exec(QStringLiteral("INSERT INTO PAKSEST (Soutez, Datum, Zapas, Tym, Pozice, Kod, Hrac, Cas) VALUES (?, ?, ?, ?, ?, ?, ?, 90)"),
                   {s, datum, m + 1, l % 2 ? host : dom, l, ++line, (l % 2 ? host : dom) * 100 + l});
    }
    tx.commit();
}

// Empties the main tables an unpack writes.
inline void emptyMain(zdb::Database& db)
{
    zdb::Transaction tx(db);
    for (const char* t : {"Souteze", "SESKUPEN", "LIGY", "SPORTY", "TYMSESK", "Tymy", "TymyLig", "HRACI", "Zapasy", "Goly",
                          "SESTAVY", "Rozp", "Dupl"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(zdb::Database::quoted(QString::fromLatin1(t))));
    // SQLite keeps the AUTOINCREMENT counters here; clearing them lets new codes start from 1
    // again.
    db.exec(QStringLiteral("DELETE FROM sqlite_sequence"));
    tx.commit();
    db.touchAll();
}

// Writes the pack tables of `P` as the .vys `vys` and tells where its payload starts.
inline qint64 writePack(TDataPakovani& P, const QString& vys)
{
    QStringList tables;
    for (const TPakTabulka& t : PakTabulky())
        if (P.Pak().tableExists(PakJmenoTabulky(t)))
            tables << PakJmenoTabulky(t);
    TZapisPaku co;
    co.SHraci = true;
    QString chyba;
    benchRequire(ZapisPak(P, vys, tables, co, chyba), "pack written");
    TPakHlavicka h;
    // The offset is read back from the finished file, so a pack whose header cannot be read stops
    // the program here.
    benchRequire(CtiHlavickuPaku(vys, h, chyba), "pack header");
    return h.ZacatekSouboru;
}

// Reads the pack `vys` and unpacks its seasons 1..Seasons in quick mode into `data`.
inline TVysledekRozbaleni unpack(TData& data, TDataPakovani& P, const QString& vys, qint64 payload)
{
    TRozbaleniPaku r(P);
    if (!r.Rozbal(vys, payload))
        benchFail("pack read: %s", qPrintable(r.Chyba));
    QList<int> seasons;
    for (int s = 1; s <= Seasons; ++s)
        seasons << s;
    TPridatVse all;
    NoProgress none;
    TVysledekRozbaleni v = RozbalSouteze(data, P, seasons, {}, all, none);
    // A short season list or an error text ends the run, so an incomplete unpack is never timed as
    // a full one.
    if (v.Souteze.size() != seasons.size() || !v.Chyba.isEmpty())
        benchFail("unpack: %d seasons, %s", int(v.Souteze.size()), qPrintable(v.Chyba));
    return v;
}

}  // namespace packbench
