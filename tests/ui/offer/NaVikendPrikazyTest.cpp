// The offer grid as the door to the rest of the program, over a real Premier League season:
// the selection driving the main window and the odds windows, the drag onto a ticket, the
// user's tips from the menu, keys and double clicks, the printout, the notes, the row
// commands and the switches. The neighbours (ticket list, tipping, odds windows, main window)
// are faked.
#include "ui/offer/NaVikend.h"

#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "support/Oddelovac.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/NabidkaEpl.h"
#include "ui/FormRegistry.h"
#include "domain/tickets/TicketEvaluation.h"
#include "ui/common/PredTisk.h"
#include "ui/common/PrintSupport.h"
#include "ui/common/TiketZapas.h"
#include "ui/filters/FilterWindows.h"
#include "ui/odds/OddsWindows.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/tips/JakKoncilKurs.h"
#include "ui/tips/TipWindows.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <tuple>

namespace {

namespace S = SloupecNabidky;

// One recorded PridejZapasT call. The fake fills it by position, so the member order must match
// the brace list in PridejZapasT: the five codes are all int, and a swapped pair would still
// compile and only show as wrong values in the tests.
struct PolozkaTiketu {
    int zapas = 0, tip = 0, kd = 0, kh = 0, typ = 0;
    double kurs = 0;
    QString dom, hos;
};

// Stands in for the ticket list. It is a QWidget so that the form registry can hold it, and it
// implements the interface through which the offer hands matches over. It evaluates nothing: items
// are kept in call order, which lets the tests check the sequence as well as the content.
class PrikazyTikety final : public QWidget, public TSeznamTiketuOkno {
public:
    void NastavBDnes(bool) override {}
    void PridejZapasT(double, double, int, const QString& Domaci, const QString& Hoste, int Tip, double Kurs,
                      int KodZapasu, int KodD, int KodH, int KodTyp) override
    {
        // The two leading numbers and the int after them are left unnamed and dropped; the tests
        // look at the codes, the tip, the odds and the team names.
        polozky.push_back({KodZapasu, Tip, KodD, KodH, KodTyp, Kurs, Domaci, Hoste});
    }
    // Counting the calls, not just noting one, lets a test tell a single recompute after a batch
    // from one recompute per match.
    void SpoctiTiket(bool) override { ++prepocitano; }
    std::vector<PolozkaTiketu> polozky;
    int prepocitano = 0;
};

// Stands in for the tipping window and keeps each match code it was opened on, so a test can also
// prove that a later click did not open it again.
class PrikazyTipovani final : public QWidget, public TTipovaniOkno {
public:
    int SoutezKodSport() override { return 0; }
    void OtevriZUvodu(int JdiNa) override { otevreno << JdiNa; }
    QList<int> otevreno;
};

// One class serves both side windows, registered as 161 for the home team and 162 for the away
// team. The match to list is not passed to VypisSestavu: the offer sets the inherited Zapas
// beforehand, and the tests read it from there.
class PrikazyKursy final : public QWidget, public TViceKursuOkno {
public:
    void VypisSestavu() override { ++vypsano; }
    int vypsano = 0;
};

class PrikazyNabidkyTest : public NabidkaEplTest {
protected:
    void SetUp() override
    {
        NabidkaEplTest::SetUp();
        pripravNabidku(3, false, true);
        // Registering a factory makes no window yet. The fake comes into being when something
        // first asks for the form, and the double click test depends on that to see the offer work
        // without a ticket list.
        RegisterFormFactory(SeznamTiketuFormNumber, [] { return new PrikazyTikety; });
        RegisterFormFactory(TipovaniFormNumber, [] { return new PrikazyTipovani; });
        for (int c : {161, 162})
            RegisterFormFactory(c, [] { return new PrikazyKursy; });
        // The navigator belongs to the session, which the offer also uses, while this lambda
        // writes into the fixture. TearDown therefore has to clear it before the fixture object
        // goes away.
        session().Navigator.PrejdiNaSoutezKod = [this](int k) { presuny << k; };
    }
    void TearDown() override
    {
        // Cleared before the windows are closed, so that a selection change during their closing
        // cannot reach presuny.
        session().Navigator.PrejdiNaSoutezKod = nullptr;
        // The list names every form a test of this fixture may have registered, including the
        // JakKoncilKurs window that a single test adds for itself.
        zrusNabidku({SeznamTiketuFormNumber, TipovaniFormNumber, 161, 162, JakKoncilKursFormNumber});
        NabidkaEplTest::TearDown();
    }
    // The offer of one round (a heading and ten matches), shown at 1280x800.
    TTipyNaVikend* otevri(int kolo = 2)
    {
        TOtevreniNabidky o;
        // Rounds lie a week apart from 19 August 2006, and both limits are the same day. Round 2
        // gives 19 + 7 * 1, so 26 August; round 1 gives the 19th itself.
        o.OdD = o.DoD = day(2006, 8, 19) + 7 * (kolo - 1);
        auto* n = dynamic_cast<TTipyNaVikend*>(OtevriNabidku(o));
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
        // compile in a function that returns a pointer.
        EXPECT_NE(n, nullptr);
        n->resize(1280, 800);
        // Delivers the pending resize and layout events, so that cell rectangles asked for later
        // belong to the new size.
        QCoreApplication::processEvents();
        EXPECT_EQ(n->Model()->rowCount(), 11);
        return n;
    }
    // Grid rows count from 1 because row 0 is the header, while the model counts from 0. Grid row
    // 1 is thus the competition heading and rows 2 to 11 are the matches. The code comes from the
    // model as it is now, so read it before an action that removes or reorders rows.
    int kod(TTipyNaVikend* n, int radek) { return n->Model()->Radek(radek - 1).Texty[S::KodZapasu].toInt(); }
    QString tipVse(int zapas, const char* pole)
    {
        // A column name cannot be a bound parameter, so it is put into the text of the query; pass
        // only literal column names. Rows with Pom 99 are left out, and a match without a row
        // gives an empty string, the same as a NULL column.
        return db().scalar(QStringLiteral("SELECT %1 FROM TipVse WHERE KodZapasu = ? AND Pom <> 99").arg(QLatin1String(pole)),
                           {zapas}).toString();
    }
    QString uzTip(int zapas)
    {
        // UserT holds the tip from the side of the stored match, while TipVse.VasTip holds it as
        // the grid shows it. For a reversed row the two differ, which is why the tests compare
        // both.
        return db().scalar(QStringLiteral("SELECT Tip FROM UserT WHERE Zapas = ?"), {zapas}).toString();
    }
    // Makes exactly the given grid rows selected. The list must not be empty, since its first row
    // becomes the current one.
    void vyber(TTipyNaVikend* n, const QList<int>& radky)
    {
        n->Mrizka->clearRowSelection();
        n->Mrizka->setCurrentCell(S::Domaci, radky.first());
        // Making a cell current can select its row too, so the selection is cleared a second time
        // before the wanted rows are added one by one.
        n->Mrizka->clearRowSelection();
        for (int r : radky)
            n->Mrizka->selectRow(r);
    }
    // The mouse over a cell, as the last press left it.
    void mysNa(TTipyNaVikend* n, int radek, int sloupec)
    {
        // Scrolling comes before visualRect, which gives viewport coordinates and would otherwise
        // lie outside the visible area for a far column. Both pairs of mouse fields get the same
        // point, as after a press without movement. The current cell moves as well, so a test that
        // needs several selected rows calls vyber after this, not before.
        const QModelIndex i = n->Model()->index(radek - 1, sloupec);
        static_cast<QAbstractItemView*>(n->Mrizka)->scrollTo(i);
        const QPoint p = n->Mrizka->visualRect(i).center();
        n->TedMysX = n->MX = p.x();
        n->TedMysY = n->MY = p.y();
        n->Mrizka->setCurrentCell(sloupec, radek);
    }
    // The row shown with the teams the other way round.
    void obrat(int zapas)
    {
        // SQL takes every right-hand side from the row as it was before the update, so the pairs
        // swap without a temporary value. Only the work table is turned: Zapasy keeps the stored
        // order, and the odds columns K1 and K2 stay where they were. The grid is not reloaded
        // here.
        db().exec(QStringLiteral("UPDATE TipVse SET Prohozeno = 1, Domaci = Hoste, Hoste = Domaci, KodDom = KodHos, "
                                 "KodHos = KodDom WHERE KodZapasu = ?"),
                  {zapas});
    }
    static void pockej(int ms)
    {
        // A local event loop keeps timers and repaints running during the wait; a plain sleep
        // would block the very timer the test is waiting for.
        QEventLoop l;
        QTimer::singleShot(ms, &l, &QEventLoop::quit);
        l.exec();
    }
    // Gives null until the ticket list has been made, and does not make it.
    PrikazyTikety* tikety() { return ExistingFormAs<PrikazyTikety>(SeznamTiketuFormNumber); }

