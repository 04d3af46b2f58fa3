#include "support/DialogResponder.h"
#include "support/BracketData.h"

#include "domain/tennis/OTurnaji.h"
#include "store/ATPPoradi.h"
#include "store/PackedFields.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "ui/tennis/Pavoucek.h"
#include "ui/tennis/ZadSetu.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

class BracketWindowTest : public BracketDataTest {
protected:
    void TearDown() override
    {
        okno.reset();
        BracketDataTest::TearDown();
    }
    int season(int sport, int rok = 2024, int liga = 0, int sout = 7)
    {
        playOffSeason(sport, QStringLiteral("Turnaj %1").arg(rok), rok, liga);
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = ? WHERE \"Kod souteze\" = ?"), {sout, s});
        return s;
    }
    std::vector<int> eight(int sport)
    {
        season(sport);
        std::vector<int> t;
        for (int i = 0; i < 8; ++i)
            t.push_back(addTeam(QStringLiteral("Hráč %1, Jan").arg(i), s));
        for (int i = 0; i < 4; ++i)
            match(t[2 * i], t[2 * i + 1], -3, 2, 0, 1);
        match(t[0], t[2], -2, 2, 1, 2);
        match(t[4], t[6], -2, 2, 1, 2);
        match(t[0], t[4], -1, 2, 0, 3);
        return t;
    }
    TPavouk& open(int sport)
    {
        okno = std::make_unique<TPavouk>();
        okno->PKodSouteze = s;
        okno->PSport = sport;
        okno->PNazevSouteze = QStringLiteral("Turnaj");
        okno->PKodLigy = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toInt();
        okno->PDelkaSouteze = db().scalar(QStringLiteral("SELECT DelkaSouteze FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toInt();
        okno->Predelat = true;
        okno->resize(1280, 800);
        okno->FormActivate();
        okno->Vykresli();
        return *okno;
    }
    QStringList texts() const
    {
        QStringList v;
        for (QLabel* l : okno->Nap)
            if (l->isVisibleTo(okno->Plocha))
                v << l->text();
        return v;
    }
    int cell(int tag) const
    {
        for (int i = 0; i < PocetSlotu; ++i)
            if (okno->Nap[i]->isVisibleTo(okno->Plocha) && okno->Nap[i]->property("tag").toInt() == tag)
                return i;
        return -1;
    }
    std::unique_ptr<TPavouk> okno;
};

TEST_F(BracketWindowTest, TennisDrawShowsSeedsRanksAndCaption)
{
    const std::vector<int> t = eight(303);
    const int liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toInt();
    const int zebr = addLadder(liga);
    addLadderRank(addLadderSnapshot(zebr, day(2024, 1, 1)), t[0], 12);
    db().exec(QStringLiteral("UPDATE Tymy SET VychSilaD = 3 WHERE KodTymu = ?"), {t[0]});
    DialogResponder odpovedi(false);
    TPavouk& w = open(303);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pavouk - Turnaj"));
    const QStringList v = texts();
    EXPECT_TRUE(v.contains(QStringLiteral("Hráč 0, Jan (3) [12]"))) << v.join(QLatin1Char('|')).toStdString();
    w.show();
    QApplication::processEvents();
    w.grab().save(QStringLiteral("/tmp/pavouk.png"));
}

TEST_F(BracketWindowTest, PrizeLabelStartsWithALineBreakWithoutWinnerMoney)
{
    eight(301);
    put(db(), "TenDot", {{"ID", s}, {"M", 0}, {"RVm", 0}, {"R12m", 300}, {"R12", 90}});
    TPavouk& w = open(301);
    w.Cas->start(1);
    QElapsedTimer t;
    t.start();
    while (!w.Dot->isVisibleTo(w.Plocha) && t.elapsed() < 2000)
        QApplication::processEvents();
    EXPECT_EQ(w.Dot->text(), QStringLiteral("\nSemifinal: 300 EUR, 90 points"));
    // no row, no label
    db().exec(QStringLiteral("DELETE FROM TenDot"));
    w.Cas->start(1);
    t.restart();
    while (t.elapsed() < 300)
        QApplication::processEvents();
    EXPECT_FALSE(w.Dot->isVisibleTo(w.Plocha));
}

TEST_F(BracketWindowTest, SeedingDragSwapsAndSaves)
{
    season(303);
    db().exec(QStringLiteral("UPDATE Souteze SET DelkaSouteze = 8 WHERE \"Kod souteze\" = ?"), {s});
    std::vector<int> t;
    for (int i = 0; i < 8; ++i) {
        t.push_back(addTeam(QStringLiteral("P%1").arg(i), s));
        db().exec(QStringLiteral("UPDATE Tymy SET VychSilaV = ? WHERE KodTymu = ?"), {HodnotaNasazeni(i), t.back()});
    }
    TPavouk& w = open(303);
    ASSERT_TRUE(w.Rozvrh.Nasazeni);
    const int a = cell(t[1]), b = cell(t[4]);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_FALSE(w.BUlozit->isEnabled());
    w.PresunSlot(a, b);
    EXPECT_TRUE(w.BUlozit->isEnabled());
    EXPECT_EQ(w.Nap[a]->property("tag").toInt(), t[4]);
    w.BUlozitClick();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VychSilaV FROM Tymy WHERE KodTymu = ?"), {t[4]}).toInt(), HodnotaNasazeni(1));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KoncSilaV FROM Tymy WHERE KodTymu = ?"), {t[1]}).toInt(), HodnotaNasazeni(4));
}

