// The tipping window's balance before the match and its match-of-the-week page.
#include "ui/FormRegistry.h"
#include "store/PointsAndSets.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Query.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "ui/standings/uBilance.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "ui/tips/TipOknoTest.h"
#include "ui/tips/Tip.h"
#include "platform/text/Text.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QDateEdit>
#include <QPushButton>
#include <QScreen>

namespace {

class TipBilancePredOknoTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        const double d = std::floor(now()) - 20;
        addMatch(season, home, away, d, 2, 2);
        addMatch(season, away, home, d + 7, 0, 1);
        fixture = addMatch(season, home, away, std::floor(now()) + 2);
    }
    void TearDown() override
    {
        delete FBilance;
        FBilance = nullptr;
        TipOknoTest::TearDown();
    }
    TTipovani* otevri() { return OtevriTipovani(TipovaniFormNumber, souteze, season, fixture, false, false); }

    int fixture = 0;
    DialogResponder responder;
};

}  // namespace

TEST_F(TipBilancePredOknoTest, BalanceOfTheFixtureFillsTheBalanceWindow)
{
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->Bilance4->isEnabled());
    t->Bilance4->trigger();
    ASSERT_NE(FBilance, nullptr);
    EXPECT_EQ(FBilance->Caption(), QStringLiteral("Bilance před zápasem"));
    EXPECT_EQ(FBilance->LD->text(), QStringLiteral("Domácí"));
    EXPECT_EQ(FBilance->BD->cells(1, 1), QStringLiteral("2"));
    EXPECT_EQ(FBilance->BD->cells(2, 1), QStringLiteral("1 - 1 - 0"));
    EXPECT_EQ(FBilance->BD->cells(2, 4), QStringLiteral("0 - 1 - 0"));
    EXPECT_EQ(FBilance->BD->cells(0, 4), QStringLiteral("Doma"));
    EXPECT_EQ(FBilance->BH->cells(0, 4), QStringLiteral("Venku"));
    EXPECT_EQ(FBilance->BD->objects(0, 1), 111);
    EXPECT_EQ(FBilance->BD->cells(1, 3), QStringLiteral("0"));  // no last season
    EXPECT_TRUE(FBilance->BD->cells(5, 3).isEmpty());
    EXPECT_TRUE(FBilance->BD->cells(6, 3).isEmpty());
    // One window with Bil1Okno: closed, it is shown again.
    Ses().Settings.Bil1Okno = true;
    TFBilance* prvni = FBilance;
    prvni->hide();
    t->Bilance4Click();
    EXPECT_EQ(FBilance, prvni);
    EXPECT_TRUE(prvni->isVisible());
}

TEST_F(TipBilancePredOknoTest, MatchOfTheWeekByKeysRestoresTheListsChoice)
{
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    t->JenAktualni->setChecked(true);
    const QString soubor = Ses().Folders.Data + QStringLiteral("/Zapas.htm");
    QFile::remove(soubor);
    auto napis = [&](const QString& s) {
        for (QChar c : s) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(t, &e);
        }
    };
    napis(QStringLiteral("HTXL"));
    EXPECT_FALSE(QFile::exists(soubor));
    napis(QStringLiteral("HTML"));
    ASSERT_TRUE(QFile::exists(soubor));
    EXPECT_TRUE(t->JenAktualni->isChecked());
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray obsah = f.readAll();
    EXPECT_TRUE(obsah.contains("Dom\xE1" "c\xED - Host\xE9"));
    EXPECT_TRUE(obsah.contains("Z\xE1pas t\xFD" "dne"));
    // A page that cannot be written: the message, the old file unchanged.
    const QString puvodni = Ses().Folders.Data;
    Ses().Folders.Data = folder() + QStringLiteral("/neni");
    responder.expectMessage(QString());
    EXPECT_FALSE(t->ZapasTydneHTML());
    Ses().Folders.Data = puvodni;
    EXPECT_TRUE(t->ZS->isHidden());
}

