// The league table window, created unshown over small seasons: its views, sort column, zone
// lines, marking, limits and season parts.
#include "domain/standings/StandingsFixture.h"

#include "ui/FormRegistry.h"
#include "ui/common/Interv.h"
#include "ui/common/Kola.h"
#include "ui/common/Tisk.h"
#include "ui/matches/VyberZap.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "ui/standings/Grafy.h"
#include "ui/standings/Infotym.h"
#include "ui/matches/MatchWindows.h"
#include "store/Nastaveni.h"
#include "ui/standings/Krizova.h"
#include "ui/standings/Poradi.h"
#include "ui/standings/SezTymu.h"
#include "ui/standings/TabSerialu.h"
#include "ui/teams/TeamWindows.h"
#include "ui/common/Openers.h"
#include "ui/web/WebWindows.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "ui/common/PredTisk.h"
#include "ui/common/Preview.h"
#include "ui/common/ProTisk.h"
#include "ui/common/Tisk.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTextStream>
#include "platform/text/Text.h"
#include "ui/competitions/CompetitionWindows.h"

namespace {

// The match list as the table's "Spotkania" hands it the team and the limits.
class SeznamZTabulky : public QWidget, public TSeznamZapasuOkno {
public:
    // Both ranges go into one tuple, each as flag, from and to, with dates before rounds, so a
    // test can compare all six values at once.
    void ZTabulky(const QString& Tym, int KodTymu, int Omez, bool OmezDat, int OdDat, int DoDat, int HorniDatum,
                  bool OmezKol, int OdKol, int DoKol) override
    {
        tym = Tym;
        kod = KodTymu;
        omez = Omez;
        limity = {OmezDat, OdDat, DoDat, OmezKol, OdKol, DoKol};
        horni = HorniDatum;
    }
    // The value starts at -1, so a test can tell a call with false from no call at all.
    void NastavRank(bool Ano) override { rank = Ano ? 1 : 0; }
    // Each call is appended, so the list shows how often a report was asked for as well as with
    // which argument.
    void DoSestavy(bool Dalsi) override { sestavy << Dalsi; }
    QString tym;
    int kod = 0, omez = 0, horni = 0, rank = -1;
    std::tuple<bool, int, int, bool, int, int> limity;
    QList<bool> sestavy;
};

// The club window as the table's "Skład" prepares it.
class KlubZTabulky : public QWidget, public TOTymuOkno {
public:
    // A counter and not a flag, so that a second activation would be noticed.
    void Aktivuj() override { ++aktivovano; }
    int aktivovano = 0;
};

constexpr int Scheme107 = 107;  // win 3, after extra time 2, on penalties 2, draw 1

// The fixture creates the league table window over seasons that a test builds with newSeason, team
// and match. A test then calls aktivuj, which computes and fills the grid, and reads cells by team
// code and header text through radekTymu and bunka, because column numbers change with the view
// and the options. Windows opened from the table live in the form registry and not in the fixture,
// so TearDown has to remove them.
class PoradiOknoTest : public StandingsTest {
protected:
    void SetUp() override
    {
        StandingsTest::SetUp();
        // The forms are registered before the window exists, so that it can find them from its
        // first activation.
        RegisterLeagueTableForms();
        SousedeSoutezi.AktualniSoutez = [this] { return s; };
        // The zones belong to the session and several tests overwrite them, so TearDown restores
        // this copy.
        savedZones_ = Ses().Choice.TableZones;
        okno = std::make_unique<TPoradiTymu>();
        // The global pointer does not own the window. It is cleared again in TearDown before the
        // window is destroyed.
        PoradiTymuOkno = okno.get();
        // This stands in for the program's step between seasons. It moves by kam places in sezony
        // and stays put at either end: with two seasons, a step of 1 from the second one changes
        // nothing. Tests that leave sezony empty keep their season.
        okno->PrejdiNaSoutez = [this](int kam) {
            auto it = std::find(sezony.begin(), sezony.end(), s);
            if (it != sezony.end() && it + kam >= sezony.begin() && it + kam < sezony.end())
                s = *(it + kam);
        };
    }
    void TearDown() override
    {
        // These windows would otherwise carry over into the next test. ExistingForm gives null for
        // a window that was not opened, and deleting null does nothing. The empty factory also
        // drops lambdas that refer to local variables of a finished test.
        for (int n : {VyberZapasuFormNumber, ZapasyTymuFormNumber, KalendarTymuFormNumber, GrafyFormNumber,
                      SeznamZapasuFormNumber}) {
            delete ExistingForm(n);
            RegisterFormFactory(n, {});
        }
        PoradiTymuOkno = nullptr;
        okno.reset();
        SousedeSoutezi.AktualniSoutez = nullptr;
        Ses().Choice.TableZones = savedZones_;
        StandingsTest::TearDown();
    }
    // Computes and shows the window's table for the current season.
    void aktivuj()
    {
        // Prepocti is set before the activation so that matches written since the last one are
        // counted.
        okno->Prepocti = true;
        okno->FormActivate();
    }
    StringGrid& g() { return *okno->Tabulka; }
    QStringList hlavicky()
    {
        // Row 0 holds the headers. They are read again on each call, because views and options
        // change the columns.
        QStringList h;
        for (int c = 0; c < g().colCount(); ++c)
            h << g().cells(c, 0);
        return h;
    }
    QString bunka(int radek, const QString& nadpis)
    {
        const int c = hlavicky().lastIndexOf(nadpis);
        return c < 0 ? QStringLiteral("<none>") : g().cells(c, radek);
    }
    // A result of 0 means that the team is not in the table, since row 0 is the header.
    int radekTymu(int kod) { return okno->VratIdxVTabulce(kod); }
    void stranka(int i)
    {
        okno->CBStranky->setCurrentIndex(i);
    }
    void stranka(const QString& text) { okno->CBStranky->setCurrentIndex(okno->CBStranky->findText(text)); }
    // The sort handler is called directly with the column number, so no mouse event and no visible
    // window are needed.
    void klikni(const QString& nadpis) { okno->TabulkaCanSort(hlavicky().lastIndexOf(nadpis)); }
    // Setrizeno is a column number, and its meaning changes with the view. Tests therefore compare
    // the header text.
    QString setrizeno() { return g().cells(okno->Setrizeno, 0); }