// With "Edytować" a double click on a tennis result opens the set entry; the stored sets decide
// the final and the bracket shows its winner.
TEST_F(BracketWindowTest, ResultDoubleClickEntersTheSets)
{
    season(303);
    std::vector<int> t;
    for (int i = 0; i < 8; ++i)
        t.push_back(addTeam(QStringLiteral("Hráč %1, Jan").arg(i), s));
    for (int i = 0; i < 4; ++i)
        match(t[2 * i], t[2 * i + 1], -3, 2, 0, 1);
    match(t[0], t[2], -2, 2, 1, 2);
    match(t[4], t[6], -2, 2, 1, 2);
    const int finale = match(t[0], t[4], -1);
    TPavouk& w = open(303);
    const int bunka = cell(-finale);
    ASSERT_GE(bunka, 0);
    w.CBEdit->setChecked(true);
    DialogResponder dialogy;
    dialogy.expectModal([](QWidget* okno) {
        auto* sety = qobject_cast<TZadaniSetu*>(okno);
        if (!sety)
            return 0;
        const char* d[] = {"3", "6", "5"};
        const char* h[] = {"6", "2", "7"};
        for (int i = 0; i < 3; ++i) {
            sety->TenD[i]->setText(QString::fromLatin1(d[i]));
            sety->TenH[i]->setText(QString::fromLatin1(h[i]));
        }
        sety->UlozSety();
        return 1;
    });
    const int pred = w.Vykresleno;
    w.BunkaDoubleClick(bunka);
    dialogy.verify();
    QElapsedTimer cekani;
    cekani.start();
    while (w.Vykresleno == pred && cekani.elapsed() < 2000)
        QApplication::processEvents();
    // The away player won two sets to one: stored as the winner at home.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = ?"), {finale}).toInt(), t[4]);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Odehrano FROM Zapasy WHERE KodZapasu = ?"), {finale}).toBool());
    EXPECT_FALSE(texts().contains(QStringLiteral("???")));
}

TEST_F(BracketWindowTest, QuickChangesGiveOneDrawing)
{
    eight(301);
    TPavouk& w = open(301);
    const int pred = w.Vykresleno;
    for (int i = 0; i < 5; ++i)
        w.ZKurzy->click();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 800)
        QApplication::processEvents();
    EXPECT_EQ(w.Vykresleno, pred + 1);
}

