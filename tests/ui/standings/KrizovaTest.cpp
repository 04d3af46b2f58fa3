// The cross table over a small season: the grid's cells and tags, the series view, groups,
// saving typed results as matches and the HTML table.
#include "domain/standings/StandingsFixture.h"

#include "ui/FormRegistry.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/Krizova.h"
#include "ui/standings/SezTymu.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QCheckBox>
#include <QToolButton>

namespace {


// Opens the cross table over a four-team season and reads its grid back: texts, tags, colours and
// headings. SetUp makes the season and the teams, a test stores its matches, and otevri() then
// creates the window and loads them. Later changes of an option go through prepni(), which fills
// the grid again. Cells hold the texts, while the tags beside them hold match keys, negative where
// a match is shown from the visitor's side. The fixture KrizovaUlozeniTest builds on this one to
// type results and save them as matches.
class KrizovaTest : public StandingsTest {
protected:
    void SetUp() override
    {
        StandingsTest::SetUp();
        SousedeSoutezi.AktualniSoutez = [this] { return s; };
        newSeason(Scheme3);
        seasonField("Prostredi", true);
        a = team("Alfa");
        b = team("Beta");
        c = team("Gama");
        d = team("Delta");
    }
    void TearDown() override
    {
        // The window goes first and the team picker after it, while the season hook and the base
        // fixture are still in place.
        okno.reset();
        SezTymu::ZrusOkno();
        SousedeSoutezi.AktualniSoutez = nullptr;
        StandingsTest::TearDown();
    }
    TKrizovaTabulka& otevri()
    {
        // A second call replaces the window, which the tests use to see stored data read afresh.
        okno = std::make_unique<TKrizovaTabulka>();
        okno->resize(800, 500);
        okno->Aktivuj();
        return *okno;
    }
    StringGrid& g() { return *okno->Tabulka; }
    // Cell of the home team's row and the away team's column.
    QString bunka(int dom, int hos) { return g().cells(okno->IndexTymu(hos), okno->IndexTymu(dom)); }
    // Key of the match behind a cell, at the same place as bunka(). StringGrid takes the column
    // first, so the visitor's index comes before the home team's.
    qintptr tag(int dom, int hos) { return g().objects(okno->IndexTymu(hos), okno->IndexTymu(dom)); }
    // setChecked does not emit triggered, so the grid is filled by hand after the option changes.
    void prepni(QAction* akce, bool zap)
    {
        akce->setChecked(zap);
        okno->VyplnTabulku();
    }
    int a = 0, b = 0, c = 0, d = 0;
    std::unique_ptr<TKrizovaTabulka> okno;
};

TEST_F(KrizovaTest, SquareOfResultsWithDatesDiagonalAndAlphabeticalOrder)
{
    const int m1 = match(a, b, 1, 2, 0);
    match(a, b, 5, 1, 1);
    const int f = addMatch(s, c, d, day(2024, 3, 15));
    otevri();
    EXPECT_EQ(okno->Caption(), QStringLiteral("Křížová tabulka - Liga 1"));
    // Alfa, Beta, Delta, Gama.
    EXPECT_EQ(g().rowCount(), 5);
    // Four teams and one heading make 5 rows and 5 columns.
    EXPECT_EQ(g().colCount(), 5);
    EXPECT_EQ(g().cells(0, 1), QStringLiteral("Alfa"));
    EXPECT_EQ(g().cells(0, 3), QStringLiteral("Delta"));
    EXPECT_EQ(g().cells(4, 0), QStringLiteral("Gama"));
    EXPECT_EQ(g().objects(4, 0), c);
    // Two matches of the same pairing share one cell, in the order of their dates.
    EXPECT_EQ(bunka(a, b), QStringLiteral("2:0, 1:1"));
    EXPECT_GT(tag(a, b), m1);  // the last match placed there
    EXPECT_EQ(bunka(b, a), QString());  // home and away are told apart: no mirror
    EXPECT_EQ(bunka(c, d), QStringLiteral("15.3."));
    EXPECT_EQ(tag(c, d), f);
    // The look is asked for by column and row as well: Delta's column, Gama's row. A date stands
    // out from a result by its blue italic text.
    const GridCell datum = g().cellLook(okno->IndexTymu(d), okno->IndexTymu(c));
    EXPECT_EQ(datum.fontColor, QColor(0, 0, 255));
    EXPECT_TRUE(datum.font.italic());
    EXPECT_EQ(bunka(a, a), QStringLiteral("  *"));
    // The cell keeps its star as text but displays nothing; the grey background marks the
    // diagonal.
    EXPECT_EQ(g().displayText(1, 1), QString());
    EXPECT_EQ(g().cellLook(1, 1).background, QColor(102, 102, 102));
    // Numbering.
    prepni(okno->CislovatTymy, true);
    EXPECT_EQ(g().cells(0, 1), QStringLiteral(" 1 Alfa"));
    // A column heading shrinks to the number, while the row heading keeps the name behind it.
    EXPECT_EQ(g().cells(2, 0), QStringLiteral(" 2"));
    // Without dates of fixtures.
    prepni(okno->MDatum, false);
    EXPECT_EQ(bunka(c, d), QString());
}

TEST_F(KrizovaTest, ExtraTimeMarkOnlyWhereTheCompetitionHasExtraTime)
{
    // The last argument is the result byte: the extra-time bit 0x08 is set beside the result 1.
    match(a, b, 1, 3, 2, 1, 1 | 0x08);
    otevri();
    EXPECT_EQ(bunka(a, b), QStringLiteral("3:2"));
    seasonField("Prodlouzeni", true);
    // The season's code has not changed, so MinSoutez is set to 0 to have Aktivuj read the season
    // again with its new field.
    okno->MinSoutez = 0;
    okno->Aktivuj();
    EXPECT_EQ(bunka(a, b), QStringLiteral("3:2P"));
}

TEST_F(KrizovaTest, WithoutHomeAndAwayEachMatchIsMirroredWithANegativeTag)
{
    seasonField("Prostredi", false);
    const int m = match(a, b, 1, 2, 1);
    otevri();
    EXPECT_EQ(bunka(a, b), QStringLiteral("2:1"));
    EXPECT_EQ(tag(a, b), m);
    EXPECT_EQ(bunka(b, a), QStringLiteral("1:2"));
    // The mirrored cell leads to the same match; the minus sign says that its score is turned
    // round.
    EXPECT_EQ(tag(b, a), -m);
    // Two rows per team only where home and away are told apart.
    prepni(okno->Rad2, true);
    okno->Rad2->trigger();
    EXPECT_FALSE(okno->Rad2->isChecked());
}

TEST_F(KrizovaTest, TwoRowsPerTeamHomeRowAndAwayRow)
{
    const int m = match(a, b, 1, 2, 1);
    otevri();
    prepni(okno->Rad2, true);
    // One heading and two rows for each of four teams: 1 + 2 * 4 = 9. Team i has its home row at
    // 2i - 1 and its away row at 2i, so Beta, the second, has rows 3 and 4. The columns stay one
    // per team.
    EXPECT_EQ(g().rowCount(), 9);
    EXPECT_EQ(g().cells(0, 1), QStringLiteral("Alfa"));
    EXPECT_EQ(g().cells(0, 2), QStringLiteral("   venku"));
    // Alfa's home row, Beta's column; Beta's away row (4), Alfa's column.
    EXPECT_EQ(g().cells(2, 1), QStringLiteral("2:1"));
    EXPECT_EQ(g().cells(1, 4), QStringLiteral("1:2"));
    EXPECT_EQ(g().objects(1, 4), -m);
    // The away row has the diagonal star too.
    EXPECT_EQ(g().cells(1, 2), QStringLiteral("  *"));
    prepni(okno->CislovatTymy, true);
    EXPECT_EQ(g().cells(0, 3), QStringLiteral(" 2 Beta"));
    // Numbers count teams, not rows: Beta is 2 although it starts in row 3, and away rows get no
    // number.
    EXPECT_EQ(g().cells(0, 4), QStringLiteral("   venku"));
    // The hint of the away row gives the stored score.
    EXPECT_EQ(okno->Napoveda(1, 4), ztext::formatDate(dnes - 99) + QStringLiteral(" Alfa - Beta 2:1"));
}

TEST_F(KrizovaTest, GroupShowsItsTeamsAndTheMatchesOfItsPart)
{
    put(db(), "Casti", {{"Cast", QStringLiteral("Základ")}, {"KodSouteze", s}, {"Kod", 7}});
    // The group points to part 7 through KCasti. A match belongs to the group's view by its teams
    // and by its part, so both are set up here.
    const int sk = put(db(), "Skupiny", {{"Soutez", s}, {"Skupina", QStringLiteral("A")}, {"KCasti", 7}}, "Kod");
    put(db(), "SkupTymy", {{"KodSkupiny", sk}, {"KodTymu", a}});
    put(db(), "SkupTymy", {{"KodSkupiny", sk}, {"KodTymu", c}});
    const int m = match(a, c, 1, 1, 0);
    // The part is stored as one byte, hence ByteVariant and not a plain number.
    setMatch(m, "Casti", ByteVariant(7));
    match(c, a, 2, 3, 3);   // another part
    match(a, b, 3, 4, 4);
    otevri();
    EXPECT_TRUE(okno->CBSkupina->isVisibleTo(okno.get()));
    EXPECT_EQ(okno->CBSkupina->count(), 2);
    // Entry 0 is the whole season, entry 1 the group. Choosing it fills the grid again without a
    // further call.
    okno->CBSkupina->setCurrentIndex(1);
    EXPECT_EQ(g().rowCount(), 3);
    EXPECT_EQ(g().cells(0, 1), QStringLiteral("Alfa"));
    EXPECT_EQ(g().cells(0, 2), QStringLiteral("Gama"));
    EXPECT_EQ(bunka(a, c), QStringLiteral("1:0"));
    // The 3:3 of the same two teams stays out, because it has no mark of part 7.
    EXPECT_EQ(bunka(c, a), QString());
    // Ordering by placing is not offered while a group is shown.
    EXPECT_FALSE(okno->DleUmisteni->isEnabled());
}

TEST_F(KrizovaTest, SeasonWithoutGroupsHidesTheGroupBox)
{
    otevri();
    EXPECT_FALSE(okno->CBSkupina->isVisibleTo(okno.get()));
    EXPECT_FALSE(okno->LSkupina->isVisibleTo(okno.get()));
}

// In this view a row is one team's run of matches and a column is the number of the match in that
// run, or a date. Results are turned to the row's team.
TEST_F(KrizovaTest, SeriesViewRunsOfResultsAwayOnlyFromColumnOne)
{
    match(a, b, 1, 2, 0);
    match(c, a, 2, 1, 3);
    match(a, d, 3, 0, 0);
    match(b, c, 4, 1, 1);
    otevri();
    okno->Serie->setChecked(true);
    okno->SerieClick();
    EXPECT_TRUE(okno->CBSerie->isVisibleTo(okno.get()));
    const int ra = okno->IndexTymu(a);
    EXPECT_EQ(g().cells(1, ra), QStringLiteral("2:0"));
    // Gama lost 1:3 at home to Alfa, so Alfa's row shows 3:1 and the tag is negative for the away
    // match.
    EXPECT_EQ(g().cells(2, ra), QStringLiteral("3:1"));
    EXPECT_EQ(g().objects(2, ra) < 0, true);
    EXPECT_EQ(g().cells(3, ra), QStringLiteral("0:0"));
    EXPECT_EQ(g().cells(1, 0), QStringLiteral("1"));
    // Wins green, losses red.
    EXPECT_EQ(g().cellLook(1, ra).background, QColor(0, 128, 0));
    EXPECT_EQ(g().cellLook(1, okno->IndexTymu(b)).background, QColor(255, 0, 0));
    okno->CBSerie->setCurrentIndex(2);   // away matches only
    // With home matches left out the run closes up: Alfa's one away match moves from column 2 to
    // column 1.
    EXPECT_EQ(g().cells(1, ra), QStringLiteral("3:1"));
    EXPECT_EQ(g().cells(2, ra), QString());
    EXPECT_EQ(g().cells(1, okno->IndexTymu(b)), QStringLiteral("0:2"));
    // By date: every match date has its column.
    okno->CBSerie->setCurrentIndex(0);
    prepni(okno->MSDat, true);
    // Four different match dates and the heading column.
    EXPECT_EQ(g().colCount(), 5);
    // The heading is the day and month without the year. Match day 2 is dnes - 98, as day 1 is
    // dnes - 99.
    EXPECT_EQ(g().cells(2, 0), ztext::formatDate(dnes - 98).section(QLatin1Char('.'), 0, 1) + QLatin1Char('.'));
    EXPECT_EQ(g().cells(2, ra), QStringLiteral("3:1"));
    // Beta's match of day 4 stands in column 4 though it is Beta's second, so a run by date keeps
    // its gaps.
    EXPECT_EQ(g().cells(4, okno->IndexTymu(b)), QStringLiteral("1:1"));
}

TEST_F(KrizovaTest, PickerLimitsTheSeriesViewToTheChosenTeams)
{
    match(a, b, 1, 2, 0);
    match(c, d, 2, 1, 3);
    otevri();
    okno->Serie->setChecked(true);
    okno->SerieClick();
    okno->STymu->setChecked(true);
    okno->STymuClick();
    SezTymu::TSeznamTymu* v = SezTymu::Okno();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Seznam->count(), 4);
    EXPECT_FALSE(v->KPoradi);
    RegisterKrizovaTabulkaForm();
    // Everything is deselected first, and the two teams are then found by name, so the test does
    // not rely on the order of the list.
    v->VybratVse(false);
    for (int i = 0; i < v->Seznam->count(); ++i)
        if (v->Seznam->item(i)->text() == QStringLiteral("Gama") || v->Seznam->item(i)->text() == QStringLiteral("Delta"))
            v->Seznam->item(i)->setSelected(true);
    okno->VyplnTabulku();   // not in force before "Użyj"
    EXPECT_EQ(g().rowCount(), 5);
    v->pouzij = true;
    okno->VyplnTabulku();
    // The heading and two teams. Delta comes before Gama by the alphabet, and its single match
    // leaves one column beside the heading.
    ASSERT_EQ(g().rowCount(), 3);
    EXPECT_EQ(g().cells(0, 1), QStringLiteral("Delta"));
    EXPECT_EQ(g().cells(1, 1), QStringLiteral("3:1"));
    EXPECT_EQ(g().colCount(), 2);
    // Empties the registry entry made above, so that the factory does not stay for later tests.
    RegisterFormFactory(KrizovaTabulkaFormNumber, {});
}

