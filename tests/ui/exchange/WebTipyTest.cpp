// The web tips window of a match: outcome lines with counts, shares and odds, the tipsters under
// them, the favourites filter, the kept toggles, the refresh from the service and the closing.
#include "ui/exchange/uWebTipy.h"

#include "domain/exchange/KlientTipu.h"
#include "platform/text/Text.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "support/SoapResponder.h"
#include "ui/FormRegistry.h"

#include <QApplication>
#include <functional>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class WebTipyOknoTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        // This bookmaker is also made the chosen one in the session, and the odds in the tests are
        // stored under it.
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        Ses().Choice.TedKancl = kancl;
        zapas = match(now() + 1);
        put(db(), "Uziv", {{"ID", 31}, {"Name", QStringLiteral("Karel")}, {"Sledovat", true}});
        put(db(), "Uziv", {{"ID", 32}, {"Name", QStringLiteral("adam")}});
        put(db(), "Uziv", {{"ID", 33}, {"Name", QStringLiteral("Zdeněk")}});
        put(db(), "Uziv", {{"ID", 35}, {"Name", QStringLiteral("Bez uzlu")}});
        // The tips cover the cases that the window must tell apart: a followed tipster with a long
        // comment, two plain ones, user 0, a user 34 with no row in Uziv, and a tip on 10 that
        // shows just when that outcome has a count.
        tip(31, "1", 4, QString(60, QLatin1Char('k')));
        tip(32, "2", 1, {});
        tip(33, "0", 3, {});
        tip(0, "1", 5, QStringLiteral("vlastni"));
        tip(34, "1", 5, QStringLiteral("neznamy"));
        tip(35, "10", 5, {});
    }
    void TearDown() override
    {
        // The window goes first, then its mark and its factory in the registry, so the next test
        // starts with no web tips window known there.
        delete ExistingForm(WebTipyFormNumber);
        OdznacFormular(WebTipyFormNumber);
        RegisterFormFactory(WebTipyFormNumber, {});
        OddsTest::TearDown();
    }
    // User 0 gets Sablona 1 and the others -1. The bet is 1 throughout, the same number that
    // counts() writes as T, so tips and counts belong together.
    void tip(int u, const char* t, int hodn, const QString& k)
    {
        put(db(), "UserT", {{"U", u}, {"Sablona", u ? -1 : 1}, {"Zapas", zapas}, {"Sazka", 1}, {"Tip", QString::fromLatin1(t)},
                            {"Hodn", hodn}, {"K", k}});
    }
    // Replaces the stored counts, so a test may call it again without leaving two rows for the
    // match. The arguments follow the order 1, 10, 0, 02, 2, 12.
    void counts(int q1, int q10, int q0, int q02, int q2, int q12)
    {
        db().exec(QStringLiteral("DELETE FROM TipyWeb"));
        put(db(), "TipyWeb", {{"S", season}, {"Z", zapas}, {"T", 1}, {"Q1", q1}, {"Q10", q10}, {"Q0", q0}, {"Q02", q02},
                              {"Q2", q2}, {"Q12", q12}});
    }
    // Flattens the tree to two levels, with tipsters indented by two spaces. Collapsed lines are
    // listed as well, so the result tells what the tree holds and not what is unfolded.
    static QStringList lines(const QTreeWidget* t)
    {
        QStringList out;
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            out << t->topLevelItem(i)->text(0);
            for (int c = 0; c < t->topLevelItem(i)->childCount(); ++c)
                out << QStringLiteral("  ") + t->topLevelItem(i)->child(c)->text(0);
        }
        return out;
    }

    int kancl = 0, zapas = 0;
};

}  // namespace