    QList<int> presuny;
    // Expected dialogs are announced before the action that opens them, because a modal dialog
    // does not give control back to the test until it is answered.
    DialogResponder dialogy;
};

// The offer with the program's decimal separator chosen per case and put back after.
class OddelovacNabidkyTest : public PrikazyNabidkyTest {
protected:
    ZachovanyOddelovac oddelovac_;
};

}  // namespace

TEST_F(PrikazyNabidkyTest, SelectionMovesTheMainWindowAndFillsOnlyTheSideWithAnEarlierMatch)
{
    // Walks from the heading to the first match with both side windows open. The away team's
    // history is deleted in between, so the two windows must behave differently for the same
    // selection.
    TTipyNaVikend* n = otevri(2);
    QWidget hostitel;
    n->setParent(&hostitel);  // docked: the main window follows the grid
    ASSERT_TRUE(n->JeUkotveno());
    auto* domaci = EnsureFormAs<PrikazyKursy>(161);
    auto* hoste = EnsureFormAs<PrikazyKursy>(162);
    // Both windows start away from the left edge, so the later check for x equal to 0 can only
    // pass if the offer moved the home window.
    domaci->setGeometry(300, 100, 400, 300);
    hoste->setGeometry(500, 50, 400, 500);
    domaci->show();
    hoste->show();

    // A heading moves the main window to its competition and opens no odds window.
    n->Mrizka->setCurrentCell(S::Domaci, 1);
    EXPECT_EQ(presuny, QList<int>{epl});
    EXPECT_EQ(domaci->vypsano + hoste->vypsano, 0);

    // The away team's earlier match is gone: only the home side is filled, at the left edge.
    const int z = kod(n, 2);
    // The team codes are read from the offer row, then used against Zapasy; this works because the
    // row is not reversed here, so home and away mean the same in both tables.
    const int kd = tipVse(z, "KodDom").toInt(), kh = tipVse(z, "KodHos").toInt();
    // The limit is the day of the round shown. The offered match itself stays, and only what the
    // away team played before it disappears.
    db().exec(QStringLiteral("DELETE FROM Zapasy WHERE (KodDom = ? OR KodHos = ?) AND Datum < ?"), {kh, kh, day(2006, 8, 26)});
    // Has to run after the deletion, as a match between these two teams would have gone with it.
    // The assertion below makes sure that the home team still has something to show.
    const int predchozi = db().scalar(QStringLiteral("SELECT KodZapasu FROM Zapasy WHERE (KodDom = ? OR KodHos = ?) "
                                                     "AND Datum < ?"),
                                      {kd, kd, day(2006, 8, 26)}).toInt();
    ASSERT_GT(predchozi, 0);
    n->Mrizka->setCurrentCell(S::Domaci, 2);
    // The second entry shows that a match row moves the main window too, not just a heading.
    EXPECT_EQ(presuny.size(), 2);
    EXPECT_EQ(domaci->vypsano, 1);
    EXPECT_EQ(domaci->Zapas, predchozi);
    EXPECT_EQ(domaci->x(), 0);
    EXPECT_EQ(hoste->vypsano, 0);
    // A QWidget deletes its children when it is destroyed. The offer must leave the local host
    // first, or the registry would be left holding a deleted window.
    n->setParent(nullptr);
}

