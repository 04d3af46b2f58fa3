// The ladder window over a small league: ladders, dates, rows, ranks, search, lists and chart.
#include "ui/tennis/ATPPoradi.h"
#include "platform/text/Clock.h"

#include "domain/tennis/Zebricky.h"
#include "platform/db/Table.h"
#include "platform/ui/DataGrid.h"
#include "store/ATPPoradi.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "support/PrintAnswers.h"
#include "ui/FormRegistry.h"
#include "ui/common/PrintSupport.h"
#include "ui/exchange/ExchangeWindows.h"
#include "ui/matches/MatchWindows.h"
#include "ui/tennis/GrafZebr.h"
#include "ui/tennis/SeznZebr.h"
#include "ui/tennis/ZadSetu.h"
#include "ui/tennis/ZebrJmen.h"
#include "ui/tennis/vytvzebr.h"
#include "platform/text/Text.h"

#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QFile>
#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QValueAxis>
#include <algorithm>

namespace {

// Drives the ladder window through its own buttons, boxes and companion windows, then compares
// what it shows with the rows left in the tables. The fixture stores one tennis season, its league
// and five players; tests that need a ladder add it, with its snapshots and rank rows, before
// opening the window. Dialogs run inside the click that raises them, so their answers are queued
// in the responder first. The session points at the fixture's own competition table, which
// therefore has to stay open as long as the window lives. The printing tests derive from this
// fixture and put a print environment around it.
class ZebrickyOknoTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The sport is inserted only when the base data has none with code 303, so the fixture
        // works with either state of the table and adds no duplicate.
        if (count(QStringLiteral("SPORTY"), QStringLiteral("Kod = 303")) == 0)
            put(db(), "SPORTY", {{"Kod", 303}, {"Sport", QStringLiteral("Tenis")}});
        sezona = addSeason(303, QStringLiteral("ATP Tour"));
        // Ladders hang on the league, not on the season, so the tests look them up by this code.
        liga = CompetitionLeague(session(), sezona);
        muzi = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Tenis - muži")}, {"KSport", 303}}, "Kod seskupeni");
        // Tests address the players by index: 0 Nadal, 1 Federer, 2 Murray, 3 Djokovic, 4 Alcaraz.
        // The order is deliberately not alphabetical, which lets the sorted list be told from the
        // order of entry; changing it breaks the expected ranks and names.
        for (const char* j : {"Nadal, Rafael", "Federer, Roger", "Murray, Andy", "Djokovic, Novak", "Alcaraz, Carlos"})
            hraci.push_back(addTeam(QString::fromUtf8(j), 0, muzi));
        souteze.setDatabase(&db());
        souteze.setTableName(QStringLiteral("Souteze"));
        souteze.open();
        // The table is placed on the season before the session gets its address, because the
        // session holds a pointer to this table and so follows its current row.
        souteze.findKey({sezona});
        session().Choice.Souteze = &souteze;
    }
    void TearDown() override
    {
        // The window goes first, while the table and the session pointer it was opened with are
        // still valid. The pointer is cleared before the table closes, and the base fixture comes
        // last.
        okno.reset();
        session().Choice.Souteze = nullptr;
        souteze.close();
        DataTest::TearDown();
    }
    // The fixture owns the window. The reference stays valid until okno is reset or otevri() is
    // called again, since a second call replaces the first window.
    TATPPoradiOkno& otevri()
    {
        okno = std::make_unique<TATPPoradiOkno>();
        okno->Show();
        return *okno;
    }
    // A ladder of the league with snapshots a week apart from 3.3.2025.
    int zebricek(int snimku, std::vector<int>* serie = nullptr)
    {
        const int z = addLadder(liga, QStringLiteral("ATP"));
        for (int i = 0; i < snimku; ++i) {
            // Dates are day numbers, so adding 7 moves one week: i = 0, 1, 2 give 3.3., 10.3. and
            // 17.3.2025.
            const int s = addLadderSnapshot(z, day(2025, 3, 3) + 7 * i);
            // Codes are collected from the oldest snapshot to the latest, so s[0] is always
            // 3.3.2025 and the last element is the latest date.
            if (serie)
                serie->push_back(s);
        }
        return z;
    }
    // Returns the ranks of one snapshot in ascending order, duplicates included. It shows how a
    // snapshot is numbered but not which player holds which rank.
    std::vector<int> poradi(int serie)
    {
        std::vector<int> p;
        zdb::Table t(&db(), QStringLiteral("Zebricek"));
        t.open();
        // The range below limits Serie, the leading field of this index, so the index has to be
        // chosen first. Poradi as the second field gives the ascending order.
        t.setIndexFieldNames(QStringLiteral("Serie;Poradi"));
        t.setRange({serie}, {serie});
        for (t.first(); !t.eof(); t.next())
            p.push_back(t.field(QStringLiteral("Poradi")).asInt());
        return p;
    }
    // Picks a player as a user would. A failed assertion here leaves only this helper, and the
    // calling test runs on.
    void vyberHrace(TATPPoradiOkno& w, int hrac)
    {
        const int i = w.Jmeno->findData(hrac);
        ASSERT_GE(i, 0);
        w.Jmeno->setCurrentIndex(i);
        // Setting the index from code does not raise the signal a user's choice raises, so the
        // handler is called by hand.
        w.JmenoChange();
    }

    DialogResponder responder;
    zdb::Table souteze;
    std::unique_ptr<TATPPoradiOkno> okno;
    int sezona = 0, liga = 0, muzi = 0;
    std::vector<int> hraci;
};