// These functions need neither window nor database, so the test runs without the fixture.
TEST(WebTipyTexty, SharesStrengthsAndOrder)
{
    // Exact halves go to the even number: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives
    // 38. Ordinary rounding up would give 13 in the first case. A sum of zero gives 0 instead of a
    // division by zero.
    struct Podil { int count, sum, share; };
    for (const Podil& p : std::vector<Podil>{{1, 4, 25}, {2, 4, 50}, {1, 8, 12}, {3, 8, 38}, {2, 8, 25}, {1, 3, 33},
                                             {2, 3, 67}, {3, 5, 60}, {0, 0, 0}})
        EXPECT_EQ(WebTipPodil(p.count, p.sum), p.share) << p.count << "/" << p.sum;
    // The odds in the program's decimal format.
    const QString k185 = ztext::formatFloat(QStringLiteral("0.00"), 1.85);
    // The decimal separator depends on the settings in force, so both are accepted here and the
    // later texts are built from k185.
    EXPECT_TRUE(k185 == QLatin1String("1.85") || k185 == QLatin1String("1,85"));
    // A one-character outcome is padded with a space to two. The share is 3 of 5, that is 60%.
    // Odds of 0.45 and of exactly 0.5 are left out together with their separator, so the limit
    // itself does not count as odds.
    EXPECT_EQ(WebTipVysledek(QStringLiteral("1"), 3, 5, 1.85), QStringLiteral(" 1 - 3 ... 60% ... ") + k185);
    EXPECT_EQ(WebTipVysledek(QStringLiteral("02"), 1, 5, 0.45), QStringLiteral("02 - 1 ... 20%"));
    EXPECT_EQ(WebTipVysledek(QStringLiteral("0"), 1, 5, 0.5), QStringLiteral(" 0 - 1 ... 20%"));
    // The strength is shown as its distance from 3: 5 gives +2, 1 gives -2, and 3 shows nothing.
    // Values -1 and 0 show nothing either, instead of -4 and -3.
    EXPECT_EQ(WebTipTipujici(QStringLiteral("Eva"), 5, {}), QStringLiteral("Eva ... <+2>"));
    EXPECT_EQ(WebTipTipujici(QStringLiteral("Eva"), 1, {}), QStringLiteral("Eva ... <-2>"));
    EXPECT_EQ(WebTipTipujici(QStringLiteral("Eva"), 3, QStringLiteral("ok")), QStringLiteral("Eva  \"ok\""));
    // Fifty characters are the longest comment shown whole. With 51 the first fifty remain,
    // followed by three dots.
    EXPECT_EQ(WebTipTipujici(QStringLiteral("Eva"), -1, QString(50, QLatin1Char('x'))),
              QStringLiteral("Eva  \"%1\"").arg(QString(50, QLatin1Char('x'))));
    EXPECT_EQ(WebTipTipujici(QStringLiteral("Eva"), 0, QString(51, QLatin1Char('x'))),
              QStringLiteral("Eva  \"%1...\"").arg(QString(50, QLatin1Char('x'))));
    // The comparison works on the finished line texts: the larger share comes first, and at equal
    // shares outcome 0 goes before 1. A text that is no outcome line compares as equal.
    EXPECT_LT(WebTipPorovnej(QStringLiteral(" 2 - 2 ... 50%"), QStringLiteral(" 1 - 1 ... 25%")), 0);
    EXPECT_LT(WebTipPorovnej(QStringLiteral(" 0 - 1 ... 25%"), QStringLiteral(" 1 - 1 ... 25%")), 0);
    EXPECT_EQ(WebTipPorovnej(QStringLiteral("x"), QStringLiteral(" 1 - 1 ... 25%")), 0);
}

