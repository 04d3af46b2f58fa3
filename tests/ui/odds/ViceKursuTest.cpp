// The odds window of a match, headless: its four instances, presentation, manual entry and
// deletion, life cycle and switches, the pickers and the special odds window.
#include "ui/odds/ViceKursu.h"
#include "ui/odds/DoplnkoveKursy.h"
#include "ui/odds/TypKursu.h"
#include "ui/odds/VyberKancl.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/matches/SeznZap.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/odds/OddsOpeners.h"
#include "ui/common/PredTisk.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "platform/db/Table.h"
#include "platform/ui/StringGrid.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "support/TestPaths.h"
#include "platform/text/Text.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture for the tests of these windows. On top of the database and session from OddsTest it
// gives each test one match later than the current time, a second odds type and the registered
// window factories. Windows live in the form registry, not in the fixture, so TearDown has to take
// them out again; otherwise the next test would get a window still bound to the previous one.
class ViceKursuOknoTest : public OddsTest {
protected:
    void SetUp() override
    {
        // Runs before everything else here, because the settings, the odds type and the match
        // below are written through the session and database of the base fixture.
        OddsTest::SetUp();
        // Starts without stored form state and is repeated in TearDown, so a test does not inherit
        // switches from an earlier run, even one that stopped half way.
        QFile::remove(FormStorageFile());
        Ses().Settings.Odkazy = true;
        Ses().Settings.K110 = true;
        // Zero height and position make it provable that the values checked in
        // LifeCycleAndSwitches came from closing a window.
        Ses().Settings.VyskaDets = 0;
        Ses().Settings.JednyKL = Ses().Settings.JednyKH = 0;
        // Type 7 is the second odds type beside 1. The tests use it to show what is kept apart by
        // type.
        addOddsType(7, QStringLiteral("Handicap"));
        RegisterViceKursuForms();
        zapas = match(now() + 2);
    }
    void TearDown() override
    {
        // The windows go before the base fixture is torn down, as they work on its data. Deleting
        // is harmless for a number whose window was not created, since deleting a null pointer
        // does nothing. The empty factory then replaces the registered one.
        for (int n : {124, 125, 161, 162, 135}) {
            delete ExistingForm(n);
            RegisterFormFactory(n, {});
        }
        QFile::remove(FormStorageFile());
        OddsTest::TearDown();
    }
    // Gives the window of that number, creating it on first use, so repeated calls in one test
    // reach the same object until it is deleted. The result is null if the registry holds no
    // window of this type.
    TFViceKursu* okno(int n = 124) { return dynamic_cast<TFViceKursu*>(EnsureForm(n)); }
    // Data rows of the grid by column 0.
    QStringList texty(TFViceKursu* w)
    {
        // Row 0 is the header, hence the start at 1.
        QStringList l;
        for (int r = 1; r < w->SeznamK->rowCount(); ++r)
            l << w->SeznamK->cells(0, r);
        return l;
    }
    // Counts the KursZap records by walking the table, which is how the tests tell whether a click
    // on save or delete really wrote something. The table is opened anew on each call, so the
    // count does not depend on an earlier cursor.
    int links()
    {
        zdb::Table t(&db(), QStringLiteral("KursZap"));
        t.use();
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            ++n;
        return n;
    }
    // Code of the match made in SetUp, played by home against away.
    int zapas = 0;
};

}  // namespace

// Loads the same match into each window number in turn without calling Show, and expects the same
// data row in each. Only 125 differs, as the window of a single bookmaker.
TEST_F(ViceKursuOknoTest, FourInstancesWorkWithoutBeingShown)
{
    const int a = addBookmaker(QStringLiteral("Alfa"));
    addOdds(zapas, a, 1, now() - 1, odds(2.1, 3.2, 3.5));
    for (int n : {124, 125, 161, 162}) {
        TFViceKursu* w = okno(n);
        ASSERT_NE(w, nullptr) << n;
        EXPECT_EQ(w->Caption(), QStringLiteral("Kursy na mecz"));
        // The bookmaker is set before the load, so the rows are already built for it. Its name
        // then stands in the header cell, and column 0 of the data row holds just a blank.
        if (n == 125)
            w->NastavJednuSazkovku(a);
        // A side of 0 means no side was chosen; the window then takes the home team, as JakyTym
        // shows below.
        w->NactiZapas(zapas, 0);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->Zapas, zapas);
        EXPECT_EQ(w->JakyTym, home);
        EXPECT_EQ(w->TXT, QStringLiteral("Domácí - Hosté"));
        // Two rows are the header and the single posting.
        ASSERT_EQ(w->SeznamK->rowCount(), 2) << n;
        EXPECT_EQ(w->SeznamK->cells(1, 1), QStringLiteral("2,10"));
        EXPECT_EQ(w->SeznamK->objects(okKancelar, 1), a);
        EXPECT_EQ(w->SeznamK->cells(0, 1), n == 125 ? QStringLiteral(" ") : QStringLiteral("Alfa"));
        EXPECT_EQ(w->SeznamK->cells(0, 0), n == 125 ? QStringLiteral("Alfa") : QString());
        EXPECT_EQ(w->MJedna->isEnabled(), n != 125);
    }
    // An unknown match leaves the window as it was.
    TFViceKursu* w = okno();
    w->NactiZapas(zapas + 500, 0);
    EXPECT_EQ(w->Zapas, zapas);
    EXPECT_EQ(w->SeznamK->cells(1, 1), QStringLiteral("2,10"));
}