TEST_F(ZebrickyOknoTest, NewLadderNeedsANameAndOneLadderPerLeague)
{
    TATPPoradiOkno& w = otevri();
    // First round: the dialog is confirmed with an empty name. The message must come and no ladder
    // may be stored.
    responder.expectModal([](QWidget* d) {
        auto* n = static_cast<TNovyZebr*>(d);
        n->Vytvorit->click();
        return 0;
    });
    responder.expectMessage(QStringLiteral("Musí být zadán název žebříčku."));
    w.BitBtn2->click();
    EXPECT_EQ(count(QStringLiteral("SeznZebr")), 0);

    // Only queues the answer for the next name dialog; the caller still has to click the button.
    // The name is kept as a pointer, which is enough for the string literals passed here.
    auto pojmenuj = [this](const char* nazev) {
        responder.expectModal([this, nazev](QWidget* d) {
            auto* n = static_cast<TNovyZebr*>(d);
            EXPECT_EQ(n->KodLigy(), liga);
            n->Nazev->setText(QString::fromUtf8(nazev));
            n->Vytvorit->click();
            return 0;
        });
    };
    pojmenuj("ATP");
    w.BitBtn2->click();
    EXPECT_EQ(count(QStringLiteral("SeznZebr"), QStringLiteral("Liga = ?"), {liga}), 1);
    EXPECT_EQ(w.DBEdit3->text(), QStringLiteral("ATP"));
    // This name is valid, so the refusal can only come from the league already having a ladder.
    // The count below stays at 1.
    pojmenuj("Druhý");
    responder.expectMessage(QStringLiteral("K jedné lize může být vytvořen JEN JEDEN žebříček."));
    w.BitBtn2->click();
    EXPECT_EQ(count(QStringLiteral("SeznZebr")), 1);
    responder.verify();
}