TEST_F(PrikazyNabidkyTest, QuickSelectionsRefillTheStatisticsPanelOnceTheTimerFires)
{
    // Each selection puts the refill off, so three quick ones lead to one call with the last row.
    // The callback is replaced by a recorder, which leaves the panel itself out of the test.
    TTipyNaVikend* n = otevri(2);
    QList<int> naplneno;
    n->RadekZmenen = [&](int r) { naplneno << r; };
    for (int r : {2, 3, 4})
        n->Mrizka->setCurrentCell(S::Domaci, r);
    // No events have been processed since the selections, so the timer could not have fired yet.
    EXPECT_TRUE(naplneno.isEmpty());
    // The wait has to be longer than the delay of the offer's timer; if that delay grows, this
    // number must grow with it.
    pockej(900);
    EXPECT_EQ(naplneno, QList<int>{4});
}

TEST_F(PrikazyNabidkyTest, DraggingASwappedRowGivesTheStoredOrderAndTheWinOddsRetry)
{
    // Covers the press that arms a drag, then what the drag carries for a reversed row, and
    // finally which kind of odds it takes when the ordinary ones are incomplete.
    TTipyNaVikend* n = otevri(2);
    const int z = kod(n, 3);
    // Read before obrat, so these are the names in stored order; afterwards the same columns would
    // give them the other way round.
    const QString dom = tipVse(z, "Domaci"), hos = tipVse(z, "Hoste");
    obrat(z);
    db().exec(QStringLiteral("UPDATE TipVse SET VasTip = '1' WHERE KodZapasu = ?"), {z});
    n->Mrizka->setCurrentCell(S::Domaci, 3);
    // A right button never drags.
    TicketDragEnabled = true;
    n->MrizkaXMouseDown(Qt::RightButton, 5, 5);
    EXPECT_FALSE(n->MuzeTahnout);
    n->MrizkaXMouseDown(Qt::LeftButton, 5, 5);
    EXPECT_TRUE(n->MuzeTahnout);
    n->MrizkaXMouseUp();
    // TicketDragEnabled is a global and would carry over into the next test.
    TicketDragEnabled = false;

    n->Mrizka->setCurrentCell(S::Domaci, 3);
    // Called directly instead of through a real drag. It fills the global DraggedMatch from the
    // current row and returns true when there is something to drag.
    ASSERT_TRUE(n->MrizkaXStartDrag());
    EXPECT_EQ(DraggedMatch.Kod, z);
    EXPECT_EQ(DraggedMatch.Domaci, dom);
    EXPECT_EQ(DraggedMatch.Hoste, hos);
    EXPECT_EQ(DraggedMatch.Tip, 5);  // "1" of the swapped row is the stored match's "2"
    EXPECT_GT(DraggedMatch.Kursy.K2, 1);

    // The win odds when the match odds lack "2": kind 50, or 0 when that has no "1" either.
    session().Settings.KursyVyher = true;
    // The odds of a match hang on KursZap, so the update goes through that table. With "2" at 0
    // the mirrored tip 5 has no price, which sends the drag looking for the win odds.
    db().exec(QStringLiteral("UPDATE Kursy SET [2] = 0 WHERE Kod IN (SELECT Kurs FROM KursZap WHERE Zapas = ?)"), {z});
    ASSERT_TRUE(n->MrizkaXStartDrag());
    // No odds of kind 50 exist yet, so the kind falls back to 0 although KursyVyher is on.
    EXPECT_EQ(DraggedMatch.TypKursu, 0);
    // Now the fallback has something to find. The first number, 1.7, must come back as K1: the
    // odds travel in stored order, like the team names, and are not mirrored with the grid row.
    addOdds(z, kancl, 50, day(2006, 8, 25), odds(1.7, 0, 2.1));
    ASSERT_TRUE(n->MrizkaXStartDrag());
    EXPECT_EQ(DraggedMatch.TypKursu, 50);
    EXPECT_DOUBLE_EQ(DraggedMatch.Kursy.K1, 1.7);
}

TEST_F(PrikazyNabidkyTest, TipsGoToTheSelectedRowsThatPassedAndFromTheMatchesOwnSide)
{
    TTipyNaVikend* n = otevri(2);
    const int z2 = kod(n, 2), z3 = kod(n, 3), z4 = kod(n, 4);
    // A row with Pom -2 did not pass the filter. It is selected together with its neighbours, yet
    // the tip must skip it.
    db().exec(QStringLiteral("UPDATE TipVse SET Pom = -2 WHERE KodZapasu = ?"), {z3});
    vyber(n, {2, 3, 4});
    n->ZapisVasTip(QStringLiteral("2"));
    EXPECT_EQ(tipVse(z2, "VasTip"), QStringLiteral("2"));
    EXPECT_EQ(tipVse(z4, "VasTip"), QStringLiteral("2"));
    // Trimmed because an unset tip may be stored as blanks as well as an empty text.
    EXPECT_EQ(tipVse(z3, "VasTip").trimmed(), QString());
    // Two rows for three selected matches: the skipped one must leave no trace in the user's table
    // either.
    EXPECT_EQ(count(QStringLiteral("UserT")), 2);
    EXPECT_EQ(uzTip(z2), QStringLiteral("2"));

    // A reversed row: the grid's "2" is the stored match's "1".
    const int z5 = kod(n, 5);
    obrat(z5);
    vyber(n, {5});
    n->ZapisVasTip(QStringLiteral("2"));
    EXPECT_EQ(tipVse(z5, "VasTip"), QStringLiteral("2"));
    // The offer keeps "2" as the user saw it, while the user's table gets "1", because the team
    // shown as away is the stored home team. Writing the shown tip there would bet on the other
    // side.
    EXPECT_EQ(uzTip(z5), QStringLiteral("1"));

    // Keys: "4" writes "02", "-" clears, Delete drops the selected rows from the offer.
    vyber(n, {6});
    const int z6 = kod(n, 6);
    EXPECT_TRUE(n->MrizkaXKeyPress(QLatin1Char('4')));
    EXPECT_EQ(tipVse(z6, "VasTip"), QStringLiteral("02"));
    EXPECT_EQ(uzTip(z6), QStringLiteral("02"));
    vyber(n, {7, 8});
    // Taken before the key press, since afterwards rows 7 and 8 of the model hold other matches or
    // none.
    const int z7 = kod(n, 7), z8 = kod(n, 8);
    EXPECT_TRUE(n->MrizkaXKeyDown(Qt::Key_Delete, Qt::NoModifier));
    // The heading and ten matches make 11 rows, less the two deleted ones.
    EXPECT_EQ(n->Model()->rowCount(), 9);
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("KodZapasu IN (?, ?)"), {z7, z8}), 0);
    // The matches themselves survive: the Delete key takes rows out of the offer only, unlike the
    // menu command that deletes them from the database.
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("KodZapasu IN (?, ?)"), {z7, z8}), 2);
}