    std::unique_ptr<TPoradiTymu> okno;
    std::vector<int> sezony;
    TTableZones savedZones_;
};

TEST_F(PoradiOknoTest, StandardRowsFromTheComputedTableInOrder)
{
    newSeason(Scheme3);
    seasonField("Tip0", true);
    const int a = team("Alfa"), b = team("Beta"), c = team("Gama");
    match(a, b, 1, 2, 0);
    match(c, a, 2, 1, 1);
    match(b, c, 3, 0, 3);
    // Gama and Alfa both end on 4 points from a win and a draw. Gama has goals of 4:1 and Alfa
    // 3:1, so Gama is expected first.
    aktivuj();
    EXPECT_EQ(okno->Caption(), QStringLiteral("Tabulka - Liga 1"));
    EXPECT_EQ(g().rowCount(), 4);
    EXPECT_EQ(g().cells(1, 1), QStringLiteral("Gama"));
    EXPECT_EQ(g().objects(1, 1), c);
    EXPECT_EQ(g().cells(0, 1), QStringLiteral("1."));
    EXPECT_EQ(bunka(1, QStringLiteral("Body")), QStringLiteral("4"));
    EXPECT_EQ(bunka(2, QStringLiteral("Tým")), QStringLiteral("Alfa"));
    EXPECT_EQ(bunka(2, QStringLiteral("Dost")), QStringLiteral(":1"));
    EXPECT_EQ(bunka(2, QStringLiteral("=")), QStringLiteral("1"));
    EXPECT_EQ(setrizeno(), QStringLiteral("Body"));
    // Sorting and marking redisplay without recomputing.
    const int walks = v->Vypoctu;
    klikni(QStringLiteral("Dali"));
    klikni(QStringLiteral("Body"));
    okno->OznacTym(b);
    EXPECT_EQ(v->Vypoctu, walks);
}

TEST_F(PoradiOknoTest, ExtraTimeColumnsDecideWhatPlusAndDrawCount)
{
    newSeason(Scheme107);
    seasonField("Prodlouzeni", true);
    seasonField("Tip0", true);
    const int a = team("A"), b = team("B"), c = team("C");
    match(a, b, 1, 3, 2, 1, 9);   // home win after extra time
    match(a, c, 2, 1, 0);
    match(c, b, 3, 1, 1);
    // Extra time not a draw, columns hidden: "+" counts the extra-time win.
    okno->AZobrazitProdlouzeni->setChecked(false);
    aktivuj();
    EXPECT_FALSE(hlavicky().contains(QStringLiteral("+P")));
    // The 2 is made up of the extra-time win over B and the plain 1:0 win over C.
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("+")), QStringLiteral("2"));
    EXPECT_EQ(bunka(radekTymu(b), QStringLiteral("-")), QStringLiteral("1"));
    // Once the extra-time columns are shown, the win over B moves from "+" to "+P", and B's defeat
    // moves to "-P" in the same way.
    okno->AZobrazitProdlouzeni->setChecked(true);
    aktivuj();
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("+")), QStringLiteral("1"));
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("+P")), QStringLiteral("1"));
    EXPECT_EQ(bunka(radekTymu(b), QStringLiteral("-P")), QStringLiteral("1"));

    // Extra time as a draw, columns shown: "=" leaves out the draw decided after regulation.
    seasonField("ProdlouzeniJeRemiza", true);
    aktivuj();
    // A's only candidate for a draw is the match with B, which "+P" already shows, so "=" stays at
    // 0. C keeps the 1 from its plain 1:1 with B.
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("=")), QStringLiteral("0"));
    EXPECT_EQ(bunka(radekTymu(c), QStringLiteral("=")), QStringLiteral("1"));
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("+P")), QStringLiteral("1"));
}

TEST_F(PoradiOknoTest, SeasonWithoutDrawsLeavesDrawColumnEmpty)
{
    newSeason(Scheme3);
    seasonField("Tip0", false);
    const int a = team("A"), b = team("B");
    // The score is level on purpose: even with a drawn match stored, the draw cells must hold an
    // empty text and not "0".
    match(a, b, 1, 1, 1);
    aktivuj();
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("=")), QString());
    stranka(StrSerie);
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("==")), QString());
    // The run of wins is still filled in, so only the draw columns are blank in this view.
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("++")), QStringLiteral("0/0"));
}

TEST_F(PoradiOknoTest, OptionalColumnsKeepEveryCellUnderItsHeader)
{
    newSeason(Scheme107);
    seasonField("Prodlouzeni", true);
    seasonField("Prostredi", true);
    seasonField("Tipovat", true);
    seasonField("ZadatDatum", true);
    const int a = team("A"), b = team("B");
    match(a, b, 1, 4, 1);
    aktivuj();
    // The four bits stand for the four options, so 16 rounds cover every combination. Mask 5, for
    // example, shows extra time and "Prav" but neither "Úsp." nor "Síla".
    for (int mask = 0; mask < 16; ++mask) {
        SCOPED_TRACE(mask);
        okno->AZobrazitProdlouzeni->setChecked(mask & 1);
        okno->AZobrazitUspesnost->setChecked(mask & 2);
        okno->ABodyPravdy->setChecked(mask & 4);
        okno->AZobrazSilu->setChecked(mask & 8);
        okno->TedSpocteno = false;
        okno->AktualTabulka();
        // The headers are read after the redisplay, because each option shifts the columns to its
        // right.
        const QStringList h = hlavicky();
        EXPECT_EQ(h.contains(QStringLiteral("+P")), bool(mask & 1));
        EXPECT_EQ(h.contains(QStringLiteral("Úsp.")), bool(mask & 2));
        EXPECT_EQ(h.contains(QStringLiteral("Prav")), bool(mask & 4));
        EXPECT_EQ(h.contains(QStringLiteral("Síla")), bool(mask & 8));
        const int r = radekTymu(a);
        // The expected values come from the computed team record and not from fixed numbers. What
        // is tested is that each value stands under its own header, whatever the number is.
        const StatistikaProstredi& B = okno->BufPomTymy->VratInfoOTymuPodleKodu(a)->Statistika->Bil[0];
        EXPECT_EQ(bunka(r, QStringLiteral("Dali")), QStringLiteral("4"));
        EXPECT_EQ(bunka(r, QStringLiteral("Dost")), QStringLiteral(":1"));
        EXPECT_EQ(bunka(r, QStringLiteral("Body")), QString::number(B.Bodu));
        if (mask & 1) {
            EXPECT_EQ(bunka(r, QStringLiteral("+P")), QStringLiteral("0"));
        }
        if (mask & 2) {
            EXPECT_EQ(bunka(r, QStringLiteral("Úsp.")), QString::number(B.Uspesnost) + QLatin1Char('%'));
        }
        if (mask & 4) {
            // Only a positive value gets a sign in front. Zero is shown bare, and a negative
            // number already brings its minus.
            EXPECT_EQ(bunka(r, QStringLiteral("Prav")), (B.BodyPravdy > 0 ? QStringLiteral("+") : QString()) +
                                                            QString::number(B.BodyPravdy));
        }
        if (mask & 8) {
            EXPECT_EQ(bunka(r, QStringLiteral("Síla")), QString::number(B.Sila));
        }
        // Headers and cells of the last six results stay at the end.
        EXPECT_EQ(h.last(), QStringLiteral("6"));
        EXPECT_EQ(bunka(r, QStringLiteral("1")), QStringLiteral("+"));
    }
}

TEST_F(PoradiOknoTest, SortColumnRules)
{
    newSeason(Scheme3);
    seasonField("Tip0", true);
    const int a = team("A"), b = team("B"), c = team("C");
    // The three matches give goals of 1:0 for A, 4:3 for B and 3:5 for C. By goals scored B leads
    // with 4, and by goals conceded the order is A, B, C, so the two columns cannot be mistaken
    // for each other.
    match(a, b, 1, 0, 0);
    match(a, c, 2, 1, 0);
    match(b, c, 3, 4, 3);
    aktivuj();
    // "Dali" sorts descending; "Dost" ascending: fewest conceded first.
    klikni(QStringLiteral("Dali"));
    EXPECT_EQ(g().cells(1, 1), QStringLiteral("B"));
    klikni(QStringLiteral("Dost"));
    EXPECT_EQ(setrizeno(), QStringLiteral("Dost"));
    EXPECT_EQ(g().cells(1, 1), QStringLiteral("A"));
    EXPECT_EQ(g().cells(1, 3), QStringLiteral("C"));
    // "." changes nothing.
    const int predtim = okno->Setrizeno;
    klikni(QStringLiteral("."));
    EXPECT_EQ(okno->Setrizeno, predtim);
    EXPECT_EQ(g().cells(1, 1), QStringLiteral("A"));
    // View 1 sorted by "++", back to view 0: "Body".
    stranka(StrSerie);
    klikni(QStringLiteral("++"));
    EXPECT_EQ(setrizeno(), QStringLiteral("++"));
    stranka(StrStandard);
    EXPECT_EQ(setrizeno(), QStringLiteral("Body"));
    // The longest-run layout sorts by "x".
    stranka(StrSerie);
    okno->NejSerie->setChecked(true);
    // Changing the box does not fill the grid by itself here, so the redisplay is asked for before
    // the columns are counted.
    okno->AktualTabulka();
    EXPECT_EQ(g().colCount(), 5);
    EXPECT_EQ(setrizeno(), QStringLiteral("x"));
    EXPECT_TRUE(bunka(1, QStringLiteral("x")).endsWith(QStringLiteral(" x")));
}