TEST_F(KrizovaTest, UnknownPartScoreShowsQuestionMark)
{
    const int m = match(a, b, 1, 2, 1);
    // A part score is stored for the first match only. The second has none, so its cell must say
    // that the score is not known instead of showing the full result.
    put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("1")}, {"Prvni", 1}, {"Druha", 0}});
    match(c, d, 2, 0, 0);
    Ses().CurrentPartCount = 2;
    otevri();
    okno->PrvniCastZap->setChecked(true);
    okno->VyplnTabulku();
    EXPECT_EQ(bunka(c, d), QStringLiteral("?"));
}

// Adds a season in which saving asks for a round but not for a date. A test types results with
// napis() into an editable grid and answers the dialogs of the save through uloz() or its own list
// of answers, then looks at the Zapasy rows.
class KrizovaUlozeniTest : public KrizovaTest {
protected:
    void SetUp() override
    {
        KrizovaTest::SetUp();
        seasonField("Prodlouzeni", true);
        seasonField("ZadatDatum", false);
        seasonField("Kola", true);
        seasonField("Sezona", 2018);
    }
    // The editing handler is called by hand, since checking the action in code does not trigger
    // it.
    void edituj()
    {
        otevri();
        okno->MEditovat->setChecked(true);
        okno->EditovatClick();
    }
    // Writes to the cell that bunka() reads. Text typed this way is lost when the grid is filled
    // again, so the group or season has to be chosen first.
    void napis(int dom, int hos, const QString& t) { g().setCell(okno->IndexTymu(hos), okno->IndexTymu(dom), t); }
    // Answers the save dialogs in the order they come: save or not, the round, whether old matches
    // are deleted, and the last confirmation. smazat decides the third answer, mrOk to delete and
    // mrNo to keep.
    void uloz(DialogResponder& r, bool smazat)
    {
        r.expectMessage(QStringLiteral("Chcete uložit zápasy z křížové tabulky?"), mrYes)
            .expectInput(QStringLiteral("5"), true, QStringLiteral("Zadejte kolo"))
            .expectMessage(QStringLiteral("Mají se vymazat"), smazat ? mrOk : mrNo)
            .expectMessage(QStringLiteral("Opravdu chcete zápasy uložit?"), mrYes);
        okno->MUlozitClick();
    }
};