// The best value is sought per column within odds type 1. In column 1 the rows hold 2.05, 2.10,
// 2.10 and, for type 7, 2.50. Both 2.10 cells are bold because a tie marks each holder, while the
// larger 2.50 stays plain.
TEST_F(ViceKursuOknoTest, BoldBestOddsAndTheUsersTip)
{
    const int a = addBookmaker(QStringLiteral("Alfa")), b = addBookmaker(QStringLiteral("Beta")),
              c = addBookmaker(QStringLiteral("Gama"));
    addOdds(zapas, a, 1, now() - 1, odds(2.05, 3.1, 3.5));
    addOdds(zapas, b, 1, now() - 1, odds(2.10, 3.1, 3.5));
    addOdds(zapas, c, 1, now() - 1, odds(2.10, 3.1, 3.4));
    addOdds(zapas, c, 7, now() - 1, odds(2.50, 0, 1.5));   // another type never counts
    TFViceKursu* w = okno();
    w->NactiZapas(zapas, 0);
    // The header, three rows of type 1 and one row of type 7.
    ASSERT_EQ(w->SeznamK->rowCount(), 5);
    EXPECT_FALSE(w->SeznamK->cellLook(1, 1).font.bold());
    EXPECT_TRUE(w->SeznamK->cellLook(1, 2).font.bold());
    EXPECT_TRUE(w->SeznamK->cellLook(1, 3).font.bold());
    EXPECT_FALSE(w->SeznamK->cellLook(1, 4).font.bold());

    // The user's "10" seen from the away side colours the "02" cell.
    Ses().Data->ZapisUzTip(zapas, 1, QStringLiteral("10"), 0, false, 0, false);
    // The tip was written after the first load, so the match has to be loaded again to show it.
    // Passing away also turns the sides round, which sets ProhTip.
    w->NactiZapas(zapas, away);
    EXPECT_TRUE(w->ProhTip);
    EXPECT_EQ(w->SeznamK->cellLook(4, 1).background, QColor(Qt::yellow));
    EXPECT_NE(w->SeznamK->cellLook(2, 1).background, QColor(Qt::yellow));
}

// By column 1 the odds 1.9, 2.2 and 2.5 give Beta, Gama, Alfa. Column 0 does not sort like that:
// it brings back the bookmakers' own order whichever direction is asked for.
TEST_F(ViceKursuOknoTest, SortingKeepsTheBookmakersOrder)
{
    // Written straight to the table so that Poradi, the bookmaker's place in the order, can be set
    // explicitly.
    const int a = put(db(), "Kancelare", {{"Kancelar", "Alfa"}, {"Poradi", 1}}, "Kod");
    const int b = put(db(), "Kancelare", {{"Kancelar", "Beta"}, {"Poradi", 2}}, "Kod");
    const int c = put(db(), "Kancelare", {{"Kancelar", "Gama"}, {"Poradi", 3}}, "Kod");
    addOdds(zapas, a, 1, now() - 1, odds(2.5, 3.1, 2.6));
    addOdds(zapas, b, 1, now() - 1, odds(1.9, 3.1, 3.6));
    addOdds(zapas, c, 1, now() - 1, odds(2.2, 3.1, 3.0));
    TFViceKursu* w = okno();
    w->NactiZapas(zapas, 0);
    // Sorting by odds first breaks up the original order, so the sorts by column 0 below have
    // something to restore.
    w->SeznamK->sortByColumn(1, GridSortDirection::Ascending);
    EXPECT_EQ(texty(w), (QStringList{"Beta", "Gama", "Alfa"}));
    for (auto dir : {GridSortDirection::Ascending, GridSortDirection::Descending}) {
        w->SeznamK->sortByColumn(0, dir);
        EXPECT_EQ(texty(w), (QStringList{"Alfa", "Beta", "Gama"}));
    }
}

