// The system sheet's bookmakers and its print: the footer rows of the best bookmakers, taking
// them over into `rv`, the panel of bookmakers in use, and every column printed as a ticket,
// grouped by the bookmaker it is placed at.
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/TicketRules.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "support/PrintAnswers.h"
#include "ui/common/PredTisk.h"
#include "ui/common/PrintSupport.h"
#include "ui/FormRegistry.h"
#include "ui/tickets/Rozpis.h"
#include "ui/tickets/SeznTik.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/tickets/ZaznamVsazeni.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// Tests how the system sheet names a bookmaker for each column, stores the choice, prints the
// columns and places them. The fixture builds a ticket whose system has three columns over two
// places plus one constant match, so a column's odds are the product of its places' odds and the
// constant's 1.2. Stakes and bookmakers per column are kept in the table rv, which a test fills
// before opening the window. Printing goes to a FixedPrinter, whose drawn texts are compared in
// order, and placing goes to a recording window.
class RozpisKancelareOknoTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        // The expected texts are written with a point, such as 2.10, so the separator is fixed
        // here. The old one is kept and given back in TearDown, because the setting is global and
        // would reach other tests.
        oddelovac_ = ztext::decimalSeparator();
        ztext::setDecimalSeparator(u'.');
        env_ = std::make_unique<PrintEnvironment>(folder(), &printer);
        tipsport = sazim(QStringLiteral("Tipsport"), 5);
        fortuna = sazim(QStringLiteral("Fortuna"), 10);
        // Columns {1}, {1, 2}, {2} over two places, and a constant item.
        const int rk = put(tdb(), "Rozpis",
                           {{"Rozpis", QStringLiteral("2/1")}, {"PocetSP", 2}, {"AKO", 1}, {"Garance", 1}, {"Sloupcu", 3}}, "Kod");
        // The pairs are column, then place, so column 2 is the one that holds both places.
        for (auto [sl, sp] : {std::pair{1, 1}, {2, 1}, {2, 2}, {3, 2}})
            put(tdb(), "RSl", {{"IDRozp", rk}, {"Sloupec", sl}, {"SP", sp}});
        tiket = put(tdb(), "Tikety",
                    {{"Kancelar", tipsport}, {"MP", PoplatekMP(5)}, {"BONIFIKACE", 1.0}, {"TypTiketu", 9}, {"RK", rk},
                     {"Serie", 1}, {"Zapasy", true}, {"DatumPodani", std::floor(now())}},
                    "KODTIKETU");
        m1 = match(now() + 1);
        m2 = match(now() + 1);
        polozka(m1, "01", "101", "Sparta");
        polozka(m2, "02", "102", "Baník");
        // The constant belongs to neither place but joins every column. With the places stored at
        // 2.0, the columns come to 2.0 x 1.2 = 2.4, 2.0 x 2.0 x 1.2 = 4.8 and 2.4.
        put(tdb(), "TikZapas", {{"ZTIKETU", tiket}, {"KURS", 1.2}, {"Tip", QStringLiteral("2")}, {"OznaceniZap", QStringLiteral("99")},
                                {"KONSTANTA", true}, {"CISLOUDALOSTI", QStringLiteral("199")}, {"DOMACI", QStringLiteral("Jistota")},
                                {"HOSTE", QStringLiteral("Host")}},
            "KODUDALOSTI");
    }
    void TearDown() override
    {
        env_.reset();
        ztext::setDecimalSeparator(oddelovac_);
        OddsTest::TearDown();
    }
    zdb::Database& tdb() { return data->DBTikety; }
    int sazim(const QString& nazev, int poplatek)
    {
        const int k = addBookmaker(nazev, QStringLiteral("CZE"), poplatek);
        data->DBZon.exec(QStringLiteral("UPDATE Kancelare SET Sazim = 1 WHERE Kod = ?"), {k});
        return k;
    }
    void polozka(int zapas, const char* misto, const char* cislo, const char* domaci)
    {
        put(tdb(), "TikZapas",
            {{"ZTIKETU", tiket}, {"KURS", 2.0}, {"Tip", QStringLiteral("1")}, {"TypSazky", 1}, {"OznaceniZap", QString::fromLatin1(misto)},
             {"KODZAPASU", zapas}, {"KodD", home}, {"SOUTEZ", season}, {"DATUM", std::floor(now()) + 1},
             {"CISLOUDALOSTI", QString::fromLatin1(cislo)}, {"DOMACI", QString::fromUtf8(domaci)}, {"HOSTE", QStringLiteral("Hosté")}},
            "KODUDALOSTI");
    }
    // Adds the stake and bookmaker of column sl. An sk of 0 means that no bookmaker has been taken
    // over for it yet.
    void rv(int sl, int sk, double vklad = 10)
    {
        put(tdb(), "rv", {{"KodT", tiket}, {"Sl", sl}, {"NVklad", vklad}, {"Vklad", vklad}, {"SK", sk}, {"Kurs", 0}});
    }
    std::unique_ptr<TFRozpis> okno()
    {
        auto w = std::make_unique<TFRozpis>();
        w->CisloTiketu = tiket;
        w->resize(1280, 800);
        w->show();
        return w;
    }
    // Picks out just the headings, meaning bookmaker names and "Tiket:" lines, in the order drawn,
    // so the grouping can be checked apart from the rest of the print.
    QStringList odstavce() const
    {
        QStringList r;
        for (const DrawnText& t : printer.texts)
            if (t.text.startsWith(QStringLiteral("Tiket:")) || t.text == u"Tipsport" || t.text == u"Fortuna")
                r.append(t.text);
        return r;
    }

    FixedPrinter printer;
    int tipsport = 0, fortuna = 0, tiket = 0, m1 = 0, m2 = 0;