TEST_F(PoradiOknoTest, ZoneLinesBelowTheZoneRowsOnlyInTheTotalTable)
{
    newSeason(Scheme3);
    seasonField("Prostredi", true);
    std::vector<int> t;
    for (int i = 0; i < 10; ++i)
        t.push_back(team(QStringLiteral("T%1").arg(i)));
    for (int i = 0; i + 1 < 10; ++i)
        match(t[size_t(i)], t[size_t(i + 1)], i + 1, 1, 0);
    // With ten teams the first two values count from the top: 1 gives a line below row 1, and 2
    // more give one below row 3. The third value counts from the bottom, so 2 puts a line below
    // row 8, and the fourth zone lies just above it, 1 row high, with its line below row 7.
    Ses().Choice.TableZones = {1, 2, 2, 1};
    aktivuj();
    EXPECT_EQ(okno->ZonoveRadky(), (QList<int>{1, 3, 7, 8}));
    // The lines must vanish for another environment as well as for another view. The environment
    // is set back in between, so that the second check depends on the view alone.
    okno->CBProstredi->setCurrentIndex(1);
    EXPECT_TRUE(okno->ZonoveRadky().isEmpty());
    okno->CBProstredi->setCurrentIndex(0);
    stranka(StrSerie);
    EXPECT_TRUE(okno->ZonoveRadky().isEmpty());
}

TEST_F(PoradiOknoTest, LastSixResultsLeaveMissingMatchesEmptyAndMarkAwayMatches)
{
    newSeason(Scheme3);
    seasonField("Tip0", true);
    const int a = team("A"), b = team("B");
    match(a, b, 1, 1, 0);
    match(b, a, 2, 2, 2);
    match(a, b, 3, 0, 1);
    match(b, a, 4, 0, 3);
    aktivuj();
    const int r = radekTymu(a);
    // From A's side the four matches were won 1:0, drawn 2:2, lost 0:1 and won 3:0. Read from the
    // newest, that gives "+", "-", "=", "+", and two cells remain empty.
    const QStringList posledni = {"+", "-", "=", "+", "", ""};  // newest first
    for (int i = 1; i <= 6; ++i) {
        // The results fill the last six columns. In a grid of 20 columns, i = 1 gives column 14
        // and i = 6 gives column 19.
        const int c = g().colCount() - 7 + i;
        EXPECT_EQ(g().cells(c, r), posledni[i - 1]) << i;
    }
    // The newest (away) result is drawn grey with white text; a home one is not.
    const GridCell venku = g().cellLook(g().colCount() - 6, r);
    EXPECT_EQ(venku.background, QColor(128, 128, 128));
    EXPECT_EQ(venku.fontColor, QColor(255, 255, 255));
    // The next column holds the match of day 3, which A played at home.
    const GridCell doma = g().cellLook(g().colCount() - 5, r);
    EXPECT_NE(doma.background, QColor(128, 128, 128));
}

TEST_F(PoradiOknoTest, MarkingAndFindingTeams)
{
    newSeason(Scheme3);
    // C plays no match, yet it must still have a row that can be found.
    const int a = team("A"), b = team("B"), c = team("C");
    match(a, b, 1, 2, 0);
    aktivuj();
    okno->OznacTym(b);
    EXPECT_EQ(g().row(), radekTymu(b));
    EXPECT_TRUE(g().isRowSelected(radekTymu(b)));
    okno->OdOznac();
    EXPECT_FALSE(g().isRowSelected(radekTymu(b)));
    // An unknown code gives 0, the header row, and not a negative number. Callers therefore have
    // to test for 0 before they use the row.
    EXPECT_EQ(okno->VratIdxVTabulce(99999), 0);
    EXPECT_GT(okno->VratIdxVTabulce(c), 0);
    // A name with its previous-season mark is found by the plain name.
    okno->AZobrazMinSezonu->setChecked(true);
    // The mark is written into the cell by hand, so the test needs no earlier season.
    g().setCell(1, radekTymu(a), QStringLiteral("A (3)"));
    EXPECT_EQ(okno->JmenoRadku(radekTymu(a)), QStringLiteral("A"));
}

TEST_F(PoradiOknoTest, SeasonPartsLimitTheRoundsAndTheWholeSeasonRemovesTheLimits)
{
    newSeason(Scheme3);
    seasonField("Kola", true);
    // Thirty rounds in parts of ten make three parts: rounds 1 to 10, 11 to 20 and 21 to 30. This
    // is why the fourth command must be hidden and the second one must limit the table to 11 to
    // 20.
    seasonField("CelkemKol", 30);
    seasonField("CastKol", 10);
    const int a = team("A"), b = team("B");
    // The teams change sides in each round and play once per round, so the number of matches in
    // the table equals the number of rounds within the limits.
    for (int k = 1; k <= 30; ++k)
        match(k % 2 ? a : b, k % 2 ? b : a, k, 1, 0, k);
    okno->show();
    aktivuj();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(okno->MTC[k]->isVisible());
        EXPECT_EQ(okno->MTC[k]->text(), QStringLiteral("%1. třetina").arg(k));
    }
    EXPECT_FALSE(okno->MTC[4]->isVisible());
    okno->MTC[2]->trigger();
    EXPECT_TRUE(okno->OOmezKol);
    EXPECT_EQ(okno->OOdKol, 11);
    EXPECT_EQ(okno->ODoKol, 20);
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("Záp")), QStringLiteral("10"));
    okno->MTCela->trigger();
    EXPECT_FALSE(okno->OOmezKol);
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("Záp")), QStringLiteral("30"));
    okno->hide();
}

TEST_F(PoradiOknoTest, RestrictionDialogAppliesOnlyToAVisibleTableAndCloseRemovesLimits)
{
    newSeason(Scheme3);
    seasonField("Kola", true);
    const int a = team("A"), b = team("B");
    for (int k = 1; k <= 4; ++k)
        match(a, b, k, 1, 0, k);
    aktivuj();
    okno->UkazOmezZapasy(true);
    // The dialog is looked up in the form registry, because the table does not hand it out.
    auto* dlg = dynamic_cast<TVyberZapasu*>(ExistingForm(VyberZapasuFormNumber));
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->Caption(), QStringLiteral("Wybierz spotkanie"));
    // Hidden table: the dialog closes, the table keeps its limits.
    dlg->OmezeniKolBox->setOmez(true);
    dlg->OmezeniKolBox->setDoKdy(QStringLiteral("2"));
    dlg->Konec->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(okno->OOmezKol);
    // Visible table: it takes the limits and recomputes.
    okno->show();
    // The bound entered before is not typed again: the dialog still holds it from the refused
    // attempt.
    dlg->show();
    dlg->Konec->click();
    // The same button closes the dialog over a hidden table but leaves it open over a visible one,
    // so further limits can be tried.
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(okno->OOmezKol);
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("Záp")), QStringLiteral("2"));
    // "Zamknąć" removes the limits from the table before closing.
    dlg->BitBtn1->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(okno->OOmezKol);
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("Záp")), QStringLiteral("4"));
    okno->hide();
}

TEST_F(PoradiOknoTest, RoundBoundsFromPlayedRoundsWithoutASeasonLength)
{
    newSeason(Scheme3);
    seasonField("Kola", true);
    const int a = team("A"), b = team("B");
    // The season has no length set, so the lowest and highest round with a match, 3 and 7, are the
    // only source for the bounds.
    match(a, b, 1, 1, 0, 3);
    match(b, a, 2, 1, 0, 7);
    aktivuj();
    // The dialog already exists after the activation, although no command has opened it, and its
    // bounds are already filled in.
    auto* dlg = dynamic_cast<TVyberZapasu*>(ExistingForm(VyberZapasuFormNumber));
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->OmezeniKolBox->Minimum(), QStringLiteral("3"));
    EXPECT_EQ(dlg->OmezeniKolBox->Maximum(), QStringLiteral("7"));
    // Bad round texts are refused with the box's messages.
    EXPECT_THROW(dlg->OmezeniKolBox->setOdKdy(QStringLiteral("1x")), Vyjimka);
    try {
        dlg->OmezeniKolBox->setDoKdy(QStringLiteral("abc"));
    } catch (const Vyjimka& e) {
        EXPECT_EQ(e.Zprava(), QStringLiteral("Koncové kolo je nevyhovující"));
    }
}