// Follows one row through four saves and watches the number of links: no change keeps 1, a changed
// value makes 2, a refused entry keeps 2, and an unreadable value makes 3.
TEST_F(ViceKursuOknoTest, EntrySavesChangesAndRefusesHighOdds)
{
    const int a = addBookmaker(QStringLiteral("Alfa"));
    addOdds(zapas, a, 1, now() - 1, odds(2.20, 3.1, 3.0));
    TFViceKursu* w = okno();
    w->NactiZapas(zapas, 0);
    w->BitBtn3Click();   // unchanged
    EXPECT_EQ(links(), 1);
    // Typed with a decimal point; after the save the grid shows the value with a comma.
    w->SeznamK->setCell(1, 1, QStringLiteral("2.25"));
    w->BitBtn3Click();
    EXPECT_EQ(links(), 2);
    EXPECT_EQ(w->SeznamK->cells(1, 1), QStringLiteral("2,25"));
    // The plus in the first position marks the rise of the first odds from 2.20 to 2.25. The other
    // positions stay blank because nothing else changed.
    EXPECT_EQ(w->SeznamK->cells(7, 1), QStringLiteral("+     "));

    DialogResponder dr;
    // Has to be prepared before the click, as the message is answered while BitBtn3Click is still
    // running.
    dr.expectMessage(QStringLiteral("3.00"));
    w->SeznamK->setCell(1, 1, QStringLiteral("3.10"));
    // The row now reads 3.10, 3.1 and 3.40, whose reciprocals add up to about 0.94; the accepted
    // 2.25, 3.1 and 3.0 gave about 1.10. This entry is answered with a message and nothing is
    // written.
    w->SeznamK->setCell(5, 1, QStringLiteral("3.40"));
    w->BitBtn3Click();
    dr.verify();
    EXPECT_EQ(links(), 2);

    // "abc" reads 0: the outcome is not offered (a save in the same instant replaces its posting).
    setNow(now() + Hour);
    w->SeznamK->setCell(1, 1, QStringLiteral("abc"));
    w->BitBtn3Click();
    EXPECT_EQ(links(), 3);
    EXPECT_EQ(w->SeznamK->cells(1, 1), QString());
}

// One click on BitBtn1 runs two modal pickers, first the bookmaker and then the odds type, and
// adds a row for the chosen pair. The row becomes a stored posting only when BitBtn3Click saves
// it.
TEST_F(ViceKursuOknoTest, NewBookmakerRowThroughThePickers)
{
    const int a = addBookmaker(QStringLiteral("Alfa"));
    const int b = addBookmaker(QStringLiteral("Beta"));
    addOdds(zapas, a, 1, now() - 1, odds(2.20, 3.1, 3.0));
    TFViceKursu* w = okno();
    w->NactiZapas(zapas, 0);
    QStringList nabidka;
    DialogResponder dr;
    // The two answers are queued in the order in which the windows open. The offered names are
    // collected here, while the picker is open, and checked after the click has returned.
    dr.expectModal([&](QWidget* win) {
        auto* v = dynamic_cast<TFVyberKancl*>(win);
        for (int i = 0; i < v->SeznamK->count(); ++i)
            nabidka << v->SeznamK->item(i)->text();
        v->SeznamK->setCurrentRow(0);
        v->BitBtn1Click();
        return mrOk;
    });
    dr.expectModal([](QWidget* win) {
        auto* t = dynamic_cast<TFTypKursu*>(win);
        t->RxDBGrid1->setCurrentCell(0, 2);   // "Handicap"
        t->RxDBGrid1DblClick();
        return mrOk;
    });
    w->BitBtn1Click();
    dr.verify();
    EXPECT_EQ(nabidka, QStringList{QStringLiteral("Beta")});   // shown bookmakers are not offered
    ASSERT_EQ(w->SeznamK->rowCount(), 3);
    // A row of a type other than 1 carries the type name before the bookmaker; rows of type 1 show
    // the bookmaker alone. The codes themselves are kept in the objects of the row.
    EXPECT_EQ(w->SeznamK->cells(0, 2), QStringLiteral("Handicap - Beta"));
    EXPECT_EQ(w->SeznamK->objects(okTyp, 2), 7);
    w->SeznamK->setCell(1, 2, QStringLiteral("1.85"));
    w->SeznamK->setCell(5, 2, QStringLiteral("1.95"));
    w->BitBtn3Click();
    EXPECT_EQ(links(), 2);
    // Saving must not double the new row: there is still the header, Alfa and the Handicap row of
    // Beta.
    ASSERT_EQ(w->SeznamK->rowCount(), 3);
    EXPECT_EQ(w->SeznamK->objects(okKancelar, 2), b);
    EXPECT_EQ(w->SeznamK->cells(1, 2), QStringLiteral("1,85"));
}

