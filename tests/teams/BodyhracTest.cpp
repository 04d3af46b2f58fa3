#include "ui/teams/Bodyhrac.h"
#include "ui/teams/OTym.h"
#include "ui/teams/Prestupy.h"

#include "ui/FormRegistry.h"
#include "platform/text/Clock.h"
#include "platform/ui/DataGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/StatementCounter.h"
#include "support/TestData.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

namespace {

struct StartCase {
    int on, off;
    const char* text;
    TDruhStartu druh;
};

class TextStartuTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(TextStartuTest, TextAndCounterForPlayingTime80)
{
    const StartCase c = GetParam();
    TDruhStartu druh = TDruhStartu::Zadny;
    EXPECT_EQ(TextStartu(c.on * 256 + c.off, 80, false, &druh), QString::fromUtf8(c.text));
    EXPECT_EQ(druh, c.druh);
}

INSTANTIATE_TEST_SUITE_P(
    Starty, TextStartuTest,
    ::testing::Values(StartCase{255, 30, "střídal", TDruhStartu::Stridal},
                      StartCase{20, 255, "střídán", TDruhStartu::Stridan},
                      StartCase{0, 80, "celý zápas", TDruhStartu::CelyZapas},
                      StartCase{15, 72, "15-72 min.", TDruhStartu::Stridal},
                      StartCase{60, 0, "od 60 min.", TDruhStartu::Stridal},
                      StartCase{0, 45, "do 45 min.", TDruhStartu::Stridan},
                      StartCase{0, 0, "", TDruhStartu::Zadny}));

TEST(TextStartu, HockeyReadsNinetyAsItsSixtyMinutes)
{
    EXPECT_EQ(TextStartu(90, 60, true), QStringLiteral("celý zápas"));
    EXPECT_EQ(TextStartu(90, 60, false), QStringLiteral("do 90 min."));
}

TEST(ClenstviTucne, OpenEndedOrRunningMembershipsAreBold)
{
    const double dnes = 45000;
    EXPECT_TRUE(ClenstviTucne(dnes + 365, 0, dnes));      // starts next year, no end
    EXPECT_TRUE(ClenstviTucne(dnes - 10, dnes + 10, dnes));
    EXPECT_FALSE(ClenstviTucne(dnes - 100, dnes - 10, dnes));
    EXPECT_FALSE(ClenstviTucne(dnes + 10, dnes + 100, dnes));
}

class KarieraTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal"));
        liga = addSeason(sport, QStringLiteral("Liga 2024"));
        pohar = addSeason(sport, QStringLiteral("Pohár 2024"));
        sparta = addTeam(QStringLiteral("Sparta"), liga);
        slavia = addTeam(QStringLiteral("Slavia"), liga);
        hrac = put(db(), "HRACI", {{"Kod", 7}, {"Prijmeni", QStringLiteral("Novák")}, {"Jmeno", QStringLiteral("Jan")},
                                   {"KodTymu", sparta}, {"KodSport", sport}}, "Kod");
        put(db(), "HRACI", {{"Kod", 8}, {"Prijmeni", QStringLiteral("Dvořák")}, {"Jmeno", QStringLiteral("Petr")},
                            {"KodTymu", sparta}, {"KodSport", sport}});
    }
    int zapas(int soutez, double d) { return addMatch(soutez, sparta, slavia, d, 2, 1); }
    void gol(int z, int soutez, double d, int cas, int strelec = 7, int as1 = 0, int jak = 0, int tym = 0)
    {
        put(db(), "Goly", {{"Zapas", z}, {"Cas", cas}, {"Jak", jak}, {"Tym", tym ? tym : sparta}, {"Strelec", strelec},
                           {"As1", as1}, {"As2", 0}, {"Soutez", soutez}, {"Datum", d}});
    }
    void start(int z, int soutez, double d, int cas, int karty = 0)
    {
        put(db(), "SESTAVY", {{"Zapas", z}, {"Cas", cas}, {"Karty", karty}, {"Pozice", 1}, {"Hrac", 7},
                              {"Tym", sparta}, {"Soutez", soutez}, {"Datum", d}});
    }
    TBodyNastaveni nast()
    {
        TBodyNastaveni n;
        n.Hrac = 7;
        n.Doba = 90;
        return n;
    }
    int sport = 0, liga = 0, pohar = 0, sparta = 0, slavia = 0, hrac = 0;
};

