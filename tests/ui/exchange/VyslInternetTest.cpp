// The download window: the guarded download with its stop window and access modes, the proxy
// and its dialog, the internet test, the last published update and the change list.
#include "ui/exchange/IntAkt.h"

#include "platform/ini/IniFile.h"
#include "platform/net/SecretStore.h"
#include "platform/text/Clock.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestData.h"
#include "ui/common/Rusit.h"
#include "ui/exchange/ProxySrv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The pattern repeats every 253 bytes, so byte 253 is 0 again and byte 256 is 3. As 253 does not
// divide the usual block sizes, a lost, repeated or swapped block changes the content and not just
// the length.
QByteArray viBody(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>(i % 253);
    return b;
}

// A file that cannot be opened gives a marker text, which keeps it distinct from an empty file
// when contents are compared.
QByteArray viRead(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Runs the real window against a loopback server, with a secret store held in memory and folders
// of the test's own. StahniSOubor blocks its caller but keeps handling events, so several tests
// use timers to look at the window, or press its buttons, in the middle of a download.
class VyslInternetTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        QDir().mkpath(session().Folders.Update + QStringLiteral("/250301"));
        QDir().mkpath(session().Folders.UpdatesDownload);
        // Set before the window is constructed, because the constructor already reads the proxy
        // settings from this file.
        session().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        QDir().mkpath(folder() + QStringLiteral("/Konfig"));
        session().Settings.URL = server.url(QStringLiteral("/aktualizace"));
        session().Settings.RezimAkt = 103;
        okno = std::make_unique<TVyslInternet>(session(), hesla);
        // The number appended to each address is fixed, so that the tests can compare the query
        // exactly, as e=4711.
        okno->NahodneE = [] { return 4711; };
        // Short enough for the silent server to be given up quickly, yet ten times the longest
        // pause between chunks, 40 ms, so slow but living downloads are not cut off by it.
        okno->LimitNecinnostiMs = 400;
    }
    void TearDown() override
    {
        // The window holds on to the session of the base fixture and is therefore destroyed before
        // it.
        okno.reset();
        DataTest::TearDown();
    }
    // Spreads the body over time: ten chunks 30 ms apart take about 300 ms, which leaves timers
    // room to fire during the download.
    void chunked(const QString& path, int size, int chunks = 10, int delayMs = 30)
    {
        LoopbackHttpServer::Route r;
        r.body = viBody(size);
        r.chunks = chunks;
        r.delayMs = delayMs;
        server.route(path, r);
    }
    QString aktual(const QString& rel) { return session().Folders.Update + QLatin1Char('/') + rel; }
    // Panel 0 shows the outcome, OK or KO, and panel 1 the progress while data is arriving.
    QString panel(int i) const { return okno->InfoPanel[i]->text(); }

    LoopbackHttpServer server;
    znet::MemorySecretStore hesla;
    std::unique_ptr<TVyslInternet> okno;
};

}  // namespace

// A timer samples the progress text every 5 ms while the download runs, and the collected samples
// are checked afterwards.
TEST_F(VyslInternetTest, ChunkedFileArrivesWholeWithRisingProgress)
{
    chunked(QStringLiteral("/aktualizace/tr2/liga.vsl"), 300 * 1024);
    okno->show();
    QStringList texty;
    QTimer sber;
    QObject::connect(&sber, &QTimer::timeout, [&] {
        // Only changes are recorded, so the size of the list tells how many different texts
        // followed one another.
        if (texty.isEmpty() || texty.last() != panel(1))
            texty << panel(1);
    });
    sber.start(5);
    const QString kam = aktual(QStringLiteral("250301/liga.vsl"));
    ASSERT_TRUE(okno->StahniSOubor(server.url(QStringLiteral("/aktualizace/tr2/liga.vsl")), kam));
    sber.stop();
    EXPECT_EQ(viRead(kam), viBody(300 * 1024));
    EXPECT_EQ(panel(0), QStringLiteral("OK"));
    EXPECT_TRUE(panel(1).isEmpty());
    EXPECT_EQ(server.requests().last().query, QStringLiteral("e=4711"));
    // The panel is empty around the download, and those samples have no number to check.
    texty.removeAll(QString());
    ASSERT_GE(texty.size(), 2) << texty.join(QLatin1Char('|')).toStdString();
    int predchozi = -1;
    for (const QString& t : texty) {
        ASSERT_TRUE(t.endsWith(QStringLiteral(" %)"))) << t.toStdString();
        // The part before the first space is the amount so far. It may stay the same between two
        // texts, but it must not fall; starting from -1 lets a first value of 0 pass.
        const int kb = t.section(QLatin1Char(' '), 0, 0).toInt();
        EXPECT_GE(kb, predchozi);
        predchozi = kb;
    }
    EXPECT_FALSE(okno->JsemTu);
}

