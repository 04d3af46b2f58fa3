// A team's placings over the seasons, the winners of every season, the summary window and the
// chart on a scale of levels.
#include "domain/standings/StandingsFixture.h"

#include "ui/FormRegistry.h"
#include "platform/ui/DataGrid.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/GrUmist.h"
#include "ui/standings/Infoumis.h"
#include "ui/standings/Umisten.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestFiles.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QFileInfo>
#include <QPushButton>

namespace {

// Opens the placings window over seasons built by sezona(). The hook and the session's team buffer
// are shared with other code, so SetUp puts its own in place and TearDown undoes both.
class UmistenTest : public StandingsTest {
protected:
    void SetUp() override
    {
        StandingsTest::SetUp();
        // Kept so that TearDown can give back whatever was installed before, not just an empty
        // hook.
        savedHook_ = SousedeSoutezi.AktualniSoutez;
        SousedeSoutezi.AktualniSoutez = [this] { return aktualni; };
        Ses().Teams = &hlavni;
        RegisterUmisteniForm();
        liga = addLeague(QStringLiteral("Liga"), 301);
        alfa = addTeam(QStringLiteral("Alfa"));
        beta = addTeam(QStringLiteral("Beta"));
        for (int t : {alfa, beta})
            db().exec(QStringLiteral("INSERT INTO TymyLig (KodLigy, KodTymu) VALUES (?, ?)"), {liga, t});
    }
    void TearDown() override
    {
        // The buffer is a member and dies with the fixture, so the session must not keep a pointer
        // to it.
        Ses().Teams = nullptr;
        SousedeSoutezi.AktualniSoutez = savedHook_;
        StandingsTest::TearDown();
    }
    // A season of the league's series 5 at `uroven` with the team rows (code, place, play-off).
    int sezona(int rok, int uroven, std::initializer_list<std::tuple<int, int, int>> tymy, bool playOff = false,
               int sout = 5)
    {
        const int k = addSeason(301, QStringLiteral("Liga %1/%2").arg(rok).arg(uroven), rok, liga);
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = ?, Uroven = ?, PlayOff = ?, Tip0 = 1 WHERE \"Kod souteze\" = ?"),
                  {sout, uroven, playOff, k});
        for (const auto& [tym, misto, pavouk] : tymy) {
            db().exec(QStringLiteral("INSERT INTO Tymy (Soutez, KodTymu, Misto, Pavouk) VALUES (?, ?, ?, ?)"),
                      {k, tym, misto, pavouk});
            // The figures follow from the place, which makes the sums predictable: place 1 gives 1
            // win, 1 win after extra time and 5 points; place 2 gives 2 wins, 1 after extra time
            // and 8 points. The number of matches is fixed at 10.
            db().exec(QStringLiteral("INSERT INTO PorTym (Soutez, Tym, CZapasu, CVyher, CVyherP, CRemiz, CProher, "
                                     "CProherP, CBodu) VALUES (?, ?, 10, ?, 1, 2, 3, 0, ?)"),
                      {k, tym, misto, 3 * misto + 2});
        }
        return k;
    }
    // Opens the window and then switches it to the given team. CBTymChange is called explicitly,
    // so the grid already belongs to tym when the window is returned.
    std::unique_ptr<TUmisteni> okno(int tym)
    {
        auto w = std::make_unique<TUmisteni>();
        w->FormShow();
        w->FormActivate();
        w->CBTym->setCurrentIndex(w->CBTym->findData(tym));
        w->CBTymChange();
        return w;
    }
    // Collects one column over all records. Records are counted from 0 but grid rows from 1, hence
    // i + 1.
    QStringList sloupec(TUmisteni& w, const char* pole)
    {
        QStringList r;
        const int c = w.Mrizka->columnOf(QLatin1String(pole));
        for (int i = 0; i < w.Mrizka->recordCount(); ++i)
            r << w.Mrizka->displayText(c, i + 1).trimmed();
        return r;
    }

    TBufTymy hlavni{Ses()};
    int aktualni = 0, liga = 0, alfa = 0, beta = 0;

private:
    std::function<int()> savedHook_;
};

}  // namespace

