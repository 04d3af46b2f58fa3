// Slips read back from the bookmakers' pages, the values the checking placements send, and the
// live ticket's parsers, judging and recording.
#include "domain/web/KontrolaSlipu.h"
#include "domain/web/LiveTiket.h"
#include "domain/web/WebSazeni.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

TEST(SlipReadTest, MarkersIgnoreCaseAndQuotes)
{
    // The page has quotes and small letters, the marker neither. The comparison still covers the
    // whole tag, so "results" below does not pass for "result".
    EXPECT_TRUE(MaZnacku(QStringLiteral("<div><span class=\"result\">x</span>"), QStringLiteral("<SPAN class=result>")));
    EXPECT_FALSE(MaZnacku(QStringLiteral("<span class=\"results\">"), QStringLiteral("<SPAN class=result>")));
    // The position returned counts characters of the page as it stands, quotes included: 2 for
    // "ab" and 14 for the tag give 16, where the digit 7 begins. Counting on a text with its
    // quotes removed would give 14.
    EXPECT_EQ(ZnackaKonec(QStringLiteral("ab<TD class=\"x\">7"), QStringLiteral("<td class=x>")), 16);
    // Quotes go only between the angle brackets; the text "y" between the tags keeps its own.
    EXPECT_EQ(BezUvozovekVeZnackach(QStringLiteral("<a href=\"x\">\"y\"</a>")), QStringLiteral("<a href=x>\"y\"</a>"));

    // The members' slips: items counted, the total read as each member reads it.
    struct Case {
        // Name under which ZnackySlipu looks up the markers of the slip.
        const char* kancelar;
        QStringList lines;
        int polozek;
        // Total odds expected, also for a page with no item on it.
        double kurs;
    };
    // The bwin slip holds 5,10 and later 6.00, and the later number is the one expected.
    // SportingBet's slip shows no total, so the items' odds are multiplied: 1.25 × 2.40 = 3.00.
    // Without items that product stays at 1.0, while Sazka's unknown page gives 0, so neither
    // value may be taken as a total unless items were counted. Decimal commas, decimal points and
    // spaces around the number all have to be read.
    const Case cases[] = {
        {"bwin",
         {QStringLiteral("<div><span class=\"result\">A</span></div>"), QStringLiteral("<div><span class=\"result\">B</span></div>"),
          QStringLiteral("<td class=\"right\" valign=\"top\" align=\"right\"><nobr>5,10</nobr></td>"),
          QStringLiteral("<div><span id=\"BetSlip1_BetSlipInfoControl1_lblOverallOdd\">6.00</span></div>")},
         2, 6.0},
        {"SportingBet",
         {QStringLiteral("<span class=\"eventIdentifier\">1</span><span class=\"price\">1.25</span>"),
          QStringLiteral("<span class=\"eventIdentifier\">2</span><span class=\"price\">2.40</span>")},
         2, 3.0},
        {"SportingBet", {QStringLiteral("<p>nic</p>")}, 0, 1.0},
        {"Unibet",
         {QStringLiteral("<div class=\"uCouponRowEventName\">A</div>"),
          QStringLiteral("<td class=\"uCouponLabel uTextAlignRight\"> 8,79 </td>")},
         1, 8.79},
        {"Bet-At-Home", {QStringLiteral("<input class=\"betSlipTableCheckBox\">"), QStringLiteral("<span id=\"fK_Odd\">4.5</span>")}, 1,
         4.5},
        // Sazka stops at the first total once an item is counted.
        {"Sazka",
         {QStringLiteral("<span class=\"coupontipdesc-2line\">A</span>"), QStringLiteral("<td class=\"stakeright\">2.00</td>"),
          QStringLiteral("<span class=\"coupontipdesc-2line\">B</span>")},
         1, 2.0},
        {"Sazka", {QStringLiteral("<p>jiná stránka</p>")}, 0, 0},
    };
    for (const Case& c : cases) {
        const TSlip s = PrectiSlip(c.lines, ZnackySlipu(QLatin1String(c.kancelar)));
        EXPECT_EQ(s.Polozek, c.polozek) << c.kancelar;
        // A small difference is allowed because SportingBet's total comes from multiplying
        // floating-point numbers.
        EXPECT_NEAR(s.Kurs, c.kurs, 1e-9) << c.kancelar;
    }
    // The tolerance of the check: 10 % of 8.00 is 0.80, strictly.
    EXPECT_TRUE(OddsWithinTolerance(8.79, 8.0, 10));
    EXPECT_FALSE(OddsWithinTolerance(8.80, 8.0, 10));
}

