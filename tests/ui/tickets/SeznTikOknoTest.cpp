// The ticket window: bets added while it is hidden, series passwords, the system kind buttons,
// the memory copy, the item commands, the column widths, the cost of scrolling and its look.
#include "domain/tickets/TicketEvaluation.h"
#include "domain/tickets/TicketStore.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "ui/FormRegistry.h"
#include "ui/shell/Heslo.h"
#include "ui/shell/dnes.h"
#include "ui/tickets/SeznTik.h"
#include "ui/tickets/kombinace.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipTyp.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cmath>

namespace {

// Tests build their data in a chain, each helper returning the key the next one needs: serie()
// gives a series, tiket() a ticket in it, polozka() an item on that ticket. The bookmaker kancl
// and the match zapas come from SetUp, and the season and teams from the base fixture. Rows
// written straight to the tables bypass the window, so a test goes to a ticket with JdiNaTiket()
// or lets the window open a remembered series.
class SeznTikOknoTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        session().Run.PasswordRounds = 1000;
        kancl = addBookmaker(QStringLiteral("Tipsport"), QStringLiteral("CZE"), 8);
        zapas = match(now() + 1);
        // Many expected values rest on these three odds. Bet code 1 takes the first, 1.8, and code
        // 5 the third, 4.0. The odds are dated yesterday, so they are already in force.
        addOdds(zapas, kancl, 1, now() - 1, odds(1.8, 3.2, 4.0));
        // With both numbers at zero the window has no remembered series or ticket to open, unless
        // a test sets one itself.
        session().Settings.TikSer = session().Settings.TikTik = 0;
        session().Settings.TikZobr = 30;
        TicketFlags(session()) = TTicketFlags();
    }
    void TearDown() override
    {
        // The flags belong to the session, so they are cleared while the base fixture still keeps
        // it alive.
        TicketFlags(session()) = TTicketFlags();
        OddsTest::TearDown();
    }
    zdb::Database& tdb() { return data->DBTikety; }
    // Names may repeat, since a series is known by its key. The password is set through a
    // short-lived store of its own, so the window under test has not been given it and still has
    // to ask.
    int serie(const QString& nazev, const QString& heslo = {})
    {
        const int s = put(tdb(), "TIKSERIE", {{"Nazev", nazev}}, "KodSerie");
        if (!heslo.isEmpty()) {
            TTicketStore st(session());
            st.NastavHeslo(s, heslo);
        }
        return s;
    }
    // A datum of 0 stands for today at midnight, which is floor(now()), and so day 0 itself cannot
    // be stored through this helper.
    int tiket(int s, int druh = 0, double datum = 0)
    {
        return put(tdb(), "Tikety",
                   {{"Serie", s}, {"Kancelar", kancl}, {"NVklad", 100}, {"MP", 0.03}, {"BONIFIKACE", 1.0}, {"TypTiketu", druh},
                    {"Zapasy", true}, {"Sazka", 0}, {"DatumPodani", datum ? datum : std::floor(now())}},
                   "KODTIKETU");
    }
    // The item carries team names but no KODZAPASU. A test whose rules must look up the match has
    // to write that link itself.
    int polozka(int t, double kurs, const QString& domaci = QStringLiteral("Domácí"), const QString& tip = QStringLiteral("1"))
    {
        return put(tdb(), "TikZapas",
                   {{"ZTIKETU", t}, {"KURS", kurs}, {"TypSazky", 1}, {"Tip", tip}, {"DATUM", std::floor(now())},
                    {"DOMACI", domaci}, {"HOSTE", QStringLiteral("Hosté")}, {"CISLOUDALOSTI", QStringLiteral("101")}},
                   "KODUDALOSTI");
    }
    int pocet(const QString& sql, const QVariantList& p = {}) { return tdb().scalar(sql, p).toInt(); }
    // The password dialog answered with `heslo`.
    static std::function<int(QWidget*)> heslem(const QString& heslo)
    {
        // The text is captured by value because the handler runs later, when the argument it was
        // made from may be gone. If another dialog turns up, the check fails and mrCancel is
        // returned; otherwise the password is typed in and the dialog's own handler is run.
        return [heslo](QWidget* w) {
            auto* d = dynamic_cast<TZadejHeslo*>(w);
            EXPECT_NE(d, nullptr);
            if (!d)
                return int(mrCancel);
            d->Maska->setText(heslo);
            d->BitBtn1Click();
            return 0;
        };
    }
    int kancl = 0, zapas = 0;
};

}  // namespace

