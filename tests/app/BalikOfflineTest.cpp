// A pack file made by another installation's own pack run, loaded into a program started on an
// empty data folder while the maker's service does not answer: the "Aktualizacja" page's
// "Wsz.", the update window's "Wczytaj jeden plik", the file, the unpack dialogs. Then the
// season is in the database and, in the "Rozgrywka" arrangement, in the competition tree.
#include "NemeckeSezony.h"
#include "OknaProgramu.h"
#include "StromUzly.h"
#include "../../bench/GermanResults.h"

#include "app/Start.h"
#include "app/Uvodni.h"
#include "platform/web/WebView.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/AktVysl.h"
#include "ui/exchange/Odsouhla.h"
#include "ui/exchange/Pakovani.h"
#include "ui/shell/OProgr.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTcpServer>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QScreen>
#include <QEventLoop>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// An environment variable set for the scope and put back afterwards.
class BoPromenna {
public:
    BoPromenna(const char* jmeno, const QByteArray& hodnota) : jmeno_(jmeno), stara_(qgetenv(jmeno))
    {
        qputenv(jmeno, hodnota);
    }
    ~BoPromenna() { stara_.isNull() ? qunsetenv(jmeno_) : qputenv(jmeno_, stara_); }

private:
    const char* jmeno_;
    QByteArray stara_;
};

// A local address where nothing listens: every download from it is refused at once.
QByteArray BoMrtvaSluzba()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost))
        return "http://127.0.0.1:9/aktualizace";
    const quint16 port = s.serverPort();
    s.close();
    return QByteArrayLiteral("http://127.0.0.1:") + QByteArray::number(port) + QByteArrayLiteral("/aktualizace");
}

// Ends a loop when the watched window hides.
class BoKonecSkryti : public QObject {
public:
    explicit BoKonecSkryti(QEventLoop& l) : l_(l) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            l_.quit();
        return false;
    }

private:
    QEventLoop& l_;
};

class BalikOfflineTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        savedConfig_ = Ses().Folders.ConfigFile;
        savedSettings_ = Ses().Settings;
        zweb::setEngineEnabled(false);
    }
    void TearDown() override
    {
        ZavriOknaRegistru();
        uvod.reset();
        start_.reset();
        sluzba_.reset();
        aplikace_.reset();
        data = nullptr;
        zweb::setEngineEnabled(true);
        Ses().Settings = savedSettings_;
        Ses().Folders.ConfigFile = savedConfig_;
        Ses().Run.Closing = false;
        Ses().Run.CloseWithoutAsking = false;
        DataTest::TearDown();
    }

    // The other installation's pack of the 2024 season, made by its pack run into `jmeno`
    // (a .vys, or a .vsl around one).
    QString zabal(int& sezona, int& zapasu, const QString& jmeno = QStringLiteral("bundesliga.vys"))
    {
        GermanImport imp;
        imp.loadCsv(*data, NemeckeSezony(folder(), 2024));
        imp.prepareLeagueTables(*data, 26);
        if (imp.seasonCodes.size() != 1)
            return {};
        sezona = imp.seasonCodes.front();
        zapasu = count(QStringLiteral("Zapasy"));
        // The league and the grouping of the teams, as an installation that entered them has.
        db().exec(QStringLiteral("INSERT OR IGNORE INTO LIGY (\"Kod ligy\", Liga, KodSportu) VALUES (1, '1. Bundesliga', 301)"));
        db().exec(QStringLiteral("INSERT OR IGNORE INTO SESKUPEN (\"Kod seskupeni\", Nazev, KSport) VALUES (1, 'Německo', 301)"));
        RegisterPakovaniS();
        auto* p = EnsureFormAs<TPakovaniS>(PakovaniFormNumber);
        const QString balik = folder() + QStringLiteral("/prenos/") + jmeno;
        QDir().mkpath(folder() + QStringLiteral("/prenos"));
        p->OtevriZapakovani({sezona});
        {
            DialogResponder d;
            d.expectSaveFile(balik);
            d.expectMessage(QStringLiteral("bylo spakováno soutěží: 1"));
            p->Spakuj->click();
        }
        p->close();
        delete p;
        OdznacFormular(PakovaniFormNumber);
        return balik;
    }

    // The first start on an empty folder, then the start that shows the main window; the
    // maker's service refused at once and the desktop's menu in a folder of the test.
    void spustNaPrazdneSlozce(const QStringList& argumenty = {})
    {
        aplikace_ = std::make_unique<BoPromenna>("XDG_DATA_HOME", xdg_.path().toUtf8());
        sluzba_ = std::make_unique<BoPromenna>("ZONDAL_UPDATE_SERVICE", BoMrtvaSluzba());
        Ses().Data = nullptr;
        data = nullptr;
        {
            DialogResponder d;
            d.expectMessage(QStringLiteral("Přidat program Zondal do nabídky aplikací?"), mrNo);
            d.expectMessage(QStringLiteral("Dokončeno."));
            ASSERT_EQ(ProgramStart(cil_.path()).Prepare(), ProgramStart::Outcome::End);
        }
        Ses().Run.Closing = false;
        Ses().Run.CloseWithoutAsking = false;
        start_ = std::make_unique<ProgramStart>(cil_.path());
        ASSERT_EQ(start_->Prepare(), ProgramStart::Outcome::NormalStart);
        uvod = start_->CreateMainWindow();
        ASSERT_TRUE(uvod);
        data = Ses().Data.get();
        uvod->Argumenty = argumenty;
        uvod->InstalujNecinnost();
        uvod->show();
        QCoreApplication::processEvents();
    }

    QTemporaryDir cil_, xdg_;
    std::unique_ptr<BoPromenna> aplikace_, sluzba_;
    std::unique_ptr<ProgramStart> start_;
    std::unique_ptr<TUvod> uvod;
    DialogResponder responder;
    QString savedConfig_;
    TNastaveni savedSettings_;
};

}  // namespace