TEST(SlipReadTest, SynotCodesMustStandAloneAndThePhoneRequestIsSeen)
{
    // The codes are chosen so that one begins another: 45 and 456 both begin 4567, but only 45 has
    // an element of its own. The odds stand in a cell that the page has commented out.
    const QStringList lines = {QStringLiteral("<td><span class=\"first gray\">4567</span></td>"),
                               QStringLiteral("<td><span class=\"first gray\">45</span></td>"),
                               QStringLiteral("<!--td class=\"t-r\"><span>6,25</span></td-->"),
                               QStringLiteral("<input name=\"CisloTelefonu\">")};
    // A search for the bare text would find 456 inside 4567; the code has to fill its element to
    // count as found. The empty code is passed over and does not appear among the missing ones.
    TSynotSlip s = PrectiSynotSlip(lines, {QStringLiteral("45"), QStringLiteral("456"), QString()});
    EXPECT_FALSE(s.VseNalezeno);
    EXPECT_EQ(s.Chybi, QStringList{QStringLiteral("456")});
    EXPECT_TRUE(s.Telefon);
    // The odds are taken from inside the HTML comment, and 6,25 is read with its decimal comma.
    EXPECT_DOUBLE_EQ(s.Kurs, 6.25);
    // The first two lines alone hold both codes but neither the odds nor the phone field, so the
    // odds stay 0 and no phone is asked for.
    s = PrectiSynotSlip(lines.mid(0, 2), {QStringLiteral("45"), QStringLiteral("4567")});
    EXPECT_TRUE(s.VseNalezeno);
    EXPECT_FALSE(s.Telefon);
    EXPECT_EQ(s.Kurs, 0);

    // The international prefix +421 goes and the nine digits of the number stay.
    EXPECT_EQ(SynotTelefon(QStringLiteral("+421905123456")), QStringLiteral("905123456"));
    // With 2 as the first argument the third one decides: empty gives group 1, equal to the letter
    // gives group 2. With 1 the same pair of letters stays in group 1, and with 0 there is no
    // group name at all.
    EXPECT_EQ(SynotSkupina(2, QStringLiteral("B"), QString()), QStringLiteral("typ_skupiny_1"));
    EXPECT_EQ(SynotSkupina(2, QStringLiteral("B"), QStringLiteral("B")), QStringLiteral("typ_skupiny_2"));
    EXPECT_EQ(SynotSkupina(1, QStringLiteral("B"), QStringLiteral("B")), QStringLiteral("typ_skupiny_1"));
    EXPECT_EQ(SynotSkupina(0, QStringLiteral("B"), QStringLiteral("B")), QString());
}

TEST(SlipValuesTest, ScoresTipsAndOdds)
{
    // The code is the home goals times 100 plus the away goals: 3:1 gives 301 and 10-12 gives
    // 1012.
    EXPECT_EQ(KodSkore(QStringLiteral("3:1"), u':'), 301);
    EXPECT_EQ(KodSkore(QStringLiteral("3-0"), u'-'), 300);
    EXPECT_EQ(KodSkore(QStringLiteral("10-12"), u'-'), 1012);
    // No value comes back when a side is not a number, when the separator is not the one asked
    // for, or when a side is missing. This differs from the code 0, which a goalless score would
    // give.
    EXPECT_FALSE(KodSkore(QStringLiteral("a-1"), u'-'));
    EXPECT_FALSE(KodSkore(QStringLiteral("3:1"), u'-'));
    EXPECT_FALSE(KodSkore(QStringLiteral("2-"), u'-'));
    EXPECT_EQ(KursSTeckou(2.15), QStringLiteral("2.15"));
    QString u, s;
    // The split is made at the first slash, so a later slash stays in the second part.
    RozdelIDK(QStringLiteral("E9/B9/x"), u, s);
    EXPECT_EQ(u, QStringLiteral("E9"));
    EXPECT_EQ(s, QStringLiteral("B9/x"));

    const auto t = BetAtHomeTip(QStringLiteral("02"));
    // The test has to stop here on failure, because the lines below dereference the result.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Sloupec, QStringLiteral("K02"));
    EXPECT_EQ(t->Strana, 2);
    EXPECT_EQ(t->Kod, QStringLiteral("X2"));
    // The program's own tip for a draw is "0", which the site calls X.
    EXPECT_EQ(BetAtHomeTip(QStringLiteral("0"))->Kod, QStringLiteral("X"));
    // Tip 12 is known, but its side is 0. An exact score such as 1:0 gives no value, so the two
    // cases must be told apart by testing the result before the side.
    EXPECT_EQ(BetAtHomeTip(QStringLiteral("12"))->Strana, 0);
    EXPECT_FALSE(BetAtHomeTip(QStringLiteral("1:0")));
    EXPECT_EQ(BetAtHomeJazyk(true), QStringLiteral("lang=SK"));
    EXPECT_EQ(BetAtHomeJazyk(false), QStringLiteral("lang=CS"));
}