TEST_F(SeznTikOknoTest, CreatedUnshownItAddsABetOntoANewTicket)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Alfa"));
    const int t = tiket(s);
    polozka(t, 1.5);
    // The window is never shown in this test, so the remembered series and the current bookmaker
    // must be in the session before it is created.
    session().Settings.TikSer = s;
    session().Choice.TedKancl = kancl;
    TSeznamTiketu w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kupony"));
    EXPECT_EQ(w.objectName(), QStringLiteral("SeznamTiketu"));
    w.PridejZapasT(now() + 1, 0, season, QStringLiteral("Domácí"), QStringLiteral("Hosté"), 1, 1.5, zapas, home, away, 0);
    // The hidden window appended a ticket of its own for the bet.
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM Tikety WHERE Serie = ?"), {s}), 2);
    const int novy = w.Store().KodTiketu();
    EXPECT_NE(novy, t);
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM TikZapas WHERE ZTIKETU = ?"), {novy}), 1);
    // The call passed 1.5, but the ticket ends up with 1.8, the bookmaker's stored odds for code
    // 1. The passed figure does not decide what is stored.
    EXPECT_DOUBLE_EQ(tdb().scalar(QStringLiteral("SELECT KURS FROM Tikety WHERE KODTIKETU = ?"), {novy}).toDouble(), 1.8);
    EXPECT_EQ(w.Mri->recordCount(), 1);
    // A second bet goes onto the same ticket.
    w.PridejZapasT(now() + 1, 0, season, QStringLiteral("Domácí"), QStringLiteral("Hosté"), 5, 4.0, zapas, home, away, 0);
    // The count stays at one because the bet is on the same match. Its item is tipped anew, from
    // code 1 to code 5, which reads as "2".
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM TikZapas WHERE ZTIKETU = ?"), {novy}), 1);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT Tip FROM TikZapas WHERE ZTIKETU = ?"), {novy}).toString(), QStringLiteral("2"));
    w.close();
}

TEST_F(SeznTikOknoTest, WithoutASeriesTheBetIsRefused)
{
    DialogResponder dialogs;
    // Nothing in the test creates a series, so the bet ends in this message and no item is
    // written.
    dialogs.expectMessage(QStringLiteral("Není vytvořena žádná série tiketů!"));
    TSeznamTiketu w;
    w.PridejZapasT(now() + 1, 0, season, QStringLiteral("A"), QStringLiteral("B"), 1, 1.5, zapas, home, away, 0);
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM TikZapas")), 0);
    w.close();
}

TEST_F(SeznTikOknoTest, PasswordsAreKeyedOnTheSeries)
{
    DialogResponder dialogs;
    // Two series share a name but not a password. If the window remembered unlocked series by
    // name, opening the first would open the second too, and the questions queued below would be
    // left over.
    const int a = serie(QStringLiteral("Stejná"), QStringLiteral("a1"));
    const int b = serie(QStringLiteral("Stejná"), QStringLiteral("b2"));
    const int ta = tiket(a), tb = tiket(b);
    polozka(ta, 1.5);
    polozka(tb, 1.6);
    TSeznamTiketu w;
    w.resize(1000, 700);
    w.Show();

    // The wrong password brings two boxes in one call: the password dialog, then the message. They
    // are queued in that order before the call that opens them.
    dialogs.expectModal(heslem(QStringLiteral("zle"))).expectMessage(QStringLiteral("Špatně zadané heslo !"));
    // Passing -1 goes to the series without naming a ticket.
    w.JdiNaTiket(a, -1);
    EXPECT_FALSE(w.Store().SpravneHeslo);
    // After a refusal the series must show nothing of its tickets, so the browsing button and the
    // panel of kinds are both hidden.
    EXPECT_FALSE(w.Prvni->isVisibleTo(&w));
    EXPECT_FALSE(w.PanDruh->isVisibleTo(&w));
    w.resize(1280, 800);
    w.grab().save(TestPicture(QStringLiteral("kupony_heslo.png")));

    dialogs.expectModal(heslem(QStringLiteral("a1")));
    w.JdiNaTiket(a, -1);
    EXPECT_TRUE(w.Prvni->isVisibleTo(&w));
    EXPECT_EQ(w.Mri->recordCount(), 1);

    // The same name, another series: its own password is asked.
    dialogs.expectModal(heslem(QStringLiteral("a1"))).expectMessage(QStringLiteral("Špatně zadané heslo !"));
    w.JdiNaTiket(b, -1);
    EXPECT_FALSE(w.Prvni->isVisibleTo(&w));
    dialogs.expectModal(heslem(QStringLiteral("b2")));
    w.JdiNaTiket(b, -1);
    EXPECT_TRUE(w.Prvni->isVisibleTo(&w));
    // Both given: switching asks nothing.
    w.JdiNaTiket(a, -1);
    w.JdiNaTiket(b, -1);
    // Each queued answer has been used, so the four password questions above were all asked.
    EXPECT_EQ(dialogs.pending(), 0);
    w.close();
}

TEST_F(SeznTikOknoTest, ABetIntoALockedSeriesAsksForItsPasswordFirst)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Zamčená"), QStringLiteral("tajne"));
    tiket(s);
    session().Settings.TikSer = s;
    TSeznamTiketu w;
    dialogs.expectModal(heslem(QStringLiteral("spatne"))).expectMessage(QStringLiteral("Špatně zadané heslo !"));
    w.PridejZapasT(now() + 1, 0, season, QStringLiteral("A"), QStringLiteral("B"), 1, 1.5, zapas, home, away, 0);
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM TikZapas")), 0);
    // The refusal has to come before a ticket is appended. The count is still the one ticket made
    // above, so no empty ticket was left behind either.
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM Tikety")), 1);

    dialogs.expectModal(heslem(QStringLiteral("tajne")));
    // The same call as before now goes through, because the right password has been given. The
    // earlier refusal is not remembered against the series.
    w.PridejZapasT(now() + 1, 0, season, QStringLiteral("A"), QStringLiteral("B"), 1, 1.5, zapas, home, away, 0);
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM TikZapas")), 1);
    w.close();
}