// The second download is started from a timer, that is, from inside the first one's wait. It has
// to be refused at once, without disturbing the first or touching its own target file.
TEST_F(VyslInternetTest, StopBetweenChunksAndASecondDownloadMeanwhile)
{
    // About 400 ms in all, so the timer at 120 ms fires while chunks are still to come.
    chunked(QStringLiteral("/aktualizace/tr2/liga.vsl"), 200 * 1024, 10, 40);
    server.route(QStringLiteral("/other"), 200, "other");
    const QString druhy = aktual(QStringLiteral("keep.txt"));
    QFile f(druhy);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An accepted download deletes its target before fetching, so this text surviving shows that
    // the refusal comes before that step.
    f.write("kept");
    f.close();
    // Starts as true so that only the refused call can turn it false; a timer that never fired
    // would fail the test.
    bool druhyVysledek = true;
    QString tlacitko;
    bool videt = false;
    QTimer::singleShot(120, [&] {
        druhyVysledek = okno->StahniSOubor(server.url(QStringLiteral("/other")), druhy);
        // The stop window is read here, before the click, because by the time the outer call
        // returns it is hidden again.
        tlacitko = CancelBox().Tlacitko->text();
        videt = CancelBox().isVisible();
        CancelBox().TlacitkoClick();
    });
    const QString kam = aktual(QStringLiteral("250301/liga.vsl"));
    EXPECT_FALSE(okno->StahniSOubor(server.url(QStringLiteral("/aktualizace/tr2/liga.vsl")), kam));
    EXPECT_TRUE(okno->Stopnout);
    EXPECT_FALSE(QFile::exists(kam));
    EXPECT_EQ(panel(0), QStringLiteral("KO"));
    EXPECT_FALSE(druhyVysledek);
    EXPECT_EQ(viRead(druhy), "kept");
    EXPECT_TRUE(videt);
    EXPECT_EQ(tlacitko, QStringLiteral("Stop ..."));
    EXPECT_FALSE(CancelBox().isVisible());
    // The request to stop is cleared as well, so it does not carry over to the next download.
    EXPECT_FALSE(CancelBox().ZrusitStahovani);
}

// In mode 105 a failed download is still reported as a success, so there the return value says
// nothing about whether the file exists.
TEST_F(VyslInternetTest, FailedDownloadIsKOExceptInMode105AndLeavesNoFile)
{
    const QString kam = session().Folders.UpdatesDownload + QStringLiteral("/changes.dat");
    for (int rezim : {101, 103, 104, 105}) {
        SCOPED_TRACE(rezim);
        session().Settings.RezimAkt = rezim;
        // Written anew in every pass, since each mode must be seen to remove the earlier file.
        QFile old(kam);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("[Version9]\r\nNumber=9.9\r\n");
        old.close();
        const bool ok = okno->StahniSOubor(server.url(QStringLiteral("/missing")), kam);
        EXPECT_EQ(ok, rezim == 105);
        EXPECT_EQ(panel(0), rezim == 105 ? QStringLiteral("OK") : QStringLiteral("KO"));
        EXPECT_FALSE(QFile::exists(kam));  // deleted first; nothing new arrived
    }
    session().Settings.RezimAkt = 103;
    // This server accepts the request and never answers, so the 400 ms inactivity limit ends the
    // download.
    LoopbackHttpServer::Route ticho;
    ticho.silent = true;
    server.route(QStringLiteral("/silent"), ticho);
    EXPECT_FALSE(okno->StahniSOubor(server.url(QStringLiteral("/silent")), kam));
}

