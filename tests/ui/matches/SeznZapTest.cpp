// The match list: the restrictions and counters, the tip summary, the grid's colours and
// links, and its printouts.
#include "ui/common/PrintSupport.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "support/StatementCounter.h"

#include "ui/FormRegistry.h"
#include "ui/common/Interv.h"
#include "store/Lookups.h"
#include "domain/odds/OdkazyKancelari.h"
#include "store/PackedFields.h"
#include "ui/common/PredTisk.h"
#include "ui/common/TiketZapas.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "ui/matches/SeznZap.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/matches/MatchWindows.h"
#include "ui/standings/StandingsWindows.h"
#include "ui/tips/Tip.h"
#include "ui/odds/ViceKursu.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QRegularExpression>
#include <map>

// ---- the window ------------------------------------------------------------------------------

class SeznZapTest : public OddsTest {
protected:
    // Points the session's buffers and the neighbour callbacks at this test's own objects. They
    // are shared by the whole program, so the old values are saved first for TearDown. The odds
    // switch and the part count are saved as well, because single tests change them.
    void SetUp() override
    {
        OddsTest::SetUp();
        savedAktualni_ = SousedeSoutezi.AktualniSoutez;
        savedBuffery_ = SousedeSoutezi.NactiBuffery;
        savedMatches_ = Ses().Matches;
        savedTeams_ = Ses().Teams;
        savedOdds_ = Ses().OddsIntoMatchBuffer;
        savedParts_ = Ses().CurrentPartCount;
        Ses().Matches = &zapasy;
        Ses().Teams = &tymy;
        // The lambda holds this, so TearDown has to put the old callback back before the test
        // object dies.
        SousedeSoutezi.AktualniSoutez = [this] { return season; };
        // Works through Ses(), so it fills whichever buffers are set at the time. Teams load
        // before matches, as in open().
        SousedeSoutezi.NactiBuffery = [](int s) {
            Ses().Teams->NactiTymy(s);
            Ses().Matches->NactiZapasy(s);
        };
        // A season with rounds, dates, kick-off times, home and away, draws and extra time.
        db().exec(QStringLiteral("UPDATE Souteze SET Kola = 1, ZadatDatum = 1, Prostredi = 1, Tip0 = 1,"
                                 " Prodlouzeni = 1, Tipovat = 1, Det = ? WHERE \"Kod souteze\" = ?"),
                  {1 << 5, season});
        c = addTeam(QStringLiteral("Cé"), season);
    }
    void TearDown() override
    {
        // The window goes first, while the buffers and callbacks it was opened with are still in
        // place. A test that never called open() deletes a null pointer, which does nothing.
        delete okno;
        SousedeSoutezi.AktualniSoutez = savedAktualni_;
        SousedeSoutezi.NactiBuffery = savedBuffery_;
        Ses().Matches = savedMatches_;
        Ses().Teams = savedTeams_;
        Ses().OddsIntoMatchBuffer = savedOdds_;
        Ses().CurrentPartCount = savedParts_;
        OddsTest::TearDown();
    }
    // Writes straight to the database, so it has to run before open() fills the buffer. A column
    // name cannot be a bound parameter and goes into the statement's text; the value is bound.
    void set(int match, const char* field, const QVariant& v)
    {
        db().exec(QStringLiteral("UPDATE Zapasy SET %1 = ? WHERE KodZapasu = ?").arg(QLatin1String(field)), {v, match});
    }
    // A played match with its outcome byte (flags: 8 extra time, 16 penalties).
    int played(int h, int a, double d, int gd, int gh, int kolo, int flags = 0)
    {
        // The outcome byte is worked out from the goals: 2:1 gives 1, 0:1 gives 2 and 1:1 gives 4.
        // The flags are or-ed on top, so 2:1 with flag 8 is stored as 9.
        const int m = addMatch(season, h, a, d, gd, gh, kolo);
        set(m, "Vysledek", ByteVariant(uint8_t((gd > gh ? 1 : gd < gh ? 2 : 4) | flags)));
        return m;
    }
    // Reads the database into the buffers and then builds the window from them, so a test stores
    // its matches first. Call it once in a test: okno is overwritten, and TearDown deletes just
    // the window it points to.
    void open()
    {
        tymy.NactiTymy(season);
        zapasy.NactiZapasy(season);
        okno = new TSeznamZapasu;
        okno->Inicializuj();
    }
    // The grid's data rows as "home-away score" texts.
    QStringList rows() const
    {
        // Row 0 holds the headers. The score is split over two columns, "2" and ":1 P", and is
        // joined here to "2:1 P". A match without a score leaves the text ending in a space.
        QStringList r;
        for (int i = 1; i < okno->Mriz->rowCount(); ++i)
            r << okno->Mriz->cells(3, i) + QLatin1Char('-') + okno->Mriz->cells(4, i) + QLatin1Char(' ')
                     + okno->Mriz->cells(5, i) + okno->Mriz->cells(6, i);
        return r;
    }
    // Both handlers are called by hand after the combos are set, so the helper does not depend on
    // which signals the window listens to. The team comes first, and its restriction is then
    // applied to it.
    void chooseTeam(int code, int omez)
    {
        okno->CBTymy->setCurrentIndex(okno->CBTymy->findData(code));
        okno->TymChange();
        okno->CBOmez->setCurrentIndex(omez);
        okno->OmezChange();
    }
    void press(QPushButton* b)
    {
        b->click();
    }