// Deleting removes the links of the bookmaker's odds to the match, both current and archived, but
// not the odds record they point to. Answering no leaves the link count at 1.
TEST_F(ViceKursuOknoTest, DeletionAsksFirst)
{
    // Creates the archive table that addLink writes to below.
    createArchive();
    const int a = addBookmaker(QStringLiteral("Alfa"));
    const int code = addOdds(zapas, a, 1, now() - 1, odds(2.20, 3.1, 3.0));
    // The archived link uses the same odds code as the current one, so the check on the Kursy row
    // covers both deletions.
    addLink(zapas, a, 1, now() - 3, code, "KursZapOLD");
    TFViceKursu* w = okno();
    w->NactiZapas(zapas, 0);
    // The deletion applies to the current row, so the row of Alfa is selected first.
    w->SeznamK->setCurrentCell(1, 1);
    {
        // The block ends the life of this responder before the next one is set up with the
        // opposite answer.
        DialogResponder dr;
        dr.expectMessage(QStringLiteral("Alfa"), mrNo);
        w->BitBtn2Click();
        dr.verify();
    }
    EXPECT_EQ(links(), 1);
    DialogResponder dr;
    dr.expectMessage(QStringLiteral("Alfa"), mrYes);
    w->BitBtn2Click();
    dr.verify();
    EXPECT_EQ(links(), 0);
    zdb::Table old(&db(), QStringLiteral("KursZapOLD"));
    old.use();
    // Being at the end right after first() means that the table is empty.
    old.first();
    EXPECT_TRUE(old.eof());
    EXPECT_DOUBLE_EQ(KursyRadku(session(), code).K1, 2.2);   // the Kursy row stays
    EXPECT_EQ(w->SeznamK->cells(0, 1), QString());
}

// Checks what outlives a close, a pin or even the deletion of a window: position, height, the
// loaded match and the switch for one type.
TEST_F(ViceKursuOknoTest, LifeCycleAndSwitches)
{
    const int a = addBookmaker(QStringLiteral("Alfa"));
    addOdds(zapas, a, 1, now() - 1, odds(2.1, 3.2, 3.5));
    addOdds(zapas, a, 7, now() - 1, odds(1.9, 0, 1.9));

    // Window 125 reopens where it was closed; the pin keeps match, side, bookmaker and type.
    TFViceKursu* j = okno(125);
    j->NastavJednuSazkovku(a);
    // Match and side are set directly here, so VypisSestavu has to be called to fill the list, a
    // step NactiZapas otherwise covers.
    j->Zapas = zapas;
    j->DomT = away;
    j->VypisSestavu();
    j->Show();
    j->move(140, 90);
    j->Close();
    // Compared with the actual position rather than 140 and 90, because the window system may
    // place the window elsewhere.
    EXPECT_EQ(Ses().Settings.JednyKL, j->x());
    EXPECT_EQ(Ses().Settings.JednyKH, j->y());
    j->TedTyp = 7;
    j->BNahore->setChecked(true);
    // In Qt setChecked does not emit clicked, so the handler is called by hand after the button
    // state is set.
    j->BNahoreClick();
    EXPECT_TRUE(Ses().Settings.TopJednyK);
    EXPECT_EQ(j->Zapas, zapas);
    EXPECT_EQ(j->DomT, away);
    EXPECT_EQ(j->Sazkovka, a);
    EXPECT_EQ(j->TedTyp, 7);
    EXPECT_TRUE(j->JednaSazkovka);
    // Put back so that the pin does not affect the windows opened in the rest of the test.
    Ses().Settings.TopJednyK = false;

    // The home window stores a height over 50 only.
    TFViceKursu* d = okno(161);
    d->Show();
    // Closing at 60 stores 60. Closing at 40 is not over the limit, so the stored 60 remains.
    d->resize(300, 60);
    d->Close();
    EXPECT_EQ(Ses().Settings.VyskaDets, 60);
    d->Show();
    d->resize(300, 40);
    d->Close();
    EXPECT_EQ(Ses().Settings.VyskaDets, 60);

    // "Tylko takie kursy" on a row of another type lists that type only and survives.
    TFViceKursu* w = okno();
    w->NactiZapas(zapas, 0);
    ASSERT_EQ(w->SeznamK->rowCount(), 3);
    // Row 2 is the type 7 row. The filter takes its type from the current row, so the selection
    // must come before the click.
    w->SeznamK->setCurrentCell(1, 2);
    w->KurTypClick();
    ASSERT_EQ(w->SeznamK->rowCount(), 2);
    EXPECT_EQ(w->SeznamK->objects(okTyp, 1), 7);
    // Deleting the window forces okno() to build a new one. The checked switch and type 7 must
    // therefore come from stored state, not from the old object.
    delete w;
    w = okno();
    EXPECT_TRUE(w->KurTyp->isChecked());
    EXPECT_EQ(w->TedTyp, 7);
    w->NactiZapas(zapas, 0);
    EXPECT_EQ(w->SeznamK->rowCount(), 2);

    // History rows on "Wsz."
    addOdds(zapas, a, 7, now() - 0.5, odds(1.8, 0, 2.0));
    // The new posting is later than the first one of type 7. With the type filter still on, the
    // list has the header, the latest posting and the older one, whose first cell starts with
    // dots.
    w->CBVse->setChecked(true);
    w->CBVseClick();
    EXPECT_EQ(w->SeznamK->rowCount(), 3);
    EXPECT_TRUE(w->SeznamK->cells(0, 2).startsWith(QStringLiteral(" ... ")));
}

