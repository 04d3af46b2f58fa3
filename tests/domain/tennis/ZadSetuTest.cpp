// The store of a tennis match's sets: the record's bytes, the set counts as goals, and the swap
// that puts the winner at home with everything hanging on the sides.
#include "domain/tennis/ZadSetu.h"

#include "platform/db/Table.h"
#include "store/DataVse.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/Session.h"
#include "support/OddsData.h"

#include <vector>

namespace {

class ZadSetuTest : public OddsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the season, teams and match below are created
        // in the database it prepares.
        OddsTest::SetUp();
        const int s = addSeason(303, QStringLiteral("Turnaj"));
        p1 = addTeam(QStringLiteral("Prvni"), s);
        p2 = addTeam(QStringLiteral("Druhy"), s);
        zapas = addMatch(s, p1, p2, now() - 1);
    }
    // A column name cannot be bound as a parameter, so it is spliced into the SQL text and only
    // the match code is bound.
    QVariant pole(const char* f)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Zapasy WHERE KodZapasu = ?").arg(QLatin1String(f)), {zapas});
    }
    TVyslTenis zaznam()
    {
        TVyslTenis v;
        QString poznamka;
        int misto = 0;
        ReadMatchBlob(pole("Koment").toByteArray(), v, poznamka, misto);
        return v;
    }
    // Only the first Pocet bytes of Co belong to the record. They are widened to int so that a
    // failed comparison prints numbers and not characters.
    static std::vector<int> bajty(const TVyslTenis& v) { return std::vector<int>(v.Co, v.Co + v.Pocet); }
    // Fills the sets from the left and leaves the remaining ones at their defaults. The two lists
    // may differ in length, which makes a set with one side missing.
    static TSetyZapasu sety(std::initializer_list<const char*> d, std::initializer_list<const char*> h)
    {
        TSetyZapasu s;
        int i = 0;
        for (const char* t : d)
            s.D[i++] = QString::fromUtf8(t);
        i = 0;
        for (const char* t : h)
            s.H[i++] = QString::fromUtf8(t);
        return s;
    }
    int p1 = 0, p2 = 0, zapas = 0;
};

