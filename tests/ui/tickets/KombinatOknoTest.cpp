// The combinator window: the bet list with its states, the levels and totals, the stake
// commands, the error analysis window, the sending command, and its use unshown.
#include "platform/db/Database.h"
#include "platform/ui/StringGrid.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "ui/FormRegistry.h"
#include "ui/tickets/Kombinat.h"
#include "ui/tickets/ZaznamVsazeni.h"
#include "ui/web/wwwin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Drives the combinator window against tickets written into the test database and compares its
// grid, labels and stored fields with bets worked out by hand. The fixture inserts one bookmaker
// and gives helpers that add a ticket, add its matches and read a ticket field back. A test sets
// CisloTiketu first and then calls Aktivuj, which fills the window for that ticket. Message boxes
// and prompts are answered by a DialogResponder, whose answers are queued before the click that
// raises them. The sending tests replace the placement by a callback or by a recording window.
class KombinatOknoTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // ManPopl 10 fits the surcharge expected in the totals test: 60 staked gives 6,00, ten
        // percent, whereas the ticket's MP of 0.05 would give 3.
        kancl = put(db(), "Kancelare", {{"Kancelar", "Sázka"}, {"Stat", "CZE"}, {"ManPopl", 10}}, "Kod");
    }
    // Inserts a ticket with defaults, then overwrites single fields from more, one UPDATE per
    // pair, so a test names only what matters to it, such as A2 = 20 for 20 on each pair of
    // matches. A kancelar of 0 stands for the fixture's bookmaker.
    int ticket(int druh, std::initializer_list<std::pair<const char*, QVariant>> more, int kancelar = 0)
    {
        const int t = put(data->DBTikety, "Tikety",
                          {{"Kancelar", kancelar ? kancelar : kancl}, {"MP", 0.05}, {"BONIFIKACE", 1.0},
                           {"TypTiketu", druh}, {"VVklad", 0}, {"Serie", 1}, {"Zapasy", true}},
                          "KODTIKETU");
        for (const auto& [f, v] : more)
            data->DBTikety.exec(QStringLiteral("UPDATE Tikety SET %1 = ? WHERE KODTIKETU = ?").arg(QLatin1String(f)), {v, t});
        return t;
    }
    // Adds one match to ticket t. In the totals test the state "A" counts as won and "N" as lost.
    // Team names are built from cislo, so the rows can be told apart.
    void item(int t, const char* cislo, double kurs, const char* stav = "", const char* znacka = "")
    {
        put(data->DBTikety, "TikZapas",
            {{"ZTIKETU", t}, {"CISLOUDALOSTI", cislo}, {"KURS", kurs}, {"STAV", stav}, {"OznaceniZap", znacka},
             {"DOMACI", QStringLiteral("Domácí %1").arg(cislo)}, {"HOSTE", QStringLiteral("Hosté %1").arg(cislo)},
             {"Tip", "1"}});
    }
    // Reads the stored field, not a control, so a check through it proves that the window wrote to
    // the database.
    QVariant ticketValue(int t, const char* field)
    {
        return data->DBTikety.scalar(QStringLiteral("SELECT %1 FROM Tikety WHERE KODTIKETU = ?").arg(QLatin1String(field)), {t});
    }
    int kancl = 0;
};

}  // namespace

