// Page "Grafy": the series and type buttons' rules, the request the engine gets, the tips
// chart, the goals chart, the place chart and the ladder course.
#include "platform/text/Text.h"
#include "ui/standings/StandingsWindows.h"
#include "ui/tips/TipWindows.h"
#include "ui/standings/Grafy.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "ui/tips/TipGrafy.h"
#include "ui/tips/TipOknoTest.h"
#include "store/Session.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLineSeries>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>
#include <tuple>

namespace {

// Tests the charts page of the tipping window against a small stored season with three teams, four
// played matches and a fixture two days ahead. The window tests open it through otevri(), press
// the page's own buttons and then read both the chart's data (Graf) and the Qt series and axes
// built from it. In the fixture the team called away plays at home, so GrafDom shows away and
// GrafHos shows home. The page draws on opening, so goals and ladders are stored before that.
// Point labels and the ladder curve are tested without a window.
class TipGrafyTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        // Cutting off the time of day puts the matches on whole days: 40, 33, 33 and 26 days back.
        const double d = std::floor(now()) - 40;
        treti = addTeam(QStringLiteral("Třetí"), season);
        prvni = addMatch(season, home, away, d, 2, 1, 1);
        addMatch(season, treti, home, d + 7, 0, 0, 2);
        druhy = addMatch(season, away, treti, d + 7, 3, 1, 2);
        addMatch(season, home, treti, d + 14, 1, 0, 3);
        // Scores of -1 stand for a match that is not played yet. The sides are swapped against the
        // first match, which decides whose goals and places each chart shows below.
        fixture = addMatch(season, away, home, std::floor(now()) + 2, -1, -1, 4);
    }
    // The result may be null or a window without the charts page, so callers assert both before
    // they touch StrGrafy. StrankyChange() is called by hand, so the page is prepared whether or
    // not the tab switch announced itself.
    TTipovani* otevri()
    {
        TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, fixture, false, false);
        if (t && t->StrGrafy) {
            t->Stranky->setCurrentWidget(t->StrGrafy);
            t->StrankyChange();
        }
        return t;
    }
    // The goals chart opens the season charts window as a side effect. It is closed here, before
    // the base class takes down what it set up.
    void TearDown() override
    {
        zavriOkno(GrafyFormNumber);
        TipOknoTest::TearDown();
    }
    // A goal at minute:second of the match.
    void gol(int zapas, int tym, int minuta, int sekunda = 0)
    {
        // Each minute takes 61 codes: seconds 0 to 59 become remainders 1 to 60, because of the
        // added 1. So 5:00 is stored as 306 and 47:30 as 2898.
        put(db(), "Goly", {{"Zapas", zapas}, {"Cas", minuta * 61 + sekunda + 1}, {"Tym", tym}, {"Soutez", season}});
    }
    // Takes digits only, since the key code is computed as an offset from Key_0. The old text is
    // selected first, so the first key replaces it instead of adding to it. Real key events go
    // through the field's input handling, which setText() would bypass.
    static void napis(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        for (QChar ch : text) {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_0 + (ch.unicode() - '0'), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &k);
        }
    }
    // Replaced axes go by deferred deletion, which needs a pass of its own outside an event loop.
    static void grafyHotovy()
    {
        // The old axes go first, so the layout and painting done by processEvents() run on the
        // final chart.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // QLineEdit turns the Return key into its returnPressed signal, so this confirms the field as
    // a user would.
    static void enter(QLineEdit* e)
    {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(e, &k);
    }
    int fixture = 0, prvni = 0, druhy = 0, treti = 0;
    DialogResponder responder;
};

}  // namespace

