// The tipping window: fixture rows, pair selection, activation through the opener, tickets,
// stored widths and settings.
#include "domain/web/Sazkovky.h"
#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Table.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"
#include "store/Session.h"
#include "support/Oddelovac.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "ui/tips/TipOknoTest.h"
#include "support/StatementCounter.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipTyp.h"
#include "ui/common/Openers.h"
#include "ui/web/WebWindows.h"
#include "ui/common/TiketZapas.h"
#include "ui/tickets/SeznTik.h"
#include "ui/tickets/Tiket.h"
#include "domain/tickets/TicketEvaluation.h"
#include "platform/db/Query.h"
#include "ui/odds/ViceKursu.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QSpinBox>
#include <QFile>
#include <QFontMetrics>
#include <QListWidget>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTabWidget>
#include <tuple>

namespace {

// Counts what the pair's recomputation asks of the analysis pages.
struct PocitadloAnalyzy : TTipovaniAnalyza {
    // The flag d splits one call into two counters: PrepocitejTym(true, x) raises domaci and
    // PrepocitejTym(false, x) raises hoste. The other two calls have a counter each, so a test can
    // tell exactly which part of the analysis was asked for.
    int domaci = 0, hoste = 0, spolu = 0, bilance = 0;
    void PrepocitejTym(bool d, int) override { ++(d ? domaci : hoste); }
    void PrepocitejSpolu(int, int) override { ++spolu; }
    void ZobrazBilance() override { ++bilance; }
};

// Gives each test a season with the teams Alfa and Beta and a selected bookmaker, plus helpers
// that open the window, store a match listed in reverse and find its grid row. Windows are opened
// by the tests themselves, because many of them must first store matches or change settings.
class TipovaniTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        // The odds and the event number written by prohozenyZapas belong to this bookmaker, so it
        // has to be the selected one before the window builds its rows.
        Ses().Choice.TedKancl = kancl;
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
    }
    void TearDown() override
    {
        // The hook is global and a test may fill it with a lambda that refers to its own local
        // vector. Clearing it here keeps a later call from reaching a vector that no longer
        // exists.
        PridejZapasNaKupon = nullptr;
        TipOknoTest::TearDown();
    }

    // Runs one statement that returns no rows, with the parameters bound to the question marks in
    // order. Tests that read a result open a Query of their own.
    void sql(const QString& text, const QVariantList& params = {})
    {
        zdb::Query q(&db());
        q.setSql(text);
        q.setParams(params);
        q.execSQL();
    }

    // With jdiNa = -1 no match is asked for; a match code makes the window open on the row of that
    // match.
    TTipovani* otevri(int cislo = TipovaniFormNumber, int jdiNa = -1)
    {
        return OtevriTipovani(cislo, souteze, season, jdiNa, false, false);
    }

    // A swapped fixture: Alfa-Beta 3:1, listed by the bookmaker under Beta.
    int prohozenyZapas()
    {
        const int z = addMatch(season, alfa, beta, now() - 2, 3, 1);
        // Prognosis, tip and user tip are stored in the match's own order, Alfa first. The tests
        // then check that the row turns them round for display.
        sql(QStringLiteral("UPDATE Zapasy SET Prognoza = 35, Tip = '1' WHERE KodZapasu = ?"), {z});
        put(db(), "UserT", {{"U", 0}, {"Sablona", Ses().Choice.TipTemplate}, {"Zapas", z}, {"Sazka", 1}, {"Tip", "10"}});
        // The odds are given in the order 1, 0, 2, 10, 02. Alfa's win is thus 1.50 and Beta's
        // 6.20, which lets a test recognise each value after the swap.
        addOdds(z, kancl, 1, now() - 3, odds(1.50, 3.80, 6.20, 1.10, 2.40));
        // D names the team the bookmaker puts first. Here it is Beta while the match has Alfa at
        // home, and this difference alone makes the row a swapped one.
        put(db(), "CislaUd", {{"Zapas", z}, {"Kancelar", kancl}, {"Cislo", 123}, {"D", beta}});
        return z;
    }

    // Looks the match up by the code in column 25 and returns its grid row, or -1 if it is not
    // listed. Grid rows are one higher than record numbers: record 0 is row 1. Callers check for a
    // positive row before they read cells.
    int radekGridu(TTipovani* t, int kodZapasu)
    {
        for (int r = 0; r < t->SezX->recordCount(); ++r)
            if (t->SezX->rawText(25, r + 1).toInt() == kodZapasu)
                return r + 1;
        return -1;
    }

    int kancl = 0, alfa = 0, beta = 0;
};

// The same window with the program's decimal separator chosen per case and put back after.
class TipovaniOddelovacTest : public TipovaniTest {
protected:
    ZachovanyOddelovac oddelovac_;
};

}  // namespace

// ---------------------------------------------------------------- pure rules

TEST(TipLosRules, WebFavourite)
{
    // Outcomes are numbered from one, so the 8 in the fifth place gives 5. A swapped match mirrors
    // the number: 5 becomes 4 and 1 becomes 3. When the first two counts tie, as in 6-6-1, the
    // answer is 2; when the first and third tie, it is 1. The case 3-1-3 still names an outcome
    // but reports its count as 0.
    struct Case { int q[6]; bool swapped; int tjaky, tkolik; };
    const Case cases[] = {
        {{6, 6, 1, 0, 0, 0}, false, 2, 6},
        {{3, 1, 3, 0, 0, 0}, false, 1, 0},
        {{0, 1, 0, 0, 8, 2}, false, 5, 8},
        {{0, 1, 0, 0, 8, 2}, true, 4, 8},
        {{4, 4, 0, 0, 0, 0}, false, 2, 4},
        {{4, 0, 4, 0, 0, 0}, false, 1, 4},
        {{5, 1, 0, 0, 0, 0}, true, 3, 5},
    };
    for (const Case& c : cases) {
        // No case expects -1, so an output that the function left unwritten would show up as a
        // failure.
        int tjaky = -1, tkolik = -1;
        WebFavourite(c.q, c.swapped, tjaky, tkolik);
        EXPECT_EQ(tjaky, c.tjaky) << c.q[0] << c.q[1] << c.q[2] << c.q[3] << c.q[4] << c.q[5];
        EXPECT_EQ(tkolik, c.tkolik) << c.q[0] << c.q[1] << c.q[2] << c.q[3] << c.q[4] << c.q[5];
    }
}

TEST(TipLosRules, ResultTextAndOutcome)
{
    // The third argument turns the score round, 3:1 into 1:3. The fourth adds P and the fifth adds
    // N, which is written before the P although its flag comes last.
    EXPECT_EQ(FixtureResultText(2, 2, false, true, true), QStringLiteral("2:2NP"));
    EXPECT_EQ(FixtureResultText(2, 2, false, true, false), QStringLiteral("2:2P"));
    EXPECT_EQ(FixtureResultText(3, 1, true, false, false), QStringLiteral("1:3"));
    EXPECT_EQ(FixtureOutcome(3, 1, true, false), 2);
    EXPECT_EQ(FixtureOutcome(3, 1, false, false), 1);
    // With the last flag set the match counts as a draw whatever the score says: 3:2 gives 0, not
    // 1.
    EXPECT_EQ(FixtureOutcome(3, 2, false, true), 0);
}

