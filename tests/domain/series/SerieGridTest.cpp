// The series grid as data: lists of goal lines, headings per type and line, status lines, the
// two-team layout, the percent view of team and competition rows and the grid's comparison.
#include "domain/series/SerieGrid.h"

#include "store/DataVse.h"
#include "support/TestData.h"
#include "store/Session.h"
#include "platform/text/Text.h"

#include <tuple>

namespace {

// Fills team and competition series tables in memory and checks the grid that SerieTymy and
// SerieSouteze build from them: headings, column count, hidden columns, row cells and the status
// text. add opens a record and leaves it open, the test sets further counters, and post stores it;
// the view settings then decide what the same records show. Other tests call the list of goal
// lines, the percent conversion and the cell comparison directly.
class SerieGridTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        list = std::make_unique<TTymSerie>(false);
    }
    // A team record with the given matches (all, home, away).
    TTymSerie& add(int kod, int all, int home, int away)
    {
        list->Append();
        // Clears the record, so counters a test does not set are zero in the expected cells and
        // sums.
        list->Zaznam() = TTymSerieZaznam{};
        list->Kod = kod;
        list->Zapasu[0] = all;
        list->Zapasu[1] = home;
        list->Zapasu[2] = away;
        return *list;
    }
    void post() { list->Post(); }
    std::unique_ptr<TTymSerie> list;
};

QStringList texts(const std::vector<std::pair<QString, int>>& items)
{
    QStringList r;
    for (const auto& [t, id] : items)
        r << t;
    return r;
}

}  // namespace

TEST(SerieGolyTest, SportsGetTheirLinesBetweenTheOwnLineAndEvenOdd)
{
    const auto hockey = SerieGolovaLinie(302);
    ASSERT_EQ(hockey.size(), 10u);
    EXPECT_EQ(texts(hockey), (QStringList{"Nastavené", "0-3 | 4 | 5+", "0-4 | 5 | 6+", "0-5 | 6 | 7+", "0-6 | 7 | 8+",
                                          "-4.5 | +4.5", "-5.5 | +5.5", "-6.5 | +6.5", "0 | 1-2 | 3-4 | 5-6 | 7+",
                                          "Sudý / lichý"}));
    // The second member is the line's id, 0 for the own line and 99 for even or odd. It is not a
    // list position: the second entry of sport 300 has id 33.
    EXPECT_EQ(hockey.front().second, 0);
    EXPECT_EQ(hockey.back().second, 99);
    const auto tennis = SerieGolovaLinie(306);
    EXPECT_EQ(tennis.size(), 36u);
    EXPECT_EQ(tennis[1].first, QStringLiteral("0-1 | 2 | 3+"));
    EXPECT_EQ(tennis[26].first, QStringLiteral("-155.5 | +155.5"));
    EXPECT_EQ(SerieGolovaLinie(300)[1], std::make_pair(QStringLiteral("-150.5 | +150.5"), 33));
}

TEST_F(SerieGridTest, TypeZeroStatusAndDrawColumns)
{
    // Home wins 9, away wins 4, draws 7 over two teams.
    add(1, 10, 5, 5).Vyher.B[3] = 5;
    // In the B arrays the counts for all matches start at index 0, those for home matches at 3 and
    // those for away matches at 6.
    list->Remiz.B[3] = 3;
    list->Vyher.B[6] = 4;
    post();
    add(2, 10, 5, 5).Vyher.B[3] = 4;
    list->Remiz.B[3] = 4;
    post();
    TSerieZobrazeni z;
    TSerieMrizka m = SerieTymy(session(), *list, z, {});
    // Home wins, draws and away wins are added up over both teams: 9 + 7 + 4 = 20 matches, so 9 is
    // 45%.
    EXPECT_EQ(m.Stav, QStringLiteral("\rDomácí: 9 (45%) --- Remíza: 7 (35%) --- Hosté: 4 (20%)"));
    EXPECT_EQ(m.Sloupcu, 10);
    EXPECT_EQ(m.Nadpisy, (QStringList{"Z", "+", "=", "-", "+= ", "+-", "-=", "Dali", "Dostali"}));
    EXPECT_TRUE(m.Skryte.empty());
    ASSERT_EQ(m.Radky.size(), 2u);
    EXPECT_EQ(m.Radky[0].Kod, 1);

    list->First();
    list->Edit();
    list->Remiz.B[3] = 0;
    list->Post();
    list->Next();
    list->Edit();
    list->Remiz.B[3] = 0;
    list->Post();
    m = SerieTymy(session(), *list, z, {});
    // Without draws the columns =, +=, +- and -= go. Counting the name as column 0, they are 3, 5,
    // 6 and 7; the descending order lets them be removed one by one without shifting those still
    // to come.
    EXPECT_EQ(m.Skryte, (std::vector<int>{7, 6, 5, 3}));
}