// Both bookmakers have odds for the match, so the row shown tells which one the opener passed on.
TEST_F(ViceKursuOknoTest, OneBookmakerOpenersFromTheListsUseTheCurrentBookmaker)
{
    const int a = addBookmaker(QStringLiteral("Alfa")), b = addBookmaker(QStringLiteral("Beta"));
    addOdds(zapas, a, 1, now() - 1, odds(2.1, 3.2, 3.5));
    addOdds(zapas, b, 1, now() - 1, odds(2.0, 3.2, 3.5));
    // The second bookmaker is chosen on purpose: a window that simply took the first one would
    // show 2,10 instead of 2,00.
    Ses().Choice.TedKancl = b;
    ShowMatchOddsOneBookmaker(session(), zapas, home, CurrentBookmaker(session()));
    // ExistingForm does not create a window, so finding one proves that the opener did.
    auto* w = dynamic_cast<TFViceKursu*>(ExistingForm(125));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->JednaSazkovka);
    EXPECT_EQ(w->Sazkovka, b);
    ASSERT_EQ(w->SeznamK->rowCount(), 2);
    EXPECT_EQ(w->SeznamK->objects(okKancelar, 1), b);
    EXPECT_EQ(w->SeznamK->cells(1, 1), QStringLiteral("2,00"));
}

// Checks the pickers without an odds window: what they leave out of their lists, and what they
// report when nothing was picked.
TEST_F(ViceKursuOknoTest, PickersOwnBehaviour)
{
    // With Nezobrazit set the bookmaker is left out of the list. It is the only one here, so the
    // list is empty and confirming it has to leave Vybrano at 0.
    put(db(), "Kancelare", {{"Kancelar", "Zeta"}, {"Poradi", 1}, {"Nezobrazit", true}}, "Kod");
    TFVyberKancl v;
    v.NactiKancelare();
    EXPECT_EQ(v.SeznamK->count(), 0);
    v.BitBtn1Click();
    EXPECT_EQ(v.Vybrano, 0);

    // Special types are kept out of the table of the type picker, so code 61 must not turn up in
    // TabT.
    put(db(), "TypKurz", {{"Kod", 61}, {"TypKurzu", "Speciální"}, {"Special", true}});
    TFTypKursu t;
    DialogResponder dr;
    // Cancelling leaves type 1 as the result, with Def set.
    dr.expectModal(mrCancel);
    t.ShowModal();
    EXPECT_EQ(t.Vybrano, 1);
    EXPECT_TRUE(t.Def);
    for (const auto& r : t.TabT)
        EXPECT_NE(r.Kod, 61);
}

