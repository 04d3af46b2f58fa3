// Referees and delegates: the referees table window, the register, one person's matches, the
// officials of a match and the delegates register.
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "domain/teams/RozhodciFixture.h"

#include "ui/FormRegistry.h"
#include "platform/text/Text.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "store/Session.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/teams/Delegati.h"
#include "ui/teams/RozhDele.h"
#include "ui/teams/Rozhodci.h"
#include "ui/teams/Tabroz.h"
#include "ui/teams/Zadrozh.h"
#include "ui/teams/orozhodc.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QRadioButton>
#include <algorithm>
#include <map>

namespace {

// The windows read the main window's current season through its hook.
class RozhodciTest : public RozhodciData {
protected:
    void SetUp() override
    {
        // The base fixture must be set up first, since the form registration and hook below build
        // on its data. TearDown undoes this in the opposite order.
        RozhodciData::SetUp();
        RegisterRozhodciForms();
        // The hook is a global std::function, so the earlier value is kept to be put back after
        // each test.
        savedHook_ = SousedeSoutezi.AktualniSoutez;
        // The lambda captures this and reads aktualni at each call, so a test can switch the
        // current season in the middle of its run just by assigning to aktualni.
        SousedeSoutezi.AktualniSoutez = [this] { return aktualni; };
    }
    void TearDown() override
    {
        // The hook is restored before the base class tears down. Left in place, it would still
        // hold a pointer to a fixture that is about to be destroyed.
        SousedeSoutezi.AktualniSoutez = savedHook_;
        RozhodciData::TearDown();
    }