TEST_F(PoradiOknoTest, NextSeasonKeepsTheSelectedTeamOrRowOne)
{
    newSeason(Scheme3);
    const int a = team("A"), b = team("B");
    match(a, b, 1, 0, 3);
    const int prvni = s;
    newSeason(Scheme3);
    const int c = team("C"), b2 = addTeam(QStringLiteral("B"), s);
    // This team is added with addTeam directly, so its name is entered in the map by hand.
    names[b2] = QStringLiteral("B");
    match(c, b2, 1, 0, 2);
    const int druha = s;
    // A team plays in both seasons under one code in practice; here by name.
    Q_UNUSED(c);
    // PredZa moves within this list through the fixture's step function, so the order of the
    // seasons matters.
    sezony = {prvni, druha};
    s = prvni;
    aktivuj();
    // B is selected in the first season, where its code differs from the one in the second. After
    // the step, the selected row must carry the same name.
    g().setCurrentCell(1, radekTymu(b));
    okno->PredZa(1);
    EXPECT_EQ(s, druha);
    EXPECT_EQ(okno->JmenoRadku(g().row()), QStringLiteral("B"));
    // With two teams, this picks the row that does not belong to B.
    g().setCurrentCell(1, radekTymu(b2) == 1 ? 2 : 1);
    okno->PredZa(-1);
    okno->PredZa(1);
    EXPECT_EQ(s, druha);
    Q_UNUSED(a);
}

TEST_F(PoradiOknoTest, AttendancePerMatchWithThousandsAndEmptyWithoutMatches)
{
    newSeason(Scheme3);
    const int a = team("A"), b = team("B"), c = team("C");
    const int m1 = match(a, b, 1, 1, 0);
    const int m2 = match(a, c, 2, 1, 0);
    const int m3 = match(b, a, 3, 1, 0);
    // A's three matches have 5000 + 5000 + 1 = 10001 spectators. Divided by 3 that is 3333.67, and
    // "3 333" shows that the fraction is cut off and not rounded.
    const int divaci[] = {5000, 5000, 1};
    int i = 0;
    for (int m : {m1, m2, m3})
        put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", "2"}, {"Prvni", divaci[i++]}});
    // A team without a match has nothing to divide by. Its cell must be empty and not 0.
    team("Nikdo");
    aktivuj();
    stranka(StrDivakuNaZapas);
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("Div./z.")), QStringLiteral("3 333"));
    const int nikdo = okno->VratIdxVTabulce(names.key(QStringLiteral("Nikdo")));
    EXPECT_EQ(bunka(nikdo, QStringLiteral("Div./z.")), QString());
    stranka(StrDivaci);
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("Diváků")), QStringLiteral("10 001"));
    EXPECT_EQ(bunka(radekTymu(c), QStringLiteral("Diváků")), QStringLiteral("5 000"));
}

TEST_F(PoradiOknoTest, IceHockeyPowerPlayColumnsOnlyWhenSuchGoalsExist)
{
    newSeason(Scheme3, 26, 302);
    seasonField("CoZadat", 2);  // scorers recorded
    const int a = team("A"), b = team("B");
    const int m1 = match(a, b, 1, 2, 1);
    const int m2 = match(b, a, 2, 1, 0);
    auto gol = [&](int m, int tym, int jak) {
        // The kind of goal is stored as a single raw byte and not as a digit, so a number or a
        // text would not have the same form.
        put(db(), "Goly", {{"Zapas", m}, {"Cas", 1}, {"Tym", tym}, {"Jak", QByteArray(1, char(jak))}});
    };
    // A goal of kind 0 is neither of the two special kinds, so it must not bring up any column.
    gol(m1, a, 0);
    aktivuj();
    stranka(QStringLiteral("Hodnocení"));
    EXPECT_FALSE(hlavicky().contains(QStringLiteral("GPřesil")));
    EXPECT_FALSE(hlavicky().contains(QStringLiteral("GOslab")));
    gol(m1, b, 2);   // B short-handed away
    gol(m2, b, 3);   // B power play at home
    // This option adds the starred columns, which count goals conceded. B's short-handed goal
    // therefore appears twice: as 1 in B's "GOslab" and as 1 in A's "*GOslab".
    okno->CBIProti->setChecked(true);
    okno->TedSpocteno = false;
    okno->AktualTabulka();
    // The first two columns, place and team, are skipped.
    EXPECT_EQ(hlavicky().mid(2), (QStringList{"GPřesil", "*GPřesil", "GOslab", "*GOslab"}));
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("*GOslab")), QStringLiteral("1"));
    EXPECT_EQ(bunka(radekTymu(b), QStringLiteral("GOslab")), QStringLiteral("1"));
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("GOslab")), QStringLiteral("0"));
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("*GPřesil")), QStringLiteral("1"));
}

TEST_F(PoradiOknoTest, OneFractionalRatingSwitchesItsColumnToTwoDecimals)
{
    newSeason(Scheme3);
    const int a = team("A"), b = team("B");
    const int m = match(a, b, 1, 2, 1);
    db().exec(QStringLiteral("INSERT INTO Hodn (Ceho, Nazev, Zkratka, KodSport) VALUES (2, 'Známka', 'Zn', 301)"));
    // The key is assigned by the database on insertion, so it is read back through the
    // abbreviation.
    const int druh = db().scalar(QStringLiteral("SELECT Kod FROM Hodn WHERE Zkratka = 'Zn'")).toInt();
    // The ratings below refer to SKod 77, and this row connects that number with the season and
    // the kind.
    put(db(), "STabHrac", {{"Soutez", s}, {"Co", druh}, {"SKod", 77}, {"Ceho", 2}});
    put(db(), "TabHrac", {{"Co", 77}, {"Zapas", m}, {"Hrac", 1}, {"Tym", a}, {"Kolik", 3.0}});
    put(db(), "TabHrac", {{"Co", 77}, {"Zapas", m}, {"Hrac", 2}, {"Tym", b}, {"Kolik", 2.0}});
    aktivuj();
    stranka(QStringLiteral("Hodnocení"));
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("Zn")), QStringLiteral("3"));
    // B's ratings now add up to 2.0 + 0.5 = 2.5. A's sum has not changed, but its text turns from
    // "3" into "3,00", because the number of decimals is chosen for the whole column.
    put(db(), "TabHrac", {{"Co", 77}, {"Zapas", m}, {"Hrac", 3}, {"Tym", b}, {"Kolik", 0.5}});
    okno->AktualTabulka();
    EXPECT_EQ(bunka(radekTymu(a), QStringLiteral("Zn")), QStringLiteral("3,00"));
    EXPECT_EQ(bunka(radekTymu(b), QStringLiteral("Zn")), QStringLiteral("2,50"));
    // Sorting by the rating column orders by its sums.
    klikni(QStringLiteral("Zn"));
    EXPECT_EQ(g().cells(1, 1), QStringLiteral("A"));
}

TEST_F(PoradiOknoTest, SeasonWithoutTeamsKeepsOneEmptyRow)
{
    newSeason(Scheme3);
    aktivuj();
    // The two rows are the header and one blank row. Code that goes through the rows has to expect
    // a row without a team, for which VybranyTym gives 0.
    EXPECT_EQ(g().rowCount(), 2);
    EXPECT_EQ(g().cells(1, 1), QString());
    EXPECT_EQ(okno->VybranyTym(), 0);
}

TEST_F(PoradiOknoTest, TeamLinksOnlyForWebAddressesAndEscaped)
{
    newSeason(Scheme3);
    const int a = team("A&B"), b = team("C");
    match(a, b, 1, 1, 0);
    put(db(), "Odkazy", {{"Co", 1}, {"Kod", a}, {"URL", "example.org/a?x=\"1\""}});
    put(db(), "Odkazy", {{"Co", 1}, {"Kod", b}, {"URL", "javascript:alert(1)"}});
    okno->MOdkazy->setChecked(true);
    aktivuj();
    EXPECT_EQ(g().cells(1, radekTymu(a)),
              QStringLiteral("<a href=\"http://example.org/a?x=&quot;1&quot;\">A&amp;B</a>"));
    EXPECT_EQ(g().cells(1, radekTymu(b)), QStringLiteral("C"));
    EXPECT_EQ(okno->JmenoRadku(radekTymu(b)), QStringLiteral("C"));
}