TEST_F(ZebrickyOknoTest, NewDatesAreReadAsDayMonthYear)
{
    const int z = zebricek(0);
    TATPPoradiOkno& w = otevri();
    responder.expectInput(QStringLiteral("3.3.2025"));
    w.BitBtn4->click();
    EXPECT_EQ(count(QStringLiteral("ZebrDat"), QStringLiteral("Kod = ? AND Datum = ?"), {z, day(2025, 3, 3)}), 1);
    EXPECT_EQ(w.DBEdit4->text(), QStringLiteral("3.3.2025"));
    // Three kinds of refusal with the same message: a date the ladder already has, a day that
    // February lacks, and text that is no date. None of them may add a row, so the count stays at
    // the one date entered above.
    for (const char* spatne : {"3.3.2025", "31.2.2025", "zítra"}) {
        responder.expectInput(QString::fromUtf8(spatne));
        responder.expectMessage(QStringLiteral("Nelze přidat žebříček."));
        w.BitBtn4->click();
    }
    EXPECT_EQ(count(QStringLiteral("ZebrDat")), 1);
    responder.verify();
}

// The date offered for a new snapshot is the program's day, also with the program date set.
TEST_F(ZebrickyOknoTest, NewDateOffersTheProgramsDay)
{
    zebricek(0);
    // Fixes the clock for the rest of the test, before the window opens, so the offered date does
    // not depend on the day the test runs.
    ztext::FixedClock hodiny(QDateTime(QDate(2021, 3, 4), QTime(10, 0)));
    TATPPoradiOkno& w = otevri();
    responder.expectInput(QString(), false);
    w.BitBtn4->click();
    // The responder also records the input box, and its value is the text that was offered. The
    // input is declined, so nothing is stored, as the count at the end confirms.
    EXPECT_EQ(responder.messages().last().value, QStringLiteral("4.3.2021"));
    session().AsOfDateMode = true;
    session().AsOfDate = day(2020, 6, 1);
    responder.expectInput(QString(), false);
    w.BitBtn4->click();
    // With the program date set to 1.6.2020 the window offers the following day, 2.6.2020, and not
    // the fixed clock's 4.3.2021.
    EXPECT_EQ(responder.messages().last().value, QStringLiteral("2.6.2020"));
    session().AsOfDateMode = false;
    EXPECT_EQ(count(QStringLiteral("ZebrDat")), 0);
    responder.verify();
}

TEST_F(ZebrickyOknoTest, RowsAreEnteredRankedAndFound)
{
    std::vector<int> s;
    zebricek(1, &s);
    TATPPoradiOkno& w = otevri();
    ASSERT_EQ(w.SerieSnimku(), s[0]);
    ASSERT_EQ(w.Jmeno->count(), 5);
    // Ranks with a tie at the start and gaps behind it, so that the renumbering has both to deal
    // with.
    const int ranks[] = {3, 3, 7, 9};
    for (int i = 0; i < 4; ++i) {
        w.Dalsi->click();
        vyberHrace(w, hraci[i]);
        // Choosing the player has already stored the row, so it can be found by snapshot and
        // player. The rank is written straight to the table, past the window, to get a tie and
        // gaps.
        db().exec(QStringLiteral("UPDATE Zebricek SET Poradi = ? WHERE Serie = ? AND KodTymu = ?"), {ranks[i], s[0], hraci[i]});
    }
    EXPECT_EQ(poradi(s[0]), (std::vector<int>{3, 3, 7, 9}));
    w.Zapsat->click();
    // Storing renumbers the rows by their order without ties or gaps: 3, 3, 7, 9 become 1, 2, 3,
    // 4.
    EXPECT_EQ(poradi(s[0]), (std::vector<int>{1, 2, 3, 4}));
    // Murray had 7 and is now third. The day asked for, 4.3., has no snapshot of its own, so the
    // answer comes from the one of 3.3.
    EXPECT_EQ(Ses().Ladders->VratPoradi(Ses().Ladders->JeZebricek(liga), hraci[2], day(2025, 3, 4)), 3);
    w.Show();

    // The same player twice in one snapshot.
    w.Dalsi->click();
    // Queued after the click on Dalsi because the refusal comes when the player is chosen, not
    // when the new row is started.
    responder.expectMessage(QStringLiteral("Hráč již byl zadán!"));
    vyberHrace(w, hraci[0]);
    EXPECT_EQ(count(QStringLiteral("Zebricek"), QStringLiteral("KodTymu = ?"), {hraci[0]}), 1);

    // The beginning of a name is enough and case does not matter: "nad" finds Nadal and "MUR"
    // finds Murray. The result is read from the current row of the shared table, which the search
    // moves.
    w.EHrac->setText(QStringLiteral("nad"));
    w.BNajit->click();
    EXPECT_EQ(data->TabZebricek.field(QStringLiteral("KodTymu")).asInt(), hraci[0]);
    w.EHrac->setText(QStringLiteral("MUR"));
    w.BNajit->click();
    EXPECT_EQ(data->TabZebricek.field(QStringLiteral("KodTymu")).asInt(), hraci[2]);
    responder.verify();
}

