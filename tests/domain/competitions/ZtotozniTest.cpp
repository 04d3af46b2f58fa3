#include "domain/competitions/Ztotozni.h"
#include "domain/competitions/ZtotozniFixture.h"

namespace {

TEST_F(Ztotozni, KeptMemberDetailsWinOverTheReplacedOnes)
{
    put(db(), "INFOTYM", {{"KodTymu", kept}, {"Sidlo", QStringLiteral("Vršovice")}});
    put(db(), "INFOTYM", {{"KodTymu", old}, {"Sidlo", QStringLiteral("Praha")}});
    ZtotozniTymy(session(), kept, old);
    EXPECT_EQ(count(QStringLiteral("INFOTYM")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Sidlo FROM INFOTYM WHERE KodTymu = ?"), {kept}).toString(),
              QStringLiteral("Vršovice"));
}

// Ladder rows move for a tennis member only (then the club's players stay).
TEST_F(Ztotozni, LadderRowsMoveForATennisMember)
{
    fill(true);
    db().exec(QStringLiteral("UPDATE Souteze SET KodSport = 303"));
    ZtotozniTymy(session(), kept, old);
    EXPECT_EQ(count(QStringLiteral("Zebricek"), QStringLiteral("KodTymu = ?"), {old}), 0);
    // Series 8 had both: the kept member's row stays.
    EXPECT_EQ(count(QStringLiteral("Zebricek"), QStringLiteral("KodTymu = ?"), {kept}), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Poradi FROM Zebricek WHERE Serie = 8 AND KodTymu = ?"), {kept}).toInt(), 2);
    EXPECT_EQ(count(QStringLiteral("HRACI"), QStringLiteral("KodTymu = ?"), {old}), 1);
}

TEST_F(Ztotozni, LadderRowsStayForAFootballMember)
{
    fill(true);
    ZtotozniTymy(session(), kept, old);
    EXPECT_EQ(count(QStringLiteral("Zebricek"), QStringLiteral("KodTymu = ?"), {old}), 2);
    EXPECT_EQ(count(QStringLiteral("Zebricek"), QStringLiteral("KodTymu = ?"), {kept}), 1);
    EXPECT_EQ(count(QStringLiteral("HRACI"), QStringLiteral("KodTymu = ?"), {kept}), 1);
}

// A football member with ladder rows left cannot be deleted: the whole merge is undone.
}  // namespace
