// Page "Typ" in tournament sports: the players' surface-by-round grids, their look and hints,
// the position panel, and what a league season shows instead.
#include "ui/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/odds/OddsWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/tips/TipWindows.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "ui/tips/TipTyp.h"
#include "ui/tips/TipOknoTest.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The fixture builds a small tennis world in the test database: two tournaments on different
// surfaces, three players with a few known results, and one unplayed match between A and B.
// `SetUp` fills the data, `typ` opens the tipping window on a chosen match and switches to the
// page, and each test then reads the grids, labels and buttons. Expected texts such as "1/1"
// follow directly from the matches added in `SetUp`, so a match added or changed there shifts the
// counts in several tests. Tests change season data before they call `typ`.
class TipTypTenisTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        // The surface code is also the grid row: code 1 (antuka) is checked in row 1 and code 4
        // (koberec) in row 4, with the totals in row 5. Replacing existing rows keeps names and
        // order fixed whatever the table held before.
        for (auto [kod, nazev] : {std::pair{1, "antuka"}, {2, "tráva"}, {3, "tvrdý"}, {4, "koberec"}})
            db().exec(QStringLiteral("INSERT OR REPLACE INTO Povrchy (Kod, Povrch) VALUES (?, ?)"),
                      {kod, QString::fromUtf8(nazev)});
        loni = turnaj(QStringLiteral("Open 2023"), 2023, 1);
        letos = turnaj(QStringLiteral("Open 2024"), 2024, 2);
        A = addTeam(QStringLiteral("Adam"), letos);
        B = addTeam(QStringLiteral("Bures"), letos);
        C = addTeam(QStringLiteral("Cerny"), letos);
        // Last year on clay: A beat B in round 1, lost to C in round 2.
        addMatch(loni, A, B, now() - 400, 2, 0, 1);
        // A plays as the away side here, so the 2:0 is a loss for A. The grid has to count from
        // the player's side and show 0/1 in round 2 on clay.
        addMatch(loni, C, A, now() - 399, 2, 0, 2);
        // This year on grass: A beat C in the last sixteen; the fixture is the quarter-final.
        addMatch(letos, A, C, now() - 3, 2, 1, -4);
        // Scores of -1 leave the match unplayed, so it appears in no count. Its round -3 is what
        // marks column "1/4", just as -4 above lands in column "1/8".
        fixture = addMatch(letos, A, B, now() + 2, -1, -1, -3);
    }
    void TearDown() override
    {
        RegisterFormFactory(PavoukFormNumber, {});
        // One test stores a lambda here that captures the fixture, so it must be cleared before
        // the fixture object is gone.
        SousedeSoutezi.AktualniSoutez = nullptr;
        TipOknoTest::TearDown();
    }
    // Adds a season of sport 303 with rounds switched on and the given surface code, and returns
    // its season code. The surface belongs to the tournament, so its matches are all counted in
    // that one row.
    int turnaj(const QString& nazev, int rok, int povrch)
    {
        const int s = addSeason(303, nazev, rok);  // rounds are entered
        db().exec(QStringLiteral("UPDATE Souteze SET Tipovat = 1, Kola = 1, KPovrch = ? WHERE \"Kod souteze\" = ?"), {povrch, s});
        return s;
    }
    // The window on the fixture with page "Typ" shown.
    TTipovani* typ(int sezona, int jdiNa)
    {
        TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, sezona, jdiNa, false, false);
        if (!t)
            return nullptr;
        t->resize(1100, 760);
        t->Show();
        // The expected counts include last year's clay matches as well as this year's, and this
        // box is cleared before the page is shown.
        t->CBOdSezony->setChecked(false);
        t->Stranky->setCurrentWidget(t->StrTip);
        return t;
    }

    int loni = 0, letos = 0, A = 0, B = 0, C = 0, fixture = 0;
};

}  // namespace