TEST_F(PrikazyNabidkyTest, DoubleClickOnOddsTipsAndPutsTheMatchOnTheTicket)
{
    // With K110 the odds columns from 21 on read 1, 10, 0, 02, 2, 12 and the tip codes follow them
    // from 1 to 5 for the first five. Column 24 is therefore "02" with code 4, and column 21 is
    // "1" with code 1.
    session().Settings.K110 = true;
    session().Settings.DvojklikZeVsech = true;
    session().Settings.VlozTip = false;
    TTipyNaVikend* n = otevri(2);
    n->FormShow();
    const int z = kod(n, 3);
    // The ticket list not made yet: the tip is written and the match goes on with its odds.
    mysNa(n, 3, 24);
    double kurs = 0;
    // The expected odds come from the shown text, since that is what the double click reads. The
    // check for more than 1 keeps the later comparison from passing on an empty or zero cell.
    ASSERT_TRUE(ztext::tryStrToFloat(n->Model()->Radek(2).Texty[24], kurs));
    ASSERT_GT(kurs, 1);
    // The argument tells the handler where the command came from: the grid means a double click on
    // the cell under the mouse, the menu item means the selected rows.
    n->BDoTipuClick(n->Mrizka);
    EXPECT_EQ(tipVse(z, "VasTip"), QStringLiteral("02"));
    // The click itself made the ticket list through the registered factory.
    ASSERT_NE(tikety(), nullptr);
    ASSERT_EQ(tikety()->polozky.size(), 1u);
    EXPECT_EQ(tikety()->polozky[0].zapas, z);
    EXPECT_EQ(tikety()->polozky[0].tip, 4);
    EXPECT_DOUBLE_EQ(tikety()->polozky[0].kurs, kurs);

    // With the ticket list made, the double click leaves the user's tip alone.
    const int z4 = kod(n, 4);
    mysNa(n, 4, 21);
    n->BDoTipuClick(n->Mrizka);
    EXPECT_EQ(tipVse(z4, "VasTip").trimmed(), QString());
    ASSERT_EQ(tikety()->polozky.size(), 2u);
    EXPECT_EQ(tikety()->polozky[1].tip, 1);

    // "Typ na kupon" with three selected rows: all three, from the bottom up, with their tips.
    db().exec(QStringLiteral("UPDATE TipVse SET VasTip = '-', Tip = '0' WHERE KodZapasu = ?"), {kod(n, 5)});
    mysNa(n, 5, S::Domaci);
    vyber(n, {5, 6, 7});
    // Emptied so that the indexes below count only what the menu command adds.
    tikety()->polozky.clear();
    n->BDoTipuClick(n->MTipNaTiket);
    ASSERT_EQ(tikety()->polozky.size(), 3u);
    EXPECT_EQ(tikety()->polozky[0].zapas, kod(n, 7));
    EXPECT_EQ(tikety()->polozky[2].zapas, kod(n, 5));
    // Row 5 has "-" as the user's tip, which counts as none, so the program's own tip "0" is used,
    // and its code is 3.
    EXPECT_EQ(tikety()->polozky[2].tip, 3);

    // Without double chances, the "02" column opens the tipping window on the match.
    n->ZKDvoj->setChecked(false);
    tikety()->polozky.clear();
    mysNa(n, 3, 24);
    n->BDoTipuClick(n->Mrizka);
    EXPECT_TRUE(tikety()->polozky.empty());
    auto* t = ExistingFormAs<PrikazyTipovani>(TipovaniFormNumber);
    ASSERT_NE(t, nullptr);
    // The window receives the match code, not the grid row.
    EXPECT_EQ(t->otevreno, QList<int>{z});

    // A row no longer in TipVse opens nothing.
    db().exec(QStringLiteral("DELETE FROM TipVse WHERE KodZapasu = ?"), {kod(n, 8)});
    // The grid has not been reloaded, so row 8 is still shown although its record is gone. The
    // handler has to look the match up again and stop when it finds nothing.
    mysNa(n, 8, S::Domaci);
    n->BDoTipuClick(n->Mrizka);
    EXPECT_EQ(t->otevreno.size(), 1);
}