TEST(SlipValuesTest, FortunaGroupsOfSystemTickets)
{
    // A group ticket B, B, C: groups 0, 0, 1; a banker its last option; an item without a bet
    // keeps its element number.
    QList<TFortunaPolozka> p = {{true, false, "B"}, {true, false, "B"}, {false, false, "B"}, {true, false, "C"}, {true, true, "C"}};
    TFortunaSkupiny s = FortunaSkupiny(2, p);
    // The loop below indexes four options, so a different count has to end the test.
    ASSERT_EQ(s.Volby.size(), 4);
    EXPECT_EQ(s.Rezim, 1);
    // B and C make two groups; the banker has the letter C but forms no group of its own.
    EXPECT_EQ(s.Skupin, 2);
    // Pairs of element number and group index. The element is twice the item's place counted from
    // one: places 1, 2, 4 and 5 give 2, 4, 8 and 10, and 6 is left out for the item without a bet.
    // The banker's index is -1.
    const std::pair<int, int> ocekavane[] = {{2, 0}, {4, 0}, {8, 1}, {10, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.Volby[i].Prvek, ocekavane[i].first) << i;
        EXPECT_EQ(s.Volby[i].Index, ocekavane[i].second) << i;
    }
    // A combinator ticket: one group per item, numbered by place like the other kinds.
    s = FortunaSkupiny(1, p);
    // Letters no longer matter: the three items that have a bet and are not bankers form three
    // groups, although two of them share B.
    EXPECT_EQ(s.Skupin, 3);
    EXPECT_EQ(s.Volby[0].Prvek, 2);
    EXPECT_EQ(s.Volby[2].Prvek, 8);
    // The index runs over the groups while the element keeps the item's place, so the fourth item
    // has element 8 and index 2.
    EXPECT_EQ(s.Volby[2].Index, 2);
    // Kind 8 has a mode of its own. Kind 0 forms no system: no options, and mode -1 to tell it
    // from the real modes.
    EXPECT_EQ(FortunaSkupiny(8, p).Rezim, 2);
    EXPECT_TRUE(FortunaSkupiny(0, p).Volby.isEmpty());
    EXPECT_EQ(FortunaSkupiny(0, p).Rezim, -1);
}

// ---------------------------------------------------------------- live ticket

// A Livesport frame as the engine writes it, split as the window splits it.
QStringList livesportLines()
{
    // Four games, each with a difficulty of its own: an extra word in the timer's class and hard
    // spaces in the score, a score split into two cells, a game still running, and a score that is
    // not a number. LiveRecordTest judges the same games by these ids, so a change here moves its
    // results too.
    return {
        QStringLiteral("<table>"),
        QStringLiteral("<tbody>"),
        QStringLiteral("<tr id=\"g_1_AAA\" class=\"stage-finished\">"),
        QStringLiteral("<td class=\"cell_aa timer\"><span>Po penaltách</span></td>"),
        QStringLiteral("<td class=\"score\">3&nbsp;-&nbsp;3</td></tr>"),
        QStringLiteral("<tr id=\"g_1_BBB\">"),
        QStringLiteral("<td class=\"timer\"><span>&nbsp;Konec&nbsp;</span></td>"),
        QStringLiteral("<td class=\"score-home\">2</td>"),
        QStringLiteral("<td class=\"score-away\">0</td></tr>"),
        QStringLiteral("<tr id=\"g_1_CCC\">"),
        QStringLiteral("<td class=\"timer\"><span>2. poločas</span></td>"),
        QStringLiteral("<td class=\"score\">0-2</td></tr>"),
        QStringLiteral("<tr id=\"g_1_ZZZ\">"),
        QStringLiteral("<td class=\"timer\"><span>1. poločas</span></td>"),
        QStringLiteral("<td class=\"score\">x-1</td></tr>"),
        QStringLiteral("</tbody></table>"),
    };
}