TEST_F(BracketWindowTest, NationalityOffDrawsWithoutItAndKeepsTheSetting)
{
    const std::vector<int> t = eight(301);
    const int stat = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Česko")}, {"Zkratka", QStringLiteral("CZE")}}, "Kod");
    db().exec(QStringLiteral("UPDATE TYMSESK SET Narodnost = ? WHERE Kod = ?"), {stat, t[0]});
    session().Settings.NarTen = true;
    TPavouk& w = open(301);
    EXPECT_TRUE(texts().join(QLatin1Char('|')).contains(QStringLiteral("(CZE)")));
    w.ZNar->trigger();
    EXPECT_FALSE(texts().join(QLatin1Char('|')).contains(QStringLiteral("(CZE)")));
    EXPECT_TRUE(session().Settings.NarTen);
}

TEST_F(BracketWindowTest, HighlightMarksTheTeamAfterEveryDrawing)
{
    const std::vector<int> t = eight(301);
    TPavouk& w = open(301);
    w.KohoVyznacit = t[2];
    w.Vykresli();
    const int i = cell(t[2]);
    ASSERT_GE(i, 0);
    EXPECT_TRUE(w.Nap[i]->font().bold());
    EXPECT_TRUE(w.Vyznac->isChecked());
    EXPECT_EQ(w.KohoVyznacit, 0);
    EXPECT_FALSE(w.Nap[cell(t[3])]->font().bold());
}

class TournamentInfoTest : public BracketWindowTest {};

TEST_F(TournamentInfoTest, EditionsEndAfterTwoMissingSeasons)
{
    const int liga = addLeague(QStringLiteral("Open"), 303);
    for (int rok : {2019, 2017, 2016})
        season(303, rok, liga);
    QStringList roky;
    for (const TEdiceTurnaje& e : VitezoveTurnaje(session(), liga, 7, 2019))
        roky << QString::number(e.Sezona);
    EXPECT_EQ(roky, (QStringList{"2019", "2017", "2016"}));

    const int liga2 = addLeague(QStringLiteral("Cup"), 303);
    season(303, 2019, liga2);
    season(303, 2016, liga2);
    EXPECT_EQ(VitezoveTurnaje(session(), liga2, 7, 2019).size(), 1u);
}

TEST_F(TournamentInfoTest, UnplayedFinalListsItsAwayPlayer)
{
    const int liga = addLeague(QStringLiteral("Open"), 301);
    season(301, 2019, liga);
    const int a = addTeam(QStringLiteral("Alfa"), s), b = addTeam(QStringLiteral("Beta"), s);
    match(a, b, -1);
    const auto e = VitezoveTurnaje(session(), liga, 7, 2019);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text(), QStringLiteral("2019 - Beta"));
}

TEST_F(TournamentInfoTest, SeededSuccessPerRound)
{
    season(303);
    std::vector<int> t;
    for (int i = 0; i < 8; ++i)
        t.push_back(addTeam(QStringLiteral("S%1").arg(i), s));
    for (int i : {0, 1, 2, 3})
        db().exec(QStringLiteral("UPDATE Tymy SET VychSilaD = ? WHERE KodTymu = ?"), {i + 1, t[i]});
    // first round: seeds 1..4 against unseeded 4..7, three of them win
    match(t[0], t[4], 1, 2, 0);
    match(t[1], t[5], 1, 2, 0);
    match(t[2], t[6], 1, 2, 0);
    match(t[3], t[7], 1, 0, 2);
    // quarter-final: two seeded pairs only
    match(t[0], t[1], -3, 2, 0);
    match(t[2], t[3], -3, 0, 2);
    const std::vector<TUspechKola> u = UspechNasazenych(session(), s);
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].Popis, QStringLiteral("1.kolo 3 z 4"));
    EXPECT_EQ(u[0].Hodnota, 75);
    EXPECT_EQ(u[1].Hodnota, 100);
    EXPECT_EQ(u[1].Popis, QStringLiteral("Čtv 2 z 4"));
    EXPECT_EQ(NazevBezSezony(QStringLiteral("Wimbledon 2008/2009")), QStringLiteral("Wimbledon "));
}

}  // namespace