namespace {
// The ticket list as the bookmaker picker reaches it: the home pages it was asked for.
class SeznamTiketu final : public QWidget, public TSeznamTiketuOkno {
public:
    // Required by the interface but without meaning for the picker, hence empty.
    void NastavBDnes(bool) override {}
    // Records the name instead of opening a page, so the test can compare it with the selected
    // row.
    void OtevriWebKancelare(const QString& Kancl) override { otevreno << Kancl; }
    QStringList otevreno;
};
}  // namespace

// The web button of the picker depends on a ticket list being available, and works on the selected
// bookmaker. Covers the button without a list, a click without a selection and a click on a row.
TEST_F(ViceKursuOknoTest, PickersWebButtonOpensTheSelectedBookmakersHomePage)
{
    addBookmaker(QStringLiteral("Alfa"));
    addBookmaker(QStringLiteral("Beta"));
    {
        // Without the ticket list there is no home page to open.
        TFVyberKancl v;
        EXPECT_FALSE(v.BitBtn4->isEnabled());
    }
    // Registers only the factory. The list itself is created when a page is really asked for,
    // which the null check after the first click confirms.
    RegisterFormFactory(SeznamTiketuFormNumber, [] { return new SeznamTiketu; });
    TFVyberKancl v;
    ASSERT_TRUE(v.BitBtn4->isEnabled());
    EXPECT_EQ(v.BitBtn4->toolTip(), QStringLiteral("Web"));
    // No current row: the click must neither create the ticket list nor open anything.
    v.SeznamK->setCurrentRow(-1);
    v.BitBtn4->click();
    EXPECT_EQ(ExistingForm(SeznamTiketuFormNumber), nullptr);
    ASSERT_EQ(v.SeznamK->count(), 2);
    v.SeznamK->setCurrentRow(1);
    v.BitBtn4->click();
    auto* t = dynamic_cast<SeznamTiketu*>(ExistingForm(SeznamTiketuFormNumber));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->otevreno, QStringList{v.SeznamK->item(1)->text()});
    EXPECT_EQ(v.Vybrano, 0);  // the picker stays open without a choice
    // The window, its mark in the registry and its factory are all removed, so later tests start
    // again without a ticket list.
    delete t;
    OdznacFormular(SeznamTiketuFormNumber);
    RegisterFormFactory(SeznamTiketuFormNumber, {});
}

// The bets are stored from the away side, so the window works with the teams exchanged. The test
// follows one of them into the structure handed to the ticket, then switches to a match without
// special bets.
TEST_F(ViceKursuOknoTest, SpecialOddsWindow)
{
    const int a = addBookmaker(QStringLiteral("Alfa"));
    addOddsType(40, QStringLiteral("Góly"));
    put(db(), "SpKurs", {{"Zapas", zapas}, {"Kancelar", a}, {"Typ", 40}, {"Tip", 1}, {"Kdy", now() - 2},
                         {"Kurs", 1.8}, {"Kod", "111"}, {"D", away}});
    put(db(), "SpKurs", {{"Zapas", zapas}, {"Kancelar", a}, {"Typ", 40}, {"Tip", 2}, {"Kdy", now() - 1},
                         {"Kurs", 2.0}, {"Kod", "222"}, {"D", away}});
    auto* s = dynamic_cast<TFSpecialniKursy*>(EnsureForm(SpecialniKursyFormNumber));
    ASSERT_NE(s, nullptr);
    s->Zapas = zapas;
    s->Kancl = a;
    s->TXT = QStringLiteral("Hosté - Domácí");
    s->Zobraz();
    EXPECT_TRUE(s->Prohod);
    // The header and the two bets. Their codes 111 and 222 differ, so no common code precedes the
    // title and CisloUdTiket stays empty.
    EXPECT_EQ(s->SeznamK->rowCount(), 3);
    EXPECT_TRUE(s->Nadpis->text().startsWith(QLatin1Char(' ')));
    EXPECT_EQ(s->CisloUdTiket, QString());

    // With Prohod the bet text goes to the home side and the codes are exchanged.
    auto* tiket = new QWidget;
    // A plain widget takes the number of the ticket window, so a ticket counts as open without the
    // real window.
    RegisterFormFactory(TiketyFormNumber, [tiket] { return tiket; });
    EnsureForm(TiketyFormNumber)->show();
    TPridejZapas added;
    // The global hook catches what would go to the ticket. It refers to a local variable and
    // therefore has to be reset before the test ends.
    PridejZapasNaTiket = [&](const TPridejZapas& p) { added = p; };
    // Row 1 is the first bet, with odds 1.8 and code 111; both values are checked in the result.
    s->SeznamK->setCurrentCell(0, 1);
    s->PridejNaTiket();
    EXPECT_EQ(added.Zapas, zapas);
    EXPECT_EQ(added.KodDom, away);
    EXPECT_EQ(added.KodHos, home);
    EXPECT_EQ(added.Hoste, QStringLiteral("Domácí"));
    EXPECT_TRUE(added.Domaci.startsWith(QStringLiteral("Hos Góly")));
    EXPECT_EQ(added.Tip, -1);
    EXPECT_DOUBLE_EQ(added.Kurs, 1.8);
    EXPECT_EQ(added.CisloUdTiket, QStringLiteral("111"));
    PridejZapasNaTiket = nullptr;
    delete tiket;
    // The factory holds the pointer of the widget just deleted, so it must be cleared before
    // anyone asks for this form again.
    RegisterFormFactory(TiketyFormNumber, {});
    OdznacFormular(TiketyFormNumber);

    // A match without special bets says so.
    s->Zapas = match(now() + 3);
    s->Zobraz();
    // isVisibleTo tells whether the child would be seen if its window were shown, so the check
    // does not need the window on screen.
    EXPECT_FALSE(s->SeznamK->isVisibleTo(s));
    EXPECT_TRUE(s->Panel2Text->isVisibleTo(s));
}

