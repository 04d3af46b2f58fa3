// Page "Szczególy": the clubs' places and line-ups, the players' data and biorhythm.
#include "platform/text/Text.h"
#include "store/Session.h"
#include "ui/teams/TeamWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/tips/TipWindows.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "ui/tips/TipDetaily.h"
#include "ui/tips/TipOknoTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The windows the page's buttons open, as their interfaces show them.
class OTymuOkno : public QWidget, public TOTymuOkno {
public:
    // Copies KodTymu as it stands at the moment of the call. A page that set the code after
    // calling Aktivuj would leave the old value here, so the tests check the order as well as the
    // code.
    void Aktivuj() override { aktivovano = KodTymu; }
    int aktivovano = 0;
};
class DetailyOkno : public QWidget, public TDetailyClenaOkno {
public:
    // Keeps the code present when the search starts, for the same reason as in the club window
    // above.
    void Najdi() override { nalezeno = KodTymu; }
    int nalezeno = 0;
};
class PoznamkyOkno : public QWidget, public TPoznamkyKTymuOkno {
public:
    void PrejdiNaTym(int KodTymu) override { tym = KodTymu; }
    int tym = 0;
};
// Overrides nothing: the tests read the Vybrat field that the page sets on the interface.
class TenisteOkno : public QWidget, public TTenisHraciOkno {};

// Opens the tipping window on the details page over data that each test writes straight into the
// tables. The helpers store table snapshots and line-ups, register stub windows and find the
// page's widgets by object name.
class TipDetailyTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        // The seasons' tables count as computed: the place lookups read the snapshots the
        // tests store.
        db().exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 1"));
        Ses().Settings.KMesicu = 0;
        // The league and sport codes are read back from the base fixture's season, so that earlier
        // seasons can be added to the same league and players to the same sport.
        liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
        sport = db().scalar(QStringLiteral("SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = 5"));
        // A third club lets the two teams of the fixture have earlier matches that are not against
        // each other.
        treti = addTeam(QStringLiteral("Třetí"), season);
        datum = std::floor(now()) + 2;
    }
    // Opens the window on the match, switches to the details page and calls StrankyChange directly
    // to fill it. Either the window or its page may be missing, so callers assert both t and
    // t->StrSestavy before using them.
    TTipovani* otevri(int zapas)
    {
        data->ZmenTab = true;
        TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, zapas, false, false);
        if (t && t->StrSestavy) {
            t->Stranky->setCurrentWidget(t->StrSestavy);
            t->StrankyChange();
        }
        return t;
    }
    // A snapshot is one SeznTab row for the season and day plus one TabDat row with the team's
    // place, joined by Kod. The running counter keeps the codes distinct within a test; a shared
    // code would mix the places of two snapshots.
    void snimek(int soutez, double den, int tym, int misto)
    {
        const int kod = ++snimku;
        put(db(), "SeznTab", {{"KodSouteze", soutez}, {"Datum", den}, {"Kod", kod}, {"Kolo", 0}});
        put(db(), "TabDat", {{"Kod", kod}, {"KodTymu", tym}, {"Poradi", misto}});
    }
    void hrac(int zapas, int tym, int pozice, int x, int y)
    {
        // The code carries the match in its upper digits: position 2 in match 7 gives 1072, and
        // 1072 / 10 = 107 = 100 + 7. The line-up test uses this division to tell the sides apart,
        // so positions must stay below 10.
        const int h = 1000 + zapas * 10 + pozice;
        put(db(), "HRACI", {{"Kod", h}, {"KodSport", sport}, {"Prijmeni", QStringLiteral("Hráč%1").arg(pozice)}, {"Jmeno", "A"}});
        // Both coordinates share one number, x in the high byte and y in the low one: 100 and 10
        // give 25610. Each must stay within 0 to 255, or y would spill over into x. The pair 0, 0
        // packs to 0.
        put(db(), "SESTAVY", {{"Zapas", zapas}, {"Pozice", pozice}, {"Hrac", h}, {"Tym", tym}, {"Soutez", season},
                              {"KdeJeXY", x * 256 + y}});
    }
    void TearDown() override
    {
        // The stub windows are closed before the base tear-down. The list covers all the numbers
        // used by this file's tests, although a single test opens just some of them.
        for (int n : {OTymuFormNumber, DetailyOTymuFormNumber, PoznamkyKTymuFormNumber, TenisHraciFormNumber,
                      DetailyOTenisuFormNumber})
            zavriOkno(n);
        TipOknoTest::TearDown();
    }
    // The factory creates a fresh T when the window is first asked for, so T needs a default
    // constructor. Registering alone opens nothing; the page has to be refreshed before its
    // buttons take notice.
    template <class T> void registruj(int n) { RegisterFormFactory(n, [] { return new T; }); }
    // Finds push buttons only. A tool button needs its own findChild call, as for SpeedButton2,
    // because the type is part of the search and a mismatch returns null.
    QPushButton* tlacitko(TTipovani* t, const char* jmeno)
    {
        return t->StrSestavy->findChild<QPushButton*>(QString::fromLatin1(jmeno));
    }
    QLabel* stitek(TTipovani* t, const char* jmeno) { return t->StrSestavy->findChild<QLabel*>(QString::fromLatin1(jmeno)); }
    int liga = 0, sport = 0, treti = 0, snimku = 0;
    double datum = 0;
    DialogResponder responder;
};

}  // namespace