TEST_F(KarieraTest, ARowOfSeveralGoalsCountsThemAll)
{
    const double d = day(2024, 8, 10);
    const int z = zapas(liga, d);
    gol(z, liga, d, -2);
    const TBodyHrace b = SpoctiBodyHrace(nast());
    ASSERT_EQ(b.Strom.size(), 1u);
    ASSERT_EQ(b.Strom[0].Deti.size(), 1u);
    const TUzelKariery& m = b.Strom[0].Deti[0];
    EXPECT_EQ(m.Datum, QStringLiteral("10.8.2024"));
    EXPECT_EQ(m.Tymy, QStringLiteral("Sparta - Slavia"));
    EXPECT_EQ(m.Skore, QStringLiteral("2:1"));
    ASSERT_EQ(m.Deti.size(), 1u);
    EXPECT_TRUE(m.Deti[0].Text.startsWith(QStringLiteral("2x J.Novák")));
    EXPECT_EQ(b.Golu, 2);
    EXPECT_EQ(b.Celkem, QStringList{QStringLiteral("Gólů: 2")});
    EXPECT_EQ(b.Nejvice, QStringList({QStringLiteral("2 góly - 1x"), QString()}));
    // One season only: the totals list carries them, the node no summary.
    EXPECT_TRUE(b.Strom[0].Souhrn.isEmpty());
    ASSERT_EQ(b.Prehled.size(), 2u);
    EXPECT_EQ(b.Prehled[0], QStringList({QStringLiteral("Soutěž"), QStringLiteral("Tým"), QStringLiteral("Gólů")}));
    EXPECT_EQ(b.Prehled[1].value(1), QStringLiteral("Sparta"));
    EXPECT_EQ(b.Prehled[1].value(2), QStringLiteral("2"));

    TBodyNastaveni n = nast();
    n.Sport = 300;
    const TBodyHrace body = SpoctiBodyHrace(n);
    EXPECT_EQ(body.Celkem, QStringList{QStringLiteral("Bodů: 2")});
    EXPECT_EQ(body.Nejvice.value(0), QStringLiteral("2 body - 1x"));
    EXPECT_EQ(body.Prehled[0].value(2), QStringLiteral("Bodů"));
}

TEST_F(KarieraTest, AnOwnGoalStaysWithThePlayersClub)
{
    const double d = day(2024, 8, 10);
    const int z = zapas(liga, d);
    gol(z, liga, d, 61 * 30 + 1, 7, 0, 13, slavia);   // credited to the other side
    const TBodyHrace b = SpoctiBodyHrace(nast());
    ASSERT_EQ(b.Prehled.size(), 2u);
    EXPECT_EQ(b.Prehled[1].value(1), QStringLiteral("Sparta"));
}

