// The player overview window, headless: pages, sorting, bold losses, double clicks, printing.
#include "ui/tennis/OTenis.h"
#include "ui/tennis/Bilance.h"

#include "domain/tennis/ZadSetu.h"
#include "platform/text/Clock.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "ui/FormRegistry.h"
#include "ui/common/PredTisk.h"
#include "ui/common/PrintSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Runs the player overview window over two tournaments and three matches and reads its pages back
// from the grids, lists and charts. The fixture fixes the clock, stores matches with their sets
// and registers the window's forms; a test then opens the window and switches to a page to have it
// filled. An empty bracket window stands in where a double click opens one, and the session's
// navigator is replaced by a function that notes the chosen tournament. The printing fixture adds
// a recording printer.
class FalesnyPavouk : public QWidget, public TPavoukOkno {};

class OTenisOknoTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Set before any data or window is made, so the tests always run on 31.5.2024, after all
        // the matches stored here.
        hodiny = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2024, 5, 31), QTime(12, 0)));
        antuka = put(db(), "Povrchy", {{"Povrch", QStringLiteral("Antuka")}}, "Kod");
        const int liga = addLeague(QStringLiteral("ATP"), 303);
        turnajA = addSeason(303, QStringLiteral("Monte Carlo"), 2024, liga);
        turnajB = addSeason(303, QStringLiteral("Doha"), 2024, liga);
        // Only Monte Carlo gets a surface and a prize. Doha has neither, which lets the tests see
        // how missing values are shown and filtered.
        db().exec(QStringLiteral("UPDATE Souteze SET KPovrch = ?, Dotace = 900 WHERE \"Kod souteze\" = ?"),
                  {antuka, turnajA});
        hrac = addTeam(QStringLiteral("Hrubý, Petr"), turnajA);
        x = addTeam(QStringLiteral("Xaver, Jan"), turnajA);
        y = addTeam(QStringLiteral("Ypsilon, Ota"), turnajA);
        z = addTeam(QStringLiteral("Zeman, Eda"), turnajB);
        // The player belongs to Monte Carlo by addTeam() and is entered in Doha by this second
        // row.
        put(db(), "Tymy", {{"Soutez", turnajB}, {"KodTymu", hrac}});
        // Seeds exist only in Monte Carlo: 2 for the player and 1 for Ypsilon. Xaver, unseeded
        // there, is shown as (-), while Doha without any seeds gives (?).
        db().exec(QStringLiteral("UPDATE Tymy SET VychSilaD = 2 WHERE Soutez = ? AND KodTymu = ?"), {turnajA, hrac});
        db().exec(QStringLiteral("UPDATE Tymy SET VychSilaD = 1 WHERE Soutez = ? AND KodTymu = ?"), {turnajA, y});
        m3 = hraj(turnajB, hrac, z, day(2024, 1, 5), {"6", "6"}, {"0", "0"}, 1);
        m1 = hraj(turnajA, hrac, x, day(2024, 4, 10), {"6", "6"}, {"3", "4"}, 1);
        // Here the player is the away side and loses 2-6, 6-3, 1-6, the sets being given from the
        // home side. This is the match that shows whether the window turns scores round.
        m2 = hraj(turnajA, y, hrac, day(2024, 4, 12), {"6", "3", "6"}, {"2", "6", "1"}, 2);
        session().Choice.Soutez = turnajA;
        session().Choice.SoutezSport = 303;
        session().Navigator.PrejdiNaSoutezKod = [this](int kod) { soutezMain = kod; };
        RegisterOTenistovi();
    }
    void TearDown() override
    {
        okno.reset();
        // Forms opened by a test are deleted and their factories emptied, so the next test starts
        // with a clean registry. Deleting a null pointer does nothing, so forms that were not
        // opened need no check.
        for (int n : {TenisHraciFormNumber, BilanceTenisFormNumber, PavoukFormNumber}) {
            delete ExistingForm(n);
            RegisterFormFactory(n, {});
        }
        // The clock is released only after the windows are gone, so they see the same day to the
        // end.
        hodiny.reset();
        DataTest::TearDown();
    }
    // Stores a match and then its sets. d holds the home games and h the away games, set by set,
    // so both lists need the same length: {"6", "6"} and {"3", "4"} mean 6-3, 6-4.
    int hraj(int soutez, int dom, int hos, double datum, std::initializer_list<const char*> d,
             std::initializer_list<const char*> h, int kolo)
    {
        const int kod = addMatch(soutez, dom, hos, datum, -1, -1, kolo);
        TSetyZapasu s;
        int i = 0;
        for (const char* t : d)
            s.D[i++] = QString::fromLatin1(t);
        i = 0;
        for (const char* t : h)
            s.H[i++] = QString::fromLatin1(t);
        EXPECT_TRUE(UlozSetyZapasu(session(), kod, s, 303));
        return kod;
    }
    TOTenistovi& otevri()
    {
        okno = std::make_unique<TOTenistovi>();
        // Has to be set before Show(), which takes the player from it and then puts it back to -1.
        okno->Vybrat = hrac;
        okno->Show();
        // The period starts on 1 January so that the Doha match of 5.1.2024 falls into it.
        okno->DatOd->setDate(QDate(2024, 1, 1));
        return *okno;
    }
    // The texts of one grid row.
    static QStringList radek(StringGrid* g, int r) { return g->rowTexts(r); }

    std::unique_ptr<ztext::FixedClock> hodiny;
    std::unique_ptr<TOTenistovi> okno;
    DialogResponder responder;
    int antuka = 0, turnajA = 0, turnajB = 0, hrac = 0, x = 0, y = 0, z = 0, m1 = 0, m2 = 0, m3 = 0;
    int soutezMain = 0;
};