TEST_F(UmistenTest, PlayOffWinnerIsTheSeasonsWinner)
{
    // Pavouk -1000 is shown as the winner and -998 as a semi-final. Beta was second in the table
    // here but won the play-off, so the season counts as Beta's.
    sezona(2022, 1, {{alfa, 1, -999}, {beta, 2, -1000}}, true);
    sezona(2023, 1, {{alfa, 2, 1}, {beta, 1, 1}});
    aktualni = sezona(2024, 1, {{alfa, 1, -1000}, {beta, 2, -998}}, true);
    sezona(2024, 1, {{alfa, 1, 0}}, false, 6);  // another series of the league
    auto w = okno(beta);
    EXPECT_EQ(w->Caption(), QStringLiteral("Umístění - Beta"));
    ASSERT_TRUE(w->PlayOff->isChecked());
    EXPECT_EQ(sloupec(*w, "TXTPavouk"), (QStringList{"Semifinále", "", "Vítěz"}));
    EXPECT_EQ(sloupec(*w, "TXTMisto"), (QStringList{"2.", "1.", "2."}));
    // The rows run from the newest season: stored wins 2, 1, 2, each with one win after extra time
    // added.
    EXPECT_EQ(sloupec(*w, "Vyher"), (QStringList{"3", "2", "3"}));  // wins after extra time counted
    // Lower codes are better, so the best play-off result is the smallest one.
    EXPECT_EQ(w->NejlepsiP, -1000);
    EXPECT_EQ(w->Umist.Vitez, 1);
    EXPECT_EQ(w->Umist.Semifinale, 1);
    // 3 * place + 2 for places 2, 1 and 2.
    EXPECT_EQ(w->Umist.Bodu, 8 + 5 + 8);

    w->Vitezove->setChecked(true);
    w->VitezoveClick();
    EXPECT_EQ(w->Caption(), QStringLiteral("Vítězové soutěže"));
    EXPECT_TRUE(w->CBTym->isHidden());
    EXPECT_FALSE(w->Infor->isEnabled());
    // The 2024 and 2022 titles are decided by code -1000, whatever the table said. The 2023 season
    // had no play-off, so first place in the table decides it.
    EXPECT_EQ(sloupec(*w, "Tym"), (QStringList{"Alfa", "Beta", "Beta"}));
    EXPECT_EQ(sloupec(*w, "Soutez"), (QStringList{"Liga 2024/1", "Liga 2023/1", "Liga 2022/1"}));

    // Every league's seasons: the other series' season joins.
    w->Vitezove->setChecked(false);
    w->VitezoveClick();
    w->CBTym->setCurrentIndex(w->CBTym->findData(alfa));
    w->CBTymChange();
    // Only the seasons of series 5, the one the current competition belongs to.
    EXPECT_EQ(w->Mrizka->recordCount(), 3);
    w->ZLigy->setChecked(true);
    w->ZLigyClick();
    // ZLigy adds the 2024 season of series 6.
    EXPECT_EQ(w->Mrizka->recordCount(), 4);
}

TEST_F(UmistenTest, PlayOffOptionFiltersAndOrders)
{
    aktualni = sezona(2024, 1, {{alfa, 3, -1000}}, true);
    sezona(2023, 1, {{alfa, 1, -998}}, true);
    // Place 0 means the team has a play-off result but no place in the table, which matters once
    // the play-off is switched off.
    const int bezMista = sezona(2022, 1, {{alfa, 0, -999}}, true);
    auto w = okno(alfa);
    w->RaditPodle->setCurrentText(QStringLiteral("Miejsca"));
    w->UkazUmisteni();
    // Play-off code first: the winner of 2024 before the first place of 2023.
    EXPECT_EQ(sloupec(*w, "Sezona"), (QStringList{"2024", "2022", "2023"}));
    EXPECT_EQ(w->TitulekTisku(), QStringLiteral("Umístění - Alfa - podle Pořadí"));
    w->PlayOff->setChecked(false);
    w->PlayOffClick();
    // Without the play-off the place decides, 1 before 3, and the 2022 season without a place
    // drops out.
    EXPECT_EQ(sloupec(*w, "Sezona"), (QStringList{"2023", "2024"}));
    EXPECT_TRUE(w->Mrizka->columns()[w->Mrizka->columnOf(QStringLiteral("TXTPavouk"))].visible == false);
    // The season is only filtered from view; its row stays in UMISTENI and comes back with the
    // option.
    EXPECT_EQ(count(QStringLiteral("UMISTENI"), QStringLiteral("KodSouteze = ? AND Pavouk = -999 AND Misto = 0"), {bezMista}), 1);
}