TEST_F(TipTypTenisTest, TennisSeasonShowsBothPlayersSurfaceByRoundGrids)
{
    DialogResponder dialogs;
    TTipovani* t = typ(letos, fixture);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->Stranky->currentWidget(), t->StrTip);
    // With A as the shown home player, `BilTD` holds A's record and `BilTH` holds B's. The cell
    // checks below rely on this.
    ASSERT_EQ(t->Domaci->currentData().toInt(), A);
    TStrTip& s = *t->StrTip;
    EXPECT_TRUE(s.BilTD->isVisibleTo(t));
    EXPECT_TRUE(s.BilTH->isVisibleTo(t));
    EXPECT_TRUE(s.PanPoz->isVisibleTo(t));
    EXPECT_FALSE(s.GroupBoxSila->isVisibleTo(t)) << "no strengths for single players";
    EXPECT_FALSE(s.TD.Bod->isVisibleTo(t));
    EXPECT_FALSE(s.THV.BodPopis->isVisibleTo(t));
    EXPECT_EQ(t->BTab->text(), QStringLiteral("Pavouk"));
    EXPECT_FALSE(t->BTab->isEnabled()) << "no bracket window";
    EXPECT_LE(s.BilTD->width(), 347);
    EXPECT_EQ(s.BilTD->parentWidget(), s.PanD);
    EXPECT_EQ(s.BilTH->parentWidget(), s.PanH);

    // The position in this list is the column number used in the checks: 1 is Q, 2 and 3 are the
    // numbered rounds, 4 is the last sixteen and 5 the quarter-final.
    const QStringList nadpisy = {QString(), "Q", "1", "2", "1/8", "1/4", "1/2", "Fin"};
    const QStringList radky = {QString(), "antuka", QStringLiteral("tráva"), QStringLiteral("tvrdý"), "koberec", "Celkem"};
    for (StringGrid* g : {s.BilTD, s.BilTH}) {
        EXPECT_EQ(g->rowTexts(0), nadpisy);
        for (int r = 1; r < 6; ++r)
            EXPECT_EQ(g->cells(0, r), radky[r]);
    }
    // A: clay round 1 won, round 2 lost; grass last sixteen won.
    struct Bunka {
        StringGrid* g;
        int col, row;
        const char* text;
        int procent;
    };
    // Each cell reads wins/matches, and its object holds the percentage. A's clay win in round 1
    // gives 1/1 and 100 at column 2, row 1, and again in the totals at row 5; the same match gives
    // B 0/1. A lost match and an empty cell both carry 0, so only the text tells them apart.
    const Bunka bunky[] = {
        {s.BilTD, 2, 1, "1/1", 100}, {s.BilTD, 3, 1, "0/1", 0},  {s.BilTD, 4, 2, "1/1", 100},
        {s.BilTD, 2, 5, "1/1", 100}, {s.BilTD, 3, 5, "0/1", 0},  {s.BilTD, 4, 5, "1/1", 100},
        {s.BilTD, 1, 1, "", 0},      {s.BilTD, 5, 2, "", 0},     {s.BilTH, 2, 1, "0/1", 0},
        {s.BilTH, 2, 5, "0/1", 0},   {s.BilTH, 4, 2, "", 0},
    };
    for (const Bunka& b : bunky) {
        SCOPED_TRACE(b.g->objectName().toStdString() + " " + std::to_string(b.col) + "," + std::to_string(b.row));
        EXPECT_EQ(b.g->cells(b.col, b.row), QString::fromLatin1(b.text));
        EXPECT_EQ(b.g->objects(b.col, b.row), b.procent);
    }
    // The fixture is a quarter-final: column "1/4" is marked in both grids.
    for (StringGrid* g : {s.BilTD, s.BilTH})
        for (int c = 1; c < 8; ++c)
            EXPECT_EQ(g->objects(c, 0) != 0, c == 5) << c;

    // The hint takes the row before the column, the reverse of `cells`: (1, 2) is clay in round 1.
    // The percentage is left out when nothing was won, and headings and surface names give no
    // hint.
    EXPECT_EQ(HintBilanceTenisu(*s.BilTD, 1, 2), QStringLiteral("Povrch: antuka; kolo: 1\r\r1/1 (100%)"));
    EXPECT_EQ(HintBilanceTenisu(*s.BilTD, 1, 3), QStringLiteral("Povrch: antuka; kolo: 2\r\r0/1"));
    EXPECT_EQ(HintBilanceTenisu(*s.BilTD, 0, 3), QString());
    EXPECT_EQ(HintBilanceTenisu(*s.BilTD, 2, 0), QString());
    QString hint;
    // The handler also takes row, then column: row 5 is the totals and column 4 the last sixteen.
    // It returns newlines where the function above gives carriage returns.
    s.BilTD->onGridHint(5, 4, hint);
    EXPECT_EQ(hint, QStringLiteral("Povrch: Celkem; kolo: 1/8\n\n1/1 (100%)")) << "the tooltip's line breaks";
    t->grab().save(TestPicture(QStringLiteral("tipovani_typ_tenis.png")));
}

