// Page "Szczególy": a player's data and birth as the page shows them.
#include "domain/tips/TipDetaily.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(TipDetailyText, PlayerInfoAndBirth)
{
    TUdajeHrace u;
    u.Vyska = 178;
    u.Vaha = 72;
    u.Levak = 1;
    u.Podani = 198;
    EXPECT_EQ(InfoHrace(u, 4), QStringLiteral("(R) 178 cm   72 kg  (LH)  198 km/h"));
    u.Levak = -1;  // empty: neither hand
    EXPECT_EQ(InfoHrace(u, 2), QStringLiteral("(A) 178 cm   72 kg  198 km/h"));
    u.Levak = 0;
    u.Podani = 0;
    EXPECT_EQ(InfoHrace(u, 99), QStringLiteral("(U) 178 cm   72 kg  (RH)"));
    EXPECT_EQ(NarozeniHrace(u), QString());
    u.MistoNar = QStringLiteral("Brno");
    u.Narozen = double(QDate(1899, 12, 30).daysTo(QDate(1990, 5, 3)));
    EXPECT_EQ(NarozeniHrace(u), QStringLiteral("* 3.5.1990, Brno"));
}
