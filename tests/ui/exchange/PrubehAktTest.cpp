// The short update's progress window, the download window's program panel and the program
// installation: what the window shows and does, which versions count as newer, which program
// file is taken, and that only a checked file reaches the updater.
#include "ui/exchange/AktVysl.h"
#include "ui/exchange/IntAkt.h"
#include "ui/exchange/NecoNove.h"
#include "ui/exchange/PrAkt.h"

#include "domain/exchange/NovyProgram.h"
#include "platform/archive/RarStore.h"
#include "platform/ini/IniFile.h"
#include "platform/net/SecretStore.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestData.h"
#include "ui/FormRegistry.h"
#include "ui/web/WebWindows.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// The ASSERT leaves just this helper, so the calling test goes on after a failed open. The file is
// closed, and so flushed, when f goes out of scope.
void paZapis(const QString& p, const QByteArray& b)
{
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// A missing file comes back as a marker text, so a comparison that fails tells it apart from an
// empty file.
QByteArray paCti(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Gives the SHA-256 as lower-case hex, the form in which the tests put it into changes.dat and the
// .sha256 file.
QString paHash(const QByteArray& b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

class PrubehAktTest : public DataTest {};

// Sets up an installation under the test folder with the program folder and the updater launcher
// replaced. InovujProgram and TVyslInternet then run to the end, and the tests read from spusteno
// and argumenty what would have been started.
class NovyProgramTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        QDir().mkpath(session().Folders.UpdatesDownload);
        session().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        QDir().mkpath(folder() + QStringLiteral("/Konfig"));
        QDir().mkpath(folder() + QStringLiteral("/bin"));
        kde = folder() + QStringLiteral("/cd");
        QDir().mkpath(kde);
        // SlozkaProgramu and the launcher are global hooks. The old ones are kept, because the
        // replacements capture this and would dangle once the fixture is gone.
        staraSlozka = SlozkaProgramu;
        SlozkaProgramu = [this] { return folder() + QStringLiteral("/bin"); };
        staryLauncher = SluzbaAktualizaci.SpustAktualizator;
        SluzbaAktualizaci.SpustAktualizator = [this](const QString& program, const QStringList& args) {
            // Just the file name is kept, so the tests do not depend on the folder the updater is
            // in. Returning true reports a successful start.
            spusteno << QFileInfo(program).fileName();
            argumenty = args;
            return true;
        };
    }
    void TearDown() override
    {
        SlozkaProgramu = staraSlozka;
        SluzbaAktualizaci.SpustAktualizator = staryLauncher;
        DataTest::TearDown();
    }
    // Writes the change list that announces version cislo. Without a hash the SHA256 key is not
    // written, which is enough for tests that compare versions and install nothing.
    void zmeny(const QString& cislo, const QString& hash = {})
    {
        IniFile ini(session().Folders.UpdatesDownload + QStringLiteral("/changes.dat"));
        ini.writeString(QStringLiteral("Version9"), QStringLiteral("Number"), cislo);
        if (!hash.isEmpty())
            ini.writeString(QStringLiteral("Version9"), QStringLiteral("SHA256"), hash);
        ini.save();
        // A fresh change list needs no download.
        IniFile stare(session().Folders.UpdatesDownload + QStringLiteral("/old_changes.dat"));
        stare.writeDateTime(QStringLiteral("Naposledy"), QStringLiteral("PosledniStazeni"), 1e6);
        stare.save();
    }
    // Builds a path in the update folder, where a checked program file is put for the updater. It
    // does not create the folder.
    QString aktual(const QString& jmeno) { return session().Folders.Update + QLatin1Char('/') + jmeno; }

    // The folder the program is installed from, playing a CD or a download folder.
    QString kde;
    QStringList spusteno, argumenty;
    std::function<QString()> staraSlozka;
    std::function<bool(const QString&, const QStringList&)> staryLauncher;
    // The plain and the packed program differ in content, so the installed bytes show which source
    // was used.
    const QByteArray plny = "plain program";
    const QByteArray zabaleny = "packed program";
};

}  // namespace

