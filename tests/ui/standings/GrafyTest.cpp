// The season charts: goals by minute interval, the engine's curves through the chart sink, the
// tips chart's labels, the positions chart and landscape printing.
#include "domain/standings/StandingsFixture.h"
#include "support/TestFiles.h"
#include "support/TestPictures.h"

#include "ui/FormRegistry.h"
#include "ui/standings/StandingsWindows.h"
#include "ui/standings/Grafy.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QFileInfo>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLineSeries>
#include <QToolButton>

namespace {

// Drives the chart window through its own handlers and reads the line series, bar sets and axis
// labels back. SetUp makes one season with three teams; a test then stores matches and goals,
// makes a window with okno() and plays the user's part. A button is checked first and its handler
// called after it, because QAbstractButton::setChecked does not emit clicked. The rows must be in
// the database before the handler that draws them runs.
class GrafyTest : public StandingsTest {
protected:
    // An ice-hockey-like season: 60 minutes in three parts, goal minutes recorded.
    void SetUp() override
    {
        StandingsTest::SetUp();
        newSeason(67);
        // Length and parts are packed into one number: 60 << 5 is 1920 and 3 << 2 is 12, so the
        // field holds 1932. IntervalWidths packs its 100 minutes the same way.
        seasonField("JeKval", (60 << 5) | (3 << 2));
        seasonField("CoZadat", 1 << 11);
        a = team(QStringLiteral("Alfa"));
        b = team(QStringLiteral("Beta"));
        c = team(QStringLiteral("Gama"));
    }
    // Cas has 61 steps to a minute and starts at 1, so 0:00 is stored as 1. 14:59 becomes 14 * 61
    // + 59 + 1 = 914 and 15:00 becomes 916; 915 would be second 60 of minute 14. Untimed goals are
    // put in directly with -1.
    void gol(int zapas, int tym, int minuta, int sekunda)
    {
        put(db(), "Goly", {{"Zapas", zapas}, {"Cas", minuta * 61 + sekunda + 1}, {"Tym", tym}, {"Soutez", s}});
    }
    std::unique_ptr<TGraf> okno()
    {
        auto w = std::make_unique<TGraf>();
        w->KodS = s;
        w->Sily = true;
        return w;
    }
    // The team list must already be filled, or findText returns -1 and the choice is cleared. The
    // change handler is called directly, so the redraw does not hang on a combo box signal.
    void vyberTym(TGraf& w, const QString& jmeno)
    {
        w.CBTym->setCurrentIndex(w.CBTym->findText(jmeno));
        w.CBTymChange();
    }
    // Heights in point order; the x values are dropped, so a list such as {1, 0, 0, 1} reads as
    // one number per interval or match.
    static QList<double> hodnoty(const QLineSeries* s)
    {
        QList<double> r;
        for (const QPointF& p : s->points())
            r << p.y();
        return r;
    }
    // The first category axis wins. A chart without one gives an empty list, so a comparison fails
    // instead of crashing.
    static QStringList kategorie(QChart* g)
    {
        for (QAbstractAxis* x : g->axes(Qt::Horizontal))
            if (auto* k = qobject_cast<QBarCategoryAxis*>(x))
                return k->categories();
        return {};
    }
    int a = 0, b = 0, c = 0;
};

}  // namespace