TEST_F(SerieGridTest, RunsViewAveragesFollowTheDecimalSeparator)
{
    // 15 goals scored and 7 conceded in 10 matches: 1.5 and 0.7 a match.
    add(1, 10, 5, 5).Dali[0] = 15;
    list->Dostali[0] = 7;
    post();
    TSerieZobrazeni z;
    z.Serie = true;
    // The separator is a shared setting of ztext, so the old one is kept and put back after the
    // loop for whatever runs next.
    const QChar puvodni = ztext::decimalSeparator();
    for (const auto& [oddelovac, dali, dostali] :
         {std::tuple{u',', "1,50", "0,70"}, std::tuple{u'.', "1.50", "0.70"}}) {
        ztext::setDecimalSeparator(QChar(oddelovac));
        const TSerieMrizka m = SerieTymy(session(), *list, z, {});
        ASSERT_EQ(m.Radky.size(), 1u);
        ASSERT_GE(m.Radky[0].Bunky.size(), 9);
        // Cells leave out the name, so cell 7 belongs to the heading Dali and cell 8 to Dostali;
        // 15 / 10 gives 1.50.
        EXPECT_EQ(m.Radky[0].Bunky[7], QString::fromLatin1(dali));
        EXPECT_EQ(m.Radky[0].Bunky[8], QString::fromLatin1(dostali));
    }
    ztext::setDecimalSeparator(puvodni);
}

TEST_F(SerieGridTest, GoalLineHeadings)
{
    add(1, 4, 2, 2);
    post();
    struct Case {
        int linie, mez;
        bool cele;
        QStringList heads;
    } cases[] = {
        {11, 3, false, {"Z", "-4.5 G", "+4.5 G"}},
        {0, 3, true, {"Z", "-3 G", "3 G", "+3 G"}},
        {0, 3, false, {"Z", "-3.5 G", "+3.5 G"}},
        {7, 3, false, {"Z", "0 G", "1-2 G", "3-4 G", "5-6 G", "7+ G"}},
        {16, 3, false, {"Z", "0-9 G", "10 G", "11+ G"}},
        {27, 3, false, {"Z", "-190.5 G", "+190.5 G"}},
        {99, 3, false, {"Z", "Sudý", "Lichý"}},
        {0, 0, true, {"Z", "-0 G", "0 G", "+0 G"}},  // reads line -1
    };
    for (const Case& c : cases) {
        TSerieZobrazeni z;
        z.Typ = 1;
        z.Linie = c.linie;
        z.MezSouctu = c.mez;
        z.CeleBramky = c.cele;
        const TSerieMrizka m = SerieTymy(session(), *list, z, {});
        EXPECT_EQ(m.Nadpisy, c.heads) << c.linie;
        EXPECT_EQ(m.Sloupcu, c.heads.size() + 1) << c.linie;
        EXPECT_TRUE(m.Stav.startsWith(QStringLiteral("Počet gólů v jednom zápase\r"))) << c.linie;
    }
}

TEST_F(SerieGridTest, GoalLineSumsUseTheHomeViewForAll)
{
    add(1, 4, 2, 2);
    list->NadGolu[2].B[0] = 3;  // all
    // Row cells take index 0 and the status line index 3, so the different values 3 and 2 show
    // which one was read; 2 of 2 home matches make 100%.
    list->NadGolu[2].B[3] = 2;  // home
    list->PodGolu[2].B[3] = 0;
    post();
    TSerieZobrazeni z;
    z.Typ = 1;
    z.Linie = 5;  // -2.5 | +2.5
    const TSerieMrizka m = SerieTymy(session(), *list, z, {});
    EXPECT_EQ(m.Radky[0].Bunky, (QStringList{"4", "0", "3"}));
    EXPECT_EQ(m.Stav, QStringLiteral("Počet gólů v jednom zápase\r-2.5 G: 0 (0%) --- +2.5 G: 2 (100%)"));
}

