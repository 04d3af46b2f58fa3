// The main window's update commands: enabled once the update service is there, and the short
// update run through the real download window against a loopback service.
#include "HlavniOkno.h"

#include "domain/exchange/ZkracenaAkt.h"
#include "platform/archive/RarStore.h"
#include "platform/ini/IniFile.h"
#include "platform/net/SecretStore.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/AktVysl.h"
#include "ui/exchange/IntAkt.h"
#include "ui/exchange/PrAkt.h"
#include "ui/odds/OddsWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Tests that drive the main window's update buttons through hooks. SluzbaAktualizaci, XMLKursy and
// the form registry belong to the whole process, so SetUp remembers the two hooks, TearDown puts
// them back, and the windows a test registered are unregistered.
class UvodniAktualizaceTest : public HlavniOknoTest {
protected:
    void SetUp() override
    {
        HlavniOknoTest::SetUp();
        staraSluzba = SluzbaAktualizaci;
        staryXml = XMLKursy;
        // The update window only where a test registers it (a whole program's start registers it).
        RegisterFormFactory(AktualizaceVysledkuFormNumber, {});
    }
    void TearDown() override
    {
        // The test body's locals are gone by now, and the hooks it set may still refer to them.
        // They are replaced before the base class takes the main window down.
        SluzbaAktualizaci = staraSluzba;
        XMLKursy = staryXml;
        RegisterFormFactory(VyslInternetFormNumber, {});
        // The factory has just been emptied, so nothing can create the window anew once this one
        // is gone. Deleting null is harmless when the test made none.
        delete ExistingForm(VyslInternetFormNumber);
        RegisterFormFactory(AktualizaceVysledkuFormNumber, {});
        HlavniOknoTest::TearDown();
    }
    // False also when no such button exists, so a name is proved right only by a check that
    // expects true.
    bool zapnuto(const char* jmeno)
    {
        auto* b = uvod->findChild<QAbstractButton*>(QString::fromLatin1(jmeno));
        return b && b->isEnabled();
    }
    // The button must exist. Qt ignores click() on a disabled one, so a button that was not
    // enabled shows up as a missing call.
    void klikni(const char* jmeno) { uvod->findChild<QAbstractButton*>(QString::fromLatin1(jmeno))->click(); }

    TSluzbaAktualizaci staraSluzba;
    std::function<void()> staryXml;
};

}  // namespace

TEST_F(UvodniAktualizaceTest, UpdateButtonsFollowTheServiceAndRunIt)
{
    SluzbaAktualizaci.ZjistiUpdates = nullptr;
    XMLKursy = nullptr;
    // The buttons do not watch the hooks: their state is worked out when PovolPrikazy runs, so it
    // is called after each change.
    uvod->PovolPrikazy();
    for (const char* j : {"BAktVse", "BZkracena", "SpeedButton10", "LMDButton2"})
        EXPECT_FALSE(zapnuto(j)) << j;

    QStringList volano;
    SluzbaAktualizaci.ZjistiUpdates = [&volano](bool v) { volano << QStringLiteral("zkracena %1").arg(v); };
    SluzbaAktualizaci.VyprazdniChciNacist = [&volano] { volano << QStringLiteral("vyprazdni"); };
    XMLKursy = [&volano] { volano << QStringLiteral("kurzy"); };
    uvod->PovolPrikazy();
    for (const char* j : {"BAktVse", "BZkracena", "SpeedButton10", "LMDButton2"})
        EXPECT_TRUE(zapnuto(j)) << j;
    klikni("BZkracena");
    klikni("SpeedButton10");
    klikni("LMDButton2");
    // Three clicks make four calls. VyprazdniChciNacist comes before the second update and not
    // after it, and the true passed to the update hook prints as 1.
    EXPECT_EQ(volano, (QStringList{QStringLiteral("zkracena 1"), QStringLiteral("vyprazdni"),
                                   QStringLiteral("zkracena 1"), QStringLiteral("kurzy")}));
}