TEST_F(GrafyTest, GoalsByMinuteInterval)
{
    const int m1 = match(a, b, 1, 2, 1);
    // The goals at 14:59 and 15:00 sit on both sides of a 15-minute border: the first must fall
    // into 0.-15., the second into 15.-30.
    gol(m1, a, 14, 59);
    gol(m1, b, 15, 0);
    gol(m1, a, 61, 10);  // overtime: the last interval
    put(db(), "Goly", {{"Zapas", m1}, {"Cas", -1}, {"Tym", a}, {"Soutez", s}});  // untimed
    const int m2 = match(c, a, 2, 1, 0);
    gol(m2, c, 40, 0);
    auto w = okno();
    w->FormActivate();
    EXPECT_EQ(w->Minuta->text(), QStringLiteral("10"));  // football
    w->BGoly->setChecked(true);
    w->TypGrafuClick(TGraf::GGoly);
    ASSERT_EQ(w->CBTym->itemText(0), QStringLiteral("Celkem"));
    // 60 minutes at the default width of 10 make 6 intervals.
    EXPECT_EQ(w->SCelkem->count(), 6);
    w->Minuta->setText(QStringLiteral("15"));
    // Setting the text in code stands in for typing, so the change flag is raised by hand before
    // the exit handler runs. The four categories below show that the new width was taken.
    w->ZmenaCasu = true;
    w->MinutaExit();
    vyberTym(*w, QStringLiteral("Alfa"));
    EXPECT_EQ(kategorie(w->GrafSily), (QStringList{"0.-15.", "15.-30.", "30.-45.", "45.-60."}));
    // Alfa's own goals: 14:59 in the first interval, 61:10 in the last. The untimed one is in
    // neither, or the sum would be 3.
    EXPECT_EQ(hodnoty(w->SCelkem), (QList<double>{1, 0, 0, 1}));
    // The goals Alfa let in: Beta's at 15:00 and Gama's at 40:00.
    EXPECT_EQ(hodnoty(w->SDoma), (QList<double>{0, 1, 1, 0}));
    EXPECT_EQ(w->SCelkem->name(), QStringLiteral("Dali"));
    EXPECT_EQ(w->GrafSily->title(), QStringLiteral("Alfa"));
    EXPECT_TRUE(w->ASloupce->isChecked());
    EXPECT_EQ(w->BCelkem->count(), 4);

    // Home matches only; every team: the home sides' goals against the away sides'.
    w->Doma->setChecked(true);
    w->ProstrediClick(w->Doma);
    EXPECT_FALSE(w->Celkem->isChecked());
    EXPECT_EQ(hodnoty(w->SCelkem), (QList<double>{1, 0, 0, 1}));
    // Gama's goal at 40:00 drops out, because Alfa was the visitor in that match.
    EXPECT_EQ(hodnoty(w->SDoma), (QList<double>{0, 1, 0, 0}));
    EXPECT_EQ(w->GrafSily->title(), QStringLiteral("Alfa - doma"));
    // Back to the overall view by setting both buttons; the redraw comes with the team change that
    // follows.
    w->Doma->setChecked(false);
    w->Celkem->setChecked(true);
    vyberTym(*w, QStringLiteral("Celkem"));
    // Home sides scored at 14:59, 40:00 and 61:10. The one goal of an away side, Beta's at 15:00,
    // is in the other series.
    EXPECT_EQ(hodnoty(w->SCelkem), (QList<double>{1, 0, 1, 1}));
    EXPECT_EQ(hodnoty(w->SDoma), (QList<double>{0, 1, 0, 0}));
}