    // Five matches: home win, home defeat, draw, away win, home win after extra time.
    void basicSeason()
    {
        played(home, away, day(2025, 3, 1), 2, 1, 1);
        played(home, c, day(2025, 3, 1), 0, 1, 1);
        played(away, home, day(2025, 3, 8), 1, 1, 2);
        played(c, away, day(2025, 3, 8), 0, 2, 2);
        // Flag 8 makes this 2:1 an extra-time win, so the regular home wins leave it out and the
        // draws take it in.
        played(home, c, day(2025, 3, 12), 2, 1, 3, 8);
    }

    // The session points at these two buffers during the test. They are destroyed with the test
    // object, after TearDown has deleted the window.
    TBufZapasy zapasy{Ses()};
    TBufTymy tymy{Ses()};
    TSeznamZapasu* okno = nullptr;
    int c = 0;

private:
    std::function<int()> savedAktualni_;
    std::function<void(int)> savedBuffery_;
    TBufZapasy* savedMatches_ = nullptr;
    TBufTymy* savedTeams_ = nullptr;
    bool savedOdds_ = false;
    uint8_t savedParts_ = 0;
};

TEST_F(SeznZapTest, TeamsHomeDefeatsAndCaption)
{
    basicSeason();
    open();
    EXPECT_EQ(rows().size(), 5);
    EXPECT_EQ(okno->BZapasu->text(), QStringLiteral("Zápasů: 5"));
    chooseTeam(home, 1);
    // The away win of round 2 is the one match without this team.
    EXPECT_EQ(rows().size(), 4);
    // With a team chosen this button stands for its defeats, and the one defeat is 0:1 at home.
    // The counters cover the listed rows only, so the wins drop to 0.
    press(okno->BHoste);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Domácí-Cé 0:1")});
    EXPECT_EQ(okno->BHoste->text(), QStringLiteral("Proher: 1"));
    EXPECT_EQ(okno->BDomaci->text(), QStringLiteral("Výher: 0"));
    // The team away: "Gospodarze :" means its wins; combo 3 reads the counters the other way.
    press(okno->BDomaci);
    okno->CBOmez->setCurrentIndex(3);
    okno->OmezChange();
    // The team's single away match is the 1:1 draw, so a filter on wins or defeats leaves nothing.
    EXPECT_TRUE(rows().isEmpty());
    // With no match listed there is nothing to divide by, and the average per match stays blank.
    EXPECT_EQ(okno->BNaZapas->text(), QStringLiteral(" "));
}

TEST_F(SeznZapTest, DrawIncludesExtraTimeHomeWinsOnlyRegularTime)
{
    basicSeason();
    open();
    press(okno->BRemis);
    // The extra-time match counts by its state after regular time, which was a draw.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Hosté-Domácí 1:1"), QStringLiteral("Domácí-Cé 2:1 P")}));
    press(okno->BDomaci);
    // The result filters exclude each other: pressing the home wins released the draws.
    EXPECT_FALSE(okno->BRemis->isChecked());
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Domácí-Hosté 2:1")});
    EXPECT_EQ(okno->BDomaci->text(), QStringLiteral("Domácí: 1"));
    // A second press on the same button releases it, so the counters below cover all five matches
    // again.
    press(okno->BDomaci);
    EXPECT_EQ(okno->BDomaciP->text(), QStringLiteral("Domácí v P: 1"));
    // The home sides scored 2+0+1+0+2 = 5 and the away sides 1+1+1+2+1 = 6. Over five matches that
    // gives the averages 1,0 and 1,2 checked below.
    EXPECT_EQ(okno->BSkore->text(), QStringLiteral("Skóre 5:6"));
    EXPECT_EQ(okno->BNaZapas->text(), QStringLiteral("Na zápas 1,0:1,2"));
}