TEST_F(TipTypTenisTest, GridLookMarksTheSurfaceTheRoundAndTheCursor)
{
    DialogResponder dialogs;
    Ses().Settings.AnoGradient = false;
    TTipovani* t = typ(letos, fixture);
    ASSERT_NE(t, nullptr);
    StringGrid& g = *t->StrTip->BilTD;
    const QColor bila(Qt::white), stribrna(Qt::lightGray), kurzor(0xA5, 0xB9, 0xD9), svetly(0xB6, 0xCA, 0xEA);
    // Grass is the season's surface (row 2) and the quarter-final the fixture's round (column 5).
    EXPECT_EQ(g.cellLook(2, 1).background, bila);
    // Column 2, row 1 lies outside both the surface row and the round column, so it stays white.
    // The silver cells that follow are one from row 2 alone, then two from column 5 alone, the
    // last of them in the totals row.
    EXPECT_EQ(g.cellLook(2, 1).fontColor, QColor(Qt::black));
    EXPECT_EQ(g.cellLook(3, 2).background, stribrna);
    EXPECT_EQ(g.cellLook(5, 4).background, stribrna);
    EXPECT_EQ(g.cellLook(5, 5).background, stribrna);
    EXPECT_FALSE(g.cellLook(2, 1).gradientFrom.isValid()) << "no gradient without AnoGradient";
    for (auto [c, r] : {std::pair{0, 1}, {0, 5}, {3, 0}})
        EXPECT_EQ(g.cellLook(c, r).fontColor, QColor(Qt::white)) << c << "," << r;
    // The cursor cell.
    ASSERT_TRUE(g.setCurrentCell(3, 1));
    // The cursor cell has its gradient even while `AnoGradient` is off. It runs from the light
    // shade to the cursor colour and back, so the mirror half has the same two colours in reverse.
    const GridCell k = g.cellLook(3, 1);
    EXPECT_EQ(k.background, kurzor);
    EXPECT_EQ(k.gradientFrom, svetly);
    EXPECT_EQ(k.gradientTo, kurzor);
    EXPECT_EQ(k.mirrorFrom, kurzor);
    EXPECT_EQ(k.mirrorTo, svetly);
    EXPECT_EQ(g.cellLook(2, 1).background, bila);
    // With the gradient setting the other data cells run to the user's colours.
    Ses().Settings.AnoGradient = true;
    // Column 4, row 3 is neither in the silver row nor in the silver column, so its gradient
    // starts from white. The end colours come from the user's settings, so only their validity is
    // checked.
    const GridCell d = g.cellLook(4, 3);
    EXPECT_TRUE(d.gradientTo.isValid());
    EXPECT_TRUE(d.mirrorFrom.isValid());
    EXPECT_EQ(d.gradientFrom, bila);
    // Alignment: names left, counts centred.
    EXPECT_EQ(g.cellAlignment(0, 1), Qt::AlignLeft);
    EXPECT_EQ(g.cellAlignment(4, 2), Qt::AlignHCenter);

    // The main window's competition decides the silver row: last year's clay.
    SousedeSoutezi.AktualniSoutez = [this] { return loni; };
    // The flag and the page change make the open page take up the new competition. The silver row
    // then moves from row 2 (grass) to row 1 (clay).
    t->ZmenaDom = true;
    t->StrankyChange();
    EXPECT_EQ(t->StrTip->PovrchUvodu, 1);
    EXPECT_EQ(g.cellLook(2, 1).background, stribrna);
    // With the gradient off again, the former surface row must be plain white. Column 2 is used
    // because column 5 would still be silver for the round.
    Ses().Settings.AnoGradient = false;
    EXPECT_EQ(g.cellLook(2, 2).background, bila);
}

TEST_F(TipTypTenisTest, BracketCommandFollowsItsWindow)
{
    DialogResponder dialogs;
    // A factory that makes no window is enough: the button depends on the form being registered,
    // not on a window being open. `TearDown` removes it again.
    RegisterFormFactory(PavoukFormNumber, [] { return nullptr; });
    TTipovani* t = typ(letos, fixture);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->BTab->text(), QStringLiteral("Pavouk"));
    EXPECT_TRUE(t->BTab->isEnabled());
}