TEST_F(KarieraTest, SummaryOfASeasonWithAppearancesGoalsAndAnAssist)
{
    const double d1 = day(2024, 8, 1), d2 = day(2024, 8, 8), d3 = day(2024, 8, 15), d4 = day(2024, 9, 1);
    const int z1 = zapas(liga, d1), z2 = zapas(liga, d2), z3 = zapas(liga, d3), z4 = zapas(pohar, d4);
    start(z1, liga, d1, 90);          // full match
    start(z2, liga, d2, 60 * 256 + 0, 1);
    start(z3, liga, d3, 0 * 256 + 70);
    gol(z1, liga, d1, 61 * 10 + 1);
    gol(z2, liga, d2, 61 * 70 + 1);
    gol(z3, liga, d3, 61 * 20 + 1, 8, 7);   // he assisted
    gol(z4, pohar, d4, 61 * 5 + 1);
    TBodyNastaveni n = nast();
    n.JenBody = false;
    n.IAsistence = true;
    const TBodyHrace b = SpoctiBodyHrace(n);
    ASSERT_EQ(b.Strom.size(), 2u);
    EXPECT_EQ(b.Strom[0].Kod, liga);
    EXPECT_EQ(b.Strom[0].Souhrn, QStringLiteral("3 Z  2 G  1 A  3 B"));
    EXPECT_EQ(b.Strom[1].Souhrn, QStringLiteral("1 G"));
    // The appearance of the first match joins its goal; the card goes bold at the right.
    ASSERT_EQ(b.Strom[0].Deti.size(), 3u);
    const TUzelKariery& m1 = b.Strom[0].Deti[0];
    ASSERT_EQ(m1.Deti.size(), 2u);
    EXPECT_EQ(m1.Deti[1].druh, TUzelKariery::Start);
    EXPECT_EQ(m1.Deti[1].Text, QStringLiteral("celý zápas"));
    EXPECT_EQ(b.Strom[0].Deti[1].Deti.back().Text, QStringLiteral("od 60 min."));
    EXPECT_EQ(b.Strom[0].Deti[1].Deti.back().Tucne, QStringLiteral("ŽK"));
    EXPECT_TRUE(b.Strom[0].Deti[2].Deti.front().Text.contains(QStringLiteral("P.Dvořák (J.Novák)")));
    // Overview: season and club rows with appearances, full matches, goals, assists, points.
    ASSERT_EQ(b.Prehled.size(), 3u);
    EXPECT_EQ(b.Prehled[0], QStringList({QStringLiteral("Soutěž"), QStringLiteral("Tým"), QStringLiteral("Výsl."),
                                         QStringLiteral("Celých"), QStringLiteral("Gólů"), QStringLiteral("Asist."),
                                         QStringLiteral("Bodů")}));
    EXPECT_EQ(b.Prehled[1].mid(1), QStringList({QStringLiteral("Sparta"), QStringLiteral("3"), QStringLiteral("1"),
                                                QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(b.Celkem, QStringList({QStringLiteral("Gólů: 3"), QStringLiteral("1.asistencí: 1"),
                                     QStringLiteral("Bodů: 4")}));
}

TEST_F(KarieraTest, USebeMergesTheNodesOfOneSeason)
{
    const double d1 = day(2024, 8, 1), d2 = day(2024, 8, 8), d3 = day(2024, 8, 15);
    const int z1 = zapas(liga, d1), z2 = zapas(pohar, d2), z3 = zapas(liga, d3);
    gol(z1, liga, d1, 61 * 10 + 1);
    gol(z2, pohar, d2, 61 * 10 + 1);
    gol(z3, liga, d3, -3);
    EXPECT_EQ(SpoctiBodyHrace(nast()).Strom.size(), 3u);
    TBodyNastaveni n = nast();
    n.USebe = true;
    const TBodyHrace b = SpoctiBodyHrace(n);
    ASSERT_EQ(b.Strom.size(), 2u);
    EXPECT_EQ(b.Strom[0].Kod, liga);
    EXPECT_EQ(b.Strom[0].Deti.size(), 2u);
    EXPECT_EQ(b.Strom[0].Souhrn, QStringLiteral("4 G"));
    EXPECT_EQ(b.Strom[1].Souhrn, QStringLiteral("1 G"));
    EXPECT_EQ(b.Nejvice.value(0), QStringLiteral("3 góly - 1x"));
}

TEST_F(KarieraTest, AGoalOfAVanishedMatchIsSkippedAndNoGoalsGiveNothing)
{
    TBodyNastaveni n = nast();
    n.JenBody = false;
    TBodyHrace b = SpoctiBodyHrace(n);
    EXPECT_TRUE(b.Strom.empty());
    EXPECT_TRUE(b.Celkem.isEmpty());
    EXPECT_TRUE(b.Nejvice.isEmpty());
    EXPECT_EQ(b.Prehled.size(), 1u);   // the titles only

    const double d = day(2024, 8, 10);
    gol(99999, liga, d, 61 * 10 + 1);
    const int z = zapas(liga, d + 7);
    gol(z, liga, d + 7, 61 * 12 + 1);
    b = SpoctiBodyHrace(nast());
    ASSERT_EQ(b.Strom.size(), 1u);
    EXPECT_EQ(b.Strom[0].Deti.size(), 1u);
    EXPECT_EQ(b.Golu, 1);
}

TEST_F(KarieraTest, GoalRowsCostNoQueriesOfTheirOwn)
{
    std::vector<int> zapasy;
    for (int i = 0; i < 60; ++i) {
        const double d = day(2024, 1, 1) + i * 3;
        zapasy.push_back(zapas(i % 2 ? liga : pohar, d));
        gol(zapasy.back(), i % 2 ? liga : pohar, d, 61 * 3 + 1);
    }
    StatementCounter c(db());
    SpoctiBodyHrace(nast());
    const int jedenGol = c.take();
    for (int i = 0; i < 60; ++i)
        for (int k = 0; k < 9; ++k)
            gol(zapasy[i], i % 2 ? liga : pohar, day(2024, 1, 1) + i * 3, 61 * (10 + k) + 1);
    c.take();
    const TBodyHrace b = SpoctiBodyHrace(nast());
    EXPECT_EQ(b.Golu, 600);
    EXPECT_LE(c.take(), jedenGol);
    EXPECT_LE(jedenGol, 60 + 30);   // one look-up per match and a few names
}

// ---- the window ----

class OHraciTest : public KarieraTest {
protected:
    void SetUp() override
    {
        KarieraTest::SetUp();
        savedOtevri_ = TOTymu::OtevriHrace;
        RegisterOHraci();
        savedHook_ = SousedeSoutezi.AktualniSoutez;
        SousedeSoutezi.AktualniSoutez = [this] { return liga; };
    }
    void TearDown() override
    {
        delete ExistingForm(OHraciFormNumber);
        SousedeSoutezi.AktualniSoutez = savedHook_;
        TOTymu::OtevriHrace = savedOtevri_;
        TPrestupyHracu::OtevriHrace = nullptr;
        KarieraTest::TearDown();
    }
    TOHraci* okno(bool statistika)
    {
        TOTymu::UkazHrace(7, statistika);
        auto* w = ExistingFormAs<TOHraci>(OHraciFormNumber);
        EXPECT_NE(w, nullptr);
        return w;
    }
    QVariant hraci(const char* pole)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM HRACI WHERE Kod = 7").arg(QLatin1String(pole)));
    }
    std::function<int()> savedHook_;
    std::function<void(int, bool)> savedOtevri_;
};

TEST_F(OHraciTest, TheClubWindowsHookOpensTheDetailsPageAndAddsTheDetailsRow)
{
    EXPECT_TRUE(bool(TOTymu::OtevriHrace));
    EXPECT_EQ(count(QStringLiteral("FOTKY")), 0);
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Stranky->currentWidget(), w->StrDalsi);
    EXPECT_EQ(w->Caption(), QStringLiteral("Novák, Jan"));
    EXPECT_EQ(count(QStringLiteral("FOTKY"), QStringLiteral("Kod = 7")), 1);
    EXPECT_EQ(count(QStringLiteral("FOTKY"), QStringLiteral("Narozen IS NULL AND MistoNar IS NULL AND Fotka IS NULL")), 1);
    // Registered once: the second request reuses the window, also through its interface.
    EXPECT_EQ(okno(true), w);
    EXPECT_EQ(w->Stranky->currentWidget(), w->StrBody);
    auto* o = EnsureFormAs<TOHraciOkno>(OHraciFormNumber);
    ASSERT_EQ(o, static_cast<TOHraciOkno*>(w));
    o->UkazHrace(7, false);
    EXPECT_EQ(w->Stranky->currentWidget(), w->StrDalsi);
}

TEST_F(OHraciTest, BirthYearFollowsDatesFrom1911)
{
    put(db(), "FOTKY", {{"Kod", 7}});
    db().exec(QStringLiteral("UPDATE HRACI SET Narozen = 1950 WHERE Kod = 7"));
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    w->Narozen->setDate(QDate(1905, 2, 3));
    EXPECT_EQ(hraci("Narozen").toInt(), 1950);
    w->Narozen->setDate(QDate(1987, 5, 14));
    EXPECT_EQ(hraci("Narozen").toInt(), 1987);
}

TEST_F(OHraciTest, MembershipWithoutEndIsBoldInTheGrid)
{
    put(db(), "HRALI", {{"KodTymu", sparta}, {"Hrac", 7}, {"Kdy", Today() + 365}});
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->DBZapsan->recordCount(), 1);
    GridCell cell;
    w->DBZapsan->onGetCellColor(w->DBZapsan->gridRowOffset(), 0, cell);
    EXPECT_TRUE(cell.font.bold());
}

