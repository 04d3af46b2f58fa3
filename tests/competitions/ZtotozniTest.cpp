/*
 * Merges one member of a grouping into another and checks that the references in the database
 * follow. fill() writes rows for the replaced member, the merge runs, and refs() counts the rows
 * that point at a code. ZtotozniTymy moves the references and throws on a database error;
 * DokonciZtotozneni also removes the replaced member, records its name in Dupl, and answers a
 * failure with a message and false. A merge that fails leaves the references as they were. The
 * sport decides whether ladder rows or the club's players move.
 */
#include "competitions/SeasonFixture.h"
#include "ui/competitions/ZadSesku.h"
#include "domain/competitions/Ztotozni.h"

#include "platform/db/Error.h"
#include "support/DialogResponder.h"

namespace {

// Two members of one grouping with rows in every table that holds a member code: `kept` stays,
// `old` is replaced.
class Ztotozni : public SeasonFixture {
protected:
    void SetUp() override
    {
        SeasonFixture::SetUp();
        sesk = addGrouping(QStringLiteral("Česko"), fotbal);
        kept = addMember(QStringLiteral("SK Slavia Praha"), sesk);
        old = addMember(QStringLiteral("Slavia"), sesk);
        other = addMember(QStringLiteral("Sparta"), sesk);
        // fill() enters both members in spolecna but only the replaced one in vlastni, so the
        // first tests a clash of entries and the second a plain move.
        spolecna = addSeason(fotbal, QStringLiteral("Liga 2023"), 2023);
        vlastni = addSeason(fotbal, QStringLiteral("Liga 2024"), 2024);
        liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {vlastni}).toInt();
    }

    // Rows of the replaced member in all the tables.
    void fill(bool ladder = false)
    {
        auto& d = db();
        // Tables with two member columns get the old code once in each, so a merge that handled
        // only one of the columns would leave a reference behind.
        put(d, "Ctyrhry", {{"KodDvojky", 900}, {"Prvni", old}, {"Druhy", other}});
        put(d, "Ctyrhry", {{"KodDvojky", 901}, {"Prvni", other}, {"Druhy", old}});
        put(d, "TymyLig", {{"KodLigy", liga}, {"KodTymu", old}});
        // Rows at KodyMimoZamenu are meant to stay on the old code, and refs() leaves them out by
        // its strict less-than.
        put(d, "TymyLig", {{"KodLigy", KodyMimoZamenu}, {"KodTymu", old}});
        for (int s : {spolecna, vlastni})
            put(d, "Tymy", {{"Soutez", s}, {"KodTymu", old}});
        put(d, "Tymy", {{"Soutez", spolecna}, {"KodTymu", kept}, {"Misto", 3}});
        put(d, "Tymy", {{"Soutez", KodyMimoZamenu}, {"KodTymu", old}});
        addMatch(vlastni, old, other, day(2024, 8, 1), 2, 1);
        addMatch(vlastni, other, old, day(2024, 9, 1), 0, 0);
        put(d, "Goly", {{"Zapas", 1}, {"Cas", 10}, {"Tym", old}});
        put(d, "SESTAVY", {{"Zapas", 1}, {"Pozice", 1}, {"Tym", old}});
        put(d, "Vylouc", {{"KodZapasu", 1}, {"Tym", old}});
        put(d, "HRALI", {{"KodTymu", old}, {"Hrac", 55}, {"Kdy", day(2024, 1, 1)}});
        put(d, "Prestupy", {{"Kod", 55}, {"Zapsano", day(2024, 1, 1)}, {"OdKod", old}, {"KamKod", other}});
        put(d, "Prestupy", {{"Kod", 56}, {"Zapsano", day(2024, 1, 2)}, {"OdKod", other}, {"KamKod", old}});
        put(d, "HRACI", {{"Kod", 55}, {"Prijmeni", QStringLiteral("Novák")}, {"KodTymu", old}});
        put(d, "Poradi", {{"Soutez", vlastni}, {"KodTymu", old}, {"Misto", 1}});
        put(d, "SkupTymy", {{"KodSkupiny", 40}, {"KodTymu", old}});
        put(d, "INFOTYM", {{"KodTymu", old}, {"Sidlo", QStringLiteral("Praha")}});
        put(d, "Infoteni", {{"KodTymu", old}, {"MistoNar", QStringLiteral("Praha")}});
        if (ladder) {
            // Series 7 has only the old member, so its row can move; series 8 has both, with
            // places 9 and 2 to show which row survived.
            put(d, "Zebricek", {{"Serie", 7}, {"KodTymu", old}, {"Poradi", 4}});
            put(d, "Zebricek", {{"Serie", 8}, {"KodTymu", old}, {"Poradi", 9}});
            put(d, "Zebricek", {{"Serie", 8}, {"KodTymu", kept}, {"Poradi", 2}});
        }
    }

    // Counts the rows that point at the code, without the reserved leagues and seasons. In the
    // two-column tables a row counts once even if both columns hold the code.
    int refs(int code)
    {
        static const QStringList checks = {
            "SELECT COUNT(*) FROM Ctyrhry WHERE Prvni = ? OR Druhy = ?",
            "SELECT COUNT(*) FROM Zapasy WHERE KodDom = ? OR KodHos = ?",
            "SELECT COUNT(*) FROM Prestupy WHERE OdKod = ? OR KamKod = ?",
        };
        int n = 0;
        for (const QString& c : checks)
            n += db().scalar(c, {code, code}).toInt();
        for (const char* t : {"Goly", "SESTAVY", "Vylouc"})
            n += count(QLatin1String(t), QStringLiteral("Tym = ?"), {code});
        for (const char* t : {"HRALI", "HRACI", "Poradi", "SkupTymy", "INFOTYM", "Infoteni", "Zebricek"})
            n += count(QLatin1String(t), QStringLiteral("KodTymu = ?"), {code});
        n += count(QStringLiteral("TymyLig"), QStringLiteral("KodTymu = ? AND KodLigy < ?"), {code, KodyMimoZamenu});
        n += count(QStringLiteral("Tymy"), QStringLiteral("KodTymu = ? AND Soutez < ?"), {code, KodyMimoZamenu});
        return n;
    }

