// The main window's update commands: enabled once the update service is there, and the short
// update run through the real download window against a loopback service.
#include "HlavniOkno.h"

#include "domain/exchange/ZkracenaAkt.h"
#include "platform/archive/RarStore.h"
#include "platform/ini/IniFile.h"
#include "platform/net/SecretStore.h"
#include "support/LoopbackHttpServer.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/IntAkt.h"
#include "ui/exchange/PrAkt.h"
#include "ui/odds/OddsWindows.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

class UvodniAktualizaceTest : public HlavniOknoTest {
protected:
    void SetUp() override
    {
        HlavniOknoTest::SetUp();
        staraSluzba = SluzbaAktualizaci;
        staryXml = XMLKursy;
    }
    void TearDown() override
    {
        SluzbaAktualizaci = staraSluzba;
        XMLKursy = staryXml;
        RegisterFormFactory(VyslInternetFormNumber, {});
        delete ExistingForm(VyslInternetFormNumber);
        HlavniOknoTest::TearDown();
    }
    bool zapnuto(const char* jmeno)
    {
        auto* b = uvod->findChild<QAbstractButton*>(QString::fromLatin1(jmeno));
        return b && b->isEnabled();
    }
    void klikni(const char* jmeno) { uvod->findChild<QAbstractButton*>(QString::fromLatin1(jmeno))->click(); }

    TSluzbaAktualizaci staraSluzba;
    std::function<void()> staryXml;
};

}  // namespace

TEST_F(UvodniAktualizaceTest, UpdateButtonsFollowTheServiceAndRunIt)
{
    SluzbaAktualizaci.ZjistiUpdates = nullptr;
    XMLKursy = nullptr;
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
        ini.writeDateTime(QStringLiteral("Results"), QStringLiteral("When"), day(2023, 9, 25) + 0.25);
        ini.writeString(QStringLiteral("Update"), QStringLiteral("Latest"), QStringLiteral("25.9.2023 6:00"));
        ini.save();
    }
    QFile f(zmeny);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    server.route(QStringLiteral("/aktualizace/updates/changes.aspx"), 200, f.readAll());
    server.route(QStringLiteral("/aktualizace/updates/resultsD.mdb"), 200,
                 zarch::StoredRar({{QStringLiteral("resultsD.rsl"), QByteArray(160, '\0')}}));
    server.route(QStringLiteral("/aktualizace/updates/book_0.mdb"), 200,
                 zarch::StoredRar({{QStringLiteral("xbook_0.odds"), QByteArray()}}));

    uvod->ZjistiUpdates(true);
    ASSERT_NE(uvod->PrubehAkt, nullptr);
    EXPECT_EQ(uvod->PrubehAkt->findChild<QLabel*>(QStringLiteral("CoTed"))->text(), QStringLiteral("Hotovo"));
    EXPECT_EQ(uvod->PrubehAkt->findChild<QLabel*>(QStringLiteral("TXTVysledku"))->text(), QStringLiteral("0"));
    EXPECT_FALSE(uvod->NeaktualizujUvodniOkno);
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