TEST_F(SeznTikOknoTest, SystemButtonsCheckTheNumberOfItems)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Alfa"));
    const int t = tiket(s, DruhSift);
    // Three items are one too many for this kind, whose message asks for exactly two. The next
    // case has a single item against a minimum of two.
    for (double k : {1.5, 1.6, 1.7})
        polozka(t, k);
    TSeznamTiketu w;
    w.JdiNaTiket(s, t);
    EXPECT_EQ(w.TypTiketu->tabText(w.TypTiketu->currentIndex()), QStringLiteral("Szift"));
    dialogs.expectMessage(QStringLiteral("Na šiftu musí být DVA zápasy !"));
    w.OtevriKombinator(DruhSift);
    // The number of items is checked before the combination window is made, so a refused call
    // leaves no form behind.
    EXPECT_EQ(ExistingForm(KombinatorFormNumber), nullptr);

    const int f = tiket(s, DruhFalc);
    polozka(f, 1.5);
    w.JdiNaTiket(s, f);
    dialogs.expectMessage(QStringLiteral("Na falcu musí být minimálně DVA zápasy !"));
    w.OtevriKombinator(DruhFalc);
    w.close();
}

TEST_F(SeznTikOknoTest, TheMemoryCopyAndItsGoneTicket)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Alfa"));
    const int t = tiket(s, DruhKatalog);
    put(tdb(), "TikZapas", {{"ZTIKETU", t}, {"KURS", 1.5}, {"Tip", QStringLiteral("1")}, {"OznaceniZap", QStringLiteral("3")}},
        "KODUDALOSTI");
    TSeznamTiketu w;
    w.JdiNaTiket(s, t);
    // The paste is tried before anything has been saved, to meet the empty memory first. After
    // ZapiszClick the same command asks for confirmation and inserts.
    dialogs.expectMessage(QStringLiteral("Do paměti nebyl uložen žádný tiket."));
    w.WybierzClick();
    w.ZapiszClick();
    dialogs.expectMessage(QStringLiteral("Opravdu chcete vložit do této série tiket z paměti"), mrYes);
    w.WybierzClick();
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM Tikety")), 2);
    // The window moves to the inserted copy, so its key can be read from the store.
    const int novy = w.Store().KodTiketu();
    // The copy's evaluation loads its sheet, which numbers the lone place 1.
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT OznaceniZap FROM TikZapas WHERE ZTIKETU = ?"), {novy}).toString(),
              QStringLiteral("01"));

    // The memory refers to the saved ticket and does not hold its contents. Once that ticket is
    // deleted, the paste still asks, then reports it missing and inserts nothing, so the count
    // stays at the one earlier copy.
    tdb().exec(QStringLiteral("DELETE FROM Tikety WHERE KODTIKETU = ?"), {t});
    dialogs.expectMessage(QStringLiteral("Opravdu chcete vložit"), mrYes).expectMessage(QStringLiteral("již neexistuje"));
    w.WybierzClick();
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM Tikety")), 1);
    w.close();
}

TEST_F(SeznTikOknoTest, ItemCommandsSortGroupAndEvaluate)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Alfa"));
    const int t = tiket(s, DruhMaxiKombi);
    // The odds run against the order of insertion, so sorting by odds puts b first and sorting by
    // ticket puts a first.
    const int a = polozka(t, 1.9, QStringLiteral("Alfa")), b = polozka(t, 1.2, QStringLiteral("Beta"));
    TSeznamTiketu w;
    w.resize(1000, 700);
    w.Show();
    w.JdiNaTiket(s, t);
    w.RaditClick(2);
    EXPECT_EQ(w.Store().TabTiket.indexName(), QStringLiteral("IKurs"));
    EXPECT_TRUE(w.MRaditKurs->isChecked());
    w.Mri->refresh();
    // Grid column 14 carries the item's key KODUDALOSTI, which identifies a record whatever the
    // sort order.
    EXPECT_EQ(w.Mri->rawText(14, w.Mri->gridRowOf(0)).toInt(), b);
    w.RaditClick(0);
    EXPECT_EQ(w.Store().TabTiket.indexName(), QStringLiteral("ITiket"));

    // "Przesuń do grupy" on the selected rows.
    w.Mri->selectRow(w.Mri->gridRowOf(0));
    w.Mri->selectRow(w.Mri->gridRowOf(1));
    dialogs.expectInput(QStringLiteral("XYZ"), true, QStringLiteral("Zadejte kód skupiny"));
    w.MDoSkupinyClick();
    // A group code is cut to two characters: "XYZ" is stored as "XY" on both selected items.
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT OznaceniZap FROM TikZapas WHERE KODUDALOSTI = ?"), {a}).toString(),
              QStringLiteral("XY"));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT OznaceniZap FROM TikZapas WHERE KODUDALOSTI = ?"), {b}).toString(),
              QStringLiteral("XY"));
    // A cancelled box changes nothing.
    w.Mri->selectRow(w.Mri->gridRowOf(0));
    // The box returns a text of "7" together with a refusal. The refusal counts, and the item
    // keeps "XY".
    dialogs.expectInput(QStringLiteral("7"), false);
    w.MDoSkupinyClick();
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT OznaceniZap FROM TikZapas WHERE KODUDALOSTI = ?"), {a}).toString(),
              QStringLiteral("XY"));

    // Tips of several items.
    w.Mri->clearRowSelection();
    w.Mri->selectRow(w.Mri->gridRowOf(0));
    w.Mri->selectRow(w.Mri->gridRowOf(1));
    // One command writes the tip to both selected rows, not just to the current one.
    w.MTip1Click(QStringLiteral("12"));
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM TikZapas WHERE Tip = '12'")), 2);

    dialogs.expectMessage(QStringLiteral("Všechny tikety již byly vyhodnoceny."));
    w.Vyhodnotittikety1Click();
    w.close();
}

