/*
 * Gives round tipping tests a prepared season in the test database and one call that runs the
 * engine on it. A test adds matches with hraj, and a ladder if it needs one, before calling spust.
 * That call leaves the engine's rows in radky and the predictions in the match buffer, while
 * tabulka reads what reached the TipKolo table. The Session points at this object's own buffers
 * during a test, so SetUp and TearDown must stay a pair.
 */
#pragma once
// A season of four teams with a tip setting, its buffers made the Session's, and the round
// tipping run over an interval of days.
#include "domain/standings/PoradiVypocet.h"
#include "domain/tips/TipKolo.h"
#include "platform/db/Query.h"
#include "store/PackedFields.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "store/Session.h"
#include "support/TestData.h"

class TipKoloTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The old pointers are saved before the swap and restored in TearDown. The buffers are
        // members of this object, so the Session would otherwise keep pointers to destroyed
        // buffers.
        savedTeams_ = session().Teams;
        savedMatches_ = session().Matches;
        session().Teams = &tymy;
        session().Matches = &zapasy;
        v = &VypocetTabulky(session());
        v->Kontext = TKontextTabulky{};
        v->ZapomenZapasy();
        session().TipParametersStale = true;
        session().TipsChangedFrom = -1;
        season = addSeason(301, QStringLiteral("Liga"), 2024);
        nastaveni = db().scalar(QStringLiteral("SELECT min(Kod) FROM NastTip WHERE Sport = 301")).toInt();
        db().exec(QStringLiteral("UPDATE Souteze SET Tipovani = ?, Body = 310, Kola = 1 WHERE \"Kod souteze\" = ?"),
                  {nastaveni, season});
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
        gama = addTeam(QStringLiteral("Gamma"), season);
        delta = addTeam(QStringLiteral("Delta"), season);
    }
    void TearDown() override
    {
        v->ZapomenZapasy();
        v->Kontext = TKontextTabulky{};
        session().TipsChangedFrom = -1;
        session().AsOfDateMode = false;
        session().Teams = savedTeams_;
        session().Matches = savedMatches_;
        DataTest::TearDown();
    }
    int hraj(int d, int h, double den, int gd = -1, int gh = -1, int vysledek = -1)
    {
        const int m = addMatch(season, d, h, den, gd, gh, 1);
        if (gd >= 0) {
            // With no byte given, the outcome follows the goals: 1 home win, 2 away win, 4 draw.
            // Extra time and penalties must be passed in by the test.
            if (vysledek < 0)
                vysledek = gd > gh ? 1 : gd < gh ? 2 : 4;
            db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"),
                      {ByteVariant(uint8_t(vysledek)), m});
        }
        return m;
    }
    TUspesnostKola spust(int od, int po)
    {
        // Empties the buffer first, so that a second run does not work on matches left from the
        // first.
        zapasy.ZrusZapasy();
        TNatipovaniKola k(session(), db(), zapasy, tymy, *v);
        TNastaveniKola n;
        n.Soutez = season;
        n.OdDne = od;
        n.DoDne = po;
        auto u = k.Spust(n);
        radky = k.Radky();
        return u;
    }
    QList<QVariantList> tabulka(const QString& sloupce)
    {
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT %1 FROM TipKolo ORDER BY Datum, KodZapasu").arg(sloupce));
        q.open();
        QList<QVariantList> out;
        // Counts columns by commas: "Domaci, Hoste" gives 2. Pass plain column names, since a
        // comma inside an expression would be counted too.
        const int n = int(sloupce.count(QLatin1Char(',')) + 1);
        for (q.first(); !q.eof(); q.next()) {
            QVariantList r;
            for (int i = 0; i < n; ++i)
                r << q.fieldAt(i).value();
            out << r;
        }
        return out;
    }
    // The league's ladder: Gamma 1st and Delta 15th a week before the round.
    void zebricek()
    {
        const int liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
        const int kod = put(db(), "SeznZebr", {{"Liga", liga}, {"Nazev", QStringLiteral("Žebříček")}}, "Kod");
        const int serie = put(db(), "ZebrDat", {{"Kod", kod}, {"Datum", d0 - 7}}, "Serie");
        put(db(), "Zebricek", {{"Serie", serie}, {"KodTymu", gama}, {"Poradi", 1}, {"Body", 900}});
        put(db(), "Zebricek", {{"Serie", serie}, {"KodTymu", delta}, {"Poradi", 15}, {"Body", 100}});
    }

    TBufTymy tymy{session()};
    TBufZapasy zapasy{session()};
    TVypocetTabulky* v = nullptr;
    int season = 0, nastaveni = 0, alfa = 0, beta = 0, gama = 0, delta = 0;
    double d0 = day(2024, 3, 1);
    std::vector<TRadekKola> radky;

private:
    TBufTymy* savedTeams_ = nullptr;
    TBufZapasy* savedMatches_ = nullptr;
};