    // Collects one field over the grid's rows in the order shown, so comparing the result checks
    // sorting and filtering together. Grid rows count from 1 to recordCount() inclusive, unlike
    // the zero-based QStringList that is returned; an empty grid gives an empty list.
    static QStringList column(DataGrid& g, const QString& field)
    {
        QStringList r;
        const int c = g.columnOf(field);
        for (int row = 1; row <= g.recordCount(); ++row)
            r << g.rawText(c, row);
        return r;
    }

private:
    std::function<int()> savedHook_;
};

// Sets up figures that differ per referee, clicks through the sort items and compares the grid
// with an order worked out separately from the TABROZ table. It then flips the window to delegates
// and back.
TEST_F(RozhodciTest, WindowSortsByEachItemAndShowsDelegatesApart)
{
    const int rozhodcich = 5;
    // The surnames come out as D, B, E, C, A for k = 1 to 5 (k = 1 gives 3 % 5 = 3, so 'A' + 3),
    // so insertion order never passes for alphabetical order.
    for (int k = 1; k <= rozhodcich; ++k)
        referee(k, QString(QChar('A' + (k * 3) % 5)).toUtf8().constData(), "X", liga);
    const int d = delegate("Delegát", "Dan", liga);
    // Different figures per referee: marks, results and cards vary with k.
    for (int k = 1; k <= rozhodcich; ++k)
        for (int i = 0; i < k; ++i) {
            // Referee k gets k matches, 15 in total. The day 1 + k * 5 + i runs from 6 (k = 1) to
            // 30 (k = 5, i = 4), so it stays inside August and no two matches share a date. Taking
            // i and i + 1 modulo 4 never pairs a team with itself.
            const int m = addMatch(sezona, tymy[i % 4], tymy[(i + 1) % 4], day(2023, 8, 1 + k * 5 + i), (k + i) % 3,
                                   (k * i) % 2);
            // The mark lies between 4.0 and 6.5 in half steps: k = 2, i = 1 gives 17 % 6 = 5,
            // hence 6.5. The delegate is attached only to the two matches of referee 2, which is
            // the "2" expected in the Zapasu column further down.
            officials(m, k, -1, -1, 4.0 + (k * 7 + i * 3) % 6 * 0.5, k == 2 ? d : 0);
            if ((k + i) % 2)
                cards(m, tymy[i % 4], 0x01);
            // With i < k this holds for just three matches: k = 3 with i = 0, k = 4 with i = 1 and
            // k = 5 with i = 2. Referees 1 and 2 therefore tie at none here, which exercises the
            // ordering by name.
            if (k % 3 == i % 3)
                cards(m, tymy[(i + 1) % 4], 0x02 | 0x01);
        }
    TTabulkaRozhodcich okno;
    okno.FormShow();
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Rozhodčí - Liga 2023"));
    ASSERT_EQ(okno.DBGrid1->recordCount(), rozhodcich);

    // Each item orders by its column, best first; names break ties.
    const char* const pole[] = {"Prumer", "Minimum", "Maximum", "Zapasu", "Dom", "Rem", "Hos", "Zkdom",
                                "Zkhos", "ZkNaZap", "Ckdom", "Ckhos", "CkNaZap", nullptr};
    // The item number is both the button id in Razeni and the index into pole, so the two must
    // keep the same order and length. The last entry is nullptr: that item has no figure column
    // and sorts by name alone.
    for (int item = 0; item < 14; ++item) {
        okno.Razeni->button(item)->click();
        QStringList ocekavane;
        zdb::Query q(&db());
        // A column name cannot be a bound parameter, so it is put into the text. The nullptr item
        // selects the constant 0, which makes all rows tie and leaves the name to decide.
        // Delegates share the table and are kept out by Delegat = 0.
        q.setSql(QStringLiteral("SELECT Rozhodci, %1 FROM TABROZ WHERE Delegat = 0")
                     .arg(pole[item] ? QLatin1String(pole[item]) : QLatin1String("0")));
        q.open();
        std::vector<std::pair<double, QString>> radky;
        for (; !q.eof(); q.next())
            radky.emplace_back(q.fieldAt(1).asFloat(), q.fieldAt(0).asString());
        // Higher figures come first, for Minimum too, and equal figures fall back to the name in
        // ascending order. Exact comparison of doubles is enough, because equal values are read
        // from the same table and not recalculated here.
        std::stable_sort(radky.begin(), radky.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        for (const auto& r : radky)
            ocekavane << r.second;
        // The item's caption is added to the failure text, since a bare list mismatch would not
        // tell which of the 14 passes broke.
        EXPECT_EQ(column(*okno.DBGrid1, QStringLiteral("Rozhodci")), ocekavane) << RazeniRozhodcich()[item].toStdString();
    }
    const int c = okno.DBGrid1->columnOf(QStringLiteral("Zapasu"));
    EXPECT_EQ(okno.DBGrid1->headerText(c), QStringLiteral("Hlav"));
    // Switching to delegates changes more than the rows: the Zapasu heading goes from "Hlav" to
    // "Záp" and the ZapAsis column disappears. Columns are looked up again by field name instead
    // of reusing the index c.
    okno.CBDelegaci->click();
    EXPECT_EQ(column(*okno.DBGrid1, QStringLiteral("Rozhodci")), QStringList{QStringLiteral("Delegát, Dan")});
    EXPECT_EQ(okno.DBGrid1->headerText(okno.DBGrid1->columnOf(QStringLiteral("Zapasu"))), QStringLiteral("Záp"));
    EXPECT_TRUE(okno.DBGrid1->isColumnHiddenAt(okno.DBGrid1->columnOf(QStringLiteral("ZapAsis"))));
    EXPECT_EQ(column(*okno.DBGrid1, QStringLiteral("Zapasu")), QStringList{QStringLiteral("2")});
    // A second click returns to the referees, so that the saved picture shows them.
    okno.CBDelegaci->click();
    okno.resize(900, 420);
    okno.grab().save(TestPicture(QStringLiteral("tabroz.png")));
}

// Follows one register window through its filters, the merging of two referees and a deletion. The
// steps share state: the filters switched off at the start stay off, and the later record counts
// depend on that.
TEST_F(RozhodciTest, RegisterFiltersTransfersIdentifiesAndDeletes)
{
    // The second league exists to give Ezop a home outside the current league, so that the league
    // filter has something to hide.
    const int jina = league(addSeason(fotbal, QStringLiteral("Druhá liga"), 2023));
    const int a = referee(1, "Adam", "Aleš", liga);
    const int b = referee(2, "Beneš", "Bohumil", liga);
    referee(3, "Cibulka", "Cyril", liga, false);
    referee(4, "Dušek", "David", liga, QVariant());   // empty: active
    referee(5, "Ezop", "Emil", jina);
    const int m = addMatch(sezona, tymy[0], tymy[1], day(2023, 8, 1), 1, 0);
    // Beneš is the main referee and Adam the first assistant. Merging Beneš into Adam must then
    // leave Adam's code in both places of this one row.
    officials(m, b, a);

    TFRozhodci okno;
    okno.FormShow();
    EXPECT_EQ(column(*okno.DBGrid1, QStringLiteral("Prijmeni")),
              (QStringList{QStringLiteral("Adam"), QStringLiteral("Beneš"), QStringLiteral("Dušek")}));
    EXPECT_FALSE(okno.PanPrestup->isVisibleTo(&okno));
    // Lifting the league filter adds Ezop, giving 4 rows, and brings up the transfer panel.
    // Cibulka is still held back as inactive until CBAktivni is clicked, which makes 5.
    okno.CBLiga->click();
    EXPECT_TRUE(okno.PanPrestup->isVisibleTo(&okno));
    EXPECT_EQ(okno.DBGrid1->recordCount(), 4);
    okno.CBAktivni->click();
    EXPECT_EQ(okno.DBGrid1->recordCount(), 5);
    // The rows follow the surname, so the third value is Cibulka's "N" and the fourth is Dušek's
    // empty one, which the window displays as empty although it counts as active.
    EXPECT_EQ(column(*okno.DBGrid1, QStringLiteral("Aktivni")),
              (QStringList{QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("N"), QString(), QStringLiteral("T")}));

    // Identification: A chosen first, then a double click on B.
    {
        DialogResponder r;
        // Moves the table to Adam by surname, first name, league and code. The click handlers work
        // on the current record, so this must precede them.
        ASSERT_TRUE(okno.Rozhodci.findKey({QStringLiteral("Adam"), QStringLiteral("Aleš"), liga, a}));
        // Expected dialogs are queued before the call that opens them, because the handler does
        // not return until they have been answered.
        r.expectMessage(QStringLiteral("Opravdu chcete ztotožnit rozhodčího \"Adam, Aleš\" s jiným ?"), mrYes)
            .expectMessage(QStringLiteral("Nyní je možné ztotožnit rozhodčího \"Adam, Aleš\"."));
        okno.ZtotoznitClick();
        // Himself: refused, the mode ends.
        r.expectMessage(QStringLiteral("nelze ztotožnit"));
        // The current row is still Adam, so he is chosen as his own counterpart.
        okno.DBGrid1DblClick();
        EXPECT_FALSE(okno.Ztotoznuju);
        r.expectMessage(QString(), mrYes).expectMessage(QString());
        // The refusal ended the mode, so it has to be started again before the cursor moves to
        // Beneš.
        okno.ZtotoznitClick();
        ASSERT_TRUE(okno.Rozhodci.findKey({QStringLiteral("Beneš"), QStringLiteral("Bohumil"), liga, b}));
        r.expectMessage(QStringLiteral("Opravdu se má místo jména \"Beneš, Bohumil\" používat \"Adam, Aleš\" ?"), mrYes);
        // The person chosen first survives: Beneš's code in RIZENO is replaced by Adam's, turning
        // "2,1" into "1,1", and Beneš leaves the register. With all filters off, 5 rows become 4.
        okno.DBGrid1DblClick();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Hlavni || ',' || Prvni FROM RIZENO WHERE Zapas = ?"), {m}).toString(),
              QStringLiteral("1,1"));
    EXPECT_EQ(count(QStringLiteral("ROZHODCI"), QStringLiteral("Kod = ?"), {b}), 0);
    EXPECT_EQ(okno.DBGrid1->recordCount(), 4);

    // Deleting asks; No keeps him, Yes clears his codes and the rows left without a main referee.
    ASSERT_TRUE(okno.Rozhodci.findKey({QStringLiteral("Adam"), QStringLiteral("Aleš"), liga, a}));
    {
        DialogResponder r;
        r.expectMessage(QStringLiteral("Opravdu chcete vymazat rozhodčího \"Aleš Adam\" ? Jestliže jej vymažete"), mrNo)
            .expectMessage(QStringLiteral("Rozhodčí nebyl vymazán"));
        // btnClick reports whether the deletion went through: false after No, true after Yes.
        EXPECT_FALSE(okno.DBNavigator1->btnClick(zui::DBNavigator::nbDelete));
        EXPECT_EQ(count(QStringLiteral("ROZHODCI"), QStringLiteral("Kod = ?"), {a}), 1);
        r.expectMessage(QStringLiteral("Opravdu chcete vymazat rozhodčího"), mrYes);
        EXPECT_TRUE(okno.DBNavigator1->btnClick(zui::DBNavigator::nbDelete));
    }
    EXPECT_EQ(count(QStringLiteral("ROZHODCI"), QStringLiteral("Kod = ?"), {a}), 0);
    EXPECT_EQ(count(QStringLiteral("RIZENO")), 0);
}

// Opens the matches window once for a referee and once for a delegate. The checks run inside the
// modal callbacks, because the window exists only while UkazORozhodcim is running.
TEST_F(RozhodciTest, OnePersonsMatchesWithAverageBoldNameAndYearFilter)
{
    const int r = referee(1, "Novák", "Jan", liga), s = referee(2, "Malý", "Ivo", liga);
    const int d = delegate("Svoboda", "Tomáš", liga);
    const int m1 = addMatch(sezona, tymy[0], tymy[1], day(2014, 5, 1), 2, 1);
    const int m2 = addMatch(sezona, tymy[2], tymy[3], day(2015, 1, 1), 0, 0);
    const int m3 = addMatch(sezona, tymy[1], tymy[2], day(2016, 3, 3), 3, 3);
    const int m4 = addMatch(sezona, tymy[3], tymy[0], day(2016, 4, 4));
    // Novák appears in each of the four matches in a different role: main referee, first
    // assistant, main referee with Malý as second, and second assistant. The window must find him
    // in all of these places.
    officials(m1, r, s, -1, 9.0);
    officials(m2, s, r, -1, 7.5, d);
    officials(m3, r, -1, -1, 8.5, 0, s);
    officials(m4, s, -1, r);

    DialogResponder resp;
    resp.expectModal([&](QWidget* w) {
        auto* o = static_cast<TORozhodcim*>(w);
        EXPECT_EQ(o->windowTitle(), QStringLiteral("O rozhodčím - Novák, Jan"));
        // The average is (9 + 7.5 + 8.5) / 3 = 8.33. The match he only assisted in counts with its
        // mark, while the fourth match has no mark and is left out of the divisor; counting it as
        // zero would give 6.25.
        EXPECT_EQ(o->LPrumer->text(), QStringLiteral("Průměr: 8,33"));
        DataGrid& g = *o->DBGrid1;
        EXPECT_EQ(column(g, QStringLiteral("TXTZnamka")),
                  (QStringList{QStringLiteral("9"), QStringLiteral("7,5"), QStringLiteral("8,5"), QString()}));
        EXPECT_EQ(column(g, QStringLiteral("TXTZapas")),
                  (QStringList{QStringLiteral("Praha - Brno 2:1 "), QStringLiteral("Ostrava - Plzeň 0:0 "),
                               QStringLiteral("Brno - Ostrava 3:3 "), QStringLiteral("Plzeň - Praha")}));
        // Index 2 is the third match, the one with two main referees, whose names are joined by "
        // + ".
        EXPECT_EQ(column(g, QStringLiteral("TXTHlavni"))[2], QStringLiteral("Novák, Jan + Malý, Ivo"));
        EXPECT_TRUE(g.isColumnHiddenAt(g.columnOf(QStringLiteral("TXTDelegat"))));
        // His own name is bold, others are not.
        GridCell cell;
        // The colour callback is called directly for row 1, where Novák is the main referee and
        // Malý the first assistant, so both outcomes come from a single row.
        g.onGetCellColor(1, g.columnOf(QStringLiteral("TXTHlavni")), cell);
        EXPECT_TRUE(cell.font.bold());
        g.onGetCellColor(1, g.columnOf(QStringLiteral("TXTPrvni")), cell);
        EXPECT_FALSE(cell.font.bold());
        // From 2015 on leaves three of the four matches. The second one is played on 1 January
        // 2015, which shows that the first day of the chosen year is included.
        o->SERok->setValue(2015);
        o->CBOd->click();
        EXPECT_EQ(g.recordCount(), 3);
        o->RBZnamka->click();
        // Sorted by mark, the best remaining one is 8.5, because the match marked 9 dates from
        // 2014 and has just been filtered out.
        EXPECT_EQ(column(g, QStringLiteral("TXTZnamka")).first(), QStringLiteral("8,5"));
        return mrOk;
    });
    // The first argument is a referee's code and the second a delegate's; -10 fills the place not
    // asked for. The later call swaps them.
    UkazORozhodcim(r, -10);
    // Once the call has returned, the form must no longer count as created.
    EXPECT_FALSE(FormularVytvoren(ORozhodcimFormNumber));

    resp.expectModal([&](QWidget* w) {
        auto* o = static_cast<TORozhodcim*>(w);
        EXPECT_EQ(o->windowTitle(), QStringLiteral("O rozhodčím - Svoboda, Tomáš"));
        EXPECT_FALSE(o->DBGrid1->isColumnHiddenAt(o->DBGrid1->columnOf(QStringLiteral("TXTDelegat"))));
        EXPECT_EQ(column(*o->DBGrid1, QStringLiteral("TXTDelegat")), QStringList{QStringLiteral("Svoboda")});
        return mrOk;
    });
    UkazORozhodcim(-10, d);
}

// Checks which referees each list offers, how a choice is stored and when the row is removed.
// Referee 1 may only be main, referee 2 only assistant and referee 3 both; referee 4 is inactive
// and referee 5 belongs to another league.
TEST_F(RozhodciTest, OfficialsDialogListsStoresAndDeletes)
{
    referee(1, "Hlavní", "Jen", liga, true, true, false);
    referee(2, "Asistent", "Jen", liga, true, false, true);
    referee(3, "Každý", "Oba", liga);
    referee(4, "Neaktivní", "Starý", liga, false);
    referee(5, "Cizí", "Liga", liga + 100);
    const int m = addMatch(sezona, tymy[0], tymy[1], day(2023, 8, 1), 1, 0);
    officials(m, 4, 2, -1, 7.5);

    auto polozky = [](QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    TZadaniRozhodcich dlg;
    // Match, season and league are set before FormShow, which fills the lists from them.
    dlg.Zapas = m;
    dlg.Soutez = sezona;
    dlg.Liga = liga;
    dlg.FormShow();
    // With neither delegates nor a second main referee to show, the dialog keeps its low form of
    // 67; the next test expects 95 with both.
    EXPECT_EQ(dlg.height(), 67);
    EXPECT_FALSE(dlg.CBDel->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.Hlavni2->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.Znamka->isVisibleTo(&dlg));
    // The stored inactive referee stays as an extra item and is selected.
    EXPECT_EQ(polozky(dlg.Hlavni), (QStringList{QStringLiteral("   "), QStringLiteral("Hlavní, Jen"),
                                                QStringLiteral("Každý, Oba"), QStringLiteral("Neaktivní, Starý")}));
    EXPECT_EQ(dlg.Hlavni->currentText(), QStringLiteral("Neaktivní, Starý"));
    EXPECT_EQ(polozky(dlg.Druhy), (QStringList{QStringLiteral("   "), QStringLiteral("Asistent, Jen"),
                                               QStringLiteral("Každý, Oba")}));
    EXPECT_EQ(dlg.Prvni->currentText(), QStringLiteral("Asistent, Jen"));
    EXPECT_EQ(dlg.Znamka->currentText(), QStringLiteral("7,5"));

    // Marks are shown with a decimal comma but stored as a number, so choosing "6,5" here reads
    // back as 6.5 from the database.
    dlg.Znamka->setCurrentIndex(dlg.Znamka->findText(QStringLiteral("6,5")));
    dlg.Druhy->setCurrentIndex(dlg.Druhy->findText(QStringLiteral("Každý, Oba")));
    dlg.BOKClick();
    EXPECT_TRUE(dlg.Ulozit);
    // Referee 4 remains the main referee although he is inactive: saving keeps the selected extra
    // item.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Hlavni || ',' || Prvni || ',' || Druhy || ',' || Znamka FROM RIZENO "
                                         "WHERE Zapas = ?"), {m}).toString(),
              QStringLiteral("4,2,3,6.5"));