TEST_F(SeznTikOknoTest, TipGroupsOfTheSelectedItems)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Alfa"));
    const int t = tiket(s, DruhMaxiKombi);
    std::vector<int> k;
    for (double kurs : {1.2, 1.3, 1.25, 1.1, 1.15})
        k.push_back(polozka(t, kurs));
    TSeznamTiketu w;
    w.resize(1000, 700);
    w.Show();
    w.JdiNaTiket(s, t);
    for (int r = 0; r < 5; ++r)
        w.Mri->selectRow(w.Mri->gridRowOf(r));
    // The dialog is modal, so its handler is queued before BSkupinyClick(). It checks the first
    // choice preset by the dialog, then runs the confirming handler, and the marks are written
    // before the click returns.
    dialogs.expectModal([](QWidget* d) {
        auto* g = dynamic_cast<TFUdelatKombinace*>(d);
        EXPECT_NE(g, nullptr);
        if (!g)
            return int(mrCancel);
        EXPECT_EQ(g->windowTitle(), QStringLiteral("Utwórz grupy"));
        EXPECT_TRUE(g->V[0]->isChecked());
        g->BitBtn1Click();
        return 0;
    });
    w.BSkupinyClick();
    QStringList marks;
    for (int i : k)
        marks << tdb().scalar(QStringLiteral("SELECT OznaceniZap FROM TikZapas WHERE KODUDALOSTI = ?"), {i}).toString();
    EXPECT_EQ(marks.size(), 5);
    // The five items split into a group of four and a group of one. The marks are counted without
    // tying them to particular items, so the test fixes the size of the groups but not who is in
    // which.
    EXPECT_EQ(marks.count(QStringLiteral("01")), 4);
    EXPECT_EQ(marks.count(QStringLiteral("02")), 1);
    w.close();
}

TEST_F(SeznTikOknoTest, ColumnWidthsRoundTripKeepingHiddenColumns)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Alfa"));
    polozka(tiket(s), 1.5);
    const QString ini = session().Folders.Data + QStringLiteral("/Zondal_Columns.ini");
    {
        TSeznamTiketu w;
        w.Mri->setColWidth(4, 211);
        // The column is hidden before saving, to show that writing the widths does not bring it
        // back.
        w.Mri->hideColumn(13);
        w.UlozSirkySloupcu();
        EXPECT_TRUE(w.Mri->isColumnHiddenAt(13));
        w.close();
    }
    {
        TSeznamTiketu w;
        // A second window starts without the first one's layout. It hides the column again and
        // then loads, so both halves of the rule are covered: the width 211 comes from the file
        // and the hidden column stays hidden.
        w.Mri->hideColumn(13);
        w.NactiSirkySloupcu();
        EXPECT_EQ(w.Mri->colWidth(4), 211);
        EXPECT_TRUE(w.Mri->isColumnHiddenAt(13));
        w.close();
    }
    // A damaged file gives the design widths.
    QFile f(ini);
    // Opening for writing empties the file, so the widths saved above are gone. What follows holds
    // a word where a number belongs, a negative width and bytes that are no ini line.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Coupons]\nCol4=abc\nCol5=-7\n\x01\x02garbage");
    // Closed before the next window exists, so that the window finds the damaged text complete on
    // disk.
    f.close();
    TSeznamTiketu w;
    // Taken before the load as the design width. The load must leave it alone, because "abc" gives
    // no width for column 4.
    const int navrh = w.Mri->colWidth(4);
    w.NactiSirkySloupcu();
    EXPECT_EQ(w.Mri->colWidth(4), navrh);
    w.close();
}