TEST_F(PrubehAktTest, StopIsOfferedOnlyWhileTheRunGoesOn)
{
    TPrubehAkt w;
    w.show();
    // The button's state follows from the step text alone: five working steps allow a stop, the
    // three closing ones do not.
    const struct {
        const char* krok;
        bool stop;
    } kroky[] = {{"Download ...", true}, {"Výsledky ...", true}, {"Update ...", true},
                 {"Tipování výsledků...", true}, {"Přepočítání tabulek ...", true},
                 {"Hotovo", false}, {"Stop", false}, {"Chyba", false}};
    for (const auto& k : kroky) {
        // Each round starts from a reset window, so the disabled button of one closing step cannot
        // carry over into the next case.
        w.Vynuluj();
        w.CoTed(QString::fromUtf8(k.krok));
        EXPECT_EQ(w.SpeedButton2->isEnabled(), k.stop) << k.krok;
    }
}

TEST_F(PrubehAktTest, WindowShowsTheRunAndWidensForTheCompetitions)
{
    TPrubehAkt w;
    // The window must be shown first: children of a hidden window report isVisible as false, and
    // the check on Souteze would pass without meaning anything.
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Przebieg aktualizacji"));
    EXPECT_EQ(w.width(), 357);
    EXPECT_FALSE(w.Souteze->isVisible());
    // The button works as a switch: the first click widens from 357 to 618 and shows the
    // competitions, the second takes it back.
    w.BZkontrolovat->click();
    EXPECT_EQ(w.width(), 618);
    EXPECT_TRUE(w.Souteze->isVisible());
    w.BZkontrolovat->click();
    EXPECT_EQ(w.width(), 357);

    w.Kurzy(12);
    w.Vysledky(QStringLiteral("Chyba"));
    w.Zaznamy(3);
    w.PridejKancelar(QStringLiteral(" (12)"));
    w.Zprava(QStringLiteral("Bude kompletní aktualizace"));
    w.CoTed(QStringLiteral("Hotovo"));
    // The labels are reached by object name. Renaming one in the form breaks these lookups, and
    // findChild would then return null.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("TXTKursu"))->text(), QStringLiteral("12"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("TXTVysledku"))->text(), QStringLiteral("Chyba"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("CoTed"))->text(), QStringLiteral("Hotovo"));
    EXPECT_EQ(w.SeznKancl->count(), 1);

    // "Kompletna aktualizacja" only with new records and something to start.
    w.PovolKompletni();
    // Three new records were reported above, but KompletniAktualizace is still empty, so there is
    // nothing to start.
    EXPECT_FALSE(w.BVelka->isEnabled());
    int kompletni = 0;
    w.KompletniAktualizace = [&kompletni] { ++kompletni; };
    // The conditions are worked out when PovolKompletni is called, so it is called again after the
    // callback is set.
    w.PovolKompletni();
    ASSERT_TRUE(w.BVelka->isEnabled());
    w.BVelka->click();
    EXPECT_EQ(kompletni, 1);

    // A run that has ended has nothing to stop; the next one can be stopped again.
    EXPECT_FALSE(w.SpeedButton2->isEnabled());
    w.Vynuluj();
    ASSERT_TRUE(w.SpeedButton2->isEnabled());
    w.SpeedButton2->click();
    // The click on stop sets a flag that the run can ask for through Stopka. Vynuluj must clear
    // it, or the next run would count as stopped from its start.
    EXPECT_TRUE(w.Stopka());
    w.Vynuluj();
    EXPECT_FALSE(w.Stopka());
    // The callback is still set, yet the button is off again, because the reset also wiped the
    // count of new records.
    EXPECT_FALSE(w.BVelka->isEnabled());
    EXPECT_EQ(w.SeznKancl->count(), 0);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("TXTVysledku"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("Zprava"))->text().isEmpty());

    // From here on the window is just filled with likely values for the picture.
    w.Kurzy(1520);
    w.Vysledky(QStringLiteral("384"));
    w.Zaznamy(7);
    w.PridejKancelar(QStringLiteral(" (1520)"));
    w.Zprava(QStringLiteral("Staženo, Internet lze odpojit"));
    w.CoTed(QStringLiteral("Přepočítání tabulek ..."));
    w.Souteze->addItems({QStringLiteral("Premier League 2024/2025"), QStringLiteral("1. Bundesliga 2024/2025")});
    w.BZkontrolovat->click();
    w.grab().save(TestPicture(QStringLiteral("zondal_prubehakt.png")));
}