private:
    QChar oddelovac_;
    // Declared after printer, so it is destroyed before the object it was given a pointer to, even
    // if TearDown has not reset it.
    std::unique_ptr<PrintEnvironment> env_;
};

}  // namespace

TEST_F(RozpisKancelareOknoTest, FootersNameTheBestBookmakersAndTakingOverStoresThem)
{
    DialogResponder dialogs;
    addOdds(m1, tipsport, 1, now() - 1, odds(2.10, 3.0, 3.5));
    addOdds(m1, fortuna, 1, now() - 1, odds(2.12, 3.0, 3.5));
    addOdds(m2, tipsport, 1, now() - 1, odds(1.50, 3.0, 3.5));
    addOdds(m2, fortuna, 1, now() - 1, odds(1.70, 3.0, 3.5));
    rv(1, 0);
    rv(2, 0);
    auto w = okno();
    StringGrid* g = w->MRozpis;
    EXPECT_EQ(g->footerRows(), 0);
    EXPECT_FALSE(w->PMultiOdeslat->isVisible());
    w->BKde->click();
    ASSERT_EQ(g->footerRows(), 3);
    EXPECT_TRUE(w->PMultiOdeslat->isVisible());
    // Footer rows are counted from the bottom: odds at r - 3, the suggested bookmaker at r - 2,
    // the chosen one at r - 1. Sheet column n sits in grid column n + 2. Note that cells takes the
    // column first, MRozpisDblClickCell the row first.
    const int r = g->rowCount();
    EXPECT_EQ(g->cells(3, r - 3), QStringLiteral("2.10"));
    EXPECT_EQ(g->cells(3, r - 2), QStringLiteral("Tipsport"));
    EXPECT_EQ(g->cells(5, r - 2), QStringLiteral("Fortuna"));
    EXPECT_EQ(g->cells(5, r - 3), QStringLiteral("1.70"));
    EXPECT_EQ(g->cells(2, r - 2), QStringLiteral(" ... kde vsadit"));
    EXPECT_EQ(g->cells(2, r - 1), QStringLiteral("Vsazeno v"));
    EXPECT_TRUE(g->cells(2, r - 3).startsWith(QStringLiteral(" Nejlepší kursy ")));

    // Column 1 takes over its best bookmaker: SK and the column's odds (with the constant) stored.
    w->MRozpisDblClickCell(r - 2, 3);
    EXPECT_EQ(g->cells(3, r - 1), QStringLiteral("Tipsport"));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT SK FROM rv WHERE KodT = ? AND Sl = 1"), {tiket}).toInt(), tipsport);
    EXPECT_NEAR(tdb().scalar(QStringLiteral("SELECT Kurs FROM rv WHERE KodT = ? AND Sl = 1"), {tiket}).toDouble(), 2.10 * 1.2, 1e-9);
    // Column 3 has no row in rv: the grid changes, nothing is stored.
    w->MRozpisDblClickCell(r - 2, 5);
    EXPECT_EQ(g->cells(5, r - 1), QStringLiteral("Fortuna"));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM rv WHERE KodT = ? AND Sl = 3"), {tiket}).toInt(), 0);
    // Each bookmaker once in the panel.
    QStringList v;
    for (int i = 0; i < w->PoslatKancelare->count(); ++i)
        v << w->PoslatKancelare->item(i)->text();
    // The names come out in alphabetical order, although Tipsport was taken over first.
    EXPECT_EQ(v, (QStringList{QStringLiteral("Fortuna"), QStringLiteral("Tipsport")}));
    w->grab().save(TestPicture(QStringLiteral("rozpis_kancelare.png")));

    // Released, the footers go; double clicks do nothing then.
    w->BKde->click();
    EXPECT_EQ(g->footerRows(), 0);
    EXPECT_FALSE(w->PMultiOdeslat->isVisible());
    w->MRozpisDblClickCell(g->rowCount() - 1, 3);
}