TEST_F(ZadSetuTest, RecordsAndCounts)
{
    struct Case {
        const char* what;
        TSetyZapasu sety;
        std::vector<int> bajty;
        int dom, hos;
    };
    TSetyZapasu skrec = sety({"6"}, {"3"});
    skrec.SkrH = true;
    // A set lost by the home side takes the code of the mirrored score plus 128, so 4:6 is 129. A
    // score without a code is written as 255 and its two numbers, tie-break points follow a 254,
    // and a retirement ends the record with 253.
    const std::vector<Case> cases = {
        {"codes of the sport", sety({"6", "7"}, {"1", "5"}), {4, 7}, 2, 0},
        {"tie-break points", sety({"7 (8)"}, {"6 (6)"}), {2, 254, 8, 6}, 1, 0},
        {"a score of no code", sety({"9"}, {"7"}), {255, 9, 7}, 1, 0},
        {"a reversed code", sety({"6", "4"}, {"1", "6"}), {4, 129}, 1, 1},
        // Equal first numbers count for nobody; the list ends at the first incomplete set.
        {"an equal set", sety({"6", "6", "6"}, {"2", "6", ""}), {5, 255, 6, 6}, 1, 0},
        {"a letter between the numbers: counted, not packed", sety({"6x", "6"}, {"4", "2"}), {5}, 2, 0},
        {"retirement", skrec, {6, 253}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TPocetSetu p = SpoctiSety(c.sety);
        EXPECT_EQ(p.Dom, c.dom);
        EXPECT_EQ(p.Hos, c.hos);
        // The counts from SpoctiSety are handed on to ZabalSety, so the two calls have to be made
        // in this order on the same sets.
        EXPECT_EQ(bajty(ZabalSety(303, c.sety, p)), c.bajty);
    }
}

TEST_F(ZadSetuTest, StoringSetsGivesGoalsAndTheRecord)
{
    TSetyZapasu s = sety({"6", "7"}, {"1", "5"});
    ASSERT_TRUE(UlozSetyZapasu(Ses(), zapas, s, 303));
    EXPECT_EQ(bajty(zaznam()), (std::vector<int>{4, 7}));
    // The goals of a tennis match are its sets won, so 6:1 and 7:5 are stored as 2:0.
    EXPECT_EQ(pole("GoluDomaci").toInt(), 2);
    EXPECT_EQ(pole("GoluHoste").toInt(), 0);
    EXPECT_TRUE(pole("Odehrano").toBool());
    EXPECT_EQ(pole("KodDom").toInt(), p1);

    // No complete set: unplayed, no goals, no record.
    TSetyZapasu nic = sety({"6", "."}, {"", "."});
    // The match still holds the 2:0 from above, so this also proves that an old result is removed:
    // the goals return to NULL, not to 0, and the record is emptied.
    ASSERT_TRUE(UlozSetyZapasu(Ses(), zapas, nic, 303));
    EXPECT_FALSE(pole("Odehrano").toBool());
    EXPECT_TRUE(pole("GoluDomaci").isNull());
    EXPECT_TRUE(pole("GoluHoste").isNull());
    EXPECT_EQ(zaznam().Pocet, 0);

    // A set of equal numbers counts for nobody: the store ends without swapping.
    TSetyZapasu rovne = sety({"6", "6"}, {"3", "6"});
    ASSERT_TRUE(UlozSetyZapasu(Ses(), zapas, rovne, 303));
    EXPECT_EQ(pole("KodDom").toInt(), p1);
    EXPECT_EQ(pole("GoluDomaci").toInt(), 1);
    EXPECT_EQ(pole("GoluHoste").toInt(), 0);

    TSetyZapasu x = sety({"6"}, {"1"});
    EXPECT_FALSE(UlozSetyZapasu(Ses(), 999999, x, 303));
}

TEST_F(ZadSetuTest, TheAwayWinnerIsSwappedHome)
{
    const int b = addBookmaker(QStringLiteral("Alfa"));
    addOdds(zapas, b, DefaultOddsType(Ses()), now() - 2, odds(1.5, 3.2, 5.0));
    // Both values favour the away player, so the swap has something to turn round: the tip must
    // change its side and the prediction its sign.
    db().exec(QStringLiteral("UPDATE Zapasy SET Tip = '2', Prognoza = -25 WHERE KodZapasu = ?"), {zapas});
    put(db(), "UserT", {{"U", 0}, {"Sablona", Ses().Choice.TipTemplate}, {"Zapas", zapas},
                        {"Sazka", DefaultOddsType(Ses())}, {"Tip", QStringLiteral("02")}, {"D", p1}, {"H", p2}});

    // The scores 3:6, 6:2 and 5:7 give the away player the match by two sets to one.
    TSetyZapasu s = sety({"3", "6", "5"}, {"6", "2", "7"});
    ASSERT_TRUE(UlozSetyZapasu(Ses(), zapas, s, 303));
    EXPECT_EQ(pole("KodDom").toInt(), p2);
    EXPECT_EQ(pole("KodHos").toInt(), p1);
    EXPECT_EQ(pole("Tip").toString(), QStringLiteral("1"));
    EXPECT_TRUE(pole("Vyslo").toBool());
    EXPECT_EQ(pole("Prognoza").toInt(), 25);
    EXPECT_EQ(pole("GoluDomaci").toInt(), 2);
    EXPECT_EQ(pole("GoluHoste").toInt(), 1);
    // After the swap the sets read 6:3, 2:6 and 7:5. The middle one is now lost by the home side,
    // so its code 5 is stored as 128 + 5 = 133.
    EXPECT_EQ(bajty(zaznam()), (std::vector<int>{6, 133, 7}));
    EXPECT_EQ(SetScoresText(zaznam(), 303), QStringLiteral("6-3, 2-6, 7-5"));
    // The window's texts follow the swap.
    EXPECT_EQ(s.D[0], QStringLiteral("6"));
    EXPECT_EQ(s.H[2], QStringLiteral("5"));
    // The odds for 1 and 2 change places with the players, so the 5.0 offered on the away player
    // is now the home price.
    const TSkutKursy k = BookmakerMatchOdds(Ses(), zapas, b, DefaultOddsType(Ses()), now(), false);
    EXPECT_DOUBLE_EQ(k.K1, 5.0);
    EXPECT_DOUBLE_EQ(k.K2, 1.5);
    // In the user's tip "02" the 2 becomes a 1 and the 0 stays, and the result is written with the
    // 1 in front.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Tip FROM UserT WHERE Zapas = ?"), {zapas}).toString(),
              QStringLiteral("10"));
}