TEST_F(GrafyTest, IntervalWidths)
{
    const int m1 = match(a, b, 1, 1, 0);
    gol(m1, a, 3, 0);
    auto w = okno();
    w->FormActivate();
    w->Minuta->setText(QStringLiteral("15"));
    w->BGoly->setChecked(true);
    w->TypGrafuClick(TGraf::GGoly);
    ASSERT_EQ(w->SCelkem->count(), 4);
    // An interval of 0 (or no number) draws nothing and leaves the chart as it was.
    for (const char* text : {"0", ""}) {
        w->Minuta->setText(QLatin1String(text));
        EXPECT_FALSE(w->GrafCasuGolu(w->GrafSily, a, QStringLiteral("Alfa"), w->Minuta, w->Celkem, w->Doma, w->Venku,
                                     w->SCelkem, w->SDoma, w->SVenku))
            << text;
        // Still the 4 points of the 15-minute chart drawn before the loop.
        EXPECT_EQ(w->SCelkem->count(), 4);
    }
    // A 100-minute sport and an interval of 1: at most 90 intervals.
    seasonField("JeKval", (100 << 5) | (2 << 2));
    w->Minuta->setText(QStringLiteral("1"));
    EXPECT_TRUE(w->GrafCasuGolu(w->GrafSily, a, QStringLiteral("Alfa"), w->Minuta, w->Celkem, w->Doma, w->Venku,
                                w->SCelkem, w->SDoma, w->SVenku));
    // 100 minutes at a width of 1 would need 100 intervals; the cap leaves 90. The goal at 3:00
    // belongs to index 3, the interval from 3 to 4.
    EXPECT_EQ(w->SCelkem->count(), 90);
    EXPECT_EQ(w->Minuta->text().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(w->SCelkem->at(3).y(), 1);
}

TEST_F(GrafyTest, AOneDigitIntervalIsTakenOnEnter)
{
    const int m1 = match(a, b, 1, 1, 0);
    gol(m1, a, 3, 0);
    auto w = okno();
    w->FormActivate();
    w->BGoly->setChecked(true);
    w->TypGrafuClick(TGraf::GGoly);
    ASSERT_EQ(w->SCelkem->count(), 6);  // 10 minutes
    // Selecting the old text lets the 5 replace the "10" instead of being added to it.
    w->Minuta->selectAll();
    QKeyEvent pet(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(w->Minuta, &pet);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->Minuta, &enter);
    // Return alone commits the width: 60 / 5 = 12 intervals.
    EXPECT_EQ(w->SCelkem->count(), 12);
}

// The tipping window's goals chart: its own chart, buttons and season; this window stays as it was.
TEST_F(GrafyTest, GoalsIntoAnotherWindowsChart)
{
    const int m1 = match(a, b, 1, 1, 0);
    gol(m1, a, 3, 0);
    gol(m1, b, 50, 0);
    auto w = okno();
    w->KodS = 0;  // this window's season is not the one asked for
    w->BGoly->setChecked(true);
    QChart cizi;
    QLineSeries* rady[3];
    for (QLineSeries*& r : rady) {
        // addSeries hands the series over to the chart, which deletes them with itself. The array
        // holds plain pointers for the checks below.
        r = new QLineSeries;
        cizi.addSeries(r);
    }
    QLineEdit minuta(QStringLiteral("15"));
    QToolButton vse, doma, venku;
    for (QToolButton* t : {&vse, &doma, &venku})
        t->setCheckable(true);
    vse.setChecked(true);
    EXPECT_TRUE(w->GrafCasuGolu(&cizi, a, QStringLiteral("Alfa"), &minuta, &vse, &doma, &venku, rady[0], rady[1],
                                rady[2], s));
    EXPECT_EQ(hodnoty(rady[0]), (QList<double>{1, 0, 0, 0}));
    // Beta's goal at 50:00 falls into 45.-60., the fourth interval.
    EXPECT_EQ(hodnoty(rady[1]), (QList<double>{0, 0, 0, 1}));
    EXPECT_EQ(kategorie(&cizi).value(0), QStringLiteral("0.-15."));
    EXPECT_EQ(cizi.title(), QStringLiteral("Alfa"));
    EXPECT_EQ(w->SCelkem->count(), 0);
    EXPECT_EQ(w->BCelkem->count(), 0);
    // A team without goals: the other chart's series are emptied, this window's type stays.
    EXPECT_FALSE(w->GrafCasuGolu(&cizi, c, QStringLiteral("Gama"), &minuta, &vse, &doma, &venku, rady[0], rady[1],
                                 rady[2], s));
    EXPECT_TRUE(rady[0]->points().isEmpty());
    EXPECT_TRUE(w->BGoly->isChecked());
}

TEST_F(GrafyTest, WithoutTimedGoalsStrengthIsPressed)
{
    const int m1 = match(a, b, 1, 1, 0);
    // The season's single goal has no time, so there is nothing to spread over the intervals and
    // the window goes back to BSila with empty goal series.
    put(db(), "Goly", {{"Zapas", m1}, {"Cas", -1}, {"Tym", a}, {"Soutez", s}});
    auto w = okno();
    w->FormActivate();
    w->BGoly->setChecked(true);
    w->TypGrafuClick(TGraf::GGoly);
    EXPECT_TRUE(w->BSila->isChecked());
    EXPECT_EQ(w->SCelkem->count(), 0);
    EXPECT_EQ(w->BCelkem->count(), 0);
}

TEST_F(GrafyTest, PointsChartIsTheRunningSum)
{
    match(a, b, 1, 2, 0);
    match(c, a, 2, 1, 1);
    match(a, c, 3, 0, 1);
    match(b, a, 4, 0, 3);
    auto w = okno();
    w->FormActivate();
    vyberTym(*w, QStringLiteral("Alfa"));
    w->BBody->setChecked(true);
    w->TypGrafuClick(TGraf::GBody);
    // Alfa's results are 2:0, 1:1, 0:1 and 3:0 from its own side, worth 3, 1, 0 and 3 points.
    // Summed up they give 3, 4, 4, 7; GZapasy below shows the same matches unsummed.
    EXPECT_EQ(hodnoty(w->SCelkem), (QList<double>{3, 4, 4, 7}));
    w->BZapasy->setChecked(true);
    w->TypGrafuClick(TGraf::GZapasy);
    EXPECT_EQ(hodnoty(w->SCelkem), (QList<double>{3, 1, 0, 3}));
    EXPECT_EQ(w->PopisBodu(w->SCelkem, 0).left(4), QStringLiteral("Alfa"));
}

TEST_F(GrafyTest, TipsChartLabels)
{
    match(a, b, 1, 2, 0);
    match(b, c, 2, 1, 1);
    auto w = okno();
    w->FormActivate();
    vyberTym(*w, QStringLiteral("Beta"));
    w->BTipy->setChecked(true);
    w->TypGrafuClick(TGraf::GTipy);
    const QStringList k = kategorie(w->GrafSily);
    // Two blocks of six labels: the T block starts at index 0, the V block at index 6.
    ASSERT_EQ(k.size(), 12);
    EXPECT_EQ(k.first(), QStringLiteral("T Celkem"));
    EXPECT_EQ(k[2], QStringLiteral("T 10"));
    EXPECT_EQ(k[6], QStringLiteral("V Celkem"));
    EXPECT_EQ(k.last(), QStringLiteral("V 2"));
    EXPECT_TRUE(w->ASloupce->isChecked());
}

TEST_F(GrafyTest, PositionsChartAndLandscapePrint)
{
    match(a, b, 1, 2, 0, 1);
    match(c, a, 8, 3, 0, 2);
    match(b, c, 15, 1, 0, 3);
    auto w = okno();
    w->FormActivate();
    vyberTym(*w, QStringLiteral("Alfa"));
    w->BPoradi->setChecked(true);
    w->TypGrafuClick(TGraf::GPoradi);
    EXPECT_GT(w->SCelkem->count(), 0);
    EXPECT_TRUE(w->Zobrazeni->isHidden());
    // A fixed size before the grab keeps the saved picture comparable between runs.
    w->resize(860, 540);
    w->grab().save(TestPicture(QStringLiteral("graf-poradi.png")));
    const QString pdf = folder() + QStringLiteral("/graf.pdf");
    // The path sends the print to a PDF file, so the test needs no printer.
    EXPECT_TRUE(w->Tisk1Click(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // Drawn as lines and text, not as one picture at the printer's resolution.
    EXPECT_FALSE(readAll(pdf).contains("/Subtype /Image"));
}

TEST_F(GrafyTest, SuccessTablesShowTheirBars)
{
    RegisterGrafyForm();
    // The registry can make the window once its factory is registered. The caller gets it as
    // TGrafyOkno, and the cast further down reaches the TGraf members behind that interface.
    auto* g = EnsureFormAs<TGrafyOkno>(GrafyFormNumber);
    ASSERT_NE(g, nullptr);
    g->UkazSloupce({QStringLiteral("Kurs 1")}, {{{QStringLiteral("1.1-1.5"), 60}, {QStringLiteral("1.5-2"), 45}}});
    auto* w = dynamic_cast<TGraf*>(g);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Sloupce->count(), 1);
    EXPECT_EQ(w->BCelkem->label(), QStringLiteral("Kurs 1"));
    EXPECT_EQ(kategorie(w->GrafSily), (QStringList{"1.1-1.5", "1.5-2"}));
    EXPECT_TRUE(w->Dolni->isHidden());
    // This window came as a plain pointer, not from okno(), so the test deletes it itself.
    delete w;
}