TEST_F(SerieGridTest, FirstGoalColumnGoesWithoutData)
{
    add(1, 4, 2, 2).DaliGol.B[3] = 2;
    post();
    TSerieZobrazeni z;
    z.Typ = 2;
    TSerieMrizka m = SerieTymy(session(), *list, z, {});
    // With no first-goal counts in the table that column is dropped, leaving the name and five
    // cells.
    EXPECT_EQ(m.Sloupcu, 6);
    EXPECT_EQ(m.Radky[0].Bunky.size(), 5);
    EXPECT_EQ(m.Stav, QStringLiteral("Statistika DOMÁCÍCH \rDali gól: 2 (100%) --- NeDali gól: 0 (0%)\r"
                                     "Dostali gól: 0 (0%) --- Nedostali gól: 0 (0%)"));
    list->First();
    list->Edit();
    list->PrvniGol.B[3] = 1;
    // Shown as (-1) behind the count. The count itself is 0 because just the home counter was set,
    // and the status line reads that one: 1 of 2 home matches is 50%.
    list->ChybiStrelci[0] = 1;
    list->Post();
    m = SerieTymy(session(), *list, z, {});
    EXPECT_EQ(m.Sloupcu, 7);
    EXPECT_EQ(m.Radky[0].Bunky.last(), QStringLiteral("0 (-1)"));
    EXPECT_TRUE(m.Stav.startsWith(QStringLiteral("Statistika DOMÁCÍCH ... Dali první gól: 1 (50%)\r")));
}

TEST_F(SerieGridTest, HandicapHeadingsUseTheMargin)
{
    add(1, 4, 2, 2);
    post();
    TSerieZobrazeni z;
    z.Typ = 3;
    z.MezSouctuH = 4;
    const TSerieMrizka m = SerieTymy(session(), *list, z, {});
    EXPECT_EQ(m.Nadpisy, (QStringList{"Z", "+ 1", "+ 2+", "+ 4+", "- 1", "- 2+", "- 4+"}));
    EXPECT_TRUE(m.Stav.contains(QStringLiteral("O 4 a více gólů: 0 (0%)\rPROHRA domácích ... O 1 gól")));
}

TEST_F(SerieGridTest, TwoTeamLayoutHasFourRows)
{
    const int a = addTeam(QStringLiteral("Alfa"));
    const int b = addTeam(QStringLiteral("Beta"));
    for (int k : {a, b, 99999}) {
        add(k, 2, 1, 1);
        post();
    }
    TSerieRozlozeni l;
    // Gives each team overall, then the first at home and the second away. The third record is
    // left out.
    l.DvaTymy = true;
    l.Tym1 = a;
    l.Tym2 = b;
    const TSerieMrizka m = SerieTymy(session(), *list, TSerieZobrazeni{}, l);
    QStringList names;
    for (const auto& r : m.Radky)
        names << r.Jmeno;
    EXPECT_EQ(names, (QStringList{"Alfa", "Beta", "Alfa Doma", "Beta Venku"}));
    // An unknown team shows "---".
    const TSerieMrizka all = SerieTymy(session(), *list, TSerieZobrazeni{}, {});
    EXPECT_EQ(all.Radky.back().Jmeno, QStringLiteral("---"));
}

TEST_F(SerieGridTest, PercentViewOfTeamAndCompetitionRows)
{
    TSerieMrizka m;
    // 12(-3) leaves 9 as the base, so 6 becomes 67%. In row B the -2 of the second cell comes off
    // both numbers, 5 - 2 = 3 and 10 - 2 = 8, and the base of 8 holds for the next cell too.
    m.Radky = {{"A", 1, 0, {"12(-3)", "6", "0", ""}}, {"B", 2, 0, {"10", "5 (-2)", "4"}}};
    TSerieMrizka t = m;
    SerieProcenta(t, 4, false);
    EXPECT_EQ(t.Radky[0].Bunky, (QStringList{"12(-3)", "67%", "0%", ""}));
    EXPECT_EQ(t.Radky[1].Bunky, (QStringList{"10", "38%", "50%"}));  // 3 of 8, then 4 of 8
    TSerieMrizka c = m;
    // true selects the competition rules: a zero becomes empty where the team grid writes 0%.
    SerieProcenta(c, 4, true);
    EXPECT_EQ(c.Radky[0].Bunky, (QStringList{"12(-3)", "67%", "", ""}));
    // A single row: the team grid keeps counts, the competition grid converts.
    TSerieMrizka one;
    one.Radky = {{"A", 1, 0, {"8", "2"}}};
    TSerieMrizka t1 = one;
    SerieProcenta(t1, 1, false);
    EXPECT_EQ(t1.Radky[0].Bunky[1], QStringLiteral("2"));
    SerieProcenta(one, 1, true);
    EXPECT_EQ(one.Radky[0].Bunky[1], QStringLiteral("25%"));
    // Halves to the even neighbour; columns 8 and 9 of type 0 stay.
    TSerieMrizka h;
    // With 8 matches, 1 is 12.5% and becomes 12, while 3 is 37.5% and becomes 38. The second row
    // is needed because a team grid of one row keeps its counts.
    h.Radky = {{"A", 1, 0, {"8", "1", "3", "", "", "", "", "7", "9"}}, {"B", 2, 0, {"1"}}};
    SerieProcenta(h, 0, false);
    EXPECT_EQ(h.Radky[0].Bunky, (QStringList{"8", "12%", "38%", "", "", "", "", "7", "9"}));
}