TEST_F(UmistenTest, EqualBestSeasonsAreBothMarked)
{
    // Pure green reads the same whether red or blue comes first in the number, so it can be
    // compared with QColor(0, 255, 0) below.
    Ses().Colours.PozadiUEFA = 0x00FF00;
    // First place, but at level 2. A better level outweighs a better place, so the two fourth
    // places at level 1 are the best seasons.
    sezona(2021, 2, {{alfa, 1, 0}});
    sezona(2022, 1, {{alfa, 4, 0}});
    aktualni = sezona(2023, 1, {{alfa, 4, 0}});
    auto w = okno(alfa);
    EXPECT_EQ(w->Nejlepsi, 4);
    EXPECT_EQ(w->NejlepsiUroven, 1);
    const int c = w->Mrizka->columnOf(QStringLiteral("TXTMisto"));
    QStringList oznaceno;
    // Row 0 is skipped because records start at grid row 1. The marked rows are found by their
    // background, and the season text tells which they are.
    for (int r = 1; r <= w->Mrizka->recordCount(); ++r)
        if (w->Mrizka->cellLook(c, r).background == QColor(0, 255, 0))
            oznaceno << w->Mrizka->displayText(w->Mrizka->columnOf(QStringLiteral("Sezona")), r);
    EXPECT_EQ(oznaceno, (QStringList{"2023", "2022"}));
}

TEST_F(UmistenTest, SeasonDates)
{
    const int sDaty = sezona(2023, 1, {{alfa, 2, 0}});
    // ZadatDatum decides whether MaxDatum is used. With 1 the season is dated 18 May 2024 as
    // entered.
    db().exec(QStringLiteral("UPDATE Souteze SET ZadatDatum = 1, MaxDatum = ? WHERE \"Kod souteze\" = ?"),
              {day(2024, 5, 18), sDaty});
    aktualni = sezona(2024, 1, {{alfa, 1, 0}});
    // With ZadatDatum 0 the stored MaxDatum is ignored and the season gets 1 July of its own year,
    // 2024.
    db().exec(QStringLiteral("UPDATE Souteze SET ZadatDatum = 0, MaxDatum = ? WHERE \"Kod souteze\" = ?"),
              {day(2025, 5, 18), aktualni});
    auto w = okno(alfa);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Datum FROM UMISTENI WHERE KodSouteze = ?"), {aktualni}).toDouble(),
              day(2024, 7, 1));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Datum FROM UMISTENI WHERE KodSouteze = ?"), {sDaty}).toDouble(),
              day(2024, 5, 18));
    // The dates are worked out and stored even while their column is hidden; the option only shows
    // it.
    EXPECT_TRUE(w->Mrizka->columns()[w->Mrizka->columnOf(QStringLiteral("Datum"))].visible == false);
    w->Datumy->setChecked(true);
    w->DatumyClick();
    EXPECT_TRUE(w->Mrizka->columns()[w->Mrizka->columnOf(QStringLiteral("Datum"))].visible);
}

TEST_F(UmistenTest, SummaryWindow)
{
    aktualni = sezona(2024, 1, {{alfa, 1, -1000}}, true);
    sezona(2023, 1, {{alfa, 2, -1000}}, true);
    auto w = okno(alfa);
    // A copy, so that clearing Vitez further down changes only what the summary is given.
    TUmist u = w->Umist;
    TInfoUmisteni info;
    info.Ukaz(u, QStringLiteral("Alfa"), true, false);
    EXPECT_EQ(info.Caption(), QStringLiteral("Alfa"));
    // Two seasons of 10 matches each.
    EXPECT_EQ(info.Radky[0]->text(), QStringLiteral("20"));
    // Places 1 and 2 give 1 + 2 wins, and one more after extra time in each season: 5.
    EXPECT_EQ(info.Radky[1]->text(), QStringLiteral("5"));
    EXPECT_EQ(info.RadkyPavouka[0]->text(), QStringLiteral("2 x"));
    // A play-off stage the team never ended in gets no line.
    EXPECT_TRUE(info.RadkyPavouka[1]->isHidden());
    EXPECT_EQ(info.width(), 282);
    u.Vitez = 0;
    info.Ukaz(u, QStringLiteral("Alfa"), false, false);
    // With the third argument false the window shrinks from 282 to 188.
    EXPECT_EQ(info.width(), 188);
    EXPECT_TRUE(info.Radky[2]->isHidden());
}