TEST_F(PrikazyNabidkyTest, SelectedMatchesGoOnTheTicketWithOneRecompute)
{
    TTipyNaVikend* n = otevri(2);
    // Made beforehand, so the command meets an existing ticket list here, unlike the first click
    // of the double click test.
    EnsureForm(SeznamTiketuFormNumber);
    const int z2 = kod(n, 2), z3 = kod(n, 3), z4 = kod(n, 4);
    // Pom 3 marks a row that is not to be shown, so this match stays off the ticket even though it
    // is selected.
    db().exec(QStringLiteral("UPDATE TipVse SET Pom = 3 WHERE KodZapasu = ?"), {z3});
    db().exec(QStringLiteral("UPDATE TipVse SET VasTip = '-', Tip = '10' WHERE KodZapasu = ?"), {z2});
    obrat(z4);
    db().exec(QStringLiteral("UPDATE TipVse SET VasTip = '1' WHERE KodZapasu = ?"), {z4});
    vyber(n, {2, 3, 4});
    n->Button2Click();
    ASSERT_EQ(tikety()->polozky.size(), 2u);
    // One recompute for the whole batch, after both matches were added.
    EXPECT_EQ(tikety()->prepocitano, 1);
    EXPECT_EQ(tikety()->polozky[0].zapas, z2);
    // The user's "-" gives way to the program's tip "10", whose code is 2, and the odds come from
    // the column of the same name.
    EXPECT_EQ(tikety()->polozky[0].tip, 2);
    EXPECT_DOUBLE_EQ(tikety()->polozky[0].kurs, tipVse(z2, "K10").toDouble());
    // The swapped row goes on in the stored order with the tip mirrored and the shown odds.
    const PolozkaTiketu& p = tikety()->polozky[1];
    EXPECT_EQ(p.tip, 5);
    // obrat has swapped the codes in TipVse, so the stored home team is now found under KodHos and
    // its name under Hoste. The odds below stay K1, because that is the price the user saw beside
    // the tip "1".
    EXPECT_EQ(p.kd, tipVse(z4, "KodHos").toInt());
    EXPECT_EQ(p.dom, tipVse(z4, "Hoste"));
    EXPECT_DOUBLE_EQ(p.kurs, tipVse(z4, "K1").toDouble());
    EXPECT_TRUE(TicketFlags(session()).TicketAutoEvaluate);
}

TEST_F(PrikazyNabidkyTest, RowCommandsDeleteExactlyTheSelectedMatchesWithTheirSatellites)
{
    TTipyNaVikend* n = otevri(2);
    const int z2 = kod(n, 2), z5 = kod(n, 5);
    const int zapasu = count(QStringLiteral("Zapasy"));
    // Both matches get a user's tip, so the deletion has dependent rows to clear. KursZap already
    // has rows for them from the fixture.
    for (int z : {z2, z5})
        put(db(), "UserT", {{"U", 0}, {"Sablona", 0}, {"Zapas", z}, {"Sazka", 1}, {"Tip", "1"}});
    // A played match cannot be deleted; one still to come can.
    db().exec(QStringLiteral("UPDATE TipVse SET Odehrano = 1"));
    mysNa(n, 2, S::Domaci);
    vyber(n, {2});
    n->PMenuPopup();
    EXPECT_FALSE(n->MVymazat->isEnabled());
    db().exec(QStringLiteral("UPDATE TipVse SET Odehrano = 0"));
    // Whether the command is allowed is worked out when the menu opens, so the menu has to be
    // opened again after the flag changes.
    n->PMenuPopup();
    EXPECT_TRUE(n->MVymazat->isEnabled());

    vyber(n, {2, 5});
    dialogy.expectMessage(QStringLiteral("Opravdu chcete vybrané zápasy z Zondalu vymazat?"), mrNo);
    n->MVymazatClick();
    // "No" leaves both the match table and the grid untouched.
    EXPECT_EQ(count(QStringLiteral("Zapasy")), zapasu);
    EXPECT_EQ(n->Model()->rowCount(), 11);

    vyber(n, {2, 5});
    dialogy.expectMessage(QStringLiteral("Opravdu chcete"), mrYes);
    n->MVymazatClick();
    EXPECT_EQ(count(QStringLiteral("Zapasy")), zapasu - 2);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("KodZapasu IN (?, ?)"), {z2, z5}), 0);
    // The links to the odds and the user's tips go with the matches; otherwise they would point at
    // codes that no longer exist.
    EXPECT_EQ(count(QStringLiteral("KursZap"), QStringLiteral("Zapas IN (?, ?)"), {z2, z5}), 0);
    EXPECT_EQ(count(QStringLiteral("UserT")), 0);
    EXPECT_EQ(n->Model()->rowCount(), 9);

    // "Usuń NIEoznaczone" without a selection empties the offer but keeps the heading.
    n->Mrizka->clearRowSelection();
    n->VymazatNEvybran1Click();
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("Pom = 2")), 0);
    // The heading stays (hidden while it has no match to show).
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("Pom IN (1, 3)")), 1);
    // Emptying the offer touches the work table only, so the count is still just the two deleted
    // earlier.
    EXPECT_EQ(count(QStringLiteral("Zapasy")), zapasu - 2);
}