TEST_F(TipDetailyTest, PlacesBeforeTheMatchAndOfTheSeasonsBefore)
{
    const int loni = addSeason(sport, QStringLiteral("Liga 2023"), 2023, liga);
    // With 2022 absent, the third place in the text must come from 2021: the page goes back by the
    // seasons that exist and not by calendar years.
    const int predloni = addSeason(sport, QStringLiteral("Liga 2021"), 2021, liga);  // 2022 is missing
    // Repeated because the update in SetUp ran before these two seasons were added.
    db().exec(QStringLiteral("UPDATE Souteze SET Sout = 5"));
    const int z = addMatch(season, home, away, datum);
    // Three different places, 4, 2 and 9, let the expected text show which season each number came
    // from. The current season's snapshot lies ten days before the fixture, so it counts as the
    // place before the match.
    snimek(season, datum - 10, home, 4);
    snimek(loni, day(2023, 5, 1), home, 2);
    snimek(predloni, day(2021, 5, 1), home, 9);
    // Club data is stored for the home team alone, which is why the away team's SidloH label is
    // expected to stay empty. The crest bytes must be passed over without harming the other
    // labels.
    put(db(), "INFOTYM", {{"KodTymu", home}, {"Sidlo", "Praha"}, {"Zalozeni", 1892}, {"Divaku", 19000},
                          {"Znak", QByteArray("not a picture")}});
    TTipovani* t = otevri(z);
    ASSERT_TRUE(t && t->StrSestavy);
    t->DoDatumu->setDate(ztext::dayToDate(datum));
    t->StrankyChange();
    EXPECT_EQ(stitek(t, "DZeb")->text(), QStringLiteral("Umístění:  (4) -  (2) -  (9)"));
    EXPECT_EQ(stitek(t, "SidloD")->text(), QStringLiteral("Praha"));
    EXPECT_EQ(stitek(t, "KapacitaD")->text(), QStringLiteral("(*1892) Kapacita: 19000"));
    EXPECT_TRUE(stitek(t, "ObrDom")->pixmap().isNull());  // a crest that does not decode
    EXPECT_TRUE(stitek(t, "SidloH")->text().isEmpty());
    EXPECT_EQ(t->StrSestavy->findChild<QPushButton*>(QStringLiteral("IDom"))->text(), QStringLiteral("Domácí"));
}