TEST_F(WebTipyOknoTest, ShowsOutcomesAndTipstersOfTheMatch)
{
    // The three odds belong to the outcomes 1, 0 and 2 in this order. The middle one is too low to
    // be shown, so the line of outcome 0 ends with its share.
    addOdds(zapas, kancl, 1, now() - 1, odds(1.85, 0.45, 3.1));
    counts(1, 0, 1, 0, 2, 0);
    TFWebTipy w;
    // The toggles are set by hand because a new window takes over the state kept from an earlier
    // one.
    w.BTipujici->setChecked(true);
    w.BSledovani->setChecked(false);
    w.Zobraz(zapas);
    EXPECT_EQ(w.Caption(), QStringLiteral("Domácí - Hosté"));
    // Four tips in all: outcome 2 has 2 of 4, so 50% and the first place; 0 and 1 have 25% each
    // and 0 goes ahead. User 0, the unknown user 34 and the tip on 10, whose count is zero, do not
    // appear.
    const QStringList expected = {
        QStringLiteral(" 2 - 2 ... 50% ... ") + ztext::formatFloat(QStringLiteral("0.00"), 3.1),
        QStringLiteral("  adam ... <-2>"),
        QStringLiteral(" 0 - 1 ... 25%"),
        QStringLiteral("  Zdeněk"),
        QStringLiteral(" 1 - 1 ... 25% ... ") + ztext::formatFloat(QStringLiteral("0.00"), 1.85),
        QStringLiteral("  Karel ... <+1>  \"%1...\"").arg(QString(50, QLatin1Char('k'))),
    };
    EXPECT_EQ(lines(w.SPrijate), expected);
    QTreeWidgetItem* karel = w.SPrijate->topLevelItem(2)->child(0);
    // The number kept with a line tells its kind: a tipster has his ID negated, an outcome has a
    // positive code. Outcome 0 is stored as 100, which keeps it apart from an item without data,
    // as that reads as 0.
    EXPECT_EQ(karel->data(0, Qt::UserRole).toInt(), -31);
    // Bold marks Karel as followed; his row in Uziv has Sledovat set.
    EXPECT_TRUE(karel->font(0).bold());
    // The tooltip has all 60 characters of the comment that the line cuts at 50. A tipster without
    // a comment gets none.
    EXPECT_EQ(karel->toolTip(0), QStringLiteral("Karel: \"%1\"").arg(QString(60, QLatin1Char('k'))));
    EXPECT_TRUE(w.SPrijate->topLevelItem(1)->child(0)->toolTip(0).isEmpty());
    EXPECT_EQ(w.SPrijate->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 2);
    EXPECT_EQ(w.SPrijate->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 100);
    EXPECT_TRUE(w.SPrijate->topLevelItem(0)->isExpanded());

    // Switching the tipsters off folds the lines and does not remove them. The followed filter
    // does remove tipsters, but the outcome lines stay, even those with nobody left under them.
    w.BTipujici->click();
    EXPECT_FALSE(w.SPrijate->topLevelItem(0)->isExpanded());
    w.BSledovani->click();
    EXPECT_EQ(lines(w.SPrijate), QStringList({expected[0], expected[2], expected[4], expected[5]}));

    w.resize(360, 280);
    w.show();
    // Lets the pending show and layout events run before the picture is taken.
    QApplication::processEvents();
    w.BTipujici->click();
    w.BSledovani->click();
    w.grab().save(TestPicture(QStringLiteral("h88-webtipy.png")));
}

TEST_F(WebTipyOknoTest, CountsOrderAndAnEmptyMatch)
{
    // Eight tips in all: 3 of 8 gives 38%, 2 of 8 gives 25% and 1 of 8 gives 12%. The two outcomes
    // with a zero count get no line, so four remain.
    counts(1, 2, 0, 0, 2, 3);
    TFWebTipy w;
    w.BSledovani->setChecked(false);
    w.Zobraz(zapas);
    ASSERT_EQ(w.SPrijate->topLevelItemCount(), 4);
    EXPECT_EQ(w.SPrijate->topLevelItem(0)->text(0), QStringLiteral("12 - 3 ... 38%"));
    EXPECT_EQ(w.SPrijate->topLevelItem(1)->text(0), QStringLiteral(" 2 - 2 ... 25%"));
    // At equal shares " 2" stands before "10", because the padding space sorts before a digit.
    EXPECT_EQ(w.SPrijate->topLevelItem(2)->text(0), QStringLiteral("10 - 2 ... 25%"));
    EXPECT_EQ(w.SPrijate->topLevelItem(3)->text(0), QStringLiteral(" 1 - 1 ... 12%"));
    EXPECT_EQ(w.SPrijate->topLevelItem(2)->child(0)->text(0), QStringLiteral("Bez uzlu ... <+2>"));

    // Without counts the tree empties on the next Zobraz, but the title stays, as the match still
    // exists. A match number that is not in the database clears the title too.
    db().exec(QStringLiteral("DELETE FROM TipyWeb"));
    w.Zobraz(zapas);
    EXPECT_EQ(w.SPrijate->topLevelItemCount(), 0);
    EXPECT_EQ(w.Caption(), QStringLiteral("Domácí - Hosté"));
    w.Zobraz(987654);
    EXPECT_TRUE(w.Caption().isEmpty());
}

