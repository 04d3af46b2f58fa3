// Finishing a merge from the groupings editor: the member goes, or the user is told why nothing changed.
#include "domain/competitions/ZtotozniFixture.h"
#include "ui/competitions/ZadSesku.h"

#include "platform/db/Error.h"
#include "support/DialogResponder.h"

namespace {

TEST_F(Ztotozni, EveryReferenceMovesAndTheReplacedMemberGoes)
{
    fill();
    DialogResponder dialogs;
    ASSERT_TRUE(DokonciZtotozneni(kept, sesk, old, QStringLiteral("Slavia")));

    EXPECT_EQ(refs(old), 0);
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

TEST_F(Ztotozni, RefusedDeletionUndoesTheMerge)
{
    fill(true);
    DialogResponder dialogs;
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
    EXPECT_FALSE(DokonciZtotozneni(old, sesk, old, QStringLiteral("Slavia")));
    EXPECT_EQ(refs(old), before);
}

}  // namespace