// Three matches at 20 a pair give three bets: 1.6 x 2.5 x 20 = 80, 1.6 x 1.5 x 20 = 48 and 2.5 x
// 1.5 x 20 = 75. Their sum is the maximum win 203; only the first pair has no lost match, so the
// actual win is 80. The cost is 60 + 6 = 66, which leaves 80 - 66 = 14.
TEST_F(KombinatOknoTest, ShowsTheBetsLevelsAndTotals)
{
    DialogResponder dialogs;
    const int t = ticket(1, {{"A2", 20}});
    item(t, "201", 1.6, "A");
    item(t, "202", 2.5, "A");
    item(t, "203", 1.5, "N");
    TKombinator w;
    w.resize(1280, 800);
    w.CisloTiketu = t;
    w.Show();
    w.Aktivuj();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kombinátor"));
    ASSERT_EQ(w.SeznamAKO->rowCount(), 3);
    EXPECT_EQ(w.SeznamAKO->cells(0, 0), QStringLiteral("A"));
    EXPECT_EQ(w.SeznamAKO->cells(1, 0), QStringLiteral("80  = 201, 202"));
    // The label gives the level's size, then its number of bets: three pairs out of three matches.
    // Level 4 is hidden because three matches cannot fill it.
    EXPECT_EQ(w.AKU[2]->text(), QStringLiteral("2 - 3"));
    EXPECT_TRUE(w.AKU[3]->isVisibleTo(&w));
    EXPECT_FALSE(w.AKU[4]->isVisibleTo(&w));
    EXPECT_EQ(w.MaxZisk->text(), QStringLiteral("Maximální výhra: 203"));
    EXPECT_EQ(w.SkutVyhra->text(), QStringLiteral("Skutečná výhra: 80"));
    EXPECT_EQ(w.CelkovyZisk->text(), QStringLiteral("Celkový zisk: 14"));
    EXPECT_EQ(w.VkladCelkem->text(), QStringLiteral("Vklad celkem: 60 + 6,00"));
    EXPECT_DOUBLE_EQ(ticketValue(t, "ZISK").toDouble(), 14);
    w.NastavNapovedu(0);
    EXPECT_EQ(w.SeznamAKO->toolTip(), QStringLiteral("A 80  =\r   201\r   202"));

    // The error analysis in its tool window.
    w.Button2->click();
    EXPECT_TRUE(w.WAnalyza->isVisible());
    EXPECT_EQ(w.MChyby->cells(0, 0), QStringLiteral("Chyb"));
    EXPECT_EQ(w.MChyby->cells(3, 1), QStringLiteral("jistý zisk"));
    w.grab().save(TestPicture(QStringLiteral("kombinator.png")));
    w.WAnalyza->grab().save(TestPicture(QStringLiteral("kombinator-analyza.png")));
    w.WAnalyza->hide();

    // A level's stake typed in its edit and a regeneration.
    w.DBAKU[3]->setText(QStringLiteral("10"));
    // setText clears the modified flag and does not emit editingFinished, so both are supplied by
    // hand to imitate a user leaving the edit.
    w.DBAKU[3]->setModified(true);  // as typed
    emit w.DBAKU[3]->editingFinished();
    w.Button1->click();
    EXPECT_EQ(w.SeznamAKO->rowCount(), 4);
    EXPECT_EQ(w.AKU[3]->text(), QStringLiteral("3 - 1"));
    dialogs.verify();
}

// Enters one stake for the whole ticket and lets the window divide it over the bets: 300 over
// three pairs is 100 each, so the pair 1, 2 wins 1.5 x 1.6 x 100 = 240.
TEST_F(KombinatOknoTest, WholeStakeCommand)
{
    DialogResponder dialogs;
    const int t = ticket(1, {{"A2", 1}});
    item(t, "1", 1.5);
    item(t, "2", 1.6);
    item(t, "3", 1.7);
    TKombinator w;
    w.CisloTiketu = t;
    w.Show();
    w.Aktivuj();
    dialogs.expectInput(QStringLiteral("12,5"));
    dialogs.expectMessage(QStringLiteral("celé číslo"));
    w.SpeedButton1->click();
    EXPECT_EQ(ticketValue(t, "VVklad").toInt(), 0);
    dialogs.expectInput(QStringLiteral("300"));
    w.SpeedButton1->click();
    EXPECT_EQ(ticketValue(t, "VVklad").toInt(), 1);
    EXPECT_EQ(ticketValue(t, "KolikT").toInt(), 3);
    EXPECT_TRUE(w.CBVkladNaCely->isChecked());
    EXPECT_TRUE(w.CheckBox[2]->isVisibleTo(&w));
    EXPECT_FALSE(w.DBAKU[2]->isVisibleTo(&w));
    EXPECT_DOUBLE_EQ(w.Model().CelkovyVklad, 300);
    EXPECT_EQ(w.SeznamAKO->cells(1, 0), QStringLiteral("240  = 1, 2"));
    // No level ticked: the error, the stake kept with KolikT 0.
    w.CheckBox[2]->setChecked(false);
    // Unticking the level writes 0 to A2 at once, which leaves the next stake no bets to be
    // divided over.
    EXPECT_DOUBLE_EQ(ticketValue(t, "A2").toDouble(), 0);
    dialogs.expectInput(QStringLiteral("100"));
    dialogs.expectMessage(QStringLiteral("Nejsou žádné kombinace AKO sázek"));
    w.SpeedButton1->click();
    EXPECT_EQ(ticketValue(t, "KolikT").toInt(), 0);
    EXPECT_DOUBLE_EQ(ticketValue(t, "NVklad").toDouble(), 100);
    dialogs.verify();
}