TEST_F(KrizovaUlozeniTest, TypedResultsBecomeMatchesOfOneRoundAndDay)
{
    edituj();
    napis(a, b, QStringLiteral("4:1K"));
    // One cell with two results becomes two matches, so the three cells make 1 + 2 + 1 = 4. The K
    // marks a forfeited result and the p one after extra time.
    napis(a, c, QStringLiteral("1:0,0:0"));
    napis(b, d, QStringLiteral("3:3p"));
    DialogResponder r;
    uloz(r, false);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ?"), {s}), 4);
    // The round comes from the dialog. The day was not asked for; all four matches share 6 January
    // of the season's year 2018.
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ? AND Datum = ? AND Kolo = 5 AND Odehrano"),
                    {s, day(2018, 1, 6)}),
              4);
    zdb::Query q(&db());
    q.setSql(QStringLiteral("SELECT GoluDomaci, GoluHoste, Vysledek, Det FROM Zapasy WHERE KodDom = ? AND KodHos = ?"));
    q.setParams({a, b});
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("GoluDomaci")).asInt(), 4);
    TDetZapas det;
    // The forfeit is not in the match row itself: Det is a key under which the details are read.
    Ses().Data->ZiskejDetZapasu(q.field(QStringLiteral("Det")).asInt(), det);
    EXPECT_TRUE(det.Kontumace);
    q.setParams({b, d});
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_TRUE(AfterExtraTime(uint8_t(q.field(QStringLiteral("Vysledek")).asBytes().at(0))));
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ? AND VsechnyOdehrany"), {s}), 1);
}