TEST(LiveParseTest, LivesportGamesWithStatusAndScore)
{
    // The games come back in page order.
    const QList<TLiveHra> h = ParseLivesport(livesportLines());
    ASSERT_EQ(h.size(), 4);
    EXPECT_EQ(h[0].Id, QStringLiteral("g_1_AAA"));
    EXPECT_EQ(h[0].Stav, QStringLiteral("Po penaltách"));
    EXPECT_EQ(h[1].Id, QStringLiteral("g_1_BBB"));
    // The home and away goals come from separate cells and are joined into one score.
    EXPECT_EQ(std::pair(h[1].Dom, h[1].Hos), std::pair(2, 0));
    // The hard spaces around the status have to go, or it could not be compared with a plain word.
    EXPECT_EQ(h[1].Stav, QStringLiteral("Konec"));
    EXPECT_EQ(std::pair(h[2].Dom, h[2].Hos), std::pair(0, 2));
    // One unreadable side makes both -1, although the other is a plain 1. The game still stays in
    // the list.
    EXPECT_EQ(std::pair(h[3].Dom, h[3].Hos), std::pair(-1, -1));
    // A page without the expected structure gives an empty list.
    EXPECT_TRUE(ParseLivesport({QStringLiteral("<div>Jiná stránka</div>")}).isEmpty());
}

QStringList synotLines()
{
    // Three rows: 501 has its score in one cell, the second has an input name that does not end in
    // a number, and 502 spreads its score over three cells and has no minute. The first is still
    // being played and the last is finished, which the recording tests rely on.
    return {
        QStringLiteral("<form name=\"liveform\">"),
        QStringLiteral("<table>"),
        QStringLiteral("<tbody>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td class=\"td01\"><input type=\"checkbox\" name=\"lsm_501\"></td>"),
        QStringLiteral("<td class=\"td03\">67'</td>"),
        QStringLiteral("<td class=\"td05\"><b>2:1</b></td>"),
        QStringLiteral("<td class=\"td07\">2. poločas</td></tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td class=\"td01\"><input type=\"checkbox\" name=\"lsm_x12\"></td>"),
        QStringLiteral("<td class=\"td05\"><b>1:1</b></td></tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td class=\"td01\"><input type=\"checkbox\" name=\"lsm_502\"></td>"),
        QStringLiteral("<td class=\"td04x\"><b>0</b></td>"),
        QStringLiteral("<td class=\"td06\">:</td>"),
        QStringLiteral("<td class=\"td06x\"><b>3</b></td>"),
        QStringLiteral("<td class=\"td07\">Konec</td></tr>"),
        QStringLiteral("</tbody></table></form>"),
    };
}

TEST(LiveParseTest, SynotMatchesPassByABadNumber)
{
    // The row with lsm_x12 is dropped and reading goes on, so two matches are expected. Its 1:1
    // must not slip into the match before or after it.
    const QList<TLiveHra> h = ParseSynotLive(synotLines());
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0].Cislo, 501);
    EXPECT_EQ(h[0].Cas, QStringLiteral("67'"));
    EXPECT_EQ(std::pair(h[0].Dom, h[0].Hos), std::pair(2, 1));
    EXPECT_EQ(h[0].Stav, QStringLiteral("2. poločas"));
    EXPECT_EQ(h[1].Cislo, 502);
    // Put together from the cells holding 0, a colon and 3.
    EXPECT_EQ(std::pair(h[1].Dom, h[1].Hos), std::pair(0, 3));
    EXPECT_EQ(h[1].Stav, QStringLiteral("Konec"));
}