TEST(TipLosRules, WebMark)
{
    TWebFakta nic;
    TWebFakta cisUd;
    cisUd.cisUd = true;
    TWebFakta cisUdDetail = cisUd;
    cisUdDetail.cisUdDetail = QStringLiteral("1.2345");
    TWebFakta idk;
    idk.idk = true;
    TWebFakta idkId = idk;
    idkId.idkId = QStringLiteral("987");
    TWebFakta bwin;
    bwin.bwinId1 = QStringLiteral("abc/42");
    TWebFakta bwinLomitko;
    bwinLomitko.bwinId1 = QStringLiteral("abc/");
    TWebFakta udalost;
    udalost.eventToday = true;
    // The facts are held by reference, so each case points at one of the named objects above, and
    // one object can serve several bookmakers.
    struct Case { const char* kancelar; const TWebFakta& f; bool web; };
    // Which fact is enough depends on the bookmaker. Betfair gets the mark from cisUd alone, while
    // Interwetten also needs the detail; Sazka is content with idk, while Unibet needs the id as
    // well. A bookmaker the rule does not know gets no mark, even with facts that satisfy another
    // one.
    const Case cases[] = {
        {"Betfair", cisUd, true},        {"Betfair", nic, false},
        {"Interwetten", cisUd, false},   {"Interwetten", cisUdDetail, true},
        {"Sazka", idk, true},            {"Unibet", idk, false},
        {"Unibet", idkId, true},         {"bwin", bwin, true},
        {"bwin", bwinLomitko, false},    {"Fortuna SK", udalost, true},
        {"Fortuna SK", nic, false},      {"DoxxBet", udalost, true},
        {"Neznámá", udalost, false},     {"Neznámá", cisUdDetail, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebMarkRule(QString::fromUtf8(c.kancelar), c.f), c.web) << c.kancelar;
    // The cut is made at the first slash only, so x/y/z leaves y/z, and a text without a slash
    // stays whole. For "abc/" nothing follows the slash, and that case has no mark in the table
    // above.
    EXPECT_EQ(BwinIdPart(QStringLiteral("x/y/z")), QStringLiteral("y/z"));
    EXPECT_EQ(BwinIdPart(QStringLiteral("xyz")), QStringLiteral("xyz"));
}

TEST(TipLosRules, TicketOddsType)
{
    double kurz = 0;
    int typ = 0;
    // The arguments are the default odds, the win odds, the default type and the setting. Default
    // odds of 0.5 give way to win odds of 1.95 and the type becomes 50. If the win odds are 0.50
    // too, the type stays 1. With the setting off, or with default odds of 2.10, the default pair
    // is kept.
    KurzTipuNaKupon(0.5, 1.95, 1, true, kurz, typ);
    EXPECT_DOUBLE_EQ(kurz, 1.95);
    EXPECT_EQ(typ, 50);
    KurzTipuNaKupon(0.5, 0.50, 1, true, kurz, typ);
    EXPECT_DOUBLE_EQ(kurz, 0.50);
    EXPECT_EQ(typ, 1);
    KurzTipuNaKupon(0.5, 1.95, 1, false, kurz, typ);
    EXPECT_DOUBLE_EQ(kurz, 0.5);
    EXPECT_EQ(typ, 1);
    KurzTipuNaKupon(2.10, 1.95, 1, true, kurz, typ);
    EXPECT_DOUBLE_EQ(kurz, 2.10);
    EXPECT_EQ(typ, 1);
}

TEST_F(TipovaniTest, BookmakerPageIsEncodedAndOnlyForKnownPages)
{
    // Returns the text of the first address step in the plan. No plan and a plan without such a
    // step both give an empty string, so the checks that expect an empty string do not tell these
    // two apart.
    auto first = [&](const QStringList& id) {
        const auto p = PlanOtevreni(Ses(), QStringLiteral("Fortuna"), id, false, true);
        for (const TKrokOtevreni& k : p ? p->Kroky : QList<TKrokOtevreni>{})
            if (k.Co == TKrokOtevreni::Adresa)
                return k.Text;
        return QString();
    };
    const QString url = first({QStringLiteral("SK"), QStringLiteral("12-3/x")});
    EXPECT_TRUE(url.startsWith(QStringLiteral("https://"))) << url.toStdString();
    EXPECT_TRUE(url.contains(QStringLiteral("/sk/vyhladavanie/"))) << url.toStdString();
    EXPECT_TRUE(url.contains(QStringLiteral("searchValue=12-3%2Fx"))) << url.toStdString();
    EXPECT_TRUE(url.contains(QStringLiteral("area=bets")));
    // An id with a space, an ampersand or a question mark gives no address, whereas the slash
    // above is accepted and encoded as %2F. The country DE gives none either, and for an unknown
    // bookmaker there is no plan at all.
    EXPECT_TRUE(first({QStringLiteral("SK"), QStringLiteral("12 & 3/x?")}).isEmpty());
    EXPECT_TRUE(first({QStringLiteral("DE"), QStringLiteral("1")}).isEmpty());
    EXPECT_FALSE(PlanOtevreni(Ses(), QStringLiteral("Neznámá"), {QStringLiteral("1")}, false, true));
}

// ---------------------------------------------------------------- rows of the list

TEST_F(TipovaniOddelovacTest, FixtureOddsFollowTheDecimalSeparator)
{
    DialogResponder dialogs;
    const int z = prohozenyZapas();
    Ses().Settings.TipKursy = true;   // the odds columns shown
    const struct { QChar oddelovac; const char* k1; const char* k2; } pripady[] = {
        {u',', "6,20", "1,50"},
        {u'.', "6.20", "1.50"},
    };
    for (const auto& p : pripady) {
        // The separator is set before the window is opened, so each pass checks texts that a new
        // window has formed with it.
        ztext::setDecimalSeparator(p.oddelovac);
        TTipovani* t = otevri(TipovaniFormNumber, z);
        ASSERT_NE(t, nullptr);
        if (p.oddelovac == u',') {
            t->resize(1280, 800);
            t->grab().save(TestPicture(QStringLiteral("zondal_tipovani_los_carka.png")));
        }
        const int row = radekGridu(t, z);
        ASSERT_GT(row, 0);
        // The swapped row shows the bookmaker's away odds under "1".
        EXPECT_EQ(t->SezX->rawText(t->SezX->columnOf(QStringLiteral("K1")), row), QString::fromLatin1(p.k1));
        EXPECT_EQ(t->SezX->rawText(t->SezX->columnOf(QStringLiteral("K2")), row), QString::fromLatin1(p.k2));
        ASSERT_TRUE(t->StrTip);
        // The tip page has to repeat the odds of the grid row: the swapped 6.20 under "1", written
        // with the same separator.
        t->Stranky->setCurrentWidget(t->StrTip);
        t->StrankyChange();
        EXPECT_EQ(t->StrTip->Kurz[Tip1]->text(), QString::fromLatin1(p.k1));
        // The odds edits of the page "Kursy" as well.
        ASSERT_TRUE(t->FKOdchylka);
        EXPECT_EQ(t->FKOdchylka->text(), QString::fromLatin1(p.oddelovac == u',' ? "0,05" : "0.05"));
        if (p.oddelovac == u',') {
            t->resize(1280, 800);
            t->grab().save(TestPicture(QStringLiteral("zondal_tipovani_kurzy_carka.png")));
        }
        // The window is deleted and its number released, so that the next pass builds a new window
        // instead of getting this one back. Closing is raised only around the deletion.
        Ses().Run.Closing = true;
        delete ExistingForm(TipovaniFormNumber);
        OdznacFormular(TipovaniFormNumber);
        Ses().Run.Closing = false;
    }
}

TEST_F(TipovaniTest, SwappedRowShowsTheMatchAsTheBookmakerListsIt)
{
    DialogResponder dialogs;
    const int z = prohozenyZapas();
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    const TLosRadek* r = t->Los.Najdi(z);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Prohozeno);
    EXPECT_TRUE(r->Dom.startsWith(QStringLiteral("Beta"))) << r->Dom.toStdString();
    EXPECT_TRUE(r->Hos.startsWith(QStringLiteral("Alfa"))) << r->Hos.toStdString();
    // The whole row is mirrored, not just the names: 3:1 becomes 1:3, the prognosis 35 becomes
    // -35, the tip 1 becomes 2 and the user's 10 becomes 02. The odds change places in pairs, 1
    // with 2 and 10 with 02, and the draw keeps its 3.80.
    EXPECT_EQ(r->Vysl, QStringLiteral("1:3"));
    EXPECT_EQ(r->Progn, QStringLiteral("-35"));
    EXPECT_EQ(r->TTip, QStringLiteral("2"));
    EXPECT_EQ(r->TVy, QStringLiteral("02"));
    EXPECT_DOUBLE_EQ(r->K[Tip1], 6.20);
    EXPECT_DOUBLE_EQ(r->K[Tip2], 1.50);
    EXPECT_DOUBLE_EQ(r->K[Tip10], 2.40);
    EXPECT_DOUBLE_EQ(r->K[Tip02], 1.10);
    EXPECT_DOUBLE_EQ(r->K[Tip0], 3.80);
    // The outcome also follows the shown order: Alfa won and stands on the right, so it is 2.
    EXPECT_EQ(r->V, 2);
    EXPECT_EQ(r->CisloUd, QStringLiteral("123"));
    // The grid shows the same texts.
    const int row = radekGridu(t, z);
    ASSERT_GT(row, 0);
    EXPECT_EQ(t->SezX->rawText(8, row), QStringLiteral("1:3"));
    EXPECT_EQ(t->SezX->rawText(10, row), QStringLiteral("6,20"));
    EXPECT_EQ(t->SezX->rawText(18, row), QStringLiteral("02"));
    // The pair follows the row as shown: the away team in Domaci.
    EXPECT_EQ(t->Domaci->currentData().toInt(), beta);
    EXPECT_EQ(t->Hoste->currentData().toInt(), alfa);
}