TEST_F(PrikazyNabidkyTest, PrintoutMarksResultsAndLeavesOldRowsOutOfAFile)
{
    // The printer records each drawn text with its font, so the test can check bold and italic
    // without looking at pixels.
    FixedPrinter tiskarna;
    PrintEnvironment prostredi(folder(), &tiskarna);
    session().Settings.K110 = false;
    TTipyNaVikend* n = otevri(2);
    const int z2 = kod(n, 2), z3 = kod(n, 3);
    // 3:1 is a home win, so the home team and the odds K1 are expected in bold.
    db().exec(QStringLiteral("UPDATE TipVse SET GoluDOmaci = 3, GoluHoste = '1' WHERE KodZapasu = ?"), {z2});
    // The trailing P makes 1:0 count as a draw: K0 is bold, and both teams are italic instead of
    // the home team being bold.
    db().exec(QStringLiteral("UPDATE TipVse SET GoluDOmaci = 1, GoluHoste = '0P' WHERE KodZapasu = ?"), {z3});
    n->RaditPodle->setCurrentIndex(1);
    const QString dom2 = tipVse(z2, "Domaci"), dom3 = tipVse(z3, "Domaci"), hos3 = tipVse(z3, "Hoste");
    const QString k1 = ztext::formatFloat(QStringLiteral("0.00"), tipVse(z2, "K1").toDouble());
    const QString k0 = ztext::formatFloat(QStringLiteral("0.00"), tipVse(z3, "K0").toDouble());
    // Runs while the print dialog is open. EXPECT with an if replaces ASSERT here, because the
    // lambda has to return a number.
    dialogy.expectModal([](QWidget* w) {
        auto* d = qobject_cast<TPredTiskem*>(w);
        EXPECT_NE(d, nullptr);
        if (d) {
            d->CBTucne->setChecked(true);
            d->BitBtn2->click();
        }
        return 0;
    });
    n->Tisk1Click();
    // Gathers all drawings of exactly this text in drawing order, so last() is the final one when
    // a text was printed more than once.
    auto najdi = [&](const QString& t) -> QList<DrawnText> {
        QList<DrawnText> r;
        for (const DrawnText& d : tiskarna.texts)
            if (d.text == t)
                r << d;
        return r;
    };
    EXPECT_FALSE(najdi(QStringLiteral("Soutěž")).isEmpty());
    EXPECT_FALSE(najdi(n->Model()->Radek(0).Texty[S::Soutez]).isEmpty());
    ASSERT_FALSE(najdi(dom2).isEmpty());
    EXPECT_TRUE(najdi(dom2).last().bold);
    EXPECT_FALSE(najdi(dom2).last().italic);
    // Another match may have the same price, printed in normal type, so one bold occurrence is
    // enough.
    bool k1Tucne = false;
    for (const DrawnText& d : najdi(k1))
        k1Tucne = k1Tucne || d.bold;
    EXPECT_TRUE(k1Tucne);
    ASSERT_FALSE(najdi(dom3).isEmpty());
    EXPECT_TRUE(najdi(dom3).last().italic);
    EXPECT_TRUE(najdi(hos3).last().italic);
    EXPECT_FALSE(najdi(dom3).last().bold);
    bool k0Tucne = false;
    for (const DrawnText& d : najdi(k0))
        k0Tucne = k0Tucne || d.bold;
    EXPECT_TRUE(k0Tucne);

    // Into a file: rows dated on or before 1.1.2007 stay out.
    db().exec(QStringLiteral("UPDATE TipVse SET Datum = ? WHERE KodZapasu = ?"), {day(2007, 1, 2), z2});
    // The limit day itself is left out, so 1 January goes and 2 January stays. The other matches
    // keep their August 2006 dates and are too old as well.
    db().exec(QStringLiteral("UPDATE TipVse SET Datum = ? WHERE KodZapasu = ?"), {day(2007, 1, 1), z3});
    // Loads the changed dates into the grid before printing.
    n->ZobrazTipy();
    const QString soubor = folder() + QStringLiteral("/nabidka.txt");
    dialogy.expectModal([soubor](QWidget* w) {
        auto* d = qobject_cast<TPredTiskem*>(w);
        EXPECT_NE(d, nullptr);
        if (d) {
            d->KamJdu->setCurrentIndex(KamSoubor);
            d->TXTSoubor->setText(soubor);
            d->BitBtn2->click();
        }
        return 0;
    });
    dialogy.expectSaveFile(soubor);
    n->Tisk1Click();
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Accepts either encoding, so the check depends on the content of the file and not on how it
    // was written.
    const QString text = ztext::decodeAnsiOrUtf8(f.readAll());
    EXPECT_TRUE(text.contains(dom2));
    EXPECT_FALSE(text.contains(dom3));
}

TEST_F(PrikazyNabidkyTest, NotesFollowTheRowAndAHeadingCannotBeSaved)
{
    TTipyNaVikend* n = otevri(2);
    n->MPoznamka->setChecked(true);
    // setChecked does not send the signal of a user's click, so the handler is called by hand.
    n->MPoznamkaClick();
    ASSERT_TRUE(n->TBPoznamka->isVisible());
    const int z = kod(n, 2);
    n->Mrizka->setCurrentCell(S::Domaci, 2);
    n->Poznamka->setPlainText(QStringLiteral("Kontuzja bramkarza  \n\n"));
    // Setting the text from code sends no key event; this call stands for the typing that enables
    // the save and undo buttons.
    n->PoznamkaKeyDown();
    n->BUlozKomentClick();
    EXPECT_FALSE(n->BUlozKoment->isEnabled());
    TVyslTenis sety;
    QString text;
    int misto = 0;
    // The Koment column holds one packed value with the sets, the note and a place number, so the
    // text has to be unpacked. The spaces and empty lines at the end were cut off when saving.
    ReadMatchBlob(db().scalar(QStringLiteral("SELECT Koment FROM Zapasy WHERE KodZapasu = ?"), {z}).toByteArray(), sety, text,
                  misto);
    EXPECT_EQ(text, QStringLiteral("Kontuzja bramkarza"));
    // Another row and back: the note follows.
    n->Mrizka->setCurrentCell(S::Domaci, 3);
    EXPECT_TRUE(n->Poznamka->toPlainText().isEmpty());
    n->Mrizka->setCurrentCell(S::Domaci, 2);
    EXPECT_EQ(n->Poznamka->toPlainText(), QStringLiteral("Kontuzja bramkarza"));

    // Characters outside the code page: "No" keeps the stored note and the buttons.
    n->Poznamka->setPlainText(QStringLiteral("Ørsted"));
    n->PoznamkaKeyDown();
    dialogy.expectMessage(QStringLiteral("Zapisać ją bez nich?"), mrNo);
    n->BUlozKomentClick();
    // The button stays enabled because the edit has not been stored, so the user can still correct
    // it.
    EXPECT_TRUE(n->BUlozKoment->isEnabled());
    // Undo reads the last stored note back, which also proves that the refused text never reached
    // the database.
    n->BZpetKomentClick();
    EXPECT_EQ(n->Poznamka->toPlainText(), QStringLiteral("Kontuzja bramkarza"));

    // The heading shows an empty memo and saves nothing.
    const int poznamek = count(QStringLiteral("Zapasy"), QStringLiteral("Koment IS NOT NULL AND length(Koment) > 0"));
    n->Mrizka->setCurrentCell(S::Domaci, 1);
    EXPECT_TRUE(n->Poznamka->toPlainText().isEmpty());
    n->Poznamka->setPlainText(QStringLiteral("nadpis"));
    // Typing into the memo of a heading is possible, but there is no match to save it to, so the
    // number of stored notes must not change.
    n->BUlozKomentClick();
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Koment IS NOT NULL AND length(Koment) > 0")), poznamek);

    n->TBPoznamka->resize(420, 220);
    n->TBPoznamka->grab().save(TestPicture(QStringLiteral("offer-notes.png")));
    n->grab().save(TestPicture(QStringLiteral("offer-grid.png")));
}