TEST_F(ZebrickyOknoTest, NoRowWhileTheChartIsShownOrWithoutADate)
{
    zebricek(0);
    TATPPoradiOkno& w = otevri();
    responder.expectMessage(QStringLiteral("Nejprve musíte v horní části okna vytvořit žebříček."));
    w.Dalsi->click();
    w.Grafy->setChecked(true);
    // The ladder still has no date here, so both reasons for refusing apply. Getting this message
    // shows that the chart is checked before the date.
    responder.expectMessage(QStringLiteral("Nelze zadávat do žebříčku při zobrazeném grafu."));
    w.Dalsi->click();
    EXPECT_EQ(count(QStringLiteral("Zebricek")), 0);
    responder.verify();
}

TEST_F(ZebrickyOknoTest, DeletingALadderTakesItsDatesAndRows)
{
    std::vector<int> s;
    const int z = zebricek(3, &s);
    for (int i : s)
        addLadderRank(i, hraci[0], 1, 10);
    TATPPoradiOkno& w = otevri();
    EXPECT_EQ(w.DBEdit4->text(), QStringLiteral("17.3.2025"));  // the latest date
    // The number in the question counts the snapshots, three here, while the name is that of the
    // single ladder above them. Only the answer mrYes lets the deletion go on.
    responder.expectMessage(QStringLiteral("Bylo nalezeno 3 žebříčků. Opravdu chcete smazat žebříčky patřící k \"ATP\" ?"), mrYes);
    w.BitBtn3->click();
    EXPECT_EQ(count(QStringLiteral("SeznZebr"), QStringLiteral("Kod = ?"), {z}), 0);
    EXPECT_EQ(count(QStringLiteral("ZebrDat")), 0);
    EXPECT_EQ(count(QStringLiteral("Zebricek")), 0);
    responder.verify();
}

TEST_F(ZebrickyOknoTest, DeletingADateTakesItsRows)
{
    std::vector<int> s;
    zebricek(2, &s);
    for (int i : s)
        addLadderRank(i, hraci[0], 1, 10);
    TATPPoradiOkno& w = otevri();
    // The window opens on the latest date, so the second snapshot, 10.3., is the one offered for
    // deletion. Its row must go with it, the row of 3.3. must stay, and the window then falls back
    // to 3.3.
    responder.expectMessage(QStringLiteral("Opravdu chcete smazat žebříček z 10.3.2025 ?"), mrYes);
    w.BitBtn5->click();
    EXPECT_EQ(count(QStringLiteral("ZebrDat")), 1);
    EXPECT_EQ(count(QStringLiteral("Zebricek"), QStringLiteral("Serie = ?"), {s[1]}), 0);
    EXPECT_EQ(count(QStringLiteral("Zebricek")), 1);
    EXPECT_EQ(w.DBEdit4->text(), QStringLiteral("3.3.2025"));
    responder.verify();
}