TEST_F(TipovaniTest, ExtraTimeAndPenaltyMarks)
{
    DialogResponder dialogs;
    const int np = addMatch(season, alfa, beta, now() - 3, 2, 2);
    const int p = addMatch(season, beta, alfa, now() - 2, 2, 2);
    // Both matches are stored as 2:2, so the different marks can come only from this column: 1C
    // leads to NP and 0C to P. The outcome of the first one stays a draw, 0.
    sql(QStringLiteral("UPDATE Zapasy SET Vysledek = X'1C' WHERE KodZapasu = ?"), {np});
    sql(QStringLiteral("UPDATE Zapasy SET Vysledek = X'0C' WHERE KodZapasu = ?"), {p});
    TTipovani* t = otevri();
    EXPECT_EQ(t->Los.Najdi(np)->Vysl, QStringLiteral("2:2NP"));
    EXPECT_EQ(t->Los.Najdi(p)->Vysl, QStringLiteral("2:2P"));
    EXPECT_EQ(t->Los.Najdi(np)->V, 0);
}

TEST_F(TipovaniTest, DayColumnUsesTheProgramsDayNamesAndIsNeverCut)
{
    DialogResponder dialogs;
    // Monday first, as QDate counts them.
    const QStringList dny = {"Po", "Út", "St", "Čt", "Pá", "So", "Ne"};
    std::vector<std::pair<int, QDate>> zapasy;
    // Seven days in a row cover each weekday once, whatever day the test clock stands at. The two
    // teams take turns at home.
    for (int i = 1; i <= 7; ++i) {
        const double den = std::floor(now()) - i;
        zapasy.push_back({addMatch(season, i % 2 ? alfa : beta, i % 2 ? beta : alfa, den, 1, 0), ztext::dayToDate(den)});
    }
    TTipovani* t = otevri();
    for (const auto& [z, d] : zapasy) {
        ASSERT_NE(t->Los.Najdi(z), nullptr);
        // dayOfWeek counts from 1 for Monday to 7 for Sunday, hence the step down by one for the
        // list index. The date column is checked without leading zeros and without a year.
        EXPECT_EQ(t->Los.Najdi(z)->Den, dny[d.dayOfWeek() - 1]) << d.toString().toStdString();
        EXPECT_EQ(t->Los.Najdi(z)->CDat, QStringLiteral("%1.%2.").arg(d.day()).arg(d.month()));
    }
    const int ne = zapasy.front().first;
    t->resize(1000, 600);
    t->Show();
    t->SezX->fitColumns();
    const QFontMetrics fm(t->SezX->font());
    // The width is measured with the grid's own font and compared with the text as displayed, plus
    // four pixels. A column that fits the text exactly would therefore fail. The row used is the
    // match of the previous day.
    for (int col : {0, 1})
        EXPECT_GE(t->SezX->colWidth(col), fm.horizontalAdvance(t->SezX->displayText(col, radekGridu(t, ne))) + 4)
            << col;
}

TEST_F(TipovaniTest, WebMarkOnlyBeforeKickOff)
{
    DialogResponder dialogs;
    const int bf = addBookmaker(QStringLiteral("Betfair"));
    Ses().Choice.TedKancl = bf;
    const int budouci = addMatch(season, alfa, beta, now() + 2);
    const int minuly = addMatch(season, beta, alfa, now() - 2);
    // Both matches get the same record, so the time of the match is the only thing that can make
    // their marks differ.
    for (int z : {budouci, minuly})
        put(db(), "CisUd", {{"Zapas", z}, {"Kancelar", bf}, {"Typ", 1}, {"Kod", ""}, {"Detail", "1.23"}});
    TTipovani* t = otevri();
    EXPECT_EQ(t->Los.Najdi(budouci)->CisloUd, QStringLiteral("web"));
    EXPECT_TRUE(t->Los.Najdi(minuly)->CisloUd.isEmpty());
    // "Opcja dla spotkań" off: no mark.
    t->MOdkazy->setChecked(false);
    // The option is only a condition for the mark. JinakKancl is called after the change to have
    // the rows worked out again before they are read.
    t->JinakKancl();
    EXPECT_TRUE(t->Los.Najdi(budouci)->CisloUd.isEmpty());
}

