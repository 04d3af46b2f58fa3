// The final ranking entry: the result text as a number, points by place from the series'
// scheme, participants joining the season, and the participant lists.
#include "domain/standings/StandingsFixture.h"

#include "ui/FormRegistry.h"
#include "platform/ui/DataGrid.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/ZadPoradi.h"
#include "support/DialogResponder.h"
#include "store/Session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

class ZadPoradiTest : public StandingsTest {
protected:
    void SetUp() override
    {
        StandingsTest::SetUp();
        // Reads s at the time of the call, so the hook may be set before newSeason.
        SousedeSoutezi.AktualniSoutez = [this] { return s; };
        newSeason(67);
        a = team("Alfa");
        b = team("Beta");
    }
    void TearDown() override
    {
        okno.reset();
        SousedeSoutezi.AktualniSoutez = nullptr;
        StandingsTest::TearDown();
    }
    // Opens a fresh window, replacing any earlier one, and activates it so that the lists and the
    // first free place are filled in.
    TFZadPoradi& otevri()
    {
        okno = std::make_unique<TFZadPoradi>();
        okno->FormActivate();
        return *okno;
    }
    // findData gives -1 for a code that is not offered, which would leave the list with nothing
    // selected; a test that depends on the entry checks it first.
    void vyber(int kod) { okno->EKdo->setCurrentIndex(okno->EKdo->findData(kod)); }
    // A column name cannot be bound as a parameter, so it is put into the text; the season and the
    // participant are bound. The result is null when there is no such row.
    QVariant pole(const char* f, int kod)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Poradi WHERE Soutez = ? AND KodTymu = ?").arg(QLatin1String(f)),
                           {s, kod});
    }
    int a = 0, b = 0;
    std::unique_ptr<TFZadPoradi> okno;
};

TEST_F(ZadPoradiTest, RowsTakeTheSeriesPointsForTheirPlace)
{
    const int schema = 4;
    // The scheme knows only the first place, which lets the second row below show what happens to
    // a place without points.
    put(db(), "LigaBody", {{"Kod", schema}, {"Misto", 1}, {"Body", 25.0}});
    const int serial = put(db(), "Serial", {{"Serial", QStringLiteral("Pohár")}, {"Bodovani", schema}}, "Kod");
    put(db(), "SerialSout", {{"Kod", serial}, {"Soutez", s}});
    otevri();
    EXPECT_EQ(okno->Caption(), QStringLiteral("Pořadí - Liga 1"));
    // Both teams of the season wait for a place. After a row is added its participant leaves the
    // list and the offered place rises from 1 to 2.
    EXPECT_EQ(okno->EKdo->count(), 2);
    EXPECT_EQ(okno->EPor->value(), 1);
    vyber(b);
    okno->EVysl->setText(QStringLiteral("1:02,5"));
    okno->BPridatClick();
    EXPECT_DOUBLE_EQ(pole("Body", b).toDouble(), 25.0);
    // The part before the colon moves two digits up, 1 * 100 + 2 = 102, and the 5 after the comma
    // adds 0.005, not 0.5.
    EXPECT_NEAR(pole("Vysl", b).toDouble(), 102.005, 1e-9);
    EXPECT_EQ(okno->EKdo->count(), 1);
    EXPECT_EQ(okno->EPor->value(), 2);
    // Place 2 has no points in the scheme: none.
    vyber(a);
    okno->BPridatClick();
    EXPECT_TRUE(pole("Body", a).isNull() || pole("Body", a).toDouble() == 0);
    EXPECT_EQ(okno->Mriz->recordCount(), 2);
}

TEST_F(ZadPoradiTest, NoPlaceShowsDashAndANewParticipantJoinsSeasonAndLeague)
{
    const int c = addTeam(QStringLiteral("Gama"));
    // Gama is in neither the season nor its league. Giving the league Gama's grouping is what
    // makes the team appear in the wider list.
    const int sesk = TeamGrouping(Ses(), c);
    db().exec(QStringLiteral("UPDATE LIGY SET Seskupeni = ? WHERE \"Kod ligy\" = ?"), {sesk, CompetitionLeague(Ses(), s)});
    otevri();
    okno->Vyber->setCurrentIndex(1);   // every member of the grouping
    ASSERT_GE(okno->EKdo->findData(c), 0);
    vyber(c);
    // 10000 stands for no place: it is stored as it is, and the grid shows a dash for it.
    okno->EPor->setValue(10000);
    okno->BPridatClick();
    EXPECT_EQ(pole("Misto", c).toInt(), 10000);
    EXPECT_EQ(okno->Mriz->displayText(0, 1), QStringLiteral("-"));
    // Adding the ranking row also enters the team in the season and in the league.
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ? AND KodTymu = ?"), {s, c}), 1);
    EXPECT_EQ(count(QStringLiteral("TymyLig"), QStringLiteral("KodTymu = ?"), {c}), 1);
    // Deleting the row takes the participant out of the season.
    okno->Poradi->first();
    // Works on the current record, hence the step to the first one before it.
    okno->SmazRadek();
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ? AND KodTymu = ?"), {s, c}), 0);
    EXPECT_EQ(count(QStringLiteral("Poradi"), QStringLiteral("Soutez = ?"), {s}), 0);
}

TEST_F(ZadPoradiTest, AllMembersNeedAGroupingAndBadPointsAreRefused)
{
    db().exec(QStringLiteral("UPDATE LIGY SET Seskupeni = 0 WHERE \"Kod ligy\" = ?"), {CompetitionLeague(Ses(), s)});
    otevri();
    {
        // The message comes from changing the selection, so it has to be expected before that. The
        // block ends this responder before the next one is created.
        DialogResponder r;
        r.expectMessage(QStringLiteral("K lize soutěže není přiřazeno seskupení!"));
        okno->Vyber->setCurrentIndex(1);
    }
    // Without a grouping there is nobody to offer, and the list stays empty.
    EXPECT_EQ(okno->EKdo->count(), 0);
    okno->Vyber->setCurrentIndex(0);
    vyber(a);
    // A word instead of a number: the whole row is refused, not stored without points.
    okno->EBody->setText(QStringLiteral("deset"));
    DialogResponder r;
    r.expectMessage(QStringLiteral("Chybně zadané údaje."));
    okno->BPridatClick();
    EXPECT_EQ(count(QStringLiteral("Poradi"), QStringLiteral("Soutez = ?"), {s}), 0);
}

}  // namespace
