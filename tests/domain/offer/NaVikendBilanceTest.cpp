// The tips evaluation and the result balances of the shown offer rows.
#include "domain/offer/NaVikendBilance.h"
#include "platform/db/Query.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// Makes a played match row with Pom 2. The away score exists both as a number and as text; without
// hoste the text is just the number, while a text such as "1p" marks extra time. G1D and G1H stay
// unset, which means no market outcome.
TRadekVyhodnoceni odehrany(int d, int h, double k1, double k2, const QString& hoste = {})
{
    TRadekVyhodnoceni r;
    r.Pom = 2;
    r.Odehrano = true;
    r.GoluDOmaci = d;
    r.GoluH = h;
    r.GoluHoste = hoste.isEmpty() ? QString::number(h) : hoste;
    r.K1 = k1;
    r.K2 = k2;
    return r;
}

TEST(NaVikendBilanceTest, EmptyOfferSaysSoAndEmptiesTheBalances)
{
    // With no rows there is nothing to divide by, so the counts read "0" but the percentages read
    // "-".
    const TVyhodnoceniTipu v = SpoctiVyhodnoceni({}, true, true);
    EXPECT_EQ(v.Texty.value(QStringLiteral("CelkemZapasu")), QStringLiteral("Celkem 0 zápasů"));
    EXPECT_FALSE(v.UkazMrizku);
    for (const char* l : {"Vyslo", "TV1", "PrN2"})
        EXPECT_EQ(v.Texty.value(QString::fromLatin1(l)), QStringLiteral("0")) << l;
    for (const char* l : {"ProVys", "ProNev", "P1", "TP12", "PrP1"})
        EXPECT_EQ(v.Texty.value(QString::fromLatin1(l)), QStringLiteral("-")) << l;
    const TBilanceNabidky b = SpoctiBil({}, 1, 1.5, 2.9);
    for (const char* l : {"LVVDom", "LVVDomP", "LFVV", "LFVGP", "LOVG", "LOVPP"}) {
        // value() also returns an empty string for a missing key, so contains() is needed to prove
        // that the label is really there and gets emptied on the screen.
        ASSERT_TRUE(b.Texty.contains(QString::fromLatin1(l))) << l;
        EXPECT_EQ(b.Texty.value(QString::fromLatin1(l)), QString()) << l;
    }
}

TEST(NaVikendBilanceTest, FavouriteBalanceCountsWinsByTwoApartFromTheDivisor)
{
    std::vector<TRadekVyhodnoceni> r;
    // Home favourite: 4 wins (2 by two goals), 3 draws; away favourite: 2 wins, 1 defeat.
    for (auto [d, h] : {std::pair{3, 0}, {4, 1}, {1, 0}, {2, 1}, {1, 1}, {0, 0}, {2, 2}})
        r.push_back(odehrany(d, h, 1.4, 6.0));
    // Here K2 equals the limit of 1.5 exactly and still makes the away side a favourite. 0:1 and
    // 1:2 are its wins and 2:0 its defeat.
    for (auto [d, h] : {std::pair{0, 1}, {1, 2}, {2, 0}})
        r.push_back(odehrany(d, h, 5.0, 1.5));
    r.push_back(odehrany(3, 0, 2.0, 2.0));  // K1 = K2: no favourite, no outsider
    const TBilanceNabidky b = SpoctiBil(r, 1, 1.5, 2.9);
    // The divisor is the ten matches with a favourite: 4 + 2 wins, 3 draws and 1 defeat give 60,
    // 30 and 10 percent. The two wins by two goals are already among the six wins, so they take 20
    // percent of the same ten and do not raise the divisor.
    EXPECT_EQ(b.Texty.value(QStringLiteral("LFVV")), QStringLiteral("6"));
    EXPECT_EQ(b.Texty.value(QStringLiteral("LFVVP")), QStringLiteral("(60%)"));
    EXPECT_EQ(b.Texty.value(QStringLiteral("LFVRP")), QStringLiteral("(30%)"));
    EXPECT_EQ(b.Texty.value(QStringLiteral("LFVPP")), QStringLiteral("(10%)"));
    EXPECT_EQ(b.Texty.value(QStringLiteral("LFVG")), QStringLiteral("2"));
    EXPECT_EQ(b.Texty.value(QStringLiteral("LFVGP")), QStringLiteral("(20%)"));
    // The outsiders are the other sides of the same matches (6.0 and 5.0 at least 2.9).
    EXPECT_EQ(b.OV, 1);
    // The outsider's figures mirror the favourite's: its six defeats are the favourite's six wins,
    // and the two heavy ones are 3:0 and 4:1.
    EXPECT_EQ(b.OP, 6);
    EXPECT_EQ(b.OG, 2);
    // All eleven results.
    EXPECT_EQ(b.Dom, 6);
    EXPECT_EQ(b.Rem, 3);
    EXPECT_EQ(b.Hos, 2);
    // 6 of 11 is 54.5 percent, rounded to 55.
    EXPECT_EQ(b.Texty.value(QStringLiteral("LVVDomP")), QStringLiteral("(55%)"));
}