// The settings are followed from the dialog to the proxy object H, then to the ini file and the
// secret store, and finally to a request that goes through the proxy.
TEST_F(VyslInternetTest, ProxyFromTheDialogReachesTheDownloadAndThePasswordStaysOutOfTheIni)
{
    DialogResponder dialogs;
    // Builds a handler that fills in the dialog. The texts are captured by value, because the
    // handler runs only later, when the dialog opens.
    auto vyplnit = [](const QString& server, const QString& port) {
        return [server, port](QWidget* w) {
            auto* p = dynamic_cast<TProxy*>(w);
            EXPECT_NE(p, nullptr);
            if (!p)
                return 0;
            EXPECT_EQ(p->Port->text(), QStringLiteral("80"));
            EXPECT_FALSE(p->Server->isEnabled());
            p->Pouzit->setChecked(true);
            EXPECT_TRUE(p->Server->isEnabled());
            p->Server->setText(server);
            p->Port->setText(port);
            p->PxUserName->setText(QStringLiteral("jan"));
            p->PxPassword->setText(QStringLiteral("tajné"));
            // Cast to int because every return of a lambda without a declared type must have the
            // same type, and the early one returns 0.
            return static_cast<int>(mrOk);
        };
    };
    dialogs.expectModal(vyplnit(QStringLiteral("proxy.test"), QStringLiteral("abc")));
    dialogs.expectMessage(QStringLiteral("klíčenky"));  // the store keeps it for the run only: told once
    okno->SpeedButton1Click();
    EXPECT_EQ(okno->Proxy.Port, 80);  // "abc" keeps the old port
    ASSERT_TRUE(okno->H.has_value());
    EXPECT_EQ(okno->H->hostName(), QStringLiteral("proxy.test"));
    EXPECT_EQ(okno->H->port(), 80);
    // The second opening must show what the first one stored. Just the port is changed, so the
    // user name and password checked below have survived a round trip through the dialog.
    dialogs.expectModal([](QWidget* w) {
        auto* p = dynamic_cast<TProxy*>(w);
        EXPECT_TRUE(p && p->Pouzit->isChecked() && p->Server->text() == QStringLiteral("proxy.test"));
        if (p)
            p->Port->setText(QStringLiteral("3128"));
        return static_cast<int>(mrOk);
    });
    okno->SpeedButton1Click();
    dialogs.verify();
    EXPECT_EQ(okno->H->port(), 3128);
    EXPECT_EQ(okno->H->user(), QStringLiteral("jan"));
    EXPECT_EQ(okno->H->password(), QStringLiteral("tajné"));
    IniFile ini(session().Folders.ConfigFile);
    EXPECT_TRUE(ini.readBool(QStringLiteral("Proxy server"), QStringLiteral("Pouzit")));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Proxy server"), QStringLiteral("Port")), 3128);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Proxy server"), QStringLiteral("Ps")));
    // The raw bytes are searched for the ASCII start of the password, so the check does not depend
    // on how the accented letter would be encoded.
    EXPECT_FALSE(viRead(session().Folders.ConfigFile).contains("tajn"));
    EXPECT_EQ(hesla.read(QString::fromLatin1(KlicHeslaProxy)).value_or(QString()), QStringLiteral("tajné"));

    // The download goes through the proxy: here the loopback server stands in for it.
    okno->Proxy.Host = QStringLiteral("127.0.0.1");
    okno->Proxy.Port = server.port();
    // Fields changed directly reach H only through this call.
    okno->NastavProxy();
    server.route(QStringLiteral("/a/list.dat"), 200, "list");
    const QString kam = aktual(QStringLiteral("list.dat"));
    // Names under .test are reserved and do not resolve publicly, so the file can arrive only by
    // way of the proxy.
    ASSERT_TRUE(okno->StahniSOubor(QStringLiteral("http://files.test/a/list.dat"), kam));
    EXPECT_EQ(viRead(kam), "list");
    // A proxy is sent the full address in the request line, not just the path, and the number is
    // appended there too.
    EXPECT_EQ(server.requests().last().target, "http://files.test/a/list.dat?e=4711");
}

