/*
 * Tests the two views of the program's open windows: TSeznamOken, a bar with tabs at the screen
 * edge, and TSezOken, a floating list. Both build their entries in Nacti from the titles of
 * visible windows, one entry per title. They share the session's settings: ListaMuzu allows them
 * at all, Lista chooses which one shows, and their menus change these settings for both.
 * UkazSeznamOken and ObnovSeznamOken take no arguments and work on the existing pair, so the
 * fixture creates both before each test.
 */
#include "ui/shell/Okna.h"
#include "ui/shell/SOken.h"

#include "store/Session.h"
#include "store/Nastaveni.h"

#include <QAction>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTabBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

QStringList tabs(const QTabBar* bar)
{
    QStringList t;
    for (int i = 0; i < bar->count(); ++i)
        t.append(bar->tabText(i));
    return t;
}

QStringList lines(const QListWidget* list)
{
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
        t.append(list->item(i)->text());
    return t;
}

class OknaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Ses().Settings;
        // Starting from default settings keeps the results independent of earlier tests; ListaMuzu
        // is then turned on because without it neither view shows.
        Ses().Settings = TNastaveni{};
        Ses().Settings.ListaMuzu = true;
        bar = std::make_unique<TSeznamOken>();
        list = std::make_unique<TSezOken>();
    }
    void TearDown() override
    {
        // The settings are restored last, since the two views write to them, for instance when the
        // list is closed.
        windows.clear();
        list.reset();
        bar.reset();
        Ses().Settings = saved;
    }
    QWidget* open(const QString& caption)
    {
        auto w = std::make_unique<QWidget>();
        w->setWindowTitle(caption);
        // A window has to be shown to be listed. The vector owns it, and the returned pointer
        // stays valid when the vector grows, because only the owning pointers move.
        w->show();
        windows.push_back(std::move(w));
        return windows.back().get();
    }

    TNastaveni saved;
    std::unique_ptr<TSeznamOken> bar;
    std::unique_ptr<TSezOken> list;
    std::vector<std::unique_ptr<QWidget>> windows;
};

TEST(TitulOknaTest, CaptionUpToTheFirstDash)
{
    // The cut is made at a dash with spaces around it, and at the first one when there are
    // several. A title without such a dash, like A-B, stays whole.
    EXPECT_EQ(TitulOkna(QStringLiteral("Tabulka - Liga A - 2024")), QStringLiteral("Tabulka"));
    EXPECT_EQ(TitulOkna(QStringLiteral("Zondal 9.2.1.5")), QStringLiteral("Zondal 9.2.1.5"));
    EXPECT_EQ(TitulOkna(QStringLiteral("A-B")), QStringLiteral("A-B"));
}

TEST_F(OknaTest, OneEntryPerTitleAndAClickShowsEveryWindowOfIt)
{
    QWidget* a = open(QStringLiteral("Tabulka - Liga A"));
    QWidget* b = open(QStringLiteral("Tabulka - Liga B"));
    open(QStringLiteral("Nabídka TB97"));
    open(QStringLiteral("Kurzy"));
    // Never shown, so it must not be listed. Of the five windows here two share the title Tabulka,
    // and Nabídka TB97 gets no entry although it is open, which leaves two entries.
    QWidget hidden;
    hidden.setWindowTitle(QStringLiteral("Skryté"));

    bar->Nacti();
    list->Nacti();
    // Sorted because the test does not rely on the order of the first build; the line after next
    // still requires the same order in both views.
    QStringList sorted = tabs(bar->Zalozky);
    sorted.sort();
    EXPECT_EQ(sorted, QStringList({"Kurzy", "Tabulka"}));
    EXPECT_EQ(lines(list->Seznam), tabs(bar->Zalozky));

    // Both windows of the title are minimized, so restoring just one of them would fail the test.
    a->showMinimized();
    b->showMinimized();
    bar->ZalozkyClick(int(tabs(bar->Zalozky).indexOf(QStringLiteral("Tabulka"))));
    EXPECT_FALSE(a->isMinimized());
    EXPECT_FALSE(b->isMinimized());

    a->showMinimized();
    b->showMinimized();
    list->SeznamDblClick(list->Seznam->item(int(lines(list->Seznam).indexOf(QStringLiteral("Tabulka")))));
    EXPECT_FALSE(a->isMinimized());
    EXPECT_FALSE(b->isMinimized());
}

TEST_F(OknaTest, RebuildsOnlyOnADifferenceAndNewEntriesGoLast)
{
    open(QStringLiteral("Tabulka - Liga A"));
    open(QStringLiteral("Tabulka - Liga B"));
    QWidget* kurzy = open(QStringLiteral("Kurzy"));
    bar->Nacti();
    list->Nacti();
    EXPECT_EQ(bar->PocetPrestaveni, 1);
    EXPECT_EQ(list->PocetPrestaveni, 1);
    // The same titles again: PocetPrestaveni counts rebuilds and must stay at 1.
    bar->Nacti();
    list->Nacti();
    EXPECT_EQ(bar->PocetPrestaveni, 1);
    EXPECT_EQ(list->PocetPrestaveni, 1);

    // One title goes and another comes, so the number of entries stays at two. Comparing counts
    // alone would miss the change; the titles themselves have to be compared.
    kurzy->close();
    open(QStringLiteral("Zápasy - kolo 3"));
    bar->Nacti();
    list->Nacti();
    EXPECT_EQ(bar->PocetPrestaveni, 2);
    // Tabulka keeps its place and the new title follows it.
    EXPECT_EQ(tabs(bar->Zalozky), QStringList({"Tabulka", "Zápasy"}));
    EXPECT_EQ(lines(list->Seznam), QStringList({"Tabulka", "Zápasy"}));
}

