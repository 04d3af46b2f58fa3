// The odds rows of one match: groups, history, marks, links, the archive, manual entry,
// deletion, special bets and the pickers' lists.
#include "domain/odds/ViceKursuData.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "platform/db/Table.h"
#include "support/OddsData.h"

#include <gtest/gtest.h>

namespace {

// Works on the database that OddsTest prepares, with odds type 7 added. Tests write postings with
// addOdds, addLink or put, read them back through load and count links; the odds themselves sit in
// rows of their own, which links refer to by code.
class ViceKursuDataTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        addOddsType(7, QStringLiteral("Handicap"));
    }
    // K110 is set so that Text[1] to Text[6] follow the outcomes 1, 10, 0, 02, 2, 12, and the
    // tests can read the away odds from Text[5]. A zero domaci keeps the match's own home side
    // first.
    TViceKursuZapasu load(int zapas, bool historie = false, int domaci = 0)
    {
        TViceKursuNastaveni n;
        n.Zapas = zapas;
        n.DomaciTym = domaci;
        n.Historie = historie;
        n.K110 = true;
        return NactiKursyZapasu(session(), n);
    }
    // Counts the rows of the whole table, whatever their match or bookmaker, so an expected count
    // must cover each link the test has added.
    int linkCount(const char* table = "KursZap")
    {
        zdb::Table t(&db(), QString::fromLatin1(table));
        t.use();
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            ++n;
        return n;
    }
};

}  // namespace