TEST_F(OTenisOknoTest, MatchesPageShowsTheRowsFromThePlayersSideAndBoldLosses)
{
    TOTenistovi& w = otevri();
    EXPECT_EQ(w.CBHrac->currentData().toInt(), hrac);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Přehled - Hrubý, Petr"));
    EXPECT_EQ(w.Vybrat, -1);
    w.Strana->setCurrentWidget(w.StrUtkani);
    StringGrid* g = w.Zapasy;
    // Row 0 holds the headings, followed by the three matches in order of date.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(radek(g, 0).mid(0, 8), (QStringList{QStringLiteral("Datum"), QStringLiteral("Kolo"),
                                                   QStringLiteral("Soupeř"), QString(), QStringLiteral("Sety"),
                                                   QStringLiteral("Nas."), QStringLiteral("Soup."),
                                                   QStringLiteral("Turnaj")}));
    EXPECT_EQ(radek(g, 1).mid(0, 8),
              (QStringList{QStringLiteral("5.1.24"), QStringLiteral("1"), QStringLiteral("Zeman, Eda"),
                           QStringLiteral("2:0"), QStringLiteral("6-0, 6-0"), QStringLiteral("(?)"),
                           QStringLiteral("(?)"), QStringLiteral("Doha")}));
    // The score is turned to the player's side: stored as 6-2, 3-6, 6-1 for Ypsilon, it reads 2-6,
    // 6-3, 1-6 and 1:2 in sets. The player's own seed comes before the opponent's.
    EXPECT_EQ(radek(g, 3).mid(0, 8),
              (QStringList{QStringLiteral("12.4.24"), QStringLiteral("2"), QStringLiteral("Ypsilon, Ota"),
                           QStringLiteral("1:2"), QStringLiteral("2-6, 6-3, 1-6"), QStringLiteral("(2)"),
                           QStringLiteral("(1)"), QStringLiteral("Monte Carlo (Antuka)")}));
    EXPECT_TRUE(g->isColumnHiddenAt(8));
    EXPECT_FALSE(g->cellLook(2, 2).font.bold());
    EXPECT_TRUE(g->cellLook(2, 3).font.bold());
    // The first cell of a row carries the code of its match.
    EXPECT_EQ(g->objects(0, 3), m2);
    EXPECT_EQ(g->row(), 3);  // the last row selected
    EXPECT_EQ(w.ListBilance->item(0)->text(), QStringLiteral("výher : 2"));
    EXPECT_EQ(w.ListBilance->item(1)->text(), QStringLiteral("proher : 1"));

    // Sorting the opponent's seeds: "(1)", then "(-)" as 100, then "(?)" as 101.
    g->sortByColumn(6, GridSortDirection::Ascending);
    // Sorting by the text would not give this order, since "-" comes before "1" in character
    // codes; the seeds are compared as 1, 100 and 101.
    EXPECT_EQ(g->cells(6, 1), QStringLiteral("(1)"));
    EXPECT_EQ(g->cells(6, 2), QStringLiteral("(-)"));
    EXPECT_EQ(g->cells(6, 3), QStringLiteral("(?)"));
    EXPECT_TRUE(g->cellLook(2, 1).font.bold());  // the loss moved with its row

    w.resize(1280, 800);
    w.grab().save(TestPicture(QStringLiteral("OTenis_zapasy.png")));

    // The drop-out chart: exits in round 1 of Doha and round 2 of Monte Carlo.
    w.Button1->click();
    auto* b = ExistingFormAs<TBilanceTenis>(BilanceTenisFormNumber);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Hrubý, Petr"));
    // Eight slices exist although only two rounds occur. The two tournaments end in different
    // rounds, so each of these rounds has 1 of 2, or 50 %.
    ASSERT_EQ(b->SPst->count(), 8);
    EXPECT_EQ(b->SPst->slices()[0]->label(), QStringLiteral("V 1.kole 50%"));
    EXPECT_EQ(b->SPst->slices()[1]->label(), QStringLiteral("V 2.kole 50%"));
}

