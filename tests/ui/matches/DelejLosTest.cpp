// Creating the Berger schedule's matches through the match entry's rules in one transaction.
#include "ZapasFixture.h"

#include "domain/matches/LosFixture.h"
#include "ui/matches/DelejLos.h"
#include "platform/text/Text.h"

class DelejLosTest : public ZapasFixture {};

TEST_F(DelejLosTest, CreationIsAllOrNothing)
{
    QVector<TTymLosu> t = {{a, QStringLiteral("Alfa"), 1, 0, {}}, {b, QStringLiteral("Beta"), 2, 0, {}},
                           {c, QStringLiteral("Gama"), 3, 0, QStringLiteral("20:15")}};
    TKolaLosu k = kolaLosu(3, 3, day(2025, 3, 12));
    k.MuzuCas = true;
    k.Casy[1] = QStringLiteral("18:00");
    k.Casy[2] = QStringLiteral("x");
    k.Kola[1] = 10;
    const QVector<TZapasLosu> z = SestavBergera(t, k);
    EXPECT_EQ(VytvorZapasyLosu(*u, season, z), 3);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ? AND Odehrano = 0"), {season}), 3);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Kolo = 10")), 1);
    // Round 2's time does not read: no time; Gama's own time wins over the round's.
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Kolo = 2 AND (Cas IS NULL OR Cas = 0)")), 1);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("KodDom = ? AND ABS(Cas - ?) < 0.0001"),
                    {c, ztext::encodeTime(20, 15, 0)}),
              1);

    // A failing row leaves the season as it was.
    db().exec(QStringLiteral("CREATE TRIGGER zadny_los BEFORE INSERT ON Zapasy WHEN NEW.Kolo = 2"
                             " BEGIN SELECT RAISE(ABORT, 'zakázáno'); END"));
    EXPECT_ANY_THROW(VytvorZapasyLosu(*u, season, z));
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 3);
}