TEST_F(KrizovaUlozeniTest, MatchesTypedInAGroupStayInItsPart)
{
    put(db(), "Casti", {{"Cast", QStringLiteral("Základ")}, {"KodSouteze", s}, {"Kod", 7}});
    const int sk = put(db(), "Skupiny", {{"Soutez", s}, {"Skupina", QStringLiteral("A")}, {"KCasti", 7}}, "Kod");
    put(db(), "SkupTymy", {{"KodSkupiny", sk}, {"KodTymu", a}});
    put(db(), "SkupTymy", {{"KodSkupiny", sk}, {"KodTymu", c}});
    edituj();
    // The group is chosen before typing, because the change fills the grid again.
    okno->CBSkupina->setCurrentIndex(1);
    napis(a, c, QStringLiteral("2:0"));
    DialogResponder r;
    uloz(r, false);
    zdb::Query q(&db());
    q.setSql(QStringLiteral("SELECT Casti FROM Zapasy WHERE KodDom = ? AND KodHos = ?"));
    q.setParams({a, c});
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("Casti")).asBytes(), ByteVariant(7));  // one byte, as every writer stores it
    // The group's view finds the match in its part again.
    otevri();
    okno->CBSkupina->setCurrentIndex(1);
    EXPECT_EQ(bunka(a, c), QStringLiteral("2:0"));
}

