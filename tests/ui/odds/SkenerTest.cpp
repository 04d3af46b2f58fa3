// The odds scanner windows headless: the shared life cycle and chooser, the grids the scans
// fill, the row commands into the odds and tipping windows, and the special offers browser.
#include "ui/odds/KursyK.h"
#include "ui/odds/Skener.h"
#include "ui/odds/ViceKursu.h"
#include "ui/odds/ZmenyKursu.h"
#include "ui/odds/stazene.h"
#include "ui/odds/sureBet.h"
#include "ui/odds/valueBet.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/common/PredTisk.h"
#include "ui/matches/SeznZap.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/tips/TipWindows.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "support/Oddelovac.h"
#include "support/OddsData.h"
#include "support/TestPictures.h"
#include "support/WindowCheck.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>
#include <tuple>
#include <gtest/gtest.h>

namespace {

// The tipping window as the scanners reach it.
class TipovaniNaZkousku : public QWidget, public TTipovaniOkno {
public:
    int SoutezKodSport() override { return 0; }
    void OtevriZUvodu(int jdiNa) override { JdiNa = jdiNa; }
    int JdiNa = -2;
};

// Shared ground for the scanner tests: bookmakers A, B and C quote one match two days ahead, and
// the windows come from the form registry. The odds differ enough for a value bet and a sure bet
// to exist from the start, so a test can check rows as soon as a window opens.
class SkenerOknoTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        QFile::remove(FormStorageFile());
        // Dates count days with the time as a fraction, so the floor is midnight today and dnes +
        // 2 starts the match at 00:00.
        dnes = std::floor(now());
        RegisterValueBet();
        RegisterSureBet();
        RegisterZmenyKursu();
        RegisterStazeneKursy();
        RegisterViceKursuForms();
        RegisterFormFactory(TipovaniFormNumber, [] { return new TipovaniNaZkousku(); });
        RegisterFormFactory(SeznamTiketuFormNumber, [] { return new QWidget(); });
        A = addBookmaker(QStringLiteral("A"));
        B = addBookmaker(QStringLiteral("B"));
        C = addBookmaker(QStringLiteral("C"));
        zapas = match(dnes + 2);
        addOdds(zapas, A, 1, now() - 1, odds(1.90, 3.40, 4.20));
        addOdds(zapas, B, 1, now() - 1, odds(2.10, 3.20, 3.80));
        addOdds(zapas, C, 1, now() - 1, odds(2.30, 3.30, 3.60));
        Ses().Choice.TedKancl = 0;   // unknown: the choosers test every bookmaker
    }
    // The windows live in the registry, not in the test, so they are deleted here, before the base
    // fixture takes its data down. One left over would turn up in the next test with old rows. For
    // a form that was not opened this deletes null, which does nothing.
    void TearDown() override
    {
        for (int n : {149, 151, 152, 154, 124, 125, 161, 162, TipovaniFormNumber, SeznamTiketuFormNumber}) {
            delete ExistingForm(n);
            RegisterFormFactory(n, {});
        }
        // Tests set this to a lambda holding a reference to their local vector, which is gone by
        // now, so the hook must not outlive the test.
        PridejZapasNaTiket = {};
        QFile::remove(FormStorageFile());
        OddsTest::TearDown();
    }
    // Opens window n or comes back to the open one. FormActivate is called by hand, so the first
    // scan does not wait for the window system to activate the window. Gives null when the form is
    // not a T.
    template <class T>
    T* otevri(int n)
    {
        auto* w = dynamic_cast<T*>(EnsureForm(n));
        if (w) {
            w->Show();
            w->FormActivate();
        }
        return w;
    }
    // Texts of column c from row 1 down, row 0 being the headings. A scan without a result keeps
    // one blank row, so it gives a list with one empty string, not an empty list.
    static QStringList sloupec(TSkener* w, int c)
    {
        QStringList l;
        for (int r = 1; r < w->Mrizka->rowCount(); ++r)
            l << w->Mrizka->cells(c, r);
        return l;
    }
    // Closing leaves the deletion posted as an event, and the test runs no event loop to carry it
    // out. Sending the DeferredDelete events, whatever their receiver, destroys the window at
    // once.
    static void uklid() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void snimek(QWidget* w, const QString& jmeno)
    {
        w->resize(1280, 800);
        QCoreApplication::processEvents();
        const QPixmap p = w->grab();
        EXPECT_FALSE(p.isNull());
        // Every value and caption whole, none under the sort mark.
        for (QTableView* g : w->findChildren<QTableView*>()) {
            if (!g->isVisible())
                continue;
            EXPECT_EQ(ObrNecitelneBunky(*g).join(QLatin1Char('\n')).toStdString(), "") << jmeno.toStdString();
        }
        p.save(TestPicture(QStringLiteral("zondal-%1.png").arg(jmeno)));
    }
    double dnes = 0;
    int A = 0, B = 0, C = 0, zapas = 0;
};