TEST_F(KombinatOknoTest, UnshownServiceAndVariants)
{
    DialogResponder dialogs;
    const int t = ticket(8, {{"A1", 80}});
    item(t, "1", 1.5, "A", "A");
    item(t, "2", 2.0, "A", "B");
    RegisterKombinator();
    auto* okno = EnsureFormAs<TKombinatorOkno>(KombinatorFormNumber);
    ASSERT_NE(okno, nullptr);
    okno->CisloTiketu = t;
    okno->Falc = true;
    // Show has not been called: loading and evaluating the ticket must work on a window that stays
    // hidden.
    okno->Aktivuj();
    okno->Button1Click();
    auto* w = dynamic_cast<TKombinator*>(okno);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->SeznamAKO->rowCount(), 0);  // an evaluation builds no texts
    EXPECT_DOUBLE_EQ(w->Model().SkutecnaVyhra, 60 + 120);
    EXPECT_DOUBLE_EQ(ticketValue(t, "ZISK").toDouble(), 180 - 88);  // the cost R(880) / 10
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Falc"));
    // isVisibleTo asks whether the control would show if its window did, so it gives a useful
    // answer for a hidden window too.
    EXPECT_FALSE(w->KeKomb->isVisibleTo(w));

    // A ticket that is gone: an empty window and a message.
    w->Show();
    w->CisloTiketu = 4711;
    dialogs.expectMessage(QStringLiteral("4711"));
    w->Aktivuj();
    EXPECT_EQ(w->SeznamAKO->rowCount(), 0);
    delete w;
    EXPECT_EQ(ExistingForm(KombinatorFormNumber), nullptr);
    RegisterFormFactory(KombinatorFormNumber, {});
    dialogs.verify();
}