    int sesk = 0, kept = 0, old = 0, other = 0, spolecna = 0, vlastni = 0, liga = 0;
};

TEST_F(Ztotozni, EveryReferenceMovesAndTheReplacedMemberGoes)
{
    fill();
    DialogResponder dialogs;
    ASSERT_TRUE(DokonciZtotozneni(kept, sesk, old, QStringLiteral("Slavia")));

    EXPECT_EQ(refs(old), 0);
    // Ctyrhry, Zapasy and Prestupy give two each, which makes 6; Goly, SESTAVY and Vylouc bring it
    // to 9, six of the KodTymu tables to 15, TymyLig to 16 and the two seasons in Tymy to 18.
    // Zebricek is empty in this test.
    EXPECT_EQ(refs(kept), 18);
    // Both played the common season: the replaced entry went, the kept one is untouched.
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {spolecna}), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Misto FROM Tymy WHERE Soutez = ? AND KodTymu = ?"), {spolecna, kept}).toInt(), 3);
    // Entries with the reserved codes stay on the replaced code.
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ? AND KodTymu = ?"), {KodyMimoZamenu, old}), 1);
    EXPECT_EQ(count(QStringLiteral("TymyLig"), QStringLiteral("KodLigy = ? AND KodTymu = ?"), {KodyMimoZamenu, old}), 1);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Kod = ?"), {old}), 0);
    EXPECT_EQ(count(QStringLiteral("Dupl"), QStringLiteral("Co = 2 AND Nazev = ? AND Kod1 = ? AND Kod2 = ? AND NOT Puvodne"),
                    {QStringLiteral("Slavia"), sesk, kept}),
              1);
    // The kept member's own details win; the football member's players move with the club.
    EXPECT_EQ(count(QStringLiteral("HRACI"), QStringLiteral("KodTymu = ?"), {kept}), 1);
}

TEST_F(Ztotozni, KeptMemberDetailsWinOverTheReplacedOnes)
{
    put(db(), "INFOTYM", {{"KodTymu", kept}, {"Sidlo", QStringLiteral("Vršovice")}});
    put(db(), "INFOTYM", {{"KodTymu", old}, {"Sidlo", QStringLiteral("Praha")}});
    ZtotozniTymy(session(), kept, old);
    // Both members had a row, so the old one has to be dropped and not moved; one row with the
    // kept member's Sidlo remains.
    EXPECT_EQ(count(QStringLiteral("INFOTYM")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Sidlo FROM INFOTYM WHERE KodTymu = ?"), {kept}).toString(),
              QStringLiteral("Vršovice"));
}

// Ladder rows move for a tennis member only (then the club's players stay).
TEST_F(Ztotozni, LadderRowsMoveForATennisMember)
{
    fill(true);
    // Changing the sport of the seasons is enough for the merge to treat the member as a tennis
    // one.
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
TEST_F(Ztotozni, RefusedDeletionUndoesTheMerge)
{
    fill(true);
    DialogResponder dialogs;
    // The ladder rows still on the old code block its deletion, which brings two messages: one
    // about the ladder and one that the merge was not carried out.
    dialogs.expectMessage(QStringLiteral("ze žebříčku"));
    dialogs.expectMessage(QStringLiteral("Ztotožnění nebylo provedeno"));
    EXPECT_FALSE(DokonciZtotozneni(kept, sesk, old, QStringLiteral("Slavia")));
    EXPECT_EQ(refs(kept), 2);  // its own season entry and ladder row
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Kod = ?"), {old}), 1);
    EXPECT_EQ(count(QStringLiteral("Dupl")), 0);
}

TEST_F(Ztotozni, FailureAtTheGroupStepLeavesNothing)
{
    fill();
    const int before = refs(old);
    // In SQLite RAISE(ABORT) undoes just the failing statement, so the unchanged count shows that
    // updates made to other tables before it were rolled back too. The trigger stays for the
    // second half, where the same failure has to end in a message and false instead of an
    // exception.
    db().exec(QStringLiteral("CREATE TRIGGER zlom BEFORE UPDATE ON SkupTymy BEGIN SELECT RAISE(ABORT, 'zlom'); END"));
    EXPECT_THROW(ZtotozniTymy(session(), kept, old), zdb::DbError);
    EXPECT_EQ(refs(old), before);

    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Ztotožnění se nezdařilo"));
    EXPECT_FALSE(DokonciZtotozneni(kept, sesk, old, QStringLiteral("Slavia")));
    EXPECT_EQ(refs(old), before);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Kod = ?"), {old}), 1);
    EXPECT_EQ(count(QStringLiteral("Dupl")), 0);
}

TEST_F(Ztotozni, MergeIntoItselfDoesNothing)
{
    fill();
    const int before = refs(old);
    ZtotozniTymy(session(), old, old);
    // With the same code on both sides, deleting the replaced member would remove the kept one, so
    // the call has to refuse and leave the rows alone.
    EXPECT_FALSE(DokonciZtotozneni(old, sesk, old, QStringLiteral("Slavia")));
    EXPECT_EQ(refs(old), before);
}

}  // namespace
