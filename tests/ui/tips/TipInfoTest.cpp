// Page "Seria, notatki": the result strips, the fixture's note and both teams' series lists.
#include "ui/FormRegistry.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/OddsData.h"
#include "ui/tips/TipOknoTest.h"
#include "ui/tips/Tip.h"
#include "domain/tips/TipInfo.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Tests the page with result strips, the note and the series lists on matches between two teams,
// Alfa and Beta. SetUp() gives the base season a fixed league, competition and year, and
// dalsiSezona() adds other years of the same competition. otevri() shows the window on a given
// match and selects both teams, after which the tests switch to the page and read its widgets.
// Notes are checked in the database as well, through the raw blob that koment() returns.
class TipInfoTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        zdb::Query q(&db());
        q.setSql(QStringLiteral("UPDATE Souteze SET Liga = 5, Sout = 9, Sezona = 2024 WHERE \"Kod souteze\" = ?"));
        q.setParams({season});
        q.execSQL();
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
    }
    int dalsiSezona(int rok)
    {
        // The new season shares league 5 with the base season, and Sout 9 is added by the update
        // below. The strips treat seasons that agree in both as years of one competition.
        const int s = addSeason(count(QStringLiteral("SPORTY")), QStringLiteral("Liga %1").arg(rok), rok, 5);
        zdb::Query q(&db());
        q.setSql(QStringLiteral("UPDATE Souteze SET Sout = 9 WHERE \"Kod souteze\" = ?"));
        q.setParams({s});
        q.execSQL();
        return s;
    }
    QByteArray koment(int zapas)
    {
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT Koment FROM Zapasy WHERE KodZapasu = ?"));
        q.setParams({zapas});
        q.open();
        return q.field(QStringLiteral("Koment")).asBytes();
    }
    TTipovani* otevri(int jdiNa)
    {
        TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, jdiNa, false, false);
        t->Show();
        // The items carry team codes as their data, so the teams are found by code and not by
        // their position in the list.
        t->Domaci->setCurrentIndex(t->Domaci->findData(alfa));
        t->Hoste->setCurrentIndex(t->Hoste->findData(beta));
        return t;
    }

    int alfa = 0, beta = 0;
};

}  // namespace

TEST_F(TipInfoTest, StripsOfThreeSeasonsWithHints)
{
    DialogResponder dialogs;
    addMatch(season, alfa, beta, now() - 30, 2, 0);
    const int remiza = addMatch(season, beta, alfa, now() - 20, 1, 1);
    zdb::Query q(&db());
    q.setSql(QStringLiteral("UPDATE Zapasy SET Vysledek = X'14' WHERE KodZapasu = ?"));
    q.setParams({remiza});
    q.execSQL();
    addMatch(season, beta, alfa, now() - 10, 3, 0);
    addMatch(dalsiSezona(2023), alfa, beta, now() - 400, 0, 1);
    // A year without any match, which must still get its own row.
    dalsiSezona(2022);
    const int fixture = addMatch(season, alfa, beta, now() + 2);
    TTipovani* t = otevri(fixture);
    t->Stranky->setCurrentWidget(t->StrInfo);
    StringGrid* g = t->PrehledD;
    ASSERT_EQ(g->rowCount(), 3);
    // Signs are seen from Alfa's side, oldest match first: the 2:0 at home is "+", the 1:1 away is
    // "0V" and the 0:3 away is "-V". V marks an away match.
    EXPECT_EQ(g->rowTexts(0).mid(0, 4), QStringList({QStringLiteral("2024"), QStringLiteral("+"), QStringLiteral("0V"),
                                                    QStringLiteral("-V")}));
    // cells() takes the column first: this is column 1 of row 1, the home loss 0:1 in 2023.
    EXPECT_EQ(g->cells(1, 1), QStringLiteral("-"));
    EXPECT_EQ(g->cells(0, 2), QStringLiteral("2022"));
    QString hint;
    // The hint takes the row first, the other way round than cells(). Row 0, column 2 is the draw
    // at Beta.
    g->onGridHint(0, 2, hint);
    // Dates are day numbers counted from 30 December 1899. The cast drops the time of day.
    const QDate d = QDate(1899, 12, 30).addDays(qint64(now() - 20));
    EXPECT_EQ(hint, QStringLiteral("    ") + d.toString(QStringLiteral("d.M.yy")) + QStringLiteral(" Beta - Alfa 1:1NP"));
}

