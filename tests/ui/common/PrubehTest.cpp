/*
 * Tests the progress window and the interface through which long computations report to it. Texts
 * and maxima decide which labels and bars appear, and values then move the bars. One counting
 * loop, written against IProgress alone, runs once with the real window, where a click stops it,
 * and once with NoProgress, where it runs to its limit.
 */
#include "ui/common/Prubeh.h"

#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Prubeh, TextsDecideWhichLabelsAndBarsShow)
{
    TUkazPrubeh w;
    EXPECT_EQ(w.Caption(), QStringLiteral("Przebieg"));
    EXPECT_EQ(w.Prerusit->text(), QStringLiteral("Przerwać"));
    EXPECT_TRUE(w.Prerusit->isHidden());
    EXPECT_TRUE(w.Napis2->isHidden());

    // An interruption left from an earlier run must be cleared by Napisy, or the next run would
    // stop at once.
    w.Preruseno = true;
    w.Napisy(QStringLiteral("Přepočet"), QStringLiteral("Soutěže"), QString(), 10, 5);
    EXPECT_FALSE(w.Preruseno);
    EXPECT_EQ(w.Caption(), QStringLiteral("Přepočet"));
    EXPECT_EQ(w.Napis1->text(), QStringLiteral("Soutěže"));
    EXPECT_FALSE(w.Ukaz1->isHidden());
    EXPECT_TRUE(w.Napis2->isHidden());   // no second text: label and bar hidden
    EXPECT_TRUE(w.Ukaz2->isHidden());

    w.Napisy(QStringLiteral("P"), QStringLiteral("a"), QStringLiteral("b"), 0, 0);
    EXPECT_TRUE(w.Ukaz1->isHidden());    // maximum 0 hides a bar despite its text
    EXPECT_FALSE(w.Napis2->isHidden());
    EXPECT_TRUE(w.Ukaz2->isHidden());

    w.Napisy(QStringLiteral("P"), QStringLiteral("a"), QStringLiteral("b"), 10, 20);
    EXPECT_FALSE(w.Ukaz1->isHidden());
    EXPECT_FALSE(w.Ukaz2->isHidden());
    EXPECT_EQ(w.Ukaz2->maximum(), 20);
}

TEST(Prubeh, ValuesMoveOnlyTheBarsAsked)
{
    TUkazPrubeh w;
    w.Napisy(QStringLiteral("P"), QStringLiteral("a"), QStringLiteral("b"), 10, 10);
    w.Hodnota(3, 4);
    EXPECT_EQ(w.Ukaz1->value(), 3);
    EXPECT_EQ(w.Ukaz2->value(), 4);
    // A value of -1 leaves that bar where it was, so one bar can move alone.
    w.Hodnota(-1, 5);
    EXPECT_EQ(w.Ukaz1->value(), 3);
    EXPECT_EQ(w.Ukaz2->value(), 5);
    w.Hodnota(50, -1);   // past the end stays at the end
    EXPECT_EQ(w.Ukaz1->value(), 10);
    // Setting the texts again starts a new run, with both bars back at 0.
    w.Napisy(QStringLiteral("P"), QStringLiteral("a"), QStringLiteral("b"), 10, 10);
    EXPECT_EQ(w.Ukaz1->value(), 0);
    EXPECT_EQ(w.Ukaz2->value(), 0);
}

// A computation that knows only the interface, as long runs do.
int countUntilInterrupted(IProgress& progress, int limit)
{
    progress.setTexts(QStringLiteral("Počítám"), QStringLiteral("Řádky"), QString(), limit, 0);
    int i = 0;
    for (; i < limit; ++i) {
        progress.setValues(i);
        if (progress.interrupted())
            break;
    }
    // Equals the limit if nothing interrupted the loop, otherwise the index at which it stopped.
    return i;
}

TEST(Prubeh, InterruptStopsALoopAndClosingHidesTheButton)
{
    const bool saved = Ses().Settings.OknaNahore;
    Ses().Settings.OknaNahore = true;
    TUkazPrubeh& w = ProgressWindow();
    EXPECT_EQ(UkazPrubeh, &w);
    w.Show();
    w.Prerusit->show();
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.testAttribute(Qt::WA_ShowWithoutActivating));

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 3)
            w.Prerusit->click();
    });
    // A zero timer fires only when events are processed, and the counting loop never returns to an
    // event loop. The click on the third tick can therefore arrive only if the progress calls
    // process events themselves; otherwise the count would reach 1000000.
    timer.start(0);
    const int done = countUntilInterrupted(w, 1000000);
    EXPECT_LT(done, 1000000);
    EXPECT_TRUE(w.Preruseno);

    w.Close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Prerusit->isHidden());
    delete UkazPrubeh;
    // Deleting the window also clears the global pointer, so it does not dangle.
    EXPECT_EQ(UkazPrubeh, nullptr);
    Ses().Settings.OknaNahore = saved;
}

TEST(Prubeh, NoProgressNeverStops)
{
    NoProgress none;
    EXPECT_EQ(countUntilInterrupted(none, 500), 500);
}

}  // namespace