TEST_F(PoradiOknoTest, SummaryWindowShowsPercentAndPanels)
{
    newSeason(Scheme3);
    const int a = team("A"), b = team("B");
    // A wins 1:0 and 2:0, draws 1:1 and 0:0 and loses 0:3. That makes 3 + 3 + 1 + 1 = 8 points and
    // goals of 4:4.
    match(a, b, 1, 1, 0);
    match(b, a, 2, 1, 1);
    match(a, b, 3, 2, 0);
    match(b, a, 4, 3, 0);
    match(a, b, 5, 0, 0);
    aktivuj();
    // Seven points out of 5 x 3 = 15 are 46.67 percent, and the result is cut to 46. With no
    // matches the function returns 0, so the division by zero must not happen.
    EXPECT_EQ(UspesnostShrnuti(7, 5, 3), 46);
    EXPECT_EQ(UspesnostShrnuti(0, 0, 3), 0);
    TInfoOTymu info;
    info.ZobrazTym(*okno->BufPomTymy->VratInfoOTymuPodleKodu(a), false, false, false);
    EXPECT_EQ(info.Hodnota(QStringLiteral("CBod"))->text(), QStringLiteral("8"));
    // Eight points out of 15 are 53.3 percent.
    EXPECT_EQ(info.Hodnota(QStringLiteral("CUsp"))->text(), QStringLiteral("53%"));
    EXPECT_EQ(info.Hodnota(QStringLiteral("CSko"))->text(), QStringLiteral("4:4"));
    // The window is never shown, so isVisible would be false for each panel. With isHidden the
    // test sees whether a panel was hidden on purpose.
    EXPECT_TRUE(info.Doma->isHidden());
    EXPECT_TRUE(info.Venku->isHidden());
    // The second window gets a team without matches, and its home panel is switched on by the
    // first flag.
    TInfoOTymu prazdne;
    newSeason(Scheme3);
    team("X");
    aktivuj();
    prazdne.ZobrazTym(*okno->BufPomTymy->VratInfoOTymuPodleKodu(names.key(QStringLiteral("X"))), true, false, false);
    EXPECT_EQ(prazdne.Hodnota(QStringLiteral("CUsp"))->text(), QStringLiteral("0%"));
    EXPECT_FALSE(prazdne.Doma->isHidden());
}

TEST_F(PoradiOknoTest, TeamCommandsOpenTheTeamWindowsForTheSelectedRow)
{
    newSeason(Scheme3);
    const int a = team("Alfa"), b = team("Beta");
    match(a, b, 1, 2, 1);
    aktivuj();
    EXPECT_TRUE(okno->MProtiVsem->isEnabled());
    EXPECT_TRUE(okno->MKalendar->isEnabled());
    // The command for links stays disabled while no links window is registered.
    EXPECT_FALSE(okno->Otmu1->isEnabled());
    // Without a current row nothing opens.
    okno->MProtiVsem->trigger();
    EXPECT_EQ(ExistingForm(ZapasyTymuFormNumber), nullptr);
    g().setCurrentCell(1, radekTymu(b));
    okno->MProtiVsem->trigger();
    auto* zapasy = dynamic_cast<TZapasyTymuOkno*>(ExistingForm(ZapasyTymuFormNumber));
    ASSERT_TRUE(zapasy);
    EXPECT_EQ(zapasy->KodTymu, b);
    EXPECT_EQ(ExistingForm(ZapasyTymuFormNumber)->windowTitle(), QStringLiteral("Beta (Liga 1)"));
    okno->MKalendar->trigger();
    auto* kalendar = dynamic_cast<TKalendarTymuOkno*>(ExistingForm(KalendarTymuFormNumber));
    ASSERT_TRUE(kalendar);
    EXPECT_EQ(kalendar->KodTymu, b);
    EXPECT_EQ(kalendar->Tym, QStringLiteral("Beta"));
    EXPECT_EQ(kalendar->KSoutezi, s);
    // Hiding is enough here, as TearDown deletes both windows by their form numbers.
    ExistingForm(ZapasyTymuFormNumber)->hide();
    ExistingForm(KalendarTymuFormNumber)->hide();
}