// Draws the window with a mixed set of data: an older and a newer posting, three bookmakers, a
// second odds type and a bookmaker's number for the match.
TEST_F(ViceKursuOknoTest, GrabOfTheWindow)
{
    const int a = addBookmaker(QStringLiteral("Tipsport"));
    const int b = addBookmaker(QStringLiteral("Terno"));
    const int c = addBookmaker(QStringLiteral("Bet365"));
    // Six values are given here instead of the usual three, so the picture has more odds columns
    // filled.
    addOdds(zapas, a, 1, now() - 3, odds(2.00, 3.30, 3.80, 1.25, 1.70, 1.35));
    addOdds(zapas, a, 1, now() - 1, odds(2.05, 3.28, 3.80, 1.25, 1.70, 1.33));
    addOdds(zapas, b, 1, now() - 1, odds(2.10, 3.20, 3.60, 1.28, 1.66, 1.30));
    addOdds(zapas, c, 1, now() - 2, odds(1.95, 3.40, 3.90, 1.22, 1.75, 1.31));
    addOdds(zapas, c, 7, now() - 2, odds(1.50, 0, 2.50));
    put(db(), "CislaUd", {{"Zapas", zapas}, {"Kancelar", b}, {"Cislo", 4711}});
    TFViceKursu* w = okno();
    w->NactiZapas(zapas, 0);
    w->resize(1280, 800);
    w->Show();
    const QImage img = w->grab().toImage();
    // Only the drawing decides the test; the saved picture is there to be looked at.
    EXPECT_FALSE(img.isNull());
    img.save(TestPicture(QStringLiteral("odds-window.png")));
}