TEST_F(SeznZapTest, PlayOffIgnoresTheRoundInterval)
{
    db().exec(QStringLiteral("UPDATE Souteze SET PlayOff = 1 WHERE \"Kod souteze\" = ?"), {season});
    basicSeason();
    open();
    // The dates keep the window's own limits, so only the round interval 1 to 1 could remove rows.
    okno->OmezZapasyVyber(false, true, okno->OMinDat, okno->OMaxDat, 1, 1);
    EXPECT_TRUE(okno->MPlayOff->isChecked());
    EXPECT_EQ(rows().size(), 5);
    // Switching the play-off off brings the interval into force, and round 1 has two matches.
    okno->MPlayOff->trigger();
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(SeznZapTest, PartModeLeavesOutMatchesWithoutThePartsScore)
{
    db().exec(QStringLiteral("UPDATE Souteze SET CoZadat = 64 WHERE \"Kod souteze\" = ?"), {season});
    Ses().CurrentPartCount = 2;
    const int m1 = played(home, away, day(2025, 3, 1), 2, 1, 1);
    played(home, c, day(2025, 3, 8), 0, 1, 2);
    // A part's score is packed with the home goals in the high byte: 256 reads as 1:0 and 257 as
    // 1:1. In 16 bits -256 and 0xFF00 are the same value, with 255 in the high byte, and neither
    // appears in the part texts.
    put(db(), "ROZSIR", {{"Zapas", m1}, {"Kod", QStringLiteral("1")}, {"Prvni", (1 << 8) | 0}, {"Druha", (1 << 8) | 1},
                         {"Treti", -256}, {"Ctvrta", 0xFF00}});
    open();
    okno->MCasti->setChecked(true);
    okno->MCasti->trigger();
    // trigger() runs the handler but also flips a checkable action, so the option is checked once
    // more before the columns are set up.
    okno->MCasti->setChecked(true);
    // The columns are laid out before the rows are filled. The index of the part column is valid
    // only after this, hence the check for at least 0 before it is used.
    okno->NastavSloupce();
    okno->OmezZapasy();
    ASSERT_GE(okno->SlCasti, 0);
    EXPECT_EQ(okno->Mriz->cells(okno->SlCasti, 1), QStringLiteral("(1:0, 1:1)"));
    okno->MNeodehrane->setChecked(false);
    okno->CHCast->setChecked(true);
    okno->OmezZapasy();
    // The score is now that of the first part, 1:0, and not the final 2:1. The second match has no
    // parts stored and drops out.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Domácí-Hosté 1:0")});
    okno->MNeodehrane->setChecked(true);
    okno->OmezZapasy();
    // With unplayed matches allowed the second match returns, but its score stays empty since
    // there is no part to show.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Domácí-Hosté 1:0"), QStringLiteral("Domácí-Cé ")}));
    // The counter takes in the match with a part score and leaves out the one listed without it.
    EXPECT_EQ(okno->PZap, 1);
}

TEST_F(SeznZapTest, RepeatedCellsBlankedMarksPostponedAndOdds)
{
    // This match and the next share round, date and kick-off time, so the second row must leave
    // its first three columns blank. The time 15.5 / 24 is half past the hour; the pattern below
    // fixes the minutes and lets the hour vary with the local time zone.
    const int m1 = played(home, away, day(2025, 3, 1), 2, 1, 1, 16);
    const int m2 = played(c, home, day(2025, 3, 1), 1, 1, 1);
    // Goals of -1 mean that no score is stored, so the goals cell must stay empty.
    const int m3 = addMatch(season, away, c, day(2025, 3, 8), -1, -1, 2);
    set(m1, "Cas", 15.5 / 24);
    set(m2, "Cas", 15.5 / 24);
    set(m2, "Det", 1 | 2);
    set(m3, "Det", 4);
    const int kancl = addBookmaker(QStringLiteral("Tipsport"));
    Ses().Choice.TedKancl = kancl;
    // The draw odds are 0, meaning none: the cell stays blank and the average does not count them.
    // The average is therefore the other match's 3,20 and not 1,60.
    addOdds(m1, kancl, 1, day(2025, 2, 28), odds(1.85, 0, 4.1));
    addOdds(m2, kancl, 1, day(2025, 2, 28), odds(2.5, 3.2, 2.9));
    // Set before open(), because the odds are read together with the matches.
    Ses().OddsIntoMatchBuffer = true;
    Ses().Settings.FData = QStringLiteral("d.m.");
    open();
    const StringGrid& g = *okno->Mriz;
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.cells(0, 1), QStringLiteral("1."));
    EXPECT_EQ(g.cells(1, 1), QStringLiteral("1.3."));
    // The buffer's local kick-off time.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,2}:30$")).match(g.cells(2, 1)).hasMatch()) << g.cells(2, 1).toStdString();
    EXPECT_TRUE(g.cells(0, 2).isEmpty());
    EXPECT_TRUE(g.cells(1, 2).isEmpty());
    EXPECT_TRUE(g.cells(2, 2).isEmpty());
    // The round changes from 1 to 2 here, so the number is written out again.
    EXPECT_EQ(g.cells(0, 3), QStringLiteral("2."));
    EXPECT_EQ(g.cells(6, 1), QStringLiteral(":1 NP"));
    EXPECT_EQ(g.cells(6, 2), QStringLiteral(":1 K NH"));
    EXPECT_EQ(g.cells(6, 3), QStringLiteral("/Odl./"));
    EXPECT_TRUE(g.cells(5, 3).isEmpty());
    // displayText gives the cell as it is painted, with the dash in front; the cell itself holds
    // the bare name, which rows() relies on.
    EXPECT_EQ(g.displayText(4, 1), QStringLiteral("- Hosté"));
    ASSERT_GE(okno->SlKurzy, 0);
    EXPECT_EQ(g.cells(okno->SlKurzy, 1), QStringLiteral("1,85"));
    EXPECT_TRUE(g.cells(okno->SlKurzy + okno->SlK0, 1).isEmpty());
    EXPECT_EQ(g.cells(okno->SlKurzy + okno->SlK0, 2), QStringLiteral("3,20"));
    // Only the one draw odds enters the average.
    EXPECT_EQ(okno->LPrumKurs->text(), QStringLiteral("Prům. kurs na tip 0: 3,20"));
    // The last played match is selected.
    EXPECT_EQ(g.row(), 2);
}

TEST_F(SeznZapTest, FurtherOddsGetTheDot)
{
    const int m1 = played(home, away, day(2025, 3, 1), 2, 1, 1);
    const int kancl = addBookmaker(QStringLiteral("Tipsport"));
    Ses().Choice.TedKancl = kancl;
    addOddsType(9, QStringLiteral("Poločas"));
    addOdds(m1, kancl, 1, day(2025, 2, 28), odds(1.85, 3.4, 4.1));
    // This second kind of odds brings the dot. The test above has the same 1.85 without a further
    // kind and shows it plain.
    addOdds(m1, kancl, 9, day(2025, 2, 28), odds(2.5, 2.0, 4.1));
    Ses().OddsIntoMatchBuffer = true;
    open();
    EXPECT_EQ(okno->Mriz->cells(okno->SlKurzy, 1), QStringLiteral("·1,85"));
}

