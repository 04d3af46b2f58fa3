// The odds of a whole season in one statement answer as the one-by-one latest search does:
// odds, found, the further-odds flag and the bucket list of other types.
#include "store/Odds.h"
#include "support/OddsData.h"
#include "store/Session.h"

#include <gtest/gtest.h>

#include <map>

namespace {


struct Answer {
    TSkutKursy odds;
    bool found = false;
    bool other = false;
};

TEST_F(OddsTest, SeasonOddsAnswerAsTheLatestSearchOfEachMatch)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int jina = addBookmaker(QStringLiteral("Beta"));
    session().Choice.TedKancl = b;
    std::vector<int> zapasy;
    auto novy = [&] {
        zapasy.push_back(match(now() + 1));
        return zapasy.back();
    };
    // No link at all; only another bookmaker's.
    novy();
    addOdds(novy(), jina, 1, now() - 1, odds(1.1, 2.0, 9.0));
    // Two links of the type: the later one counts.
    int m = novy();
    addOdds(m, b, 1, now() - 2, odds(1.5, 3.0, 5.0));
    addOdds(m, b, 1, now() - Hour, odds(1.6, 3.1, 4.9));
    // The type beside higher types (one without an odds row).
    m = novy();
    addOdds(m, b, 1, now() - 2, odds(1.7, 3.0, 4.0, 1.1, 1.2, 1.3));
    addOdds(m, b, 5, now() - 1, odds(1.2, 0, 3.5));
    addOdds(m, b, 7, now() - 1, odds(1.4, 0, 2.8));
    m = novy();
    addOdds(m, b, 1, now() - 2, odds(2.1, 3.0, 3.0));
    addLink(m, b, 9, now() - 1, 0);
    // Only a higher type; only a lower type.
    addOdds(novy(), b, 4, now() - 1, odds(1.9, 3.0, 3.9));
    addOdds(novy(), b, 0, now() - 1, odds(1.3, 4.0, 6.0));
    // A link to an odds row that is gone.
    addLink(novy(), b, 1, now() - 1, 987654);

    std::map<int, Answer> jednotlive, sezona;
    std::map<int, int> typyJednotlive;
    session().BKursy.clear();
    for (int z : zapasy) {
        Answer& a = jednotlive[z];
        MatchOddsWithChanges(session(), z, 1, now() + 1, false, true, a.odds);
        int kod = 0;
        a.found = FindMatchOdds(session(), b, z, 1, now() + 1, true, kod);
        a.other = session().OtherOddsTypes;
    }
    typyJednotlive = session().BKursy;
    session().BKursy.clear();
    LatestOddsOfSeason(session(), QStringLiteral("Zapasy"), season, 1, [&](int z, const TSkutKursy& k, bool found, bool other) {
        sezona[z] = Answer{k, found, other};
    });

    ASSERT_EQ(sezona.size(), zapasy.size());
    for (int z : zapasy) {
        SCOPED_TRACE(z);
        const Answer& a = jednotlive[z];
        const Answer& s = sezona[z];
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(s.odds[i], a.odds[i]) << i;
        EXPECT_EQ(s.found, a.found);
        EXPECT_EQ(s.other, a.other);
    }
    EXPECT_EQ(session().BKursy, typyJednotlive);
    EXPECT_EQ(sezona[zapasy[3]].odds.K12, 1.3);
    EXPECT_TRUE(sezona[zapasy[3]].other);
    EXPECT_FALSE(sezona[zapasy[4]].other);  // the higher type has no odds row
    EXPECT_FALSE(sezona[zapasy[5]].found);
    EXPECT_TRUE(sezona[zapasy[5]].other);
}


// The favourite rules' odds of many matches at once equal the one-by-one search: the bookmaker's
// link (the first at or after now, else the last), else the newest link of type 1 or 50.
TEST_F(OddsTest, FavouriteOddsAnswerAsTheOneByOneSearch)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    const int jina = addBookmaker(QStringLiteral("Beta"));
    std::vector<int> zapasy;
    auto novy = [&] {
        zapasy.push_back(match(now() - 30));
        return zapasy.back();
    };
    novy();  // no link at all
    int m = novy();  // past links: the last one
    addOdds(m, b, 1, now() - 3, odds(1.5, 3.0, 5.0));
    addOdds(m, b, 1, now() - 2, odds(1.6, 3.1, 4.9));
    m = novy();  // a link stamped after now comes first
    addOdds(m, b, 1, now() - 2, odds(1.7, 3.0, 4.0));
    addOdds(m, b, 1, now() + 1, odds(1.8, 3.0, 3.9));
    addOdds(m, b, 1, now() + 2, odds(1.9, 3.0, 3.8));
    m = novy();  // no away odds: the newest link of type 1 or 50 of anyone
    addOdds(m, b, 1, now() - 2, odds(1.7, 3.0, 0));
    addOdds(m, jina, 50, now() - 1, odds(2.2, 3.0, 2.9));
    addOdds(m, jina, 1, now() - 4, odds(2.4, 3.0, 2.7));
    addOdds(m, jina, 7, now(), odds(9.0, 9.0, 9.0));
    m = novy();  // only another bookmaker's odds
    addOdds(m, jina, 1, now() - 1, odds(1.1, 2.0, 9.0));
    addLink(novy(), b, 1, now() - 1, 987654);  // a link to an odds row that is gone
    m = novy();  // the bookmaker's odds lack and its link is the newest: they stand
    addOdds(m, b, 1, now() - 1, odds(0.4, 3.0, 2.0));

    const auto naraz = FavouriteOddsOfMatches(session(), zapasy, b, 1);
    ASSERT_EQ(naraz.size(), zapasy.size());
    for (int z : zapasy) {
        SCOPED_TRACE(z);
        TSkutKursy k = BookmakerMatchOdds(session(), z, b, 1, now() - 30, false);
        const bool vlastni = k.K1 >= 0.5 && k.K2 >= 0.5;
        if (!vlastni) {
            k.clear();
            double nejnovejsi = -1e9;
            int kod = 0;
            for (const TOddsLink& l : MatchLinks(db(), QStringLiteral("KursZap"), z))
                if ((l.Typ == 1 || l.Typ == 50) && l.Kdy >= nejnovejsi) {
                    nejnovejsi = l.Kdy;
                    kod = l.Kurs;
                }
            ReadOddsSet(session(), kod, k);
        }
        const TFavouriteOdds& f = naraz.at(z);
        EXPECT_EQ(f.ownOdds, vlastni);
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(f.odds[i], k[i]) << i;
    }
    EXPECT_EQ(naraz.at(zapasy[2]).odds.K1, 1.8);
    EXPECT_EQ(naraz.at(zapasy[3]).odds.K1, 2.2);
    EXPECT_FALSE(naraz.at(zapasy[6]).ownOdds);
    EXPECT_EQ(naraz.at(zapasy[6]).odds.K1, 0.4);
    EXPECT_EQ(naraz.at(zapasy[0]).odds.K1, 0.0);
}

}  // namespace
