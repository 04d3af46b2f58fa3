#pragma once
// A ticket store over a fresh data folder, with builders for series, tickets and items written
// straight into the tables (so that only the rule under test runs).
#include "domain/tickets/TicketEvaluation.h"
#include "domain/tickets/TicketStore.h"
#include "store/Session.h"
#include "support/OddsData.h"

#include <cmath>
#include <memory>

class TicketFixture : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        session().Run.PasswordRounds = 1000;
        cze = addBookmaker(QStringLiteral("Tipsport"), QStringLiteral("CZE"), 8);
        store = std::make_unique<TTicketStore>(session());
    }
    void TearDown() override
    {
        store.reset();
        OddsTest::TearDown();
    }

    zdb::Database& tdb() { return data->DBTikety; }
    int series(const QString& nazev = QStringLiteral("Alfa"))
    {
        return put(tdb(), "TIKSERIE", {{"Nazev", nazev}}, "KodSerie");
    }
    // A ticket of kind 0 with items, stake 100 and no bonus unless said otherwise.
    int ticket(int serie, int kancl, std::initializer_list<std::pair<const char*, QVariant>> more = {})
    {
        const int t = put(tdb(), "Tikety",
                          {{"Serie", serie}, {"Kancelar", kancl}, {"NVklad", 100}, {"MP", 0.03}, {"BONIFIKACE", 1.0},
                           {"TypTiketu", 0}, {"Zapasy", true}, {"Sazka", 0}, {"DatumPodani", std::floor(now())}},
                          "KODTIKETU");
        for (const auto& [f, v] : more)
            tdb().exec(QStringLiteral("UPDATE Tikety SET %1 = ? WHERE KODTIKETU = ?").arg(QLatin1String(f)), {v, t});
        return t;
    }
    int item(int t, double kurs, const QString& stav = QString(),
             std::initializer_list<std::pair<const char*, QVariant>> more = {})
    {
        const int i = put(tdb(), "TikZapas",
                          {{"ZTIKETU", t}, {"KURS", kurs}, {"STAV", stav}, {"TypSazky", 1}, {"Tip", QStringLiteral("1")},
                           {"DATUM", std::floor(now())}},
                          "KODUDALOSTI");
        for (const auto& [f, v] : more)
            tdb().exec(QStringLiteral("UPDATE TikZapas SET %1 = ? WHERE KODUDALOSTI = ?").arg(QLatin1String(f)), {v, i});
        return i;
    }
    QVariant tv(int t, const char* field)
    {
        return tdb().scalar(QStringLiteral("SELECT %1 FROM Tikety WHERE KODTIKETU = ?").arg(QLatin1String(field)), {t});
    }
    QVariant iv(int i, const char* field)
    {
        return tdb().scalar(QStringLiteral("SELECT %1 FROM TikZapas WHERE KODUDALOSTI = ?").arg(QLatin1String(field)), {i});
    }
    // Makes the ticket current in the store and evaluates it.
    TVysledekTiketu evaluate(int serie, int t, bool store_ = true)
    {
        EXPECT_TRUE(store->VyberSerii(serie));
        EXPECT_TRUE(store->VyberTiket(t));
        return SpoctiTiket(*store, store_);
    }

    int cze = 0;  // "Tipsport", country CZE, fee 8 per cent
    std::unique_ptr<TTicketStore> store;
};