TEST_F(SeznTikOknoTest, ScrollingComputesEachItemOnceAndTheWindowLooksRight)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Sobota"));
    serie(QStringLiteral("Tenis"));
    const int t = tiket(s, DruhAku);
    // A hundred items are more than the window shows at once; their odds cycle through seven
    // values, 1.1 to 1.7.
    for (int i = 0; i < 100; ++i)
        polozka(t, 1.1 + i % 7 * 0.1, QStringLiteral("Tým %1").arg(i));
    TSeznamTiketu w;
    w.resize(1280, 800);
    w.Show();
    w.JdiNaTiket(s, t);
    QApplication::processEvents();
    // The second round passes over rows already drawn in the first. Without kept results the count
    // would climb past 100 there.
    for (int kolo = 0; kolo < 2; ++kolo) {
        for (int r = 0; r < 100; r += 10) {
            w.Mri->setCurrentCell(4, w.Mri->gridRowOf(r));
            // grab() paints at once, so the cells of each position are really computed instead of
            // waiting for the event loop.
            w.Mri->grab();
        }
        w.Mri->scrollToTop();
        w.Mri->grab();
    }
    EXPECT_LE(w.PocetVypoctu(), 100);
    // The lower bound keeps the upper one honest: a counter that never moved would pass the check
    // for at most 100.
    EXPECT_GT(w.PocetVypoctu(), 0);

    // A ticket with real bets for the picture.
    const int t2 = tiket(s, DruhAku);
    w.JdiNaTiket(s, t2);
    w.PridejZapasT(now() + 1, 0.8, season, QStringLiteral("Domácí"), QStringLiteral("Hosté"), 1, 1.8, zapas, home, away, 0);
    const int z2 = match(now() + 2);
    addOdds(z2, kancl, 1, now() - 1, odds(2.1, 3.0, 3.3));
    // Code 3 takes the second of the three odds, 3.0 for this match. It is a different match from
    // the first bet, so it adds a second item instead of changing the first.
    w.PridejZapasT(now() + 2, 0.75, season, QStringLiteral("Domácí"), QStringLiteral("Hosté"), 3, 3.0, z2, home, away, 0);
    w.resize(1280, 800);
    QApplication::processEvents();
    const QPixmap p = w.grab();
    EXPECT_EQ(p.size(), QSize(1280, 800));
    p.save(TestPicture(QStringLiteral("kupony.png")));
    EXPECT_EQ(w.Mri->recordCount(), 2);
    EXPECT_FALSE(w.TXTSoutez->text().isEmpty());
    w.close();
}

TEST_F(SeznTikOknoTest, TypedCellsGoThroughTheItemRules)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Alfa"));
    const int t = tiket(s);
    const int i = polozka(t, 1.8);
    // The link to the match lets a new tip find its odds. The state "A" is set so that its
    // clearing can be seen.
    tdb().exec(QStringLiteral("UPDATE TikZapas SET KODZAPASU = ?, KodD = ?, KodH = ?, STAV = 'A' WHERE KODUDALOSTI = ?"),
               {zapas, home, away, i});
    TSeznamTiketu w;
    w.JdiNaTiket(s, t);
    ASSERT_EQ(w.Mri->recordCount(), 1);
    ASSERT_TRUE(w.Mri->setCellText(6, 0, QStringLiteral("2")));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT Tip FROM TikZapas WHERE KODUDALOSTI = ?"), {i}).toString(), QStringLiteral("2"));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT STAV FROM TikZapas WHERE KODUDALOSTI = ?"), {i}).toString(), QString());
    // Typing "2" does three things: it stores the tip, clears the state that belonged to the old
    // tip, and replaces 1.8 with the match's third odds, 4.0.
    EXPECT_DOUBLE_EQ(tdb().scalar(QStringLiteral("SELECT KURS FROM TikZapas WHERE KODUDALOSTI = ?"), {i}).toDouble(), 4.0);
    // Odds that are no number are refused with a message.
    dialogs.expectMessage(QStringLiteral("není platné číslo"));
    w.Mri->setCellText(7, 0, QStringLiteral("x1"));
    EXPECT_DOUBLE_EQ(tdb().scalar(QStringLiteral("SELECT KURS FROM TikZapas WHERE KODUDALOSTI = ?"), {i}).toDouble(), 4.0);
    w.close();
}

