// Page "Grafy": the series and type buttons' rules, the request the engine gets, the tips
// chart, the place chart and the ladder course.
#include "platform/text/Text.h"
#include "support/DialogResponder.h"
#include "tips/TipGrafy.h"
#include "tips/TipOknoTest.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QComboBox>
#include <QGroupBox>
#include <QLineSeries>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>

namespace {

// Three teams play four matches in three rounds before the open fixture. The home team has a match
// in each round, the away team only in the first two, so the two charts have courses of different
// length.
class TipGrafyTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        // Forty whole days back puts the rounds 40, 33 and 26 days before today, all earlier than
        // the fixture.
        const double d = std::floor(now()) - 40;
        const int treti = addTeam(QStringLiteral("Třetí"), season);
        addMatch(season, home, away, d, 2, 1, 1);
        addMatch(season, treti, home, d + 7, 0, 0, 2);
        addMatch(season, away, treti, d + 7, 3, 1, 2);
        addMatch(season, home, treti, d + 14, 1, 0, 3);
        // The sides are turned round here: the team called away is the host. The left chart, Dom,
        // therefore belongs to away and the right one to home.
        fixture = addMatch(season, away, home, std::floor(now()) + 2, -1, -1, 4);
    }
    TTipovani* otevri()
    {
        TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, fixture, false, false);
        if (t && t->StrGrafy) {
            t->Stranky->setCurrentWidget(t->StrGrafy);
            t->StrankyChange();
        }
        return t;
    }
    int fixture = 0;
    DialogResponder responder;
};

}  // namespace

// ProstrediGrafu holds one bit for each button of a side: the first counts 1, the second 2 and the
// third 4. It is the request handed on for drawing, so the test reads it after every click beside
// the state of the buttons.
TEST_F(TipGrafyTest, SeriesButtonsAndTheRequestedEnvironments)
{
    TTipovani* t = otevri();
    ASSERT_TRUE(t && t->StrGrafy);
    TStrGrafy* g = t->StrGrafy;
    EXPECT_EQ(t->Stranky->tabText(t->Stranky->indexOf(g)), QStringLiteral("Grafy"));
    EXPECT_EQ(g->Dom[0]->text(), QStringLiteral("W sumie"));
    EXPECT_EQ(g->Hos[2]->text(), QStringLiteral("Na wyj."));
    EXPECT_TRUE(g->BSila->isChecked());
    EXPECT_EQ(t->ProstrediGrafu[0], 2);  // "U siebie" down by default
    EXPECT_EQ(t->ProstrediGrafu[1], 4);
    // The page's show draws both charts in one run.
    const int behu = t->BehuGrafu;
    // Opening the page has already drawn the charts, so the counter is compared with its value
    // just before this call and not with a fixed number.
    t->ZobrazStrGrafy();
    EXPECT_EQ(t->BehuGrafu, behu + 1);
    EXPECT_FALSE(g->GrafDom->Graf.Rady[1].Hodnoty.empty());
    // CDV off: the buttons combine freely.
    GlobalSettings.CDV = false;
    g->Dom[2]->click();
    EXPECT_TRUE(g->Dom[1]->isChecked());
    // The second and third buttons are both down: 2 + 4 = 6.
    EXPECT_EQ(t->ProstrediGrafu[0], 6);
    EXPECT_TRUE(g->GrafDom->Graf.Aktivni[1] && g->GrafDom->Graf.Aktivni[2]);
    // CDV on: the pressed one releases the others.
    GlobalSettings.CDV = true;
    g->Dom[0]->click();
    EXPECT_FALSE(g->Dom[1]->isChecked());
    EXPECT_FALSE(g->Dom[2]->isChecked());
    // Only the first button is left, so the bits 2 and 4 are gone as well.
    EXPECT_EQ(t->ProstrediGrafu[0], 1);
    // Releasing all presses "W sumie" again.
    g->Dom[0]->click();
    EXPECT_TRUE(g->Dom[0]->isChecked());
    // With no button down the mask would be 0 and ask for no series at all; pressing the first one
    // again brings it back to 1.
    EXPECT_EQ(t->ProstrediGrafu[0], 1);
    // The ranges of both charts are the same.
    EXPECT_TRUE(g->GrafDom->Graf.RucniOsa);
    // A common range lets the heights in the two charts be compared directly, so a change to one
    // limit must reach both.
    EXPECT_EQ(g->GrafDom->Graf.Min, g->GrafHos->Graf.Min);
    EXPECT_EQ(g->GrafDom->Graf.Max, g->GrafHos->Graf.Max);
}