// Umisteni takes the place of the placement: returning false for bet 4 ends the run there.
// Starting at 2 with a count of 5 would cover bets 2 to 6, but 5 and 6 are not tried, and the
// first-bet field moves to the failed 4.
TEST_F(KombinatOknoTest, SendsBetByBetThroughThePlacement)
{
    DialogResponder dialogs;
    const int fortuna = put(db(), "Kancelare", {{"Kancelar", "Fortuna SK"}, {"Stat", "SVK"}, {"ManPopl", 0}}, "Kod");
    const int t = ticket(1, {{"A2", 10}}, fortuna);
    for (const char* c : {"1", "2", "3", "4", "5"})
        item(t, c, 1.5);
    TKombinator w;
    std::vector<int> placed;
    w.Umisteni = [&](const TKombinatorOdeslani& o) {
        placed.push_back(o.Cislo);
        return o.Cislo != 4;
    };
    w.CisloTiketu = t;
    w.Show();
    w.Aktivuj();
    ASSERT_TRUE(w.BOdeslat->isVisibleTo(&w));
    w.PrvniTiket->setValue(2);
    w.KolikPoslat->setValue(5);
    dialogs.expectMessage(QStringLiteral("TIKET PO TIKETU"), mrYes);
    dialogs.expectMessage(QStringLiteral("Tiket číslo 4 nebyl odeslán"));
    w.BOdeslat->click();
    EXPECT_EQ(placed, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(w.PrvniTiket->value(), 4);
    dialogs.verify();
}

// Five matches taken in pairs give 10 bets, so the labels read 3/10 and 4/10. The run starts at
// bet 3 and the recorder fails its third call, which is bet 5; bet 6 is not reached.
TEST_F(KombinatOknoTest, SendsThroughThePlacementWindowOfTheRegistry)
{
    DialogResponder dialogs;
    const int fortuna = put(db(), "Kancelare", {{"Kancelar", "Fortuna HR"}, {"Stat", "HRV"}, {"ManPopl", 0}}, "Kod");
    const int t = ticket(1, {{"A2", 10}}, fortuna);
    for (const char* c : {"1", "2", "3", "4", "5"})
        item(t, c, 1.5);
    {
        // Without the placement window the command is not offered.
        TKombinator w;
        w.CisloTiketu = t;
        w.Show();
        w.Aktivuj();
        EXPECT_FALSE(w.BOdeslat->isVisibleTo(&w));
        EXPECT_FALSE(w.DetPoslat->isVisibleTo(&w));
    }
    RegisterFormFactory(VsazTikFormNumber, [] {
        auto* v = new ZaznamVsazeni;
        v->Selzou = {3};  // the third placement fails: bet 5
        return v;
    });
    TKombinator w;
    w.CisloTiketu = t;
    w.Show();
    w.Aktivuj();
    ASSERT_EQ(w.SeznamAKO->rowCount(), 10);
    ASSERT_TRUE(w.BOdeslat->isVisibleTo(&w));
    EXPECT_TRUE(w.DetPoslat->isVisibleTo(&w));
    w.PrvniTiket->setValue(3);
    w.KolikPoslat->setValue(4);
    // Nonzero positions are set beforehand, so the zeros checked after the run prove a reset.
    WebOkna(session()).TiketPosX = 40;
    WebOkna(session()).TiketPosY = 60;
    dialogs.expectMessage(QStringLiteral("TIKET PO TIKETU"), mrYes);
    dialogs.expectMessage(QStringLiteral("Tiket číslo 5 nebyl odeslán. Odesílání zastaveno."));
    w.BOdeslat->click();
    dialogs.verify();
    auto* v = ExistingFormAs<ZaznamVsazeni>(VsazTikFormNumber);
    ASSERT_NE(v, nullptr);
    // Bets 3, 4 and the failed 5, each at its stake and odds 1.5 x 1.5.
    ASSERT_EQ(v->Sazky.size(), 3);
    for (const QString& s : v->Sazky)
        EXPECT_TRUE(s.startsWith(QStringLiteral("Fortuna HR|")) && s.endsWith(QStringLiteral("|10|2.25"))) << s.toStdString();
    EXPECT_EQ(v->Popisky, (QStringList{QStringLiteral("3/10 Fortuna HR - OK"), QStringLiteral("4/10 Fortuna HR - OK")}));
    EXPECT_EQ(w.PrvniTiket->value(), 5);
    EXPECT_EQ(WebOkna(session()).TiketPosX, 0);
    EXPECT_EQ(WebOkna(session()).TiketPosY, 0);

    // Declined, nothing is placed.
    dialogs.expectMessage(QStringLiteral("TIKET PO TIKETU"), mrNo);
    w.BOdeslat->click();
    EXPECT_EQ(v->Sazky.size(), 3);
    dialogs.verify();
    // The placement window belongs to the registry and outlasts the local windows, so it and its
    // factory are removed here.
    delete ExistingForm(VsazTikFormNumber);
    OdznacFormular(VsazTikFormNumber);
    RegisterFormFactory(VsazTikFormNumber, {});
}