TEST_F(UvodniAktualizaceTest, ShortUpdateRunsThroughTheDownloadWindow)
{
    LoopbackHttpServer server;
    znet::MemorySecretStore hesla;
    RegisterVyslInternet(hesla);
    Ses().Settings.URL = server.url(QStringLiteral("/aktualizace"));
    const QString zmeny = dir.path() + QStringLiteral("/zmeny.ini");
    {
        IniFile ini(zmeny);
        // A quarter of a day is 6:00, the same moment as the Latest text on the next line.
        ini.writeDateTime(QStringLiteral("Results"), QStringLiteral("When"), day(2023, 9, 25) + 0.25);
        ini.writeString(QStringLiteral("Update"), QStringLiteral("Latest"), QStringLiteral("25.9.2023 6:00"));
        ini.save();
    }
    QFile f(zmeny);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    server.route(QStringLiteral("/aktualizace/updates/changes.aspx"), 200, f.readAll());
    // The answer is an archive with one file inside, whatever the .mdb in the address suggests.
    server.route(QStringLiteral("/aktualizace/updates/resultsD.mdb"), 200,
                 zarch::StoredRar({{QStringLiteral("resultsD.rsl"), QByteArray(160, '\0')}}));
    server.route(QStringLiteral("/aktualizace/updates/book_0.mdb"), 200,
                 zarch::StoredRar({{QStringLiteral("xbook_0.odds"), QByteArray()}}));

    // Returns when the whole run is over, so the labels can be checked at once.
    uvod->ZjistiUpdates(true);
    ASSERT_NE(uvod->PrubehAkt, nullptr);
    EXPECT_EQ(uvod->PrubehAkt->findChild<QLabel*>(QStringLiteral("CoTed"))->text(), QStringLiteral("Hotovo"));
    EXPECT_EQ(uvod->PrubehAkt->findChild<QLabel*>(QStringLiteral("TXTVysledku"))->text(), QStringLiteral("0"));
    EXPECT_FALSE(uvod->NeaktualizujUvodniOkno);
    // After a good run the change list is kept as old_changes.dat. Both its date and its Latest
    // text must arrive there; 1e-6 of a day is under a tenth of a second.
    const IniFile old(Ses().Folders.UpdatesDownload + QStringLiteral("/old_changes.dat"));
    EXPECT_NEAR(old.readDateTime(QStringLiteral("Results"), QStringLiteral("When"), 0), day(2023, 9, 25) + 0.25, 1e-6);
    EXPECT_EQ(old.readString(QStringLiteral("Update"), QStringLiteral("Latest")), QStringLiteral("25.9.2023 6:00"));
    QStringList cesty;
    for (const auto& r : server.requests())
        cesty << r.path;
    EXPECT_TRUE(cesty.contains(QStringLiteral("/aktualizace/updates/resultsD.mdb")));
    EXPECT_TRUE(cesty.contains(QStringLiteral("/aktualizace/updates/book_0.mdb")));
    uvod->PrubehAkt->close();
}

// A service nobody answers for: the progress window ends saying what was not fetched and why,
// once, and nothing goes to the console on the way.
TEST_F(UvodniAktualizaceTest, AnUnreachableServiceIsToldInTheProgressWindow)
{
    LoopbackHttpServer server;
    znet::MemorySecretStore hesla;
    RegisterVyslInternet(hesla);
    Ses().Settings.URL = server.url(QStringLiteral("/aktualizace"));
    const QString host = server.host();
    // Starting the server and then closing it gives an address with a real port where nothing
    // listens any more, so the connection is refused. The host is read before that.
    server.close();
    LogCapture log;
    uvod->ZjistiUpdates(true);
    ASSERT_NE(uvod->PrubehAkt, nullptr);
    // The step label ends at Hotovo even though nothing was fetched; the failure is told in
    // Zprava.
    EXPECT_EQ(uvod->PrubehAkt->findChild<QLabel*>(QStringLiteral("CoTed"))->text(), QStringLiteral("Hotovo"));
    EXPECT_EQ(uvod->PrubehAkt->findChild<QLabel*>(QStringLiteral("Zprava"))->text(),
              QStringLiteral("Nie udało się pobrać listy zmian, wyników i oferty: serwer %1 odmówił połączenia.").arg(host));
    EXPECT_EQ(uvod->PrubehAkt->SeznKancl->count(), 1);
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(QLatin1Char('\n')).toStdString();
    uvod->PrubehAkt->close();
}