TEST(NaVikendBilanceTest, ExtraTimeIsADrawForTheBasicKindOnlyAndHalvesRoundToEven)
{
    // The score is 2:1, but the "1p" marks extra time. G1D and G1H then give another odds kind its
    // own score of 2:1.
    TRadekVyhodnoceni r = odehrany(2, 1, 1.3, 8.0, QStringLiteral("1p"));
    r.G1D = 2;
    r.G1H = 1;
    TRadekVyhodnoceni bezTrhu = odehrany(0, 3, 1.3, 8.0);  // no market outcome for another kind
    // For kind 1 the first row is a draw despite 2:1, and the 0:3 is an away win even without G1D
    // and G1H.
    const TBilanceNabidky zakladni = SpoctiBil({r, bezTrhu}, 1, 1.5, 2.9);
    EXPECT_EQ(zakladni.Rem, 1);
    EXPECT_EQ(zakladni.FR, 1);
    EXPECT_EQ(zakladni.Hos, 1);
    // For kind 6 the first row becomes a home win by its G1D:G1H. The second has no such score and
    // drops out entirely instead of being counted as 0:0 or by its plain 0:3.
    const TBilanceNabidky jiny = SpoctiBil({r, bezTrhu}, 6, 1.5, 2.9);
    EXPECT_EQ(jiny.Dom, 1);
    EXPECT_EQ(jiny.Rem + jiny.Hos, 0);
    EXPECT_EQ(jiny.FV, 1);

    // One win in eight results: 12.5 rounds to 12.
    std::vector<TRadekVyhodnoceni> osm{odehrany(1, 0, 0, 0)};
    for (int i = 0; i < 7; ++i)
        osm.push_back(odehrany(0, 0, 0, 0));
    EXPECT_EQ(SpoctiBil(osm, 1, 1.5, 2.9).Texty.value(QStringLiteral("LVVDomP")), QStringLiteral("(12%)"));
}