TEST_F(TipovaniTest, TeamLabels)
{
    const int cze = put(db(), "NAROD", {{"Narodnost", "Česko"}, {"Zkratka", "CZE"}}, "Kod");
    // The club has no country of its own here; it is reached through the club's group, whose Stat
    // points to the NAROD record with the abbreviation CZE.
    const int sesk = put(db(), "SESKUPEN", {{"Nazev", "Kluby CZ"}, {"KSport", 1}, {"Stat", cze}}, "Kod seskupeni");
    const int klub = addTeam(QStringLiteral("Sparta"), 0, sesk);
    TPopisKontext pohar;
    pohar.ZobrPohary = true;
    // The country is added for league 2711 but not for 2700, although ZobrPohary stays on. The
    // flag alone is thus not enough.
    pohar.Liga = 2711;
    EXPECT_EQ(PopisTymu(session(), klub, pohar), QStringLiteral("Sparta (CZE)"));
    pohar.Liga = 2700;
    EXPECT_EQ(PopisTymu(session(), klub, pohar), QStringLiteral("Sparta"));

    const int hrac = addTeam(QStringLiteral("Novák"), 0, sesk);
    // A player carries the nationality in the team record itself. The suffixes come from separate
    // sources and have a fixed order: /LH/ from Infoteni, <A> from Spec = 2, then the country.
    // Each of them has its own switch in the context.
    sql(QStringLiteral("UPDATE TYMSESK SET Narodnost = ?, Spec = 2 WHERE Kod = ?"), {cze, hrac});
    put(db(), "Infoteni", {{"KodTymu", hrac}, {"Levak", true}});
    TPopisKontext tenis;
    tenis.LevTen = true;
    tenis.SpecTen = true;
    EXPECT_EQ(PopisTymu(session(), hrac, tenis), QStringLiteral("Novák /LH/ <A>"));
    tenis.NarTen = true;
    EXPECT_EQ(PopisTymu(session(), hrac, tenis), QStringLiteral("Novák /LH/ <A> (CZE)"));
    tenis.LevTen = tenis.SpecTen = tenis.NarTen = false;
    EXPECT_EQ(PopisTymu(session(), hrac, tenis), QStringLiteral("Novák"));

    // A play-off-only football season names the level a team played that year, never the top one.
    const int fotbal = 301;
    const int prvni = addSeason(fotbal, QStringLiteral("1. liga"), 2024);
    const int druha = addSeason(fotbal, QStringLiteral("2. liga"), 2024);
    // The label depends on the level of the season in which the team played in the same sport and
    // year: level 2 gives (II.) and level 1 gives no suffix.
    sql(QStringLiteral("UPDATE Souteze SET Uroven = 1 WHERE \"Kod souteze\" = ?"), {prvni});
    sql(QStringLiteral("UPDATE Souteze SET Uroven = 2 WHERE \"Kod souteze\" = ?"), {druha});
    const int horni = addTeam(QStringLiteral("Horní"), prvni);
    const int dolni = addTeam(QStringLiteral("Dolní"), druha);
    TPopisKontext playOff;
    playOff.ZobrPohary = true;
    playOff.Sport = fotbal;
    playOff.JenPlayOff = true;
    playOff.Sezona = 2024;
    EXPECT_EQ(PopisTymu(session(), dolni, playOff), QStringLiteral("Dolní (II.)"));
    EXPECT_EQ(PopisTymu(session(), horni, playOff), QStringLiteral("Horní"));
}

TEST_F(TipovaniTest, TodayPassesMatchWithoutTimeAndLandsOnEvening)
{
    DialogResponder dialogs;
    const double dnes = std::floor(now());
    // The clock is put at 15:00, between midnight and the evening match. 15.0 / 24 is the part of
    // the day that has passed, and 18.5 / 24 below means 18:30.
    setNow(dnes + 15.0 / 24);
    addMatch(season, alfa, beta, dnes - 7, 1, 0);
    const int bezCasu = addMatch(season, beta, alfa, dnes);
    const int vecer = addMatch(season, alfa, beta, dnes);
    sql(QStringLiteral("UPDATE Zapasy SET Cas = ? WHERE KodZapasu = ?"), {18.5 / 24, vecer});
    addMatch(season, beta, alfa, dnes + 7);
    TTipovani* t = otevri();
    t->JdiNaDnesni();
    EXPECT_EQ(t->TabLos.field(QStringLiteral("KodZapasu")).asInt(), vecer);
    EXPECT_NE(t->TabLos.field(QStringLiteral("KodZapasu")).asInt(), bezCasu);
    EXPECT_FALSE(t->AktualniRadek()->CCas.isEmpty());
    EXPECT_TRUE(t->Los.Najdi(bezCasu)->CCas.isEmpty());
    // In date order the records are last week's match, today's without a time, today's evening
    // match and next week's. Record 2 is thus the evening one, and the match without a time was
    // passed over.
    EXPECT_EQ(t->SezX->currentRecord(), 2);
}

// ---------------------------------------------------------------- the pair

TEST_F(TipovaniTest, BoxChangeOnlyMarksAndPagesRecomputeWhatIsStale)
{
    DialogResponder dialogs;
    const int gama = addTeam(QStringLiteral("Gama"), season);
    addMatch(season, alfa, beta, now() + 1);
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    PocitadloAnalyzy fake;
    t->Analyza = &fake;
    // The three calls bring the pair up to date first, so that afterwards only the change of the
    // box can make something stale.
    t->ZmenaDomacich();
    t->ZmenaHostu();
    t->ZmenaSpolu();
    // A new value is assigned to the same object, which zeroes the counters while the pointer in
    // the window stays valid.
    fake = PocitadloAnalyzy();

    t->Domaci->setCurrentIndex(t->Domaci->findData(gama));
    EXPECT_EQ(fake.domaci + fake.hoste + fake.spolu, 0);
    EXPECT_TRUE(t->ZmenaDom);
    EXPECT_TRUE(t->ZmenaJednoho);
    EXPECT_FALSE(t->ZmenaHos);

    // Only the joint part is worked out here. The flag of the home team remains set, so the home
    // team's own page will still recompute when it is asked to.
    t->ZmenaSpolu();
    EXPECT_EQ(fake.spolu, 1);
    EXPECT_EQ(fake.domaci, 0);
    EXPECT_EQ(fake.hoste, 0);
    EXPECT_FALSE(t->ZmenaJednoho);
    EXPECT_TRUE(t->ZmenaDom);
    EXPECT_EQ(t->TymySpolu, QStringLiteral("Gama - Beta"));
    // The counter object ends with the test body, while the window lives on until the tear-down.
    // It must not keep the pointer.
    t->Analyza = nullptr;
}

TEST_F(TipovaniTest, OwnAnalysisGathersIntoTheInstanceTablesAndCountsBalances)
{
    DialogResponder dialogs;
    addMatch(season, alfa, beta, now() - 10, 2, 0);
    addMatch(season, beta, alfa, now() - 5, 1, 1);
    const int dalsi = addMatch(season, alfa, beta, now() + 3);
    // Both windows open on the same match, so their gathered tables should have the same content
    // and differ only in name.
    TTipovani* hlavni = otevri(TipovaniFormNumber, dalsi);
    TTipovani* druhe = otevri(Tipovani2FormNumber, dalsi);
    ASSERT_NE(hlavni->Analyza, nullptr);
    hlavni->ZmenaDomacich();
    hlavni->ZmenaSpolu();
    // Alfa has the 2:0 win and the 1:1 draw, which makes two matches and one win. The coming match
    // has no result and is not counted in the balance.
    EXPECT_EQ(hlavni->BilanceDom.Bilance[0].Zapasu, 2);
    EXPECT_EQ(hlavni->BilanceDom.Bilance[0].Vyher, 1);
    EXPECT_EQ(hlavni->BilanceSpolu.Bilance[0].Remiz, 1);
    EXPECT_FALSE(hlavni->ZmenaDom);
    druhe->ZmenaDomacich();
    // The main window gathers into Dom and the second one into Dom_19, so neither overwrites the
    // other's rows. Each table has three rows with Pom = 2, one more than the matches counted in
    // the balance.
    EXPECT_EQ(count(QStringLiteral("Dom"), QStringLiteral("Pom = 2")), 3);
    EXPECT_EQ(count(QStringLiteral("Dom_19"), QStringLiteral("Pom = 2")), 3);
}

