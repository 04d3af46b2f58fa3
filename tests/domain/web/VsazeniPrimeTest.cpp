// The computations behind the placements that call a bookmaker's slip directly: outcome codes,
// the offer positions, odds in hundredths, selection texts and ids, market ids and options.
#include "domain/web/VsazeniPrime.h"

#include <gtest/gtest.h>

namespace {

TEST(DirectSlipTest, OutcomesOfTipsPerSite)
{
    struct Case {
        const char* tip;
        const char* victory;
        const char* sts;
        const char* sloupec;
        const char* popis;
    };
    // An empty text means that the site has no such outcome: 12 exists for WorldBet but not for
    // the other two, and an exact score exists for none. WorldBet's column is not enough by
    // itself, since 1, 0 and 10 all have column 1; the description tells them apart.
    const Case cases[] = {
        {"1", "1", "1", "1", "1"},    {"0", "2", "X", "1", "X"},     {"2", "3", "2", "3", "2"},
        {"10", "4", "1X", "1", "1X"}, {"02", "5", "X2", "2", "X2"},  {"12", "", "", "3", "12"},
        {"1:0", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const TVysledekTipu v = VysledekTipu(QString::fromLatin1(c.tip));
        EXPECT_EQ(v.VictoryTip, QLatin1String(c.victory)) << c.tip;
        EXPECT_EQ(v.Sts, QLatin1String(c.sts)) << c.tip;
        EXPECT_EQ(v.WorldBetSloupec, QLatin1String(c.sloupec)) << c.tip;
        EXPECT_EQ(v.WorldBetPopis, QLatin1String(c.popis)) << c.tip;
    }
    // The names are not regular: 1X and 12 begin with k, X2 does not. They have to be kept exactly
    // so, and a tip without a name gives an empty text.
    EXPECT_EQ(NikeVysledek(QStringLiteral("10")), QStringLiteral("k1x"));
    EXPECT_EQ(NikeVysledek(QStringLiteral("12")), QStringLiteral("k12"));
    EXPECT_EQ(NikeVysledek(QStringLiteral("02")), QStringLiteral("x2"));
    EXPECT_TRUE(NikeVysledek(QStringLiteral("1:0")).isEmpty());
}

TEST(DirectSlipTest, WorldBetOddsRoundHalvesToEven)
{
    // The values 1.125, 1.375 and 2.125 are exact in binary, so times 100 they are true halves.
    // 112.5 goes down to 112 and 137.5 up to 138, each to the even neighbour; ordinary rounding
    // would give 113 and 213 for the first and the last.
    const std::pair<double, qint64> cases[] = {{1.125, 112}, {1.375, 138}, {1.85, 185}, {2.125, 212}, {3.0, 300}};
    for (const auto& [kurs, sto] : cases)
        EXPECT_EQ(WorldBetKurs(kurs), sto) << kurs;
}

TEST(DirectSlipTest, Bet365SelectionAndBetId)
{
    // The odds are put in at the first "#" and what follows it becomes the fp part. Without a "#"
    // there is nothing to put in front, and a second "#" stays inside fp.
    EXPECT_EQ(Bet365Sazka(QStringLiteral("x#y"), QStringLiteral("EV")), QStringLiteral("x#f=EV#fp=y"));
    EXPECT_EQ(Bet365Sazka(QStringLiteral("xy"), QStringLiteral("EV")), QStringLiteral("f=EV#fp=xy"));
    EXPECT_EQ(Bet365Sazka(QStringLiteral("a#b#c"), QStringLiteral("E")), QStringLiteral("a#f=E#fp=b#c"));
    // The ID replaces "!" in both texts before they are joined: "S!" becomes S77 and "-!2" becomes
    // -772.
    EXPECT_EQ(Bet365Vyber(QStringLiteral("S!"), QStringLiteral("-!2"), QStringLiteral("77")), QStringLiteral("S77-772"));
    // An ID holding "!" itself replaces nothing.
    EXPECT_EQ(Bet365Vyber(QStringLiteral("S!"), QStringLiteral(""), QStringLiteral("7!")), QStringLiteral("S!"));
}

TEST(DirectSlipTest, StsOfferPositionsCountNonEmptyLines)
{
    // Only the number before the first bar is kept, and Windows line ends and further fields do no
    // harm. Empty lines take no position, so 20 is second although a blank line stands before it.
    const TStsNabidka n = NactiStsNabidku(QStringLiteral("10|a\n\n20|b\r\n30|c\n\n40|d|e\n"));
    EXPECT_TRUE(n.Chyba.isEmpty());
    EXPECT_EQ(n.Udalosti, (QList<qint64>{10, 20, 30, 40}));
    // Beyond 5001 lines everything is read.
    QString velka;
    for (int i = 0; i < 6000; ++i)
        velka += QString::number(i) + QStringLiteral("|x\n");
    EXPECT_EQ(NactiStsNabidku(velka).Udalosti.size(), 6000);
    // A letter in the number, a missing bar and a fraction are each an error. One bad line
    // discards the whole offer, even the good 10 before it, because leaving out a single line
    // would shift the position of those after it.
    for (const char* bad : {"10|a\nx1|b\n", "10|a\n20\n", "1.5|a\n"}) {
        const TStsNabidka b = NactiStsNabidku(QString::fromLatin1(bad));
        EXPECT_FALSE(b.Chyba.isEmpty()) << bad;
        EXPECT_TRUE(b.Udalosti.isEmpty()) << bad;
    }
}

TEST(DirectSlipTest, StepTextsEncodeValuesInAddressesOnly)
{
    // Each name stands in the step's text as a placeholder in braces.
    const THodnoty h = {{QStringLiteral("id"), QStringLiteral("a b&c")}, {QStringLiteral("tip"), QStringLiteral("1")}};
    // In an address the space and the "&" are encoded, so the value stays one parameter. In a
    // script, as below, the same value is put in unchanged.
    EXPECT_EQ(VyplnKrok(QStringLiteral("/add?x={id}&t={tip}"), h, true), QStringLiteral("/add?x=a%20b%26c&t=1"));
    EXPECT_EQ(VyplnKrok(QStringLiteral("f({id},{tip})"), h, false), QStringLiteral("f(a b&c,1)"));
    // Every direct member and one-call member is found by its method.
    for (const TPrimeVsazeni& m : PrimaVsazeni())
        EXPECT_EQ(PrimeVsazeniMetody(m.Metoda), &m);
    // The loop above compares addresses, so the lookup must return the list's own entry and not a
    // copy. The counts are exact: adding or removing a member means changing them here.
    EXPECT_EQ(PrimaVsazeni().size(), 9);
    EXPECT_EQ(JednoVolaniVsazeni().size(), 7);
    // An unknown method gives a null pointer, so the result has to be tested before use.
    EXPECT_EQ(JednoVolaniMetody(QStringLiteral("PosliDoNic")), nullptr);
}

TEST(OneCallTest, VixbetSlipTypeAndStartipIds)
{
    EXPECT_EQ(VixbetTypTiketu(1), QStringLiteral("System"));
    EXPECT_EQ(VixbetTypTiketu(2), QStringLiteral("Group"));
    // Kind 0 is an ordinary ticket, neither a system nor a group one.
    EXPECT_EQ(VixbetTypTiketu(0), QStringLiteral("Simple"));
    // The ids are parted at the first slash. Without a slash the whole text is the first id and
    // the second is empty; further slashes stay in the second.
    EXPECT_EQ(StartipPolozka(QStringLiteral("I9/T4")), (QPair<QString, QString>{QStringLiteral("I9"), QStringLiteral("T4")}));
    EXPECT_EQ(StartipPolozka(QStringLiteral("I9")), (QPair<QString, QString>{QStringLiteral("I9"), QString()}));
    EXPECT_EQ(StartipPolozka(QStringLiteral("I9/T4/x")).second, QStringLiteral("T4/x"));
}

TEST(EventPagesTest, GamebookersIdsAndStartedMatches)
{
    // The part before "@" is dropped, and an id without one passes unchanged.
    EXPECT_EQ(GbSazka(QStringLiteral("pre@123")), QStringLiteral("123"));
    EXPECT_EQ(GbSazka(QStringLiteral("123")), QStringLiteral("123"));
    EXPECT_EQ(GbSportLiga(QStringLiteral("4#77")), (QPair<QString, QString>{QStringLiteral("4"), QStringLiteral("77")}));
    // A day is a whole number and a time is a fraction of it, so dnes + 0.6 is today at 14:24.
    const double dnes = 46000;
    // An earlier day is enough: the match has started although its time 0.9 is later than the
    // present 0.1.
    EXPECT_TRUE(GbZacal(dnes - 1, 0.9, dnes + 0.1));
    EXPECT_TRUE(GbZacal(dnes, 0.5, dnes + 0.6));      // today, its time has passed
    // The match starts at 18:00 and it is only 14:24.
    EXPECT_FALSE(GbZacal(dnes, 0.75, dnes + 0.6));
    EXPECT_FALSE(GbZacal(dnes + 1, 0.1, dnes + 0.9));  // tomorrow, whatever its time
}

TEST(EventPagesTest, TiposElementIdFromThePage)
{
    // There is a prefix only for an id with an underscore and a dot after it. The plain 77 has
    // none, so the element id is built directly as "i", the event, a dash and the id.
    EXPECT_TRUE(TiposPredpona(QStringLiteral("E1"), QStringLiteral("77")).isEmpty());
    EXPECT_EQ(TiposPrvek(QStringLiteral("<a id=iE1-77 class=x>"), QStringLiteral("E1"), QStringLiteral("77")),
              QStringLiteral("iE1-77"));
    EXPECT_EQ(TiposPredpona(QStringLiteral("E1"), QStringLiteral("x_y.z")), QStringLiteral("iE1-x_"));
    // The page ends the id with 90 where the stored one has y.z. The page is therefore searched
    // for the prefix iE1-x_ and the id is read on from there up to the closing quote.
    const QString html = QStringLiteral("<div><a id=\"iE1-x_90\" class=\"odd\">1.5</a></div>");
    EXPECT_EQ(TiposPrvek(html, QStringLiteral("E1"), QStringLiteral("x_y.z")), QStringLiteral("iE1-x_90"));
    // A prefix the page does not hold keeps the element id whole.
    EXPECT_EQ(TiposPrvek(QStringLiteral("<p>"), QStringLiteral("E1"), QStringLiteral("x_y.z")), QStringLiteral("iE1-x_y.z"));
    EXPECT_TRUE(TiposPredpona(QStringLiteral("E1"), QStringLiteral("xy.z")).isEmpty());
}

TEST(MarketPagesTest, StanJamesSelectionAndMarketArgument)
{
    // The last three characters are cut off and the middle one of them is put back: 7654321 gives
    // 7654 and 2. With exactly three characters only the middle one is left, and with two there is
    // no value.
    EXPECT_EQ(StanJamesVyber(QStringLiteral("7654321")), QStringLiteral("76542"));
    EXPECT_EQ(StanJamesVyber(QStringLiteral("1234567")), QStringLiteral("12346"));
    EXPECT_EQ(StanJamesVyber(QStringLiteral("123")), QStringLiteral("2"));
    EXPECT_FALSE(StanJamesVyber(QStringLiteral("12")));
    // The market loses its last three characters, 98765 to 98, and gains the fourth character of
    // the selection 76542, which is 4. The position depends on the market's length, 5 - 1 = 4.
    EXPECT_EQ(StanJamesTrh(QStringLiteral("98765"), QStringLiteral("76542")), QStringLiteral("984"));
    EXPECT_FALSE(StanJamesTrh(QStringLiteral("98765"), QStringLiteral("765")));   // no character at n - 1
    EXPECT_FALSE(StanJamesTrh(QStringLiteral("98"), QStringLiteral("76542")));
}

TEST(MarketPagesTest, Bet24OptionsAndTips)
{
    struct Case {
        int typ;
        const char* tip;
        const char* bet;
        const char* moznost;
        const char* siteTip;
    };
    // In type 1 only the double chances have an option number, and a plain draw is sent as X. Type
    // 7 numbers the draw 3, and type 52 turns the sides round: tip 1 is option 2 and tip 2 is
    // option 1. Where types 7 and 52 find an option, the site's tip is the bet's own text without
    // its apostrophes.
    const Case cases[] = {
        {1, "10", "b", "1", "1X"}, {1, "12", "b", "2", "12"}, {1, "02", "b", "3", "X2"}, {1, "0", "b", "", "X"},
        {1, "1", "b", "", "1"},    {7, "0", "a'b", "3", "ab"}, {7, "1", "a'b", "1", "ab"}, {52, "1", "'x'", "2", "x"},
        {52, "2", "x", "1", "x"},  {52, "0", "x", "", "X"},
    };
    for (const Case& c : cases) {
        const TBet24Volba v = Bet24Volba(c.typ, QString::fromLatin1(c.tip), QString::fromLatin1(c.bet));
        EXPECT_EQ(v.Moznost, QLatin1String(c.moznost)) << c.typ << c.tip;
        EXPECT_EQ(v.Tip, QLatin1String(c.siteTip)) << c.typ << c.tip;
    }
    // The test is for a tip covering two outcomes; a plain draw is not one, although both tips
    // contain a 0.
    EXPECT_TRUE(Bet24DvojitaSance(QStringLiteral("02")));
    EXPECT_FALSE(Bet24DvojitaSance(QStringLiteral("0")));
    EXPECT_EQ(Bet24Kurs(1.85), QStringLiteral("1.85"));
}

}  // namespace