TEST_F(PrubehAktTest, DoubleClickOnTheBookmakersOpensTheRegisterModally)
{
    DialogResponder r;
    // A plain widget takes the place of the register form, so the test needs neither its code nor
    // its data.
    RegisterFormFactory(119, [] { return new QWidget; });
    TPrubehAkt w;
    w.PridejKancelar(QStringLiteral(" (4)"));
    bool otevreno = false;
    // The handler runs in place of the modal loop. The 1 it returns is the dialog's result, and
    // the flag proves that the form was opened modally.
    r.expectModal([&otevreno](QWidget*) {
        otevreno = true;
        return 1;
    });
    w.SeznKanclDblClick();
    EXPECT_TRUE(otevreno);
    // The factory registry outlives the test, so the entry is emptied and any form it made is
    // deleted.
    RegisterFormFactory(119, {});
    delete ExistingForm(119);
}

// The competitions with unknown records gather sorted without repeats; a new run starts empty.
TEST_F(PrubehAktTest, CompetitionsWithUnknownRecordsGatherOnce)
{
    TPrubehAkt w;
    // Two calls that overlap in "Liga A": four names go in and three come out, in alphabetical
    // order rather than order of arrival.
    w.PridejSouteze({QStringLiteral("Liga B"), QStringLiteral("Liga A")});
    w.PridejSouteze({QStringLiteral("Liga A"), QStringLiteral("Extraliga")});
    QStringList r;
    for (int i = 0; i < w.Souteze->count(); ++i)
        r << w.Souteze->item(i)->text();
    EXPECT_EQ(r, (QStringList{QStringLiteral("Extraliga"), QStringLiteral("Liga A"), QStringLiteral("Liga B")}));
    w.Vynuluj();
    EXPECT_EQ(w.Souteze->count(), 0);
}

// Records refused for their date are counted and named under the message; none: nothing shows.
TEST_F(PrubehAktTest, RefusedRecordsAreCountedAndNamed)
{
    TPrubehAkt w;
    w.resize(w.width(), 420);
    w.show();
    // Checked after show for the same reason as in the progress window test: before it, isVisible
    // would be false anyway.
    EXPECT_FALSE(w.LOdmitnute->isVisible());
    EXPECT_FALSE(w.Odmitnute->isVisible());
    w.PridejOdmitnute({QStringLiteral("Real Betis - Girona")});
    // The repeated match is counted again: 1 + 2 = 3. Unlike the competitions, refused records
    // keep their repeats and their order of arrival, so item 1 is the Sevilla match.
    w.PridejOdmitnute({QStringLiteral("Sevilla - Cádiz"), QStringLiteral("Real Betis - Girona")});
    EXPECT_TRUE(w.LOdmitnute->isVisible());
    EXPECT_EQ(w.LOdmitnute->text(), QStringLiteral("Odrzucone zapisy z datą spoza zakresu: 3"));
    ASSERT_EQ(w.Odmitnute->count(), 3);
    EXPECT_EQ(w.Odmitnute->item(1)->text(), QStringLiteral("Sevilla - Cádiz"));
    w.Zprava(QStringLiteral("Staženo, Internet lze odpojit"));
    w.PridejKancelar(QStringLiteral(" (1520)"));
    w.grab().save(TestPicture(QStringLiteral("zondal_prubehakt_odmitnute.png")));
    w.Vynuluj();
    EXPECT_FALSE(w.LOdmitnute->isVisible());
    EXPECT_EQ(w.Odmitnute->count(), 0);
}

TEST_F(NovyProgramTest, NewerVersionFillsTheProgramPanelOnce)
{
    znet::MemorySecretStore hesla;
    TVyslInternet v(session(), hesla);
    zmeny(QStringLiteral("9.2.1.5"));
    EXPECT_FALSE(v.UpdateSoub(1));
    zmeny(QStringLiteral("9.2.2.0"));
    EXPECT_TRUE(v.UpdateSoub(1));
    // Asked twice with the same argument, the answer must stay the same and the button text must
    // carry the version once.
    EXPECT_TRUE(v.UpdateSoub(0));
    EXPECT_TRUE(v.UpdateSoub(0));
    // The download window is not shown here, so isVisible would be false whatever the panel's
    // state; isHidden asks for the panel's own setting.
    EXPECT_FALSE(v.PanExe->isHidden());
    EXPECT_EQ(v.Button2->text(), QStringLiteral("Wgrać nową wersje pliku Zondal.exe (9.2.2.0)"));
    zmeny(QString());
    EXPECT_FALSE(v.UpdateSoub(1));  // no number: nothing newer
}