// The progress window's stop ends the download that runs, not only the steps after it.
TEST_F(UvodniAktualizaceTest, TheProgressWindowsStopEndsARunningDownload)
{
    LoopbackHttpServer server;
    znet::MemorySecretStore hesla;
    RegisterVyslInternet(hesla);
    Ses().Settings.URL = server.url(QStringLiteral("/aktualizace"));
    LoopbackHttpServer::Route ticho;
    // A silent route gets the request and sends no answer, so the download hangs until something
    // ends it.
    ticho.silent = true;
    server.route(QStringLiteral("/aktualizace/updates/changes.aspx"), ticho);
    server.route(QStringLiteral("/aktualizace/updates/resultsD.mdb"), ticho);
    auto* v = EnsureFormAs<TVyslInternet>(VyslInternetFormNumber);
    ASSERT_NE(v, nullptr);
    // A minute of silence is allowed, so the click after 100 ms ends the download and not the
    // inactivity limit.
    v->LimitNecinnostiMs = 60000;
    // Set before ZjistiUpdates, which does not return while the download runs; the timer fires
    // from the event loop inside it. PrubehAkt is read at the click, when the window exists.
    QTimer::singleShot(100, uvod.get(), [this] { uvod->PrubehAkt->SpeedButton2->click(); });
    uvod->ZjistiUpdates(true);
    EXPECT_TRUE(v->Stopnout);
    EXPECT_NE(uvod->PrubehAkt->findChild<QLabel*>(QStringLiteral("CoTed"))->text(), QStringLiteral("Hotovo"));
    QStringList cesty;
    for (const auto& r : server.requests())
        cesty << r.path;
    // A stopped run must not go on to ask for the offer.
    EXPECT_FALSE(cesty.contains(QStringLiteral("/aktualizace/updates/book_0.mdb")));
    uvod->PrubehAkt->close();
}

// "Nowa wersja" asks the service and says what it answered: no newer version, or why the change
// list could not be fetched, in the words of the short update. The button stays for another try.
TEST_F(UvodniAktualizaceTest, NewVersionSaysWhatTheServiceAnswered)
{
    LoopbackHttpServer server;
    znet::MemorySecretStore hesla;
    RegisterVyslInternet(hesla);
    SluzbaAktualizaci.PovolNovouVerzi = [this](bool p) { uvod->BNovaVerze->setEnabled(p); };
    uvod->PovolPrikazy();
    Ses().Settings.URL = server.url(QStringLiteral("/aktualizace"));
    ASSERT_TRUE(uvod->BNovaVerze->isEnabled());

    // The same number as the running version, so it does not count as newer.
    server.route(QStringLiteral("/aktualizace/updates/changes.aspx"), 200, "[Version9]\r\nNumber=9.2.1.5\r\n");
    responder.expectMessage(QStringLiteral("Nie znaleziono nowszej wersji programu."));
    uvod->BNovaVerze->click();
    responder.verify();
    EXPECT_TRUE(uvod->BNovaVerze->isEnabled());

    const QString host = server.host();
    server.close();
    responder.expectMessage(QStringLiteral("Nie udało się pobrać listy zmian: serwer %1 odmówił połączenia.").arg(host));
    uvod->BNovaVerze->click();
    responder.verify();
    EXPECT_TRUE(uvod->BNovaVerze->isEnabled());
}

// After "Wsz." with a service that does not answer, the progress window that says why is in
// front of the update window that opens with it.
TEST_F(UvodniAktualizaceTest, TheReasonOfAFailedFullUpdateIsInFrontOfTheUpdateWindow)
{
    LoopbackHttpServer server;
    znet::MemorySecretStore hesla;
    RegisterVyslInternet(hesla);
    // SetUp emptied this factory, so the update window has to be registered here for BAktVse to
    // open it.
    RegisterAktualizaceVysledku({});
    SluzbaAktualizaci.ZjistiUpdates = [this](bool v) { uvod->ZjistiUpdates(v); };
    Ses().Settings.URL = server.url(QStringLiteral("/aktualizace"));
    server.close();
    uvod->PovolPrikazy();
    uvod->show();
    QApplication::processEvents();
    klikni("BAktVse");
    QApplication::processEvents();
    auto* akt = ExistingForm(AktualizaceVysledkuFormNumber);
    ASSERT_NE(akt, nullptr);
    ASSERT_NE(uvod->PrubehAkt, nullptr);
    EXPECT_TRUE(akt->isVisible());
    EXPECT_TRUE(uvod->PrubehAkt->isVisible());
    EXPECT_TRUE(uvod->PrubehAkt->findChild<QLabel*>(QStringLiteral("Zprava"))->text().startsWith(
        QStringLiteral("Nie udało się pobrać")));
    // A single window of the program is active at a time, so the active one is taken as the one in
    // front. The events processed after the click let the activation take effect.
    EXPECT_TRUE(uvod->PrubehAkt->isActiveWindow());
    EXPECT_FALSE(akt->isActiveWindow());
    uvod->PrubehAkt->close();
    akt->close();
    // TearDown deletes only the download window, so this one is deleted by the test.
    delete akt;
}