TEST_F(ViceKursuOknoTest, GrabOverRealOdds)
{
    // The first round of the 2006-07 Premier League with its stored odds; three postings of one
    // match at a second bookmaker show the history.
    QFile f(FixturePath(QStringLiteral("odds-epl-2006-2007.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    // Skips the heading line of the file.
    f.readLine();
    const int sport = addSport(QStringLiteral("Piłka nożna"));
    const int liga = addSeason(sport, QStringLiteral("Premier League"), 2006);
    const int bk = addBookmaker(QStringLiteral("Bet365"));
    const int bk2 = addBookmaker(QStringLiteral("Terno"));
    const double den = ztext::encodeDate(2006, 8, 19);
    // The clock is set one day before the match, so the postings below, the latest 1.5 days before
    // it, already lie in the past.
    setNow(den - 1);
    int prvni = 0, dom = 0;
    for (int i = 0; i < 10; ++i) {
        // A plain split at commas, so the fields themselves must not contain any. The odds are
        // read from columns 6 to 8, hence the demand for at least nine.
        const QStringList c = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(','));
        ASSERT_GE(c.size(), 9);
        // Team names may be quoted in the file; the quotes are dropped before the teams are
        // stored.
        auto text = [&](int k) { return QString(c[k]).remove(QLatin1Char('"')); };
        const int h = addTeam(text(2), liga), a = addTeam(text(3), liga);
        const int m = addMatch(liga, h, a, den);
        addOdds(m, bk, 1, den - 3, odds(c[6].toDouble(), c[7].toDouble(), c[8].toDouble()));
        if (i == 0) {
            prvni = m;
            dom = h;
            addOdds(m, bk2, 1, den - 4, odds(c[6].toDouble() - 0.5, c[7].toDouble(), c[8].toDouble() + 0.04));
            addOdds(m, bk2, 1, den - 2, odds(c[6].toDouble() - 0.25, c[7].toDouble() + 0.1, c[8].toDouble()));
            addOdds(m, bk2, 1, den - 1.5, odds(c[6].toDouble(), c[7].toDouble() + 0.1, c[8].toDouble() - 0.02));
            put(db(), "CislaUd", {{"Zapas", m}, {"Kancelar", bk2}, {"Cislo", 2031}});
        }
    }
    TFViceKursu* w = okno();
    // Set before the load, so the history is listed at once and no click handler is needed.
    w->CBVse->setChecked(true);
    w->NactiZapas(prvni, dom);
    EXPECT_EQ(w->TXT, QStringLiteral("Sheffield United - Liverpool FC"));
    // The header, one posting at the first bookmaker and three at the second.
    ASSERT_EQ(w->SeznamK->rowCount(), 5);
    EXPECT_EQ(w->SeznamK->cells(1, 1), QStringLiteral("6,50"));
    w->resize(1280, 800);
    w->Show();
    const QImage img = w->grab().toImage();
    EXPECT_FALSE(img.isNull());
    img.save(TestPicture(QStringLiteral("odds-window-epl.png")));
}

// Fills the special odds with two bets of one type and one of another, then draws that window and
// both pickers.
TEST_F(ViceKursuOknoTest, GrabsOfTheSpecialOddsWindowAndThePickers)
{
    const int a = addBookmaker(QStringLiteral("Tipsport"));
    addBookmaker(QStringLiteral("Doxx"));
    addOddsType(40, QStringLiteral("Počet gólů"));
    addOddsType(41, QStringLiteral("Poločas"));
    int n = 0;
    // The elements in braces are evaluated from left to right, so the increment in Tip comes
    // before Kurs is worked out: the bets get 1 with 2.0 and 2 with 2.3.
    for (const char* k : {"Méně 2.5", "Více 2.5"})
        put(db(), "SpKurs", {{"Zapas", zapas}, {"Kancelar", a}, {"Typ", 40}, {"Tip", ++n}, {"Kdy", now() - 1},
                             {"Kurs", 1.7 + 0.3 * n}, {"Kod", "4711"}, {"Koment", k}, {"D", home}});
    put(db(), "SpKurs", {{"Zapas", zapas}, {"Kancelar", a}, {"Typ", 41}, {"Tip", 1}, {"Kdy", now() - 1},
                         {"Kurs", 2.45}, {"Kod", "4711"}, {"TipS", "1/1"}, {"D", home}});
    auto* s = dynamic_cast<TFSpecialniKursy*>(EnsureForm(SpecialniKursyFormNumber));
    ASSERT_NE(s, nullptr);
    s->Zapas = zapas;
    s->Kancl = a;
    s->TXT = QStringLiteral("Domácí - Hosté");
    s->Zobraz();
    // All three bets share the code 4711, so it is put before the title, unlike in
    // SpecialOddsWindow where the codes differ.
    EXPECT_EQ(s->Nadpis->text(), QStringLiteral("4711 Domácí - Hosté"));
    s->resize(1280, 800);
    s->Show();
    EXPECT_TRUE(s->grab().toImage().save(TestPicture(QStringLiteral("odds-special.png"))));

    TFVyberKancl v;
    v.NactiKancelare();
    ASSERT_EQ(v.SeznamK->count(), 2);
    // Tipsport was added first but is listed second, so the picker does not follow the order of
    // entry.
    EXPECT_EQ(v.SeznamK->item(1)->text(), QStringLiteral("Tipsport SK"));
    v.resize(1280, 800);
    // Shown with show() and not as a modal window, so the test goes on at once and can draw it
    // without a responder.
    v.show();
    EXPECT_TRUE(v.grab().toImage().save(TestPicture(QStringLiteral("odds-pick-bookmaker.png"))));
    TFTypKursu t;
    t.show();
    EXPECT_TRUE(t.grab().toImage().save(TestPicture(QStringLiteral("odds-pick-type.png"))));
}