TEST_F(KrizovaUlozeniTest, AnUnreadableCellStopsBeforeAnythingIsWritten)
{
    edituj();
    napis(a, b, QStringLiteral("2:0"));
    // The results test saves 1:0,0:0 as two matches; with a blank after the comma the text is
    // refused.
    napis(c, d, QStringLiteral("1:0, 2:2"));
    DialogResponder r;
    r.expectMessage(QStringLiteral("Chcete uložit"), mrYes)
        .expectInput(QStringLiteral("5"))
        .expectMessage(QStringLiteral("Mají se vymazat"), mrNo)
        .expectMessage(QStringLiteral("Opravdu"), mrYes)
        .expectMessage(QStringLiteral("Zápas Gama - Delta nemohl skončit 1:0, 2:2"));
    okno->MUlozitClick();
    // The good 2:0 of Alfa and Beta is not stored either, so the cells are checked before the
    // first match is written.
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ?"), {s}), 0);
}

TEST_F(KrizovaUlozeniTest, BadRoundAndBadDateStopTheSave)
{
    edituj();
    napis(a, b, QStringLiteral("2:0"));
    {
        DialogResponder r;
        r.expectMessage(QStringLiteral("Chcete uložit"), mrYes)
            .expectInput(QStringLiteral("pátý"))
            .expectMessage(QStringLiteral("Neplatné kolo"));
        okno->MUlozitClick();
    }
    // With this field on, the first question after the save prompt asks for a date instead of a
    // round.
    seasonField("ZadatDatum", true);
    okno->MinSoutez = 0;
    okno->Aktivuj();
    // Aktivuj has filled the grid again, so the result has to be typed once more.
    napis(a, b, QStringLiteral("2:0"));
    {
        DialogResponder r;
        r.expectMessage(QStringLiteral("Chcete uložit"), mrYes)
            .expectInput(QStringLiteral("32.13.2018"))
            .expectMessage(QStringLiteral("Neplatný datum"));
        okno->MUlozitClick();
    }
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ?"), {s}), 0);
}