TEST_F(PoradiOknoTest, HtmlTableEscapesNamesSpacesGoalsAgainstAndBoldsTheTwoTeams)
{
    newSeason(Scheme3);
    seasonField("Tip0", true);
    const int a = team("A&B <x>"), b = team("Beta");
    // B wins 7:0, so A has a ":7" to write. The grid keeps it without a space, while the page must
    // have ": 7".
    match(a, b, 1, 0, 7);
    aktivuj();
    EXPECT_EQ(okno->SloupecBodu(), hlavicky().indexOf(QStringLiteral("Body")));
    // An unknown header gives column 0, not -1.
    EXPECT_EQ(okno->SloupecPodleNadpisu(QStringLiteral("nic")), 0);
    okno->ZvyraznitHTML = true;
    // Bold names need both the flag and a team code. Only Beta's code is set, so the cell of A&B
    // must stay plain.
    okno->XT1 = b;
    QString html;
    QTextStream f(&html);
    okno->HTMLTabulka(f, QStringLiteral("Tabulka <1>"), false);
    // The stream buffers its output, so it is flushed before the string is read.
    f.flush();
    EXPECT_TRUE(html.startsWith(QStringLiteral("<div align=center>\n<p class=v>Tabulka &lt;1&gt;\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("width=90%>")));
    EXPECT_FALSE(html.contains(QStringLiteral("+P")));
    EXPECT_TRUE(html.contains(QStringLiteral("<th></th><th>Tým</th><th>Záp</th><th>+</th><th>=</th><th>-</th>"
                                             "<th>Dali</th><th>Dost</th><th>Body</th>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=bl>A&amp;B &lt;x&gt;</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=bl>: 7</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=al><b>Beta</b></td>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</table>\n</div>\n</p>\n")));
}

TEST_F(PoradiOknoTest, PrintTitleAndZoneLinesOfThePrintedRows)
{
    newSeason(Scheme3);
    for (int i = 0; i < 6; ++i)
        team(QStringLiteral("T%1").arg(i));
    aktivuj();
    stranka(StrDivaci);
    // The limits are set directly and nothing is computed again. The title is made from these
    // fields and from the chosen view.
    okno->OOmezDat = true;
    okno->OOdDat = int(day(2025, 3, 1));
    okno->ODoDat = int(day(2025, 3, 31));
    EXPECT_EQ(okno->TitulekTisku(), QStringLiteral("Tabulka - Liga 1 - podle diváků (od 1.3.2025 do 31.3.2025)"));
    okno->OOmezDat = false;
    stranka(StrStandard);
    // For six teams the first value puts a line below row 1 and the third one, counted from the
    // bottom, a line below row 5. The two zones of size 0 add none.
    Ses().Choice.TableZones = {1, 0, 1, 0};
    QList<int> cary;
    for (int r = 1; r <= 6; ++r)
        if (okno->CaraPoRadku(r))
            cary << r;
    EXPECT_EQ(cary, (QList<int>{1, 5}));
    // The template's cells are numbered from 1, so X[1] is the place and X[2] the team. RadekTisku
    // then overwrites their texts with those of the row.
    TRadekTisku co = okno->SablonaTisku();
    EXPECT_EQ(co.Nazev, QStringLiteral("Tabulka soutěže"));
    EXPECT_EQ(co.X[2].Nadpis, QStringLiteral("Tým"));
    ASSERT_TRUE(okno->RadekTisku(1, co));
    EXPECT_EQ(co.X[1].Nadpis, QStringLiteral("1."));
    // Row 7 is past the last of the six teams. The false result is what ends a loop over the rows.
    EXPECT_FALSE(okno->RadekTisku(7, co));
}

TEST_F(PoradiOknoTest, FirstPrintPreviewsAtOnceWithEveryTeamNameWhole)
{
    newSeason(Scheme3);
    seasonField("Tip0", true);
    const QStringList jmena = {QStringLiteral("Borussia Mönchengladbach"), QStringLiteral("Bayern München (GER)"),
                               QStringLiteral("1. FC Union Berlin"), QStringLiteral("TSG 1899 Hoffenheim"),
                               QStringLiteral("Köln")};
    std::vector<int> t;
    for (const QString& j : jmena)
        t.push_back(team(j));
    // Each pair meets twice, once on either ground, which makes 20 matches on different days. The
    // remainders give scores that vary but are the same in each run.
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = 0; j < t.size(); ++j)
            if (i != j)
                match(t[i], t[j], int(i * 5 + j + 1), int(i + j) % 5, int(i * 2 + j) % 3);
    aktivuj();
    // Without a template file this is a first print, and that is the case under test.
    ASSERT_FALSE(QFile::exists(PrintTemplateFile()));

    TRadekTisku predloha;
    // The answers are lined up before the print starts, because the command does not return until
    // its dialogs are closed. They are used in this order: the print dialog, the preview, and the
    // print dialog again.
    DialogResponder dialogs;   // no "not formatted yet" message, no forced format editor
    dialogs.expectModal([](QWidget* w) {
               auto* d = qobject_cast<TPredTiskem*>(w);
               EXPECT_NE(d, nullptr);
               if (d)
                   d->BitBtn4->click();   // preview
               return 0;
           })
        .expectModal([&](QWidget* w) {
            auto* p = qobject_cast<TUkazkaPredTiskem*>(w);
            EXPECT_NE(p, nullptr);
            if (!p)
                return 0;
            EXPECT_TRUE(p->BFormat->isVisibleTo(p));   // the format editor is offered
            // The template is copied while the preview is open, as it belongs to the print job,
            // which ends before the columns are measured.
            predloha = CurrentPrintJob->Predloha;
            p->Obraz.save(TestPicture(QStringLiteral("poradi_nahled.png")));
            p->BZavrit->click();
            return 0;
        })
        .expectModal([](QWidget* w) {
            if (auto* d = qobject_cast<TPredTiskem*>(w))
                d->BitBtn3->click();   // back: nothing printed
            return 0;
        });
    okno->TlTiskClick();
    // This fails if one of the three expected dialogs did not appear.
    dialogs.verify();
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());
    EndPrintJob();

    // Every team name and every number fits its column in the font the page is drawn with.
    const PrintDevice& dev = PrinterDevice();
    const double teckyNaCm = dev.dpiX() / 2.53;
    auto sirkaTextu = [&](const TBunkaTisku& sloupec, const QString& text) {
        QFont f(sloupec.JFont.Name);
        // A point is 1/72 of an inch, so the pixel size follows from the device's resolution: 10
        // points at 600 dots per inch give 83. Measuring in the screen's resolution would give
        // other widths.
        f.setPixelSize(int(std::lround(sloupec.JFont.Size * dev.dpiY() / 72.0)));
        return QFontMetricsF(f).horizontalAdvance(text);
    };
    const TRadekTisku co = okno->SablonaTisku();
    ASSERT_GE(predloha.Pocet, co.Pocet);
    for (int c = 0; c < co.Pocet; ++c) {
        int k = -1;
        // Columns are matched by their identity and not by position, since the template may hold
        // more columns than this view prints.
        ASSERT_TRUE(FindTemplateColumn(predloha, co.X[c + 1].Sloupec, k)) << c;
        const TBunkaTisku& sloupec = predloha.X[k];
        for (int r = 1; r < g().rowCount(); ++r) {
            // RadekTisku writes into the row it is given, so each row starts from a new copy of
            // the template.
            TRadekTisku radek = co;
            ASSERT_TRUE(okno->RadekTisku(r, radek));
            const QString text = radek.X[c + 1].Nadpis;
            // The text is measured in dots and the column in centimetres, so the width is
            // converted before the comparison.
            EXPECT_LE(sirkaTextu(sloupec, text), sloupec.Sirka * teckyNaCm)
                << text.toStdString() << " in a column of " << sloupec.Sirka << " cm";
        }
    }
    int tym = -1;
    ASSERT_TRUE(FindTemplateColumn(predloha, QStringLiteral("Tým"), tym));
    EXPECT_GT(predloha.X[tym].Sirka, 2.5);
}

TEST_F(PoradiOknoTest, GroupPageInBoldModeWithoutASharedGroupHoldsTheWholeTable)
{
    newSeason(Scheme3);
    const int a = team("A"), b = team("B"), c = team("C");
    match(a, b, 1, 1, 0);
    match(b, c, 2, 1, 0);
    auto skupina = [&](const char* jmeno, std::initializer_list<int> tymy) {
        // The generated key of the group is needed at once for its team rows.
        const int kod = put(db(), "Skupiny", {{"Soutez", s}, {"Skupina", jmeno}, {"KCasti", -2}}, "Kod");
        for (int t : tymy)
            put(db(), "SkupTymy", {{"KodSkupiny", kod}, {"KodTymu", t}});
    };
    // C is in both groups, while A and B have no group in common. Selecting A and B therefore
    // leaves no group to write.
    skupina("Sk1", {a, c});
    skupina("Sk2", {b, c});
    aktivuj();
    // The list holds the entry for all teams and the two groups.
    ASSERT_EQ(okno->Filtry->count(), 3);
    const QString soubor = folder() + QStringLiteral("/tab.htm");
    // No selection: every group.
    ASSERT_TRUE(okno->ZapisStrankuSkupin(soubor));
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The page is written in windows-1250, as its header says, so it has to be decoded before it
    // is compared with Unicode texts.
    QString html = ztext::fromCp1250(f.readAll());
    // The same file object is opened again after the second write, so it must be closed here.
    f.close();
    EXPECT_TRUE(html.contains(QStringLiteral("charset=windows-1250")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p class=v>Sk1")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p class=v>Sk2")));
    // A and B selected share no group: only the whole table, in bold rows.
    okno->Filtry->setCurrentIndex(0);
    g().selectRow(radekTymu(a));
    g().selectRow(radekTymu(b));
    ASSERT_TRUE(okno->ZapisStrankuSkupin(soubor));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    html = ztext::fromCp1250(f.readAll());
    EXPECT_FALSE(html.contains(QStringLiteral("<p class=v>Sk")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p class=v>Všechny týmy")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>A</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>B</b>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>C</b>")));
    // The switch for bold names is set only while the page is written. If it stayed on, later
    // pages would have bold names too.
    EXPECT_FALSE(okno->ZvyraznitHTML);
}

TEST_F(PoradiOknoTest, GridScreenshot)
{
    newSeason(Scheme3);
    seasonField("Tip0", true);
    std::vector<int> t;
    for (int i = 0; i < 6; ++i)
        t.push_back(team(QStringLiteral("Tým %1").arg(i + 1)));
    // Each pair of the six teams plays home and away, with scores taken from remainders, so the
    // picture is the same in each run.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            if (i != j)
                match(t[size_t(i)], t[size_t(j)], i * 6 + j + 1, (i * 7 + j) % 4, (j * 3 + i) % 3);
    Ses().Choice.TableZones = {1, 1, 1, 0};
    okno->show();
    aktivuj();
    okno->OznacTym(t[2]);
    okno->grab().save(TestPicture(QStringLiteral("poradi_tabulka.png")));
    okno->hide();
    // The picture is only saved for viewing. The check covers the header and six team rows.
    EXPECT_EQ(g().rowCount(), 7);
}