// The twelve values need a category axis with a label for each column. The V group begins with its
// total at index 6 and goes on with V 1 at 7.
TEST_F(TipGrafyTest, TipsChartHasTwelveLabelledColumns)
{
    TTipovani* t = otevri();
    ASSERT_TRUE(t && t->StrGrafy);
    TStrGrafy* g = t->StrGrafy;
    g->BTipy->click();
    // Choosing the tips switches the chart to columns by itself, and going back to strength below
    // switches it to lines.
    EXPECT_TRUE(g->Sloupce->isChecked());
    const TObsahGrafu& d = g->GrafDom->Graf;
    ASSERT_TRUE(d.Aktivni[1]);
    ASSERT_EQ(d.Rady[1].Hodnoty.size(), 12u);
    EXPECT_TRUE(d.Znacka(1, 0).contains(QLatin1Char('/')));
    // value(0) gives null for an empty list and the cast gives null for another kind of axis, so
    // the assertion below covers both cases.
    auto* osa = qobject_cast<QBarCategoryAxis*>(g->GrafDom->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(osa, nullptr);
    EXPECT_EQ(osa->categories().value(7), QStringLiteral("V 1"));
    EXPECT_EQ(osa->categories().value(6), QStringLiteral("V Celkem"));
    ASSERT_EQ(g->GrafDom->chart()->series().size(), 1);
    EXPECT_NE(qobject_cast<QBarSeries*>(g->GrafDom->chart()->series()[0]), nullptr);
    // The twelve labels have indexes 0 to 11; 12 is the first one past the end and gives an empty
    // text.
    EXPECT_EQ(PopisOsyTypu(12), QString());
    // Back to strength: lines again.
    g->BSila->click();
    EXPECT_TRUE(g->Cary->isChecked());
    EXPECT_NE(qobject_cast<QLineSeries*>(g->GrafDom->chart()->series().value(0)), nullptr);
}

// A lower place is the better one, so the axis is turned over and first place stands at the top.
// The group of series buttons for the home side is hidden for this chart.
TEST_F(TipGrafyTest, PlaceChartOfALeagueReversesItsAxis)
{
    TTipovani* t = otevri();
    ASSERT_TRUE(t && t->StrGrafy);
    TStrGrafy* g = t->StrGrafy;
    g->BPoradi->click();
    EXPECT_FALSE(g->GDOm->isVisibleTo(g));
    auto* y = qobject_cast<QValueAxis*>(g->GrafDom->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    EXPECT_TRUE(y->isReverse());
    EXPECT_FALSE(g->GrafDom->Graf.RucniOsa);  // the two ranges stay apart
    EXPECT_TRUE(g->GrafHos->isVisibleTo(g));
}

// The picture is meant for looking at: neither its content nor the success of saving it is
// checked. What the test does prove is that the detailed labels, level 2, are set by the action.
TEST_F(TipGrafyTest, ChartsScreenshot)
{
    TTipovani* t = otevri();
    ASSERT_TRUE(t && t->StrGrafy);
    t->resize(900, 700);
    t->show();
    t->StrGrafy->Detailne->trigger();
    // Lets the layout and painting that are waiting take place before the page is grabbed.
    QApplication::processEvents();
    t->StrGrafy->grab().save(QStringLiteral("/tmp/zondal_tipgrafy.png"));
    EXPECT_EQ(t->StrGrafy->GrafDom->Graf.Popis, 2);
}

// The course has one point for every edition that lists at least one of the two players, and both
// series always get a value there, so their indexes stay in step.
TEST_F(TipGrafyTest, LadderCourseRepeatsTheLastValueOfAMissingEntry)
{
    const int liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
    // Must stay above the insert into SeznZebr, since it checks a league that has no ladder yet.
    EXPECT_FALSE(KrivkaZebricku(liga, home, away, 0, false).MaZebricek);  // no ladder: nothing drawn
    const int zebricek = put(db(), "SeznZebr", {{"Liga", liga}, {"Nazev", "ATP"}}, "Kod");
    const double d = day(2024, 1, 1);
    // Returns the generated Serie number, which the ladder rows below need to refer to their
    // edition.
    auto vydani = [&](double den) { return put(db(), "ZebrDat", {{"Kod", zebricek}, {"Datum", den}}, "Serie"); };
    const int s1 = vydani(d), s2 = vydani(d + 7), s3 = vydani(d + 14);
    vydani(d + 21);  // neither player: no point
    put(db(), "Zebricek", {{"Serie", s1}, {"KodTymu", home}, {"Poradi", 5}, {"Body", 900}});
    put(db(), "Zebricek", {{"Serie", s2}, {"KodTymu", home}, {"Poradi", 4}, {"Body", 950}});
    put(db(), "Zebricek", {{"Serie", s2}, {"KodTymu", away}, {"Poradi", 9}, {"Body", 500}});
    put(db(), "Zebricek", {{"Serie", s3}, {"KodTymu", away}, {"Poradi", 8}, {"Body", 520}});
    const TKrivkaZebricku k = KrivkaZebricku(liga, home, away, 0, false);
    ASSERT_TRUE(k.MaZebricek);
    // Home is missing from the third edition, so its place 4 from the second is repeated.
    EXPECT_EQ(k.Hrac[0].Hodnoty, (std::vector<double>{5, 4, 4}));
    // Away is missing from the first edition and has nothing to repeat yet, so the series starts
    // with 0.
    EXPECT_EQ(k.Hrac[1].Hodnoty, (std::vector<double>{0, 9, 8}));
    EXPECT_EQ(k.Hrac[0].Popisy.value(0), ztext::formatDate(d) + QStringLiteral(" (5.)"));
    // A repeated value is labelled with the date alone; the place in brackets appears only where
    // the edition really lists the player.
    EXPECT_EQ(k.Hrac[0].Popisy.value(2), ztext::formatDate(d + 14));
    // The starting date is included, so the editions of d + 7 and d + 14 remain. The last argument
    // picks points instead of places, and home repeats 950.
    const TKrivkaZebricku b = KrivkaZebricku(liga, home, away, d + 7, true);
    EXPECT_EQ(b.Hrac[0].Hodnoty, (std::vector<double>{950, 950}));
    EXPECT_EQ(b.Hrac[1].Hodnoty, (std::vector<double>{500, 520}));
}