TEST_F(ZebrickyOknoTest, ChartAlphabeticalListAndPictures)
{
    std::vector<int> s;
    zebricek(4, &s);
    // Federer ranked in two of four snapshots; everybody in the last.
    addLadderRank(s[1], hraci[1], 7, 700);
    addLadderRank(s[3], hraci[1], 4, 900);
    // Index 1 is left out because Federer already has his row in this snapshot. The others get
    // rank 10 + i and 100 * (5 - i) points, so Murray, i = 2, has rank 12 and 300 points, the
    // figures expected in the list below.
    for (int i = 0; i < 5; ++i)
        if (i != 1)
            addLadderRank(s[3], hraci[i], 10 + i, 100.0 * (5 - i));
    TATPPoradiOkno& w = otevri();
    w.resize(1280, 800);
    w.grab().save(TestPicture(QStringLiteral("ATPPoradi.png")));

    // The chart is drawn for the player of the current row, so the search has to come before the
    // click on Grafy.
    w.EHrac->setText(QStringLiteral("fed"));
    w.BNajit->click();
    w.Grafy->click();
    ASSERT_NE(w.Graf, nullptr);
    // Only snapshots in which the player has a row give a point: two of the four, not zeros for
    // the missing ones.
    EXPECT_EQ(w.Graf->Poradi->count(), 2);
    EXPECT_EQ(w.Graf->Body->count(), 2);
    EXPECT_FALSE(w.BitBtn2->isEnabled());
    w.Graf->UkazPoradi(true);
    // Ranks are drawn on a reversed axis so that the better, lower number stands higher; points
    // use the normal direction. The first point is the older snapshot with rank 7.
    EXPECT_TRUE(w.Graf->OsaY->isReverse());
    EXPECT_EQ(w.Graf->Poradi->at(0).y(), 7);
    w.Graf->resize(1280, 800);
    w.Graf->grab().save(TestPicture(QStringLiteral("GrafZebr.png")));
    w.Graf->UkazPoradi(false);
    EXPECT_FALSE(w.Graf->OsaY->isReverse());
    // A player without rows charts nothing.
    w.VyplnGraf(999999, true);
    EXPECT_EQ(w.Graf->PocetBodu(), 0);
    // Closing the chart from its own side has to release the main window too: the box is unchecked
    // and the button blocked while the chart was open works again.
    w.Graf->Close();
    EXPECT_FALSE(w.Grafy->isChecked());
    EXPECT_TRUE(w.BitBtn2->isEnabled());

    w.Button1->click();
    ASSERT_NE(w.DleJmen, nullptr);
    ASSERT_EQ(w.DleJmen->Seznam->count(), 5);
    EXPECT_TRUE(w.DleJmen->Seznam->item(0)->text().startsWith(QStringLiteral("Alcaraz")));
    w.DleJmen->Hledat->setText(QStringLiteral("mu"));
    w.DleJmen->Najdi->click();
    EXPECT_TRUE(w.DleJmen->Seznam->currentItem()->text().startsWith(QStringLiteral("Murray, Andy\t300,0\n12")));
    // Djokovic, Novak and Murray, Andy stand before Nadal in the list and have an n inside, so a
    // search from the top that matched anywhere in the name would stop too early.
    w.DleJmen->Hledat->setText(QStringLiteral("n"));
    w.DleJmen->Najdi->click();
    EXPECT_TRUE(w.DleJmen->Seznam->currentItem()->text().startsWith(QStringLiteral("Nadal")));
    w.DleJmen->resize(1280, 800);
    w.DleJmen->grab().save(TestPicture(QStringLiteral("ZebrJmen.png")));
}

TEST_F(ZebrickyOknoTest, PointsShowOneDecimal)
{
    std::vector<int> s;
    zebricek(1, &s);
    addLadderRank(s[0], hraci[0], 1, 900);
    addLadderRank(s[0], hraci[1], 2, 812.5);
    TATPPoradiOkno& w = otevri();
    const int body = w.Mrizka->columnOf(QStringLiteral("Body"));
    ASSERT_GE(body, 0);
    const QString carka = ztext::decimalSeparator();
    // Grid rows are counted from 1 here, rank 1 being the first. A whole number still gets its
    // decimal, 900 becoming 900,0 where the separator is a comma, and 812.5 keeps its half.
    EXPECT_EQ(w.Mrizka->displayText(body, 1), QStringLiteral("900") + carka + QStringLiteral("0"));
    EXPECT_EQ(w.Mrizka->displayText(body, 2), QStringLiteral("812") + carka + QStringLiteral("5"));
}