TEST_F(TipDetailyTest, UnplayedFixtureShowsTheLatestEarlierLineUps)
{
    // Neither earlier match is between the fixture's two teams, so each line-up has to be looked
    // up separately for its own team. Two home players and one away player give the 3 expected in
    // KolikRozestaveno.
    const int drivejsi = addMatch(season, treti, home, datum - 20, 1, 0);  // home played away
    const int posledni = addMatch(season, away, treti, datum - 10, 2, 2);
    hrac(drivejsi, home, 1, 100, 10);
    hrac(drivejsi, home, 2, 0, 0);  // no place yet: placed automatically
    hrac(posledni, away, 1, 120, 20);
    QDir().mkpath(Ses().Folders.Pictures);
    // The picture is saved where THriste looks for this sport's pitch, and before the window
    // opens. Its 256 by 256 size equals the range of the packed coordinates, so the halves meet at
    // y = 128.
    QImage hriste(256, 256, QImage::Format_RGB32);
    hriste.fill(QColor(30, 140, 40));
    ASSERT_TRUE(hriste.save(THriste::ObrazekSportu(sport), "BMP"));
    const int z = addMatch(season, home, away, datum);
    TTipovani* t = otevri(z);
    ASSERT_TRUE(t && t->StrSestavy);
    EXPECT_EQ(t->KolikRozestaveno, 3);
    EXPECT_TRUE(t->StrSestavy->PodHristem->isVisibleTo(t->StrSestavy));
    EXPECT_EQ(t->StrSestavy->PomSest->count(), 1);  // the last side listed: the away team's
    // Each side on its own half whichever side it was in that match: home below, away above.
    ASSERT_EQ(t->StrSestavy->Rozestaveni.size(), 3u);
    for (const TPoziceHrace& p : t->StrSestavy->Rozestaveni) {
        // Dividing the player code by 10 leaves 100 plus the match number, so this is true for the
        // home team's players. Their first player was stored at y = 10, in the upper half, and
        // must still end up with y above 128, while the away player stored at y = 20 stays in the
        // upper half.
        const bool domaci = p.KodHrace / 10 == 100 + drivejsi;
        EXPECT_EQ(p.y > 128, domaci) << p.KodHrace << " " << p.y;
    }
    t->show();
    t->resize(1000, 700);
    QApplication::processEvents();
    t->StrSestavy->grab().save(TestPicture(QStringLiteral("tip_szczegoly.png")));
    // A pair that is not the fixture's: no pitch.
    t->Hoste->setCurrentIndex(t->Hoste->findData(treti));
    t->StrankyChange();
    EXPECT_EQ(t->KolikRozestaveno, 0);
    EXPECT_FALSE(t->StrSestavy->PodHristem->isVisibleTo(t->StrSestavy));
}

TEST_F(TipDetailyTest, PlayersDataAndBiorhythm)
{
    // This flag turns the sport into one of single players, so the page reads Infoteni where it
    // would show club data. It has to be set before the window opens and fills the page.
    db().exec(QStringLiteral("UPDATE SPORTY SET Hraci = 1 WHERE Kod = ?"), {sport});
    // The home player has a birth date but no weight, the away player the reverse. Between them
    // they show that a missing value drops its part of the text and that the biorhythm label
    // depends on the birth date.
    put(db(), "Infoteni", {{"KodTymu", home}, {"Narozen", day(1990, 5, 3)}, {"MistoNar", "Brno"}, {"Vyska", 185},
                           {"Fotka", QByteArray("not a picture")}});
    put(db(), "Infoteni", {{"KodTymu", away}, {"Vyska", 170}, {"Vaha", 72}, {"Levak", true}, {"Podani", 198}});
    db().exec(QStringLiteral("UPDATE TYMSESK SET Spec = 4 WHERE Kod = ?"), {away});  // a clay specialist
    const int z = addMatch(season, home, away, datum);
    TTipovani* t = otevri(z);
    ASSERT_TRUE(t && t->StrSestavy);
    EXPECT_EQ(stitek(t, "SidloD")->text(), QStringLiteral("* 3.5.1990, Brno"));
    EXPECT_EQ(stitek(t, "KapacitaD")->text(), QStringLiteral("185 cm"));
    EXPECT_TRUE(stitek(t, "KondD")->isVisibleTo(t->StrSestavy));
    EXPECT_TRUE(stitek(t, "KondD")->text().startsWith(QStringLiteral("Kondiciogram: F: ")));
    EXPECT_FALSE(stitek(t, "KondH")->isVisibleTo(t->StrSestavy));  // no birth date
    // Each part has its own source: (R) from Spec 4, then height and weight, (LH) from Levak and
    // the speed from Podani.
    EXPECT_EQ(stitek(t, "KapacitaH")->text(), QStringLiteral("(R) 170 cm   72 kg  (LH)  198 km/h"));
    EXPECT_TRUE(stitek(t, "ObrDom")->pixmap().isNull());  // a photo that does not decode
    EXPECT_FALSE(t->StrSestavy->PodHristem->isVisibleTo(t->StrSestavy));
    EXPECT_TRUE(stitek(t, "CtyrD")->text().startsWith(QStringLiteral("D: ")));
    // The sides are single players and not pairs, so there is no second player to switch to.
    EXPECT_FALSE(t->StrSestavy->Strana[0].Proh->isVisibleTo(t->StrSestavy));
}

