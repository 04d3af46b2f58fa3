// Handing tickets to the online placement: combination positions, the list of a series'
// tickets marked for placing and the started-match question.
#include "domain/tickets/TicketFixture.h"
#include "domain/tickets/TicketPlacement.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"

#include <gtest/gtest.h>

namespace {

// Checks the step from stored tickets to the online placement. The position and parameter
// functions get hand-made values, while the fixture tests write rows straight into the tables and
// check the list or question built from them. Expected texts hold odds such as 1.50, so the
// decimal separator is fixed to a dot. That setting lives outside the fixture object, so it is
// saved first and put back before the base class tears down.
class TicketPlacementTest : public TicketFixture {
protected:
    void SetUp() override
    {
        TicketFixture::SetUp();
        oddelovac_ = ztext::decimalSeparator();
        ztext::setDecimalSeparator(u'.');
    }
    void TearDown() override
    {
        ztext::setDecimalSeparator(oddelovac_);
        TicketFixture::TearDown();
    }
    QChar oddelovac_;
};

TPolozkaKVsazeni pol(const char* znacka, bool konstanta = false)
{
    TPolozkaKVsazeni p;
    p.OznaceniZap = QString::fromLatin1(znacka);
    p.Konstanta = konstanta;
    return p;
}

}  // namespace

TEST(TicketPlacementPositions, ItemsLessFixedOnesAndGroupChangesOfMaxiKombi)
{
    // Six items less the fixed B leave 5 for kinds 0 and 1. Kind 2 counts groups instead, so
    // neighbouring items with equal marks make one position.
    const std::vector<TPolozkaKVsazeni> p = {pol("A"), pol("A"), pol("B", true), pol("B"), pol("C"), pol("C")};
    EXPECT_EQ(PocetAkoPozic(0, p), 5);
    EXPECT_EQ(PocetAkoPozic(1, p), 5);
    // Marks A, A, B, C, C of the non-fixed items: three groups.
    EXPECT_EQ(PocetAkoPozic(2, p), 3);
    // A first item without a mark does not count.
    EXPECT_EQ(PocetAkoPozic(2, {pol(""), pol(""), pol("A")}), 1);
    // Twenty items are cut to 16 positions, the highest index of the 17-element stake array used
    // below.
    std::vector<TPolozkaKVsazeni> mnoho(20, pol(""));
    EXPECT_EQ(PocetAkoPozic(0, mnoho), 16);
}

TEST(TicketPlacementPositions, APressedCancelBoxStopsTheCount)
{
    const std::vector<TPolozkaKVsazeni> p = {pol("A"), pol("B"), pol("C")};
    // A pointer to a false flag leaves the count unchanged; once the flag is true, both kinds give
    // 0, not a partial count.
    bool zruseno = false;
    EXPECT_EQ(PocetAkoPozic(1, p, &zruseno), 3);
    EXPECT_EQ(PocetAkoPozic(2, p, &zruseno), 3);
    zruseno = true;
    EXPECT_EQ(PocetAkoPozic(1, p, &zruseno), 0);
    EXPECT_EQ(PocetAkoPozic(2, p, &zruseno), 0);
}

TEST(TicketPlacementPositions, ParameterOfTheList)
{
    // The index is the combination level: with 4 positions the stakes at 2 and 4 give K24, with 3
    // only level 2 remains.
    std::array<double, 17> A{};
    A[2] = 20;
    A[4] = 10;
    A[5] = 0.4;
    EXPECT_EQ(ParamKVsazeni(1, A, 4), QStringLiteral("K24"));
    EXPECT_EQ(ParamKVsazeni(2, A, 3), QStringLiteral("K2"));   // levels above the positions stay out
    EXPECT_EQ(ParamKVsazeni(9, A, 4), QStringLiteral("T"));
    EXPECT_EQ(ParamKVsazeni(0, A, 4), QString());
}