TEST_F(PoradiOknoTest, ReportToHtmlWithoutHeadHasNoHtmlTagAndKeepsThePrintedListsInPre)
{
    newSeason(Scheme3);
    seasonField("Prostredi", true);
    const int a = team("Alfa"), b = team("Beta");
    match(a, b, 1, 2, 0);
    aktivuj();
    okno->TVHTML->setChecked(true);
    okno->HTMLH->setChecked(false);
    // Total and home are chosen and away is not, so the page must hold two tables and no "venku"
    // heading.
    okno->MSCelkem->setChecked(true);
    okno->MSDoma->setChecked(true);
    const QString soubor = folder() + QStringLiteral("/tabulka.htm");
    {
        QFile f(soubor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This text takes the place of match lists that were printed to the file earlier. The
        // inner block closes the file, so that the text is on disk before the report reads it.
        f.write("1. kolo\n");
    }
    // The report keeps what it finds in the file, wraps it in pre tags and puts the tables after
    // it.
    ASSERT_TRUE(okno->SestavaDoHTML(soubor));
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = ztext::fromCp1250(f.readAll());
    f.close();
    EXPECT_FALSE(html.contains(QStringLiteral("<html>")));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<pre>\n1. kolo\n</pre>\n<div align=center>\n<p class=v>Tabulka\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p class=v>Tabulka - doma\n")));
    EXPECT_FALSE(html.contains(QStringLiteral("Tabulka - venku")));
    // The composite report leaves the standard view, total environment and no limits.
    okno->HTMLH->setChecked(true);
    // The view and the environment are moved away from the standard first, so that the values
    // after the report show what it changed: the view stays at the standard one and the
    // environment comes back as 1.
    stranka(StrDivaci);
    okno->CBProstredi->setCurrentIndex(1);
    okno->Sestava2Click();
    EXPECT_EQ(okno->StrankaIndex(), StrStandard);
    EXPECT_EQ(okno->CBProstredi->currentIndex(), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("<html>\n<head><link rel=\"StyleSheet\""));
}

TEST_F(PoradiOknoTest, TeamPickerLimitsTheTableToTheChosenTeams)
{
    newSeason(Scheme3);
    const int a = team("Alfa"), b = team("Beta"), c = team("Gama");
    match(a, b, 1, 2, 0);
    match(b, c, 2, 2, 0);
    aktivuj();
    ASSERT_EQ(g().rowCount(), 4);
    EXPECT_TRUE(okno->AVybratTymy->isEnabled());
    okno->AVybratTymy->trigger();
    // The local v hides the fixture's member of the same name, so v->Vypoctu cannot be read from
    // here on.
    SezTymu::TSeznamTymu* v = SezTymu::Okno();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->KPoradi);
    EXPECT_EQ(v->KodSouteze, s);
    EXPECT_TRUE(okno->VyberTymuViditelny);
    // All teams are selected at the start, so a team is left out by clearing its selection.
    EXPECT_EQ(v->Vybrane().size(), 3);
    v->Seznam->item(2)->setSelected(false);   // Gama
    v->PouzijClick();
    EXPECT_EQ(g().rowCount(), 3);
    // Gama is no longer in the table, which VratIdxVTabulce reports as 0.
    EXPECT_EQ(radekTymu(c), 0);
    // Closing it brings every team back.
    v->Close();
    EXPECT_FALSE(okno->VyberTymuViditelny);
    EXPECT_EQ(g().rowCount(), 4);
    // The picker is not in TearDown's list of forms, so it is removed here.
    SezTymu::ZrusOkno();
}

TEST_F(PoradiOknoTest, CrossTableCommandOpensTheCrossTableOfTheSeason)
{
    newSeason(Scheme3);
    const int a = team("Alfa"), b = team("Beta");
    match(a, b, 1, 3, 1);
    aktivuj();
    ASSERT_TRUE(okno->AKrizovaTabulka->isEnabled());
    okno->AKrizovaTabulka->trigger();
    auto* k = ExistingFormAs<TKrizovaTabulka>(KrizovaTabulkaFormNumber);
    ASSERT_TRUE(k);
    // The first index is the column and the second the row: Alfa's row and Beta's column give the
    // score from Alfa's side.
    EXPECT_EQ(k->Tabulka->cells(2, 1), QStringLiteral("3:1"));
    // TearDown does not cover the cross table's form number, so the window is deleted here.
    delete k;
}

TEST_F(PoradiOknoTest, PlacesCommandOpensThePlaceChartOfTheSelectedTeam)
{
    // The chart form is registered by the test, because the command can open only a registered
    // form. TearDown removes the registration again.
    RegisterGrafyForm();
    newSeason(Scheme3);
    const int a = team("Alfa"), b = team("Beta"), c = team("Gama");
    match(a, b, 1, 2, 1);
    match(c, b, 8, 0, 0);
    match(b, a, 15, 3, 0);
    aktivuj();
    ASSERT_TRUE(okno->APrubeh->isEnabled());
    // No current row: nothing opens.
    okno->APrubeh->trigger();
    EXPECT_EQ(ExistingForm(GrafyFormNumber), nullptr);
    // The command works on the current row, so it is set to B, and the chart must name B and not
    // the leader.
    g().setCurrentCell(1, radekTymu(b));
    okno->APrubeh->trigger();
    auto* graf = ExistingFormAs<TGraf>(GrafyFormNumber);
    ASSERT_TRUE(graf);
    EXPECT_TRUE(graf->Sily);
    EXPECT_TRUE(graf->isVisible());
    EXPECT_EQ(graf->Typ(), TGraf::GPoradi);
    EXPECT_EQ(graf->KodTymu, b);
    EXPECT_EQ(graf->CBTym->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(graf->MinSoutez, s);
    EXPECT_TRUE(graf->Zobrazeni->isHidden());
    // The team's places after the stored tables of the season.
    EXPECT_GT(graf->SCelkem->count(), 0);
    // An activation afterwards keeps the place chart without its side buttons.
    graf->FormActivate();
    EXPECT_TRUE(graf->Zobrazeni->isHidden());
    graf->resize(860, 540);
    graf->grab().save(TestPicture(QStringLiteral("poradi-prubeh.png")));
    graf->hide();
}

TEST_F(PoradiOknoTest, PlacesCommandWithoutPlayedMatchesSaysSoAndOpensNothing)
{
    RegisterGrafyForm();
    newSeason(Scheme3);
    const int a = team("Alfa"), b = team("Beta");
    const int m = match(a, b, 1, 0, 0);
    // The match is in the season but not played. The table can still be shown, yet there is
    // nothing to draw.
    setMatch(m, "Odehrano", false);
    aktivuj();
    g().setCurrentCell(1, 1);
    DialogResponder dialogs;
    // The message is announced before the command runs, because the command shows it during its
    // own call.
    dialogs.expectMessage(QStringLiteral("Nejsou odehrány žádné zápasy."));
    okno->APrubeh->trigger();
    EXPECT_EQ(ExistingForm(GrafyFormNumber), nullptr);
}

TEST_F(PoradiOknoTest, MatchesCommandHandsTheListTheTeamTheLimitsAndTheEnvironment)
{
    // QPointer turns null when the window is deleted, so the checks do not read a dead object. The
    // factory refers to this local variable, and TearDown replaces the factory after the test.
    QPointer<SeznamZTabulky> seznam;
    RegisterFormFactory(SeznamZapasuFormNumber, [&seznam] {
        seznam = new SeznamZTabulky;
        return seznam.data();
    });
    newSeason(Scheme3);
    seasonField("Prostredi", true);
    seasonField("Kola", true);
    const int a = team("Alfa"), b = team("Beta");
    for (int k = 1; k <= 4; ++k)
        match(k % 2 ? a : b, k % 2 ? b : a, k, 1, 0, k);
    aktivuj();
    ASSERT_TRUE(okno->MZapasy->isEnabled());
    okno->OOmezKol = true;
    okno->OOdKol = 2;
    okno->ODoKol = 3;
    // The date limit is off, but its bounds are filled in. They must reach the list unchanged
    // together with the false flag, and the upper date must also arrive as HorniDatum.
    okno->OOmezDat = false;
    okno->OOdDat = int(dnes) - 99;
    okno->ODoDat = int(dnes) - 97;
    struct Pripad { int prostredi, omez; };
    // The list numbers the environments one higher than the box on the table: 0, 1 and 2 become 1,
    // 2 and 3.
    for (const Pripad p : {Pripad{0, 1}, Pripad{1, 2}, Pripad{2, 3}}) {
        SCOPED_TRACE(p.prostredi);
        okno->CBProstredi->setCurrentIndex(p.prostredi);
        // The row is looked up again after each change of environment, since the order of the
        // teams may differ.
        g().setCurrentCell(1, radekTymu(b));
        okno->MZapasy->trigger();
        ASSERT_TRUE(seznam);
        EXPECT_TRUE(seznam->isVisible());
        EXPECT_EQ(seznam->tym, QStringLiteral("Beta"));
        EXPECT_EQ(seznam->kod, b);
        EXPECT_EQ(seznam->omez, p.omez);
        EXPECT_EQ(seznam->limity, std::make_tuple(false, int(dnes) - 99, int(dnes) - 97, true, 2, 3));
        EXPECT_EQ(seznam->horni, int(dnes) - 97);
    }
    // The double click on a row does the same.
    seznam->kod = 0;
    g().setCurrentCell(1, radekTymu(a));
    // Here the row comes first and the column second, the reverse of cells.
    g().onDblClickCell(radekTymu(a), 1);
    EXPECT_EQ(seznam->kod, a);
    delete seznam.data();
}

TEST_F(PoradiOknoTest, SquadAndSeriesCommandsTellTheirWindowsTheTeamAndTheSeason)
{
    // The factory writes to this local variable, so it must be unregistered before the test ends.
    QPointer<KlubZTabulky> klub;
    RegisterFormFactory(OTymuFormNumber, [&klub] {
        klub = new KlubZTabulky;
        return klub.data();
    });
    RegisterTabSerialuForm();
    newSeason(Scheme3);
    seasonField("CoZadat", 1 << 8);   // the season records its players
    const int a = team("Alfa"), b = team("Beta");
    match(a, b, 1, 2, 1);
    aktivuj();
    ASSERT_TRUE(okno->Sestava1->isEnabled());
    g().setCurrentCell(1, radekTymu(b));
    okno->Sestava1->trigger();
    ASSERT_TRUE(klub);
    EXPECT_FALSE(klub->JednaSOutez);
    EXPECT_EQ(klub->KodTymu, b);
    EXPECT_EQ(klub->KodSport, 301);
    // One trigger must activate the window exactly once, after the team and the sport have been
    // set.
    EXPECT_EQ(klub->aktivovano, 1);
    EXPECT_TRUE(klub->isVisible());
    okno->ASerial->trigger();
    auto* serial = ExistingFormAs<TFTabSerialu>(TabSerialuFormNumber);
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->TedSoutez, s);
    serial->hide();
    // Neither of these two windows is in TearDown's list, so the test deletes them and empties
    // both factories itself.
    delete serial;
    delete klub.data();
    RegisterFormFactory(OTymuFormNumber, {});
    RegisterFormFactory(TabSerialuFormNumber, {});
}