// An ini file with the password in the key Ps is converted when a window is constructed: the
// password goes to the secret store and the key is removed.
TEST_F(VyslInternetTest, PasswordInClearIsMovedOutOfTheIni)
{
    {
        IniFile ini(session().Folders.ConfigFile);
        ini.writeBool(QStringLiteral("Proxy server"), QStringLiteral("Pouzit"), true);
        ini.writeString(QStringLiteral("Proxy server"), QStringLiteral("Host"), QStringLiteral("proxy.test"));
        ini.writeInteger(QStringLiteral("Proxy server"), QStringLiteral("Port"), 3128);
        ini.writeString(QStringLiteral("Proxy server"), QStringLiteral("Ps"), QStringLiteral("staré"));
        ASSERT_TRUE(ini.save());
    }
    // A second window is needed, because the one from SetUp was constructed before these values
    // were written.
    TVyslInternet nove(session(), hesla);
    EXPECT_EQ(nove.Proxy.Password, QStringLiteral("staré"));
    EXPECT_EQ(nove.H->hostName(), QStringLiteral("proxy.test"));
    EXPECT_EQ(nove.H->port(), 3128);
    // A new IniFile reads the file from disk, so the removal is proved to be saved.
    EXPECT_FALSE(IniFile(session().Folders.ConfigFile).valueExists(QStringLiteral("Proxy server"), QStringLiteral("Ps")));
    EXPECT_EQ(hesla.read(QString::fromLatin1(KlicHeslaProxy)).value_or(QString()), QStringLiteral("staré"));
}

TEST_F(VyslInternetTest, InternetTestSendsVersionOccasionAndRunCount)
{
    server.route(QStringLiteral("/ind.aspx"), 200, "ok");
    EXPECT_TRUE(TestPripojeni(*okno, session(), QStringLiteral("I"), 17));
    EXPECT_EQ(server.requests().last().path, QStringLiteral("/ind.aspx"));
    EXPECT_EQ(server.requests().last().query, QStringLiteral("v=9.2.1.5I17&e=4711"));
    EXPECT_TRUE(panel(0) == QStringLiteral("OK"));
    server.close();
    EXPECT_FALSE(TestPripojeni(*okno, session(), QStringLiteral("I"), 17));
}

TEST_F(VyslInternetTest, LastPublishedUpdateIsShownInLocalTimeDarkUntilLoaded)
{
    // The shift is in days: -1/24 is minus one hour, which turns the published 9:40 into 08:40.
    session().CetToLocalShift = -1.0 / 24;  // an hour behind Central Europe
    server.route(QStringLiteral("/vysl_kdy.aspx"), 200, "2.2.2025, 9:40\r\n");
    QLabel label;
    ObnovPosledniAktualizaci(*okno, session(), &label);
    EXPECT_EQ(label.text(), QStringLiteral("08:40"));
    EXPECT_TRUE(label.styleSheet().contains(QStringLiteral("51, 51, 51")));

    // Once this stored status equals the time just fetched, 08:40, the update counts as loaded and
    // the label loses its dark style.
    IniFile stare(session().Folders.UpdatesDownload + QStringLiteral("/old_changes.dat"));
    stare.writeString(QStringLiteral("Naposledy"), QStringLiteral("status"), QStringLiteral("08:40"));
    ASSERT_TRUE(stare.save());
    QLabel nacteno;
    ObnovPosledniAktualizaci(*okno, session(), &nacteno);
    EXPECT_EQ(nacteno.text(), QStringLiteral("08:40"));
    EXPECT_TRUE(nacteno.styleSheet().isEmpty());

    // An answer that is not a date and time leaves the label as it was.
    server.route(QStringLiteral("/vysl_kdy.aspx"), 200, "<html>busy</html>");
    nacteno.setText(QStringLiteral("07:00"));
    ObnovPosledniAktualizaci(*okno, session(), &nacteno);
    EXPECT_EQ(nacteno.text(), QStringLiteral("07:00"));
}