TEST_F(OTenisOknoTest, AnUnknownPlayerShowsAnEmptyOverview)
{
    TOTenistovi& w = otevri();
    // A code that no player has: the grid keeps only its heading row and the balance shows zero
    // instead of failing.
    w.TedKodVSeskupeni = 99999;
    w.BPouzitClick();
    w.Strana->setCurrentWidget(w.StrUtkani);
    EXPECT_EQ(w.Zapasy->rowCount(), 1);
    EXPECT_EQ(w.ListBilance->item(2)->text(), QStringLiteral("Vítěz : 0"));
}

TEST_F(OTenisOknoTest, SurfaceFilterHidesClay)
{
    TOTenistovi& w = otevri();
    // The surface is looked up by its text because its place in the list is not fixed. It is
    // unchecked before the page is shown, so the page is filled with the filter already set.
    for (int i = 0; i < w.SPov->count(); ++i)
        if (w.SPov->item(i)->text() == QStringLiteral("Antuka"))
            w.SPov->item(i)->setCheckState(Qt::Unchecked);
    w.Strana->setCurrentWidget(w.StrUtkani);
    // Heading and one match: Doha has no surface, and unchecking clay must not hide it.
    ASSERT_EQ(w.Zapasy->rowCount(), 2);
    EXPECT_EQ(w.Zapasy->cells(7, 1), QStringLiteral("Doha"));
}

TEST_F(OTenisOknoTest, TournamentsPageExchangesPrizeAndTournamentAndDoubleClickOpensTheBracket)
{
    RegisterFormFactory(PavoukFormNumber, [] { return new FalesnyPavouk; });
    TOTenistovi& w = otevri();
    w.Strana->setCurrentWidget(w.StrTurnaje);
    StringGrid* g = w.ZapTurnaje;
    // One row per tournament and not per match: the heading, Doha and Monte Carlo.
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->cells(7, 0), QStringLiteral("Dotace"));
    EXPECT_EQ(g->cells(8, 0), QStringLiteral("Turnaj"));
    EXPECT_EQ(g->cells(7, 2), QStringLiteral("900$"));
    EXPECT_EQ(g->cells(8, 2), QStringLiteral("Monte Carlo (Antuka)"));
    // The row of a tournament carries the player's last match there, m2 in round 2 and not m1.
    EXPECT_EQ(g->objects(0, 2), m2);
    EXPECT_EQ(w.KTurnaju->item(0)->text(), QStringLiteral("Antuka: 1"));
    w.resize(1280, 800);
    w.grab().save(TestPicture(QStringLiteral("OTenis_turnaje.png")));

    // The row comes first here and the column second, the reverse of cells(column, row): row 2 is
    // Monte Carlo and column 8 its name.
    g->onDblClickCell(2, 8);
    auto* p = ExistingFormAs<FalesnyPavouk>(PavoukFormNumber);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->JeduZUvodniho);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(soutezMain, turnajA);

    w.Strana->setCurrentWidget(w.StrGraf);
    // Both arrays use the same place for a surface. Monte Carlo counts there as one tournament
    // with two matches, and Doha, having no surface, is counted nowhere.
    EXPECT_EQ(w.PTurnaju, (std::array<int, 5>{0, 0, 0, 1, 0}));
    EXPECT_EQ(w.PZapasu, (std::array<int, 5>{0, 0, 0, 2, 0}));
    w.grab().save(TestPicture(QStringLiteral("OTenis_graf.png")));
}