TEST_F(OHraciTest, InjuriesAreDeletedOnlyAfterTheQuestion)
{
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    {
        DialogResponder dialogs;   // nothing to delete, nothing asked
        w->TlSmaz->click();
    }
    put(db(), "Zraneni", {{"Hrac", 7}, {"OdKdy", day(2024, 3, 1)}, {"DoKdy", day(2024, 4, 1)}, {"Zraneni", 1}});
    w->StrankyChange();
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat informace o tomto zranění?"), mrNo);
    w->TlSmaz->click();
    EXPECT_EQ(count(QStringLiteral("Zraneni")), 1);
    dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat informace o tomto zranění?"), mrYes);
    w->TlSmaz->click();
    EXPECT_EQ(count(QStringLiteral("Zraneni")), 0);
}

TEST_F(OHraciTest, NewInjuryGoesThroughTheEditor)
{
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    DialogResponder dialogs;
    dialogs.expectModal(mrCancel);
    w->BitBtn1->click();
    EXPECT_EQ(count(QStringLiteral("Zraneni")), 0);
    dialogs.expectModal([](QWidget* e) {
        e->findChild<QDateEdit*>(QStringLiteral("OdKdy"))->setDate(QDate(2024, 3, 1));
        e->findChild<QPushButton*>(QStringLiteral("BOK"))->click();
        return mrOk;
    });
    w->BitBtn1->click();
    EXPECT_EQ(count(QStringLiteral("Zraneni"), QStringLiteral("Hrac = 7")), 1);
}