TEST(NaVikendBilanceTest, TipsEvaluationCountsPlayedRowsWhateverTheirPom)
{
    std::vector<TRadekVyhodnoceni> r;
    // The arguments come in three pairs of a tip and its outcome: the program's, the user's and
    // the opposing one. An empty outcome means that the tip is not evaluated.
    auto tip = [](int pom, bool odehrano, const char* t, const char* vyslo, const char* vas, const char* vasVyslo,
                  const char* proti, const char* protiVyslo) {
        TRadekVyhodnoceni x;
        x.Pom = pom;
        x.Odehrano = odehrano;
        x.Tip = QString::fromLatin1(t);
        x.Vyslo = QString::fromLatin1(vyslo);
        x.VasTip = QString::fromLatin1(vas);
        x.VysloVam = QString::fromLatin1(vasVyslo);
        x.TipProti = QString::fromLatin1(proti);
        x.ProtiVyslo = QString::fromLatin1(protiVyslo);
        return x;
    };
    r.push_back(tip(2, true, "1", "Ano", "1", "Ano", "2", "Ne"));
    r.push_back(tip(-2, true, "1", "Ne", "", "", "2", "Ano"));
    r.push_back(tip(3, true, "2", "Ano", "", "", "", ""));  // a heading: not a match shown, its tips still count
    r.push_back(tip(2, false, "2", "", "2", "", "", ""));   // not played: no tip counts
    const TVyhodnoceniTipu v = SpoctiVyhodnoceni(r, true, false);
    // Rows with Pom 2 or -2 count as matches, so a row hidden by the filter is included and the
    // heading with Pom 3 is not: three out of four.
    EXPECT_EQ(v.Zapasu, 3);
    EXPECT_EQ(v.Texty.value(QStringLiteral("V1")), QStringLiteral("1"));
    EXPECT_EQ(v.Texty.value(QStringLiteral("N1")), QStringLiteral("1"));
    EXPECT_EQ(v.Texty.value(QStringLiteral("P1")), QStringLiteral("50%"));
    // The first row and the heading came true and the second row did not, so 2 of 3 gives 67
    // percent and 33 for the rest. The unplayed row adds to neither side.
    EXPECT_EQ(v.Texty.value(QStringLiteral("Vyslo")), QStringLiteral("2"));
    EXPECT_EQ(v.Texty.value(QStringLiteral("ProVys")), QStringLiteral("67%"));
    EXPECT_EQ(v.Texty.value(QStringLiteral("ProNev")), QStringLiteral("33%"));
    // Only the first row has a user's tip with an outcome, so one hit makes 100 percent.
    EXPECT_EQ(v.Texty.value(QStringLiteral("TP1")), QStringLiteral("100%"));
    EXPECT_TRUE(v.UkazVy);
    // Opposing tips were counted, but the offer's filter is off.
    EXPECT_EQ(v.Texty.value(QStringLiteral("PrV2")), QStringLiteral("1"));
    EXPECT_FALSE(v.UkazProti);
    EXPECT_TRUE(SpoctiVyhodnoceni(r, true, true).UkazProti);
}

}  // namespace

namespace {

// Adds nothing to DataTest; it gives the tests that need a database their own suite name, as a
// plain TEST and a TEST_F must not share one.
class NaVikendBilanceCteni : public DataTest {};

// The rows as the offer query gives them: empty market outcomes stay empty, the typed away
// score is kept as text.
TEST_F(NaVikendBilanceCteni, RowsOfTheShownQuery)
{
    put(db(), "TipVse", {{"Soutez", "L"}, {"Pom", 2}, {"KodZapasu", 1}, {"Odehrano", true}, {"GoluDOmaci", 2}, {"GoluH", 1},
                         {"GoluHoste", "1p"}, {"G1D", 1}, {"G1H", 1}, {"K1", 1.45}, {"K2", 6.5}, {"Tip", "1"}, {"Vyslo", "Ano"}});
    // Leaves out the scores and odds, so these columns are null in the database.
    put(db(), "TipVse", {{"Soutez", "L"}, {"Pom", -2}, {"KodZapasu", 2}, {"Odehrano", false}});
    zdb::Query q(&db());
    // The ordering makes r[0] and r[1] below fixed rows; without it the database may return them
    // either way round.
    q.setSql(QStringLiteral("SELECT * FROM TipVse ORDER BY KodZapasu"));
    q.open();
    const std::vector<TRadekVyhodnoceni> r = NactiRadkyVyhodnoceni(q);
    // Has to be an ASSERT, because the checks below index into the vector.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].GoluHoste, QStringLiteral("1p"));
    EXPECT_EQ(r[0].G1D.toInt(), 1);
    EXPECT_DOUBLE_EQ(r[0].K2, 6.5);
    // The null must survive the reading. Turned into 0 it would look like a real score and the row
    // would count as a draw for another odds kind.
    EXPECT_TRUE(r[1].G1D.isNull());
    EXPECT_EQ(SpoctiZapasy(r), 2);
    EXPECT_EQ(SpoctiBil(r, 1, 1.5, 2.9).FR, 1);  // after extra time: the favourite drew
}

}  // namespace