TEST_F(UmistenTest, ChartOnTheScaleOfLevels)
{
    const int prvni = sezona(2022, 1, {{alfa, 16, 0}});
    const int druha = sezona(2023, 2, {{alfa, 5, 0}});
    aktualni = sezona(2024, 1, {{alfa, 3, 0}});
    // Fills a season up to the given number of teams. The rows already there are counted first, so
    // Alfa's own row is included: for the first season 17 teams are added to reach 18.
    auto doplnTymy = [&](int k, int kolik) {
        const int uz = count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {k});
        for (int i = uz; i < kolik; ++i)
            addTeam(QStringLiteral("T%1-%2").arg(k).arg(i), k);
    };
    doplnTymy(prvni, 18);
    doplnTymy(druha, 20);
    doplnTymy(aktualni, 16);
    auto w = okno(alfa);
    w->TlGrafClick();
    auto* g = ExistingFormAs<TGrafUmisteni>(GrafUmisteniFormNumber);
    ASSERT_NE(g, nullptr);
    // Level 1 occurs with 18 and with 16 teams; the larger number is kept, so every place of
    // either season fits on the axis.
    EXPECT_EQ(g->Pocty[1], 18);
    EXPECT_EQ(g->Pocty[2], 20);
    // Levels are stacked below one another: fifth place at level 2 lies under the 18 places of
    // level 1, 18 + 5 = 23.
    EXPECT_EQ(g->VratMisto(2, 5), 23);
    // The axis label goes the other way: 23 - 18 = 5, while 18 is still the last place of level 1.
    EXPECT_EQ(g->PopisekOsy(23), QStringLiteral("5"));
    EXPECT_EQ(g->PopisekOsy(18), QStringLiteral("18"));
    ASSERT_EQ(g->Ser->count(), 3);
    // The points run from the oldest season, x being the year and y the stacked place.
    EXPECT_EQ(g->Ser->at(0), QPointF(2022, 16));
    EXPECT_EQ(g->Ser->at(1), QPointF(2023, 23));
    EXPECT_EQ(g->Ser->at(2), QPointF(2024, 3));
    EXPECT_EQ(g->Caption(), QStringLiteral("Graf umístění - Alfa"));
    g->resize(700, 500);
    g->grab().save(TestPicture(QStringLiteral("graf-umisteni.png")));
    const QString pdf = folder() + QStringLiteral("/umisteni.pdf");
    EXPECT_TRUE(g->Tisk(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // Drawn as lines and text, not as one picture at the printer's resolution.
    EXPECT_FALSE(readAll(pdf).contains("/Subtype /Image"));
    // The chart was created by the button and is found through the form registry, so the test has
    // to remove it itself.
    delete g;
}

TEST_F(UmistenTest, ChartWithoutLevelsIsRefused)
{
    aktualni = sezona(2024, 0, {{alfa, 3, 0}});
    db().exec(QStringLiteral("UPDATE Souteze SET Uroven = 0"));
    // Opened while the team rows still exist, so that Alfa can be selected; they are deleted
    // before the chart is asked for.
    auto w = okno(alfa);
    // Level 0 counts as level 1; only seasons without teams leave every level empty.
    db().exec(QStringLiteral("DELETE FROM Tymy"));
    DialogResponder odpovedi;
    odpovedi.expectMessage(QStringLiteral("Graf nelze zobrazit. Zřejmě není u žádné soutěže zadána její úroveň."));
    w->TlGrafClick();
    // The form is created all the same, but it stays hidden and its series empty.
    auto* g = ExistingFormAs<TGrafUmisteni>(GrafUmisteniFormNumber);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(g->Ser->count(), 0);
    delete g;
}