TEST_F(PoradiOknoTest, RoundReportSetsTheListsRankFromTheSetting)
{
    QPointer<SeznamZTabulky> seznam;
    RegisterFormFactory(SeznamZapasuFormNumber, [&seznam] {
        seznam = new SeznamZTabulky;
        return seznam.data();
    });
    newSeason(Scheme3);
    const int a = team("Alfa"), b = team("Beta");
    match(a, b, 1, 1, 0);
    aktivuj();
    okno->MPoslK->setChecked(true);
    okno->MDKolo->setChecked(false);
    okno->TVHTML->setChecked(true);   // written to tabulka.htm, nothing printed
    // The report writes into the session's data folder, so the folder is pointed at the test's own
    // one and put back at the end.
    const TFolders slozky = Ses().Folders;
    Ses().Folders.Data = folder();
    const bool puvodni = Ses().Settings.ZobrPoradi;
    // Both values of the setting are tried on the same list window, so a rank left over from the
    // first report would show in the second.
    for (bool zobrPoradi : {true, false}) {
        Ses().Settings.ZobrPoradi = zobrPoradi;
        PrintFinished = true;   // a new job, written into this data folder
        okno->TiskniSestavu();
        ASSERT_TRUE(seznam);
        EXPECT_EQ(seznam->rank, zobrPoradi ? 1 : 0);
    }
    // Two entries mean that each report asked the list for its lines once.
    EXPECT_EQ(seznam->sestavy, (QList<bool>{false, false}));
    Ses().Settings.ZobrPoradi = puvodni;
    Ses().Folders = slozky;
    delete seznam.data();
}

TEST_F(PoradiOknoTest, LastResultsHeaderSortsByTheSeventhColumnFromTheEnd)
{
    newSeason(Scheme3);
    seasonField("Tip0", true);
    const int a = team("A"), b = team("B"), c = team("C");
    // B has 4 points, A 3 and C 1, while by goals scored the order is B 6, C 5 and A 2.
    match(a, b, 1, 0, 1);
    match(c, a, 2, 0, 2);
    match(b, c, 3, 5, 5);
    aktivuj();
    ASSERT_TRUE(okno->CBPoslZap->isChecked());
    // The last six columns hold the results, so the seventh from the end is the one just before
    // them, which is "Body" in this view.
    const int sedmy = g().colCount() - 7;
    // Sorting by another column first makes sure that the click on "3" really changes the sort
    // column.
    klikni(QStringLiteral("Dali"));
    EXPECT_EQ(setrizeno(), QStringLiteral("Dali"));
    klikni(QStringLiteral("3"));
    EXPECT_EQ(okno->Setrizeno, sedmy);
    EXPECT_EQ(setrizeno(), g().cells(sedmy, 0));
    EXPECT_EQ(setrizeno(), QStringLiteral("Body"));
    EXPECT_EQ(g().cells(1, 1), QStringLiteral("B"));
}

}  // namespace

namespace {

// The links window as the table's "O zespole" and "O rozgrywce" prepare it.
class OdkazyZTabulky : public QWidget, public TOdkazyIntOkno {
public:
    // The table sets Co, Kod and Titul before it calls this, so the call records them together
    // with its argument.
    void Zobraz(bool Klikej) override { volano.append({Co, Kod, Titul, Klikej}); }
    QList<std::tuple<int, int, QString, bool>> volano;
};

TEST_F(PoradiOknoTest, LinksOfTheTeamAndOfTheCompetition)
{
    newSeason(Scheme3, 26, 301, 77);
    const int a = team("Alfa"), b = team("Beta");
    match(a, b, 1, 2, 1);
    aktivuj();
    EXPECT_FALSE(okno->Osouti1->isEnabled());   // no links window registered here
    OdkazyZTabulky* odkazy = nullptr;
    RegisterFormFactory(OdkazyIntFormNumber, [&odkazy] { return odkazy = new OdkazyZTabulky; });
    // The commands were enabled or disabled before the links window was registered, so their state
    // is worked out again.
    okno->NastavDostupnost();
    EXPECT_TRUE(okno->Otmu1->isEnabled());
    EXPECT_TRUE(okno->Osouti1->isEnabled());
    okno->Otmu1->trigger();   // no team selected: nothing
    // The factory has not run, which shows that the command returned before it looked for a
    // window.
    EXPECT_EQ(odkazy, nullptr);
    g().setCurrentCell(1, radekTymu(b));
    okno->Otmu1->trigger();
    okno->Osouti1->trigger();
    ASSERT_NE(odkazy, nullptr);
    // The team is passed as kind 1 with its own code. The competition is passed as kind 4 with 77,
    // the number given to newSeason, and not with the code of the season.
    EXPECT_EQ(odkazy->volano, (QList<std::tuple<int, int, QString, bool>>{{1, b, QStringLiteral("Beta"), true},
                                                                          {4, 77, QStringLiteral("Liga 1"), true}}));
    // The links window is outside TearDown's list, and its factory refers to a local variable, so
    // both are removed here.
    delete ExistingForm(OdkazyIntFormNumber);
    RegisterFormFactory(OdkazyIntFormNumber, {});
}

}  // namespace
