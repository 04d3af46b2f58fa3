// The bookmakers' event links of the offer grid: which cell becomes a link, and which opener a
// clicked link calls with which identifiers.
#include "domain/odds/OdkazyKancelari.h"
#include "support/OddsData.h"

namespace {

// Checks the path from an offer cell to a bookmaker's event page. `OdkazUdalostiNabidky` decides
// whether the cell becomes a link and what it reads, and `OdkazZNabidky` turns a clicked link into
// an opener's name and its arguments. Both look up identifiers stored per match, bookmaker and bet
// type, which the helpers here write. The last gate is `IdentifikatoryPlatne`, which lets only
// plain characters through.
class OdkazyNabidkyTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        // The clock is fixed a day before the match, and the tests pass that same day to the
        // lookups.
        setNow(day(2024, 3, 1));
        zapas = match(day(2024, 3, 2));
    }
    int kancelar(const char* jmeno) { return addBookmaker(QString::fromUtf8(jmeno)); }
    // `ID`, `ID1` and `K1` are separate columns because the openers use different ones. The bet
    // type defaults to 1, the type the tests ask for.
    void idk(int k, const QString& id, const QString& id1, const QString& k1 = {}, int sazka = 1)
    {
        put(db(), "IDK", {{"Zapas", zapas}, {"Kancelar", k}, {"Sazka", sazka}, {"ID", id}, {"ID1", id1}, {"K1", k1}});
    }
    void udalost(int k, const QString& cislo)
    {
        put(db(), "CisUd", {{"Zapas", zapas}, {"Kancelar", k}, {"Typ", 1}, {"Kod", cislo}});
    }
    int zapas = 0;
};

TEST_F(OdkazyNabidkyTest, TheEventCellOfTheCurrentBookmaker)
{
    const int bet365 = kancelar("Bet365"), fortuna = kancelar("Fortuna PL"), tipos = kancelar("Tipos");
    idk(bet365, QStringLiteral("123"), QStringLiteral("4"));
    udalost(fortuna, QStringLiteral("5512"));
    struct Pripad {
        const char* jmeno;
        int kod;
        const char* text;
        const char* cil;
        const char* novyText;
    };
    // Bet365 has an identifier row, so its "88" turns into "web", while Fortuna PL shows its event
    // number. The Tipsport row passes Fortuna's code, which does have a stored number, and still
    // gets no link: the name has to be a known one too.
    const Pripad pripady[] = {
        {"Bet365", bet365, "88", "Bet365", "web"},
        {"Fortuna PL", fortuna, "5512", "Fortuna PL", "5512"},
        {"Tipos", tipos, "88", "", ""},  // no IDK row
        {"Tipsport", fortuna, "88", "", ""},  // a bookmaker without event pages
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.jmeno);
        const TOdkazUdalosti o = OdkazUdalostiNabidky(session(), QString::fromUtf8(p.jmeno), zapas, p.kod, 1,
                                                      day(2024, 3, 1), QString::fromUtf8(p.text));
        EXPECT_EQ(o.Cil, QString::fromUtf8(p.cil));
        EXPECT_EQ(o.Text, QString::fromUtf8(p.novyText));
    }
}

TEST_F(OdkazyNabidkyTest, AClickedLinkCallsItsOpenerWithTheStoredIdentifiers)
{
    const int k = kancelar("Fortuna");
    udalost(k, QStringLiteral("5512"));
    // Each value is distinct, so an argument below shows which column it came from. The slash in
    // "x/77" serves both the split for bwin and the refusal for Expekt.
    idk(k, QStringLiteral("a1"), QStringLiteral("x/77"), QStringLiteral("k1"));
    struct Pripad {
        const char* odkaz;
        const char* otvirac;
        QStringList argumenty;
    };
    // The link's name picks the opener, and the bookmaker code stays the same throughout. Fortuna
    // takes its country from the name and falls back to CZ. For bwin the part of `ID1` after the
    // slash is used, Expekt joins `ID` and `ID1`, Sazka uses `K1`, and Chance takes the event
    // number. An unknown name gives neither opener nor arguments.
    const Pripad pripady[] = {
        {"Fortuna SK", "Fortuna", {"SK", "5512"}},
        {"Fortuna", "Fortuna", {"CZ", "5512"}},
        {"bwin", "Bwin", {"77"}},
        {"Expekt", "Expekt", {"a1x/77"}},
        {"Sazka", "Sazka", {"k1"}},
        {"Chance", "Chance", {"5512"}},
        {"neznámý", "", {}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.odkaz);
        const TOdkazZapasu o = OdkazZNabidky(session(), QString::fromUtf8(p.odkaz), zapas, k, 1, day(2024, 3, 1));
        EXPECT_EQ(o.Otvirac, QString::fromLatin1(p.otvirac));
        EXPECT_EQ(o.Argumenty, p.argumenty);
    }
    // "a1x/77" holds a slash: Expekt's identifiers are refused.
    EXPECT_FALSE(OdkazZNabidky(session(), QStringLiteral("Expekt"), zapas, k, 1, day(2024, 3, 1)).Klik);
    // The same stored "x/77" passes here, because the check sees just the "77" that is handed on.
    EXPECT_TRUE(OdkazZNabidky(session(), QStringLiteral("bwin"), zapas, k, 1, day(2024, 3, 1)).Klik);
    // Without an IDK row of the bookmaker nothing opens.
    const int jina = kancelar("Unibet");
    EXPECT_FALSE(OdkazZNabidky(session(), QStringLiteral("Unibet"), zapas, jina, 1, day(2024, 3, 1)).Klik);
    EXPECT_FALSE(OdkazZNabidky(session(), QStringLiteral("Sazka"), zapas, jina, 1, day(2024, 3, 1)).Klik);
}

TEST(IdentifikatoryNabidky, OnlyPlainCharactersPass)
{
    EXPECT_TRUE(IdentifikatoryPlatne({QStringLiteral("a-1_2.3"), QStringLiteral("SK")}));
    // A dot is allowed, as "2.3" above shows, so "x/../y" fails on its slashes. Letters outside
    // ASCII are refused as well.
    for (const char* spatny : {"a b", "x/../y", "1?a=2", "ž", "a\"b"})
        EXPECT_FALSE(IdentifikatoryPlatne({QString::fromUtf8(spatny)})) << spatny;
}

}  // namespace
