// The system-sheet window and the catalogue window: the grid of places and columns with its
// crosses and footers, stake entry, toggles and moves from the grid, the column filter, the
// analysis tool windows, and the catalogue's marks, deletion rule and ".roz" import.
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/StringGrid.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/TicketRules.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "ui/tickets/Rozpis.h"
#include "ui/tickets/Rozpisy.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// A test first stores a system with system4z3(), passes its key to ticket(), and opens the window
// on that ticket with okno(). The keys of the four items collect in items in place order, so
// items[0] and stav(0) belong to place 1 as inserted.
class RozpisOknoTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The separator is set through a free function and so outlives the test. The old one is
        // kept for TearDown, and the point set next makes expected texts such as "8.00" hold on a
        // machine that writes a comma.
        oddelovac_ = ztext::decimalSeparator();
        ztext::setDecimalSeparator(u'.');
        kancl = put(db(), "Kancelare", {{"Kancelar", "Fortuna"}, {"Stat", "CZE"}, {"ManPopl", 0}}, "Kod");
    }
    void TearDown() override
    {
        ztext::setDecimalSeparator(oddelovac_);
        DataTest::TearDown();
    }
    zdb::Database& tdb() { return data->DBTikety; }
    int system4z3()
    {
        // Four places taken three at a time give exactly four columns, each leaving out one place:
        // column 1 lacks place 4, column 4 lacks place 1. The returned key is what a ticket stores
        // in RK.
        const int kod = put(tdb(), "Rozpis",
                            {{"Rozpis", "4/3"}, {"PocetSP", 4}, {"AKO", 3}, {"Garance", 1}, {"Sloupcu", 4}, {"Popis", "Cztery"}},
                            "Kod");
        const int sloupce[4][3] = {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
        // Stored column numbers start at 1 while c starts at 0. The loops write 4 x 3 = 12 rows
        // into RSl, the count the catalogue test builds on.
        for (int c = 0; c < 4; ++c)
            for (int sp : sloupce[c])
                put(tdb(), "RSl", {{"IDRozp", kod}, {"Sloupec", c + 1}, {"SP", sp}});
        return kod;
    }
    // The list of states must hold at least four entries, since it is indexed 0 to 3. Each item
    // has odds 2.0, so any column of three multiplies to 8.00.
    int ticket(int rk, const QStringList& stavy)
    {
        const int t = put(tdb(), "Tikety",
                          {{"Kancelar", kancl}, {"MP", PoplatekMP(0)}, {"BONIFIKACE", 1.0}, {"TypTiketu", 9}, {"RK", rk},
                           {"Serie", 1}, {"Zapasy", true}, {"DatumPodani", 45000}},
                          "KODTIKETU");
        const char* tymy[4][2] = {{"Sparta Praha", "Slavia Praha"}, {"Viktoria Plzeň", "Baník Ostrava"},
                                  {"Legia Warszawa", "Lech Poznań"}, {"Wisła Kraków", "Górnik Zabrze"}};
        for (int i = 0; i < 4; ++i)
            items.push_back(put(tdb(), "TikZapas",
                                {{"ZTIKETU", t}, {"KURS", 2.0}, {"STAV", stavy[i]}, {"Tip", "1"},
                                 {"OznaceniZap", QStringLiteral("0%1").arg(i + 1)}, {"DOMACI", tymy[i][0]},
                                 {"HOSTE", tymy[i][1]}},
                                "KODUDALOSTI"));
        return t;
    }
    // The ticket number has to be set before show(), so that the window knows its ticket when it
    // first appears.
    std::unique_ptr<TFRozpis> okno(int t)
    {
        auto w = std::make_unique<TFRozpis>();
        w->CisloTiketu = t;
        w->resize(1280, 800);
        w->show();
        return w;
    }
    // Works only after ticket() has filled items. A NULL state and an empty one both come back as
    // an empty string.
    QString stav(int i)
    {
        return tdb().scalar(QStringLiteral("SELECT STAV FROM TikZapas WHERE KODUDALOSTI = ?"), {items[size_t(i)]}).toString();
    }
    QChar oddelovac_;
    int kancl = 0;
    std::vector<int> items;
};