TEST_F(NovyProgramTest, PlainFileBeforeTheArchiveAndOnlyWithItsHash)
{
    DialogResponder r;
    // Both forms of the program lie in the same folder. The plain one must win, which shows in its
    // content and in the hash that fits it alone.
    paZapis(kde + QStringLiteral("/zondal9.exe"), plny);
    ASSERT_TRUE(zarch::WriteStoredRar(kde + QStringLiteral("/_zondal9.exe"), {{QStringLiteral("zondal9.exe"), zabaleny}}));

    // A wrong hash: refused, nothing left to install, nothing started.
    zmeny(QStringLiteral("9.2.2.0"), paHash("something else"));
    r.expectMessage(QStringLiteral("kontrolní součet nesouhlasí"));
    EXPECT_FALSE(InovujProgram(session(), kde, false, true));
    EXPECT_TRUE(spusteno.isEmpty());
    // A refused file must not stay in the update folder, where the updater would find it.
    EXPECT_FALSE(QFile::exists(aktual(QStringLiteral("zondal9.exe"))));

    // The right one: the plain file goes to the update folder and the updater gets three arguments.
    zmeny(QStringLiteral("9.2.2.0"), paHash(plny));
    // The same call as before; the changed hash alone turns the refusal into an installation.
    EXPECT_TRUE(InovujProgram(session(), kde, false, true));
    EXPECT_EQ(paCti(aktual(QStringLiteral("zondal9.exe"))), plny);
    EXPECT_EQ(spusteno, QStringList{QStringLiteral("zondal-update")});
    ASSERT_EQ(argumenty.size(), 3);
    EXPECT_EQ(argumenty[0], session().Folders.Data);
    EXPECT_EQ(argumenty[1], session().Folders.Update);
    // The hash is written next to the program, so the updater can check the file once more.
    // startsWith leaves room for what follows the hash.
    EXPECT_TRUE(paCti(aktual(QStringLiteral("zondal9.sha256"))).startsWith(paHash(plny).toLatin1()));
    r.verify();
}

TEST_F(NovyProgramTest, PackedFileAndTheHashBesideItOnACd)
{
    DialogResponder r;
    // The second member's path climbs out of the folder it is unpacked to. The whole archive is
    // turned down, although the program in it is good.
    ASSERT_TRUE(zarch::WriteStoredRar(kde + QStringLiteral("/_zondal9._ex"),
                                      {{QStringLiteral("zondal9.exe"), zabaleny}, {QStringLiteral("../evil"), "x"}}));
    // No change list is written in this test, so the hash has to come from this file. Its layout
    // is that of sha256sum: hash, two spaces, file name.
    paZapis(kde + QStringLiteral("/zondal9.sha256"), paHash(zabaleny).toLatin1() + "  zondal9.exe\n");
    paZapis(kde + QStringLiteral("/aktualizace.vsl"), "vsl");
    // An archive with a member outside its folder is refused whole.
    r.expectMessage(QStringLiteral("Nelze načíst nový soubor Zondal9.EXE."));
    EXPECT_FALSE(InovujProgram(session(), kde, false, true));
    ASSERT_TRUE(zarch::WriteStoredRar(kde + QStringLiteral("/_zondal9._ex"), {{QStringLiteral("zondal9.exe"), zabaleny}}));
    // With these flags the installation is expected to ask first and then to announce that the
    // program closes. The calls with false and true do neither.
    r.expectMessage(QStringLiteral("V aktualizaci byl nalezen soubor ZONDAL9.EXE"), mrYes);
    r.expectMessage(QStringLiteral("Teď se Zondal ukončí."));
    EXPECT_TRUE(InovujProgram(session(), kde, true, false));
    EXPECT_EQ(paCti(aktual(QStringLiteral("zondal9.exe"))), zabaleny);
    // The results file beside the program goes along to the update folder.
    EXPECT_EQ(paCti(aktual(QStringLiteral("aktualizace.vsl"))), QByteArray("vsl"));
    r.verify();
}