    // All four places empty: the row goes, whatever delegate or mark it had.
    dlg.FormShow();
    // Index 0 is the blank item in each list. The mark is deliberately left at 6,5.
    for (QComboBox* c : {dlg.Hlavni, dlg.Prvni, dlg.Druhy})
        c->setCurrentIndex(0);
    dlg.BOKClick();
    EXPECT_EQ(count(QStringLiteral("RIZENO")), 0);
}

TEST_F(RozhodciTest, OfficialsDialogShowsDelegatesAndSecondMainReferee)
{
    referee(1, "A", "A", liga);
    const int d1 = delegate("Dvořák", "Dan", liga);
    delegate("Žák", "Zdeněk", liga);   // beyond "Ž" in the index order
    delegate("Bílý", "Bob", liga, false);
    // This is written before FormShow, which then shows the second main referee's list for the
    // competition.
    db().exec(QStringLiteral("UPDATE Souteze SET Det = 8 WHERE \"Kod souteze\" = ?"), {sezona});
    const int m = addMatch(sezona, tymy[0], tymy[1], day(2023, 8, 1));
    officials(m, 1, -1, -1, {}, d1);
    TZadaniRozhodcich dlg;
    dlg.Zapas = m;
    dlg.Soutez = sezona;
    dlg.Liga = liga;
    dlg.FormShow();
    EXPECT_EQ(dlg.height(), 95);
    EXPECT_TRUE(dlg.Hlavni2->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.CBDel->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.CBDel->count(), 2);
    EXPECT_EQ(dlg.CBDel->currentText(), QStringLiteral("Dvořák, Dan"));
    dlg.grab().save(TestPicture(QStringLiteral("zadrozh.png")));
    // Index 1 is the first name after the blank, referee 1, who is also the main referee already.
    // The delegate is not touched, so saving must carry his code over unchanged.
    dlg.Hlavni2->setCurrentIndex(1);
    dlg.BOKClick();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Hlavni2 || ',' || Delegat FROM RIZENO WHERE Zapas = ?"), {m}).toString(),
              QStringLiteral("1,%1").arg(d1));
}