TEST_F(TipovaniTest, SeasonOfOneTeamLeavesHosteEmpty)
{
    DialogResponder dialogs;
    const int sport = addSport(QStringLiteral("Hokej"));
    const int jedna = addSeason(sport, QStringLiteral("Jedna"));
    addTeam(QStringLiteral("Samotar"), jedna);
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, jedna, -1, false, false);
    ASSERT_NE(t, nullptr);
    PocitadloAnalyzy fake;
    t->Analyza = &fake;
    EXPECT_EQ(t->Domaci->count(), 1);
    EXPECT_EQ(t->Hoste->currentIndex(), -1);
    // Without a second team there is no pair: neither the joint part nor the away part may ask the
    // analysis for anything.
    t->ZmenaSpolu();
    t->ZmenaHostu();
    EXPECT_EQ(fake.spolu + fake.hoste, 0);
    t->Analyza = nullptr;
}

// ---------------------------------------------------------------- activation and instances

TEST_F(TipovaniTest, ActivationKeepsStateAndReloadsAfterBufferWasEmptied)
{
    DialogResponder dialogs;
    addMatch(season, alfa, beta, now() - 3, 1, 1);
    const int druhy = addMatch(season, beta, alfa, now() + 3);
    addMatch(season, alfa, beta, now() + 10);
    TTipovani* t = otevri(TipovaniFormNumber, druhy);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->MinSoutez, season);
    EXPECT_EQ(t->MinSoutezAkt, season);
    EXPECT_EQ(t->AktualniRadek()->KodZapasu, druhy);
    // The requested match is used once and then reset. A value left here would stand for a new
    // request at the next activation.
    EXPECT_EQ(t->JdiNa, -1);
    EXPECT_EQ(t->Domaci->currentData().toInt(), beta);
    // An added page that is not the first one makes it visible whether activation moves the user
    // to another page. The tab widget takes ownership of it.
    auto* extra = new QWidget;
    extra->setObjectName(QStringLiteral("StrZapasy"));
    t->Stranky->addTab(extra, QStringLiteral("Spotkania"));
    t->Stranky->setCurrentWidget(extra);

    // The same season again: nothing reloads, row, pair and page stay.
    const int spocteno = t->Los.Spocteno();
    t->FormActivate();
    EXPECT_EQ(t->AktualniRadek()->KodZapasu, druhy);
    EXPECT_EQ(t->Domaci->currentData().toInt(), beta);
    EXPECT_EQ(t->Stranky->currentWidget(), extra);
    EXPECT_EQ(t->Los.Spocteno(), spocteno);

    // Another window emptied the matches buffer: first page, buffers again, same row.
    Ses().Matches->ZrusZapasy();
    t->FormActivate();
    EXPECT_EQ(t->Stranky->currentWidget(), t->StrSouperi);
    EXPECT_EQ(Ses().Matches->NactenyZapasyZeSouteze, season);
    EXPECT_EQ(t->AktualniRadek()->KodZapasu, druhy);
    // After the buffer was emptied only the matches are loaded anew. The rows of the list are
    // kept, so the count is still the same.
    EXPECT_EQ(t->Los.Spocteno(), spocteno);
}

TEST_F(TipovaniTest, SecondInstanceClosesOnItsOwn)
{
    DialogResponder dialogs;
    addMatch(season, alfa, beta, now() + 1);
    TTipovani* hlavni = otevri(TipovaniFormNumber);
    TTipovani* druhe = otevri(Tipovani2FormNumber);
    ASSERT_NE(hlavni, nullptr);
    ASSERT_NE(druhe, nullptr);
    ASSERT_NE(hlavni, druhe);
    EXPECT_EQ(druhe->objectName(), QStringLiteral("TipovaniAnalyzy"));
    druhe->Show();
    druhe->Close();
    // Close leaves the deletion to a posted event, and the test has no running event loop to
    // deliver it. Without this call the window would still exist when the checks below look for
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FormularVytvoren(TipovaniFormNumber));
    EXPECT_FALSE(FormularVytvoren(Tipovani2FormNumber));
    EXPECT_EQ(ExistingForm(Tipovani2FormNumber), nullptr);
    EXPECT_EQ(ExistingForm(TipovaniFormNumber), hlavni);
    EXPECT_EQ(hlavni->MinSoutez, season);
}

TEST_F(TipovaniTest, MissingMatchTableIsNamedAndTheListStaysEmpty)
{
    const int turnaj = addSeason(303, QStringLiteral("Turnaj"));
    Ses().Choice.TenisSamost = true;
    DialogResponder dialogs;
    // The message comes while the window is being opened, so it has to be announced before that
    // call. The window must still be returned, with its table closed and no records.
    dialogs.expectMessage(QStringLiteral("ZapasT"));
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, turnaj, -1, false, false);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->TabLos.active());
    EXPECT_EQ(t->SezX->recordCount(), 0);
}

// ---------------------------------------------------------------- tickets

TEST_F(TipovaniTest, TicketTakesWinOddsWhenTheDefaultOddsAreTooLow)
{
    DialogResponder dialogs;
    Ses().Settings.KursyVyher = true;
    const int z = addMatch(season, alfa, beta, now() + 2);
    sql(QStringLiteral("UPDATE Zapasy SET Tip = '1' WHERE KodZapasu = ?"), {z});
    // The match has the tip 1. Its default odds of 0.5 are too low, so the ticket must take 1.95
    // from the odds of type 50 and carry that type along, because the odds and their type have to
    // belong together.
    addOdds(z, kancl, 1, now() - 1, odds(0.5, 3.0, 4.0));
    addOdds(z, kancl, 50, now() - 1, odds(1.95, 0, 1.80));
    std::vector<TZapasNaKupon> kupon;
    // The hook takes the place of the ticket window and collects what the button sends. The vector
    // is declared first because the lambda refers to it.
    PridejZapasNaKupon = [&](const TZapasNaKupon& k) { kupon.push_back(k); };
    TTipovani* t = otevri(TipovaniFormNumber, z);
    t->Button3Click();
    ASSERT_EQ(kupon.size(), 1u);
    EXPECT_EQ(kupon[0].KodZapasu, z);
    EXPECT_EQ(kupon[0].Tip, 1);
    EXPECT_DOUBLE_EQ(kupon[0].Kurs, 1.95);
    EXPECT_EQ(kupon[0].TypKurzu, 50);
    EXPECT_EQ(kupon[0].Dom, QStringLiteral("Alfa"));

    // Swapped boxes: the mirrored tip and the other side's odds.
    t->Domaci->setCurrentIndex(t->Domaci->findData(beta));
    t->Hoste->setCurrentIndex(t->Hoste->findData(alfa));
    t->Button3Click();
    ASSERT_EQ(kupon.size(), 2u);
    EXPECT_EQ(kupon[1].Tip, Tip2);
    EXPECT_EQ(kupon[1].KodDom, beta);
}