TEST(ZnackaGrafu, FractionalValuesFollowTheDecimalSeparator)
{
    TObsahGrafu g;
    g.Rady[0].Pridej(1.5, QStringLiteral("Ø"));
    g.Rady[0].Pridej(2, QStringLiteral("Ø"));
    // The separator is shared by the whole process, so it is kept and put back at the end. The
    // checks in between are EXPECTs, which do not leave the test early and skip that.
    const QChar puvodni = ztext::decimalSeparator();
    for (const auto& [oddelovac, kratce, podrobne] :
         {std::tuple{u',', "1,50", "Ø 1,50"}, std::tuple{u'.', "1.50", "Ø 1.50"}}) {
        ztext::setDecimalSeparator(QChar(oddelovac));
        g.Popis = 1;
        // With Popis 1 the label is the bare value: a fraction gets two decimals, a whole number
        // none, so 1.5 gives "1,50" but 2 gives "2". Popis 2 puts the point's own text in front of
        // it.
        EXPECT_EQ(g.Znacka(0, 0), QString::fromUtf8(kratce));
        EXPECT_EQ(g.Znacka(0, 1), QStringLiteral("2"));
        g.Popis = 2;
        EXPECT_EQ(g.Znacka(0, 0), QString::fromUtf8(podrobne));
    }
    ztext::setDecimalSeparator(puvodni);
}

TEST_F(TipGrafyTest, SeriesButtonsAndTheRequestedEnvironments)
{
    TTipovani* t = otevri();
    ASSERT_TRUE(t && t->StrGrafy);
    TStrGrafy* g = t->StrGrafy;
    EXPECT_EQ(t->Stranky->tabText(t->Stranky->indexOf(g)), QStringLiteral("Grafy"));
    EXPECT_EQ(g->Dom[0]->text(), QStringLiteral("W sumie"));
    EXPECT_EQ(g->Hos[2]->text(), QStringLiteral("Na wyj."));
    EXPECT_TRUE(g->BSila->isChecked());
    // The request is a bit mask in which button i adds 1 << i. "U siebie" (1) alone gives 2, "Na
    // wyj." (2) alone gives 4.
    EXPECT_EQ(t->ProstrediGrafu[0], 2);  // "U siebie" down by default
    EXPECT_EQ(t->ProstrediGrafu[1], 4);
    // The page's show draws both charts in one run.
    const int behu = t->BehuGrafu;
    // The run counter must grow by exactly 1. A separate run for each chart would raise it by 2.
    t->ZobrazStrGrafy();
    EXPECT_EQ(t->BehuGrafu, behu + 1);
    EXPECT_FALSE(g->GrafDom->Graf.Rady[1].Hodnoty.empty());
    // CDV off: the buttons combine freely.
    Ses().Settings.CDV = false;
    // Button 1 stays down and button 2 joins it, so the mask becomes 2 + 4 = 6. The series have
    // the same indexes as the buttons, so Aktivni[1] and Aktivni[2] follow.
    g->Dom[2]->click();
    EXPECT_TRUE(g->Dom[1]->isChecked());
    EXPECT_EQ(t->ProstrediGrafu[0], 6);
    EXPECT_TRUE(g->GrafDom->Graf.Aktivni[1] && g->GrafDom->Graf.Aktivni[2]);
    // CDV on: the pressed one releases the others.
    Ses().Settings.CDV = true;
    // Starts from mask 6 on purpose: two buttons are down and both must come up, leaving 1.
    g->Dom[0]->click();
    EXPECT_FALSE(g->Dom[1]->isChecked());
    EXPECT_FALSE(g->Dom[2]->isChecked());
    EXPECT_EQ(t->ProstrediGrafu[0], 1);
    // Releasing all presses "W sumie" again.
    g->Dom[0]->click();
    // With no button down the mask would be 0 and no series would be requested, so the page falls
    // back to series 0.
    EXPECT_TRUE(g->Dom[0]->isChecked());
    EXPECT_EQ(t->ProstrediGrafu[0], 1);
    // The ranges of both charts are the same.
    EXPECT_TRUE(g->GrafDom->Graf.RucniOsa);
    EXPECT_EQ(g->GrafDom->Graf.Min, g->GrafHos->Graf.Min);
    EXPECT_EQ(g->GrafDom->Graf.Max, g->GrafHos->Graf.Max);
}