TEST_F(TipDetailyTest, ButtonsOpenTheClubWindowsOnlyWhenTheyAreRegistered)
{
    const int z = addMatch(season, home, away, datum);
    TTipovani* t = otevri(z);
    ASSERT_TRUE(t && t->StrSestavy);
    TStrSestavy::TStrana* st = t->StrSestavy->Strana;
    // The casts give the list one element type. The buttons belong to different classes, and the
    // loop could not deduce a common type from them.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(st[0].Internet), static_cast<QAbstractButton*>(st[0].Detaily),
                               static_cast<QAbstractButton*>(st[0].Stat), static_cast<QAbstractButton*>(st[1].Pozn)})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    registruj<OTymuOkno>(OTymuFormNumber);
    registruj<DetailyOkno>(DetailyOTymuFormNumber);
    registruj<PoznamkyOkno>(PoznamkyKTymuFormNumber);
    registruj<TenisteOkno>(TenisHraciFormNumber);  // a players' window: no use for clubs
    // The page decides which buttons work when it is shown, so this call is needed before the
    // newly registered windows have an effect.
    t->StrankyChange();
    EXPECT_FALSE(st[0].Internet->isEnabled());  // the links window is not there
    ASSERT_TRUE(st[0].Stat->isEnabled());
    ASSERT_TRUE(st[1].Detaily->isEnabled());
    ASSERT_TRUE(st[1].Pozn->isEnabled());
    // "Statystyka": the club window on the team, across competitions, in the competition's sport.
    tlacitko(t, "StatH")->click();
    auto* klub = ExistingFormAs<OTymuOkno>(OTymuFormNumber);
    ASSERT_NE(klub, nullptr);
    EXPECT_EQ(klub->KodTymu, away);
    EXPECT_EQ(klub->aktivovano, away);
    EXPECT_FALSE(klub->JednaSOutez);
    EXPECT_EQ(klub->KodSport, sport);
    EXPECT_TRUE(klub->isVisible());
    // The players' window was registered too, so its absence shows that the page chose by the kind
    // of sport and not by what was available.
    EXPECT_EQ(ExistingForm(TenisHraciFormNumber), nullptr);
    // The details of the team and its notes.
    tlacitko(t, "BitBtn2")->click();
    auto* detaily = ExistingFormAs<DetailyOkno>(DetailyOTymuFormNumber);
    ASSERT_NE(detaily, nullptr);
    EXPECT_EQ(detaily->nalezeno, home);
    EXPECT_EQ(detaily->Tym, QStringLiteral("Domácí"));
    EXPECT_TRUE(detaily->isVisible());
    // This one is a QToolButton, which the tlacitko helper cannot find.
    t->StrSestavy->findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->click();
    auto* poznamky = ExistingFormAs<PoznamkyOkno>(PoznamkyKTymuFormNumber);
    ASSERT_NE(poznamky, nullptr);
    EXPECT_EQ(poznamky->tym, away);
}

namespace {

// Two doubles pairs of players in a sport of single players.
class TipDetailyCtyrhraTest : public TipDetailyTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it reads the sport code used by the statements
        // below.
        TipDetailyTest::SetUp();
        db().exec(QStringLiteral("UPDATE SPORTY SET Hraci = 1 WHERE Kod = ?"), {sport});
        // The group marked Ctyrhry is what makes its members pairs; the two teams join it through
        // the code 77 passed to addTeam.
        put(db(), "SESKUPEN", {{"Nazev", "Páry"}, {"Kod seskupeni", 77}, {"Ctyrhry", true}, {"KSport", sport}});
        int hraci[4] = {};
        // All four heights differ, so the capacity label alone tells which player a side is
        // showing.
        const int vysky[4] = {180, 190, 170, 175};
        for (int i = 0; i < 4; ++i) {
            hraci[i] = addTeam(QStringLiteral("Hráč %1").arg(i + 1));
            put(db(), "Infoteni", {{"KodTymu", hraci[i]}, {"Vyska", vysky[i]}});
        }
        // The pairs are entered in the season and the individual players are not. The page reaches
        // the players through the Ctyrhry rows, where Prvni is the one shown first.
        par1 = addTeam(QStringLiteral("Hráč 1 / Hráč 2"), season, 77);
        par2 = addTeam(QStringLiteral("Hráč 3 / Hráč 4"), season, 77);
        put(db(), "Ctyrhry", {{"KodDvojky", par1}, {"Prvni", hraci[0]}, {"Druhy", hraci[1]}});
        put(db(), "Ctyrhry", {{"KodDvojky", par2}, {"Prvni", hraci[2]}, {"Druhy", hraci[3]}});
    }
    int par1 = 0, par2 = 0;
};

}  // namespace

