// The web-page window with its waits and time-out, the new-version download, and the links of
// objects.
#include "platform/net/SecretStore.h"
#include "platform/ui/DataGrid.h"
#include "platform/web/WebView.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestData.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/exchange/IntAkt.h"
#include "ui/web/Odkazy.h"
#include "ui/web/wwwin.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// These tests drive the web-page window, its download button and the list of links through real
// widgets, with a loopback server wherever a page or file must really be fetched. The fixture
// swaps the browser launcher for a recorder, so tests read launched instead of starting a process,
// and OdkazyTest adds rows of the Odkazy table on top. A closed window disappears only through a
// deferred delete, which processEvents does not deliver by itself. Tests therefore call
// dropDeleted after a close and before they check that a QPointer is null or open the next window.
void dropDeleted()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class WebOknaTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterWWWInfoForms();
        RegisterOdkazyForm();
        session().Settings.CekejJak = 2;
        // With the engine off, tests look only at the address the view was given. The time-out
        // test turns it back on because it needs a load that is really pending.
        zweb::setEngineEnabled(false);
        launched.clear();
        // Records the program first and then its arguments in one flat list, so a launch with one
        // address gives exactly two entries. Returning true tells the caller that the browser
        // started.
        SpustProhlizec = [this](const QString& p, const QStringList& a, const QString&) {
            launched.append(p);
            launched.append(a);
            return true;
        };
    }
    void TearDown() override
    {
        // Windows a test left open are deleted before the base class tears down the session they
        // were built on.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("TWWWInfo") || w->inherits("TOdkazyInt"))
                delete w;
        // The open marks are kept by form number, apart from the window objects, so they are
        // cleared here or the next test would start with a form still marked as open.
        for (int n : {WWWInfoFormNumber, LiveScoreFormNumber, OdkazyIntFormNumber})
            OdznacFormular(n);
        zweb::setEngineEnabled(true);
        // These hooks can hold lambdas that capture locals of a test body by reference, so they
        // must not outlive the test.
        InovujEXE = nullptr;
        StahniSoubor = nullptr;
        DataTest::TearDown();
    }
    QStringList launched;
};

TEST_F(WebOknaTest, PagesOpenInsideOrInTheExternalBrowser)
{
    Session& S = session();
    S.Settings.UzijProhlizec = true;
    S.Settings.JakyProhlizec = QStringLiteral("/opt/browser/run");
    // The quotes and the question mark show that the address reaches the browser whole; pasted
    // into a command line it could be split or altered.
    const QString url = QStringLiteral("http://www.example.org/a?\"q\"");

    QPointer<TWWWInfo> w = NoveWebPageWindow(S);
    // This flag decides the route: with the same settings and the same address, this window shows
    // the page inside, while the one below without the flag starts the external browser and closes
    // itself.
    w->NovaVerze = true;
    w->UkazInfo(false, url);
    w->Show();
    EXPECT_EQ(w->Zobraz->url(), QUrl(url));
    EXPECT_EQ(w->Caption(), QStringLiteral("Zondal 9"));
    EXPECT_TRUE(w->PStahnout->isVisible());
    EXPECT_TRUE(launched.isEmpty());
    EXPECT_EQ(WebOkna(S).WebPageWindow, w.data());

    QPointer<TWWWInfo> v = NoveWebPageWindow(S);
    v->Show();
    v->UkazInfo(false, url);
    dropDeleted();
    EXPECT_EQ(launched, (QStringList{QStringLiteral("/opt/browser/run"), url}));   // the URL is one argument
    EXPECT_TRUE(v.isNull());
    EXPECT_FALSE(FormularVytvoren(WWWInfoFormNumber));   // closing any general window unmarks 60

    // Without the external browser a link shows inside, its address as the caption.
    S.Settings.UzijProhlizec = false;
    w->URL = QStringLiteral("www.example.org/klub");
    w->UkazURL();
    EXPECT_EQ(w->Zobraz->url(), QUrl(QStringLiteral("http://www.example.org/klub")));
    EXPECT_EQ(w->Caption(), QStringLiteral("www.example.org/klub"));
}