TEST_F(KrizovaUlozeniTest, DeletingTheOldMatchesTakesTheirRowsAlongAndKeepsFixtures)
{
    const int stary = match(a, b, 1, 1, 0);
    // One row in each of three tables that refer to the match by Zapas; left behind, they would
    // point to a match that no longer exists.
    put(db(), "Goly", {{"Zapas", stary}, {"Tym", a}, {"Soutez", s}, {"Cas", 100}});
    put(db(), "ROZSIR", {{"Zapas", stary}, {"Kod", QStringLiteral("1")}, {"Prvni", 1}});
    put(db(), "SESTAVY", {{"Zapas", stary}, {"Tym", a}, {"Pozice", 1}, {"Hrac", 5}});
    // A fixture without a result. Deleting is meant for played matches, so it must survive the
    // save.
    const int los = addMatch(s, c, d, day(2018, 3, 15));
    edituj();
    EXPECT_EQ(bunka(a, b), QStringLiteral("1:0"));
    napis(a, b, QStringLiteral("2:2"));
    DialogResponder r;
    uloz(r, true);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("KodZapasu = ?"), {stary}), 0);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("KodZapasu = ?"), {los}), 1);
    for (const char* t : {"Goly", "ROZSIR", "SESTAVY"})
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("Zapas = ?"), {stary}), 0) << t;
    // The new match has the typed score and is a new row, as the old key is gone.
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ? AND GoluDomaci = 2 AND GoluHoste = 2"), {s}), 1);
}

TEST_F(KrizovaTest, HtmlOfTwoRowsPerTeam)
{
    match(a, b, 1, 2, 1);
    addMatch(s, c, d, day(2024, 3, 15));
    // The name has characters that HTML must escape. It also sorts before Alfa and so becomes team
    // 1 of five.
    put(db(), "Tymy", {{"Soutez", s}, {"KodTymu", addTeam(QStringLiteral("A&B <x>"))}});
    otevri();
    prepni(okno->Rad2, true);
    prepni(okno->CislovatTymy, true);
    const QString f = folder() + QStringLiteral("/kriz.htm");
    ASSERT_TRUE(okno->DoHTML(f, false, false));
    // The export writes the number in a cell of its own, and the user's numbering option is still
    // on afterwards.
    EXPECT_TRUE(okno->CislovatTymy->isChecked());
    QFile soubor(f);
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    // The file is written in code page 1250, so the bytes are converted before they are searched.
    const QString html = ztext::fromCp1250(soubor.readAll());
    EXPECT_FALSE(html.contains(QStringLiteral("<html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=ir>1</td>\n<td class=kt>A&amp;B &lt;x&gt;</td>\n<td class=kx>*</td>\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=ir>&nbsp;</td>\n<td class=kt>venku</td>\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=dt>15.3.</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=k>&nbsp;</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=k>2:1</td>")));
    // Five teams, so the heading row ends with number 5 and no sixth column follows.
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=ic>5</td>\n</tr>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<td class=ic>6</td>")));
    // A file that cannot be written is reported and the old one stays.
    DialogResponder r;
    r.expectMessage(QStringLiteral("nelze zapsat"));
    EXPECT_FALSE(okno->DoHTML(folder() + QStringLiteral("/chybi/kriz.htm"), true, false));
}

