/*
 * Checks the list of points schemes: adding one by name, listing them by name, and deleting one
 * together with its points per place.
 */
#include "domain/competitions/LigaBody.h"

#include "platform/db/Database.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

class BodovaniData : public DataTest {
protected:
    // Place m gets 30 - m points, so the first has 29; with rows = 0 the scheme is a name without
    // points.
    int scheme(const QString& name, int rows)
    {
        const int kod = put(db(), "Bodovani", {{"Bodovani", name}}, "Kod");
        for (int m = 1; m <= rows; ++m)
            db().exec(QStringLiteral("INSERT INTO LigaBody (Kod, Misto, Body) VALUES (?, ?, ?)"), {kod, m, 30 - m});
        return kod;
    }
};

TEST_F(BodovaniData, SchemesByNameAndNamesCutToTheField)
{
    const int f1 = scheme(QStringLiteral("F1"), 0);
    const QString dlouhy(45, QLatin1Char('x'));
    // The name is cut from 45 to 40 characters and returned as stored, so a caller can find the
    // new scheme by it.
    EXPECT_EQ(PridejBodovani(session(), dlouhy), QString(40, QLatin1Char('x')));
    PridejBodovani(session(), QStringLiteral("MotoGP"));
    const auto seznam = SeznamBodovani(session());
    ASSERT_EQ(seznam.size(), 3);
    EXPECT_EQ(seznam[0], qMakePair(f1, QStringLiteral("F1")));
    EXPECT_EQ(seznam[1].second, QStringLiteral("MotoGP"));
    EXPECT_EQ(seznam[2].second, QString(40, QLatin1Char('x')));
}

TEST_F(BodovaniData, DeletingASchemeTakesItsPoints)
{
    const int f1 = scheme(QStringLiteral("F1"), 3);
    const int moto = scheme(QStringLiteral("MotoGP"), 2);
    SmazBodovani(session(), f1);
    EXPECT_EQ(count(QStringLiteral("Bodovani")), 1);
    EXPECT_EQ(count(QStringLiteral("LigaBody")), 2);
    // Both remaining rows belong to the other scheme, so the three of the deleted one went with
    // it.
    EXPECT_EQ(count(QStringLiteral("LigaBody"), QStringLiteral("Kod = ?"), {moto}), 2);
}

}  // namespace