// A page that never finishes counts as loaded at the time-out in the general window; in the
// live-score window a download start arms nothing.
TEST_F(WebOknaTest, ThePageTimeOutMarksTheGeneralWindowLoaded)
{
    zweb::setEngineEnabled(true);
    LoopbackHttpServer server;
    LoopbackHttpServer::Route silent;
    silent.silent = true;
    server.route(QStringLiteral("/never"), silent);
    TWWWInfo* w = NoveWebPageWindow(session());
    w->Show();
    // Shortened before Jdi starts the timer, so the time-out comes after 400 ms; the limit of
    // 10000 ms below leaves ample room for a slow machine.
    w->Cas->setInterval(400);
    w->Jdi(server.url(QStringLiteral("/never")));
    EXPECT_FALSE(w->Stazeno);
    EXPECT_TRUE(w->Cas->isActive());
    QElapsedTimer t;
    t.start();
    // Blocks until the page counts as loaded. The server stays silent, so only the timer can set
    // Stazeno here.
    CekejNaStranku(session());
    EXPECT_TRUE(w->Stazeno);
    EXPECT_FALSE(w->Cas->isActive());
    EXPECT_LT(t.elapsed(), 10000);

    auto* live = new TWWWInfo(session(), true);
    // The window is built directly with the constructor, so the test marks its number itself;
    // closing it must then clear this mark and leave the general window's mark alone.
    OznacFormular(LiveScoreFormNumber);
    live->IDTiketu = 7;
    live->Show();
    live->ZobrazDownloadBegin();
    EXPECT_FALSE(live->Cas->isActive());
    EXPECT_EQ(WebOkna(session()).LiveScoreWindow, live);
    live->Close();
    dropDeleted();
    EXPECT_FALSE(FormularVytvoren(LiveScoreFormNumber));
    EXPECT_TRUE(FormularVytvoren(WWWInfoFormNumber));
}

TEST_F(WebOknaTest, ClosingTheWindowEndsTheWaitAtOnce)
{
    QPointer<TWWWInfo> w = NoveWebPageWindow(session());
    w->Show();
    w->Stazeno = false;   // a load that would never end
    // The close fires while CekejNaStranku is waiting, so the wait has to keep processing events.
    // Passing w as the context cancels the timer if the window is gone first.
    QTimer::singleShot(100, w, [w] { w->Close(); });
    QElapsedTimer t;
    t.start();
    CekejNaStranku(session());
    EXPECT_LT(t.elapsed(), 3000);
    // The mark is gone as soon as the window closes, while the object itself lives until the
    // deferred delete runs.
    EXPECT_FALSE(FormularVytvoren(WWWInfoFormNumber));
    dropDeleted();
    EXPECT_TRUE(w.isNull());
}