TEST_F(SeznTikOknoTest, TheConstantColumnShowsAndStoresItsPickListTexts)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Alfa"));
    const int t = tiket(s);
    const int stala = polozka(t, 1.5, QStringLiteral("Stálý"));
    const int volna = polozka(t, 2.0, QStringLiteral("Volný"));
    const int bez = polozka(t, 2.2, QStringLiteral("Bez značky"));   // KONSTANTA never written
    tdb().exec(QStringLiteral("UPDATE TikZapas SET KONSTANTA = 1, STAV = 'A' WHERE KODUDALOSTI = ?"), {stala});
    tdb().exec(QStringLiteral("UPDATE TikZapas SET KONSTANTA = 0, STAV = 'N' WHERE KODUDALOSTI = ?"), {volna});
    TSeznamTiketu w;
    w.resize(1280, 800);
    w.Show();
    w.JdiNaTiket(s, t);
    QApplication::processEvents();
    ASSERT_EQ(w.Mri->recordCount(), 3);
    EXPECT_EQ(w.Mri->headerText(10), QStringLiteral("Kon"));
    const QAbstractItemModel* m = w.Mri->model();
    // Finds the record by its key in column 14, so the test does not depend on the order of the
    // rows. The result is -1 when there is none.
    auto zaznam = [&](int kod) {
        for (int r = 0; r < w.Mri->recordCount(); ++r)
            if (m->index(r, 14).data().toInt() == kod)
                return r;
        return -1;
    };
    // Returns the raw value instead of a number, because a missing KONSTANTA must be told apart
    // from a stored 0.
    auto konstanta = [&](int kod) {
        return tdb().scalar(QStringLiteral("SELECT KONSTANTA FROM TikZapas WHERE KODUDALOSTI = ?"), {kod});
    };
    // The pick list's texts, a missing value as not constant; the state column keeps its letters.
    const struct {
        int kod;
        const char* kon;
        const char* stav;
    } radky[] = {{stala, "T", "A"}, {volna, "N", "N"}, {bez, "N", ""}};
    // The two columns treat an empty value differently: the item whose KONSTANTA was never written
    // shows "N", while its missing state stays blank.
    for (const auto& r : radky) {
        const int z = zaznam(r.kod);
        ASSERT_GE(z, 0);
        EXPECT_EQ(m->index(z, 10).data(Qt::DisplayRole).toString(), QString::fromLatin1(r.kon)) << r.kod;
        EXPECT_EQ(m->index(z, 8).data(Qt::DisplayRole).toString(), QString::fromLatin1(r.stav)) << r.kod;
    }
    const QPixmap obraz = w.grab();
    obraz.save(TestPicture(QStringLiteral("kupony_konstanta.png")));

    // Picking in the cell's editor, committed with Enter as the user does.
    auto vyber = [&](int kod, int sloupec, const QString& text) {
        const QModelIndex i = m->index(zaznam(kod), sloupec);
        w.Mri->setCurrentIndex(i);
        w.Mri->edit(i);
        auto* box = qobject_cast<QComboBox*>(w.Mri->indexWidget(i));
        // A failed ASSERT here returns from the lambda alone; the test itself goes on with the
        // lines after the call.
        ASSERT_NE(box, nullptr);
        // The editor must open on the text the cell shows, or a plain Enter would change the
        // value.
        EXPECT_EQ(box->currentText(), m->index(i.row(), sloupec).data().toString());
        box->setCurrentIndex(box->findText(text));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        // A view closes its editor through deleteLater(), so the events have to run before the
        // cell can be checked for having none.
        QApplication::processEvents();
        EXPECT_EQ(w.Mri->indexWidget(i), nullptr);
    };
    vyber(stala, 10, QStringLiteral("N"));
    EXPECT_EQ(konstanta(stala).toInt(), 0);
    // Picking "N" writes a real 0. This matters because NULL would show as "N" as well and toInt()
    // gives 0 for both.
    EXPECT_FALSE(konstanta(stala).isNull());
    vyber(bez, 10, QStringLiteral("T"));
    EXPECT_EQ(konstanta(bez).toInt(), 1);
    EXPECT_EQ(m->index(zaznam(bez), 10).data().toString(), QStringLiteral("T"));
    EXPECT_EQ(m->index(zaznam(stala), 10).data().toString(), QStringLiteral("N"));
    // The state keeps going through the item rules: "T" is a won item.
    vyber(volna, 8, QStringLiteral("T"));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT STAV FROM TikZapas WHERE KODUDALOSTI = ?"), {volna}).toString(),
              QStringLiteral("A"));
    // The letter "T" means different things in the two columns: 1 in KONSTANTA, "A" in STAV.
    // Picking it as a state must leave the constant alone.
    EXPECT_EQ(konstanta(volna).toInt(), 0);
    w.close();
}

TEST_F(SeznTikOknoTest, TheTicketListShowsTotalOddsFromTen)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Alfa"));
    const int a = tiket(s), b = tiket(s);
    // The two tickets stand on either side of the limit: 9.99 is left blank in the list, 10.0 is
    // shown.
    tdb().exec(QStringLiteral("UPDATE Tikety SET KURS = 9.99 WHERE KODTIKETU = ?"), {a});
    tdb().exec(QStringLiteral("UPDATE Tikety SET KURS = 10.0, ZISK = 50 WHERE KODTIKETU = ?"), {b});
    TSeznamTiketu w;
    w.resize(1000, 700);
    w.Show();
    w.JdiNaTiket(s, a);
    // The button swaps two panels, the list for the overview, and the checks after the double
    // click expect them swapped back.
    w.BSeznam->setChecked(true);
    EXPECT_TRUE(w.PanelSeSeznamem->isVisibleTo(&w));
    EXPECT_FALSE(w.PanelSPrehledem->isVisibleTo(&w));
    ASSERT_EQ(w.MrizkaTiketu->recordCount(), 2);
    // The texts are gathered first and then searched, so the order of the tickets in the list does
    // not matter.
    QStringList kursy;
    for (int r = 0; r < 2; ++r)
        kursy << w.MrizkaTiketu->displayText(2, w.MrizkaTiketu->gridRowOf(r));
    EXPECT_TRUE(kursy.contains(QString()));
    EXPECT_EQ(kursy.filter(QStringLiteral("10")).size(), 1);
    // A double click goes back to the overview.
    w.MrizkaTiketu->onDblClickCell(1, 1);
    EXPECT_FALSE(w.BSeznam->isChecked());
    EXPECT_TRUE(w.PanelSPrehledem->isVisibleTo(&w));
    w.close();
}