TEST_F(TipGrafyTest, TipsChartHasTwelveLabelledColumns)
{
    TTipovani* t = otevri();
    ASSERT_TRUE(t && t->StrGrafy);
    TStrGrafy* g = t->StrGrafy;
    g->BTipy->click();
    EXPECT_TRUE(g->Sloupce->isChecked());
    // A reference into the chart, not a copy, so it shows the state after the latest redraw.
    const TObsahGrafu& d = g->GrafDom->Graf;
    ASSERT_TRUE(d.Aktivni[1]);
    ASSERT_EQ(d.Rady[1].Hodnoty.size(), 12u);
    // Labels of this chart hold a slash, unlike the plain numbers of the other label test.
    EXPECT_TRUE(d.Znacka(1, 0).contains(QLatin1Char('/')));
    auto* osa = qobject_cast<QBarCategoryAxis*>(g->GrafDom->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(osa, nullptr);
    // The columns come in groups: index 6 is the "V Celkem" column and index 7 the first one after
    // it.
    EXPECT_EQ(osa->categories().value(7), QStringLiteral("V 1"));
    EXPECT_EQ(osa->categories().value(6), QStringLiteral("V Celkem"));
    // Only series 1 is active, so there is one bar series. A second one would mean that an
    // inactive series was drawn too.
    ASSERT_EQ(g->GrafDom->chart()->series().size(), 1);
    EXPECT_NE(qobject_cast<QBarSeries*>(g->GrafDom->chart()->series()[0]), nullptr);
    // Valid column types run from 0 to 11. The first index past the end yields an empty text.
    EXPECT_EQ(PopisOsyTypu(12), QString());
    // Back to strength: lines again.
    g->BSila->click();
    EXPECT_TRUE(g->Cary->isChecked());
    EXPECT_NE(qobject_cast<QLineSeries*>(g->GrafDom->chart()->series().value(0)), nullptr);
}

TEST_F(TipGrafyTest, PlaceChartOfALeagueReversesItsAxis)
{
    TTipovani* t = otevri();
    ASSERT_TRUE(t && t->StrGrafy);
    TStrGrafy* g = t->StrGrafy;
    // Checked beforehand so that the false values below prove a change made by the place chart,
    // not just the initial state.
    ASSERT_TRUE(g->GrafDom->Graf.RucniOsa && g->GrafHos->Graf.RucniOsa);  // "Siła" aligns them
    g->BPoradi->click();
    EXPECT_FALSE(g->GDOm->isVisibleTo(g));
    EXPECT_FALSE(g->GHos->isVisibleTo(g));
    auto* y = qobject_cast<QValueAxis*>(g->GrafDom->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    // A reversed axis puts place 1, the best one, at the top.
    EXPECT_TRUE(y->isReverse());
    EXPECT_FALSE(g->GrafDom->Graf.RucniOsa);  // the two ranges stay apart
    EXPECT_TRUE(g->GrafHos->isVisibleTo(g));
    for (TGrafTymu* graf : {g->GrafDom, g->GrafHos}) {
        EXPECT_FALSE(graf->Graf.RucniOsa);
        auto* osa = qobject_cast<QValueAxis*>(graf->chart()->axes(Qt::Vertical).value(0));
        ASSERT_NE(osa, nullptr);
        EXPECT_TRUE(osa->isReverse());
        EXPECT_FALSE(graf->chart()->series().isEmpty());  // the positions after the stored tables
    }
    EXPECT_EQ(g->GrafDom->chart()->title(), t->Domaci->currentText());
    // Back to strength: upright axis, aligned ranges, the series buttons again.
    g->BSila->click();
    EXPECT_TRUE(g->GDOm->isVisibleTo(g));
    EXPECT_TRUE(g->GrafDom->Graf.RucniOsa);
    // The axis is fetched from the chart again, because a redraw replaces the axes and the pointer
    // y may belong to one that is already detached.
    EXPECT_FALSE(qobject_cast<QValueAxis*>(g->GrafDom->chart()->axes(Qt::Vertical).value(0))->isReverse());
}

TEST_F(TipGrafyTest, GoalsChartCountsScoredAndConcededByInterval)
{
    // 90 minutes in two halves.
    db().exec(QStringLiteral("UPDATE Souteze SET JeKval = ? WHERE \"Kod souteze\" = ?"), {(90 << 5) | (2 << 2), season});
    // These rows match the results 2:1 and 3:1 from SetUp. The 1:0 of round 3 gets no row, so it
    // must not appear in any chart: goals are counted from Goly, not from results.
    gol(prvni, home, 5);
    gol(prvni, home, 47, 30);
    gol(prvni, away, 88);
    gol(druhy, away, 20);
    gol(druhy, away, 21);
    gol(druhy, away, 70);
    gol(druhy, treti, 89);
    TTipovani* t = otevri();
    ASSERT_TRUE(t && t->StrGrafy);
    TStrGrafy* g = t->StrGrafy;
    // Without the season charts window there is no goals chart.
    EXPECT_FALSE(g->BGoly->isEnabled());
    RegisterGrafyForm();
    // Registering the form does not enable the button by itself. The page decides that when it is
    // shown, so it has to be shown again.
    t->ZobrazStrGrafy();
    ASSERT_TRUE(g->BGoly->isEnabled());
    EXPECT_FALSE(g->Minuta->isVisibleTo(g));

    // The fixture's home side is "Hosté" (U siebie down): its home match only.
    g->BGoly->click();
    EXPECT_NE(ExistingFormAs<TGrafyOkno>(GrafyFormNumber), nullptr);
    EXPECT_TRUE(g->Sloupce->isChecked());
    EXPECT_TRUE(g->Minuta->isVisibleTo(g));
    // Kept as a reference, so the same name also reads the data after the interval is changed
    // further down.
    const TObsahGrafu& d = g->GrafDom->Graf;
    EXPECT_EQ(d.Rady[0].Titulek, QStringLiteral("Dali"));
    EXPECT_EQ(d.Rady[1].Titulek, QStringLiteral("Dostali"));
    // Goals need two series only, so the third is switched off whatever the series buttons say.
    EXPECT_TRUE(d.Aktivni[0] && d.Aktivni[1] && !d.Aktivni[2]);
    // Nine intervals of 10 minutes. A goal belongs to the interval that starts at its minute: 20'
    // and 21' give index 2, 70' gives index 7 and the conceded 89' gives index 8.
    EXPECT_EQ(d.Rady[0].Hodnoty, (std::vector<double>{0, 0, 2, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(d.Rady[1].Hodnoty, (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // The suffix comes from the pressed "U siebie". With "W sumie" the title is the bare team
    // name, as the other chart shows below.
    EXPECT_EQ(d.Titulek, t->Domaci->currentText() + QStringLiteral(" - doma"));
    auto* osa = qobject_cast<QBarCategoryAxis*>(g->GrafDom->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(osa, nullptr);
    EXPECT_EQ(osa->categories().value(0), QStringLiteral("0.-10."));
    EXPECT_EQ(osa->categories().value(8), QStringLiteral("80.-90."));
    auto* sloupce = qobject_cast<QBarSeries*>(g->GrafDom->chart()->series().value(0));
    ASSERT_NE(sloupce, nullptr);
    ASSERT_EQ(sloupce->count(), 2);
    EXPECT_EQ(sloupce->barSets()[0]->label(), QStringLiteral("Dali"));
    EXPECT_EQ(sloupce->barSets()[1]->label(), QStringLiteral("Dostali"));
    // "Domácí" away (Na wyj. down): its only away match has no goals, so nothing is drawn.
    EXPECT_TRUE(g->GrafHos->Graf.Rady[0].Hodnoty.empty());
    EXPECT_TRUE(g->GrafHos->Graf.Rady[1].Hodnoty.empty());

    // All its matches: "W sumie" releases "Na wyj."; both charts share one range.
    g->Hos[0]->click();
    EXPECT_FALSE(g->Hos[2]->isChecked());
    const TObsahGrafu& h = g->GrafHos->Graf;
    EXPECT_EQ(h.Titulek, t->Hoste->currentText());
    // Goals at 5' and 47:30 fall to indexes 0 and 4, the conceded one at 88' to index 8.
    EXPECT_EQ(h.Rady[0].Hodnoty, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(h.Rady[1].Hodnoty, (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(h.RucniOsa);
    // This chart's own highest column is 1. It gets 2 from the other chart, so that columns of
    // equal height mean equal counts.
    EXPECT_EQ(h.Max, 2);
    EXPECT_EQ(d.Max, 2);

    // An interval of 5 and Enter redraws both charts.
    napis(g->Minuta, QStringLiteral("5"));
    // Typing only raises the flag. The redraw waits for Enter, which clears it.
    EXPECT_TRUE(g->ZmenaCasu);
    enter(g->Minuta);
    EXPECT_FALSE(g->ZmenaCasu);
    // 90 / 5 = 18 intervals.
    ASSERT_EQ(d.Rady[0].Hodnoty.size(), 18u);
    EXPECT_EQ(d.Rady[0].Hodnoty[4], 2);   // 20' and 21'
    EXPECT_EQ(d.Rady[0].Hodnoty[14], 1);  // 70'
    EXPECT_EQ(d.Kategorie.value(1), QStringLiteral("5.-10."));
    ASSERT_EQ(h.Rady[0].Hodnoty.size(), 18u);
    // 47:30 lies between 45 and 50, so its index is 9.
    EXPECT_EQ(h.Rady[0].Hodnoty[9], 1);  // 47:30
    t->resize(900, 700);
    t->show();
    // Switches on the detailed labels for the picture. The picture is saved for viewing and
    // compared with nothing.
    g->Detailne->trigger();
    grafyHotovy();
    g->grab().save(TestPicture(QStringLiteral("zondal_tipgrafy_goly.png")));
    // Enter again without a change redraws nothing.
    g->GrafDom->Graf.Titulek = QStringLiteral("beze změny");
    // The title was overwritten by hand just before. A redraw would set the team name again, so
    // its survival proves that Enter did nothing while the flag was down.
    enter(g->Minuta);
    EXPECT_EQ(g->GrafDom->Graf.Titulek, QStringLiteral("beze změny"));

    // Back to strength: lines, no interval field, the third series by its button again.
    g->BSila->click();
    EXPECT_TRUE(g->Cary->isChecked());
    EXPECT_FALSE(g->Minuta->isVisibleTo(g));
    // Goals had renamed series 0 to "Dali". The strength chart must give it back its own title.
    EXPECT_EQ(g->GrafDom->Graf.Rady[0].Titulek, QStringLiteral("W sumie"));
}

TEST_F(TipGrafyTest, LadderChartOfAPlayOffSeasonShowsBothPlayers)
{
    // Must come before otevri(), because the page chooses its layout for a play-off season on
    // opening: one chart, no chart buttons and the place chart preselected.
    db().exec(QStringLiteral("UPDATE Souteze SET JenPlayOff = 1 WHERE \"Kod souteze\" = ?"), {season});
    const int liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
    // A ladder is found through the season's league. ZebrDat holds one row for each issue of it
    // and Zebricek the players' places within an issue (Serie).
    const int zebricek = put(db(), "SeznZebr", {{"Liga", liga}, {"Nazev", "ATP"}}, "Kod");
    const double d = day(2024, 1, 1);
    const int s1 = put(db(), "ZebrDat", {{"Kod", zebricek}, {"Datum", d}}, "Serie");
    const int s2 = put(db(), "ZebrDat", {{"Kod", zebricek}, {"Datum", d + 7}}, "Serie");
    put(db(), "Zebricek", {{"Serie", s1}, {"KodTymu", away}, {"Poradi", 3}, {"Body", 700}});
    put(db(), "Zebricek", {{"Serie", s2}, {"KodTymu", away}, {"Poradi", 2}, {"Body", 800}});
    put(db(), "Zebricek", {{"Serie", s2}, {"KodTymu", home}, {"Poradi", 6}, {"Body", 400}});
    TTipovani* t = otevri();
    ASSERT_TRUE(t && t->StrGrafy);
    TStrGrafy* g = t->StrGrafy;
    EXPECT_FALSE(g->PanKeGr->isVisibleTo(g));
    EXPECT_TRUE(g->BPoradi->isChecked());
    EXPECT_FALSE(g->GrafHos->isVisibleTo(g));
    const TObsahGrafu& graf = g->GrafDom->Graf;
    EXPECT_EQ(graf.Titulek, QStringLiteral("Pořadí na žebříčku"));
    EXPECT_TRUE(graf.Obracena);
    // Series 0 stays unused and the two players take 1 and 2, so the chart holds two drawn series.
    EXPECT_TRUE(!graf.Aktivni[0] && graf.Aktivni[1] && graf.Aktivni[2]);
    EXPECT_EQ(graf.Rady[1].Titulek, t->Domaci->currentText());
    EXPECT_EQ(graf.Rady[1].Hodnoty, (std::vector<double>{3, 2}));  // the fixture's home player
    // home is missing from the first issue. There is no earlier value to repeat, so the point is
    // 0.
    EXPECT_EQ(graf.Rady[2].Hodnoty, (std::vector<double>{0, 6}));
    EXPECT_EQ(g->GrafDom->chart()->series().size(), 2);
    // Ladder points: upright axis, the other title.
    g->GBody->trigger();
    EXPECT_EQ(graf.Titulek, QStringLiteral("Body na žebříčku"));
    EXPECT_FALSE(graf.Obracena);
    EXPECT_EQ(graf.Rady[1].Hodnoty, (std::vector<double>{700, 800}));
    EXPECT_EQ(graf.Rady[2].Hodnoty, (std::vector<double>{0, 400}));
}

TEST_F(TipGrafyTest, ChartsScreenshot)
{
    TTipovani* t = otevri();
    ASSERT_TRUE(t && t->StrGrafy);
    t->resize(900, 700);
    t->show();
    // With CDV on, pressing "W sumie" releases the other buttons, so each chart shows a single
    // series.
    Ses().Settings.CDV = true;
    t->StrGrafy->Dom[0]->click();  // all matches of both teams
    t->StrGrafy->Hos[0]->click();
    t->StrGrafy->Detailne->trigger();
    grafyHotovy();
    t->StrGrafy->grab().save(TestPicture(QStringLiteral("zondal_tipgrafy.png")));
    // The one check here: the "Detailne" action has set label mode 2.
    EXPECT_EQ(t->StrGrafy->GrafDom->Graf.Popis, 2);
}

TEST_F(TipGrafyTest, LadderCourseRepeatsTheLastValueOfAMissingEntry)
{
    const int liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
    EXPECT_FALSE(KrivkaZebricku(liga, home, away, 0, false).MaZebricek);  // no ladder: nothing drawn
    const int zebricek = put(db(), "SeznZebr", {{"Liga", liga}, {"Nazev", "ATP"}}, "Kod");
    const double d = day(2024, 1, 1);
    // Adds an issue of the ladder on the given day and returns its Serie. The calls below run in
    // order of date.
    auto vydani = [&](double den) { return put(db(), "ZebrDat", {{"Kod", zebricek}, {"Datum", den}}, "Serie"); };
    const int s1 = vydani(d), s2 = vydani(d + 7), s3 = vydani(d + 14);
    vydani(d + 21);  // neither player: no point
    put(db(), "Zebricek", {{"Serie", s1}, {"KodTymu", home}, {"Poradi", 5}, {"Body", 900}});
    put(db(), "Zebricek", {{"Serie", s2}, {"KodTymu", home}, {"Poradi", 4}, {"Body", 950}});
    put(db(), "Zebricek", {{"Serie", s2}, {"KodTymu", away}, {"Poradi", 9}, {"Body", 500}});
    put(db(), "Zebricek", {{"Serie", s3}, {"KodTymu", away}, {"Poradi", 8}, {"Body", 520}});
    const TKrivkaZebricku k = KrivkaZebricku(liga, home, away, 0, false);
    ASSERT_TRUE(k.MaZebricek);
    // Issue 3 lacks home, so its 4 is repeated. Issue 4 holds neither player and adds no point,
    // which leaves three values.
    EXPECT_EQ(k.Hrac[0].Hodnoty, (std::vector<double>{5, 4, 4}));
    EXPECT_EQ(k.Hrac[1].Hodnoty, (std::vector<double>{0, 9, 8}));
    EXPECT_EQ(k.Hrac[0].Popisy.value(0), ztext::formatDate(d) + QStringLiteral(" (5.)"));
    // A repeated value carries the date alone. The place in brackets appears only where the player
    // really has an entry.
    EXPECT_EQ(k.Hrac[0].Popisy.value(2), ztext::formatDate(d + 14));
    // The starting day itself counts, so issues 2 and 3 remain. home gets 950 from issue 2 and
    // repeats it in issue 3.
    const TKrivkaZebricku b = KrivkaZebricku(liga, home, away, d + 7, true);
    EXPECT_EQ(b.Hrac[0].Hodnoty, (std::vector<double>{950, 950}));
    EXPECT_EQ(b.Hrac[1].Hodnoty, (std::vector<double>{500, 520}));
}