TEST_F(OTenisOknoTest, DoublesPageListsAllPairsWithTheirNumbers)
{
    const int sesk = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Čtyřhry mužů - tenis")}, {"KSport", 303}, {"Ctyrhry", true}},
                         "Kod seskupeni");
    // The player forms two pairs in the same tournament, so the page has to collect matches over
    // both and still tell them apart.
    const int p1 = addTeam(QStringLiteral("Hrubý P. / Xaver J."), turnajA, sesk);
    const int p2 = addTeam(QStringLiteral("Hrubý P. / Zeman E."), turnajA, sesk);
    const int souper = addTeam(QStringLiteral("Ypsilon O. / Zeman E."), turnajA, sesk);
    put(db(), "Ctyrhry", {{"KodDvojky", p1}, {"Prvni", hrac}, {"Druhy", x}});
    put(db(), "Ctyrhry", {{"KodDvojky", p2}, {"Prvni", hrac}, {"Druhy", z}});
    put(db(), "Ctyrhry", {{"KodDvojky", souper}, {"Prvni", y}, {"Druhy", z}});
    hraj(turnajA, p1, souper, day(2024, 4, 11), {"6", "6"}, {"1", "1"}, 1);
    // The second pair plays away and loses 1-6, 1-6, which gives one win and one loss together.
    hraj(turnajA, souper, p2, day(2024, 4, 13), {"6", "6"}, {"1", "1"}, 1);
    TOTenistovi& w = otevri();
    w.Strana->setCurrentWidget(w.StrCtyrhry);
    // The entry for all pairs comes first, so the pairs start at index 1 and the number in the
    // text equals the row.
    ASSERT_EQ(w.SeznamDvojic->count(), 3);
    EXPECT_EQ(w.SeznamDvojic->item(0)->text(), QStringLiteral("--- Všechny dvojice ---"));
    EXPECT_TRUE(w.SeznamDvojic->item(2)->text().startsWith(QStringLiteral("2 - ")));
    StringGrid* g = w.ZapCtyrhry;
    ASSERT_EQ(g->rowCount(), 3);
    // With all pairs shown, the number before the opponent tells which of the player's pairs
    // played: (1) with Xaver, (2) with Zeman.
    EXPECT_EQ(g->cells(2, 1), QStringLiteral("(1) Ypsilon O. / Zeman E."));
    EXPECT_EQ(g->cells(2, 2), QStringLiteral("(2) Ypsilon O. / Zeman E."));
    EXPECT_FALSE(g->isColumnHiddenAt(9));
    // Wins out of matches played: 1 of 2, so 50 %. The second pair alone gives 0/1 further down.
    EXPECT_EQ(w.DBil->text(), QStringLiteral("1/2"));
    EXPECT_EQ(w.DBil1->text(), QStringLiteral("50 %"));
    w.resize(1280, 800);
    w.grab().save(TestPicture(QStringLiteral("OTenis_deble.png")));
    // One pair alone.
    w.SeznamDvojic->setCurrentRow(2);
    // The page is already shown, so its filling is called directly after the choice. With one pair
    // the number before the opponent is not needed, and column 9 is hidden again.
    w.VyplnCtyrhry();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cells(2, 1), QStringLiteral("Ypsilon O. / Zeman E."));
    EXPECT_EQ(w.DBil->text(), QStringLiteral("0/1"));
    EXPECT_TRUE(g->isColumnHiddenAt(9));
}

class OTenisTiskTest : public OTenisOknoTest {
protected:
    void SetUp() override
    {
        OTenisOknoTest::SetUp();
        env = std::make_unique<PrintEnvironment>(folder(), &printer);
    }
    void TearDown() override
    {
        // The window goes before the print environment, and the environment before the printer
        // whose address it was given.
        okno.reset();
        env.reset();
        OTenisOknoTest::TearDown();
    }
    FixedPrinter printer;
    std::unique_ptr<PrintEnvironment> env;
};

TEST_F(OTenisTiskTest, MatchesGridPrintsToPdf)
{
    TOTenistovi& w = otevri();
    w.Strana->setCurrentWidget(w.StrUtkani);
    const QString soubor = folder() + QStringLiteral("/zapasy.pdf");
    // Two dialogs follow one click, and the answers are queued in that order: the print dialog
    // with PDF as the target, then the file name.
    responder.expectModal([](QWidget* d) {
                 auto* p = qobject_cast<TPredTiskem*>(d);
                 EXPECT_NE(p, nullptr);
                 if (p) {
                     p->KamJdu->setCurrentIndex(KamPdf);
                     p->BitBtn2->click();
                 }
                 return 0;
             })
        .expectSaveFile(soubor);
    w.BitBtn3->click();
    EXPECT_EQ(printer.output, soubor);
    EXPECT_EQ(printer.documents, 1);
    // The text is looked up in what the printer recorded, not in the PDF file. The loss to Ypsilon
    // must be printed with the score from the player's side, as on the screen.
    EXPECT_NE(printer.find(QStringLiteral("Ypsilon, Ota")), nullptr);
    EXPECT_NE(printer.find(QStringLiteral("2-6, 6-3, 1-6")), nullptr);
}

}  // namespace