TEST_F(SeznTikOknoTest, TheDaySummaryIsFilledAndClosedFromTheWindow)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Alfa"));
    const int t = tiket(s);
    polozka(t, 1.5);
    TSeznamTiketu w;
    w.JdiNaTiket(s, t);
    w.BDnes->setChecked(true);
    // The summary is looked up among the children of the ticket window, after the button has been
    // switched on.
    auto* d = w.findChild<TDnesni*>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    // The ticket counts because tiket() dates it today unless told otherwise.
    EXPECT_EQ(d->Tiketu->text(), QStringLiteral("1"));
    // One call both hides the summary and releases the button, so the two cannot disagree.
    w.NastavBDnes(false);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(w.BDnes->isChecked());
    w.close();
}

TEST_F(SeznTikOknoTest, ItemCommandsOpenTheTippingWindowOnTheMatch)
{
    DialogResponder dialogs;
    // The session holds only pointers to these buffers, so the old pointers are put back at the
    // end. The window is declared later and is therefore destroyed before the buffers are.
    TBufTymy tymy(Ses());
    TBufZapasy zapasy(Ses());
    TBufTymy* puvodniTymy = Ses().Teams;
    TBufZapasy* puvodniZapasy = Ses().Matches;
    Ses().Teams = &tymy;
    Ses().Matches = &zapasy;
    const int s = serie(QStringLiteral("Alfa"));
    const int t = tiket(s);
    put(tdb(), "TikZapas",
        {{"ZTIKETU", t}, {"KURS", 1.8}, {"TypSazky", 1}, {"Tip", QStringLiteral("1")}, {"DATUM", now() + 1}, {"SOUTEZ", season},
         {"KODZAPASU", zapas}, {"KodD", home}, {"KodH", away}, {"DOMACI", QStringLiteral("Domácí")},
         {"HOSTE", QStringLiteral("Hosté")}},
        "KODUDALOSTI");
    TSeznamTiketu w;
    w.JdiNaTiket(s, t);
    // Not registered: the commands open nothing.
    EXPECT_FALSE(w.OtevriTipovaniPolozky(false));
    // The commands are judged on an opened menu. It is popped up once before the tipping forms are
    // registered and again after, and the same two commands go from disabled to enabled.
    w.MZap->popup(QPoint(0, 0));
    EXPECT_FALSE(w.MAnaliza->isEnabled());
    EXPECT_FALSE(w.MTypy->isEnabled());
    w.MZap->close();

    RegisterTipovaniForms();
    w.MZap->popup(QPoint(0, 0));
    EXPECT_TRUE(w.MAnaliza->isEnabled());
    EXPECT_EQ(w.MTypy->text(), QStringLiteral("Typy / Typ"));
    w.MZap->close();
    w.MAnaliza->trigger();
    auto* tip = ExistingFormAs<TTipovani>(TipovaniFormNumber);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    // The tipping window opens on the match of the current item, not on the first match of its
    // table.
    EXPECT_EQ(tip->TabLos.field(QStringLiteral("KodZapasu")).asInt(), zapas);
    EXPECT_EQ(tip->Stranky->currentWidget(), tip->StrSouperi);
    w.MTypy->trigger();
    // The same window is used again and only its page changes: MAnaliza leads to StrSouperi, MTypy
    // to StrTip.
    EXPECT_EQ(tip->Stranky->currentWidget(), static_cast<QWidget*>(tip->StrTip));

    // A double click opens it only with "Okno typowanie" chosen; on "M Komb" the item gets the
    // tab's group mark first.
    w.MOtevritTipovani->setChecked(true);
    w.TypTiketu->setCurrentIndex(2);  // "M Komb"
    w.MriDblClick();
    // The item was stored without a group mark, so any text here was written by the double click.
    EXPECT_FALSE(tdb().scalar(QStringLiteral("SELECT OznaceniZap FROM TikZapas WHERE ZTIKETU = ?"), {t}).toString().isEmpty());
    // The window last stood on StrTip, so being back on StrSouperi shows that the double click
    // reached it.
    EXPECT_EQ(tip->Stranky->currentWidget(), tip->StrSouperi);
    // Both forms are deleted and their factories emptied, so that a later test again starts with
    // nothing registered, as the first half of this one requires.
    for (int n : {TipovaniFormNumber, Tipovani2FormNumber}) {
        delete ExistingForm(n);
        OdznacFormular(n);
        RegisterFormFactory(n, {});
    }
    Ses().Teams = puvodniTymy;
    Ses().Matches = puvodniZapasy;
}

