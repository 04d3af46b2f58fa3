// The live ticket check in the live-score window: Livesport and Synot Tip pages served by the
// loopback server, the items' states written, the messages shown and the check re-armed.
#include "domain/web/LiveTiket.h"
#include "platform/web/WebView.h"
#include "store/Nastaveni.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "support/TestPaths.h"
#include "ui/FormRegistry.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/web/wwwin.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

// The ticket window as the live check reaches it: its current ticket and its recomputations.
class LiveFakeTikety : public QWidget, public TSeznamTiketuOkno {
public:
    int kod = 0;
    int spocti = 0;
    void NastavBDnes(bool) override {}
    int KodAktTiketu() override { return kod; }
    void SpoctiTiket(bool vse) override
    {
        if (vse)
            ++spocti;
    }
};

class LiveTiketTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterWWWInfoForms();
        auto page = [](const char* name) {
            LoopbackHttpServer::Route r;
            r.file = FixturePath(QStringLiteral("web/") + QLatin1String(name));
            r.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return r;
        };
        server.route(QStringLiteral("/livesport"), page("livesport.htm"));
        server.route(QStringLiteral("/livesport/frame.htm"), page("livesport-frame.htm"));
        server.route(QStringLiteral("/synot"), page("synot-live.htm"));
        tikety = new LiveFakeTikety;
        RegisterFormFactory(SeznamTiketuFormNumber, [this] { return tikety; });
        EnsureForm(SeznamTiketuFormNumber);
        OznacFormular(SeznamTiketuFormNumber);
        live = new TWWWInfo(session(), true);
        OznacFormular(LiveScoreFormNumber);
        live->IDTiketu = ticket;
        live->PanTiket->setVisible(true);
        live->resize(1280, 800);
        live->Show();
    }
    void TearDown() override
    {
        delete live;
        delete tikety;
        for (int n : {WWWInfoFormNumber, LiveScoreFormNumber, SeznamTiketuFormNumber})
            OdznacFormular(n);
        RegisterFormFactory(SeznamTiketuFormNumber, {});
        DataTest::TearDown();
    }
    void open(const char* path, int source)
    {
        session().Settings.LiveTiket = source;
        live->Zobraz->navigate(server.url(QLatin1String(path)));
        ASSERT_TRUE(live->Zobraz->waitForLoad());
    }
    // An item of the live ticket, entry k of the window's tables.
    int item(int k, const char* game, const char* tip, int vyslo = 0)
    {
        const int kod = put(data->DBTikety, "TikZapas",
                            {{"ZTIKETU", ticket}, {"DOMACI", QStringLiteral("Dom%1").arg(k)},
                             {"HOSTE", QStringLiteral("Hos%1").arg(k)}, {"Tip", tip}, {"TypSazky", 1}},
                            "KODUDALOSTI");
        live->TikIDSS[k] = QLatin1String(game);
        live->TikChci[k] = QLatin1String(tip);
        live->TikZobraz[k] = QLatin1String(tip);
        live->TikZapTiket[k] = kod;
        live->TikVyslo[k] = uint8_t(vyslo);
        live->KolikID = std::max(live->KolikID, k);
        return kod;
    }
    QString stav(int kod)
    {
        return data->DBTikety.scalar(QStringLiteral("SELECT STAV FROM TikZapas WHERE KODUDALOSTI = ?"), {kod}).toString();
    }
    static constexpr int ticket = 7;
    LoopbackHttpServer server;
    LiveFakeTikety* tikety = nullptr;
    TWWWInfo* live = nullptr;
};