// Source and target are the same folder here. Emptying the target before copying, or copying a
// file onto itself, would lose the files, so both must come through with their content.
TEST_F(NovyProgramTest, UpdateFolderItselfKeepsItsUpdateFile)
{
    DialogResponder r;
    // The fixture does not create the update folder, and paZapis cannot write into one that does
    // not exist.
    QDir().mkpath(session().Folders.Update);
    paZapis(aktual(QStringLiteral("zondal9.exe")), plny);
    paZapis(aktual(QStringLiteral("aktualizace.vsl")), "vsl");
    zmeny(QStringLiteral("9.2.2.0"), paHash(plny));
    EXPECT_TRUE(InovujProgram(session(), session().Folders.Update, false, true));
    EXPECT_EQ(paCti(aktual(QStringLiteral("aktualizace.vsl"))), QByteArray("vsl"));
    EXPECT_EQ(paCti(aktual(QStringLiteral("zondal9.exe"))), plny);
}

TEST_F(NovyProgramTest, ReadOnlyProgramFolderInstallsNothing)
{
    DialogResponder r;
    // Replaces the fixture's hook once more. TearDown still puts back the original, as that was
    // saved in SetUp.
    SlozkaProgramu = [] { return QStringLiteral("/nonexistent/zondal"); };
    paZapis(kde + QStringLiteral("/zondal9.exe"), plny);
    // The file and its hash are right, so the program folder is the one reason left for the
    // refusal.
    zmeny(QStringLiteral("9.2.2.0"), paHash(plny));
    r.expectMessage(QStringLiteral("balíčků systému"));
    EXPECT_FALSE(InovujProgram(session(), kde, false, true));
    EXPECT_FALSE(QFile::exists(aktual(QStringLiteral("zondal9.exe"))));
    EXPECT_TRUE(spusteno.isEmpty());
}

TEST_F(NovyProgramTest, ProgramFilesComeOnlyOverSafeAddresses)
{
    // https is accepted for the named host, plain http just for this computer. The ftp case shows
    // that a loopback address does not excuse another scheme, and the last one that an address
    // without a scheme is refused.
    const struct {
        const char* adresa;
        bool ok;
    } pripady[] = {{"https://zondal.example/aktualizace/update/_zondal9.exe", true},
                   {"http://127.0.0.1:8080/aktualizace/update/_zondal9.exe", true},
                   {"http://localhost/x", true},
                   {"http://zondal.example/aktualizace/update/_zondal9.exe", false},
                   {"ftp://127.0.0.1/x", false},
                   {"zondal.example/x", false}};
    for (const auto& p : pripady)
        EXPECT_EQ(BezpecnaAdresaProgramu(QString::fromLatin1(p.adresa)), p.ok) << p.adresa;
}

TEST_F(PrubehAktTest, NoticeLoadsAfterItsCountdownUnlessDeclined)
{
    // With this setting the notice agrees at once and does not appear.
    session().Settings.NeptatSeAutomat = true;
    TFNecoNove n(session());
    EXPECT_TRUE(n.Nacist());
    EXPECT_FALSE(n.isVisible());

    session().Settings.NeptatSeAutomat = false;
    // One millisecond per tick lets the whole countdown of 20 steps run in the test.
    n.Casek->setInterval(1);
    QStringList odpocet;
    // Qt calls slots in the order they were connected. This one is added after the window is
    // built, so it reads the text the window has just updated: "19 sec ..." at the first tick, "0
    // sec ..." at the twentieth.
    QObject::connect(n.Casek, &QTimer::timeout, &n, [&] { odpocet << n.KolikS->text(); });
    EXPECT_TRUE(n.Nacist());
    EXPECT_EQ(n.Sek, 20);
    ASSERT_EQ(odpocet.size(), 20);
    EXPECT_EQ(odpocet.first(), QStringLiteral("19 sec ..."));
    EXPECT_EQ(odpocet.last(), QStringLiteral("0 sec ..."));
    EXPECT_FALSE(n.isVisible());

    // A full second per tick leaves plenty of time for the refusal, which is queued now and
    // delivered once Nacist waits in its event loop.
    n.Casek->setInterval(1000);
    QTimer::singleShot(0, &n, [&n] { n.BitBtn2->click(); });
    EXPECT_FALSE(n.Nacist());
    // Sek stood at 20 after the previous countdown, so a lower value also shows that the count
    // began anew.
    EXPECT_LT(n.Sek, 20);
}