TEST_F(WebTipyOknoTest, TogglesAreKeptAndClosingFreesTheWindow)
{
    {
        // The block ends the life of this window before the next one is built, so the second can
        // know the toggles just from what was kept. It then changes one of them, and the
        // registered window below must show that change.
        TFWebTipy w;
        w.BTipujici->setChecked(true);
        w.BSledovani->setChecked(true);
    }
    {
        TFWebTipy w;
        EXPECT_TRUE(w.BTipujici->isChecked());
        EXPECT_TRUE(w.BSledovani->isChecked());
        w.BSledovani->setChecked(false);
    }
    RegisterWebTipy();
    QWidget* okno = EnsureForm(WebTipyFormNumber);
    ASSERT_NE(dynamic_cast<TFWebTipy*>(okno), nullptr);
    EXPECT_FALSE(dynamic_cast<TFWebTipy*>(okno)->BSledovani->isChecked());
    okno->show();
    okno->close();
    // Closing merely schedules the deletion. No event loop runs in the test, so the deferred
    // delete is delivered by hand; without it the window would still exist at the next check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ExistingForm(WebTipyFormNumber), nullptr);
    EXPECT_TRUE(FormularNevytvoren(WebTipyFormNumber));
}

TEST_F(WebTipyOknoTest, UpdateFetchesTheTipsOfTheMatch)
{
    SoapResponder soap;
    TKlientTipu& k = KlientTipu(Ses());
    // The client is reached by reference and is not the test's own, so its settings are remembered
    // here and put back at the end.
    const TNastaveniWebTipu puvodni = k.Nastaveni();
    k.Nastav({soap.host(), QStringLiteral("KEY"), QStringLiteral("Z-1"), 3000});
    k.MuzuPrijimatUser = false;
    k.WEBIDUser = 9;
    // Links the service's codes to the local ones: kind 1 for the match, 2 for the teams, 3 for
    // the season. The reply below names the teams 701 and 702, which lead to home and away through
    // these rows.
    const int kody[4][3] = {{1, 700, zapas}, {2, 701, home}, {2, 702, away}, {3, 703, season}};
    for (const auto& r : kody)
        put(db(), "Rozp", {{"Co", r[0]}, {"PakKod", r[1]}, {"Kod", r[2]}});
    counts(1, 0, 0, 0, 1, 0);
    // The service first reports four tips sent, and the click ends in a message instead of a
    // download. With five reported, the second click goes on to fetch the tips.
    soap.reply(QStringLiteral("KolikTipu"), QStringLiteral("4"));
    TFWebTipy w;
    w.BTipujici->setChecked(true);
    w.BSledovani->setChecked(false);
    w.Zobraz(zapas);
    {
        // The responder lives just for the first click. The second click happens outside the
        // block, where no message is expected.
        DialogResponder dialogs;
        dialogs.expectMessage(QStringLiteral("jmenovitě"));
        w.SpeedButton1->click();
    }
    soap.reply(QStringLiteral("KolikTipu"), QStringLiteral("5"));
    // The name comes percent-encoded, with %E1 for á. User 36 has no row in Uziv beforehand, and
    // strength 3 adds no mark to his line.
    soap.reply(QStringLiteral("TipyKZapasu"), QStringLiteral("<match home_team=\"701\" away_team=\"702\">"
                                                             "<bet id_bet=\"1\" user_ID=\"36\" name=\"Nov%E1k\" tip=\"2\" com=\"\" sila=\"3\"/>"));
    w.SpeedButton1->click();
    // The shares stay at 1 of 2, since the counts did not change. Karel had tipped 1 and is no
    // longer under it: the fetched tips have taken the place of the earlier ones.
    EXPECT_EQ(lines(w.SPrijate), QStringList({QStringLiteral(" 1 - 1 ... 50%"), QStringLiteral(" 2 - 1 ... 50%"),
                                               QStringLiteral("  Novák")}));
    k.Nastav(puvodni);
    k.MuzuPrijimatUser = false;
    k.WEBIDUser = -1;
}