TEST_F(BalikOfflineTest, PackOfAnotherInstallationLoadsOfflineThroughTheMenus)
{
    int puvodni = 0, zapasu = 0;
    const QString balik = zabal(puvodni, zapasu);
    ASSERT_TRUE(QFile::exists(balik));
    ASSERT_GT(zapasu, 300);

    // This installation: an empty folder, its first start, then the start that shows the window.
    spustNaPrazdneSlozce();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(count(QStringLiteral("Souteze")), 0);

    // "Aktualizacja" -> "Wsz.": the service does not answer, the update window opens all the same.
    uvod->HorniStranky->setCurrentIndex(4);
    ASSERT_EQ(uvod->HorniStranky->tabText(4), QStringLiteral("Aktualizacja"));
    auto* wsz = uvod->findChild<QAbstractButton*>(QStringLiteral("BAktVse"));
    ASSERT_NE(wsz, nullptr);
    ASSERT_TRUE(wsz->isEnabled());
    {
        // What the failed downloads say is not this test's business.
        DialogResponder sluzbaNeodpovida;
        sluzbaNeodpovida.allowAnyMessage(mrOk);
        wsz->click();
    }
    auto* akt = ExistingFormAs<TAktualizaceVysledku>(AktualizaceVysledkuFormNumber);
    ASSERT_NE(akt, nullptr);
    EXPECT_TRUE(akt->isVisible());
    EXPECT_EQ(akt->Strana->currentIndex(), 0);
    ASSERT_TRUE(akt->BJedenSoubor->isEnabled());

    // "Wczytaj jeden plik" -> the file -> "Rozpakuj" -> one question; the quick update (on by
    // default) unpacks every competition of the pack at once.
    ASSERT_TRUE(Ses().Settings.RychlaAktualizace);
    responder.expectOpenFile(balik);
    responder.expectModal([](QWidget* w) {
        auto* o = dynamic_cast<TOdsouhlasRozp*>(w);
        EXPECT_NE(o, nullptr);
        if (o) {
            EXPECT_EQ(o->Souteze->count(), 1);
            o->TlRozp->click();
        }
        return 0;
    });
    // The pack holds whole seasons: nothing to delete before them in an empty program.
    responder.expectMessage(QStringLiteral("V souboru jsou uloženy VŠECHNY zápasy ze soutěží."), mrNo);
    akt->BJedenSoubor->click();
    responder.verify();
    EXPECT_EQ(akt->SeznamHotovo->count(), 1);
    EXPECT_EQ(count(QStringLiteral("Souteze")), 1);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), zapasu);
    const int sezona = db().scalar(QStringLiteral("SELECT \"Kod souteze\" FROM Souteze")).toInt();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Sezona FROM Souteze")).toInt(), 2024);

    // The window closed, the "Rozgrywka" arrangement shows the season in the tree.
    akt->close();
    QAction* rozgrywka = uvod->findChild<QAction*>(QStringLiteral("VzhledSouteze"));
    ASSERT_NE(rozgrywka, nullptr);
    rozgrywka->trigger();
    // The tree shows the years from last year on and the coming week's competitions: all of
    // them, and from the season's year.
    uvod->MObdobi[static_cast<int>(TObdobiStromu::Vsechno)]->trigger();
    uvod->OdRoku->setValue(2024);
    uvod->OdRokuExit();
    QCoreApplication::processEvents();
    EXPECT_TRUE(uvod->Zobrazeni->isVisible());
    EXPECT_NE(ListSouteze(uvod->ModelStromu, sezona), nullptr);
    uvod->move(uvod->screen()->availableGeometry().topLeft());
    uvod->resize(1280, 800);
    QCoreApplication::processEvents();
    uvod->grab().save(TestPicture(QStringLiteral("h118_rozgrywka.png")));
}