TEST_F(KrizovaTest, ImportPanelOrdersAndFillsTheGrid)
{
    otevri();
    EXPECT_FALSE(okno->Kriz->isVisibleTo(okno.get()));
    for (QChar ch : QStringLiteral("xkrz"))
        okno->KlavesaImportu(ch);
    EXPECT_TRUE(okno->Kriz->isVisibleTo(okno.get()));
    okno->MEditovat->setChecked(true);
    okno->EditovatClick();
    // Two notations are mixed on purpose: cells divided by bars with scores like 2-1, and a plain
    // run of numbers read in pairs, where 1 0 2 2 3 3 means 1:0, 2:2 and 3:3.
    okno->Kriz->setPlainText(QStringLiteral("1. Gama | * | 2-1 | 0-0 | 3-0\n2. Delta | 1-1 | * | 2-2 | 0-1\n"
                                            "3. Beta\n4. Alfa 1 0 2 2 3 3 *\n"));
    okno->BUspClick();
    // The first button reorders rows and columns alike by the names in the text; the results come
    // in with the second one.
    EXPECT_EQ(g().cells(0, 1), QStringLiteral("Gama"));
    EXPECT_EQ(g().cells(0, 2), QStringLiteral("Delta"));
    EXPECT_EQ(g().cells(0, 3), QStringLiteral("Beta"));
    EXPECT_EQ(g().cells(3, 0), QStringLiteral("Beta"));
    EXPECT_EQ(g().cells(3, 3), QStringLiteral("  *"));
    okno->BKrizClick();
    // The star in Gama's line takes up column 1, so the 2-1 after it lands in column 2, under
    // Delta.
    EXPECT_EQ(g().cells(2, 1), QStringLiteral("2:1"));
    EXPECT_EQ(g().cells(4, 1), QStringLiteral("3:0"));
    EXPECT_EQ(g().cells(1, 2), QStringLiteral("1:1"));
    EXPECT_EQ(g().cells(3, 2), QStringLiteral("2:2"));
    // "Beta" has no numbers: the fourth line fills row 3.
    EXPECT_EQ(g().cells(1, 3), QStringLiteral("1:0"));
}

TEST_F(KrizovaTest, MovingAColumnMovesTheRowOfTheSameIndex)
{
    match(a, b, 1, 2, 1);
    otevri();
    // From Alfa, Beta, Delta, Gama the order becomes Beta, Delta, Alfa, Gama. Rows follow the
    // columns, or the diagonal would no longer pair a team with itself.
    okno->PresunSloupec(1, 3);
    EXPECT_EQ(g().cells(3, 0), QStringLiteral("Alfa"));
    EXPECT_EQ(g().cells(0, 3), QStringLiteral("Alfa"));
    EXPECT_EQ(g().cells(3, 3), QStringLiteral("  *"));
    // bunka() asks for the current indexes, so it finds the result at its new place.
    EXPECT_EQ(bunka(a, b), QStringLiteral("2:1"));
}

}  // namespace

namespace {

TEST_F(KrizovaTest, GridScreenshot)
{
    match(a, b, 1, 2, 0);
    match(b, c, 2, 1, 1);
    match(c, d, 3, 0, 3);
    match(d, a, 4, 1, 2);
    addMatch(s, a, c, day(2024, 8, 15));
    otevri();
    okno->show();
    okno->VyplnTabulku();
    // Column 2, row 1 is Alfa against Beta, so the picture also shows a selected cell with a
    // result in it.
    g().setCurrentCell(2, 1);
    const QImage obraz = okno->grab().toImage();
    EXPECT_FALSE(obraz.isNull());
    // The picture is for looking at; the test itself checks no more than that the grab gave an
    // image.
    obraz.save(TestPicture(QStringLiteral("krizova.png")));
    okno->hide();
}

}  // namespace

namespace {

TEST_F(KrizovaTest, PrintRangeOfTheSeriesViewNeedsADash)
{
    match(a, b, 1, 2, 0);
    otevri();
    okno->Serie->setChecked(true);
    okno->SerieClick();
    DialogResponder r;
    // The range is typed as text, and a lone 3 has no dash to divide the first column from the
    // last.
    r.expectInput(QStringLiteral("3"), true, QStringLiteral("Jaké sloupce se mají vytisknout?"))
        .expectMessage(QStringLiteral("Chybně zadáno (je nutno použít pomlčku)."));
    okno->TiskClick();
    r.expectInput(QString(), false);   // cancelled: nothing printed
    okno->TiskClick();
}

}  // namespace