TEST_F(RozpisOknoTest, ShowsPlacesColumnsStakesAndCrosses)
{
    DialogResponder dialogs;
    const int t = ticket(system4z3(), {"A", "N", "", ""});
    auto w = okno(t);
    StringGrid* g = w->MRozpis;
    ASSERT_EQ(g->rowCount(), 6);  // header, 4 places, stakes
    // Three leading columns and four system columns. System column n therefore stands at grid
    // column n + 2, column 1 at 3 and column 4 at 6.
    ASSERT_EQ(g->colCount(), 7);
    EXPECT_EQ(g->cells(2, 0), QStringLiteral("Fortuna"));
    EXPECT_EQ(g->cells(3, 0), QStringLiteral("8.00"));
    EXPECT_EQ(g->cells(2, 1), QStringLiteral("Sparta Praha-Slavia Praha"));
    EXPECT_EQ(g->cells(0, 1), QStringLiteral("3"));
    EXPECT_EQ(g->cells(1, 1), QStringLiteral("2.00"));
    EXPECT_EQ(g->cells(3, 4), QString());  // column 1 has no place 4
    EXPECT_EQ(g->cells(2, 5), QStringLiteral("Chyb v tipech: 1"));
    // The test stores no stake in rv, so this 10 is what the sheet shows for a column nobody has
    // edited.
    EXPECT_EQ(g->cells(3, 5), QStringLiteral("10"));
    EXPECT_EQ(g->objects(0, 2), 2);
    EXPECT_EQ(w->LTipu->text(), QStringLiteral("Tipů: 4"));
    // The line is put together from AKO 3, Garance 1 and Sloupcu 4; the system's own Popis appears
    // in the tool tip instead.
    EXPECT_EQ(w->CBPopis->currentText(), QStringLiteral("3 AKO, výhra i při 1 chybě, 4 tiketů"));
    EXPECT_EQ(w->CBPopis->toolTip(), QStringLiteral("Cztery"));
    EXPECT_TRUE(w->MRozpisGridHint(0, 3).startsWith(QStringLiteral("1) Kurs tiketu: 8.00, Vklad: 10\rMožná výhra: ")));

    // The error analysis and the won columns in their tool windows.
    w->CBChyby->setChecked(true);
    EXPECT_TRUE(w->WAnalyza->isVisible());
    EXPECT_EQ(w->MChyby->rowTexts(0), (QStringList{"Chyb", "Zisk", "Tiketů", "Shrnutí"}));
    w->CBUhodnute->setChecked(true);
    EXPECT_TRUE(w->WUhodnute->isVisible());
    // No column is won yet: place 2 is lost, and column 3 (1, 3, 4), the one without it, still has
    // two undecided places.
    EXPECT_EQ(w->MUhodnute->rowCount(), 2);  // the header and one empty row

    const QPixmap shot = w->grab();
    EXPECT_TRUE(shot.save(TestPicture(QStringLiteral("rozpis_sheet.png"))));
    w->WAnalyza->grab().save(TestPicture(QStringLiteral("rozpis_analyza.png")));
}

TEST_F(RozpisOknoTest, EditingFromTheGrid)
{
    DialogResponder dialogs;
    const int t = ticket(system4z3(), {"A", "1", "", ""});
    auto w = okno(t);
    StringGrid* g = w->MRozpis;

    // A stake typed for column 2 is stored and shown again.
    g->setCurrentCell(4, 5);
    // The answer must be queued before the click, because the input box opens and closes inside
    // that call.
    dialogs.expectInput(QStringLiteral("15"));
    // The click handler takes the row first and then the column, the reverse of cells() and
    // setCurrentCell() above.
    w->MRozpisClickCell(5, 4);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT NVklad FROM rv WHERE KodT = ? AND Sl = 2"), {t}).toDouble(), 15);
    EXPECT_EQ(g->cells(4, 5), QStringLiteral("15"));
    EXPECT_EQ(w->Bil->text().left(14), QStringLiteral("Celkový kurs: "));

    // Column 1 of a place toggles its state.
    w->MRozpisClickCell(1, 1);
    // The new state depends on the old one: "A" becomes "N", "1" becomes "0", and an empty state
    // stays empty.
    EXPECT_EQ(stav(0), QStringLiteral("N"));
    w->MRozpisClickCell(2, 1);
    EXPECT_EQ(stav(1), QStringLiteral("0"));
    w->MRozpisClickCell(3, 1);
    EXPECT_EQ(stav(2), QString());

    // Dragging place 2 onto place 3 swaps them; a drop on its own row is refused.
    w->MRozpisStartDrag(2);
    EXPECT_FALSE(w->MRozpisDragOver(0, 2));
    // Row 3 is a different place, yet the drop is refused because it lands in column 1. The same
    // row is accepted in column 0.
    EXPECT_FALSE(w->MRozpisDragOver(1, 3));
    EXPECT_TRUE(w->MRozpisDragOver(0, 3));
    w->MRozpisDragDrop(0, 3);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT OznaceniZap FROM TikZapas WHERE KODUDALOSTI = ?"), {items[1]}).toString(),
              QStringLiteral("03"));

    // "Prohrávající" shows only columns with a lost item: place 1 is lost now, and every
    // column but the fourth holds it.
    w->MProhravajici->trigger();
    EXPECT_FALSE(g->isColumnHiddenAt(3));
    // Grid column 6 is system column 4 (2, 3, 4). The item with state "0", moved to place 3 by the
    // drag, does not count as lost, or this column would show too.
    EXPECT_TRUE(g->isColumnHiddenAt(6));
    // "Trafiony" hides every column and keeps one empty one.
    w->MVyhravajici->trigger();
    int shown = 0;
    for (int c = TFRozpis::PrvniSloupec; c < g->colCount(); ++c)
        shown += g->isColumnHiddenAt(c) ? 0 : 1;
    EXPECT_EQ(shown, 1);
    w->MVsechny->trigger();

    // "Zmień stawke" sets every stake.
    w->Vkl->setValue(5);
    dialogs.expectMessage(QStringLiteral("Chcete změnit vklad na všech tiketech?"), mrYes);
    w->SpeedButton1Click();
    // Four columns at 5 each make 20, so the 15 typed earlier for column 2 is overwritten as well.
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT SUM(NVklad) FROM rv WHERE KodT = ?"), {t}).toDouble(), 20);
}