TEST_F(ZadSetuTest, RetirementAndAMissingPrediction)
{
    // This value marks a missing prediction, so the swap must leave it alone and not turn it into
    // +9898.
    db().exec(QStringLiteral("UPDATE Zapasy SET Prognoza = -9898 WHERE KodZapasu = ?"), {zapas});
    // The home player a set up retires: the away player wins 1:0.
    TSetyZapasu s = sety({"6", "3"}, {"4", "2"});
    s.SkrD = true;
    ASSERT_TRUE(UlozSetyZapasu(Ses(), zapas, s, 303));
    EXPECT_EQ(pole("KodDom").toInt(), p2);
    EXPECT_EQ(pole("GoluDomaci").toInt(), 1);
    EXPECT_EQ(pole("GoluHoste").toInt(), 0);
    EXPECT_EQ(pole("Prognoza").toInt(), -9898);
    const TVyslTenis v = zaznam();
    // Guards the index below, which would be -1 for an empty record.
    ASSERT_GT(v.Pocet, 0);
    EXPECT_EQ(v.Co[v.Pocet - 1], 253);

    TSetyZapasu nactene;
    ASSERT_TRUE(NactiSetyZapasu(Ses(), zapas, 303, nactene));
    // The retirement belongs to the player and not to the side, so after the swap it is loaded as
    // the away player's. The first set is likewise turned from 6:4 into 4:6.
    EXPECT_TRUE(nactene.SkrH);
    EXPECT_FALSE(nactene.SkrD);
    EXPECT_EQ(nactene.D[0], QStringLiteral("4"));
    EXPECT_EQ(nactene.H[0], QStringLiteral("6"));
    EXPECT_EQ(nactene.D[2], QStringLiteral("."));
}

TEST_F(ZadSetuTest, LoadingShowsTieBreaksAndStopsAtAnUnknownByte)
{
    TVyslTenis v;
    // The bytes read as 7:6 with tie-break points, 6:7, and 9:7 written out after the second 255.
    // The first 255 stands in the place of the home side's tie-break points and is not shown. 120
    // is no known code, so reading stops there and the final 4 never becomes a set.
    for (int b : {2, 254, 255, 4, 130, 255, 9, 7, 120, 4})
        v.Co[v.Pocet++] = uint8_t(b);
    const TSetyZapasu s = NactiSety(303, v);
    EXPECT_EQ(s.D[0], QStringLiteral("7"));
    EXPECT_EQ(s.H[0], QStringLiteral("6 (4)"));
    EXPECT_EQ(s.D[1], QStringLiteral("6"));
    EXPECT_EQ(s.H[1], QStringLiteral("7"));
    EXPECT_EQ(s.D[2], QStringLiteral("9"));
    EXPECT_EQ(s.D[3], QStringLiteral("."));
    EXPECT_FALSE(s.SkrH);
}

}  // namespace