TEST_F(TipDetailyCtyrhraTest, TheYellowCircleShowsThePairsOtherPlayerAndBack)
{
    const int z = addMatch(season, par1, par2, datum);
    TTipovani* t = otevri(z);
    ASSERT_TRUE(t && t->StrSestavy);
    // The checks below take side 0 to be par1, which holds only while the row is not swapped.
    ASSERT_EQ(t->AktualniRadek()->KodDom, par1);
    TStrSestavy::TStrana* st = t->StrSestavy->Strana;
    ASSERT_TRUE(st[0].Proh->isVisibleTo(t->StrSestavy));
    EXPECT_EQ(st[0].Kapacita->text(), QStringLiteral("180 cm"));
    EXPECT_EQ(st[0].Internet->text(), QStringLiteral("Hráč 1"));
    EXPECT_EQ(st[1].Kapacita->text(), QStringLiteral("170 cm"));
    st[0].Proh->click();
    // TenCtDom holds which player of the home pair is shown, counted from 1. Another click on the
    // circle returns to the first player.
    EXPECT_EQ(t->TenCtDom, 2);
    EXPECT_EQ(st[0].Kapacita->text(), QStringLiteral("190 cm"));
    EXPECT_EQ(st[0].Internet->text(), QStringLiteral("Hráč 2"));
    EXPECT_TRUE(st[0].Ctyr->text().startsWith(QStringLiteral("D: ")));
    EXPECT_EQ(st[1].Kapacita->text(), QStringLiteral("170 cm"));  // the other side keeps its player
    st[1].Proh->click();
    EXPECT_EQ(st[1].Kapacita->text(), QStringLiteral("175 cm"));
    st[0].Proh->click();
    EXPECT_EQ(st[0].Kapacita->text(), QStringLiteral("180 cm"));
    // The choice stays while the page is shown again.
    t->StrankyChange();
    EXPECT_EQ(st[1].Kapacita->text(), QStringLiteral("175 cm"));
}

TEST_F(TipDetailyCtyrhraTest, PlayersWindowsOnlyWhenRegistered)
{
    const int z = addMatch(season, par1, par2, datum);
    registruj<OTymuOkno>(OTymuFormNumber);
    registruj<DetailyOkno>(DetailyOTymuFormNumber);  // the clubs' windows: no use for players
    TTipovani* t = otevri(z);
    ASSERT_TRUE(t && t->StrSestavy);
    TStrSestavy::TStrana* st = t->StrSestavy->Strana;
    // The club windows are registered at this point, yet the buttons stay off, since a sport of
    // players looks for the windows registered below.
    EXPECT_FALSE(st[0].Stat->isEnabled());
    EXPECT_FALSE(st[0].Detaily->isEnabled());
    registruj<TenisteOkno>(TenisHraciFormNumber);
    registruj<DetailyOkno>(DetailyOTenisuFormNumber);
    t->StrankyChange();
    ASSERT_TRUE(st[1].Stat->isEnabled());
    // The players' overview chooses the player; no club window.
    tlacitko(t, "StatH")->click();
    auto* prehled = ExistingFormAs<TenisteOkno>(TenisHraciFormNumber);
    ASSERT_NE(prehled, nullptr);
    // The code handed over is that of the pair, not of the player currently shown on the page.
    EXPECT_EQ(prehled->Vybrat, par2);
    EXPECT_EQ(ExistingForm(OTymuFormNumber), nullptr);
    tlacitko(t, "BitBtn6")->click();
    auto* detaily = ExistingFormAs<DetailyOkno>(DetailyOTenisuFormNumber);
    ASSERT_NE(detaily, nullptr);
    EXPECT_EQ(detaily->nalezeno, par2);
    EXPECT_EQ(ExistingForm(DetailyOTymuFormNumber), nullptr);
}

TEST_F(TipDetailyTest, FirstNotesMemoKeepsHalfThePanel)
{
    const int z = addMatch(season, home, away, datum);
    TTipovani* t = otevri(z);
    ASSERT_TRUE(t && t->StrSestavy);
    t->show();
    // Going from 1400 down to 900 also checks that the memo gives width back when the window
    // shrinks.
    for (int sirka : {1400, 900}) {
        t->resize(sirka, 700);
        // The pending resize and layout events must run first, otherwise the widths read below
        // would be the old ones.
        QApplication::processEvents();
        const int panel = t->StrSestavy->PanPodM->width();
        // An odd panel width cannot be halved evenly: 901 gives 450 for the first memo and 451 for
        // the second. The tolerance of one pixel leaves the layout free to put the extra pixel on
        // either side.
        EXPECT_NEAR(t->StrSestavy->Strana[0].Memo->width(), panel / 2, 1) << sirka;
        EXPECT_NEAR(t->StrSestavy->Strana[1].Memo->width(), panel - panel / 2, 1) << sirka;
    }
}
