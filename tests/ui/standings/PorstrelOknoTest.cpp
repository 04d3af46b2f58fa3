// The players tables window, headless: columns, filling, sorting, look, printing title and
// the HTML fragments.
#include "domain/standings/PorstrelFixture.h"

#include "store/Session.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/Porstrel.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include "platform/ui/StringGrid.h"

#include <memory>

namespace {

// Runs the players tables window against the database that PlayersTest prepares. A test first
// stores players, matches and goals, then calls otevri, which builds the window and fills the grid
// from them, and then reads the grid back through the small helpers or drives the window's own
// controls. Grid cells are addressed as column, row: row 0 holds the headers, column 1 the player
// names. Data or settings changed after otevri are not picked up by themselves.
class PorstrelOknoTest : public PlayersTest {
protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        // The lambda captures the fixture, not a copy of s, so it returns whatever s holds when
        // the hook is called. The base SetUp runs first.
        SousedeSoutezi.AktualniSoutez = [this] { return s; };
    }
    void TearDown() override
    {
        // The window goes first, while the competition hook and the base fixture's data are still
        // there for it. The hook is cleared next, because it points into this fixture and would
        // dangle once the test object is destroyed.
        okno.reset();
        SousedeSoutezi.AktualniSoutez = nullptr;
        PlayersTest::TearDown();
    }
    // Builds a new window and fills it without an event loop, calling FormShow and then
    // PripravZobrazeni by hand. Rows and settings the test depends on must be written before this
    // call. A second call replaces the previous window.
    TTabulkaStrelcu& otevri()
    {
        okno = std::make_unique<TTabulkaStrelcu>();
        okno->resize(900, 600);
        okno->FormShow();
        okno->PripravZobrazeni();
        return *okno;
    }
    // Dereferences okno, so this and the helpers below may be used only after otevri.
    StringGrid& g() { return *okno->Tab; }
    QString hlavicka(int c) { return g().cells(c, 0); }
    // The cell of a column (by header) in the row of a player's name.
    QString bunka(const QString& jmeno, const QString& sloupec)
    {
        // The column is looked up once, but a missing one is reported only when the player's row
        // is found; without the row the result is "<no row>". The marker texts make a failed
        // comparison say which of the two was absent. With two equal names the upper row wins.
        const int c = okno->SloupecMriz(sloupec);
        for (int r = 1; r < g().rowCount(); ++r)
            if (g().cells(1, r) == jmeno)
                return c >= 0 ? g().cells(c, r) : QStringLiteral("<no column>");
        return QStringLiteral("<no row>");
    }
    // Names in displayed order from row 1 down, so comparing the whole list checks both the
    // sorting and that no extra rows exist.
    QStringList jmena()
    {
        QStringList l;
        for (int r = 1; r < g().rowCount(); ++r)
            l << g().cells(1, r);
        return l;
    }
    // Call it before otevri. The file is closed when f goes out of scope, so the content is on
    // disk by the time the window reads it. A failed ASSERT leaves only this helper, not the
    // calling test.
    void zapisZobrazeni(const QByteArray& obsah)
    {
        QDir().mkpath(folder() + QStringLiteral("/Konfig"));
        QFile f(TTabulkaStrelcu::SouborZobrazeni());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obsah);
    }
    // Three scorers of Slavia with assists, so the points columns are shown.
    void strelci()
    {
        a = hrac(QStringLiteral("Alfa"), slavia);
        b = hrac(QStringLiteral("Beta"), slavia);
        c = hrac(QStringLiteral("Cyril"), slavia);
        const int z1 = zapas(slavia, sparta, 2, 0, 1), z2 = zapas(slavia, sparta, 3, 0, 8);
        // Totals after these five goals: Alfa 1 goal and 2 assists, Beta 3 goals, Cyril 1 goal.
        // That gives 3, 3 and 1 points, so Alfa and Beta are level on points but not on goals.
        gol(z1, slavia, a, t(10));
        gol(z1, slavia, b, t(20), 0, a);
        gol(z2, slavia, b, t(10));
        gol(z2, slavia, c, t(20), 0, a);
        gol(z2, slavia, b, t(30));
    }

    // Null until otevri is called.
    std::unique_ptr<TTabulkaStrelcu> okno;
    // Player keys, filled by strelci and 0 in tests that do not call it.
    int a = 0, b = 0, c = 0;
};

