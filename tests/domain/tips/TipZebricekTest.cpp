// The league's ranking ladder in the tipping lists: the places of the match list's rows and the
// league's teams up to a ladder place.
#include "domain/tips/TipSeznamy.h"
#include "domain/tips/TipTymyLigy.h"
#include "domain/tips/TipZebricekFixture.h"
#include "store/ATPPoradi.h"

#include <vector>

namespace {

class TipZebricekTest : public TipZebricekData<OddsTest> {};

}  // namespace

TEST_F(TipZebricekTest, LeagueTeamsUpToALadderPlaceRankedInOneLimitedPass)
{
    const int z = zebricek(liga());
    const int xena = addTeam(QStringLiteral("Xena"));
    const int yeti = addTeam(QStringLiteral("Yeti"));
    const int zeta = addTeam(QStringLiteral("Zeta"));
    // Six weekly snapshots: Xena only in the first, five snapshots before the latest.
    int s[6];
    for (int i = 0; i < 6; ++i)
        s[i] = snimek(z, dnes - 7 * (5 - i));
    zaznam(s[0], xena, 3, 0);
    zaznam(s[5], home, 40, 0);
    zaznam(s[5], away, 41, 0);  // beyond the chosen place
    zaznam(s[5], yeti, 0, 0);   // no place
    zaznam(s[3], zeta, 7, 0);   // two snapshots before
    const std::vector<TTymLigy> tymy = {{QStringLiteral("Domácí"), home}, {QStringLiteral("Hosté"), away},
                                        {QStringLiteral("Xena"), xena}, {QStringLiteral("Yeti"), yeti},
                                        {QStringLiteral("Zeta"), zeta}};
    std::vector<int> kody;
    for (const TTymLigy& t : TymyDoPoradi(session(), tymy, liga(), true, 40, dnes))
        kody.push_back(t.Kod);
    EXPECT_EQ(kody, (std::vector<int>{home, zeta}));
    EXPECT_EQ(session().RankLookupLimited, 0);
    // Looked up alone, Xena's old place is found.
    EXPECT_EQ(session().Ladders->VratPoradi(z, xena, dnes), 3);
    EXPECT_EQ(TymyDoPoradi(session(), tymy, liga(), false, 40, dnes).size(), tymy.size());
    // Without the main window there is no league list to offer.
    EXPECT_TRUE(TymyLigyHlavnihoOkna(session(), liga()).empty());
}

TEST_F(TipZebricekTest, MatchListPlacesComeFromTheLadderOrTheDoublesPlayersSinglesLadder)
{
    const int z = zebricek(liga());
    zaznam(snimek(z, dnes - 20), home, 7, 0);
    TRadekZapasu r;
    r.Soutez = season;
    r.Datum = dnes - 5;
    r.Kolo = 3;
    TZdrojeSeznamu zdroje(session());
    zdroje.Liga = liga();
    EXPECT_EQ(zdroje.TextPoradi(r, home, true), QStringLiteral(" (7)"));
    EXPECT_EQ(zdroje.TextPoradi(r, home, false), QStringLiteral("(7) "));
    EXPECT_EQ(zdroje.TextPoradi(r, away, true), QString());

    // A league without a ladder: a men's doubles pair shows its players' singles places.
    const int muzi = put(db(), "LIGY", {{"Liga", QStringLiteral("Tenisové turnaje muži")}}, "Kod ligy");
    const int dvouhry = zebricek(muzi);
    const int ctyrhry = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Čtyřhry mužů - tenis")}, {"Ctyrhry", true}},
                            "Kod seskupeni");
    const int par = addTeam(QStringLiteral("Alfa / Beta"), 0, ctyrhry);
    put(db(), "Ctyrhry", {{"KodDvojky", par}, {"Prvni", home}, {"Druhy", away}});
    const int s = snimek(dvouhry, dnes - 30);
    zaznam(s, home, 3, 0);
    zaznam(s, away, 9, 0);
    TZdrojeSeznamu bezZebricku(session());
    bezZebricku.Liga = liga() + 1000;
    EXPECT_EQ(bezZebricku.TextPoradi(r, par, true), QStringLiteral(" (3 / 9) "));
}
