// The update window: which files it lists after a download or in a folder, the update's
// information file, the recomputation on closing, the update CD and the load after a download.
#include "ui/exchange/AktVysl.h"

#include "domain/exchange/ZkracenaAkt.h"
#include "platform/ini/IniFile.h"
#include "platform/net/SecretStore.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestData.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/IntAkt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {

void avZapis(const QString& p, const QByteArray& b)
{
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

QStringList avRadky(const QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

class AktVyslTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        slozka = folder() + QStringLiteral("/den");
        QDir().mkpath(slozka);
        session().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        QDir().mkpath(folder() + QStringLiteral("/Konfig"));
        okno = std::make_unique<TAktualizaceVysledku>(session());
        okno->Rozbal = [this](const QString& soubor, bool neukazuj) {
            rozbalene << QFileInfo(soubor).fileName();
            bezSeznamu = neukazuj;
            rychlaBehem = session().Settings.RychlaAktualizace;
        };
        okno->Uvod.Prepocitej = [this] { ++prepoctu; };
    }
    void TearDown() override
    {
        okno.reset();
        session().Cache<TStavAktualizace>() = TStavAktualizace();
        DataTest::TearDown();
    }
    QString slozka;
    std::unique_ptr<TAktualizaceVysledku> okno;
    QStringList rozbalene;
    bool bezSeznamu = false, rychlaBehem = false;
    int prepoctu = 0;
};

}  // namespace

TEST_F(AktVyslTest, AfterADownloadOnlyTickedPresentFilesAreListed)
{
    znet::MemorySecretStore hesla;
    RegisterVyslInternet(hesla);
    auto* v = EnsureFormAs<TVyslInternet>(VyslInternetFormNumber);
    ASSERT_NE(v, nullptr);
    const QStringList soubory{QStringLiteral("a.vsl"), QStringLiteral("mes/bx.vsl"), QStringLiteral("c.vsl"),
                              QStringLiteral("d.vsl")};
    for (const QString& s : soubory) {
        TJsouVysl e;
        e.Soubor = s;
        v->UpdateEntries << e;
        auto* it = new QListWidgetItem(s, v->Seznam);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    }
    v->NastavZaskrtnute({true, true, false, true});
    for (const char* f : {"a.vsl", "bx.vsl", "c.vsl"})
        avZapis(slozka + QLatin1Char('/') + QString::fromLatin1(f), "x");
    okno->NactiAdresar(false, true, slozka);
    EXPECT_EQ(avRadky(okno->Soubory), (QStringList{QStringLiteral("a.vsl"), QStringLiteral("bx.vsl")}));
    EXPECT_EQ(okno->Strana->currentIndex(), 1);

    okno->VseClick();
    EXPECT_EQ(rozbalene, (QStringList{QStringLiteral("a.vsl"), QStringLiteral("bx.vsl")}));
    EXPECT_TRUE(bezSeznamu);
    EXPECT_EQ(avRadky(okno->SeznamHotovo), rozbalene);
    RegisterFormFactory(VyslInternetFormNumber, {});
    delete ExistingForm(VyslInternetFormNumber);
}

TEST_F(AktVyslTest, FolderListsItsUpdateFilesAndTheInfoFileDecidesTheCdButton)
{
    avZapis(slozka + QStringLiteral("/liga.vsl"), "x");
    avZapis(slozka + QStringLiteral("/hraci.ten"), "x");
    avZapis(slozka + QStringLiteral("/jine.txt"), "x");
    avZapis(slozka + QStringLiteral("/info.txt"), "[Obecne]\r\nDatum=20.3.2025\r\nPoradi=12\r\n");
    okno->show();
    QTimer::singleShot(0, okno.get(), [this] {
        EXPECT_EQ(okno->Strana->currentIndex(), 3);
        EXPECT_TRUE(okno->BNove->isHidden());
        EXPECT_EQ(okno->TXTDatum->text(), QStringLiteral("Datum: 20.3.2025"));
        EXPECT_EQ(okno->TXTPoradi->text(), QStringLiteral("Číslo aktualizace: 12"));
        okno->Dal = true;
    });
    okno->NactiAdresar(slozka);
    QStringList r = avRadky(okno->Soubory);
    r.sort();
    EXPECT_EQ(r, (QStringList{QStringLiteral("hraci.ten"), QStringLiteral("liga.vsl")}));

    avZapis(slozka + QStringLiteral("/info.txt"), "[Soubory]\r\nNazev=aktualizace.vsl\r\nText=Aktualizovat\r\n");
    QTimer::singleShot(0, okno.get(), [this] {
        EXPECT_FALSE(okno->BNove->isHidden());
        EXPECT_EQ(okno->BNove->text(), QStringLiteral("Aktualizovat"));
        okno->BitBtn8->click();
    });
    okno->NactiAdresar(slozka);
    EXPECT_EQ(okno->Strana->currentIndex(), 0);  // "Wstecz" ends it there
    okno->close();
}

TEST_F(AktVyslTest, ClosingRecomputesOnlyAfterALoadAndNotDuringTheFollowUp)
{
    session().Settings.PoAktTab = true;
    TStavAktualizace& stav = session().Cache<TStavAktualizace>();
    stav.NactenaAkt = true;
    stav.TedNepocitat = true;
    okno->show();
    okno->close();
    EXPECT_EQ(prepoctu, 0);
    EXPECT_TRUE(stav.NactenaAkt);
    stav.TedNepocitat = false;
    okno->show();
    okno->close();
    EXPECT_EQ(prepoctu, 1);
    EXPECT_FALSE(stav.NactenaAkt);
    okno->show();
    okno->close();
    EXPECT_EQ(prepoctu, 1);
}

TEST_F(AktVyslTest, UpdateCdWithANewerProgramOffersIt)
{
    DialogResponder r;
    const QString cd = folder() + QStringLiteral("/cdrom");
    session().Settings.CDRom = cd;
    okno->show();
    r.expectMessage(QStringLiteral("Nebyl nalezen soubor s informacemi o aktualizaci."));
    okno->NactiInfoCD();
    EXPECT_FALSE(okno->BNove->isEnabled());

    avZapis(cd + QStringLiteral("/zondal_cd.txt"), "upd2025\r\nx\r\ny\r\n-x-x-x-x-x\r\nVýsledky do března\r\n");
    avZapis(cd + QStringLiteral("/upd2025/_zondal9.exe"), "rar");
    avZapis(cd + QStringLiteral("/upd2025/verze.dat"), "9.2.3.0\r\n");
    okno->NactiInfoCD();
    EXPECT_TRUE(okno->BNove->isEnabled());
    EXPECT_EQ(okno->CDSlozka, QStringLiteral("upd2025"));
    EXPECT_TRUE(okno->CDSoubor->toPlainText().contains(QStringLiteral("Výsledky do března")));
    EXPECT_FALSE(okno->BNovaVerze->isHidden());
    avZapis(cd + QStringLiteral("/upd2025/verze.dat"), "9.2.1.5\r\n");
    okno->NactiInfoCD();
    EXPECT_TRUE(okno->BNovaVerze->isHidden());
    okno->BNove->click();
    EXPECT_EQ(rozbalene, QStringList{QStringLiteral("aktualizace.vsl")});
    EXPECT_FALSE(bezSeznamu);
    okno->close();
    r.verify();
}