TEST_F(SeznZapTest, TipSummaryShowsTheUserBlockOnlyForTippedListedMatches)
{
    const int m1 = played(home, away, day(2025, 3, 1), 2, 1, 1);
    const int m2 = played(home, c, day(2025, 3, 2), 0, 1, 2);
    set(m1, "Tip", QStringLiteral("1"));
    set(m1, "Vyslo", true);
    set(m2, "Tip", QStringLiteral("1"));
    open();
    const TSouhrnTipu& s = *okno->Souhrn;
    // Both matches carry the tip 1, and only the first is marked as come true: one right, one
    // wrong, so 50%.
    EXPECT_EQ(s.LOK[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(s.LKO[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(s.LPOK[0]->text(), QStringLiteral("(50%)"));
    // No match has a tip of the user, so the user's block has nothing to show.
    EXPECT_TRUE(s.PUzivatel->isHidden());
    // Program tips that failed only.
    okno->BProgKO->click();
    // The second match is the tip that failed, so it alone is left.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Domácí-Cé 0:1")});
    EXPECT_EQ(okno->Mriz->objects(okno->SlTipy + 1, 1), 2);
}

TEST_F(SeznZapTest, TipSummaryOpensBesideTheListSizedToItsTexts)
{
    db().exec(QStringLiteral("UPDATE Souteze SET Tipovat = 1 WHERE \"Kod souteze\" = ?"), {season});
    const int m1 = played(home, away, day(2025, 3, 1), 2, 1, 1);
    set(m1, "Tip", QStringLiteral("1"));
    open();
    okno->move(200, 100);
    okno->resize(900, 600);
    okno->show();
    okno->MTypy->setChecked(true);
    okno->MSouhrn->setChecked(false);
    okno->MSouhrn->trigger();   // checked: the summary shows
    const TSouhrnTipu& s = *okno->Souhrn;
    ASSERT_TRUE(s.isVisible());
    // The window has to be at least as large as its layout asks for, so the texts are not cut off.
    EXPECT_GE(s.width(), s.sizeHint().width());
    EXPECT_GE(s.height(), s.sizeHint().height());
    EXPECT_TRUE(okno->frameGeometry().intersects(s.frameGeometry()))
        << s.x() << "," << s.y() << " " << s.width() << "x" << s.height();
    // The summary has to overlap the list's frame and still lie wholly within the usable part of
    // the screen.
    EXPECT_TRUE(s.screen()->availableGeometry().contains(s.frameGeometry()));
    okno->hide();
}

TEST_F(SeznZapTest, RebuildOfALargeSeasonRunsNoStatementPerRow)
{
    QList<int> t;
    for (int i = 0; i < 20; ++i)
        t << addTeam(QStringLiteral("T%1").arg(i), season);
    for (int k = 0; k < 65; ++k)
        for (int i = 0; i < 10; ++i)
            played(t[(i + k) % 20], t[(i + k + 10) % 20], day(2024, 8, 1) + k * 3, i % 3, (i + k) % 2, k + 1);
    open();
    EXPECT_EQ(okno->Mriz->rowCount(), 651);
    // Created after open(), so the loading is not counted and only the rebuild is measured.
    StatementCounter n(db());
    okno->OmezZapasy();
    // A statement for each row would come to 650 or more; the limit leaves room for fixed ones
    // only.
    EXPECT_LE(n.take(), 2);
    EXPECT_EQ(okno->Mriz->rowCount(), 651);
}

TEST_F(SeznZapTest, ColoursBoldOddsAndRoundLines)
{
    basicSeason();
    open();
    const StringGrid& g = *okno->Mriz;
    // Row 5: home win after extra time counts as a draw for the colours and the bold odds.
    Ses().Colours.RTT = true;
    Ses().Colours.VTT = true;
    const GridCell d = g.cellLook(3, 5);
    EXPECT_TRUE(d.font.bold());
    const GridCell w = g.cellLook(3, 1);
    EXPECT_TRUE(w.font.bold());
    Ses().Colours.RTT = false;
    // Bold for wins is still switched on here. The row loses its bold with the draws' switch
    // alone, which shows that it is treated as a draw.
    EXPECT_FALSE(g.cellLook(3, 5).font.bold());
    Ses().Colours.VTT = false;
    // Result colours of the chosen team.
    Ses().ResultColours.PozRD = RGB(1, 2, 3);
    Ses().ResultColours.PozVD = RGB(4, 5, 6);
    chooseTeam(home, 1);
    // The chosen team's matches are 2:1, 0:1, 1:1 and 2:1 P, so the extra-time win has moved from
    // row 5 to row 4. The check guards the row numbers used below.
    ASSERT_EQ(g.cells(6, 4), QStringLiteral(":1 P"));
    // The extra-time win takes the draw colour, while the regular win in row 1 takes the win
    // colour.
    EXPECT_EQ(g.cellLook(5, 4).background, QColor(1, 2, 3));
    EXPECT_EQ(g.cellLook(5, 1).background, QColor(4, 5, 6));
    // Nothing is compared from here on: the colours and the size only serve the saved picture.
    Ses().Colours.VTP = Ses().Colours.PTP = Ses().Colours.RTP = clWindow;
    Ses().Colours.VTB = RGB(255, 0, 0);
    okno->resize(900, 420);
    okno->Show();
    okno->FormActivate();
    okno->grab().save(TestPicture(QStringLiteral("seznzap.png")));
}

TEST_F(SeznZapTest, LinksUnderlineOnlyComingMatchesButClickAcceptsYesterday)
{
    // One and a half days back: too old for the underline, but still accepted by the click.
    const int m1 = addMatch(season, home, away, now() - 1.5);   // yesterday
    const int kancl = addBookmaker(QStringLiteral("Fortuna PL"));
    Ses().Choice.TedKancl = kancl;
    addOdds(m1, kancl, 1, now() - 3, odds(1.85, 3.4, 4.1));
    data->ZapisCisloUd(m1, kancl, 1, QStringLiteral("4711"));
    // Has to precede open(); the check further down that the odds cell is not empty would fail
    // without odds in the buffer.
    Ses().OddsIntoMatchBuffer = true;
    Ses().Settings.Odkazy = true;
    open();
    okno->LKancelar = QStringLiteral("Fortuna PL");
    okno->MOdkaz->setEnabled(true);
    okno->MOdkaz->setChecked(true);
    QStringList opened;
    // Records the call and opens nothing. The lambda refers to the local list, so the hook is
    // cleared before the list goes out of scope.
    OpenAtBookmaker = [&](const TOdkazSazkovky& o) { opened << o.Oper + QLatin1Char(' ') + o.Id.join(QLatin1Char(',')); };
    const int col = okno->SlKurzy;
    ASSERT_FALSE(okno->Mriz->cells(col, 1).isEmpty());
    EXPECT_FALSE(okno->Mriz->cellLook(col, 1).font.underline());
    // The model's rows leave out the header, so model row 0 is grid row 1.
    const QRect r = okno->Mriz->visualRect(okno->Mriz->gridModel()->index(0, col));
    okno->resize(1200, 600);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(r.right() - 2, r.center().y()), QPointF(), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // An item view gets its mouse events through its viewport, so the press is handed to the
    // window's filter as coming from there.
    okno->eventFilter(okno->Mriz->viewport(), &press);
    OpenAtBookmaker = nullptr;
    // The opener "Fortuna" comes first, then its arguments joined by a comma: the country "PL"
    // from the end of the bookmaker's name and the match number.
    EXPECT_EQ(opened, QStringList{QStringLiteral("Fortuna PL,4711")});
    Ses().Settings.Odkazy = false;
}

TEST(OdkazyKancelari, TableOfBookmakers)
{
    TIdentifikatoryZapasu id;
    id.CisloUd = QStringLiteral("12 34");
    // A name without a country ending gives CZ and "Fortuna SK" gives SK. The match number is
    // passed on unchanged, with its space.
    TOdkazZapasu o = OdkazKancelare(QStringLiteral("Fortuna"), id, true);
    EXPECT_EQ(o.Argumenty, (QStringList{QStringLiteral("CZ"), QStringLiteral("12 34")}));
    o = OdkazKancelare(QStringLiteral("Fortuna SK"), id, false);
    EXPECT_TRUE(o.Klik);
    EXPECT_EQ(o.Argumenty.first(), QStringLiteral("SK"));
    o = OdkazKancelare(QStringLiteral("STS"), id, false);
    // One check for three flags: it fails as soon as one of them is set.
    EXPECT_FALSE(o.Podtrzeni || o.Ruka || o.Klik);
    id.IDK = true;
    id.ID = QStringLiteral("a/b?c");
    o = OdkazKancelare(QStringLiteral("Unibet"), id, true);
    EXPECT_EQ(o.Otvirac, QStringLiteral("Unibet"));
    // The identifier goes through as it is, with the slash and the question mark not encoded.
    EXPECT_EQ(o.Argumenty, QStringList{QStringLiteral("a/b?c")});
    id.ID.clear();
    // With an empty identifier the link keeps its underline but offers neither the hand nor the
    // click.
    o = OdkazKancelare(QStringLiteral("BetClic"), id, true);
    EXPECT_TRUE(o.Podtrzeni);
    EXPECT_FALSE(o.Ruka);
    EXPECT_FALSE(o.Klik);
    o = OdkazKancelare(QStringLiteral("Neznámá"), id, true);
    // An unknown bookmaker yields an empty opener and not an error.
    EXPECT_TRUE(o.Otvirac.isEmpty());
}

TEST_F(SeznZapTest, DraggedMatchTakesWinOddsAndTheUsersTip)
{
    const int m1 = addMatch(season, home, away, now() + 1);
    const int kancl = addBookmaker(QStringLiteral("Tipsport"));
    Ses().Choice.TedKancl = kancl;
    addOddsType(50, QStringLiteral("Vítěz"));
    addOdds(m1, kancl, 1, now() - 1, odds(0.85, 3.4, 4.1));
    // Odds for the winner have no draw, hence the 0 in the middle. The first value, 0.8, differs
    // from the 0.85 above so that the result shows which kind was taken.
    addOdds(m1, kancl, 50, now() - 1, odds(0.8, 0, 1.1));
    // With this setting on, the drag takes the winner odds in place of the basic ones.
    Ses().Settings.KursyVyher = true;
    ASSERT_TRUE(FillDraggedMatch(m1, Tip2));
    EXPECT_EQ(DraggedMatch.TypKursu, 0);
    EXPECT_DOUBLE_EQ(DraggedMatch.Kursy.K1, 0.8);
    EXPECT_EQ(DraggedMatch.Tip, Tip2);
    EXPECT_EQ(DraggedMatch.Domaci, QStringLiteral("Domácí"));
    Ses().Settings.KursyVyher = false;
}

TEST_F(SeznZapTest, FirstOddsColumnOpensTheCurrentBookmakersOddsWindow)
{
    const int m1 = addMatch(season, home, away, now() + 1, -1, -1, 1);
    const int a = addBookmaker(QStringLiteral("Alfa")), b = addBookmaker(QStringLiteral("Beta"));
    addOdds(m1, a, 1, now() - 1, odds(2.1, 3.2, 3.5));
    addOdds(m1, b, 1, now() - 1, odds(2.0, 3.3, 3.6));
    // Both bookmakers have odds for the match, so the window shows whether it keeps to the current
    // one.
    Ses().Choice.TedKancl = b;
    RegisterViceKursuForms();
    open();
    int row = -1;
    for (int r = 1; r < okno->Mriz->rowCount(); ++r) {
        // The row is looked up by the match code, so the test does not rest on the list's order.
        // If the match is missing, row stays -1 and the check below stops the test.
        if (okno->KodZapasuRadku(r) == m1)
            row = r;
    }
    ASSERT_GT(row, 0);
    okno->Mriz->setCurrentCell(1, row);
    okno->KurzyZapasu(true);
    auto* w = dynamic_cast<TFViceKursu*>(ExistingForm(JednaKancelarFormNumber));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->JednaSazkovka);
    EXPECT_EQ(w->Sazkovka, b);
    // The header and one bookmaker: the other one's odds must not be listed.
    ASSERT_EQ(w->SeznamK->rowCount(), 2);
    EXPECT_EQ(w->SeznamK->objects(okKancelar, 1), b);
    // Removes the windows and their factories by number, so later tests do not find them. A number
    // without a window is no trouble if it yields null, because delete accepts that.
    for (int n : {124, 125, 161, 162, 135}) {
        delete ExistingForm(n);
        RegisterFormFactory(n, {});
    }
}

// ---- printing --------------------------------------------------------------------------------

class SeznZapTiskTest : public SeznZapTest {
protected:
    void SetUp() override
    {
        SeznZapTest::SetUp();
        // Made after the base set-up, which comes before the use of folder(), and released in
        // TearDown before the base cleans up.
        env_ = std::make_unique<PrintEnvironment>(folder(), &printer);
    }
    void TearDown() override
    {
        env_.reset();
        SeznZapTest::TearDown();
    }
    // Queues the answer to the print dialog, so it has to be called before the print method that
    // opens it. The click on the button sends the output to the recording printer.
    static void toPaper(DialogResponder& r)
    {
        r.expectModal([](QWidget* w) {
            auto* d = qobject_cast<TPredTiskem*>(w);
            EXPECT_NE(d, nullptr);
            if (d) {
                d->CBTucne->setChecked(true);
                d->BitBtn2->click();
            }
            return 0;
        });
    }
    // The tests take a null result as a text that was not printed.
    const DrawnText* text(const QString& t) const { return printer.find(t); }
    // The list's template: one column per grid column, named after its header.
    void listTemplate()
    {
        // The headers are read from the grid, so open() has to come first. The template then fits
        // whatever columns the window shows at that moment.
        QList<PrintTest::Col> cols;
        for (int c = 0; c < okno->Mriz->colCount(); ++c)
            cols.append({okno->Mriz->cells(c, 0), 1.5});
        PrintTest::saveTemplate(QStringLiteral("Zápasy soutěže"), cols, false, true);
    }
    static void detailTemplate()
    {
        QList<PrintTest::Col> cols;
        // Fixed column names, so no window is needed. The literals are plain char strings with
        // Czech letters and are therefore decoded as UTF-8.
        for (const char* n : {"Kdy", "Domácí", "Hosté", "Skóre", "Souhrn", "Rozhodčí", "Delegát", "Asistenti"})
            cols.append({QString::fromUtf8(n), 2.0});
        PrintTest::saveTemplate(QStringLiteral("Detaily zápasu"), cols);
    }

    // Declared before env_, which gets its address, so it is destroyed after it.
    FixedPrinter printer;

private:
    std::unique_ptr<PrintEnvironment> env_;
};

TEST_F(SeznZapTiskTest, ListMarksWinnersDrawsAndPostponed)
{
    played(home, away, day(2025, 3, 1), 2, 1, 1);
    // The visiting team of this match is the home team of the first one. Its name is therefore
    // printed in both rows, once as the winner and once as the loser in extra time.
    played(c, home, day(2025, 3, 2), 2, 1, 1, 8);
    const int m3 = addMatch(season, away, c, day(2025, 3, 8), -1, -1, 2);
    set(m3, "Det", 4);
    // Adds the team's code to its name, so code 7 would give "Cé7", a text that can be searched
    // for exactly. It has to happen before open() loads the teams.
    db().exec(QStringLiteral("UPDATE TYMSESK SET TYM = 'Cé' || Kod WHERE Kod = ?"), {c});
    open();
    listTemplate();
    DialogResponder r;
    toPaper(r);
    okno->TiskZap(false);
    ASSERT_NE(text(QStringLiteral("Domácí")), nullptr);
    // Row 1: home winner bold, not italic.
    QList<DrawnText> domaci;
    // The texts come in the order they were drawn, and the column header is the same word as the
    // team. Index 0 is thus the header, 1 the first row and 2 the second.
    for (const DrawnText& t : printer.texts)
        if (t.text == QStringLiteral("Domácí"))
            domaci << t;
    ASSERT_GE(domaci.size(), 3);   // header, row 1, row 2
    EXPECT_TRUE(domaci[1].bold);
    EXPECT_FALSE(domaci[1].italic);
    // Row 2: after extra time the winner is bold and both italic.
    EXPECT_TRUE(domaci[2].italic);
    EXPECT_FALSE(domaci[2].bold);
    const QString ce = QStringLiteral("Cé%1").arg(c);
    QList<DrawnText> ceRows;
    for (const DrawnText& t : printer.texts)
        if (t.text == ce)
            ceRows << t;
    // The team is printed twice: as the winner of the second row and in the postponed match.
    ASSERT_EQ(ceRows.size(), 2);
    EXPECT_TRUE(ceRows[0].bold && ceRows[0].italic);
    // Postponed: both italic.
    EXPECT_TRUE(ceRows[1].italic);
    // The print job is finished exactly once.
    EXPECT_EQ(printer.ended, 1);
}

TEST_F(SeznZapTiskTest, EmptyListPrintsTheHeaderOnly)
{
    open();
    listTemplate();
    DialogResponder r;
    toPaper(r);
    okno->TiskZap(false);
    EXPECT_NE(text(QStringLiteral("Domácí")), nullptr);
    EXPECT_EQ(printer.ended, 1);
    int n = 0;
    for (const DrawnText& t : printer.texts)
        n += t.text == QStringLiteral("Domácí");
    // The word is both a column header and a team name, so a single hit proves that no row
    // followed the header.
    EXPECT_EQ(n, 1);
}

TEST_F(SeznZapTiskTest, DetailHeadingsPerRoundAndDate)
{
    played(home, away, day(2025, 3, 1), 2, 1, 1);
    played(c, home, day(2025, 3, 1), 2, 1, 1);
    played(away, c, day(2025, 3, 2), 0, 0, 1);
    open();
    detailTemplate();
    DialogResponder r;
    toPaper(r);
    okno->TiskDetailu(false);
    QStringList nadpisy;
    for (const DrawnText& t : printer.texts)
        if (t.text.contains(QLatin1String("kolo")))
            nadpisy << t.text;
    // The two matches of 1 March share one heading. The third is in the same round, but its new
    // date starts another.
    EXPECT_EQ(nadpisy, (QStringList{QStringLiteral("1. kolo, 1.3.2025"), QStringLiteral("1. kolo, 2.3.2025")}));
}

TEST_F(SeznZapTest, LeagueTableOpenerPresetsTeamVenueAndDates)
{
    basicSeason();
    open();
    // Called as from the league table: team, home matches and a span of dates. The int casts cut
    // the dates down to whole day numbers.
    okno->ZTabulky(QStringLiteral("Domácí"), home, 2, true, int(day(2025, 3, 1)), int(day(2025, 3, 8)), 0, false, 0, 0);
    okno->ObnovSeznam();
    EXPECT_EQ(okno->CBOmez->currentIndex(), 2);
    EXPECT_EQ(okno->KodTymu, home);
    // The match of 8 March lies within the dates but was played away, and the home match of 12
    // March is too late.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Domácí-Hosté 2:1"), QStringLiteral("Domácí-Cé 0:1")}));
    EXPECT_FALSE(okno->ZnovuTiskni);
}

TEST_F(SeznZapTest, LeagueTableLimitsSurviveTheShowingOfAListPreparedForAnotherSeason)
{
    basicSeason();
    open();
    okno->MinSoutez = 0;   // prepared for another season
    okno->ZTabulky(QStringLiteral("Domácí"), home, 2, true, int(day(2025, 3, 1)), int(day(2025, 3, 8)), 0, false, 0, 0);
    // Showing the window brings MinSoutez up to the current season. That refresh must not wipe out
    // the team and the dates ZTabulky set just before.
    okno->FormShow();
    EXPECT_EQ(okno->MinSoutez, season);
    EXPECT_EQ(okno->CBTymy->currentText(), QStringLiteral("Domácí"));
    EXPECT_TRUE(okno->OOmezDat);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Domácí-Hosté 2:1"), QStringLiteral("Domácí-Cé 0:1")}));
    // The round report's "Rank." comes from the table.
    okno->NastavRank(true);
    EXPECT_TRUE(okno->MRank->isChecked());
    okno->NastavRank(false);
    EXPECT_FALSE(okno->MRank->isChecked());
}

TEST_F(SeznZapTest, LastRoundAndTheRoundAfterIt)
{
    basicSeason();
    open();
    okno->MPosledni->trigger();
    // The last round with matches is round 3, which has this one.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Domácí-Cé 2:1 P")});
    okno->DalsiKolo = true;
    okno->OmezZapasy();
    // The round after it would be 4, and it has no matches, so the list is empty and not an error.
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(okno->BZapasu->text(), QStringLiteral("Zápasů: 0"));
}

TEST_F(SeznZapTest, PlacesAndPointsDifferenceReadEachSnapshotOnce)
{
    // The season's tables count as computed: the places come from the snapshots stored here.
    db().exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 1"));
    Ses().Settings.KMesicu = 0;
    Ses().Settings.NeKol = 0;
    // Round 1 pairs neighbours: home with away, c with X0, X1 with X2. Round 2 pairs each of the
    // first three with the team three places on: home with X0, away with X1, c with X2.
    QList<int> t = {home, away, c};
    for (int i = 0; i < 3; ++i)
        t << addTeam(QStringLiteral("X%1").arg(i), season);
    // Round 1 on 1.3., round 2 on 8.3.; the tables stored after each round.
    for (int i = 0; i < 3; ++i)
        played(t[2 * i], t[2 * i + 1], day(2025, 3, 1), 1, 0, 1);
    for (int i = 0; i < 3; ++i)
        played(t[i], t[i + 3], day(2025, 3, 8), 0, 0, 2);
    const int s1 = put(db(), "SeznTab", {{"KodSouteze", season}, {"Datum", day(2025, 3, 1)}, {"Kolo", 1}}, "Kod");
    // Places run from 1 to 6 in the order of the list, with 3 points at even indexes and 0 at odd
    // ones. So home is 1st with 3 points and X0 is 4th with none.
    for (int i = 0; i < 6; ++i)
        put(db(), "TabDat", {{"Kod", s1}, {"KodTymu", t[i]}, {"Poradi", i + 1}, {"Bodu", i % 2 ? 0 : 3}});
    open();
    okno->MRank->setChecked(true);
    okno->MRozdil->setChecked(true);
    okno->OmezZapasy();
    // Round 1 rows have no table before them.
    EXPECT_EQ(okno->Mriz->cells(3, 1), QStringLiteral("Domácí"));
    // Round 2 rows read the table of round 1: places and the difference of points, the
    // snapshot read once for all of them.
    StatementCounter n(db());
    // The interval 2 to 2 leaves just the three matches that have a table before them.
    okno->OmezZapasyVyber(false, true, okno->OMinDat, okno->OMaxDat, 2, 2);
    // Twelve look-ups (places and points of both teams of three rows) under two keys: each key's
    // first look-up and one read of its snapshot; per look-up they would take 24 or more.
    EXPECT_LE(n.take(), 16);
    EXPECT_EQ(okno->Mriz->cells(3, 1), QStringLiteral("Domácí (1)"));
    EXPECT_EQ(okno->Mriz->cells(4, 1), QStringLiteral("(4) X0"));
    ASSERT_GE(okno->SlBodRozdil, 0);
    // Home has 3 points and X0 has 0, hence +3. In the next row away has 0 and X1 has 3, hence -3.
    EXPECT_EQ(okno->Mriz->cells(okno->SlBodRozdil, 1), QStringLiteral("+3"));
    EXPECT_EQ(okno->Mriz->cells(okno->SlBodRozdil, 2), QStringLiteral("-3"));
    EXPECT_EQ(okno->Mriz->cells(4, 3), QStringLiteral("(6) X2"));
}

namespace {

// Plays the window that limits the table by date: it offers a real interval control and counts how
// often the limits were applied.
struct FakeVyber : QWidget, TVyberZapasuOkno {
    FakeVyber()
    {
        // The constructor's body runs after the member initialisers, so the control already exists
        // although it is declared further down.
        interval->setMinimum(40000);
        interval->setMaximum(50000);
    }
    // A child of this window, so it is deleted along with it.
    TInterval* interval = new TInterval(this);
    int applied = 0;
    TInterval* OmezeniDatumem() override { return interval; }
    void Aplikuj() override { ++applied; }
};

// Plays the league table window: it records the marked teams and the chosen venue. The other
// methods are empty because the interface asks for them.
struct FakePoradi : QWidget, TPoradiTymuOkno {
    QList<int> marked;
    // Here -1 means that no venue has been set yet; the tests expect 0 to 2.
    int prostredi = -1;
    void NastavProstredi(int Prostredi) override { prostredi = Prostredi; }
    void UkazOmezZapasy(bool) override {}
    // Clears what was marked before, so marked holds the teams of the latest call alone.
    void OdOznac() override { marked.clear(); }
    void OznacTym(int KodTymu) override { marked << KodTymu; }
    void VypniOmezeniDatumu() override {}
    void FormActivate() override {}
    void Show() override {}
};

}  // namespace

TEST_F(SeznZapTest, LeagueTableMarksTheRowsTeamsAndStopsTheDayBefore)
{
    basicSeason();
    open();
    FakePoradi poradi;
    // A shared pointer to a local object; it has to be cleared before the function ends.
    PoradiTymuOkno = &poradi;
    RegisterFormFactory(VyberZapasuFormNumber, [] { return new FakeVyber; });
    Ses().Settings.TabulkaPred = true;
    okno->Mriz->setCurrentCell(3, 3);
    okno->TabulkaClick();
    auto* v = ExistingFormAs<FakeVyber>(VyberZapasuFormNumber);
    ASSERT_NE(v, nullptr);
    // Row 3 is the match of 8 March, and the teams are marked with its home side first.
    EXPECT_EQ(poradi.marked, (QList<int>{away, home}));
    EXPECT_EQ(poradi.Odkud, 0);
    EXPECT_TRUE(v->interval->Omez());
    // With TabulkaPred on, the table stops the day before the match: 8 March gives 7 March.
    EXPECT_EQ(v->interval->DoKdy(), day(2025, 3, 7));
    EXPECT_EQ(v->applied, 1);
    Ses().Settings.TabulkaPred = false;
    // The window came from the factory through the click, and the test removes it before the
    // factory itself.
    delete v;
    RegisterFormFactory(VyberZapasuFormNumber, nullptr);
    PoradiTymuOkno = nullptr;
}

TEST_F(SeznZapTest, LeagueTableOfAHomeOrAwayListShowsTheHomeOrAwayTable)
{
    basicSeason();
    open();
    FakePoradi poradi;
    PoradiTymuOkno = &poradi;
    RegisterFormFactory(VyberZapasuFormNumber, [] { return new FakeVyber; });
    chooseTeam(home, 1);
    struct Pripad { int omez, prostredi; };
    // The venue is the restriction less one: 1 gives 0 for all matches, 2 gives 1 for home and 3
    // gives 2 for away.
    for (const Pripad p : {Pripad{1, 0}, Pripad{2, 1}, Pripad{3, 2}}) {
        // Names the case in a failure message, since all three run through the same checks.
        SCOPED_TRACE(p.omez);
        okno->CBOmez->setCurrentIndex(p.omez);
        okno->OmezChange();
        // The list is rebuilt in each turn and shrinks from 4 rows to 3 and then 1. Row 1 exists
        // in all three.
        okno->Mriz->setCurrentCell(3, 1);
        // Reset, so that the value from the previous turn cannot pass for a new one.
        poradi.prostredi = -1;
        okno->TabulkaClick();
        EXPECT_EQ(poradi.prostredi, p.prostredi);
        EXPECT_EQ(poradi.Odkud, 0);
    }
    // The window opened by the first click may serve the later ones too, so it is removed after
    // the loop.
    delete ExistingForm(VyberZapasuFormNumber);
    RegisterFormFactory(VyberZapasuFormNumber, nullptr);
    PoradiTymuOkno = nullptr;
}