TEST_F(TipBilancePredOknoTest, AnalysisOpensTheSecondWindowBelowTheFirst)
{
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    t->resize(900, 300);
    t->Analzazpasu3->trigger();
    auto* druhe = ExistingFormAs<TTipovani>(Tipovani2FormNumber);
    ASSERT_NE(druhe, nullptr);
    ASSERT_NE(druhe->AktualniRadek(), nullptr);
    EXPECT_EQ(druhe->AktualniRadek()->KodZapasu, fixture);
    EXPECT_EQ(druhe->width(), std::max(900, druhe->width()));
    EXPECT_EQ(t->width(), druhe->width());
    EXPECT_EQ(druhe->x(), t->x());
    EXPECT_EQ(druhe->y(), t->y() + t->frameGeometry().height() + 1);
}

TEST_F(TipBilancePredOknoTest, ListPopupsAndTheBButtonAskForTheBalance)
{
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    QMenu* menu = t->MDom->findChild<QMenu*>(QStringLiteral("MDomMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Bilans"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Analiza spotkania"));
    for (const char* jmeno : {"Bilance2", "Analzazpasu1", "Bilance3", "Analzazpasu2"})
        EXPECT_NE(t->findChild<QAction*>(QString::fromLatin1(jmeno)), nullptr) << jmeno;
    // A match row of the home team's list, played the other way round, in round 4 at 14:00.
    TRadekZapasu r;
    r.Soutez = season;
    r.D = away;
    r.H = home;
    r.Kolo = 21004;
    r.Datum = std::floor(now()) - 13;
    r.KodZapasu = fixture;
    TRadekZapasu hlavicka;
    hlavicka.Pom = 1;
    t->ModelDom->Nastav({hlavicka, r});
    t->MDom->setCurrentIndex(t->ModelDom->index(0));
    menu->actions()[0]->trigger();  // a season header row asks for nothing
    EXPECT_EQ(FBilance, nullptr);
    t->MDom->setCurrentIndex(t->ModelDom->index(1));
    menu->actions()[0]->trigger();
    ASSERT_NE(FBilance, nullptr);
    EXPECT_EQ(FBilance->LD->text(), QStringLiteral("Hosté"));
    EXPECT_EQ(FBilance->BD->cells(0, 0), ztext::formatDate(r.Datum));
    EXPECT_EQ(FBilance->BD->cells(1, 1), QStringLiteral("1"));  // only the match 20 days back
    // "B": the boxes' teams at the date of the pair's picker.
    delete FBilance;
    FBilance = nullptr;
    ASSERT_NE(t->SZap, nullptr);
    EXPECT_EQ(t->SZap->text(), QStringLiteral("B"));
    EXPECT_EQ(t->SZap->toolTip(), QStringLiteral("Bilans"));
    t->DoDatumu->setDate(ztext::dayToDate(std::floor(now()) - 10));
    t->SZap->click();
    ASSERT_NE(FBilance, nullptr);
    EXPECT_FALSE(t->SZap->isChecked());
    EXPECT_EQ(FBilance->LD->text(), QStringLiteral("Domácí"));
    EXPECT_EQ(FBilance->BD->cells(0, 0), ztext::formatDate(std::floor(now()) - 10));
    EXPECT_EQ(FBilance->BD->cells(1, 1), QStringLiteral("2"));
}

TEST_F(TipBilancePredOknoTest, TennisBalanceLaysOutItsOwnGrids)
{
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    t->BilanceTenisu(season, home, std::floor(now()), away);
    ASSERT_NE(FBilance, nullptr);
    EXPECT_EQ(FBilance->Caption(), QStringLiteral("Bilance: minulý ročník + poslední zápas na následujícím turnaji"));
    EXPECT_EQ(FBilance->BD->colCount(), 4);
    EXPECT_EQ(FBilance->BD->rowTexts(0),
              (QStringList{ztext::formatDate(std::floor(now())), "", QStringLiteral("kolo"), QStringLiteral("#")}));
    EXPECT_EQ(FBilance->BD->rowCount(), 2);  // nothing listed: the empty row stays
    EXPECT_TRUE(FBilance->BH->cells(0, 0).isEmpty());
    EXPECT_EQ(FBilance->LH->text(), QStringLiteral("Hosté"));
}

TEST_F(TipBilancePredOknoTest, SwappedFixtureShowsTheStoredAwayTeamAsHome)
{
    const int kancl = addBookmaker(QStringLiteral("Tipsport"));
    Ses().Choice.TedKancl = kancl;
    addOdds(fixture, kancl, 1, now() - 3, odds(1.50, 3.80, 6.20));
    put(db(), "CislaUd", {{"Zapas", fixture}, {"Kancelar", kancl}, {"Cislo", 123}, {"D", away}});
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->AktualniRadek() && t->AktualniRadek()->Prohozeno);
    t->Bilance4->trigger();
    ASSERT_NE(FBilance, nullptr);
    EXPECT_EQ(FBilance->LD->text(), QStringLiteral("Hosté"));
    EXPECT_EQ(FBilance->LH->text(), QStringLiteral("Domácí"));
    // Hosté lost their one home match 0:1; Domácí won their one away match.
    EXPECT_EQ(FBilance->BD->rowTexts(4).mid(0, 4), (QStringList{"Doma", "1", "0 - 0 - 1", "0:1"}));
    EXPECT_EQ(FBilance->BH->rowTexts(4).mid(0, 4), (QStringList{"Venku", "1", "1 - 0 - 0", "1:0"}));
}

namespace {

// Last season beside the window's season, with its rounds and stored table snapshots.
class TipBilancePredMistaTest : public TipBilancePredOknoTest {
protected:
    void SetUp() override
    {
        TipBilancePredOknoTest::SetUp();
        const int sport = db().scalar(QStringLiteral("SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
        const int liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
        loni = addSeason(sport, QStringLiteral("Liga 2023"), 2023, liga);
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = 5"));
        // The seasons' tables count as computed: the place lookups read the snapshots the
        // tests store.
        db().exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 1"));
        db().exec(QStringLiteral("UPDATE Souteze SET Body = ? WHERE \"Kod souteze\" = ?"), {3 | 1 << 6, loni});  // 3-1-0
        prvniDen = std::floor(now()) - 20;  // the season's first match day
        const double l = prvniDen - 380;
        zapas(loni, home, away, l, 1, 0, 1);
        zapas(loni, away, home, l + 7, 2, 2, 2);
        zapas(loni, home, away, l + 8, 3, 0, 2, true);  // play-off: never in the round count
        zapas(loni, home, away, l + 14, 0, 1, 3);       // the first match of round 3
        zapas(loni, away, home, l + 21, 1, 0, 4);
        tretiKolo = l + 14;
        snimek(loni, l + 7, 2, 7);
        snimek(loni, tretiKolo, 3, 5);
        snimek(loni, l + 100, 10, 2);
        // This season: round 2 five days before, round 3 the day before, round 4 on the day.
        snimek(season, prvniDen - 5, 2, 4);
        snimek(season, prvniDen - 1, 3, 9);
        snimek(season, prvniDen, 4, 11);
    }
    void zapas(int sezona, int d, int h, double datum, int gd, int gh, int kolo, bool playOff = false)
    {
        const int z = addMatch(sezona, d, h, datum, gd, gh, kolo);
        uint8_t vysledek = 0;  // the outcome the points are given for
        SetMatchOutcome(vysledek, gd, gh, 0);
        db().exec(QStringLiteral("UPDATE Zapasy SET PlayOff = ?, Vysledek = ? WHERE KodZapasu = ?"),
                  {playOff, QByteArray(1, char(vysledek)), z});
    }
    void snimek(int soutez, double den, int kolo, int misto)
    {
        const int kod = ++snimku;
        put(db(), "SeznTab", {{"KodSouteze", soutez}, {"Datum", den}, {"Kod", kod}, {"Kolo", kolo}});
        put(db(), "TabDat", {{"Kod", kod}, {"KodTymu", home}, {"Poradi", misto}});
    }
    // The balance of the season's first day in round 3, in a window opened with or without rounds.
    StringGrid* bilance(bool kola)
    {
        db().exec(QStringLiteral("UPDATE Souteze SET Kola = ? WHERE \"Kod souteze\" = ?"), {kola, season});
        data->ZmenTab = true;
        TTipovani* t = otevri();
        if (!t)
            return nullptr;
        t->BilancePredZapasem(season, home, away, 3, false, prvniDen);
        return FBilance ? FBilance->BD : nullptr;
    }
    int loni = 0, snimku = 0;
    double prvniDen = 0, tretiKolo = 0;
};

}  // namespace

TEST_F(TipBilancePredMistaTest, InRoundsLastYearStopsBeforeTheRoundAndTakesItsFirstDate)
{
    StringGrid* bd = bilance(true);
    ASSERT_NE(bd, nullptr);
    TTipovani* t = ExistingFormAs<TTipovani>(TipovaniFormNumber);
    // The first day: nothing counted yet, no points per match; the place of round 2 the day before.
    EXPECT_EQ(bd->rowTexts(1), (QStringList{"Celkem", "0", "0 - 0 - 0", "0:0", "0", "", "4"}));
    EXPECT_EQ(bd->rowTexts(4).mid(1, 5), (QStringList{"0", "0 - 0 - 0", "0:0", "0", ""}));
    // A year before: rounds 1 and 2 without the play-off match, the place at round 3's first date.
    EXPECT_EQ(bd->rowTexts(2).mid(0, 4), (QStringList{"-před rokem", "2", "1 - 1 - 0", "3:2"}));
    EXPECT_EQ(bd->cells(6, 2), QStringLiteral("5"));
    EXPECT_EQ(t->ProsleDatum, tretiKolo);
    // All of last season under its points, points per match with two decimals, the final place.
    EXPECT_EQ(bd->rowTexts(3), (QStringList{"-min.sezóna", "5", "2 - 1 - 2", "6:4", "7", "1,40", "2"}));
    EXPECT_EQ(bd->rowTexts(5).mid(1, 5), (QStringList{"1", "1 - 0 - 0", "1:0", "3", "3,00"}));  // at home before round 3
    // Only the first three rows carry places.
    EXPECT_TRUE(bd->cells(6, 4).isEmpty());
    FBilance->grab().save(TestPicture(QStringLiteral("bilance_pred_zapasem.png")));
}

TEST_F(TipBilancePredMistaTest, WithoutRoundsAYearBackAndTheSamePlaceInRowsTwoAndThree)
{
    StringGrid* bd = bilance(false);
    ASSERT_NE(bd, nullptr);
    // Up to 365 days before the match: every match but round 4's, the play-off one included.
    EXPECT_EQ(bd->rowTexts(2).mid(0, 4), (QStringList{"-před rokem", "4", "2 - 1 - 1", "6:3"}));
    EXPECT_EQ(ExistingFormAs<TTipovani>(TipovaniFormNumber)->ProsleDatum, std::floor(now()));
    EXPECT_EQ(bd->cells(6, 2), QStringLiteral("2"));
    EXPECT_EQ(bd->cells(6, 3), QStringLiteral("2"));
}

TEST_F(TipBilancePredOknoTest, SecondWindowLoadsItsSeasonAfreshAndBothShareTheLargerWidth)
{
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    TTipovani* druhe = OtevriTipovani(Tipovani2FormNumber, souteze, season, fixture, false, false);
    ASSERT_NE(druhe, nullptr);
    t->move(60, 200);
    t->resize(600, 280);
    druhe->move(30, 500);
    druhe->resize(1000, 250);
    // A match the second window has not loaded yet.
    const int novy = addMatch(season, away, home, std::floor(now()) + 9);
    ASSERT_EQ(OtevriAnalyzuZapasu(season, novy), druhe);
    ASSERT_NE(druhe->AktualniRadek(), nullptr);
    EXPECT_EQ(druhe->AktualniRadek()->KodZapasu, novy);
    EXPECT_EQ(t->width(), 1000);
    EXPECT_EQ(druhe->width(), 1000);
    EXPECT_EQ(t->x(), 30);
    EXPECT_EQ(druhe->x(), 30);
    EXPECT_EQ(t->frameGeometry().top(), t->screen()->availableGeometry().top());
    EXPECT_EQ(druhe->y(), t->y() + t->frameGeometry().height() + 1);
}
