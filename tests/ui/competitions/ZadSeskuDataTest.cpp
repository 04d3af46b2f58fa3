// A member's deletion from the groupings editor: the question, what still holds the member,
// and the pairs a player is in.
#include "domain/competitions/SeskupeniDataFixture.h"
#include "ui/competitions/ZadSesku.h"

#include "support/DialogResponder.h"

namespace {

TEST_F(SeskupeniData, DeletionGuardsNameWhatHoldsTheMember)
{
    const int s = addSeason(fotbal, QStringLiteral("Liga 2024"));
    const int kod = member(QStringLiteral("Slavia"));
    struct Case { const char* sql; QString message; };
    // Each statement is bound to the season first and the member second, so ?1 lands in Soutez, or
    // in Serie for the last case. The message fragment says which table was found to hold the
    // member.
    const QList<Case> cases = {
        {"INSERT INTO Tymy (Soutez, KodTymu) VALUES (?1, ?2)", QStringLiteral("ze soutěže \"Liga 2024\"")},
        {"INSERT INTO Poradi (Soutez, KodTymu) VALUES (?1, ?2)", QStringLiteral("ze soutěže \"Liga 2024")},
        {"INSERT INTO Zebricek (Serie, KodTymu) VALUES (?1, ?2)", QStringLiteral("ze žebříčku.")},
    };
    for (const Case& c : cases) {
        // Rows of the previous case have to go first. With two holders present at once, the
        // refusal could name the other one and the case would prove nothing.
        for (const char* table : {"Tymy", "Poradi", "Zebricek"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        db().exec(QString::fromLatin1(c.sql), {s, kod});
        DialogResponder dialogs;
        dialogs.expectMessage(QStringLiteral("Chcete opravdu smazat \"Slavia\""), mrYes);
        dialogs.expectMessage(QStringLiteral("Nejdříve musíte vymazat tým \"Slavia\" ") + c.message);
        EXPECT_FALSE(MuzeSmazatClena(kod, QStringLiteral("Slavia"), false, true)) << c.sql;
    }
    // The Zebricek row of the last case still holds the member here. Answering No ends the matter
    // before that is reported, so just the question is expected.
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Chcete opravdu smazat"), mrNo);
    EXPECT_FALSE(MuzeSmazatClena(kod, QStringLiteral("Slavia"), false, true));
    // With nothing holding the member and the last argument false, deletion is allowed and no
    // question is queued.
    db().exec(QStringLiteral("DELETE FROM Zebricek"));
    EXPECT_TRUE(MuzeSmazatClena(kod, QStringLiteral("Slavia"), false, false));
}

TEST_F(SeskupeniData, PlayerInAPairKeepsBothWhenThePairIsKept)
{
    const int hrac = member(QStringLiteral("Novák"));
    const int druhy = member(QStringLiteral("Dvořák"));
    const int par = member(QStringLiteral("Novák / Dvořák"));
    // The player under test stands in Druhy, so a lookup that compared Prvni alone would miss the
    // pair.
    put(db(), "Ctyrhry", {{"KodDvojky", par}, {"Prvni", druhy}, {"Druhy", hrac}});
    {
        // No keeps the pair, and the player then has to stay as well: the second message says so
        // and the result is false. Both the Ctyrhry row and the pair's own member row must
        // survive.
        DialogResponder dialogs;
        dialogs.expectMessage(QStringLiteral("Hráč je zapsán ve dvojici"), mrNo);
        dialogs.expectMessage(QStringLiteral("Nejprve je nutno odstranit pár"));
        EXPECT_FALSE(MuzeSmazatClena(hrac, QStringLiteral("Novák"), true, false));
    }
    EXPECT_EQ(count(QStringLiteral("Ctyrhry")), 1);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Kod = ?"), {par}), 1);
    {
        // Accepting removes the pair in both places, its Ctyrhry row and its TYMSESK row, before
        // true is returned.
        DialogResponder dialogs;
        dialogs.expectMessage(QStringLiteral("Hráč je zapsán ve dvojici"), mrOk);
        EXPECT_TRUE(MuzeSmazatClena(hrac, QStringLiteral("Novák"), true, false));
    }
    EXPECT_EQ(count(QStringLiteral("Ctyrhry")), 0);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Kod = ?"), {par}), 0);
}

}  // namespace