TEST_F(SerieGridTest, CompetitionRowsAllAndHomeAreEqual)
{
    TTymSerieSoutez souteze;
    souteze.Append();
    souteze.Soutez = 777;
    souteze.Zapasu[0] = souteze.Zapasu[1] = 300;
    souteze.Vyher.B[0] = souteze.Vyher.B[3] = 280;  // beyond a byte
    souteze.Zapasu[2] = 300;
    souteze.Post();
    TSerieZobrazeni z;
    TSerieRozlozeni l;
    const TSerieMrizka all = SerieSouteze(session(), souteze, z, l);
    l.Prostredi = 1;
    const TSerieMrizka home = SerieSouteze(session(), souteze, z, l);
    ASSERT_EQ(all.Radky.size(), 1u);
    EXPECT_EQ(all.Radky[0].Bunky, home.Radky[0].Bunky);
    EXPECT_EQ(all.Radky[0].Bunky[1], QStringLiteral("280"));
    // A competition row leaves Kod at 0 and carries its code in Soutez; a code without a known
    // name is spelled out in the text below.
    EXPECT_EQ(all.Radky[0].Kod, 0);
    EXPECT_EQ(all.Radky[0].Soutez, 777);
    EXPECT_EQ(all.Radky[0].Jmeno, QStringLiteral("Neznámá soutěž s kódem 777"));
    z.Procenta = true;
    const TSerieMrizka p = SerieSouteze(session(), souteze, z, TSerieRozlozeni{});
    EXPECT_EQ(p.Radky[0].Bunky[1], QStringLiteral("93%"));
    EXPECT_EQ(p.Radky[0].Bunky[2], QString());  // no draws: empty, not 0%
}

TEST_F(SerieGridTest, LongestRunTakesTheStrictlyGreater)
{
    add(1, 9, 5, 4);
    // The cell shows index 1, then index 2, here 2 / 3. Without RadMax the runs compete by index
    // 1, with it by index 2, where 7 beats 3.
    list->Vyher.B[1] = 2;
    list->Vyher.B[2] = 3;
    list->NeProher.B[1] = 2;   // equal: the earlier stays
    list->NeProher.B[2] = 7;
    list->CastVyhra.B[6 + 1] = 1;  // part 2 current run
    post();
    TSerieZobrazeni z;
    z.Typ = 8;
    z.Serie = true;
    TSerieMrizka m = SerieTymy(session(), *list, z, {});
    EXPECT_EQ(m.Radky[0].Bunky, (QStringList{"2 / 3", "výher"}));
    EXPECT_EQ(m.Stav, QString());
    z.RadMax = true;
    m = SerieTymy(session(), *list, z, {});
    EXPECT_EQ(m.Radky[0].Bunky, (QStringList{"2 / 7", "Neproher"}));
}

TEST(SerieSrovnejTest, CasesOfTheCustomComparison)
{
    // radMax compares the numbers behind the slash, 5 against 9 instead of 4 against 3; without
    // it, equal first numbers are decided by the second. Per-cent signs do not prevent a numeric
    // comparison, 12 > 9, but 9(-1) is text, and 9 sorts after 1. An empty cell comes before a
    // number.
    struct Case {
        QString a, b;
        bool radMax;
        int res;
    } cases[] = {
        {"4 / 5", "3 / 9", false, 1},
        {"4 / 5", "3 / 9", true, -1},
        {"4 / 5", "4 / 9", false, -1},
        {"12%", "9%", false, 1},
        {"7", "7", false, 0},
        {"10", "9", false, 1},
        {"9(-1)", "10", false, 1},  // not a number: compared as text
        {"", "", false, 0},
        {"", "3", false, -1},
        {"3", "", false, 1},
        {"beta", "Alfa", false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SerieSrovnej(c.a, c.b, c.radMax), c.res) << c.a.toStdString() << " vs " << c.b.toStdString();
}
