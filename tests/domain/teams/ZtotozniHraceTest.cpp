/*
 * Checks that merging two player records is done completely or not at all. SetUp spreads
 * references to players a and b over the tables that hold player codes, including rows that clash
 * once both have one code, and refs counts the rows still pointing to a code. The tests look at
 * those counts and at HRACI after a merge, after a failure forced by a trigger, and after refused
 * calls.
 */
#include "domain/teams/ZtotozniHrace.h"

#include "platform/db/Error.h"
#include "support/TestData.h"

namespace {

class ZtotozniHraceTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        a = put(db(), "HRACI", {{"Kod", 10}, {"KodSport", 1}, {"Prijmeni", QStringLiteral("Horák")}, {"Jmeno", QStringLiteral("Jiří")}}, "Kod");
        b = put(db(), "HRACI", {{"Kod", 11}, {"KodSport", 1}, {"Prijmeni", QStringLiteral("Horak")}, {"Jmeno", QStringLiteral("J.")}}, "Kod");
        const double d = day(2024, 7, 1);
        put(db(), "Prestupy", {{"Kod", a}, {"Zapsano", d}, {"OdKod", 1}, {"KamKod", 2}});
        // Both players have a transfer written on day d, so after the merge a would have two for
        // that day. The next row, 30 days later, has no counterpart.
        put(db(), "Prestupy", {{"Kod", b}, {"Zapsano", d}, {"OdKod", 3}, {"KamKod", 4}});
        put(db(), "Prestupy", {{"Kod", b}, {"Zapsano", d + 30}, {"OdKod", 2}, {"KamKod", 5}});
        // The two goals name both players with the roles swapped, so after the merge a stands in
        // Strelec and As2 of both.
        put(db(), "Goly", {{"Zapas", 1}, {"Cas", 10}, {"Strelec", b}, {"As2", a}});
        put(db(), "Goly", {{"Zapas", 1}, {"Cas", 20}, {"Strelec", a}, {"As2", b}});
        put(db(), "HRALI", {{"KodTymu", 2}, {"Hrac", b}, {"Kdy", d}});
        put(db(), "SESTAVY", {{"Zapas", 1}, {"Pozice", 1}, {"Hrac", b}});
        // Player b appears here only in ZaKoho, so a merge that followed Hrac alone would miss
        // this row.
        put(db(), "SESTAVY", {{"Zapas", 1}, {"Pozice", 12}, {"Hrac", 77}, {"ZaKoho", b}});
        put(db(), "Zraneni", {{"Hrac", b}, {"OdKdy", d}, {"Zraneni", 1}});
        put(db(), "FOTKY", {{"Kod", b}, {"MistoNar", QStringLiteral("Brno")}});
        put(db(), "Kadr", {{"Soutez", 5}, {"Tym", 2}, {"Hrac", b}});
        put(db(), "REPREZ", {{"Tym", 9}, {"Hrac", b}});
        // Both players are in team 9 of REPREZ, and only one row may be left after the merge.
        put(db(), "REPREZ", {{"Tym", 9}, {"Hrac", a}, {"Pozice", 3}});
    }
    // Counts rows, not mentions: a goal with the code in two columns adds one. The repeated ?1
    // uses a single bound value. The player's own HRACI row is not included, so the tests check it
    // separately.
    int refs(int code)
    {
        int n = count(QStringLiteral("Prestupy"), QStringLiteral("Kod = ?"), {code});
        n += db().scalar(QStringLiteral("SELECT COUNT(*) FROM Goly WHERE Strelec = ?1 OR As1 = ?1 OR As2 = ?1"), {code}).toInt();
        n += db().scalar(QStringLiteral("SELECT COUNT(*) FROM SESTAVY WHERE Hrac = ?1 OR ZaKoho = ?1"), {code}).toInt();
        for (const char* t : {"HRALI", "Zraneni", "Kadr", "REPREZ"})
            n += count(QLatin1String(t), QStringLiteral("Hrac = ?"), {code});
        n += count(QStringLiteral("FOTKY"), QStringLiteral("Kod = ?"), {code});
        return n;
    }
    int a = 0, b = 0;
};

TEST_F(ZtotozniHraceTest, EverythingMovesOntoTheKeptPlayer)
{
    ASSERT_TRUE(ZtotozniHrace(session(), a, b).Hotovo);
    EXPECT_EQ(refs(b), 0);
    EXPECT_EQ(count(QStringLiteral("HRACI"), QStringLiteral("Kod = ?"), {b}), 0);
    // A's transfer of the same day stays; B's other transfer is A's now.
    EXPECT_EQ(count(QStringLiteral("Prestupy"), QStringLiteral("Kod = ?"), {a}), 2);
    // An OdKod of 1 is a's own value; b's transfer of that day had 3.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OdKod FROM Prestupy WHERE Kod = ? AND Zapsano = ?"), {a, day(2024, 7, 1)}).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Goly WHERE Strelec = ?1 AND As2 = ?1"), {a}).toInt(), 2);
    EXPECT_EQ(count(QStringLiteral("REPREZ")), 1);
    EXPECT_EQ(count(QStringLiteral("FOTKY"), QStringLiteral("Kod = ?"), {a}), 1);
    // The name that disappeared is kept under the code of the remaining player, as surname and
    // first name joined by a semicolon.
    EXPECT_EQ(count(QStringLiteral("Dupl"), QStringLiteral("Co = 1 AND Kod1 = ? AND Kod2 = 0 AND Nazev = ?"),
                    {a, QStringLiteral("Horak;J.")}),
              1);
}

TEST_F(ZtotozniHraceTest, FailureInTheLineUpStepLeavesEveryTable)
{
    const int before = refs(b);
    db().exec(QStringLiteral("CREATE TRIGGER zlom BEFORE UPDATE ON SESTAVY BEGIN SELECT RAISE(ABORT, 'zlom'); END"));
    const TZtotozneniHracu v = ZtotozniHrace(session(), a, b);
    EXPECT_FALSE(v.Hotovo);
    // Chyba sets a database error apart from a refusal. The error comes back in the result with a
    // message and is not thrown to the caller.
    EXPECT_TRUE(v.Chyba);
    EXPECT_TRUE(v.Zprava.contains(QStringLiteral("Ztotožnění hráčů se nezdařilo")));
    // An equal count shows that whatever was moved before the trigger fired is back with b.
    EXPECT_EQ(refs(b), before);
    EXPECT_EQ(count(QStringLiteral("HRACI")), 2);
    EXPECT_EQ(count(QStringLiteral("Dupl")), 0);
}

TEST_F(ZtotozniHraceTest, APlayerWithHimselfIsRefused)
{
    // Refusals, not database errors: the window shows them as information.
    struct Pripad { int b; const char* zprava; };
    // No HRACI row has the code 4242, so this case stands for a player who does not exist.
    for (const Pripad& p : {Pripad{a, "se sebou samým"}, Pripad{4242, "Hráč nenalezen !"}}) {
        const TZtotozneniHracu v = ZtotozniHrace(session(), a, p.b);
        EXPECT_FALSE(v.Hotovo) << p.zprava;
        EXPECT_FALSE(v.Chyba) << p.zprava;
        EXPECT_TRUE(v.Zprava.contains(QString::fromUtf8(p.zprava))) << v.Zprava.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("HRACI")), 2);
}

}  // namespace