// The start after the first one: the arrangement "Oferta" without the competition
// tree, the ticket window and a hint with it, and the about box as a splash that goes by itself.
TEST_F(BalikOfflineTest, SecondStartShowsTheOfferAndTheSplashGoesByItself)
{
    spustNaPrazdneSlozce();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(uvod->BVzhled->text(), QStringLiteral("Oferta"));
    EXPECT_FALSE(uvod->Zobrazeni->isVisible());
    QWidget* tikety = ExistingForm(50);
    ASSERT_NE(tikety, nullptr);
    EXPECT_TRUE(tikety->isVisible());   // "W reżymu Oferta otwórz okno Kupony", on by default
    QWidget* hint = ExistingForm(160);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());     // "Pokaz. przy włączeniu progr.", on by default
    ASSERT_NE(AboutBox, nullptr);
    EXPECT_TRUE(AboutBox->isVisible());
    AboutBox->grab().save(TestPicture(QStringLiteral("h118_about.png")));
    uvod->move(uvod->screen()->availableGeometry().topLeft());
    uvod->resize(1280, 800);
    QCoreApplication::processEvents();
    uvod->grab().save(TestPicture(QStringLiteral("h118_start.png")));

    // Nobody touches anything: the box goes all the same, the windows stay. Nothing but the
    // program's own events may wake the loop meanwhile, so the end is seen through the hiding.
    QEventLoop cekani;
    BoKonecSkryti konec(cekani);
    AboutBox->installEventFilter(&konec);
    QTimer::singleShot(10000, &cekani, &QEventLoop::quit);
    cekani.exec();
    AboutBox->removeEventFilter(&konec);
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_TRUE(uvod->isVisible());
    EXPECT_TRUE(tikety->isVisible());
}

// "zondal dal DIR" opens the update window on the files of DIR; "VSL FILE" is not acted upon.
TEST_F(BalikOfflineTest, CommandLineFolderIsListedAndLoaded)
{
    int puvodni = 0, zapasu = 0;
    const QString balik = zabal(puvodni, zapasu, QStringLiteral("bundesliga.vsl"));
    ASSERT_TRUE(QFile::exists(balik));
    spustNaPrazdneSlozce({QStringLiteral("dal"), QFileInfo(balik).path()});
    ASSERT_FALSE(HasFatalFailure());
    uvod->FormActivate();   // the first activation, as a desktop gives it
    auto* akt = ExistingFormAs<TAktualizaceVysledku>(AktualizaceVysledkuFormNumber);
    ASSERT_NE(akt, nullptr);
    EXPECT_TRUE(akt->isVisible());
    EXPECT_EQ(akt->Strana->currentIndex(), 1);
    ASSERT_EQ(akt->Soubory->count(), 1);
    EXPECT_EQ(akt->Soubory->item(0)->text(), QStringLiteral("bundesliga.vsl"));
    responder.expectMessage(QStringLiteral("V souboru jsou uloženy VŠECHNY zápasy ze soutěží."), mrNo);
    akt->Vse->click();
    responder.verify();
    EXPECT_EQ(count(QStringLiteral("Souteze")), 1);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), zapasu);
}

TEST_F(BalikOfflineTest, CommandLinePackFileIsNotActedUpon)
{
    int puvodni = 0, zapasu = 0;
    const QString balik = zabal(puvodni, zapasu, QStringLiteral("bundesliga.vsl"));
    spustNaPrazdneSlozce({QStringLiteral("VSL"), balik});
    ASSERT_FALSE(HasFatalFailure());
    uvod->FormActivate();
    QCoreApplication::processEvents();
    EXPECT_EQ(ExistingForm(AktualizaceVysledkuFormNumber), nullptr);
    EXPECT_EQ(count(QStringLiteral("Souteze")), 0);
}