// A failed call of the service is told once, in the window's language, with what failed and why.
TEST_F(WebTipyOknoTest, ServiceFailuresAreToldWithTheirReason)
{
    TKlientTipu& k = KlientTipu(Ses());
    const TNastaveniWebTipu puvodni = k.Nastaveni();
    const QString kolik = QStringLiteral("KolikTipu");
    LoopbackHttpServer::Route useknuta;
    // The answer has a body of 400 bytes but stops after 10, so the client sees a connection that
    // breaks off in the middle of an answer.
    useknuta.body = QByteArray(400, 'x');
    useknuta.cutAfter = 10;
    // One case holds a name for the trace, the step that spoils the service, and the end of the
    // message expected for it. Broken text and a non-numeric count share one reason.
    const struct {
        const char* co;
        std::function<void(SoapResponder&)> nastav;
        const char* duvod;
    } pripady[] = {
        {"nobody listens", [](SoapResponder& r) { r.server.close(); }, "odmówił połączenia"},
        {"no answer", [&](SoapResponder& r) { r.silent(kolik); }, "nie odpowiada"},
        {"connection cut", [&](SoapResponder& r) { r.server.route(QStringLiteral("/0/KolikTipu.asmx"), useknuta); },
         "przerwał połączenie"},
        {"http error", [&](SoapResponder& r) { r.raw(kolik, 503, "busy"); }, "odpowiedział błędem HTTP 503"},
        {"no SOAP", [&](SoapResponder& r) { r.raw(kolik, 200, "hello"); }, "udzielił niewłaściwej odpowiedzi"},
        {"not a number", [&](SoapResponder& r) { r.reply(kolik, QStringLiteral("many")); }, "udzielił niewłaściwej odpowiedzi"},
    };
    TFWebTipy w;
    w.Zobraz(zapas);
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.co);
        // A new service for each pass, so a server closed or rerouted by one case cannot affect
        // the next.
        SoapResponder soap;
        // Read before the case is arranged, because the first case closes the server.
        const QString server = soap.server.host();
        k.Nastav({soap.host(), QStringLiteral("KEY"), QStringLiteral("Z-1"), 300});
        p.nastav(soap);
        k.MuzuPrijimatUser = false;
        DialogResponder dialogs;
        dialogs.expectMessage(QStringLiteral("Serwis typów: nie udało się sprawdzić liczby wysłanych typów – serwer ") + server
                              + QLatin1Char(' ') + QString::fromUtf8(p.duvod));
        w.SpeedButton1->click();
        dialogs.verify();
        // Besides the right text, there must be exactly one message, and the name of the service's
        // method must not show in it.
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_FALSE(dialogs.messageTexts().value(0).contains(kolik));
    }
    k.Nastav(puvodni);
}

namespace {
// The forum as the web tips window reaches it.
struct ZkusebniForum : QWidget, TForumTipuOkno {
    int VybranyZapas() const override { return 0; }
    bool Neodesilat() const override { return false; }
    void SmazVybranou() override {}
    void PrepisVybranou(const QString&) override {}
    // The one call whose effect is checked: it keeps the ID it was given. The other methods merely
    // satisfy the interface.
    void UkazTipujiciho(int IdWeb) override { ukazan = IdWeb; }
    int ukazan = 0;
};
}  // namespace

TEST_F(WebTipyOknoTest, DoubleClickOnATipsterOpensTheForumOnHim)
{
    counts(1, 0, 1, 0, 2, 0);
    TFWebTipy w;
    w.BSledovani->setChecked(false);
    w.Zobraz(zapas);
    QTreeWidgetItem* karel = w.SPrijate->topLevelItem(2)->child(0);
    // Without the forum nothing happens.
    w.SPrijateDblClick(karel);
    EXPECT_EQ(ExistingForm(ForumTipuFormNumber), nullptr);
    ZkusebniForum* forum = nullptr;
    // The factory also stores the pointer, so a null forum proves that no window was created.
    RegisterFormFactory(ForumTipuFormNumber, [&] { return forum = new ZkusebniForum; });
    // An outcome line carries a positive number and does not open the forum. Karel's line carries
    // -31, and the forum receives 31.
    w.SPrijateDblClick(w.SPrijate->topLevelItem(2));  // an outcome line
    EXPECT_EQ(forum, nullptr);
    w.SPrijateDblClick(karel);
    ASSERT_NE(forum, nullptr);
    EXPECT_EQ(forum->ukazan, 31);
    EXPECT_TRUE(forum->isVisible());
    // The factory refers to the local variable forum, so it has to be cleared before the test
    // ends.
    delete ExistingForm(ForumTipuFormNumber);
    OdznacFormular(ForumTipuFormNumber);
    RegisterFormFactory(ForumTipuFormNumber, {});
}
