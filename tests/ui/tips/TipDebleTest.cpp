// Page "Deble": the meetings of two tennis players in doubles (on opposite sides, any partner)
// and singles, their marks and counters, and the page in the tipping window.
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "platform/ui/StringGrid.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"
#include "ui/tips/TipDeble.h"
#include "ui/tips/TipOknoTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// A and B are the two players whose meetings are listed. C, D and E exist as partners and are
// added without a season. The pairs put A first in AC and second in EA, and B second in DB, so a
// lookup that reads one column of the pairs table would miss some of them. EC holds neither player
// and serves as an opponent that must not match.
class TipDebleTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        season = addSeason(303, QStringLiteral("Turnaj"), 2024);
        A = addTeam(QStringLiteral("Adam"), season);
        B = addTeam(QStringLiteral("Bures"), season);
        C = addTeam(QStringLiteral("Cerny"));
        D = addTeam(QStringLiteral("Dvorak"));
        E = addTeam(QStringLiteral("Elias"));
        AC = par(A, C);
        DB = par(D, B);
        EA = par(E, A);
        EC = par(E, C);
    }
    // A pair is a team of its own, tied to its players by a Ctyrhry row. The returned code is the
    // pair's team code, which matches then use as their home or away side. For players 1 and 3 the
    // name becomes "Par 103".
    int par(int prvni, int druhy)
    {
        const int kod = addTeam(QStringLiteral("Par %1").arg(prvni * 100 + druhy));
        put(db(), "Ctyrhry", {{"KodDvojky", kod}, {"Prvni", prvni}, {"Druhy", druhy}});
        return kod;
    }
    // A match with its sets typed from the home side ("6-4", "6-3").
    int zapas(int dom, int hos, double den, bool odehrano, const QStringList& sety = {})
    {
        // The number of sets becomes the home side's score against 0, so sets passed here must all
        // be won by the home side: two sets give 2:0. A played match without sets is stored as
        // 0:0, and an unplayed one gets no score at all.
        const int m = odehrano ? addMatch(season, dom, hos, den, sety.size(), 0) : addMatch(season, dom, hos, den);
        if (!sety.isEmpty()) {
            TTextySetu t;
            t.Pocet = int(sety.size());
            for (int i = 0; i < t.Pocet; ++i)
                t.Sety[i] = sety[i];
            TVyslTenis e;
            // The texts are packed for sport 303, the same code the season was added with, and
            // then written into the match's Koment blob. The page's set column can show something
            // for this match because of this step.
            PackSetScoreTexts(303, e, t);
            db().exec(QStringLiteral("UPDATE Zapasy SET Koment = ? WHERE KodZapasu = ?"),
                      {WriteMatchBlob(e, QString(), 0), m});
        }
        return m;
    }
    // With the defaults there is no lower date limit and both doubles and singles are asked for,
    // so each test names just the condition it changes. A is passed first, which makes the results
    // read from A's side.
    TSetkaniHracuSeznam setkani(double limit, double od = 0, bool ctyrhry = true, bool dvouhry = true)
    {
        return VzajemneZapasyHracu(QStringLiteral("Zapasy"), A, B, limit, od, ctyrhry, dvouhry);
    }

    int season = 0, A = 0, B = 0, C = 0, D = 0, E = 0, AC = 0, DB = 0, EA = 0, EC = 0;
    const double d0 = day(2024, 5, 1);
};

}  // namespace

TEST_F(TipDebleTest, MeetingsInDoublesAndSinglesWithTheirMarks)
{
    // The matches are entered out of date order on purpose: m1 to m4 fall on days 0, 2, 3 and 1
    // after d0. The expected rows are m1, m4, m2, m3, which shows that the list is sorted by date
    // and not by match code.
    const int m1 = zapas(AC, DB, d0, true, {QStringLiteral("6-4"), QStringLiteral("6-3")});  // A's pair won at home
    const int m2 = zapas(DB, EA, d0 + 2, true);           // A (second player of EA) away
    const int m3 = zapas(B, A, d0 + 3, true, {QStringLiteral("6-4"), QStringLiteral("6-3")});  // singles, B at home
    const int m4 = zapas(A, B, d0 + 1, false);            // unplayed singles at home
    zapas(AC, EC, d0 + 4, true);                          // the opposing pair has no B
    zapas(A, B, d0 + 10, true);                           // on the limit day: not listed
    const TSetkaniHracuSeznam s = setkani(d0 + 10);
    EXPECT_EQ(s.HlavickaA, QStringLiteral("Adam +"));
    EXPECT_EQ(s.HlavickaB, QStringLiteral("Bures +"));
    ASSERT_EQ(s.Radky.size(), 4u);
    struct Ocekavane {
        int kod, vysledek, strana;
        const char16_t *a, *b, *sety;
    };
    // In doubles rows the two name columns hold the partners, Cerny for A and Dvorak for B, while
    // singles rows hold the players themselves. Strana is 0 where A's side is at home, 1 for m2
    // with EA away and 2 for m3 with A away. The sets of m3 were typed from B's home side as 6-4,
    // 6-3 and must come out turned round, as 4-6, 3-6.
    const Ocekavane o[] = {{m1, 1, 0, u"Cerny", u"Dvorak", u"6-4, 6-3"},
                           {m4, 2, 0, u"Adam", u"Bures", u""},
                           {m2, 0, 1, u"Elias", u"Dvorak", u""},
                           {m3, 2, 2, u"Adam", u"Bures", u"4-6, 3-6"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.Radky[i].KodZapasu, o[i].kod);
        EXPECT_EQ(s.Radky[i].Vysledek, o[i].vysledek);
        EXPECT_EQ(s.Radky[i].Strana, o[i].strana);
        EXPECT_EQ(s.Radky[i].Texty[1], QString::fromUtf16(o[i].a));
        EXPECT_EQ(s.Radky[i].Texty[2], QString::fromUtf16(o[i].b));
        EXPECT_EQ(s.Radky[i].Texty[3], QString::fromUtf16(o[i].sety));
    }
    EXPECT_EQ(s.Radky[0].Texty[0], QStringLiteral("1.5.2024"));
    // The counters add up to 3, the number of played meetings among the four rows.
    EXPECT_EQ(s.WA, 1) << "the unplayed home match counts for neither side";
    EXPECT_EQ(s.WB, 2);
}