TEST_F(PrikazyNabidkyTest, ResultsByPeriodAskTheLengthAndStopOnBadAnswers)
{
    // Three ways to give no usable length: a text that is no number, a zero, and a cancelled
    // question. Only the zero brings a message, and Dni stays 0 after each.
    TTipyNaVikend* n = otevri(2);
    dialogy.expectInput(QStringLiteral("bez čísla"));
    n->Vsledky1Click();
    EXPECT_EQ(n->Dni, 0);
    dialogy.expectInput(QStringLiteral("0"));
    dialogy.expectMessage(QStringLiteral("Délka období"));
    n->Vsledky1Click();
    EXPECT_EQ(n->Dni, 0);
    dialogy.expectInput(QStringLiteral("cancel"), false);
    n->Vsledky1Click();
    EXPECT_EQ(n->Dni, 0);
}

TEST_F(PrikazyNabidkyTest, HowATipEndedOnTheDateColumnUsesTipOne)
{
    // Uses the real window instead of a fake, since its MamTip shows which tip it was asked about.
    RegisterJakKoncilKursForm();
    TTipyNaVikend* n = otevri(2);
    n->Mrizka->setCurrentCell(S::Datum, 2);
    n->Jakkoniltentotipkurs1Click();
    auto* j = ExistingFormAs<TFJakKoncilKurs>(JakKoncilKursFormNumber);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->MamTip, 1);
    EXPECT_TRUE(n->JakKoncilKurs->isVisible());
    n->Mrizka->setCurrentCell(23, 2);  // without K110 column 23 is "2"
    n->Jakkoniltentotipkurs1Click();
    // Without K110 the columns from 21 read 1, 0, 2, so column 23 is "2" with code 5. The code
    // does not change with the layout, only the column does.
    EXPECT_EQ(j->MamTip, 5);
    n->JakKoncilKurs->grab().save(TestPicture(QStringLiteral("offer-jakkoncil.png")));
}

TEST_F(PrikazyNabidkyTest, SwitchesShowTheColumnsOfTheOddsKindAndTheSortAndTipEditorBehave)
{
    TTipyNaVikend* n = otevri(2);
    n->FormShow();
    // While NemenKurs is set, changes of the odds list are not acted upon, so it can be emptied
    // and refilled without redrawing the grid for each step.
    n->NemenKurs = true;
    n->SKursu()->clear();
    n->SKursu()->addItem(QStringLiteral("- kurs na zápas -"), 1);
    n->SKursu()->addItem(QStringLiteral("Handicap"), 53);
    n->SKursu()->addItem(QStringLiteral("Góly"), 83);
    n->ZKTipy->setChecked(true);
    n->BylOdehrany = true;
    // Selects a kind silently and then redraws once, so each check below sees the effect of a
    // single deliberate call.
    auto ukaz = [&](int i) {
        n->NemenKurs = true;
        n->SKursu()->setCurrentIndex(i);
        n->NemenKurs = false;
        n->ZobrazPodleSKursu();
    };
    ukaz(1);
    EXPECT_FALSE(n->Mrizka->isColumnHidden(35));
    EXPECT_TRUE(n->Mrizka->isColumnHidden(S::Tip));
    EXPECT_TRUE(n->Mrizka->isColumnHidden(S::Prognoza));
    EXPECT_TRUE(n->Mrizka->isColumnHidden(S::GoluDOmaci));
    EXPECT_FALSE(n->Mrizka->isColumnHidden(S::G1D));
    ukaz(2);
    EXPECT_TRUE(n->Mrizka->isColumnHidden(35));
    n->MKonecnySpecial->setChecked(true);
    n->ZobrazSloupceVysledku();
    EXPECT_FALSE(n->Mrizka->isColumnHidden(S::GoluDOmaci));
    ukaz(0);
    EXPECT_FALSE(n->Mrizka->isColumnHidden(S::Tip));
    EXPECT_TRUE(n->Mrizka->isColumnHidden(35));
    EXPECT_TRUE(n->Mrizka->isColumnHidden(S::G1D));

    // The first click on "Filtr" sorts downwards, the next one toggles as the grid does.
    QHeaderView* h = n->Mrizka->horizontalHeader();
    h->sectionsClickable();
    // A real click sends pressed and then clicked. Both are sent here, as the offer's own rule for
    // the first click has to work together with the header's toggling.
    emit h->sectionPressed(56);
    emit h->sectionClicked(56);
    EXPECT_EQ(h->sortIndicatorSection(), 56);
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
    emit h->sectionPressed(56);
    emit h->sectionClicked(56);
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);

    // The tip editor opens over a user-tip cell, never over the header.
    n->MX = 5;
    // A negative y lies above the first row, that is in the header.
    n->MY = -5;
    n->MrizkaClick();
    EXPECT_FALSE(n->CBT->isVisible());
    mysNa(n, 2, S::VasTip);
    n->MrizkaClick();
    EXPECT_TRUE(n->CBT->isVisible());
    n->CBT->hidePopup();
    n->CBT->hide();

    // The hand over a heading's centred name, only with links for teams and a stored link.
    db().exec(QStringLiteral("UPDATE Souteze SET Sout = 77 WHERE [Kod souteze] = ?"), {epl});
    // The link is found in two steps: the competition's Sout is 77, and Odkazy has a row of kind 4
    // with the same code.
    put(db(), "Odkazy", {{"Co", 4}, {"Kod", 77}, {"URL", QStringLiteral("www.premierleague.com")}});
    int sirka = 0;
    for (int c = 0; c < S::Pocet; ++c)
        if (!n->Mrizka->isColumnHidden(c))
            sirka += n->Mrizka->colWidth(c);
    static_cast<QAbstractItemView*>(n->Mrizka)->scrollTo(n->Model()->index(0, 0));
    const int y = n->Mrizka->visualRect(n->Model()->index(0, 0)).center().y();
    // The heading text is centred across all visible columns, so its middle is half their total
    // width, moved left by the scroll offset. With 1600 pixels of columns scrolled by 100 it lies
    // at 700.
    const int stred = sirka / 2 - n->Mrizka->horizontalScrollBar()->value();
    n->MrizkaMouseMove(stred, y);
    EXPECT_NE(n->Mrizka->viewport()->cursor().shape(), Qt::PointingHandCursor);
    n->MOdkazyTymy->setChecked(true);
    n->MrizkaMouseMove(stred, y);
    EXPECT_EQ(n->Mrizka->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Two pixels from the edge is still the heading row, but far from the name, so the cursor must
    // change back.
    n->MrizkaMouseMove(2, y);
    EXPECT_NE(n->Mrizka->viewport()->cursor().shape(), Qt::PointingHandCursor);
    db().exec(QStringLiteral("DELETE FROM Odkazy"));
    // The same point without a stored link: the hand depends on the current content of the table.
    n->MrizkaMouseMove(stred, y);
    EXPECT_NE(n->Mrizka->viewport()->cursor().shape(), Qt::PointingHandCursor);

    // The time buttons reset the range and mark the filter for a new run.
    n->CasOd->setText(QStringLiteral("12:00"));
    n->SpeedButton10Click();
    EXPECT_EQ(n->CasOd->text(), QStringLiteral("00:00"));
    EXPECT_TRUE(n->Filtr().ZnovuTipovat());
}