TEST_F(PorstrelOknoTest, PointsViewIsSortedByPointsWithTheChosenColumns)
{
    strelci();
    otevri();
    EXPECT_EQ(okno->Caption(), QStringLiteral("Tabelki graczy"));
    EXPECT_EQ(hlavicka(0), QStringLiteral("."));
    EXPECT_EQ(hlavicka(1), QStringLiteral(" Hráč"));
    EXPECT_GE(okno->SloupecMriz(QStringLiteral("Gólů")), 2);
    ASSERT_GE(okno->SloupecMriz(QStringLiteral("Body")), 2);
    EXPECT_EQ(hlavicka(okno->SloupecRazeni), QStringLiteral("Body"));
    // Beta and Alfa both have 3 points; Beta stands first with 3 goals against 1, although Alfa
    // comes first by name.
    EXPECT_EQ(jmena(), (QStringList{QStringLiteral("Beta, Jan"), QStringLiteral("Alfa, Jan"), QStringLiteral("Cyril, Jan")}));
    EXPECT_EQ(g().cells(0, 1), QStringLiteral("1."));
    EXPECT_EQ(bunka(QStringLiteral("Alfa, Jan"), QStringLiteral("Asist.")), QStringLiteral("2"));
    EXPECT_EQ(bunka(QStringLiteral("Beta, Jan"), QStringLiteral("Klub")), QStringLiteral("Slavia Praha"));
    EXPECT_EQ(okno->LGolu->text(), QStringLiteral("Bramek : 5"));
    EXPECT_FALSE(okno->Stranky->isTabVisible(okno->Stranky->indexOf(okno->StrUstavit)));
    // The header hints.
    QString hint;
    // The handler is called directly with the header row and a column, so no mouse movement is
    // needed; it writes its answer into hint.
    g().onGridHint(0, okno->SloupecMriz(QStringLiteral("Asist.")), hint);
    EXPECT_EQ(hint, QStringLiteral("Asistencí"));
    okno->grab().save(TestPicture(QStringLiteral("porstrel-body.png")));
}

TEST_F(PorstrelOknoTest, FifthLineNeHidesAssistsAfterUse)
{
    strelci();
    // Only six lines, fewer than the chooser has items; the fifth belongs to the assists column.
    zapisZobrazeni("Ano\r\nAno\r\nAno\r\nAno\r\nNe\r\nAno\r\n");
    otevri();
    okno->BPouzit->click();
    EXPECT_EQ(okno->SloupecMriz(QStringLiteral("Asist.")), -1);
    EXPECT_GE(okno->SloupecMriz(QStringLiteral("Body")), 2);
    // Saving writes one line per chooser item.
    okno->BitBtn5->click();
    QFile f(TTabulkaStrelcu::SouborZobrazeni());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> radky = f.readAll().split('\n');
    // The split is at the line feed, so trimmed drops a carriage return left at the end. Index 4
    // is the fifth line, still "Ne". Index 22 lies far beyond the six lines read, and its "Ano"
    // shows that items without a line stay chosen. If the line were missing, value would return an
    // empty array and the check would fail instead of crashing.
    EXPECT_EQ(radky.value(4).trimmed(), QByteArray("Ne"));
    EXPECT_EQ(radky.value(22).trimmed(), QByteArray("Ano"));
}

TEST_F(PorstrelOknoTest, UnreadableSettingsLeaveEveryColumnChosen)
{
    QDir().mkpath(TTabulkaStrelcu::SouborZobrazeni());  // a folder where the file should be
    strelci();
    otevri();
    for (int i = 0; i < okno->CoZ->count(); ++i)
        EXPECT_EQ(okno->CoZ->item(i)->checkState(), Qt::Checked) << i;
    EXPECT_GE(okno->SloupecMriz(QStringLiteral("Asist.")), 2);
}