TEST_F(VyslInternetTest, ChangeListIsThrottledAndAnnouncesANewerVersion)
{
    // Time moves only through advanceSecs(), so the waiting period is tested without waiting.
    ztext::FixedClock hodiny(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    session().Settings.AktZjistovani = 1;
    server.route(QStringLiteral("/aktualizace/updates/changes.aspx"), 200, "[Version9]\r\nNumber=9.3.0.0\r\n");
    // Counts the requests that reached the server, so a skipped fetch shows as an unchanged
    // number.
    auto stazeni = [this] {
        int n = 0;
        for (const auto& r : server.requests())
            n += r.path == QStringLiteral("/aktualizace/updates/changes.aspx");
        return n;
    };
    EXPECT_TRUE(okno->UpdateSoub(1));  // never fetched: fetched now, and 9.3.0.0 is newer
    EXPECT_EQ(stazeni(), 1);
    hodiny.advanceSecs(20);
    okno->StahniINIAkt();
    EXPECT_EQ(stazeni(), 1);
    // 180 seconds after the first fetch the list is fetched again, while 20 seconds were too few.
    hodiny.advanceSecs(160);
    server.route(QStringLiteral("/aktualizace/updates/changes.aspx"), 200, "[Version9]\r\nNumber=9.2.1.5\r\n");
    EXPECT_FALSE(okno->UpdateSoub(1));
    EXPECT_EQ(stazeni(), 2);
    EXPECT_TRUE(okno->UpdateSoub(0));  // from the download window: always true
}

// A server that keeps sending a byte now and then: the download's deadline ends it (here a
// short one), no file is left, and the reason says so.
TEST_F(VyslInternetTest, ADrippingServerIsCutOffAtTheDeadline)
{
    LoopbackHttpServer::Route kapky;
    kapky.body = viBody(200);
    kapky.chunks = 200;
    kapky.delayMs = 40;  // eight seconds in all, a byte at a time
    server.route(QStringLiteral("/aktualizace/tr2/liga.vsl"), kapky);
    // Far above the 40 ms between bytes, so the inactivity limit cannot be what ends this
    // download.
    okno->LimitNecinnostiMs = 20000;
    okno->LhutaMs = 150;
    // So high a rate that the 200 expected bytes add practically nothing to the 150 ms.
    okno->MinRychlost = 1 << 30;
    const QString kam = aktual(QStringLiteral("250301/liga.vsl"));
    EXPECT_FALSE(okno->StahniSOubor(server.url(QStringLiteral("/aktualizace/tr2/liga.vsl")), kam, 200));
    // The status tells the deadline apart from a user's stop or an HTTP error, which would also
    // return false.
    EXPECT_EQ(okno->Posledni.status, znet::DownloadStatus::TooSlow);
    EXPECT_FALSE(QFile::exists(kam));
    EXPECT_EQ(panel(0), QStringLiteral("KO"));
    EXPECT_EQ(okno->DuvodChyby(), QStringLiteral("serwer %1 przesyła dane zbyt wolno, przerwano po upływie limitu czasu")
                                      .arg(server.host()));
}

// An archive of the short update, whose size nobody knows beforehand: a server announcing 512 MB
// and dripping it is cut off at the window's ceiling, however long the announcement would allow.
TEST_F(VyslInternetTest, AnAnnouncedLengthIsCutOffAtTheCeiling)
{
    LoopbackHttpServer::Route kapky;
    kapky.body = viBody(200);
    kapky.chunks = 200;
    kapky.delayMs = 40;
    // Announces 536,870,912 bytes although the body has just 200; the caller passes no expected
    // size of its own.
    kapky.contentLength = qint64(512) << 20;
    server.route(QStringLiteral("/aktualizace/updates/book_0.mdb"), kapky);
    okno->LimitNecinnostiMs = 20000;
    okno->LhutaMs = 100;
    okno->MinRychlost = 1 << 20;
    // 512 MB divided by the rate of 1 << 20 is 512, so a deadline grown from the announcement
    // would lie far beyond these 300 ms.
    okno->StropLhutyMs = 300;
    const QString kam = session().Folders.UpdatesDownload + QStringLiteral("/book_0.dat");
    EXPECT_FALSE(okno->StahniSOubor(server.url(QStringLiteral("/aktualizace/updates/book_0.mdb")), kam));
    EXPECT_EQ(okno->Posledni.status, znet::DownloadStatus::TooSlow);
    EXPECT_FALSE(QFile::exists(kam));
}

// While the window is shown, a download without a stop window of its own can be stopped from
// the window's status bar; the button is there only meanwhile.
TEST_F(VyslInternetTest, TheShownWindowStopsADownloadFromItsStatusBar)
{
    LoopbackHttpServer::Route ticho;
    ticho.silent = true;
    server.route(QStringLiteral("/aktualizace/updates/changes.aspx"), ticho);
    // With a silent server and a limit of a minute, only the click on the button can end the call
    // in good time.
    okno->LimitNecinnostiMs = 60000;
    okno->show();
    EXPECT_FALSE(okno->BStop->isVisible());
    bool videt = false;
    // The window is the timer's context object, so the callback is dropped should the window be
    // destroyed first.
    QTimer::singleShot(100, okno.get(), [&] {
        // Both are read before the click, since BStop is hidden once the download ends. This
        // download must offer its stop in the status bar and not open the separate stop window.
        videt = okno->BStop->isVisible() && !CancelBox().isVisible();
        okno->BStop->click();
    });
    const QString kam = session().Folders.UpdatesDownload + QStringLiteral("/changes.dat");
    EXPECT_FALSE(okno->StahniSOubor(server.url(QStringLiteral("/aktualizace/updates/changes.aspx")), kam));
    EXPECT_TRUE(videt);
    EXPECT_TRUE(okno->Stopnout);
    EXPECT_FALSE(okno->BStop->isVisible());
    EXPECT_EQ(okno->DuvodChyby(), QStringLiteral("przerwano na życzenie użytkownika"));
    okno->hide();
}

// Why a download failed, for the user: nobody listening, a wrong answer.
TEST_F(VyslInternetTest, TheReasonOfAFailedDownloadNamesTheServer)
{
    const QString kam = aktual(QStringLiteral("x.dat"));
    EXPECT_FALSE(okno->StahniSOubor(server.url(QStringLiteral("/missing")), kam));
    EXPECT_EQ(okno->DuvodChyby(), QStringLiteral("serwer %1 odpowiedział błędem HTTP 404").arg(server.host()));
    server.route(QStringLiteral("/ok"), 200, "ok");
    EXPECT_TRUE(okno->StahniSOubor(server.url(QStringLiteral("/ok")), kam));
    // A success clears the reason left by the failure before it.
    EXPECT_TRUE(okno->DuvodChyby().isEmpty());
    // Taken while the server is still listening, so the last check does not ask a closed server
    // for its address.
    const QString adresa = server.url(QStringLiteral("/ok")), host = server.host();
    server.close();
    EXPECT_FALSE(okno->StahniSOubor(adresa, kam));
    EXPECT_EQ(okno->DuvodChyby(), QStringLiteral("serwer %1 odmówił połączenia").arg(host));
}