// The companions are made through the form registry and leave it when they go.
TEST_F(ZebrickyOknoTest, CompanionsComeFromTheFormRegistry)
{
    std::vector<int> s;
    zebricek(3, &s);
    addLadderRank(s[2], hraci[0], 1, 900);
    TATPPoradiOkno& w = otevri();
    w.BitBtn7->click();
    // The registry and the window's own pointer must name the same object; a second instance made
    // outside the registry would differ here.
    EXPECT_EQ(ExistingForm(SezDatuFormNumber), w.SeznamDat.data());
    ASSERT_NE(w.SeznamDat, nullptr);
    EXPECT_TRUE(w.SeznamDat->isVisible());
    w.BitBtn6->click();
    EXPECT_EQ(ExistingForm(SezZebrFormNumber), w.SeznamZebricku.data());
    w.Button1->click();
    EXPECT_EQ(ExistingForm(ZebricekDleJmenFormNumber), w.DleJmen.data());
    w.Grafy->click();
    EXPECT_EQ(ExistingForm(GrafZebricekFormNumber), w.Graf.data());
    w.Graf->Close();
    QApplication::processEvents();
    // Deferred deletions are not carried out by processEvents() in a test without a running event
    // loop, so they are sent explicitly. Without this the chart would still be found in the
    // registry.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ExistingForm(GrafZebricekFormNumber), nullptr);
    EXPECT_FALSE(w.Grafy->isChecked());
    responder.expectModal([](QWidget* d) {
        EXPECT_NE(qobject_cast<TNovyZebr*>(d), nullptr);
        return int(mrCancel);
    });
    w.BitBtn2->click();
    responder.verify();
    EXPECT_EQ(ExistingForm(NovyZebrFormNumber), nullptr);
    okno.reset();
    // The factories of the companions live only as long as the ladder window, so destroying it has
    // to withdraw them.
    EXPECT_FALSE(FormFactoryRegistered(SezDatuFormNumber));
    EXPECT_FALSE(FormFactoryRegistered(GrafZebricekFormNumber));
}

// Stands in for the pack window: records the snapshots it is asked to pack.
class ZaznamPakovani : public QWidget, public TPakovaniOkno {
public:
    void OtevriZapakovani(const QList<int>&, bool) override {}
    // Appends the whole list as one element, so Predano.size() counts the calls and not the
    // snapshots.
    void ZapakujSnimky(const QList<int>& Serie) override { Predano << Serie; }
    QList<QList<int>> Predano;
};