TEST_F(PorstrelOknoTest, EighthYellowInTheLastMatchIsMarked)
{
    const int k = hrac(QStringLiteral("Kartičkář"), slavia), n = hrac(QStringLiteral("Klidný"), slavia);
    uint8_t zluta = 0;
    SetYellowCard(zluta);
    // One player gets a yellow card in all eight matches, the other only in the eighth. Both are
    // booked in the last match, so the missing mark on the second shows that the count matters
    // too. Together they make the 9 cards in the label.
    for (int i = 1; i <= 8; ++i) {
        const int z = zapas(slavia, sparta, 1, 0, i);
        sestava(z, k, slavia, 0, 90, zluta);
        sestava(z, n, slavia, 0, 90, i == 8 ? zluta : 0);
    }
    otevri();
    EXPECT_EQ(bunka(QStringLiteral("Kartičkář, Jan"), QStringLiteral("ŽK")), QStringLiteral("8!"));
    EXPECT_EQ(bunka(QStringLiteral("Klidný, Jan"), QStringLiteral("ŽK")), QStringLiteral("1"));
    // Asks whether the label would show if the window did, so the check does not need the window
    // on screen.
    EXPECT_TRUE(okno->LZlute->isVisibleTo(okno.get()));
    EXPECT_EQ(okno->LZlute->text(), QStringLiteral("Žlutých karet: 9"));
}

TEST_F(PorstrelOknoTest, RatingsTabOnlyWithPlayersTables)
{
    strelci();
    db().exec(QStringLiteral("UPDATE Souteze SET Det = 0 WHERE \"Kod souteze\" = ?"), {s});
    otevri();
    EXPECT_EQ(okno->TabSet->count(), 4);
    db().exec(QStringLiteral("UPDATE Souteze SET Det = 1 WHERE \"Kod souteze\" = ?"), {s});
    // otevri has already prepared the view once; the flag is set before preparing it again so that
    // the changed Det is taken into account.
    okno->Znova = true;
    okno->PripravZobrazeni();
    ASSERT_EQ(okno->TabSet->count(), 5);
    EXPECT_EQ(okno->TabSet->tabText(4), QStringLiteral("Hodnocení"));
}

TEST_F(PorstrelOknoTest, GoalkeepersSortByConcededAndByWins)
{
    const int g1 = hrac(QStringLiteral("Deravý"), slavia), g2 = hrac(QStringLiteral("Pevný"), sparta);
    const int g3 = hrac(QStringLiteral("Alfons"), slavia);
    // Conceded goals by line-up: Deravý 3 + 0 = 3, Pevný 0 + 1 = 1, Alfons 0. Each keeper also
    // wins exactly one match, which leaves the later sort by wins to the tie rules.
    const int z1 = zapas(slavia, sparta, 0, 3, 1), z2 = zapas(sparta, slavia, 0, 1, 8), z3 = zapas(slavia, sparta, 2, 0, 15);
    sestava(z1, g1, slavia, 0, 90, 0, 1);
    sestava(z1, g2, sparta, 0, 90, 0, 1);
    sestava(z2, g2, sparta, 0, 90, 0, 1);
    sestava(z2, g3, slavia, 0, 90, 0, 1);
    sestava(z3, g1, slavia, 0, 90, 0, 1);
    otevri();
    okno->TabSet->setCurrentIndex(1);
    ASSERT_EQ(okno->Pohled(), QStringLiteral("Brankáři"));
    const int dost = okno->SloupecMriz(QStringLiteral("Dost"));
    ASSERT_GE(dost, 2);
    // Setting the column alone does not reorder the rows; SeradMrizku has to follow.
    okno->SloupecRazeni = dost;
    okno->SeradMrizku();
    EXPECT_EQ(jmena().first(), QStringLiteral("Alfons, Jan"));  // nothing conceded
    EXPECT_EQ(jmena().last(), QStringLiteral("Deravý, Jan"));
    const int vyhry = okno->SloupecMriz(QStringLiteral("Vyhr.z."));
    ASSERT_GE(vyhry, 2);
    // Deravý and Pevný have 180 minutes in two matches each, so the name decides between them.
    // Alfons has 90 minutes and comes last, though he is first by name.
    okno->SloupecRazeni = vyhry;
    okno->SeradMrizku();
    // One win each: then by minutes (column 5), by matches (column 4), by name.
    EXPECT_EQ(jmena(), (QStringList{QStringLiteral("Deravý, Jan"), QStringLiteral("Pevný, Jan"), QStringLiteral("Alfons, Jan")}));
    // In the goalkeepers view the box is ticked and locked.
    EXPECT_TRUE(okno->PodlePostu->isChecked());
    EXPECT_FALSE(okno->PodlePostu->isEnabled());
}