TEST_F(TipInfoTest, NoteIsSavedOnlyAfterTypingAndKeepsSetsAndPlace)
{
    DialogResponder dialogs;
    const int fixture = addMatch(season, alfa, beta, now() + 2);
    TVyslTenis sety{};
    AppendSetScore(306, sety, QStringLiteral("6-4"));
    // One blob packs the set scores, the note and the place (3). Its exact bytes are kept to
    // compare with the stored ones later.
    const QByteArray puvodni = WriteMatchBlob(sety, QStringLiteral("stará"), 3);
    zdb::Query q(&db());
    q.setSql(QStringLiteral("UPDATE Zapasy SET Koment = ? WHERE KodZapasu = ?"));
    q.setParams({puvodni, fixture});
    q.execSQL();
    TTipovani* t = otevri(fixture);
    t->Stranky->setCurrentWidget(t->StrInfo);
    EXPECT_EQ(t->Poznamky->toPlainText(), QStringLiteral("stará"));
    // Leaving an untouched note must not rewrite the blob, so the bytes have to be identical and
    // not merely equal in meaning.
    t->PoznamkyExit();  // leaving without typing
    EXPECT_EQ(koment(fixture), puvodni);

    const QString dlouha = QString(5000, QLatin1Char('x'));
    // Setting the text from code counts as an edit here, so the next exit saves it. At 5000
    // characters it also shows that a long note is not cut.
    t->Poznamky->setPlainText(dlouha);
    t->PoznamkyExit();
    TVyslTenis cteneSety{};
    QString text;
    int misto = 0;
    ReadMatchBlob(koment(fixture), cteneSety, text, misto);
    EXPECT_EQ(text, dlouha);
    // The save replaces the note alone. The place and the number of sets are carried over from the
    // old blob.
    EXPECT_EQ(misto, 3);
    EXPECT_EQ(cteneSety.Pocet, sety.Pocet);

    // A character Windows-1250 cannot hold is replaced and named.
    dialogs.expectMessage(QStringLiteral("☃"));
    t->Poznamky->setPlainText(QStringLiteral("sníh ☃"));
    t->PoznamkyExit();
    ReadMatchBlob(koment(fixture), cteneSety, text, misto);
    EXPECT_TRUE(text.startsWith(QStringLiteral("sníh ")));
    // Only the loss of the character is checked, not which one replaces it.
    EXPECT_FALSE(text.contains(QChar(0x2603)));
}

TEST_F(TipInfoTest, SeriesListsOfBothTeams)
{
    DialogResponder dialogs;
    // Three wins on successive days form one unbroken run for Alfa and, from the other side, a run
    // of losses for Beta.
    for (int i = 0; i < 3; ++i)
        addMatch(season, alfa, beta, now() - 30 + i, 2, 0);
    const int fixture = addMatch(season, alfa, beta, now() + 2);
    TTipovani* t = otevri(fixture);
    t->Stranky->setCurrentWidget(t->StrInfo);
    ASSERT_GE(t->TXTDC->count(), 1);
    // The run of three is still the latest thing that happened, as the fixture has no result.
    // Nothing has followed such a run yet, and the text says so.
    EXPECT_EQ(t->TXTDC->item(0)->text(), QStringLiteral("Po sérii 3 výher: dosud nenastalo"));
    EXPECT_EQ(t->LTXTDD->text(), QStringLiteral("Alfa - doma"));
    EXPECT_EQ(t->TXTHC->item(0)->text(), QStringLiteral("Po sérii 3 proher: dosud nenastalo"));
}