TEST_F(TicketPlacementTest, TheListHoldsTheMarkedTicketsOfTheSeries)
{
    const int s = series(), jina = series(QStringLiteral("Beta"));
    const int a = ticket(s, cze, {{"Sazka", 1}, {"TypTiketu", 1}, {"A2", 20}, {"A4", 10}, {"NVklad", 30}, {"KURS", 2.5}});
    item(a, 1.5, {}, {{"CISLOUDALOSTI", QStringLiteral("101")}, {"DOMACI", QStringLiteral("Sparta")},
                      {"HOSTE", QStringLiteral("Slavia")}, {"Tip", QStringLiteral("1")}});
    ticket(s, cze, {{"Sazka", 0}});
    ticket(jina, cze, {{"Sazka", 1}});
    const int b = ticket(s, cze, {{"Sazka", 1}, {"NVklad", 100}, {"KURS", 1.75}});
    item(b, 1.75, {}, {{"CISLOUDALOSTI", QStringLiteral("7")}, {"DOMACI", QStringLiteral("A")}, {"HOSTE", QStringLiteral("B")},
                       {"Tip", QStringLiteral("02")}});

    // The unmarked ticket and the one of the other series drop out. Stakes sum to 30 + 100 = 130,
    // wins to 30 * 2.5 + 100 * 1.75 = 250.
    const TFrontaKVsazeni f = SestavKVsazeni(session(), s, 4);
    ASSERT_EQ(f.Tikety.size(), 2);
    EXPECT_EQ(f.Tikety[0].Kod, a);
    EXPECT_EQ(f.Tikety[0].Param, QStringLiteral("K24"));
    EXPECT_EQ(f.Tikety[1].Param, QString());
    EXPECT_EQ(f.Tikety[0].Kancelar, QStringLiteral("Tipsport"));
    const QStringList cekane = {
        QStringLiteral("T 1;;;"),
        QStringLiteral("101 ;Sparta - Slavia;1;1.50"),
        QStringLiteral("K24;Vk 30, PV75;;2.50"),
        QStringLiteral("---------------;-------------------------------------------------------------------------------------;--------------;--------------"),
        QStringLiteral("T 2;;;"),
        QStringLiteral("7 ;A - B;02;1.75"),
        QStringLiteral(";Vk 100, PV175;;1.75"),
    };
    EXPECT_EQ(f.Radky, cekane);
    // Indexes of the heading rows: heading, item, total and divider fill rows 0 to 3, so the
    // second ticket starts at 4. No divider follows the last ticket.
    EXPECT_EQ(f.KdeRadek, (QList<int>{0, 4}));
    EXPECT_EQ(f.Souhrn, QStringLiteral("Vklad: 130,  max. výhra: 250"));
    EXPECT_DOUBLE_EQ(f.Tikety[0].Datum, std::floor(now()));
}

TEST_F(TicketPlacementTest, AnEmptyListSumsZeros)
{
    const TFrontaKVsazeni f = SestavKVsazeni(session(), series(), 0);
    EXPECT_TRUE(f.Radky.isEmpty());
    EXPECT_TRUE(f.Souhrn.startsWith(QStringLiteral("Vklad: ")));
    EXPECT_TRUE(f.Souhrn.contains(QStringLiteral(",  max. výhra: ")));
}

TEST_F(TicketPlacementTest, TheFirstStartedMatchIsAskedAbout)
{
    // Offsets are in days, so -0.1 is 2.4 hours ago. The match that started yesterday stands later
    // in the list, which shows that list order decides, not start time.
    const int budouci = match(now() + 1), zacaty = match(now() - 0.1), druhy = match(now() - 1);
    std::vector<TPolozkaKVsazeni> p(4);
    p[0].KodZapasu = 999999;   // unknown: not checked
    p[1].KodZapasu = budouci;
    p[2].KodZapasu = zacaty;
    p[2].Domaci = QStringLiteral("Sparta");
    p[2].Hoste = QStringLiteral("Slavia");
    p[3].KodZapasu = druhy;
    const auto q = OtazkaZacatehoZapasu(session(), p);
    ASSERT_TRUE(q);
    EXPECT_EQ(*q, QStringLiteral("Zápas \"Sparta - Slavia\" dle záznamu v Zondalu již začal.\rChcete přesto zkusit tiket odeslat?"));
    // Started for the sheet: only items marked to send are looked at.
    EXPECT_FALSE(OtazkaZacatehoZapasu(session(), p, true));
    EXPECT_FALSE(OtazkaZacatehoZapasu(session(), {p[0], p[1]}));
}