namespace {

// A web-page window that records what it is asked to show.
class StrankaNovinek : public QWidget, public TWWWInfoOkno {
public:
    QStringList adresy;
    // The first argument is ignored; the tests need just the addresses, in the order they were
    // asked for.
    void UkazInfo(bool, const QString& Url) override { adresy << Url; }
};

}  // namespace

// The main window's "Nowa wersja": quietly the program file is fetched over the service's
// address, checked and handed to the updater; otherwise the news of the version is shown with
// its download bar. Nothing happens without a newer version.
TEST_F(NovyProgramTest, NewVersionIsFetchedCheckedAndInstalledOrItsNewsShown)
{
    DialogResponder r;
    LoopbackHttpServer server;
    const QString archiv = folder() + QStringLiteral("/archiv.rar");
    ASSERT_TRUE(zarch::WriteStoredRar(archiv, {{QStringLiteral("zondal9.exe"), zabaleny}}));
    // The server hands out the bytes of a real archive, so download, unpacking and hash check all
    // run as they would against the service.
    server.route(QStringLiteral("/aktualizace/update/_zondal9.exe"), 200, paCti(archiv));
    session().Settings.URL = server.url(QStringLiteral("/aktualizace"));
    // The service hook is global, and its replacement refers to a local list, so the old one must
    // be put back before the test ends.
    const auto staraVerze = SluzbaAktualizaci.PovolNovouVerzi;
    QList<bool> povoleni;
    SluzbaAktualizaci.PovolNovouVerzi = [&povoleni](bool b) { povoleni << b; };
    znet::MemorySecretStore hesla;
    TVyslInternet v(session(), hesla);
    v.NahodneE = [] { return 7; };

    zmeny(QStringLiteral("9.2.1.5"));
    // An older version must end the matter before any request is sent.
    v.UdelejUpdate(1);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(spusteno.isEmpty());

    // The hash is that of the program inside the archive, not of the archive that is downloaded.
    zmeny(QStringLiteral("9.2.2.0"), paHash(zabaleny));
    v.UdelejUpdate(1);
    // Exactly one request: the change list written by zmeny counts as fresh, so just the program
    // is fetched.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, QStringLiteral("/aktualizace/update/_zondal9.exe"));
    EXPECT_EQ(spusteno, QStringList{QStringLiteral("zondal-update")});
    EXPECT_EQ(paCti(aktual(QStringLiteral("zondal9.exe"))), zabaleny);
    EXPECT_FALSE(v.PanExe->isHidden());
    EXPECT_EQ(povoleni, (QList<bool>{false, false}));

    // A file the service no longer has: the message, nothing started.
    spusteno.clear();
    // The route is answered anew with an error; the version and hash stay valid, so the failed
    // download alone stops the installation.
    server.route(QStringLiteral("/aktualizace/update/_zondal9.exe"), 404, "gone");
    r.expectMessage(QStringLiteral("CHYBA - nelze stahnout soubor\nSerwer %1 odpowiedział błędem HTTP 404.").arg(server.host()));
    v.UdelejUpdate(1);
    EXPECT_TRUE(spusteno.isEmpty());

    // Not quiet: the news page of the version in a new web-page window with its download bar.
    StrankaNovinek* stranka = nullptr;
    // The factory hands the new window to the registry and also keeps a pointer to it, through
    // which the test reads what was shown.
    RegisterFormFactory(WWWInfoFormNumber, [&stranka] { return stranka = new StrankaNovinek; });
    v.UdelejUpdate(0);
    ASSERT_NE(stranka, nullptr);
    EXPECT_TRUE(stranka->NovaVerze);
    // The news address is built on the same base URL as the program file.
    EXPECT_EQ(stranka->adresy, QStringList{server.url(QStringLiteral("/zondal_news.aspx"))});
    EXPECT_FALSE(stranka->isHidden());
    EXPECT_TRUE(spusteno.isEmpty());
    // The factory refers to the local pointer, so it is removed before that goes out of scope. The
    // window is deleted separately, as emptying the factory does not close a form already made.
    RegisterFormFactory(WWWInfoFormNumber, {});
    delete ExistingForm(WWWInfoFormNumber);
    SluzbaAktualizaci.PovolNovouVerzi = staraVerze;
    r.verify();
}