TEST_F(SkenerOknoTest, OpeningAgainKeepsTheResultClosingAndOpeningRescans)
{
    TFValueBet* w = otevri<TFValueBet>(ValueBetFormNumber);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Value Bets"));
    EXPECT_EQ(sloupec(w, 4), QStringList{QStringLiteral("C")});
    // This newer posting makes A's away odds a value bet, but the open window must keep its old
    // rows until it is closed and opened anew.
    addOdds(zapas, A, 1, now() - 0.5, odds(1.90, 3.40, 5.00));
    EXPECT_EQ(otevri<TFValueBet>(ValueBetFormNumber), w);
    EXPECT_EQ(sloupec(w, 4), QStringList{QStringLiteral("C")});
    w->Close();
    uklid();
    EXPECT_EQ(ExistingForm(ValueBetFormNumber), nullptr);
    TFValueBet* znovu = otevri<TFValueBet>(ValueBetFormNumber);
    ASSERT_NE(znovu, nullptr);
    // The averages are now 2.10, 3.30 and 4.133, and their reciprocals add up to 1.021. A's away
    // odds give 5.00 / 4.133 / 1.021 = 1.18 and C's home odds 2.30 / 2.10 / 1.021 = 1.07, hence
    // 18% before 7%.
    EXPECT_EQ(sloupec(znovu, 4), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(sloupec(znovu, 1), (QStringList{QStringLiteral("18%"), QStringLiteral("7%")}));
}

TEST_F(SkenerOknoTest, ValueBetsSortedByValueAndPutOnTheTicket)
{
    TFValueBet* w = otevri<TFValueBet>(ValueBetFormNumber);
    // Lowering the limit to 4 lets A in. The averages 2.10, 3.30 and 3.867 have reciprocals adding
    // up to 1.038, so C gives 2.30 / 2.10 / 1.038 = 1.055 and A gives 4.20 / 3.867 / 1.038 =
    // 1.046, shown as 6% and 5%.
    w->Procent->setValue(4);
    w->BitBtn1Click();
    EXPECT_EQ(sloupec(w, 4), (QStringList{QStringLiteral("C"), QStringLiteral("A")}));
    EXPECT_EQ(sloupec(w, 1), (QStringList{QStringLiteral("6%"), QStringLiteral("5%")}));
    EXPECT_EQ(sloupec(w, 3), (QStringList{QStringLiteral("2,30"), QStringLiteral("4,20")}));
    EXPECT_EQ(w->Mrizka->cells(1, 0), QStringLiteral("%"));
    EXPECT_EQ(w->Mrizka->objects(2, 1), C);
    EXPECT_EQ(w->Mrizka->objects(0, 2), zapas);

    std::vector<TPridejZapas> tiket;
    PridejZapasNaTiket = [&](const TPridejZapas& z) { tiket.push_back(z); };
    w->Mrizka->setCurrentCell(0, 1);
    // This click goes through the button's connection, while the BitBtn3Click call further down
    // enters the handler directly, so there it is the handler itself that must refuse the blank
    // row.
    w->BitBtn3->click();
    ASSERT_EQ(tiket.size(), 1u);
    EXPECT_EQ(tiket[0].Zapas, zapas);
    EXPECT_EQ(tiket[0].Tip, 1);
    EXPECT_DOUBLE_EQ(tiket[0].Kurs, 2.30);
    EXPECT_EQ(tiket[0].Domaci, QStringLiteral("Domácí"));
    EXPECT_EQ(tiket[0].KodHos, away);

    // No result: one empty row, and "Na kupon" does nothing on it.
    w->Procent->setValue(50);
    w->BitBtn1->click();
    EXPECT_EQ(w->Mrizka->rowCount(), 2);
    EXPECT_EQ(w->Mrizka->cells(0, 1), QString());
    w->Mrizka->setCurrentCell(0, 1);
    w->BitBtn3Click();
    EXPECT_EQ(tiket.size(), 1u);
}

TEST_F(SkenerOknoTest, HintNamesTheCompetitionAndStart)
{
    TFValueBet* w = otevri<TFValueBet>(ValueBetFormNumber);
    EXPECT_EQ(w->Hint(0), QString());
    EXPECT_EQ(w->Hint(1), CompetitionName(session(), season) + QStringLiteral("\r17.3. 00:00"));
}

// A current bookmaker that the list offers is chosen and the box stays unticked. H is added as
// hidden and is not in the list, so the chooser falls back to item 0 and ticks the box itself.
TEST_F(SkenerOknoTest, HiddenCurrentBookmakerMakesTheChooserFallBack)
{
    TFValueBet* w = otevri<TFValueBet>(ValueBetFormNumber);
    const int H = addBookmaker(QStringLiteral("H"), QStringLiteral("CZE"), 0, true);
    struct Case {
        int ted;
        QString vybrano;
        bool vsechny;
    };
    for (const Case& c : {Case{B, QStringLiteral("B"), false}, Case{H, QStringLiteral("-- Všechny --"), true}}) {
        Ses().Choice.TedKancl = c.ted;
        w->CBVsechny->setChecked(false);
        w->NaplnKancelare();
        EXPECT_EQ(w->CBSK->currentText(), c.vybrano);
        EXPECT_EQ(w->CBVsechny->isChecked(), c.vsechny);
        EXPECT_EQ(w->CBSK->findText(QStringLiteral("H")), -1);
        EXPECT_EQ(w->CBSK->itemText(0), QStringLiteral("-- Všechny --"));
    }
}

TEST_F(SkenerOknoTest, DoubleClicksOpenTheOddsAndTippingWindowsOnTheRow)
{
    TFValueBet* w = otevri<TFValueBet>(ValueBetFormNumber);
    ASSERT_EQ(sloupec(w, 4), QStringList{QStringLiteral("C")});
    w->Mrizka->setCurrentCell(0, 1);
    // The double click handler takes row, then column, the reverse of cells and setCurrentCell.
    // Column 4 opens the odds of the row's bookmaker, column 3 those of the whole match, column 0
    // the tipping window.
    w->MrizkaDblClickCell(1, 4);
    auto* jedna = ExistingFormAs<TFViceKursu>(JednaKancelarFormNumber);
    ASSERT_NE(jedna, nullptr);
    EXPECT_EQ(jedna->Zapas, zapas);
    EXPECT_TRUE(jedna->JednaSazkovka);
    EXPECT_EQ(jedna->Sazkovka, C);
    w->MrizkaDblClickCell(1, 3);
    auto* vse = ExistingFormAs<TFViceKursu>(ViceKursuFormNumber);
    ASSERT_NE(vse, nullptr);
    EXPECT_EQ(vse->Zapas, zapas);
    w->MrizkaDblClickCell(1, 0);
    auto* tipy = dynamic_cast<TipovaniNaZkousku*>(ExistingForm(TipovaniFormNumber));
    ASSERT_NE(tipy, nullptr);
    EXPECT_EQ(tipy->JdiNa, zapas);
    ASSERT_NE(tipy->TSouteze, nullptr);
    EXPECT_EQ(tipy->TSouteze->field(QStringLiteral("Kod souteze")).asInt(), season);

    // Sure bets open the odds window on the row's odds type.
    TFSureBet* s = otevri<TFSureBet>(SureBetFormNumber);
    // The replaced summary reports 103 for odds type 9, with A, B and B as its legs, and an empty
    // yield for the other types, which add no row. The list is thus one row long whatever the
    // stored odds are.
    s->Souhrn = [&](int typ, const TSkenerZapas&) {
        return typ == 9 ? TSureBetVynos{103, A, B, B} : TSureBetVynos{};
    };
    s->BitBtn1Click();
    ASSERT_EQ(sloupec(s, 3), QStringList{QStringLiteral("1.pol")});
    EXPECT_EQ(sloupec(s, 2), QStringList{QStringLiteral("A - B - B")});
    s->Mrizka->setCurrentCell(0, 1);
    s->MrizkaDblClickCell(1, 1);
    EXPECT_TRUE(vse->KurTyp->isChecked());
    EXPECT_EQ(vse->TedTyp, 9);
    s->MrizkaDblClickCell(1, 2);
    EXPECT_EQ(jedna->Sazkovka, A);
}

// The hook records the odds types it is asked for and finds nothing. With the six others unticked,
// M13, ticked since the opening, gives one call for the single match. With M13 off too nothing is
// asked, yet the blank row stays and JenHladinu is left switched off.
TEST_F(SkenerOknoTest, SureBetMenuChoosesTheTypes)
{
    TFSureBet* w = otevri<TFSureBet>(SureBetFormNumber);
    QList<int> typy;
    w->Souhrn = [&](int typ, const TSkenerZapas&) {
        typy << typ;
        return TSureBetVynos{};
    };
    for (QAction* a : {w->M0, w->M9, w->M14, w->M8, w->M52, w->M51})
        a->setChecked(false);
    w->BitBtn1Click();
    EXPECT_EQ(typy, QList<int>{13});
    w->M13->setChecked(false);
    typy.clear();
    w->BitBtn1Click();
    EXPECT_TRUE(typy.isEmpty());
    EXPECT_EQ(w->Mrizka->rowCount(), 2);
    EXPECT_FALSE(Ses().Data->JenHladinu);
}

TEST_F(SkenerOknoTest, OddsChangesKeepTheHoursAndBreakAMatchDown)
{
    // A's first posting, a day ago, was 1.90 / 3.40 / 4.20. Counted from this one the home change
    // would be 2.40 / 2.00 = +20%, so the +26% expected below shows that the older baseline is
    // used: 2.40 / 1.90 = 1.26.
    addOdds(zapas, A, 1, now() - 20 * Hour, odds(2.00, 3.40, 4.00));
    addOdds(zapas, A, 1, now() - 1 * Hour, odds(2.40, 3.40, 3.40));
    addOdds(zapas, B, 1, now() - 1 * Hour, odds(2.31, 3.20, 3.80));
    Ses().Choice.TedKancl = C;
    TFZmenyKursu* w = otevri<TFZmenyKursu>(ZmenyKursuFormNumber);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CBSK->currentText(), QStringLiteral("C"));
    w->CBVsechny->click();   // "Wszystkie": item 0
    EXPECT_EQ(w->CBSK->currentIndex(), 0);
    w->CBOdStavu->setChecked(true);
    // 30 hours reaches back behind the first postings, which are 24 hours old, so those serve as
    // the baseline. The scan must not reset the value.
    w->StavKdy->setValue(30);
    w->BitBtn1Click();
    EXPECT_EQ(w->StavKdy->value(), 30);
    // From a day ago: A's first posting is the baseline, B's too.
    EXPECT_EQ(sloupec(w, 1), (QStringList{QStringLiteral("+26%"), QStringLiteral("+10%"), QStringLiteral("-19%")}));
    // A appears twice because its home and away odds both moved: 3.40 / 4.20 = 0.81 gives the
    // -19%. B's 2.31 / 2.10 gives the +10%. C has a single posting and so no change to list.
    EXPECT_EQ(sloupec(w, 2), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
    w->Mrizka->setCurrentCell(0, 1);
    // Turns the breakdown off, which leaves one row per bookmaker. MJediny then narrows the match
    // down to its top change.
    w->BitBtn3->click();
    EXPECT_FALSE(w->Rozepsat);
    EXPECT_EQ(sloupec(w, 2), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    w->MJediny->trigger();   // rescans
    EXPECT_EQ(sloupec(w, 1), QStringList{QStringLiteral("+26%")});
    // Unchecking "Wszystkie" on item 0 chooses the current bookmaker.
    w->CBVsechny->click();
    EXPECT_EQ(w->CBSK->currentText(), QStringLiteral("C"));
}

TEST_F(SkenerOknoTest, WithdrawnOddsListTheMatchOnce)
{
    // A link with odds code 0 marks the odds as withdrawn. A's is the older of the two and comes
    // first in the list.
    addLink(zapas, A, 1, now() - 0.8, 0);
    addLink(zapas, B, 1, now() - 0.5, 0);
    TFStazeneKursy* w = otevri<TFStazeneKursy>(StazeneKursyFormNumber);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Kursy usunięte"));
    EXPECT_EQ(w->CBJake->count(), 3);
    EXPECT_EQ(w->Mrizka->cells(0, 0), QStringLiteral("Zápas"));
    ASSERT_EQ(w->Mrizka->rowCount(), 3);
    EXPECT_TRUE(w->Mrizka->cells(0, 1).startsWith(QStringLiteral("Domácí - Hosté")));
    EXPECT_EQ(w->Mrizka->cells(0, 2), QString());
    EXPECT_EQ(sloupec(w, 2), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    w->CBSK->setCurrentIndex(w->CBSK->findText(QStringLiteral("B")));
    w->Zobraz();
    EXPECT_EQ(sloupec(w, 2), QStringList{QStringLiteral("B")});
}

TEST_F(SkenerOknoTest, SpecialOffersOntoTheTicket)
{
    const int K = addBookmaker(QStringLiteral("Kurzovka"));
    Ses().Choice.TedKancl = K;
    const int druh = put(db(), "SpKN", {{"Desc", "Střelci"}, {"T1", "Ano"}, {"T2", "Ne"}}, "ID");
    put(db(), "SpKS",
        {{"Datum", dnes + 1}, {"Sport", 1}, {"Soutez", season}, {"Kancl", K}, {"IDNabidka", druh}, {"Desc1", "Novák"},
         {"Desc2", "góly"}, {"Kod", "77"}, {"K1", 1.8}, {"IK1", "3"}},
        "Inc");
    TFKursyK w;
    w.Show();
    w.Zobraz();
    EXPECT_EQ(w.Caption(), QStringLiteral("Kurzovka..."));
    ASSERT_EQ(w.LNabidky->count(), 1);
    EXPECT_EQ(w.LNabidky->item(0)->text(), QStringLiteral("Střelci (1)"));
    EXPECT_EQ(w.PCo->text(), QStringLiteral("Střelci (1)"));
    EXPECT_EQ(w.SeznamK->cells(5, 1), QStringLiteral("/ 3"));
    EXPECT_EQ(w.SeznamK->cells(4, 0), QStringLiteral("/"));

    std::vector<TPridejZapas> tiket;
    PridejZapasNaTiket = [&](const TPridejZapas& z) { tiket.push_back(z); };
    EnsureForm(SeznamTiketuFormNumber)->show();
    // Column 5 shows the outcome's ticket code, not its odds, so a double click there adds
    // nothing, while column 4 does.
    w.SeznamKDblClickCell(1, 5);
    EXPECT_TRUE(tiket.empty());
    w.SeznamKDblClickCell(1, 4);
    ASSERT_EQ(tiket.size(), 1u);
    EXPECT_EQ(tiket[0].TipTiket, QStringLiteral("3"));
    EXPECT_EQ(tiket[0].Tip, 1);
    EXPECT_DOUBLE_EQ(tiket[0].Kurs, 1.8);
    // The negated kind of offer takes the place of the season code on the ticket. The other values
    // come from the offer's row: the 3 from IK1, the 77 from Kod.
    EXPECT_EQ(tiket[0].Soutez, -druh);
    EXPECT_EQ(tiket[0].TypKursu, 10);
    EXPECT_EQ(tiket[0].CisloUdTiket, QStringLiteral("77"));
    EXPECT_EQ(tiket[0].Domaci, QStringLiteral("Novák"));
    // Without the ticket window shown nothing is added.
    ExistingForm(SeznamTiketuFormNumber)->hide();
    w.SeznamKDblClickCell(1, 4);
    EXPECT_EQ(tiket.size(), 1u);
}

// Pictures of the windows over a real season's odds, for a look at their layout.
TEST_F(SkenerOknoTest, WindowsOverRealOdds)
{
    const QList<EplRow> radky = eplRows(QStringLiteral("odds-epl-2006-2007.csv"));
    ASSERT_GE(radky.size(), 40);
    QMap<QString, int> tymy;
    auto tym = [&](const QString& jmeno) {
        if (!tymy.contains(jmeno))
            tymy[jmeno] = addTeam(jmeno, season);
        return tymy[jmeno];
    };
    for (int i = 0; i < 40; ++i) {
        const EplRow& r = radky[i];
        const int z = addMatch(season, tym(r.home), tym(r.away), dnes + 1 + i % 7);
        // Shifts the second posting against the first: A goes to 0.90 for home and 1.15 for away,
        // C the other way round, and B stays put. So there are changes to list, and C's home with
        // A's away, both raised by 1.15, lift many matches above the stakes.
        const double posun[3] = {0.90, 1.0, 1.15};
        const int k[3] = {A, B, C};
        for (int b = 0; b < 3; ++b) {
            addOdds(z, k[b], 1, now() - 2, odds(r.k1, r.k0, r.k2));
            addOdds(z, k[b], 1, now() - 1, odds(r.k1 * posun[b], r.k0, r.k2 * posun[2 - b]));
        }
        // Eight of the forty matches get a withdrawal, the bookmakers taking turns: match 0 from
        // A, 5 from C, 10 from B.
        if (i % 5 == 0)
            addLink(z, k[i % 3], 1, now() - 0.5, 0);
    }
    TFValueBet* v = otevri<TFValueBet>(ValueBetFormNumber);
    v->Procent->setValue(1);
    v->BitBtn1Click();
    EXPECT_GT(v->Mrizka->rowCount(), 3);
    snimek(v, QStringLiteral("valuebet"));
    TFZmenyKursu* z = otevri<TFZmenyKursu>(ZmenyKursuFormNumber);
    z->CBVsechny->click();
    z->MPoradi->trigger();
    EXPECT_GT(z->Mrizka->rowCount(), 3);
    snimek(z, QStringLiteral("zmenykursu"));
    TFSureBet* s = otevri<TFSureBet>(SureBetFormNumber);
    // 34 of these matches and the fixture's own pay over the stakes at their best legs, the
    // last by less than half a percent.
    const int n = s->Mrizka->rowCount() - 1;
    // n leaves out the heading row, so it is also the index of the last row. The fixture's own
    // match pays 1 / (1/2.30 + 1/3.40 + 1/4.20) = 103.4%.
    ASSERT_EQ(n, 35);
    EXPECT_EQ(s->Mrizka->cells(0, n), QStringLiteral("West Ham United - Charlton Athletic"));
    EXPECT_EQ(s->Mrizka->cells(1, n), QStringLiteral("100,4%"));
    snimek(s, QStringLiteral("surebet"));
    TFStazeneKursy* st = otevri<TFStazeneKursy>(StazeneKursyFormNumber);
    EXPECT_GT(st->Mrizka->rowCount(), 3);
    snimek(st, QStringLiteral("stazene"));
}

// The scanners with the program's decimal separator chosen per case and put back after.
class SkenerOddelovacTest : public SkenerOknoTest {
protected:
    ZachovanyOddelovac oddelovac_;
};

TEST_F(SkenerOddelovacTest, ValueBetOddsAndLimitsFollowTheDecimalSeparator)
{
    for (const auto& [oddelovac, c, a, od] :
         {std::tuple{u',', "2,30", "4,20", "1,00"}, std::tuple{u'.', "2.30", "4.20", "1.00"}}) {
        // Set before the window is created, and the window is destroyed at the end of the pass, so
        // its limit fields and rows are both written under the separator being tested.
        ztext::setDecimalSeparator(QChar(oddelovac));
        TFValueBet* w = otevri<TFValueBet>(ValueBetFormNumber);
        ASSERT_NE(w, nullptr);
        w->Procent->setValue(4);
        w->BitBtn1Click();
        EXPECT_EQ(sloupec(w, 3), (QStringList{QString::fromLatin1(c), QString::fromLatin1(a)}));
        EXPECT_EQ(w->KursOd->text(), QString::fromLatin1(od));
        w->Close();
        uklid();
    }
}

}  // namespace