TEST_F(OddelovacNabidkyTest, GridOddsFollowTheDecimalSeparatorWhichTheQueryLeavesAsItWas)
{
    for (const QChar oddelovac : {QChar(u','), QChar(u'.')}) {
        ztext::setDecimalSeparator(oddelovac);
        // Building and opening the query writes its numbers with a point whatever the
        // separator, and leaves the separator as it found it.
        TTipyNaVikend* n = otevri(2);
        EXPECT_EQ(ztext::decimalSeparator(), oddelovac);
        int zapasu = 0;
        for (int r = 0; r < n->Model()->rowCount(); ++r) {
            const TRadekMrizky& g = n->Model()->Radek(r);
            if (g.Nadpis)
                continue;
            ++zapasu;
            const int z = g.Texty[S::KodZapasu].toInt();
            // K110 off: the columns read 1, 0, 2.
            const char* pole[3] = {"K1", "K0", "K2"};
            for (int i = 0; i < 3; ++i) {
                // QString::number writes a point whatever the program's separator is, so the
                // expected text is built independently and gets the separator only in the
                // comparison.
                const QString ulozeno = QString::number(tipVse(z, pole[i]).toDouble(), 'f', 2);
                // Four characters, as in "1.85", confirm the two decimals before the texts are
                // compared.
                ASSERT_EQ(ulozeno.size(), 4) << ulozeno.toStdString();
                EXPECT_EQ(g.Texty[S::PrvniKurz + i], QString(ulozeno).replace(u'.', oddelovac)) << z << " " << pole[i];
            }
        }
        // Counting the matches keeps the loop from passing on a grid of headings only.
        EXPECT_EQ(zapasu, 10);
        if (oddelovac == u',')
            n->grab().save(TestPicture(QStringLiteral("offer-grid-comma.png")));
        // The odds a double click takes read back from the shown text.
        session().Settings.DvojklikZeVsech = true;
        mysNa(n, 3, S::PrvniKurz);
        ASSERT_TRUE(n->Mrizka->isVisible());
        // The reading direction: the shown text, with either separator, has to turn back into the
        // stored number.
        EXPECT_DOUBLE_EQ(n->CisloVMrizce(S::PrvniKurz), tipVse(kod(n, 3), "K1").toDouble());
        n->BDoTipuClick(n->Mrizka);
        ASSERT_NE(tikety(), nullptr);
        ASSERT_FALSE(tikety()->polozky.empty());
        // The ticket list lives on through both rounds of the loop, so the newest item is the last
        // one.
        EXPECT_DOUBLE_EQ(tikety()->polozky.back().kurs, tipVse(kod(n, 3), "K1").toDouble());
        EXPECT_EQ(ztext::decimalSeparator(), oddelovac);
    }
}

TEST_F(OddelovacNabidkyTest, OddsLimitsOfTheBalanceShowTheDecimalSeparator)
{
    for (const auto& [oddelovac, favorit, outsider] :
         {std::tuple{u',', "1,50", "2,90"}, std::tuple{u'.', "1.50", "2.90"}}) {
        ztext::setDecimalSeparator(QChar(oddelovac));
        TTipyNaVikend* n = otevri(2);
        EXPECT_EQ(n->KFavorit->text(), QString::fromLatin1(favorit));
        EXPECT_EQ(n->KOutsider->text(), QString::fromLatin1(outsider));
        // The window takes the separator when it is made, as the program does at its start.
        Ses().Run.Closing = true;
        // The registry still has to know the window for ExistingForm to find it, so deleting comes
        // before unregistering. Without both, the next round would get the old window with the
        // previous separator.
        delete ExistingForm(TipyNaVikendFormNumber);
        OdznacFormular(TipyNaVikendFormNumber);
        Ses().Run.Closing = false;
    }
}