// The new-version button downloads the program file from the update server and hands it over.
TEST_F(WebOknaTest, NewVersionIsDownloadedAndHandedToTheUpdate)
{
    LoopbackHttpServer server;
    server.route(QStringLiteral("/update/_zondal9.exe"), 200, "MZ new program");
    // Plain http only to the loopback host; a bare host name means https.
    session().Settings.URL = QStringLiteral("http://") + server.host();
    znet::MemorySecretStore hesla;
    TVyslInternet klient(session(), hesla);
    // Connects the button to a real client, so the request travels over HTTP to the loopback
    // server. The client is captured by reference and must exist for each click below.
    StahniSoubor = [&klient](const QString& a, const QString& s) { return klient.StahniSOubor(a, s); };
    QStringList installed;
    InovujEXE = [&installed](const QString& kde) { installed.append(kde); };

    TWWWInfo* w = NoveWebPageWindow(session());
    w->NovaVerze = true;
    w->Show();
    ASSERT_TRUE(w->BStahnout->isEnabled());
    DialogResponder r;
    r.expectMessage(QStringLiteral("Chcete novou verzi stahnout a nainstalovat?"), mrYes);
    w->BStahnout->click();
    // The update hook receives the folder, not the path of the file; the file is expected inside
    // that folder under its server name.
    EXPECT_EQ(installed, QStringList{session().Folders.Update});
    QFile f(session().Folders.Update + QStringLiteral("/_zondal9.exe"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("MZ new program"));
    f.close();

    // The same path now answers 404. The question still comes first, then the error message, and
    // the hook is not called again, so installed stays at one entry.
    server.route(QStringLiteral("/update/_zondal9.exe"), 404, "gone");
    TWWWInfo* v = NoveWebPageWindow(session());
    v->NovaVerze = true;
    v->Show();
    r.expectMessage(QStringLiteral("Chcete novou verzi"), mrYes);
    r.expectMessage(QStringLiteral("CHYBA - nelze stahnout soubor"));
    v->BStahnout->click();
    EXPECT_EQ(installed.size(), 1);
    r.verify();

    InovujEXE = nullptr;   // without the update window the button waits
    TWWWInfo* x = NoveWebPageWindow(session());
    x->NovaVerze = true;
    x->Show();
    EXPECT_FALSE(x->BStahnout->isEnabled());
}

class OdkazyTest : public WebOknaTest {
protected:
    // Adds a link to the object given by the pair Co and Kod. It is not the default unless the
    // test asks for it.
    int link(int co, int kod, const char* url, bool def = false)
    {
        return put(db(), "Odkazy", {{"Co", co}, {"Kod", kod}, {"Popis", "odkaz"}, {"URL", url}, {"Default", def}}, "ID");
    }
    // The cast gives null if the opened window is of another type.
    TOdkazyInt* links() { return dynamic_cast<TOdkazyInt*>(EnsureLinksWindow()); }
};

TEST_F(OdkazyTest, TheDefaultLinkOpensAtOnce)
{
    // Two rows belong to object 1/5 and the second is its default. The default of 1/6 is there to
    // show that both Co and Kod select the rows: the list must hold 2 records, not 3.
    link(1, 5, "a.example/first");
    link(1, 5, "b.example/second", true);
    link(1, 6, "c.example/other", true);
    TOdkazyInt* o = links();
    ASSERT_NE(o, nullptr);
    o->Co = 1;
    o->Kod = 5;
    o->Titul = QStringLiteral("Sparta");
    o->Zobraz(true);
    TWWWInfo* w = WebOkna(session()).WebPageWindow;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Zobraz->url(), QUrl(QStringLiteral("http://b.example/second")));
    EXPECT_TRUE(w->isVisible());
    // The web window remembers which object its page came from, and its links panel is visible for
    // such a page.
    EXPECT_EQ(w->ExtOdkazCo, 1);
    EXPECT_EQ(w->ExtOdkazKod, 5);
    EXPECT_TRUE(w->PanOdkaz->isVisible());
    EXPECT_FALSE(o->isVisible());   // the object has links: the list stays hidden
    EXPECT_EQ(o->Caption(), QStringLiteral("Odkazy na Internet - Sparta"));
    EXPECT_EQ(o->Mriz->recordCount(), 2);

    // "Změna odkazu" brings the list back.
    o->Close();
    w->SpeedButton2->click();
    EXPECT_TRUE(o->isVisible());
}

TEST_F(OdkazyTest, AnObjectWithoutLinksShowsTheEmptyList)
{
    // A default link of a neighbouring object, which must neither open nor appear in the list for
    // 1/5.
    link(1, 6, "c.example/other", true);
    TOdkazyInt* o = links();
    o->Co = 1;
    o->Kod = 5;
    o->Zobraz(true);
    EXPECT_TRUE(o->isVisible());
    EXPECT_EQ(o->Mriz->recordCount(), 0);
    EXPECT_TRUE(WebOkna(session()).WebPageWindow.isNull());
    o->BitBtn1->click();   // nothing to open
    EXPECT_TRUE(WebOkna(session()).WebPageWindow.isNull());
}

TEST_F(OdkazyTest, AddressesAreStoredWithoutHttpAndFinalSlashAndDeletedOnYes)
{
    TOdkazyInt* o = links();
    o->Co = 4;
    o->Kod = 9;
    o->Zobraz(false);
    const std::pair<const char*, const char*> cases[] = {
        {"http://www.example.org/klub/", "www.example.org/klub"},
        {"https://a.example/b/", "https://a.example/b"},
        {"ftp://x/http://y", "ftp://x/http://y"},
    };
    for (const auto& [typed, stored] : cases) {
        // The rows go through the window's own dataset, not through link(), so that its rules on
        // posting apply. Co and Kod are not set here, yet the query finds the row under 4/9, so
        // the window supplies them.
        o->TOdk.append();
        o->TOdk.field(QStringLiteral("Popis")).setString(QStringLiteral("Stránky klubu"));
        o->TOdk.field(QStringLiteral("URL")).setString(QString::fromUtf8(typed));
        ASSERT_TRUE(o->TOdk.post());
        // The highest ID comes first, so scalar reads the row just posted.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT URL FROM Odkazy WHERE Co = 4 AND Kod = 9 ORDER BY ID DESC")).toString(),
                  QString::fromUtf8(stored));
    }
    EXPECT_EQ(count(QStringLiteral("Odkazy"), QStringLiteral("Co = 4 AND Kod = 9")), 3);
    o->Mriz->refresh();
    o->Mriz->setCurrentRecord(0);
    DialogResponder r;
    // Answering No must leave all 3 rows; the same click answered Yes removes just one.
    r.expectMessage(QStringLiteral("Opravdu chcete vymazat odkaz?"), mrNo);
    o->BitBtn2->click();
    EXPECT_EQ(count(QStringLiteral("Odkazy")), 3);
    r.expectMessage(QStringLiteral("Opravdu chcete vymazat odkaz?"), mrYes);
    o->BitBtn2->click();
    EXPECT_EQ(count(QStringLiteral("Odkazy")), 2);
    o->resize(576, 204);
    o->grab().save(TestPicture(QStringLiteral("odkazy.png")));
}