TEST_F(TipDebleTest, KindsAndDateWindow)
{
    // One doubles meeting on d0 and two singles on d0 + 1 and d0 + 5. The counts below follow from
    // these dates: from d0 + 1 the two singles remain, and with the limit at d0 + 5 the meetings
    // of d0 and d0 + 1 remain.
    zapas(AC, DB, d0, true);
    zapas(A, B, d0 + 1, true);
    zapas(B, A, d0 + 5, true);
    EXPECT_EQ(setkani(d0 + 10, 0, false, true).Radky.size(), 2u) << "singles only";
    EXPECT_EQ(setkani(d0 + 10, 0, true, false).Radky.size(), 1u) << "doubles only";
    EXPECT_EQ(setkani(d0 + 10, d0 + 1).Radky.size(), 2u) << "the from-day itself is listed";
    EXPECT_EQ(setkani(d0 + 5).Radky.size(), 2u) << "the limit day is not";
    const TSetkaniHracuSeznam nic = VzajemneZapasyHracu(QStringLiteral("Zapasy"), 0, 0, d0 + 10, 0, true, true);
    EXPECT_TRUE(nic.Radky.empty()) << "players of a pair missing from the pairs table";
    EXPECT_EQ(nic.WA + nic.WB, 0);
}

// ---------------------------------------------------------------- the page

namespace {

// Adds a tennis season next to the base fixture's own season, so one test can open the window on
// tennis and the other on a different sport.
class TipDebleOknoTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        tenis = addSeason(303, QStringLiteral("Turnaj"), 2024);
        A = addTeam(QStringLiteral("Adam"), tenis);
        B = addTeam(QStringLiteral("Bures"), tenis);
    }
    int tenis = 0, A = 0, B = 0;
};

}  // namespace

TEST_F(TipDebleOknoTest, TennisSeasonShowsTheDoublesPageAndFillsIt)
{
    DialogResponder dialogs;
    const double d0 = day(2024, 5, 1);
    // B wins 2:0 at home, so the heading must read 0 : 1 from A's side.
    addMatch(tenis, B, A, d0, 2, 0);
    addMatch(tenis, A, B, d0 + 30, -1, -1);  // the fixture
    // The code -1 stands where other tests pass a match, so the pair is chosen through the two
    // combo boxes further down.
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, tenis, -1, false, false);
    ASSERT_NE(t, nullptr);
    t->Show();
    EXPECT_TRUE(t->Stranky->isTabVisible(t->Stranky->indexOf(t->StrCtyrhry)));
    EXPECT_FALSE(t->Stranky->isTabVisible(t->Stranky->indexOf(t->StrMinule)));
    t->CBOdSezony->setChecked(false);
    t->Domaci->setCurrentIndex(t->Domaci->findData(A));
    t->Hoste->setCurrentIndex(t->Hoste->findData(B));
    t->Stranky->setCurrentWidget(t->StrCtyrhry);
    t->StrankyChange();
    // Filling the page clears the stale flag. The test for other sports relies on the opposite:
    // there the flag has to survive ZobrazDeble.
    EXPECT_FALSE(t->ZmenaCtyr);
    EXPECT_FALSE(t->GCt2->isVisibleTo(t)) << "single players: one grid";
    ASSERT_EQ(t->GCt1->rowCount(), 2);
    EXPECT_EQ(t->GCt1->cells(3, 0), QStringLiteral("0 : 1"));
    EXPECT_EQ(t->GCt1->cells(1, 1), QStringLiteral("Adam"));
    EXPECT_EQ(t->GCt1->objects(2, 1), 2) << "A was the away player";
    // The click takes the singles meeting out of the list, and the counter must follow it down to
    // 0 : 0.
    t->CtCtyrhry->click();
    EXPECT_EQ(t->GCt1->cells(3, 0), QStringLiteral("0 : 0"));
    EXPECT_EQ(t->GCt1->rowCount(), 2) << "heading and one empty row";
    EXPECT_EQ(t->GCt1->objects(0, 1), 0);
    t->Close();
}

TEST_F(TipDebleOknoTest, OtherSportsLeaveThePageStaleAndHidden)
{
    DialogResponder dialogs;
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, -1, false, false);
    ASSERT_NE(t, nullptr);
    t->Show();
    EXPECT_FALSE(t->Stranky->isTabVisible(t->Stranky->indexOf(t->StrCtyrhry)));
    EXPECT_TRUE(t->Stranky->isTabVisible(t->Stranky->indexOf(t->StrMinule)));
    // The flag is set by hand and ZobrazDeble called directly, because the hidden tab gives no
    // other way in. If it were cleared here, the page would count as filled although nothing was
    // loaded.
    t->ZmenaCtyr = true;
    t->ZobrazDeble();
    EXPECT_TRUE(t->ZmenaCtyr);
    t->Close();
}