TEST_F(SeznTikOknoTest, GridsFollowTheFontGradientAndColourSettings)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Alfa"));
    const int t = tiket(s);
    polozka(t, 1.5);
    polozka(t, 2.5, QStringLiteral("Jiní"));
    Ses().Settings.FontTabulky.Name = QStringLiteral("DejaVu Sans Mono");
    Ses().Settings.FontTabulky.Size = 11;
    Ses().Settings.BarvyZondal = true;
    Ses().Settings.AnoGradient = true;
    // The two colours differ in each part, so a mix-up of the gradient's ends would show in the
    // checks below.
    Ses().Colours.Gradient1 = RGB(200, 210, 220);
    Ses().Colours.Gradient2 = RGB(100, 110, 120);
    TSeznamTiketu w;
    w.resize(1280, 800);
    w.Show();
    w.JdiNaTiket(s, t);
    // Activation is the point at which the window takes over fonts and colours from the settings.
    // It is called directly, as the test cannot rely on the system activating the window.
    w.FormActivate();
    for (DataGrid* g : {w.Mri, w.MrizkaTiketu}) {
        EXPECT_EQ(g->font().family(), QStringLiteral("DejaVu Sans Mono"));
        EXPECT_EQ(g->font().pointSize(), 11);
    }
    // The grid around the rows in the program's green; the data cells on the window colour.
    EXPECT_EQ(w.Mri->palette().color(QPalette::Base), QColor(0x7A, 0xAE, 0x14));
    // The second record's grid row. The first record is made current next, so this row is drawn
    // with the ordinary look and not as the selection.
    const int druhy = w.Mri->gridRowOffset() + 1;
    w.Mri->setCurrentRecord(0);
    const GridCell c = w.Mri->lookOf(4, druhy, false, false);
    EXPECT_EQ(c.background, QApplication::palette().color(QPalette::Base));
    // The cell runs to Gradient2, while the mirrored part starts from Gradient1.
    EXPECT_EQ(c.gradientTo, QColor(100, 110, 120));
    EXPECT_EQ(c.mirrorFrom, QColor(200, 210, 220));
    // The current row in the selection's gradient.
    const GridCell v = w.Mri->lookOf(4, w.Mri->row(), true, false);
    // The current row has fixed colours of its own, unrelated to the two gradient colours set
    // above.
    EXPECT_EQ(v.gradientFrom, QColor(182, 202, 234));
    EXPECT_EQ(v.gradientTo, QColor(165, 185, 217));
    w.grab().save(TestPicture(QStringLiteral("kupony_barvy.png")));

    // Switched off, the next activation takes the plain look.
    Ses().Settings.BarvyZondal = false;
    Ses().Settings.AnoGradient = false;
    // Changing the settings alone does not restyle the open window; the grids follow at this call.
    w.FormActivate();
    EXPECT_EQ(w.Mri->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    // An invalid colour is how a cell says that it has no gradient.
    EXPECT_FALSE(w.Mri->lookOf(4, druhy, false, false).gradientTo.isValid());
    w.close();
}

TEST_F(SeznTikOknoTest, APlanLineDroppedOnTheItemsAddsItsMatch)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Alfa"));
    const int t = tiket(s);
    polozka(t, 1.5);
    TSeznamTiketu w;
    w.Show();
    w.JdiNaTiket(s, t);
    // Takes the dragged line's text with the match's key and adds an item to the ticket shown,
    // beside the one already there.
    w.DropRadkuPlanu(QStringLiteral("1.80 - 1 - Domácí-Hosté"), zapas, 1);
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM TikZapas WHERE ZTIKETU = ?"), {t}), 2);
    EXPECT_DOUBLE_EQ(tdb().scalar(QStringLiteral("SELECT KURS FROM TikZapas WHERE ZTIKETU = ? AND KODZAPASU = ?"), {t, zapas})
                         .toDouble(),
                     1.8);
    // A match that is gone is reported and adds nothing.
    dialogs.expectMessage(QStringLiteral("Zápas 987654 již v databázi není"));
    // No match has this key, so the drop ends in a message that quotes the number, and the count
    // stays at two.
    w.DropRadkuPlanu(QStringLiteral("2.00 - 2 - A-B"), 987654, 1);
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM TikZapas WHERE ZTIKETU = ?"), {t}), 2);
    // Checked here so that the message must already have come before the refused drop is tried.
    dialogs.verify();
    // A drop from anywhere but a ticket plan is refused.
    QMimeData mime;
    mime.setText(QStringLiteral("1.80 - 1 - Domácí-Hosté"));
    // The event carries the same text as the accepted line, but it is made by hand and no ticket
    // plan is its source. The text alone does not get it in.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, because that is the widget of a scrolling view that receives drops.
    QCoreApplication::sendEvent(w.Mri->viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM TikZapas WHERE ZTIKETU = ?"), {t}), 2);
}