TEST_F(OHraciTest, TheNoteIsWrittenOnlyAfterAKeyWasTyped)
{
    db().exec(QStringLiteral("UPDATE HRACI SET Poznamka = 'stará' WHERE Kod = 7"));
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->DBMemo1->toPlainText(), QStringLiteral("stará"));
    w->DBMemo1->setPlainText(QStringLiteral("nová"));
    w->UlozPoznamku();
    EXPECT_EQ(hraci("Poznamka").toString(), QStringLiteral("stará"));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(w->DBMemo1, &key);
    w->DBMemo1->setPlainText(QStringLiteral("nová"));
    w->Stranky->setCurrentWidget(w->StrBody);   // the page change saves it
    EXPECT_EQ(hraci("Poznamka").toString(), QStringLiteral("nová"));
}

TEST_F(OHraciTest, AnUnshownWindowWithCisloSetWorks)
{
    const double d = day(2024, 8, 10);
    gol(zapas(liga, d), liga, d, 61 * 5 + 1);
    TOHraci w;
    w.Cislo = 7;
    w.StrankyChange();
    EXPECT_EQ(w.ModelHrac->rowCount(), 1);
    w.Stranky->setCurrentWidget(w.StrDalsi);
    EXPECT_EQ(count(QStringLiteral("FOTKY"), QStringLiteral("Kod = 7")), 1);
}

TEST_F(OHraciTest, PhotoLoadsOnlyFromAReadableFile)
{
    QTemporaryDir dir;
    const QString dobra = dir.filePath(QStringLiteral("a.bmp"));
    QImage obr(20, 30, QImage::Format_RGB32);
    obr.fill(Qt::red);
    ASSERT_TRUE(obr.save(dobra, "BMP"));
    const QString spatna = dir.filePath(QStringLiteral("b.bmp"));
    {
        QFile f(spatna);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    TOHraci* w = okno(false);
    ASSERT_NE(w, nullptr);
    DialogResponder dialogs;
    dialogs.expectOpenFile(dobra);
    w->BitBtn3->click();
    EXPECT_FALSE(w->Fotka->pixmap().isNull());
    const QByteArray ulozena = db().scalar(QStringLiteral("SELECT Fotka FROM FOTKY WHERE Kod = 7")).toByteArray();
    EXPECT_FALSE(ulozena.isEmpty());
    EXPECT_FALSE(w->NactiFotku(dir.filePath(QStringLiteral("missing.bmp"))));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Fotka FROM FOTKY WHERE Kod = 7")).toByteArray(), ulozena);
    EXPECT_TRUE(w->NactiFotku(spatna));
    EXPECT_TRUE(w->Fotka->pixmap().isNull());
    w->SpeedButton1->click();
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Fotka FROM FOTKY WHERE Kod = 7")).isNull());
}

TEST_F(OHraciTest, GoalsPageBuildsTheTreeAndTheButtonsRebuildIt)
{
    const double d = day(2024, 8, 10);
    const int z = zapas(liga, d);
    gol(z, liga, d, -2);
    gol(z, liga, d, 61 * 50 + 1, 8, 7);
    TOHraci* w = okno(true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Minuly, 7);
    EXPECT_EQ(w->ModelHrac->rowCount(), 1);
    EXPECT_EQ(w->SCelkem->count(), 1);
    // The last nodes are expanded and the last line selected.
    const QModelIndex zap = w->ModelHrac->index(0, 0, w->ModelHrac->index(0, 0));
    EXPECT_TRUE(w->TreeHrac->isExpanded(zap));
    EXPECT_EQ(w->ModelHrac->rowCount(zap), 1);
    w->IAsistence->click();
    EXPECT_EQ(w->ModelHrac->rowCount(w->ModelHrac->index(0, 0, w->ModelHrac->index(0, 0))), 2);
    EXPECT_EQ(w->SCelkem->count(), 3);
    w->Prehled->setChecked(true);
    w->ZJedne->click();
    EXPECT_FALSE(w->IAsistence->isEnabled());
    EXPECT_FALSE(w->Prehled->isChecked());
    w->JenBody->click();   // with ZJedne down, assists are released
    EXPECT_FALSE(w->IAsistence->isChecked());
    w->ZabalVse();
    w->resize(700, 500);
    w->show();
    QCoreApplication::processEvents();
    w->grab().save(QStringLiteral("/tmp/ohraci-body.png"));
}

}  // namespace