TEST_F(PorstrelOknoTest, WinningGoalsSortMostFirstThenGoals)
{
    strelci();
    otevri();
    const int vg = okno->SloupecMriz(QStringLiteral("Vít.gólů"));
    ASSERT_GE(vg, 2);
    // The winning goals are the first ones of the 2:0 and the 3:0, by Alfa and Beta; Cyril has
    // none.
    okno->SloupecRazeni = vg;
    okno->SeradMrizku();
    // Alfa and Beta one winning goal each, Beta more goals.
    EXPECT_EQ(jmena(), (QStringList{QStringLiteral("Beta, Jan"), QStringLiteral("Alfa, Jan"), QStringLiteral("Cyril, Jan")}));
}

TEST_F(PorstrelOknoTest, PrintTitleOfTheRegularPartByGoals)
{
    strelci();
    db().exec(QStringLiteral("UPDATE Souteze SET PlayOff = 1 WHERE \"Kod souteze\" = ?"), {s});
    otevri();
    EXPECT_FALSE(okno->PlayOff->isHidden());
    okno->PlayOffBez->click();
    // The title takes its "podle Gólů" from the sort column, so no sorting is needed here; the
    // ending about the regular part comes from the choice clicked above.
    okno->SloupecRazeni = okno->SloupecMriz(QStringLiteral("Gólů"));
    EXPECT_EQ(okno->TitulekTisku(), QStringLiteral("Hráči Liga 2024 podle Gólů jen zákl. část"));
}

TEST_F(PorstrelOknoTest, SeasonWithoutPlayOffHidesTheChoice)
{
    strelci();
    otevri();
    EXPECT_TRUE(okno->PlayOff->isHidden());
    EXPECT_TRUE(okno->PlayOffVse->isChecked());
}