TEST_F(RozpisOknoTest, PlacedColumnsShowFooterRows)
{
    DialogResponder dialogs;
    const int t = ticket(system4z3(), {"", "", "", ""});
    // One rv row with a bookmaker in SK is enough to make column 2 a placed one. Its stored odds
    // of 9.5 are meant to differ from the computed 2 x 2 x 2 = 8.
    put(tdb(), "rv", {{"KodT", t}, {"Sl", 2}, {"NVklad", 10}, {"SK", kancl}, {"Kurs", 9.5}});
    auto w = okno(t);
    StringGrid* g = w->MRozpis;
    EXPECT_EQ(g->footerRows(), 3);
    // The six rows of a sheet without placed columns plus the three footer rows.
    EXPECT_EQ(g->rowCount(), 9);
    EXPECT_EQ(g->cells(4, 8), QStringLiteral("Fortuna"));
    EXPECT_EQ(g->objects(4, 8), kancl);
    EXPECT_EQ(g->cells(4, 0), QStringLiteral("9.50"));
    EXPECT_TRUE(w->BKde->isChecked());
}

TEST_F(RozpisOknoTest, CatalogueMarksDeletionAndImport)
{
    DialogResponder dialogs;
    const int kod = system4z3();
    // This ticket names the system in RK, which is what later blocks its deletion and keeps it
    // through the emptying before the import.
    put(tdb(), "Tikety", {{"Kancelar", kancl}, {"RK", kod}, {"DatumPodani", 45000}, {"TypTiketu", 9}}, "KODTIKETU");
    TFRozpisy w;
    w.resize(1280, 800);
    w.show();
    // A header, four places and one footer row. Column 1 of the grid is already system column 1,
    // so place 4 is blank there.
    EXPECT_EQ(w.MRozpis->rowCount(), 6);
    EXPECT_EQ(w.MRozpis->colCount(), 5);
    EXPECT_EQ(w.MRozpis->cells(1, 1), QStringLiteral(" x"));
    EXPECT_EQ(w.MRozpis->cells(1, 4), QString());
    EXPECT_EQ(w.MRozpis->footerRows(), 1);

    // A double click marks, "Zapisać" stores.
    w.MRozpisDblClickCell(4, 1);
    EXPECT_TRUE(w.BUlozit->isEnabled());
    w.BUlozitClick();
    EXPECT_FALSE(w.BUlozit->isEnabled());
    // The 12 stored marks and the one just added.
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM RSl WHERE IDRozp = ?"), {kod}).toInt(), 13);
    w.SpeedButton1Click();
    EXPECT_EQ(w.MRozpis->colCount(), 6);

    // A used system is not deleted.
    dialogs.expectMessage(QStringLiteral("Opravdu chcete tento rozpis vymazat?"), mrYes);
    // Two boxes come in this order: the question, then the refusal, which quotes the date of the
    // ticket using the system.
    dialogs.expectMessage(QStringLiteral("Rozpis nelze vymazat, neboť je použit u tiketu z ") + ztext::formatDate(45000));
    w.TabRozpisy.remove();
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM Rozpis")).toInt(), 1);

    // Import: the used system stays after the emptying, the file's systems come in.
    QTemporaryDir dir;
    const QString soubor = dir.filePath(QStringLiteral("a.roz"));
    {
        // The inner block ends before the import starts, so the file is flushed and closed by the
        // time it is read.
        QFile f(soubor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ztext::toCp1250(QStringLiteral("Nový<@>2<@>popis<@>1<@>1<@>2<@><$>1<@>1<$>2<@>2<#>")));
    }
    dialogs.expectMessage(QStringLiteral("Chcete nejprve vymazat stávající rozpisy (je jich 1)?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Rozpisy byly vymazány."));
    dialogs.expectOpenFile(soubor);
    dialogs.expectMessage(QStringLiteral("Hotovo. Bylo načteno 1 rozpisů."));
    w.ImportClick();
    // The used system that survived the emptying and the one read from the file.
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM Rozpis")).toInt(), 2);
    w.grab().save(TestPicture(QStringLiteral("rozpisy_catalogue.png")));
}

}  // namespace
