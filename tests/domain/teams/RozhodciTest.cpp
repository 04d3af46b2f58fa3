// The referee register's rules: merging two records of one person, deleting a referee.
#include "domain/teams/RozhodciTest.h"

#include "domain/teams/Rozhodci.h"

namespace {

TEST_F(RozhodciTest, DeletedRefereeLeavesOtherOfficialsRowsConsistent)
{
    referee(1, "A", "A", liga);
    referee(2, "B", "B", liga);
    const int m1 = addMatch(sezona, tymy[0], tymy[1], day(2023, 8, 1), 1, 0);
    const int m2 = addMatch(sezona, tymy[2], tymy[3], day(2023, 8, 2), 1, 0);
    const int m3 = addMatch(sezona, tymy[0], tymy[3], day(2023, 8, 3), 1, 0);
    officials(m1, 1, 2);
    officials(m2, 2, 1, 1);
    officials(m3, 1, -1, -1, {}, 0, 2);
    VymazRozhodcihoZeZapasu(session(), 1);
    // Referee 1 was the only main referee of this match, so the whole row goes, although referee 2
    // is still entered in it as an assistant.
    EXPECT_EQ(count(QStringLiteral("RIZENO"), QStringLiteral("Zapas = ?"), {m1}), 0);
    // Where he only assisted, the row stays and both of his posts become -1.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Hlavni || ',' || Prvni || ',' || Druhy FROM RIZENO WHERE Zapas = ?"), {m2})
                  .toString(),
              QStringLiteral("2,-1,-1"));
    // A second main referee keeps the row alive. Hlavni becomes -1 and Hlavni2 stays in its own
    // column; it is not moved up.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Hlavni || ',' || Hlavni2 FROM RIZENO WHERE Zapas = ?"), {m3}).toString(),
              QStringLiteral("-1,2"));
}

// The check steps say what to ask; merging a record into itself is refused before anything runs.
TEST_F(RozhodciTest, MergeAndDeleteChecksNameThePeople)
{
    const int a = referee(1, "Adam", "Aleš", liga);
    const int b = referee(2, "Beneš", "Bohumil", liga);
    const int m = addMatch(sezona, tymy[0], tymy[1], day(2023, 8, 1), 1, 0);
    // Referee b holds two posts and a the third, so the merge has to rewrite each column, and a
    // ends up in all three.
    officials(m, b, a, b);

    EXPECT_TRUE(KontrolaZtotozneniRozhodcich(session(), a, a).SeSebou);
    EXPECT_FALSE(ZtotozniRozhodci(session(), a, a));
    const TKontrolaZtotozneni k = KontrolaZtotozneniRozhodcich(session(), a, b);
    EXPECT_FALSE(k.SeSebou);
    // The order of the arguments matters: the first referee is kept and the second one replaced.
    EXPECT_EQ(k.Ponechany, QStringLiteral("Adam, Aleš"));
    EXPECT_EQ(k.Nahrazeny, QStringLiteral("Beneš, Bohumil"));
    // The delete check puts the first name before the surname and uses no comma, unlike the merge
    // check.
    EXPECT_EQ(RozhodciKVymazani(session(), b), QStringLiteral("Bohumil Beneš"));
    // Codes 1 and 2 are taken, so the next is 3. Once the merge below has removed 2, that code is
    // given out again.
    EXPECT_EQ(DalsiKodRozhodciho(session()), 3);

    EXPECT_TRUE(ZtotozniRozhodci(session(), a, b));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Hlavni || ',' || Prvni || ',' || Druhy FROM RIZENO WHERE Zapas = ?"), {m})
                  .toString(),
              QStringLiteral("1,1,1"));
    EXPECT_EQ(count(QStringLiteral("ROZHODCI")), 1);
    EXPECT_EQ(DalsiKodRozhodciho(session()), 2);
}

}  // namespace