TEST_F(OdkazyTest, TheExternalBrowserOpensTheLinkAndTheWebWindowCloses)
{
    session().Settings.UzijProhlizec = true;
    session().Settings.JakyProhlizec = QStringLiteral("/usr/bin/browser");
    link(3, 2, "www.example.org/hrac", true);
    TOdkazyInt* o = links();
    o->Co = 3;
    o->Kod = 2;
    o->Zobraz(true);
    dropDeleted();
    EXPECT_EQ(launched, (QStringList{QStringLiteral("/usr/bin/browser"), QStringLiteral("www.example.org/hrac")}));
    EXPECT_TRUE(WebOkna(session()).WebPageWindow.isNull());
}

}  // namespace

namespace {

TEST_F(OdkazyTest, OnlyWebAddressesOpen)
{
    session().Settings.UzijProhlizec = true;
    session().Settings.JakyProhlizec = QStringLiteral("/usr/bin/browser");
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"www.example.org/a", true},        {"https://example.org/b", true},   {"HTTP://example.org/c", true},
        {"www.example.org:8080/d", true},   {"file:///etc/passwd", false},     {"javascript:alert(1)", false},
        {"ftp://example.org/e", false},     {"mailto:x@example.org", false},
    };
    int kod = 100;
    for (const auto& c : cases) {
        // A fresh Kod in each round gives the object a single link, so rows from earlier rounds
        // cannot be chosen.
        link(3, ++kod, c.url, true);
        launched.clear();
        TOdkazyInt* o = links();
        o->Co = 3;
        o->Kod = kod;
        DialogResponder r;
        // The refusal message is expected only for the blocked addresses.
        if (!c.opens)
            r.expectMessage(QStringLiteral("nebude otevřen"), mrOk);
        o->Zobraz(true);
        EXPECT_EQ(!launched.isEmpty(), c.opens) << c.url;
        dropDeleted();
    }
}

// The hidden links panel reads its table only when shown; the window comes back where it was left.
TEST_F(WebOknaTest, LinksPanelReadsItsTableWhenShownAndThePlacementIsKept)
{
    // Points the settings file into the test's folder, so the placement is kept apart from other
    // tests.
    session().Folders.ConfigFile = folder() + QStringLiteral("/Zondal9.INI");
    put(db(), "WebLinks", {{"Sout", 7}, {"URL", "https://liga.example/tabulka"}});
    TWWWInfo* w = NoveWebPageWindow(session());
    w->Show();
    EXPECT_FALSE(w->PLinks->isVisible());
    EXPECT_FALSE(w->TabLinks.active());
    // Showing the panel is what opens TabLinks; until then the table stays closed.
    w->PLinks->setVisible(true);
    ASSERT_TRUE(w->TabLinks.active());
    EXPECT_EQ(w->DBGrid1->recordCount(), 1);
    EXPECT_EQ(w->DBGrid1->rawText(0, 1), QStringLiteral("https://liga.example/tabulka"));

    w->setGeometry(40, 60, 640, 480);
    w->Close();
    // The first window is really gone before the second is made, so the position can only come
    // from what was saved.
    dropDeleted();
    TWWWInfo* v = NoveWebPageWindow(session());
    v->Show();
    EXPECT_EQ(v->geometry().topLeft(), QPoint(40, 60));
    EXPECT_EQ(v->size(), QSize(640, 480));
    v->Close();
    dropDeleted();
}

}  // namespace
