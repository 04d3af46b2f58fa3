#pragma once
// A season built row by row, computed by the Session's engine into a team buffer of the test;
// the engine's caches are dropped between tests.
#include "support/TestData.h"

#include "store/PackedFields.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "store/NastaveniTipu.h"
#include "domain/standings/PoradiVypocet.h"
#include "store/Session.h"

#include <QMap>

// The points scheme of three points a win, one a draw.
constexpr int Scheme3 = 67;

class StandingsTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        v = &VypocetTabulky(session());
        v->Kontext = TKontextTabulky{};
        v->Kontext.Dnes = [this] { return dnes; };
        v->ZapomenZapasy();
        session().TipParametersStale = true;
        session().TipsChangedFrom = -1;
    }
    void TearDown() override
    {
        v->ZapomenZapasy();
        v->Kontext = TKontextTabulky{};
        session().TipsChangedFrom = -1;
        DataTest::TearDown();
    }

    // A season of `sport` with a points scheme and a tie-break order.
    int newSeason(int body, int hodnoceni = 26, int sport = 301, int sout = 0)
    {
        s = addSeason(sport, QStringLiteral("Liga %1").arg(++seasons_), 2024);
        db().exec(QStringLiteral("UPDATE Souteze SET Body = ?, Hodnoceni = ?, Sout = ?, Kola = 1 WHERE \"Kod souteze\" = ?"),
                  {body, hodnoceni, sout, s});
        return s;
    }
    void seasonField(const char* field, const QVariant& value)
    {
        db().exec(QStringLiteral("UPDATE Souteze SET %1 = ? WHERE \"Kod souteze\" = ?").arg(QLatin1String(field)),
                  {value, s});
    }
    int team(const QString& name)
    {
        const int k = addTeam(name, s);
        names[k] = name;
        return k;
    }
    // A played match with its result byte (outcome from the score unless given).
    int match(int h, int a, int den, int gd, int gh, int kolo = 1, int vysledek = -1)
    {
        const int m = addMatch(s, h, a, dnes - 100 + den, gd, gh, kolo);
        if (vysledek < 0)
            vysledek = gd > gh ? 1 : gd < gh ? 2 : 4;
        setMatch(m, "Vysledek", ByteVariant(static_cast<uint8_t>(vysledek)));
        return m;
    }
    void setMatch(int m, const char* field, const QVariant& value)
    {
        db().exec(QStringLiteral("UPDATE Zapasy SET %1 = ? WHERE KodZapasu = ?").arg(QLatin1String(field)), {value, m});
    }
    // Loads the season's teams afresh and computes every match.
    void compute(bool tipovat = false)
    {
        tymy.NactenyTymyZeSouteze = -1;
        tymy.NactiTymy(s);
        v->ZapomenZapasy();
        v->SpoctiCelouSezonu(tymy, s, tipovat);
    }
    StatistikaProstredi& blok(int kod, int b = 0)
    {
        JedenTym* t = tymy.VratInfoOTymuPodleKodu(kod);
        EXPECT_TRUE(t && t->Statistika);
        return t->Statistika->Bil[b];
    }
    // Team names in order of their block-0 place.
    QStringList order()
    {
        QMap<int, QString> m;
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            m.insert(blok(it.key()).Poradi, it.value());
        return m.values();
    }
    void rank(int hodnoceni)
    {
        TCoRozhoduje co;
        RozbalRozhoduje(hodnoceni, co);
        v->SeradTabulku(tymy, co, true, false);
    }

    TVypocetTabulky* v = nullptr;
    TBufTymy tymy{session()};
    int s = 0;
    double dnes = day(2024, 6, 1);
    QMap<int, QString> names;

private:
    int seasons_ = 0;
};