// The hook supplies a season, whereas delegates belong to a league, so the window has to get from
// one to the other. Activating it again must pick up a changed season.
TEST_F(RozhodciTest, DelegatesFollowTheCurrentLeagueAndMenuOpensTheRegisters)
{
    delegate("Prvý", "P", liga);
    const int jinaSezona = addSeason(fotbal, QStringLiteral("Jiná liga"), 2023);
    const int jina = league(jinaSezona);
    delegate("Druhý", "D", jina);
    delegate("Třetí", "T", jina);

    TFDelegati okno;
    okno.FormShow();
    EXPECT_EQ(column(*okno.DBGrid1, QStringLiteral("Prijmeni")), QStringList{QStringLiteral("Prvý")});
    aktualni = jinaSezona;
    okno.FormActivate();
    EXPECT_EQ(column(*okno.DBGrid1, QStringLiteral("Prijmeni")),
              (QStringList{QStringLiteral("Druhý"), QStringLiteral("Třetí")}));
    // Only the surname is filled in; the league has to come from the window, and it must be the
    // one current now and not the one it was opened with.
    ASSERT_TRUE(okno.DBGrid1->appendRecord([](zdb::Table& t) { t.field(QStringLiteral("Prijmeni")).setString(QStringLiteral("Nový")); }));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Liga FROM Delegati WHERE Prijmeni = 'Nový'")).toInt(), jina);

    TRozhodciDelegati menu;
    menu.BDelegati->click();
    EXPECT_TRUE(FormularVytvoren(DelegatiFormNumber));
    // Forms opened from the menu outlive the click, so any that exist are deleted here, otherwise
    // they would remain for later tests. Deleting a form also takes it off the registry, as the
    // last check shows.
    for (int n : {RozhodciFormNumber, TabulkaRozhodcichFormNumber, DelegatiFormNumber})
        if (QWidget* w = ExistingForm(n))
            delete w;
    EXPECT_FALSE(FormularVytvoren(DelegatiFormNumber));
}

}  // namespace