TEST_F(OknaTest, NothingWhileTheProgramCloses)
{
    open(QStringLiteral("Kurzy"));
    Ses().Run.Closing = true;
    bar->Nacti();
    list->Nacti();
    // Reset before the checks, because the fixture saves only the settings and a flag left on
    // would keep the lists empty in later tests.
    Ses().Run.Closing = false;
    EXPECT_EQ(bar->Zalozky->count(), 0);
    EXPECT_EQ(list->Seznam->count(), 0);
}

TEST_F(OknaTest, WithoutListsAllowedNeitherIsShownNorRefreshed)
{
    Ses().Settings.ListaMuzu = false;
    open(QStringLiteral("Kurzy"));
    // Both choices of view are tried, since ListaMuzu must overrule either of them.
    for (bool lista : {true, false}) {
        Ses().Settings.Lista = lista;
        UkazSeznamOken();
        ObnovSeznamOken();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(list->isVisible());
    }
    // The refresh must not even have built the hidden views.
    EXPECT_EQ(bar->PocetPrestaveni + list->PocetPrestaveni, 0);

    Ses().Settings.ListaMuzu = true;
    Ses().Settings.Lista = true;
    UkazSeznamOken();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(list->isVisible());
    // Showing the bar also fills it; the test makes no separate Nacti call.
    EXPECT_EQ(tabs(bar->Zalozky), QStringList({"Kurzy"}));
}

TEST_F(OknaTest, SwitchingBetweenTheBarAndTheFloatingList)
{
    Ses().Settings.Lista = true;
    UkazSeznamOken();
    ASSERT_TRUE(bar->isVisible());
    // The command changes the setting and swaps the two windows in one step.
    bar->MUkazListu->trigger();
    EXPECT_FALSE(Ses().Settings.Lista);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(bar->isVisible());

    list->close();   // the close box switches back to the bar
    EXPECT_TRUE(Ses().Settings.Lista);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(list->isVisible());

    // The same round trip, this time returning through the list's own menu instead of its close
    // box.
    bar->MUkazListu->trigger();
    list->MUkazListu->trigger();
    EXPECT_TRUE(Ses().Settings.Lista);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(OknaTest, BarSitsAtTheTopEdgeAndHidesItselfToAStrip)
{
    bar->show();
    // The available area leaves out panels and docks of the desktop, so the bar sits below them
    // and not under them.
    const QRect area = bar->screen()->availableGeometry();
    EXPECT_EQ(bar->geometry(), QRect(area.left(), area.top(), area.width(), TSeznamOken::Vyska));
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::FramelessWindowHint));

    bar->MSchovat->trigger();
    EXPECT_TRUE(Ses().Settings.ListaSchovavat);
    EXPECT_EQ(bar->height(), TSeznamOken::VyskaSchovane);
    // Enter and leave events are sent by hand, because no real pointer moves over the bar.
    // Entering gives the full height and leaving brings back the strip, while the setting stays
    // on.
    QEnterEvent enter(QPointF(5, 1), QPointF(5, 1), QPointF(5, 1));
    QCoreApplication::sendEvent(bar.get(), &enter);
    EXPECT_EQ(bar->height(), TSeznamOken::Vyska);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar.get(), &leave);
    EXPECT_EQ(bar->height(), TSeznamOken::VyskaSchovane);

    // Turning the option off restores the full height at once, without waiting for the pointer.
    bar->MSchovat->trigger();
    EXPECT_FALSE(Ses().Settings.ListaSchovavat);
    EXPECT_EQ(bar->height(), TSeznamOken::Vyska);
}

TEST_F(OknaTest, StayOnTopFollowsTheMenusOfBothLists)
{
    bar->MNaVrchu->trigger();
    EXPECT_TRUE(Ses().Settings.ListaNaVrchu);
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The command on the bar must also reach the list, which has not been shown yet.
    EXPECT_TRUE(list->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    bar->MNaVrchu->trigger();
    EXPECT_FALSE(Ses().Settings.ListaNaVrchu);
    EXPECT_FALSE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(list->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    list->show();   // the show takes the check from the setting
    EXPECT_FALSE(list->MNaVrchu->isChecked());
    list->MNaVrchu->trigger();
    EXPECT_TRUE(Ses().Settings.ListaNaVrchu);
    EXPECT_TRUE(list->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a window when its flags change, so the list has to be shown again after the switch.
    EXPECT_TRUE(list->isVisible());
}

}  // namespace