TEST(LiveParseTest, TipsAgainstTheScore)
{
    struct Case {
        const char* tip;
        int dom, hos;
        bool vychazi;
    };
    // A tip of two characters covers two outcomes: 10 comes in at 2:1 and at 1:1, while 12 fails
    // only on a draw. The draw itself is written 0, so X is an unknown tip and does not come in
    // even at 1:1.
    const Case cases[] = {{"1", 2, 1, true},  {"10", 2, 1, true}, {"12", 2, 1, true},  {"0", 2, 1, false}, {"10", 1, 1, true},
                          {"0", 0, 0, true},  {"02", 1, 1, true}, {"12", 1, 1, false}, {"2", 0, 2, true},  {"02", 0, 2, true},
                          {"1", 0, 2, false}, {"X", 1, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(LiveTipVychazi(QLatin1String(c.tip), c.dom, c.hos), c.vychazi) << c.tip << ' ' << c.dom << ':' << c.hos;
    // A blank tip does not come in, whatever the score.
    EXPECT_FALSE(LiveTipVychazi(QStringLiteral(" "), 1, 0));
    // The first argument says whether the status is from Livesport. The same word "Po" ends a game
    // there and does not on the other site, where "Nastavení" counts as the end.
    EXPECT_TRUE(LiveKonec(true, QStringLiteral("Po")));
    EXPECT_FALSE(LiveKonec(false, QStringLiteral("Po")));
    EXPECT_TRUE(LiveKonec(false, QStringLiteral("Nastavení")));
}

// Stores ticket items straight in the tickets' database and reads their state back from it, so the
// tests see what the judging saved and not just what it set in the list passed to it.
class LiveRecordTest : public DataTest {
protected:
    // The defaults describe a final-result bet that is not tied to a stored match, which is enough
    // for the Livesport test. The Synot test gives the match and the team as well, since the order
    // of the teams matters there.
    int polozka(const char* tip, int typ = 1, int zapas = 0, int kodH = 0, const char* stav = "")
    {
        // Returns the key of the new item; a list entry must carry this key for its result to
        // reach the row.
        return put(data->DBTikety, "TikZapas",
                   {{"ZTIKETU", 1}, {"KODZAPASU", zapas}, {"DOMACI", "Dom"}, {"HOSTE", "Hos"}, {"KodH", kodH},
                    {"Tip", tip}, {"TypSazky", typ}, {"STAV", stav}},
                   "KODUDALOSTI");
    }
    QString stav(int kod)
    {
        return data->DBTikety.scalar(QStringLiteral("SELECT STAV FROM TikZapas WHERE KODUDALOSTI = ?"), {kod}).toString();
    }
};

TEST_F(LiveRecordTest, LivesportItemsAreJudgedAndFinalStatesKept)
{
    // The scores to be judged are 3:3 after penalties for a and b, 2:0 at the end for c, and 0:2
    // in the second half for e.
    const int a = polozka("10"), b = polozka("2"), c = polozka("12"), e = polozka("1");
    // Each entry holds the game's id, the match number, the tip to be judged, the tip as it stands
    // on the ticket, the item's key and the result so far. The last entry names a game that the
    // page does not hold.
    QList<TLivePolozka> p = {{QStringLiteral("g_1_AAA"), 0, QStringLiteral("10"), QStringLiteral("10"), a, 0},
                             {QStringLiteral("g_1_AAA"), 0, QStringLiteral("2"), QStringLiteral("2"), b, 0},
                             {QStringLiteral("g_1_BBB"), 0, QStringLiteral("12"), QStringLiteral("12"), c, 0},
                             {QStringLiteral("g_1_CCC"), 0, QStringLiteral("1"), QStringLiteral("1"), e, 0},
                             {QStringLiteral("g_1_QQQ"), 0, QStringLiteral("1"), QStringLiteral("1"), 9999, 0}};
    // The list is judged in place, the states are saved, and the returned lines name the running
    // items whose tip is not coming in.
    QStringList z = ZpracujLiveStranku(*data, true, livesportLines(), p);
    // The second item of the same game is not found: the first item of a game is judged.
    EXPECT_EQ(p[0].Vyslo, LiveVyslo);
    EXPECT_EQ(stav(a), QStringLiteral("A"));
    EXPECT_EQ(p[1].Vyslo, 0);
    EXPECT_EQ(p[2].Vyslo, LiveVyslo);
    EXPECT_EQ(stav(c), QStringLiteral("A"));
    // The game is still running at 0:2, so tip 1 is only failing for now: the state is "0" and not
    // the final "N".
    EXPECT_EQ(p[3].Vyslo, LiveNevychazi);
    EXPECT_EQ(stav(e), QStringLiteral("0"));
    // Finished games add no line. The two spaces before the status come from the game's minute,
    // which is empty here.
    EXPECT_EQ(z, QStringList{QStringLiteral("Dom-Hos 0:2 (1) ...  2. poločas")});
    EXPECT_EQ(p[4].Vyslo, 0);   // not on the page

    // Tip "2" on the penalties game, alone: lost.
    QList<TLivePolozka> q = {{QStringLiteral("g_1_AAA"), 0, QStringLiteral("2"), QStringLiteral("2"), b, 0}};
    ZpracujLiveStranku(*data, true, livesportLines(), q);
    // The draw 3:3 decides, not the penalties that followed it.
    EXPECT_EQ(q[0].Vyslo, LiveNevyslo);
    EXPECT_EQ(stav(b), QStringLiteral("N"));

    // A final item is never changed again, whatever the page says.
    data->DBTikety.exec(QStringLiteral("UPDATE TikZapas SET STAV = 'X' WHERE KODUDALOSTI = ?"), {a});
    ZpracujLiveStranku(*data, true, livesportLines(), p);
    EXPECT_EQ(stav(a), QStringLiteral("X"));
    // A page of another structure changes nothing.
    QList<TLivePolozka> r = p;
    // The flag asks for Livesport while the lines have Synot's structure, so no game is found and
    // the results already in the list stay as they were.
    EXPECT_TRUE(ZpracujLiveStranku(*data, true, synotLines(), r).isEmpty());
    for (int i = 0; i < p.size(); ++i)
        EXPECT_EQ(r[i].Vyslo, p[i].Vyslo);
}

TEST_F(LiveRecordTest, SynotSwappedMatchesAndOnlyFinalResultBets)
{
    const int season = addSeason(addSport(QStringLiteral("Fotbal")), QStringLiteral("Liga"));
    // The teams' keys are needed because an item is compared with its match through its away team.
    const int home = addTeam(QStringLiteral("Dom"), season), away = addTeam(QStringLiteral("Hos"), season);
    const int zapas = addMatch(season, home, away, day(2026, 12, 15));
    // Listed swapped (negative number): the ticket's tip "2" is judged as "1" on the page's 2:1.
    const int a = polozka("2", 1, zapas, away);
    // The item's away team is the match's home team: mirrored back.
    const int b = polozka("2", 1, zapas, home);
    // Bet type 3 with a tip that would clearly lose on the score used below.
    const int c = polozka("1", 3, zapas, away);
    // The minus sign marks the match as listed with its teams swapped; the page is searched for
    // 501. The tip to be judged is 1 and the ticket's own tip is 2.
    QList<TLivePolozka> p = {{QString(), -501, QStringLiteral("1"), QStringLiteral("2"), a, 0}};
    ZpracujLiveStranku(*data, false, synotLines(), p);
    // Tip 1 comes in at 2:1, but the match is in its second half, so the result is a running one
    // and the state is "1" rather than the final "A".
    EXPECT_EQ(p[0].Vyslo, LiveBezi);
    EXPECT_EQ(stav(a), QStringLiteral("1"));

    p = {{QString(), -501, QStringLiteral("1"), QStringLiteral("2"), b, 0}};
    const QStringList z = ZpracujLiveStranku(*data, false, synotLines(), p);
    // The only change from the case before is the team stored with the item. It turns the sides
    // round once more, so the ticket's tip 2 meets 2:1 and is not coming in.
    EXPECT_EQ(p[0].Vyslo, LiveNevychazi);
    // The line shows the score and the ticket's tip in the item's own order of teams, followed by
    // the minute and the status.
    EXPECT_EQ(z, QStringList{QStringLiteral("Dom-Hos 2:1 (2) ... 67' 2. poločas")});

    // Bet type 3: never judged.
    p = {{QString(), 502, QStringLiteral("1"), QStringLiteral("1"), c, 0}};
    ZpracujLiveStranku(*data, false, synotLines(), p);
    // Match 502 ended 0:3, so tip 1 would be lost if it were judged. The result 0 and the empty
    // state show that the item was skipped.
    EXPECT_EQ(p[0].Vyslo, 0);
    EXPECT_EQ(stav(c), QString());
}

}  // namespace