TEST(ViceKursuMarks, MarksCompareEachOutcome)
{
    struct Case {
        TSkutKursy before, after;
        const char* marks;
    };
    auto k = [](double a, double b, double c, double d, double e, double f) {
        TSkutKursy s;
        s.K1 = a, s.K10 = b, s.K0 = c, s.K02 = d, s.K2 = e, s.K12 = f;
        return s;
    };
    // Each position of the marks is one outcome: 2.00 to 2.05 gives "+", 3.30 to 3.28 gives "-".
    // Odds of 0.08 before make the whole result empty, while six spaces mean a comparison that
    // found no change, as for 1.90 to 1.905.
    const Case cases[] = {
        {k(2.00, 1.25, 3.30, 1.70, 3.80, 1.35), k(2.05, 1.25, 3.28, 1.70, 3.80, 1.33), "+ -  -"},
        {k(0.08, 0, 3.30, 0, 0.08, 0), k(2.05, 1.25, 3.28, 1.70, 3.80, 1.33), ""},
        {k(1.90, 0, 3.0, 0, 4.0, 0), k(1.905, 0, 3.0, 0, 4.0, 0), "      "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZmenyKursu(c.before, c.after), QString::fromLatin1(c.marks));
}

TEST(ViceKursuMarks, ScoreSwapAndCellTexts)
{
    EXPECT_EQ(ProhodSkore(QStringLiteral("Tipsport (12) 1:0")), QStringLiteral("Tipsport (12) 0:1"));
    // Text with " ... " is left alone, because history rows carry a time there, such as 14:00,
    // which must not be turned round like a score.
    EXPECT_EQ(ProhodSkore(QStringLiteral("x ... 1:0")), QStringLiteral("x ... 1:0"));
    EXPECT_EQ(TextKursu(1.0001, {}), QString());
    EXPECT_EQ(TextKursu(2.5, QStringLiteral("<a href=\"Bet365\">")), QStringLiteral("<a href=\"Bet365\">2,50</a>"));
    // Text without a number gives 0; the tag and the minus sign are dropped before the number is
    // read.
    EXPECT_EQ(KursZTextu(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(KursZTextu(QStringLiteral("<a href=\"x\">-2,15</a>")), 2.15);
    // Column order: K110 keeps the outcomes' order, else 1, 0, 2, 10, 02, 12.
    EXPECT_EQ(OddsColumnTip(false, 2), 3);
    EXPECT_EQ(OddsColumnTip(false, 4), 2);
    EXPECT_EQ(OddsColumnTip(true, 4), 4);
}

TEST_F(ViceKursuDataTest, SummaryHistoryHiddenAndReversedBookmakers)
{
    const int m = match(now() + 2);
    const int a = addBookmaker(QStringLiteral("Alfa"));
    const int hidden = addBookmaker(QStringLiteral("Skrytá"), QStringLiteral("CZE"), 0, true);
    const int r = addBookmaker(QStringLiteral("Obrácená"));
    addOdds(m, a, 1, now() - 3, odds(2.00, 3.30, 3.80));
    addOdds(m, a, 1, now() - 2 + 2 * Hour, odds(2.05, 3.28, 3.80));
    addOdds(m, a, 1, now() - 1, odds(2.10, 3.20, 3.60));
    addOdds(m, hidden, 1, now() - 1, odds(2.5, 3.0, 2.9));
    addOdds(m, r, 1, now() - 1, odds(1.8, 3.4, 4.2));
    // D names the away team, so this bookmaker has the match the other way round: the row is
    // flagged in okObraceno and its detail 1:0 reads 0:1.
    put(db(), "CisUd", {{"Zapas", m}, {"Kancelar", r}, {"Typ", 1}, {"Kod", "555"}, {"D", away}, {"Detail", "1:0"}});

    TViceKursuZapasu v = load(m);
    ASSERT_TRUE(v.Nalezen);
    ASSERT_EQ(v.Radky.size(), 2u);
    EXPECT_EQ(v.Radky[0].Text[0], QStringLiteral("Alfa"));
    EXPECT_EQ(v.Radky[0].Text[1], QStringLiteral("2,10"));
    EXPECT_EQ(v.Radky[0].Text[7], QStringLiteral("+ - - "));   // against the first posting
    EXPECT_EQ(v.Radky[1].Objekt[okObraceno], 5);
    EXPECT_EQ(v.Radky[1].Text[0], QStringLiteral("Obrácená (555) 0:1"));
    EXPECT_EQ(v.Radky[1].Objekt[okHistorie], 0);

    v = load(m, true);
    // Three postings of Alfa and one of Obrácená. The oldest comes first with the name and no
    // marks; the later ones show their time instead, and okHistorie is 1 for those no longer
    // current.
    ASSERT_EQ(v.Radky.size(), 4u);
    EXPECT_EQ(v.Radky[0].Text[0], QStringLiteral("Alfa"));
    EXPECT_EQ(v.Radky[0].Text[7], QString());
    // This text depends on the fixture's clock: two days back plus two hours must be 14:00 on
    // 13.3., so now() has to be noon on 15.3.
    EXPECT_EQ(v.Radky[1].Text[0], QStringLiteral(" ... 13.3. 14:00"));
    EXPECT_EQ(v.Radky[1].Text[7], QStringLiteral("+ -   "));
    EXPECT_EQ(v.Radky[2].Text[7], QStringLiteral("+ - - "));
    EXPECT_EQ(v.Radky[0].Objekt[okHistorie], 1);
    EXPECT_EQ(v.Radky[1].Objekt[okHistorie], 1);
    EXPECT_EQ(v.Radky[2].Objekt[okHistorie], 0);   // the current odds
    EXPECT_TRUE(v.Radky[2].Text[0].startsWith(QStringLiteral(" ... ")));

    // From the away side: the away team's odds under "1", the tip mirrored.
    v = load(m, false, away);
    EXPECT_TRUE(v.ProhTip);
    EXPECT_EQ(v.Radky[0].Text[1], QStringLiteral("3,60"));
    EXPECT_EQ(v.TXT, QStringLiteral("Hosté - Domácí"));
}

TEST_F(ViceKursuDataTest, NotOfferedOddsAndMissingRows)
{
    const int m = match(now() + 2);
    const int a = addBookmaker(QStringLiteral("Alfa"));
    const int b = addBookmaker(QStringLiteral("Beta"));
    addOdds(m, a, 1, now() - 1, odds(1.0001, 0, 2.5));
    addLink(m, b, 1, now() - 1, 999);   // a link to a missing odds row
    const TViceKursuZapasu v = load(m);
    ASSERT_EQ(v.Radky.size(), 2u);
    // 1.0001 counts as not offered and leaves the cell blank. The link to odds row 999 still keeps
    // its bookmaker in the list, with six empty cells.
    EXPECT_EQ(v.Radky[0].Text[1], QString());
    EXPECT_EQ(v.Radky[0].Text[5], QStringLiteral("2,50"));
    for (int c = 1; c <= 6; ++c)
        EXPECT_TRUE(v.Radky[1].Text[c].isEmpty());
    EXPECT_FALSE(v.RemizySloupce);
    EXPECT_EQ(load(m + 1000).Nalezen, false);
}

TEST_F(ViceKursuDataTest, ArchiveOfOldMatches)
{
    createArchive();
    const int old = match(now() - 290);
    const int a = addBookmaker(QStringLiteral("Alfa"));
    // The odds set is stored without a link in KursZap. Both matches point to it from KursZapOLD,
    // so load finds it just when it reads the archive.
    const int code = FindOrAddOddsSet(session(), odds(1.5, 3.5, 5.0), 1);
    addLink(old, a, 1, now() - 291, code, "KursZapOLD");
    TViceKursuZapasu v = load(old);
    EXPECT_TRUE(v.Archiv);
    ASSERT_EQ(v.Radky.size(), 1u);
    EXPECT_EQ(v.Radky[0].Text[1], QStringLiteral("1,50"));

    const int younger = match(now() - 150);
    addLink(younger, a, 1, now() - 151, code, "KursZapOLD");
    // At 150 days the archive is not consulted, at 290 it is. With nothing found, the list still
    // holds one blank row.
    v = load(younger);
    EXPECT_FALSE(v.Archiv);
    ASSERT_EQ(v.Radky.size(), 1u);
    EXPECT_TRUE(v.Radky[0].prazdny());
    EXPECT_FALSE(v.RemizySloupce);
}

TEST_F(ViceKursuDataTest, LinksBeforeKickOffOnly)
{
    const int m = match(now() + 1);
    const int f = addBookmaker(QStringLiteral("Terno"));   // shown as "Fortuna SK"
    const int x = addBookmaker(QStringLiteral("Vixbet"));
    addOdds(m, f, 1, now() - 1, odds(2, 3, 4));
    addOdds(m, x, 1, now() - 1, odds(2, 3, 4));
    put(db(), "CislaUd", {{"Zapas", m}, {"Kancelar", f}, {"Cislo", 77}});
    put(db(), "CisUd", {{"Zapas", m}, {"Kancelar", x}, {"Typ", 1}, {"Kod", "9"}, {"Detail", "H-1"}});
    TViceKursuZapasu v = load(m);
    ASSERT_EQ(v.Radky.size(), 2u);
    EXPECT_EQ(v.Radky[0].Text[0], QStringLiteral("Fortuna SK (77)"));
    EXPECT_EQ(v.Radky[0].Text[1], QStringLiteral("<a href=\"Fortuna SK\">2,00</a>"));
    EXPECT_EQ(v.Radky[1].Text[0], QStringLiteral("Vixbet"));   // neither number nor detail
    EXPECT_EQ(v.Radky[1].Text[1], QStringLiteral("2,00"));

    // The match starts at now() + 1, so moving the clock by 2 puts it in the past and the odds
    // lose their link.
    setNow(now() + 2);   // after kick-off
    v = load(m);
    EXPECT_EQ(v.Radky[0].Text[1], QStringLiteral("2,00"));
}

TEST_F(ViceKursuDataTest, ManualEntryStoresOnlyChanges)
{
    const int m = match(now() + 2);
    const int a = addBookmaker(QStringLiteral("Alfa"));
    const int code = addOdds(m, a, 1, now() - 1, odds(2.20, 3.0, 2.9));
    EXPECT_EQ(UlozKursy(session(), m, a, 1, code, odds(2.20, 3.0, 2.9)), TUlozeniKursu::BezeZmeny);
    // A difference of 0.005 counts as no change, so no second link is written.
    EXPECT_EQ(UlozKursy(session(), m, a, 1, code, odds(2.205, 3.0, 2.9)), TUlozeniKursu::BezeZmeny);
    EXPECT_EQ(linkCount(), 1);
    EXPECT_EQ(UlozKursy(session(), m, a, 1, code, odds(2.25, 3.0, 2.9)), TUlozeniKursu::Ulozeno);
    EXPECT_EQ(linkCount(), 2);
    // The reciprocals sum to 0.323 + 0.333 + 0.294 = 0.95, below 1, where the accepted 2.25 set
    // gives 1.12. The refused set leaves the links as they were.
    EXPECT_EQ(UlozKursy(session(), m, a, 1, code, odds(3.10, 3.0, 3.40)), TUlozeniKursu::Vysoke);
    EXPECT_EQ(linkCount(), 2);
    // An entry is compared with the odds row whose code is passed, so the next save takes the
    // current okKurs from a fresh load.
    TViceKursuZapasu v = load(m);
    // A second change in the same instant replaces that posting.
    EXPECT_EQ(UlozKursy(session(), m, a, 1, int(v.Radky[0].Objekt[okKurs]), odds(2.30, 3.0, 2.9)),
              TUlozeniKursu::Ulozeno);
    EXPECT_EQ(linkCount(), 2);
    EXPECT_EQ(load(m).Radky[0].Text[1], QStringLiteral("2,30"));
    EXPECT_EQ(UlozKursy(session(), m, a, 1, int(load(m).Radky[0].Objekt[okKurs]), odds(2.25, 3.0, 2.9)),
              TUlozeniKursu::Ulozeno);
    v = load(m);
    EXPECT_EQ(v.Radky[0].Text[1], QStringLiteral("2,25"));
    EXPECT_EQ(v.Radky[0].Text[7], QStringLiteral("+     "));
    // okCas keeps the time of the first posting, the one the marks compare with, times 1000; the
    // current odds were entered at now().
    EXPECT_EQ(v.Radky[0].Objekt[okCas], qint64(std::llround((now() - 1) * 1000)));

    // A bookmaker added by hand is stored and listed.
    const int b = addBookmaker(QStringLiteral("Beta"));
    // Code 0 means there are no odds yet to compare with. The row's name starts with the type cut
    // to six letters, so Handicap becomes Handic.
    EXPECT_EQ(UlozKursy(session(), m, b, 7, 0, odds(1.9, 0, 1.9)), TUlozeniKursu::Ulozeno);
    v = load(m);
    ASSERT_EQ(v.Radky.size(), 2u);
    EXPECT_EQ(v.Radky[1].Objekt[okKancelar], b);
    EXPECT_EQ(v.Radky[1].Text[0], QStringLiteral("Handic Beta"));
}

TEST_F(ViceKursuDataTest, DeletionReachesTheArchiveAndKeepsTheOddsRow)
{
    createArchive();
    const int m = match(now() + 2);
    const int a = addBookmaker(QStringLiteral("Alfa"));
    const int code = addOdds(m, a, 1, now() - 2, odds(2, 3, 4));
    addOdds(m, a, 1, now() - 1, odds(2.1, 3, 4));
    addLink(m, a, 1, now() - 5, code, "KursZapOLD");
    // The odds code picks the postings: one link in KursZap and one in KursZapOLD go, which makes
    // 2, and the posting with 2.10 stays.
    EXPECT_EQ(SmazKursy(session(), m, a, 1, code), 2);
    EXPECT_EQ(linkCount(), 1);
    EXPECT_EQ(linkCount("KursZapOLD"), 0);
    // The odds row must survive, since links of other matches can share its code.
    EXPECT_DOUBLE_EQ(KursyRadku(session(), code).K1, 2.0);
}

TEST_F(ViceKursuDataTest, SpecialBetsLatestPostingAndEventCodes)
{
    const int m = match(now() + 2);
    const int a = addBookmaker(QStringLiteral("Alfa"));
    addOddsType(40, QStringLiteral("Góly"));
    put(db(), "SpKurs", {{"Zapas", m}, {"Kancelar", a}, {"Typ", 40}, {"Tip", 1}, {"Kdy", now() - 2}, {"Kurs", 1.8},
                         {"Kod", "111"}, {"D", away}, {"Koment", "2.5"}});
    put(db(), "SpKurs", {{"Zapas", m}, {"Kancelar", a}, {"Typ", 40}, {"Tip", 1}, {"Kdy", now() - 1}, {"Kurs", 1.9},
                         {"Kod", "111"}, {"D", away}, {"Koment", "2.5"}});
    put(db(), "SpKurs", {{"Zapas", m}, {"Kancelar", a}, {"Typ", 40}, {"Tip", 2}, {"Kdy", now() - 1}, {"Kurs", 2.0},
                         {"Kod", "222"}, {"D", away}, {"TipS", "Pod"}});
    // Of the two postings for tip 1 the later wins, 1.90 over 1.80, so three stored rows give two.
    TSpecialniKursyZapasu s = NactiSpecialniKursy(session(), m, 0);
    EXPECT_EQ(s.Kancl, a);   // not listed: the first bookmaker
    ASSERT_EQ(s.Radky.size(), 2u);
    EXPECT_EQ(s.Radky[0].Kurs, QStringLiteral("1,90"));
    // Koment is appended to the type's name, and a filled TipS is shown in place of the tip
    // number.
    EXPECT_EQ(s.Radky[0].Udalost, QStringLiteral("Góly 2.5"));
    EXPECT_EQ(s.Radky[1].Tip, QStringLiteral("Pod"));
    EXPECT_TRUE(s.Prohod);
    EXPECT_EQ(s.CisloUd, QString());   // mixed codes
    EXPECT_TRUE(MaSpecialniKursy(session(), m, a, false));
    EXPECT_FALSE(MaSpecialniKursy(session(), m, a + 1, false));
}

TEST_F(ViceKursuDataTest, PickerLists)
{
    put(db(), "Kancelare", {{"Kancelar", "Zeta"}, {"Poradi", 1}, {"Nezobrazit", true}}, "Kod");
    EXPECT_TRUE(SeznamKancelari(session(), {}).empty());
    const int doxx = put(db(), "Kancelare", {{"Kancelar", "Doxx"}, {"Poradi", 9}}, "Kod");
    const int bwin = put(db(), "Kancelare", {{"Kancelar", "bwin"}, {"Poradi", 7}}, "Kod");
    auto l = SeznamKancelari(session(), {});
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], std::make_pair(QStringLiteral("bwin"), bwin));
    EXPECT_EQ(l[1], std::make_pair(QStringLiteral("Tipsport SK"), doxx));
    EXPECT_EQ(SeznamKancelari(session(), {bwin}).size(), 1u);

    addOddsType(60, QStringLiteral("Spec"));
    put(db(), "TypKurz", {{"Kod", 61}, {"TypKurzu", "Speciální"}, {"Special", true}});
    int def = -1;
    const auto typy = SeznamTypuKursu(session(), &def);
    ASSERT_EQ(typy.size(), 3u);   // the seeded default, 7 and 60
    // This has to stop the test before def is used: a default not found leaves -1, which size_t
    // would turn into a huge index.
    ASSERT_GE(def, 0);
    EXPECT_EQ(typy[size_t(def)].Kod, 1);
    EXPECT_TRUE(typy[size_t(def)].Def);
    for (const auto& t : typy)
        EXPECT_NE(t.Kod, 61);
}

TEST_F(ViceKursuDataTest, TypeFiltersAndTheFurtherTypesDot)
{
    const int m = match(now() + 2);
    const int a = addBookmaker(QStringLiteral("Alfa"));
    addOdds(m, a, 1, now() - 1, odds(2, 3, 4));
    addOdds(m, a, 7, now() - 1, odds(1.9, 0, 1.9));
    TViceKursuNastaveni n;
    n.Zapas = m;
    n.K110 = true;
    n.AktKancelar = a;
    TViceKursuZapasu v = NactiKursyZapasu(session(), n);
    ASSERT_EQ(v.Radky.size(), 2u);
    EXPECT_EQ(v.Radky[0].Text[0], QStringLiteral("* Alfa"));
    EXPECT_EQ(v.Radky[1].Text[0], QStringLiteral("Handic * Alfa"));
    n.Filtr = TFiltrTypu::Konecne;
    v = NactiKursyZapasu(session(), n);
    ASSERT_EQ(v.Radky.size(), 1u);
    // The dot tells that the filter hides further types of this bookmaker, here type 7.
    EXPECT_EQ(v.Radky[0].Text[0], QStringLiteral("·* Alfa"));
    n.Filtr = TFiltrTypu::Typ;
    n.TedTyp = 7;
    v = NactiKursyZapasu(session(), n);
    ASSERT_EQ(v.Radky.size(), 1u);
    EXPECT_EQ(v.Radky[0].Objekt[okTyp], 7);
    // One bookmaker's window: every type of that bookmaker, the type's whole name, no "* ".
    n.JednaSazkovka = true;
    n.Sazkovka = a;
    v = NactiKursyZapasu(session(), n);
    // Filtr and TedTyp are still set to type 7, yet both rows come back: the window of one
    // bookmaker overrides the type filter.
    ASSERT_EQ(v.Radky.size(), 2u);
    EXPECT_EQ(v.Radky[1].Text[0], QStringLiteral("Handicap  "));
}