TEST_F(TipovaniTest, DoubleClickOnOddsStoresTheTipInTheMatchOrientation)
{
    DialogResponder dialogs;
    const int z = prohozenyZapas();
    // The helper stores a user tip for this match. It is removed so that the tip found below can
    // come only from the double click.
    sql(QStringLiteral("DELETE FROM UserT"));
    TTipovani* t = otevri(TipovaniFormNumber, z);
    // Column 10 is "1" of the shown row, i.e. "2" of the swapped match.
    t->SezXDblClick(10);
    bool vyslo = false;
    // The same tip is read twice: stored as 2 in the match's own order, and shown as 1 in the row
    // that has the teams turned round.
    EXPECT_EQ(Ses().Data->UzTip(z, 0, vyslo), QStringLiteral("2"));
    ASSERT_NE(t->AktualniRadek(), nullptr);
    EXPECT_EQ(t->AktualniRadek()->KodZapasu, z);
    EXPECT_EQ(t->AktualniRadek()->TVy, QStringLiteral("1"));
}

TEST_F(TipovaniTest, FixtureDraggedOntoAPlanGoesOnTheTicketInTheMatchOrder)
{
    DialogResponder dialogs;
    // A real round with odds of every outcome; one match the bookmaker lists the other way round.
    addEplSeason(season, kancl, 1, true, true);
    zdb::Query q(&db());
    // The first three matches by code get one part each: one listed as stored, one listed in
    // reverse, and one whose odds are replaced at the end.
    q.setSql(QStringLiteral("SELECT KodZapasu, KodDom, KodHos FROM Zapasy WHERE Soutez = ? ORDER BY KodZapasu"));
    q.setParams({season});
    q.open();
    ASSERT_GE(q.recordCount(), 3);
    const int rovny = q.field(QStringLiteral("KodZapasu")).asInt();
    const int rovnyDom = q.field(QStringLiteral("KodDom")).asInt();
    q.next();
    const int obraceny = q.field(QStringLiteral("KodZapasu")).asInt();
    const int obracenyDom = q.field(QStringLiteral("KodDom")).asInt(), obracenyHos = q.field(QStringLiteral("KodHos")).asInt();
    q.next();
    const int vyhry = q.field(QStringLiteral("KodZapasu")).asInt();
    q.close();
    sql(QStringLiteral("UPDATE Zapasy SET Tip = '1' WHERE Soutez = ?"), {season});
    // Naming the away team as the first one makes this match a swapped row. The user tip 10 stored
    // next to it must win over the program's tip 1 set for the whole season.
    put(db(), "CislaUd", {{"Zapas", obraceny}, {"Kancelar", kancl}, {"Cislo", 77}, {"D", obracenyHos}});
    put(db(), "UserT", {{"U", 0}, {"Sablona", Ses().Choice.TipTemplate}, {"Zapas", obraceny}, {"Sazka", 1}, {"Tip", "10"}});
    const TSkutKursy kRovny = BookmakerMatchOdds(Ses(), rovny, kancl, 1, now(), false);
    const TSkutKursy kObraceny = BookmakerMatchOdds(Ses(), obraceny, kancl, 1, now(), false);
    ASSERT_GT(kRovny.K1, 1.0);

    // The current ticket the plan writes onto.
    TicketFlags(Ses()) = TTicketFlags();
    RegisterSeznamTiketu();
    // The guard also runs when an ASSERT leaves the test early. It removes the ticket list and its
    // factory and resets the ticket flags and the drag switch, which are shared with other tests.
    const auto uklid = qScopeGuard([] {
        delete ExistingForm(SeznamTiketuFormNumber);
        RegisterFormFactory(SeznamTiketuFormNumber, {});
        TicketFlags(Ses()) = TTicketFlags();
        TicketDragEnabled = false;
    });
    const int serie = put(data->DBTikety, "TIKSERIE", {{"Nazev", QStringLiteral("Alfa")}}, "KodSerie");
    const int tiket = put(data->DBTikety, "Tikety",
                          {{"Serie", serie}, {"Kancelar", kancl}, {"NVklad", 100}, {"MP", 0.05}, {"BONIFIKACE", 1.0},
                           {"TypTiketu", 0}, {"Zapasy", true}, {"DatumPodani", std::floor(now())}},
                          "KODTIKETU");
    auto* kupony = dynamic_cast<TSeznamTiketu*>(EnsureForm(SeznamTiketuFormNumber));
    ASSERT_NE(kupony, nullptr);
    // Makes the new ticket the current one; the button of the plan writes to that ticket at the
    // end.
    kupony->JdiNaTiket(serie, tiket);

    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    t->resize(1280, 800);
    t->Show();
    QCoreApplication::processEvents();
    // A left press and a move on a row, as the user starts a drag.
    auto tahni = [&](int kod) {
        const int row = radekGridu(t, kod);
        EXPECT_GT(row, 0);
        // The press lands in the middle of column 5, and the move goes 40 pixels to the right,
        // well past the distance Qt normally asks for before a drag starts. The release ends the
        // gesture, so that the next call starts afresh.
        const QRect r = t->SezX->visualRect(t->SezX->model()->index(t->SezX->modelRowOf(row), 5));
        const QPointF stisk(r.center()), tah(r.center() + QPoint(40, 0));
        QMouseEvent press(QEvent::MouseButtonPress, stisk, t->SezX->viewport()->mapToGlobal(stisk), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t->SezX->viewport(), &press);
        QMouseEvent move(QEvent::MouseMove, tah, t->SezX->viewport()->mapToGlobal(tah), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(t->SezX->viewport(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, tah, t->SezX->viewport()->mapToGlobal(tah), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(t->SezX->viewport(), &release);
    };

    // Without a plan shown nothing is dragged.
    DraggedMatch = TTiketZapas{};
    TicketDragEnabled = false;
    tahni(rovny);
    EXPECT_EQ(DraggedMatch.Kod, 0);

    // Showing the plan is what switches dragging on, as the next check confirms. The same gesture
    // that did nothing above must now fill the record.
    auto* plan = new TFTiket;
    plan->Show();
    ASSERT_TRUE(TicketDragEnabled);
    // A row as the match is stored: the program's tip and the default odds of type 0.
    tahni(rovny);
    EXPECT_EQ(DraggedMatch.Kod, rovny);
    EXPECT_EQ(DraggedMatch.Domaci, TeamName(Ses(), rovnyDom));
    EXPECT_EQ(DraggedMatch.Tip, Tip1);
    EXPECT_EQ(DraggedMatch.TypKursu, 0);
    EXPECT_DOUBLE_EQ(DraggedMatch.Kursy.K1, kRovny.K1);
    EXPECT_DOUBLE_EQ(DraggedMatch.Kursy.K2, kRovny.K2);
    // The plan is asked whether it accepts the grid as a source before the drop is made. The drop
    // with -1 points at no item; the second match ends up as item 1, after the first.
    ASSERT_TRUE(plan->LTiketDragOver(t->SezX));
    plan->LTiketDragDrop(-1);
    // A swapped row shows the user's "10" as "02": the record keeps the match's own order.
    tahni(obraceny);
    EXPECT_EQ(DraggedMatch.Kod, obraceny);
    EXPECT_EQ(DraggedMatch.Domaci, TeamName(Ses(), obracenyDom));
    EXPECT_EQ(DraggedMatch.Hoste, TeamName(Ses(), obracenyHos));
    EXPECT_EQ(DraggedMatch.Tip, Tip10);
    EXPECT_DOUBLE_EQ(DraggedMatch.Kursy.K1, kObraceny.K1);
    plan->LTiketDragDrop(-1);
    ASSERT_EQ(plan->LTiket->count(), 2);
    // The plan too writes the match's own order: tip 10 with its odds K10, not the 02 that the row
    // shows.
    EXPECT_TRUE(plan->LTiket->item(1)->text().startsWith(ztext::formatFloat(QStringLiteral("0.00"), kObraceny.K10)
                                                         + QStringLiteral(" - 10 - ")))
        << plan->LTiket->item(1)->text().toStdString();

    if (const QString kam = TestPicturesAsked(); !kam.isEmpty()) {
        t->grab().save(kam + QStringLiteral("/typowanie_tah.png"));
        plan->grab().save(kam + QStringLiteral("/projekt_kuponu_z_typowania.png"));
    }

    // "+" writes both onto the ticket: the swapped match as the bookmaker lists it, with the
    // tip the row showed and the odds of that outcome.
    dialogs.expectMessage(QStringLiteral("Opravdu se mají všechny zápasy zapsat na AKTUÁLNÍ tiket?"), mrYes);
    plan->SpeedButton1Click(false);
    dialogs.verify();
    zdb::Query p(&data->DBTikety);
    p.setSql(QStringLiteral("SELECT KODZAPASU, Tip, KURS, DOMACI FROM TikZapas WHERE ZTIKETU = ? ORDER BY KODUDALOSTI"));
    p.setParams({tiket});
    p.open();
    ASSERT_EQ(p.recordCount(), 2);
    EXPECT_EQ(p.fieldAt(0).asInt(), rovny);
    EXPECT_EQ(p.fieldAt(1).asString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(p.fieldAt(2).asFloat(), kRovny.K1);
    p.next();
    EXPECT_EQ(p.fieldAt(0).asInt(), obraceny);
    EXPECT_EQ(p.fieldAt(1).asString(), QStringLiteral("02"));
    // 10 in the match's order and 02 in the bookmaker's order are the same outcome, so the odds
    // stay K10 although the text of the tip has changed.
    EXPECT_DOUBLE_EQ(p.fieldAt(2).asFloat(), kObraceny.K10);
    EXPECT_EQ(p.fieldAt(3).asString(), TeamName(Ses(), obracenyHos));

    // Default odds without "2" and the win-odds setting: the win odds with their type.
    Ses().Settings.KursyVyher = true;
    // Here only the odds for "2" are too low, while the tip is "1" with a usable 1.70. The dragged
    // record still gets the whole set of type 50, so K1 is 1.45.
    addOdds(vyhry, kancl, 1, now() - 1, odds(1.70, 3.40, 0.5));
    addOdds(vyhry, kancl, 50, now() - 1, odds(1.45, 0, 2.60));
    // The rows were built before these odds were stored, so they are worked out again before the
    // drag.
    t->JinakKancl();
    tahni(vyhry);
    EXPECT_EQ(DraggedMatch.Kod, vyhry);
    EXPECT_EQ(DraggedMatch.TypKursu, 50);
    EXPECT_DOUBLE_EQ(DraggedMatch.Kursy.K1, 1.45);
    plan->Close();
}

// ---------------------------------------------------------------- stored widths, settings, painting

TEST_F(TipovaniTest, ColumnWidthsSurviveReopenAndDamagedFileGivesDesignWidths)
{
    DialogResponder dialogs;
    addMatch(season, alfa, beta, now() + 1);
    TTipovani* t = otevri();
    t->Show();
    t->SezX->setColumnWidth(5, 150);
    t->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // If the old window still existed, the opener could hand it back and the width would prove
    // nothing about the stored file.
    ASSERT_EQ(ExistingForm(TipovaniFormNumber), nullptr);
    t = otevri();
    t->Show();
    EXPECT_EQ(t->SezX->columnWidth(5), 150);
    t->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QFile f(Ses().Folders.Data + QStringLiteral("/Zondal_Columns.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file has a width that is not a number, a negative one and a tail of stray bytes. Both
    // columns must fall back to 118, and the window must still open.
    f.write("[Typ]\nCol5=abc\nCol7=-3\n\x01\x02garbage");
    f.close();
    t = otevri();
    t->Show();
    EXPECT_EQ(t->SezX->columnWidth(5), 118);
    EXPECT_EQ(t->SezX->columnWidth(7), 118);
}

TEST_F(TipovaniTest, TickedSettingChangesGlobalSettingsAtOnce)
{
    DialogResponder dialogs;
    TTipovani* t = otevri();
    t->Show();
    // The setting is cleared first so that ticking the item is a real change. The settings item is
    // found by its position, 7, and column 10 is one of the odds columns it shows or hides.
    Ses().Settings.TipKursy = false;
    t->CBNastaveni->item(7)->setCheckState(Qt::Checked);
    EXPECT_TRUE(Ses().Settings.TipKursy);
    EXPECT_FALSE(t->SezX->isColumnHidden(10));
    t->CBNastaveni->item(7)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(Ses().Settings.TipKursy);
    EXPECT_TRUE(t->SezX->isColumnHidden(10));
    // The spin box writes its value to the settings at once too, with no button to confirm it.
    t->Neodehranych->setValue(30);
    EXPECT_EQ(Ses().Settings.Neodehranych, 30);
    EXPECT_EQ(t->CBNastaveni->item(5)->text(), QStringLiteral("Przy pucharze państwo i ligę"));
}

TEST_F(TipovaniTest, RepaintRunsNoStatementAndScreenshot)
{
    DialogResponder dialogs;
    Ses().Settings.TipKursy = true;
    for (int i = 0; i < 40; ++i) {
        // The dates run from 20 days ago to 19 days ahead. The first twenty matches have a score
        // and the others get -1 for none; two matches share a round. For i = 5 this gives 1:0 in
        // round 3.
        const int z = addMatch(season, i % 2 ? alfa : beta, i % 2 ? beta : alfa, now() - 20 + i, i < 20 ? i % 4 : -1,
                               i < 20 ? (i + 1) % 3 : -1, i / 2 + 1);
        addOdds(z, kancl, 1, now() - 30, odds(1.5 + i * 0.01, 3.4, 5.0, 1.1, 2.2, 1.3));
    }
    prohozenyZapas();
    TTipovani* t = otevri();
    t->resize(1100, 600);
    t->Show();
    QCoreApplication::processEvents();
    // The first painting is done before the counter starts, so that work needed only once is not
    // held against the repaints.
    t->SezX->viewport()->repaint();
    StatementCounter counter(db());
    for (int i = 0; i < 3; ++i) {
        t->SezX->viewport()->repaint();
        t->grab();
    }
    // Painting must use only what the rows already hold. A statement run per cell would multiply
    // with each repaint, and the three rounds, each with a repaint and a grab, would reveal it.
    EXPECT_EQ(counter.take(), 0);
    t->grab().save(TestPicture(QStringLiteral("tipovani.png")));
}

TEST_F(TipovaniTest, PageControlsKeepTheirValuesForTheNextWindow)
{
    DialogResponder dialogs;
    addMatch(season, alfa, beta, now() + 1);
    // Finds a button by its object name. The lambda returns a value, so it cannot use ASSERT,
    // which needs a void function; the expectation names the control that was not found.
    auto najdi = [](TTipovani* t, const char* jmeno) {
        QObject* o = t->findChild<QAbstractButton*>(QString::fromLatin1(jmeno));
        EXPECT_NE(o, nullptr) << jmeno;
        return static_cast<QAbstractButton*>(o);
    };
    {
        TTipovani* t = otevri();
        ASSERT_NE(t, nullptr);
        // The values are set before the window is shown, and closing it is what has to store them.
        // Button 2, 7 and 9 are compared again in a new window.
        t->findChild<QButtonGroup*>(QStringLiteral("ProstrediDom"))->button(2)->setChecked(true);
        najdi(t, "JeDotace")->setChecked(true);
        najdi(t, "PDDDoma")->setChecked(true);
        t->findChild<QSpinBox*>(QStringLiteral("FKSezon"))->setValue(7);
        t->findChild<QSpinBox*>(QStringLiteral("PoslZapasu"))->setValue(9);
        t->Show();
        t->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The old window has to be gone, otherwise the values read below might simply be those of
        // the same controls.
        ASSERT_EQ(ExistingForm(TipovaniFormNumber), nullptr);
    }
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    t->Show();
    EXPECT_EQ(t->findChild<QButtonGroup*>(QStringLiteral("ProstrediDom"))->checkedId(), 2);
    EXPECT_TRUE(najdi(t, "JeDotace")->isChecked());
    EXPECT_TRUE(najdi(t, "PDDDoma")->isChecked());
    EXPECT_EQ(t->findChild<QSpinBox*>(QStringLiteral("FKSezon"))->value(), 7);
    EXPECT_EQ(t->findChild<QSpinBox*>(QStringLiteral("PoslZapasu"))->value(), 9);
}

namespace {

// Stands in for the window of links and records each request: kind, code, title and the flag of
// the call. The opener fills the inherited fields Co, Kod and Titul before it calls Zobraz, so the
// list shows what it passed on.
class OdkazyTymu : public QWidget, public TOdkazyIntOkno {
public:
    void Zobraz(bool Klikej) override { volano.append({Co, Kod, Titul, Klikej}); }
    QList<std::tuple<int, int, QString, bool>> volano;
};

TEST_F(TipovaniTest, TeamLinksUnderlineAndOpenOnlyOnTheLabelsText)
{
    DialogResponder dialogs;
    OdkazyTymu* odkazy = nullptr;
    // The factory notes the created window in the local pointer, which stays null until a link
    // really opens it. It refers to a local variable and is therefore removed at the end of the
    // test.
    RegisterFormFactory(OdkazyIntFormNumber, [&odkazy] { return odkazy = new OdkazyTymu; });
    const int z = prohozenyZapas();  // Beta left, Alfa right
    put(db(), "Odkazy", {{"Co", 1}, {"Kod", beta}, {"Popis", "klub"}, {"URL", "https://beta.example"}});
    put(db(), "Odkazy", {{"Co", 4}, {"Kod", alfa}, {"Popis", "not a team link"}, {"URL", "https://x.example"}});
    TTipovani* t = otevri();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->MOdkazyTymy->isEnabled());
    const int row = radekGridu(t, z);
    ASSERT_GT(row, 0);
    // Asks the grid's own colour callback for the cell and reads the underline from the font, so
    // no painting is needed.
    auto podtrzeno = [&](int col) {
        GridCell cell;
        t->SezX->onGetCellColor(row, col, cell);
        return cell.font.underline();
    };
    const int levy = t->SezX->columnViewportPosition(5);
    const int sirka = t->SezX->columnWidth(5);
    // The text must be clearly narrower than the column. Otherwise there would be no blank part on
    // the left, and the click at levy + 1 would hit the text.
    ASSERT_LT(t->SezX->fontMetrics().horizontalAdvance(t->SezX->rawText(5, row)), sirka - 10);

    // Option off: no underline, a click opens nothing.
    EXPECT_FALSE(podtrzeno(5));
    // Three pixels from the right edge is on the text, because the left label is aligned to the
    // right. The same spot is clicked again once the option is on.
    EXPECT_FALSE(t->SezXKlikNaTym(row, 5, levy + sirka - 3));
    t->MOdkazyTymy->trigger();
    ASSERT_TRUE(t->MOdkazyTymy->isChecked());
    EXPECT_TRUE(podtrzeno(5));
    EXPECT_FALSE(podtrzeno(7));  // Alfa has only a competition-kind row
    // The left label reads towards the dash: its blank left part is no link.
    EXPECT_FALSE(t->SezXKlikNaTym(row, 5, levy + 1));
    EXPECT_EQ(odkazy, nullptr);
    EXPECT_FALSE(t->SezXKlikNaTym(row, 7, t->SezX->columnViewportPosition(7) + 3));
    EXPECT_TRUE(t->SezXKlikNaTym(row, 5, levy + sirka - 3));
    ASSERT_NE(odkazy, nullptr);
    ASSERT_EQ(odkazy->volano.size(), 1);
    EXPECT_EQ(std::get<0>(odkazy->volano[0]), 1);
    EXPECT_EQ(std::get<1>(odkazy->volano[0]), beta);
    // The title is the label as shown in the row, while the code is that of Beta, the team on the
    // left in the swapped row.
    EXPECT_EQ(std::get<2>(odkazy->volano[0]), t->SezX->rawText(5, row));
    delete ExistingForm(OdkazyIntFormNumber);
    RegisterFormFactory(OdkazyIntFormNumber, {});
}

}  // namespace

TEST_F(TipovaniTest, PlusLinkOpensTheRowsMatchForTheCurrentBookmakerOnly)
{
    RegisterViceKursuForms();
    addOddsType(7, QStringLiteral("Handicap"));
    const int jina = addBookmaker(QStringLiteral("Beta bet"));
    const int z = addMatch(season, alfa, beta, now() + 2);
    addOdds(z, kancl, 1, now() - 1, odds(2.10, 3.20, 3.50));
    addOdds(z, kancl, 7, now() - 1, odds(1.90, 0, 1.90));
    // The other bookmaker has odds for the same match too. They are there to be left out, since
    // the link should list only the selected bookmaker.
    addOdds(z, jina, 1, now() - 1, odds(2.00, 3.10, 3.60));
    TTipovani* t = otevri(TipovaniFormNumber, z);
    const int r = radekGridu(t, z);
    ASSERT_GT(r, 0);
    ASSERT_EQ(t->SezX->rawText(36, r), QStringLiteral("+"));
    // A click beside the link opens nothing.
    t->SezX->onClickCell(r, 35);
    EXPECT_EQ(ExistingForm(125), nullptr);
    t->SezX->onClickCell(r, 36);
    auto* w = ExistingFormAs<TFViceKursu>(125);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->JednaSazkovka);
    EXPECT_EQ(w->Sazkovka, kancl);
    EXPECT_EQ(w->Zapas, z);
    // Row 0 is the heading, so at least one row of odds must follow; with none, the loop below
    // would check nothing.
    ASSERT_GE(w->SeznamK->rowCount(), 2);
    for (int i = 1; i < w->SeznamK->rowCount(); ++i)
        EXPECT_EQ(int(w->SeznamK->objects(okKancelar, i)), kancl) << i;
    // The registered windows and their factories are removed by number, so that later tests do not
    // find them.
    for (int n : {124, 125, 161, 162, 135}) {
        delete ExistingForm(n);
        OdznacFormular(n);
        RegisterFormFactory(n, {});
    }
}