// "Spakować wybrane" hands the chosen dates to the pack window once its factory is registered.
TEST_F(ZebrickyOknoTest, ChosenDatesGoToThePackWindow)
{
    std::vector<int> s;
    zebricek(3, &s);
    TATPPoradiOkno& w = otevri();
    w.BitBtn7->click();
    ASSERT_NE(w.SeznamDat, nullptr);
    TSezDatu& d = *w.SeznamDat;
    EXPECT_FALSE(d.Spakovat->isEnabled());
    EXPECT_FALSE(d.Spakovat->toolTip().isEmpty());
    d.Mrizka->selectRow(1);
    d.Spakovat->trigger();  // no pack window: nothing happens
    std::unique_ptr<ZaznamPakovani> pakovani;
    // The test keeps ownership and the registry gets only a raw pointer. The factory refers to the
    // local variable, so it has to be withdrawn before the test ends.
    RegisterFormFactory(PakovaniFormNumber, [&pakovani] {
        pakovani = std::make_unique<ZaznamPakovani>();
        return pakovani.get();
    });
    d.Close();
    // The list must really be gone before the button is clicked again, so that a new one is built
    // with the pack factory in place and enables the action.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.BitBtn7->click();
    TSezDatu& d2 = *w.SeznamDat;
    EXPECT_TRUE(d2.Spakovat->isEnabled());
    // Rows 1 and 3 of three are the earliest and the latest date whichever way the list is sorted,
    // so s[0] and s[2] are expected either way. The sort below removes the remaining dependence on
    // order.
    d2.Mrizka->selectRow(1);
    d2.Mrizka->selectRow(3);
    d2.Spakovat->trigger();
    RegisterFormFactory(PakovaniFormNumber, {});
    ASSERT_NE(pakovani, nullptr);
    EXPECT_EQ(ExistingForm(PakovaniFormNumber), pakovani.get());
    ASSERT_EQ(pakovani->Predano.size(), 1);
    QList<int> predano = pakovani->Predano.first();
    std::sort(predano.begin(), predano.end());
    EXPECT_EQ(predano, (QList<int>{s[0], s[2]}));
    pakovani.reset();
    EXPECT_EQ(ExistingForm(PakovaniFormNumber), nullptr);
}

class ZebrickyTiskTest : public ZebrickyOknoTest {
protected:
    void SetUp() override
    {
        ZebrickyOknoTest::SetUp();
        env = std::make_unique<PrintEnvironment>(folder(), &printer);
    }
    void TearDown() override
    {
        // The window is destroyed before the print environment it may print through. The base
        // TearDown resets the pointer again, which does nothing when it is already empty.
        okno.reset();
        env.reset();
        ZebrickyOknoTest::TearDown();
    }
    // Declared before env, which keeps its address, so the printer is destroyed after the
    // environment.
    FixedPrinter printer;
    std::unique_ptr<PrintEnvironment> env;
};

TEST_F(ZebrickyTiskTest, SnapshotPrintsItsRowsUnderTheLadderAndDate)
{
    std::vector<int> s;
    zebricek(2, &s);
    addLadderRank(s[1], hraci[0], 1, 900);
    addLadderRank(s[1], hraci[2], 2, 750.5);
    TATPPoradiOkno& w = otevri();
    responder.expectModal([](QWidget* d) {
        auto* p = qobject_cast<TPredTiskem*>(d);
        EXPECT_NE(p, nullptr);
        // A failed EXPECT does not stop the callback, so the pointer is tested again before it is
        // used.
        if (p) {
            EXPECT_TRUE(p->ENadpis->text().startsWith(QStringLiteral("ATP k "))) << p->ENadpis->text().toStdString();
            p->KamJdu->setCurrentIndex(KamTiskarna);
            p->BitBtn2->click();
        }
        return 0;
    });
    QAction* druk = w.Menu->findChild<QAction*>(QStringLiteral("Tisk1"));
    ASSERT_NE(druk, nullptr);
    druk->trigger();
    responder.verify();
    const QString carka = ztext::decimalSeparator();
    const QStringList v = printer.textsOn(1);
    for (const QString& t : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("900") + carka + QStringLiteral("0"),
                             QStringLiteral("750") + carka + QStringLiteral("5")})
        EXPECT_TRUE(v.contains(t)) << t.toStdString() << " in " << v.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(v.join(QLatin1Char('|')).contains(QStringLiteral("Nadal, Rafael")));
    EXPECT_TRUE(v.join(QLatin1Char('|')).contains(QStringLiteral("Murray, Andy")));
    // Federer has no row in the snapshot shown, so his name on the page would mean that rows were
    // taken from the player list.
    EXPECT_FALSE(v.join(QLatin1Char('|')).contains(QStringLiteral("Federer")));
}