TEST_F(PorstrelOknoTest, ExportToKelmorWritesOnlyThePage)
{
    strelci();
    otevri();
    // The file name decides: this one yields the page alone, while the other name below also
    // yields the "_tt" file.
    const QString kam = folder() + QStringLiteral("/kelmor-strelci");
    ASSERT_TRUE(okno->ExpTulim(kam));
    EXPECT_TRUE(QFile::exists(kam + QStringLiteral(".htm")));
    EXPECT_FALSE(QFile::exists(kam + QStringLiteral("_tt.htm")));
    const QString jinam = folder() + QStringLiteral("/strelci");
    ASSERT_TRUE(okno->ExpTulim(jinam));
    EXPECT_TRUE(QFile::exists(jinam + QStringLiteral("_tt.htm")));
    QFile f(jinam + QStringLiteral(".htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.startsWith("<TABLE>"));
    // The last cell reads points, then goals plus assists: Beta has 3 + 0 = 3.
    EXPECT_TRUE(html.contains("<TR><TD class=al2>Beta, Jan</TD><TD class=al2>Slavia Praha</TD><TD class=ar2>3 (3 + 0)</TD></TR>"))
        << html.constData();
}

TEST_F(PorstrelOknoTest, ExportThatCannotBeWrittenReportsTheError)
{
    strelci();
    otevri();
    DialogResponder dialogy;
    // Must be registered before the export, which raises the message while it runs. The export
    // fails because the folder "chybi" is never created.
    dialogy.expectMessage(QStringLiteral("nelze zapsat"));
    EXPECT_FALSE(okno->ExpTulim(folder() + QStringLiteral("/chybi/strelci")));
}

TEST_F(PorstrelOknoTest, FindSelectsTheNextMatchingName)
{
    strelci();
    otevri();
    // Lower case finds "Cyril", so the search ignores case. No other listed name contains the
    // letter, and his row is the third.
    okno->ENajit->setText(QStringLiteral("c"));
    okno->BNajitClick();
    EXPECT_EQ(g().cells(1, g().row()), QStringLiteral("Cyril, Jan"));
}

TEST_F(PorstrelOknoTest, RatingsViewShowsEveryKindAndTheShares)
{
    db().exec(QStringLiteral("UPDATE Souteze SET Det = 1 WHERE \"Kod souteze\" = ?"), {s});
    const int gm = hrac(QStringLiteral("Gólman"), slavia);
    zapas(slavia, sparta, 1, 2);
    struct D { const char *nazev, *zkratka; int skod; double kolik; };
    for (const D d : {D{"Střely na branku", "Str", 11, 20}, D{"Obdržených gólů", "Obd", 12, 2}, D{"Odehráno minut", "Min", 13, 60}}) {
        const int kod = put(db(), "Hodn", {{"KodSport", sport}, {"Ceho", 1}, {"Nazev", QString::fromUtf8(d.nazev)},
                                           {"Zkratka", QString::fromUtf8(d.zkratka)}}, "Kod");
        // SKod ties a kind to its values: TabHrac.Co holds the same number, here 11 to 13.
        put(db(), "STabHrac", {{"Soutez", s}, {"Ceho", 1}, {"Co", kod}, {"SKod", d.skod}});
        put(db(), "TabHrac", {{"Co", d.skod}, {"Zapas", -1}, {"Hrac", gm}, {"Tym", slavia}, {"Kolik", d.kolik}});
    }
    otevri();
    ASSERT_EQ(okno->TabSet->count(), 5);
    okno->TabSet->setCurrentIndex(4);
    ASSERT_EQ(okno->Pohled(), QStringLiteral("Hodnocení"));
    // The columns do not follow the order of insertion, which was Str, Obd, Min.
    EXPECT_EQ(hlavicka(4), QStringLiteral("Obd"));
    EXPECT_EQ(hlavicka(5), QStringLiteral("Min"));
    EXPECT_EQ(hlavicka(6), QStringLiteral("Str"));
    EXPECT_EQ(hlavicka(7), QStringLiteral("%"));
    EXPECT_EQ(hlavicka(8), QStringLiteral("G/60"));
    ASSERT_EQ(jmena(), QStringList{QStringLiteral("Gólman, Jan")});
    EXPECT_EQ(g().cells(4, 1), QStringLiteral("2"));
    // With 20 shots and 2 conceded the share is (20 - 2) / 20 = 90 %. The next column is goals per
    // 60 minutes: 2 * 60 / 60 = 2,00.
    EXPECT_EQ(g().cells(7, 1), QStringLiteral("90,00%"));
    EXPECT_EQ(g().cells(8, 1), QStringLiteral("2,00"));
    EXPECT_TRUE(okno->Stranky->isTabVisible(okno->Stranky->indexOf(okno->StrUstavit)));
}

TEST_F(PorstrelOknoTest, DoubleClickWithoutThePlayerWindowDoesNothing)
{
    strelci();
    otevri();
    g().setCurrentCell(1, 1);
    okno->Button2Click();  // no player window registered: nothing opens, nothing is asked
    SUCCEED();
}

}  // namespace
