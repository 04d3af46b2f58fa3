#pragma once
// Played matches of a competition with one bookmaker's odds of 1, 0 and 2, for the computed
// odds of page "Kursy" and how odds ended.
#include "domain/tips/TipKursy.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "support/OddsData.h"

// Decimal points as the locale writes them.
inline QString dec(QString s)
{
    return s.replace(QLatin1Char('.'), ztext::decimalSeparator());
}

class TipKursyTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        session().Choice.TedKancl = kancl;
        sql(QStringLiteral("UPDATE Souteze SET Sout = 7 WHERE \"Kod souteze\" = ?"), {season});
        dotaz.Sout = 7;
        dotaz.Sezona = 2024;
        dotaz.DoDatumu = now() + 100;
        dotaz.Domaci = home;
        dotaz.Hoste = away;
    }
    void sql(const QString& text, const QVariantList& params = {})
    {
        zdb::Query q(&db());
        q.setSql(text);
        q.setParams(params);
        q.execSQL();
    }
    // A played match with the bookmaker's odds of 1, 0 and 2.
    int zapas(int sezona, int d, int h, double datum, int gd, int gh, double k1, double k0 = 3.4, double k2 = 3.1,
              int vysledek = 0)
    {
        const int z = addMatch(sezona, d, h, datum, gd, gh);
        if (vysledek)
            sql(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"),
                {QByteArray(1, char(vysledek)), z});
        if (k1 > 0)
            addOdds(z, kancl, 1, datum - 1, odds(k1, k0, k2, 1.2, 1.6, 1.3));
        return z;
    }
    int kancl = 0;
    TKursyDotaz dotaz;
};