TEST_F(LiveTiketTest, LivesportMarksItemsAndRepeatsWhileOneIsOpen)
{
    open("/livesport", 1);
    const int pen10 = item(1, "g_1_AAA", "10");
    const int konec = item(2, "g_1_BBB", "12");
    const int bezi = item(3, "g_1_CCC", "1");
    const int hotovo = item(4, "g_1_DDD", "2", LiveVyslo);   // final already: never changed
    tikety->kod = ticket;
    live->KontrolaTik();
    EXPECT_EQ(stav(pen10), QStringLiteral("A"));
    EXPECT_EQ(live->TikVyslo[1], LiveVyslo);
    EXPECT_EQ(stav(konec), QStringLiteral("A"));
    EXPECT_EQ(stav(bezi), QStringLiteral("0"));
    EXPECT_EQ(live->TikVyslo[3], LiveNevychazi);
    EXPECT_EQ(stav(hotovo), QString());
    EXPECT_EQ(live->TikVyslo[4], LiveVyslo);
    EXPECT_EQ(live->AA->text(), QStringLiteral("\nDom3-Hos3 0:2 (1) ...  2. poločas"));
    EXPECT_FALSE(live->NewsRoluje());
    EXPECT_TRUE(live->Cas->isActive());
    EXPECT_EQ(live->Cas->interval(), 60000);
    EXPECT_EQ(tikety->spocti, 1);
    live->grab().save(TestPicture(QStringLiteral("live-livesport.png")));

    // Penalties count as a draw: tip "2" is lost.
    live->KolikID = 0;
    const int pen2 = item(1, "g_1_AAA", "2");
    live->Cas->stop();
    live->KontrolaTik();
    EXPECT_EQ(stav(pen2), QStringLiteral("N"));
    EXPECT_EQ(live->TikVyslo[1], LiveNevyslo);
    EXPECT_FALSE(live->Cas->isActive());   // every item final: not re-armed
    EXPECT_TRUE(live->AA->text().isEmpty());

    // Four failing items scroll in News; a ticket window on another ticket is left alone.
    live->KolikID = 0;
    item(1, "g_1_CCC", "1");
    item(2, "g_1_DDD", "1");
    item(3, "g_1_EEE", "2");
    item(4, "g_1_FFF", "1");
    tikety->kod = ticket + 1;
    live->KontrolaTik();
    EXPECT_TRUE(live->NewsRoluje());
    EXPECT_EQ(live->NewsRadky.size(), 4);
    EXPECT_TRUE(live->AA->text().isEmpty());
    EXPECT_EQ(tikety->spocti, 2);   // only the two checks while it showed the live ticket
    live->grab().save(TestPicture(QStringLiteral("live-news.png")));

    // Three stand in AA, one a line, and News stops.
    live->KolikID = 3;
    live->KontrolaTik();
    EXPECT_FALSE(live->NewsRoluje());
    EXPECT_EQ(live->AA->text().count(u'\n'), 2);
    live->grab().save(TestPicture(QStringLiteral("live-aa3.png")));

    // The timer runs the check in the live-score window.
    live->KolikID = 0;
    const int dalsi = item(1, "g_1_EEE", "1");
    live->CasTimer();
    EXPECT_EQ(stav(dalsi), QStringLiteral("1"));
    EXPECT_FALSE(live->NewsRoluje());
    EXPECT_TRUE(live->Cas->isActive());
}

TEST_F(LiveTiketTest, SynotPageIsJudgedAndAHiddenWindowNotChecked)
{
    open("/synot", 0);
    const int kod = item(1, "", "2");
    live->TikIDs[1] = -501;   // listed swapped: tip "2" counts as "1" on the page's 2:1
    live->TikChci[1] = QStringLiteral("1");
    tikety->kod = ticket;
    live->KontrolaTik();
    EXPECT_EQ(stav(kod), QStringLiteral("1"));
    EXPECT_EQ(live->TikVyslo[1], LiveBezi);
    EXPECT_EQ(tikety->spocti, 1);

    // Without the ticket window, or with the window hidden, nothing happens.
    data->DBTikety.exec(QStringLiteral("UPDATE TikZapas SET STAV = ''"));
    OdznacFormular(SeznamTiketuFormNumber);
    live->KontrolaTik();
    EXPECT_EQ(stav(kod), QString());
    OznacFormular(SeznamTiketuFormNumber);
    live->hide();
    live->KontrolaTik();
    EXPECT_EQ(stav(kod), QString());
}

}  // namespace