TEST_F(ZebrickyTiskTest, ChartPrintsInLandscape)
{
    std::vector<int> s;
    zebricek(3, &s);
    addLadderRank(s[0], hraci[1], 7, 700);
    addLadderRank(s[2], hraci[1], 4, 900);
    TATPPoradiOkno& w = otevri();
    w.EHrac->setText(QStringLiteral("fed"));
    w.BNajit->click();
    w.Grafy->click();
    ASSERT_NE(w.Graf, nullptr);
    w.Graf->resize(800, 500);
    const QString pdf = folder() + QStringLiteral("/graf-zebricku.pdf");
    ASSERT_TRUE(w.Graf->Tisk(pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot spoil the
    // text searched below.
    const QString obsah = QString::fromLatin1(f.readAll());
    // One page, wider than tall.
    const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)"));
    const QRegularExpressionMatch m = box.match(obsah);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
    // Drawn as lines and text, not as one picture at the printer's resolution.
    EXPECT_FALSE(obsah.contains(QStringLiteral("/Subtype /Image")));
}

// The set window drops a pending edit of an open match entry before it stores.
class ZadaniZapasuProbe : public QWidget, public TFormZadaniZapOkno {
public:
    void ZnovuNactiTymy() override {}
    void ZrusZmenyZapasu() override { ++zruseno; }
    int zruseno = 0;
};

TEST_F(ZebrickyOknoTest, SetStoreCancelsTheMatchEntrysPendingEdit)
{
    const int a = hraci[0], b = hraci[1];
    const int z = addMatch(sezona, a, b, day(2025, 3, 5), -1, -1, 1);
    RegisterFormFactory(FormZadaniZapFormNumber, [] { return new ZadaniZapasuProbe; });
    auto* zadani = EnsureFormAs<ZadaniZapasuProbe>(FormZadaniZapFormNumber);
    ASSERT_NE(zadani, nullptr);
    TZadaniSetu sety;
    // The match code has to be set before Nacti(), which loads the sets of that match.
    sety.KZap = z;
    sety.Nacti();
    sety.TenD[0]->setText(QStringLiteral("6"));
    sety.TenH[0]->setText(QStringLiteral("3"));
    sety.UlozSety();
    EXPECT_TRUE(sety.Ulozeno);
    EXPECT_EQ(zadani->zruseno, 1);
    // The home player won the single set 6:3, so the match is stored with one set for the home
    // side.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT GoluDomaci FROM Zapasy WHERE KodZapasu = ?"), {z}).toInt(), 1);
    // The probe belongs to the test. It is deleted, its number is struck off and the factory is
    // emptied, so later tests find neither the form nor a way to make it.
    delete zadani;
    OdznacFormular(FormZadaniZapFormNumber);
    RegisterFormFactory(FormZadaniZapFormNumber, {});
}

}  // namespace

TEST_F(ZebrickyOknoTest, PlayerBoxKeepsTheRowsPlayerWhenTheGroupingIsChosenAgain)
{
    std::vector<int> s;
    zebricek(1, &s);
    // Federer gets the first rank although Nadal was entered first, so a box that fell back to its
    // first entry could not pass by chance of entry order.
    addLadderRank(s[0], hraci[1], 1, 100);
    addLadderRank(s[0], hraci[0], 2, 90);
    TATPPoradiOkno& w = otevri();
    ASSERT_EQ(data->TabZebricek.field(QStringLiteral("KodTymu")).asInt(), hraci[1]);
    EXPECT_EQ(w.Jmeno->currentData().toInt(), hraci[1]);
    const int i = w.CBSeskupen->findData(muzi);
    ASSERT_GE(i, 0);
    w.CBSeskupen->setCurrentIndex(i);
    // Setting the index does not emit activated, which stands for a user's choice, so it is
    // emitted by hand. Refilling the box must bring back five players and keep the one of the
    // current row.
    emit w.CBSeskupen->activated(i);
    EXPECT_EQ(w.Jmeno->count(), 5);
    EXPECT_EQ(w.Jmeno->currentData().toInt(), hraci[1]) << w.Jmeno->currentText().toStdString();
}
