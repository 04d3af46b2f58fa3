#pragma once
// The real German seasons 2022/23 and 2023/24 (both divisions, results of the fixture file) with
// their sport, grouping, leagues and registered teams, and a pack of the two Bundesliga seasons
// made by the program's own pack run and written as a .vys file, as another installation of the
// same data would send it.
#include "../../bench/GermanResults.h"
#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "domain/exchange/PakovaniZapak.h"
#include "platform/db/Database.h"
#include "store/Session.h"

#include "support/TestPaths.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

struct GermanSeasonsPack {
    static constexpr int Sport = 301;  // the importer's sport: football, installed with the database
    GermanImport imp;
    QList<int> bundesliga;  // local codes of the two packed seasons, 2022 first

    // Loads the seasons into the data module's database.
    void load(TData& data)
    {
        imp.loadCsv(data, FixturePath(QStringLiteral("results-germany-2022-2023.csv.qz")));
        imp.prepareLeagueTables(data, 26);
        zdb::Database& db = data.DBZon;
        db.exec(QStringLiteral("INSERT INTO SESKUPEN (\"Kod seskupeni\", Nazev, KSport) VALUES (1, 'Německo', ?)"), {Sport});
        for (int liga : {1, 2})
            db.exec(QStringLiteral("INSERT INTO LIGY (\"Kod ligy\", Liga, KodSportu, Seskupeni) VALUES (?, ?, ?, 1)"),
                    {liga, QStringLiteral("%1. Bundesliga").arg(liga), Sport});
        db.exec(QStringLiteral("INSERT OR IGNORE INTO TymyLig (KodLigy, KodTymu) SELECT DISTINCT s.Liga, t.KodTymu "
                               "FROM Tymy t JOIN Souteze s ON s.\"Kod souteze\" = t.Soutez"));
        bundesliga = {imp.seasons.at({2022, 1}), imp.seasons.at({2023, 1})};
    }

    // Packs the Bundesliga seasons into the pack tables of `S` and writes them as `file`; the
    // payload's start in the file.
    qint64 pack(Session& S, const QString& file)
    {
        TDataPakovani& P = S.Cache<TDataPakovani>();
        TNastaveniZapakovani n;
        n.Souteze = bundesliga;
        const TVysledekZapakovani v = Zapakuj(S, P, n);
        EXPECT_EQ(v.Zapasu, 612);
        TZapisPaku co;
        co.Nazvy = v.Nazvy;
        QString chyba;
        EXPECT_TRUE(ZapisPak(P, file, v.Tabulky, co, chyba)) << chyba.toStdString();
        TPakHlavicka h;
        EXPECT_TRUE(CtiHlavickuPaku(file, h, chyba)) << chyba.toStdString();
        return h.ZacatekSouboru;
    }
};