TEST_F(TipTypTenisTest, LeagueSeasonShowsStrengthsAndPointsInstead)
{
    DialogResponder dialogs;
    const int alfa = addTeam(QStringLiteral("Alfa"), season), beta = addTeam(QStringLiteral("Beta"), season);
    addMatch(season, alfa, beta, now() - 5, 1, 0);
    const int z = addMatch(season, alfa, beta, now() + 2);
    // The league season needs the same `Tipovat` flag that `turnaj` sets for the tournaments.
    db().exec(QStringLiteral("UPDATE Souteze SET Tipovat = 1 WHERE \"Kod souteze\" = ?"), {season});
    TTipovani* t = typ(season, z);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->Stranky->currentWidget(), t->StrTip);
    const TStrTip& s = *t->StrTip;
    EXPECT_FALSE(s.BilTD->isVisibleTo(t));
    EXPECT_FALSE(s.BilTH->isVisibleTo(t));
    EXPECT_FALSE(s.PanPoz->isVisibleTo(t));
    EXPECT_TRUE(s.GroupBoxSila->isVisibleTo(t));
    EXPECT_TRUE(s.TD.Bod->isVisibleTo(t));
    EXPECT_TRUE(s.THV.BodPopis->isVisibleTo(t));
    EXPECT_EQ(t->BTab->text(), QStringLiteral("Tabulka"));
    EXPECT_TRUE(t->BTab->isEnabled());
    EXPECT_EQ(s.BilTD->cells(2, 1), QString()) << "the grids stay unfilled";

    // A tennis season in the same window shows them again.
    t->Close();
    TTipovani* ten = typ(letos, fixture);
    ASSERT_NE(ten, nullptr);
    EXPECT_TRUE(ten->StrTip->BilTD->isVisibleTo(ten));
    EXPECT_EQ(ten->BTab->text(), QStringLiteral("Pavouk"));
}

TEST_F(TipTypTenisTest, PositionPanelReportsMatchesElsewhereAndHandsThemOnDoubleClick)
{
    DialogResponder dialogs;
    // A played another tournament two days before the fixture.
    const int jinde = turnaj(QStringLiteral("Cup 2024"), 2024, 3);
    // A wins in round 1 on surface 3, which gives the 1/1 expected below at column 2, row 3.
    const int z = addMatch(jinde, A, C, now() - 1, 2, 0, 1);
    TTipovani* t = typ(letos, fixture);
    ASSERT_NE(t, nullptr);
    const TStrTip& s = *t->StrTip;
    EXPECT_TRUE(s.TDPoz->text().contains(QStringLiteral("Cup"))) << s.TDPoz->text().toStdString();
    // The label carries the match code in its `Tag` property, and the double-click must report
    // this same code. B has no match elsewhere, so the other label stays empty.
    EXPECT_EQ(s.TDPoz->property("Tag").toInt(), z);
    EXPECT_EQ(s.TDPoz->text(), t->PozD->text());
    EXPECT_EQ(s.THPoz->text(), QString());
    // The surface-by-round grid counts it on hard courts.
    EXPECT_EQ(s.BilTD->cells(2, 3), QStringLiteral("1/1"));
    // A double-click asks for that match's odds.
    QList<int> hlaseno;
    QObject::connect(t->StrTip, &TStrTip::PozDvojklik, [&](int zapas) { hlaseno << zapas; });
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), s.TDPoz->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    // `sendEvent` delivers the event before it returns, so the list can be checked at once.
    QCoreApplication::sendEvent(s.TDPoz, &e);
    EXPECT_EQ(hlaseno, QList<int>{z});

    // The same warning on page "Spotkania" opens that match's odds.
    struct Kurzy : QWidget, TViceKursuOkno {
        // Notes `Zapas` at the moment of the call. The check below therefore also proves that the
        // match is set before the window is told to list its odds.
        void VypisSestavu() override { videl << Zapas; }
        QList<int> videl;
    };
    RegisterFormFactory(124, [] { return new Kurzy; });
    QMouseEvent e2(QEvent::MouseButtonDblClick, QPointF(2, 2), t->PozD->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(t->PozD, &e2);
    auto* kurzy = ExistingFormAs<Kurzy>(124);
    ASSERT_NE(kurzy, nullptr);
    EXPECT_EQ(kurzy->videl, QList<int>{z});
    // The stub window and its factory are removed here, because the `TearDown` of this class
    // clears only the bracket form.
    delete kurzy;
    RegisterFormFactory(124, {});
}

TEST_F(TipTypTenisTest, QualifyingTournamentMarksColumnQ)
{
    DialogResponder dialogs;
    // Set before the window opens. A's win in the last sixteen on grass then moves from column 4
    // to column 1 of row 2, and the round mark moves from column 5 to column 1.
    db().exec(QStringLiteral("UPDATE Souteze SET JeKval = 2 WHERE \"Kod souteze\" = ?"), {letos});
    TTipovani* t = typ(letos, fixture);
    ASSERT_NE(t, nullptr);
    const StringGrid& g = *t->StrTip->BilTD;
    for (int c = 1; c < 8; ++c)
        EXPECT_EQ(g.objects(c, 0) != 0, c == 1) << c;
    EXPECT_EQ(g.cells(1, 2), QStringLiteral("1/1")) << "this year's last sixteen counts as qualifying";
    EXPECT_EQ(g.cells(4, 2), QString());
}