// In "Tiket: 1 (2)" the first number counts within the bookmaker and the one in brackets is the
// sheet column, so the count starts over at Tipsport. The footers are there without pressing BKde,
// because rv already names bookmakers.
TEST_F(RozpisKancelareOknoTest, ColumnsPrintGroupedByTheirBookmaker)
{
    DialogResponder dialogs;
    rv(1, tipsport);
    rv(2, fortuna);
    rv(3, tipsport);
    auto w = okno();
    ASSERT_EQ(w->MRozpis->footerRows(), 3);
    dialogs.expectMessage(QStringLiteral("Chcete vytisknout jen čísla zápasů a tipy ?"), mrYes).expectModal(PrintToPrinter());
    w->BitBtn2Click();
    EXPECT_EQ(odstavce(), (QStringList{QStringLiteral("Fortuna"), QStringLiteral("Tiket: 1 (2)"), QStringLiteral("Tipsport"),
                                       QStringLiteral("Tiket: 1 (1)"), QStringLiteral("Tiket: 2 (3)")}));
    // The constant after the places: column 1 prints 101, then 199.
    QStringList kody;
    for (const DrawnText& t : printer.texts)
        if (t.text == u"101" || t.text == u"102" || t.text == u"199")
            kody << t.text;
    EXPECT_EQ(kody, (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("199"), QStringLiteral("101"),
                                 QStringLiteral("199"), QStringLiteral("102"), QStringLiteral("199")}));
}

// With rv empty there is no bookmaker to group by: no name is drawn as a heading, no column number
// stands in brackets, and the order is 1, 2, 3. Answering No brings the team names into the print.
TEST_F(RozpisKancelareOknoTest, WithoutFootersColumnsPrintInGridOrder)
{
    DialogResponder dialogs;
    auto w = okno();
    ASSERT_EQ(w->MRozpis->footerRows(), 0);
    dialogs.expectMessage(QStringLiteral("jen čísla"), mrNo).expectModal(PrintToPrinter());
    w->BitBtn2Click();
    EXPECT_EQ(odstavce(), (QStringList{QStringLiteral("Tiket: 1"), QStringLiteral("Tiket: 2"), QStringLiteral("Tiket: 3")}));
    bool zapas = false;
    for (const DrawnText& t : printer.texts)
        zapas = zapas || t.text == QStringLiteral("Sparta - Hosté");
    EXPECT_TRUE(zapas);
}

// The stakes 10, 25 and 40 add up to the ticket's own 75, so sending the whole stake with a column
// would show. SK is 0 throughout, hence each column goes to the ticket's bookmaker.
TEST_F(RozpisKancelareOknoTest, EachColumnIsPlacedWithItsOwnStake)
{
    DialogResponder dialogs;
    const int serie = put(tdb(), "TIKSERIE", {{"Nazev", QStringLiteral("Alfa")}}, "KodSerie");
    // The ticket gets a series that exists, so that the list window can be taken to it.
    tdb().exec(QStringLiteral("UPDATE Tikety SET Serie = ?, NVklad = 75 WHERE KODTIKETU = ?"), {serie, tiket});
    rv(1, 0, 10);
    rv(2, 0, 25);
    rv(3, 0, 40);
    RegisterFormFactory(VsazTikFormNumber, [] { return new ZaznamVsazeni; });
    RegisterSeznamTiketu();
    RegisterRozpis();
    auto* tikety = EnsureFormAs<TSeznamTiketu>(SeznamTiketuFormNumber);
    ASSERT_NE(tikety, nullptr);
    tikety->JdiNaTiket(serie, tiket);
    auto* w = EnsureFormAs<TFRozpis>(RozpisFormNumber);
    ASSERT_NE(w, nullptr);
    w->CisloTiketu = tiket;
    w->show();
    w->Nacti();
    // The Send marks are set anew for each column, so those checked at the end are the last
    // column's alone: 101, sent with columns 1 and 2, is no longer among them.
    w->BOdeslatClick();
    auto* v = ExistingFormAs<ZaznamVsazeni>(VsazTikFormNumber);
    ASSERT_NE(v, nullptr);
    // Column odds with the constant 1.2: 2.4, 4.8, 2.4; each at the ticket's bookmaker.
    EXPECT_EQ(v->Umisteno, (QStringList{QStringLiteral("%1|2.4|10").arg(tiket), QStringLiteral("%1|4.8|25").arg(tiket),
                                        QStringLiteral("%1|2.4|40").arg(tiket)}));
    for (const QString& c : v->Volani)
        EXPECT_TRUE(c.startsWith(QStringLiteral("Tipsport|"))) << c.toStdString();
    // The last column's places are the ones marked for sending: place 2 and the constant.
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT group_concat(CISLOUDALOSTI) FROM (SELECT CISLOUDALOSTI FROM TikZapas"
                                          " WHERE ZTIKETU = ? AND Send ORDER BY CISLOUDALOSTI)"),
                           {tiket})
                  .toString(),
              QStringLiteral("102,199"));
    // The ticket's own placement takes its own stake again.
    EXPECT_EQ(v->VkladTiket, 0);
    // These windows are held by the registry and would be found by a later test, so the window,
    // its entry and its factory all go.
    for (int n : {RozpisFormNumber, SeznamTiketuFormNumber, VsazTikFormNumber}) {
        delete ExistingForm(n);
        OdznacFormular(n);
        RegisterFormFactory(n, {});
    }
}
