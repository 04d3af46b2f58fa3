// The update window: which files it lists after a download or in a folder, the update's
// information file, the recomputation on closing, the update CD and the load after a download.
#include "ui/exchange/AktVysl.h"

#include "domain/exchange/ZkracenaAkt.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/net/SecretStore.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestData.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/IntAkt.h"
#include "ui/exchange/Pakovani.h"
#include "ui/common/Rusit.h"
#include "ui/odds/OddsWindows.h"
#include "store/Session.h"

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
    // QFile does not create missing folders, so the path is made first. A failing ASSERT leaves
    // only this helper; the calling test runs on with the failure recorded.
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Returns the texts in display order. Tests that do not depend on that order sort the result
// themselves.
QStringList avRadky(const QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

// Keeps one update window whose unpacking and recomputation are replaced by recorders. The tests
// thus see which files it would load and how often it would recompute, without any real pack.
class AktVyslTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        slozka = folder() + QStringLiteral("/den");
        QDir().mkpath(slozka);
        // The folders are set before the window is built, as it receives the session in its
        // constructor.
        session().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        QDir().mkpath(folder() + QStringLiteral("/Konfig"));
        okno = std::make_unique<TAktualizaceVysledku>(session());
        // Records the bare file name and the flag of the latest call. Returning false for a name
        // in odmitnute plays a cancelled or failed unpack; any other file succeeds, whether or not
        // it exists on disk.
        okno->Rozbal = [this](const QString& soubor, bool neukazuj) {
            rozbalene << QFileInfo(soubor).fileName();
            bezSeznamu = neukazuj;
            rychlaBehem = session().Settings.RychlaAktualizace;
            return !odmitnute.contains(QFileInfo(soubor).fileName());
        };
        okno->Uvod.Prepocitej = [this] { ++prepoctu; };
    }
    void TearDown() override
    {
        // The window goes first, while the session it uses is still there. The cached state is
        // then reset, so a load noted by one test cannot trigger a recomputation in the next.
        okno.reset();
        session().Cache<TStavAktualizace>() = TStavAktualizace();
        DataTest::TearDown();
    }
    QString slozka;
    std::unique_ptr<TAktualizaceVysledku> okno;
    QStringList rozbalene;
    QStringList odmitnute;  // files whose unpack is cancelled or fails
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
    // The four files cover the combinations: a.vsl and bx.vsl are ticked and present, c.vsl is
    // present but not ticked, and d.vsl is ticked but was never written.
    const QStringList soubory{QStringLiteral("a.vsl"), QStringLiteral("mes/bx.vsl"), QStringLiteral("c.vsl"),
                              QStringLiteral("d.vsl")};
    for (const QString& s : soubory) {
        TJsouVysl e;
        e.Soubor = s;
        // The entry and its list row are added in the same step because the ticks set below go by
        // index; the two lists have to stay parallel.
        v->UpdateEntries << e;
        auto* it = new QListWidgetItem(s, v->Seznam);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    }
    v->NastavZaskrtnute({true, true, false, true});
    for (const char* f : {"a.vsl", "bx.vsl", "c.vsl"})
        avZapis(slozka + QLatin1Char('/') + QString::fromLatin1(f), "x");
    okno->NactiAdresar(false, true, slozka);
    // "mes/bx.vsl" is found under its bare name: the folder part belongs to the entry, while the
    // downloaded file lies directly in the day's folder.
    EXPECT_EQ(avRadky(okno->Soubory), (QStringList{QStringLiteral("a.vsl"), QStringLiteral("bx.vsl")}));
    EXPECT_EQ(okno->Strana->currentIndex(), 1);

    okno->VseClick();
    EXPECT_EQ(rozbalene, (QStringList{QStringLiteral("a.vsl"), QStringLiteral("bx.vsl")}));
    // Loading the whole list runs without the approval dialog, unlike a single file the user
    // picks.
    EXPECT_TRUE(bezSeznamu);
    EXPECT_EQ(avRadky(okno->SeznamHotovo), rozbalene);
    // The factory is removed before the form is deleted, so nothing can make the form again. Both
    // have to be gone before the local secret store is destroyed.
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
    // With an info.txt in the folder NactiAdresar stops on page 3 and waits. The checks are queued
    // beforehand and run while it waits; setting Dal lets it go on, and without that the call
    // would not return.
    QTimer::singleShot(0, okno.get(), [this] {
        EXPECT_EQ(okno->Strana->currentIndex(), 3);
        // isHidden reads the button's own state, whereas isVisible would also depend on the window
        // and the current page.
        EXPECT_TRUE(okno->BNove->isHidden());
        EXPECT_EQ(okno->TXTDatum->text(), QStringLiteral("Datum: 20.3.2025"));
        EXPECT_EQ(okno->TXTPoradi->text(), QStringLiteral("Číslo aktualizace: 12"));
        okno->Dal = true;
    });
    okno->NactiAdresar(slozka);
    QStringList r = avRadky(okno->Soubory);
    r.sort();
    // Only the .vsl and .ten files are listed; jine.txt and info.txt are not.
    EXPECT_EQ(r, (QStringList{QStringLiteral("hraci.ten"), QStringLiteral("liga.vsl")}));

    // Now the file has a [Soubory] section. Its presence brings up the button, and its Text
    // becomes the caption.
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
    // A reference into the session's cache, so the checks below see what the window changes on
    // closing.
    TStavAktualizace& stav = session().Cache<TStavAktualizace>();
    stav.NactenaAkt = true;
    // While this flag is set, closing neither recomputes nor clears NactenaAkt. The recomputation
    // is only put off to the next closing.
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
    // NactenaAkt was cleared by the closing before, so a third one leaves the counter at 1.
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
    // The folder does not exist yet, so the information file cannot be found. The command says so
    // and leaves the loading button disabled.
    r.expectMessage(QStringLiteral("Nebyl nalezen soubor s informacemi o aktualizaci."));
    okno->NactiInfoCD();
    EXPECT_FALSE(okno->BNove->isEnabled());

    // The first line names the update's folder on the CD, and the text after the separator line is
    // shown to the user.
    avZapis(cd + QStringLiteral("/zondal_cd.txt"), "upd2025\r\nx\r\ny\r\n-x-x-x-x-x\r\nVýsledky do března\r\n");
    // Three bytes are enough, since the program is only offered here and never started.
    avZapis(cd + QStringLiteral("/upd2025/_zondal9.exe"), "rar");
    avZapis(cd + QStringLiteral("/upd2025/verze.dat"), "9.2.3.0\r\n");
    okno->NactiInfoCD();
    EXPECT_TRUE(okno->BNove->isEnabled());
    EXPECT_EQ(okno->CDSlozka, QStringLiteral("upd2025"));
    EXPECT_TRUE(okno->CDSoubor->toPlainText().contains(QStringLiteral("Výsledky do března")));
    EXPECT_FALSE(okno->BNovaVerze->isHidden());
    avZapis(cd + QStringLiteral("/upd2025/verze.dat"), "9.2.1.5\r\n");
    // The information is read anew on each call, so the older version hides the offer shown
    // before.
    okno->NactiInfoCD();
    EXPECT_TRUE(okno->BNovaVerze->isHidden());
    okno->BNove->click();
    EXPECT_EQ(rozbalene, QStringList{QStringLiteral("aktualizace.vsl")});
    EXPECT_FALSE(bezSeznamu);
    okno->close();
    r.verify();
}

namespace {

// The download window as the update window's commands use it.
class KlientAktualizaci : public QWidget, public TVyslInternetOkno {
public:
    // The answer UpdateSoub gives: whether a newer version exists.
    bool novejsi = false;
    // Calls in the order they came, with their arguments, so a test can check both at once.
    QStringList volani;
    bool UpdateSoub(int r) override
    {
        volani << QStringLiteral("UpdateSoub %1").arg(r);
        return novejsi;
    }
    void UdelejUpdate(int r) override { volani << QStringLiteral("UdelejUpdate %1").arg(r); }
};

}  // namespace

// The commands of the first page wait, with a reason, for windows that are not there.
TEST_F(AktVyslTest, CommandsWithoutTheirWindowsWaitWithAReason)
{
    okno->show();
    for (QPushButton* b : {okno->BInternet, okno->BPrehled, okno->BInstalace, okno->BAktVse, okno->BDetaily,
                           okno->BJedenSoubor, okno->BSpakovat}) {
        // The object name in the output tells which button of the loop failed.
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(b->toolTip().contains(QStringLiteral("nie jest jeszcze dostępne"))) << b->objectName().toStdString();
    }
    // Deleting old files and reading an update CD need no other window, so these two are enabled
    // from the start.
    EXPECT_TRUE(okno->BSmazat->isEnabled());
    EXPECT_TRUE(okno->BCD->isEnabled());
    okno->close();

    // The factories and the download hook are supplied while the window is closed. The buttons are
    // judged again when it is shown, hence the second show().
    RegisterFormFactory(VyslInternetFormNumber, [] { return new KlientAktualizaci; });
    RegisterPakovaniS();
    okno->Uvod.Stahni = [](int) {};
    okno->show();
    for (QPushButton* b : {okno->BInternet, okno->BPrehled, okno->BInstalace, okno->BAktVse, okno->BDetaily,
                           okno->BSpakovat})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    okno->UkazVelikostAktualizaci();
    okno->close();
    // Empty factories undo the registration; otherwise later tests would start with these windows
    // available.
    RegisterFormFactory(VyslInternetFormNumber, {});
    RegisterFormFactory(PakovaniFormNumber, {});
}

TEST_F(AktVyslTest, OneChosenFileIsUnpackedWithItsList)
{
    DialogResponder r;
    // An empty path is a cancelled file dialog: nothing may be unpacked.
    r.expectOpenFile(QString());
    okno->BJedenSouborClick();
    EXPECT_TRUE(rozbalene.isEmpty());

    // An unpack cancelled (or stopped, or failed) leaves the file off the list of loaded ones.
    odmitnute << QStringLiteral("liga.vsl");
    r.expectOpenFile(slozka + QStringLiteral("/liga.vsl"));
    okno->BJedenSouborClick();
    EXPECT_TRUE(avRadky(okno->SeznamHotovo).isEmpty());
    // A failed unpack must not count as a load, or closing the window would recompute for nothing.
    EXPECT_FALSE(session().Cache<TStavAktualizace>().NactenaAkt);
    odmitnute.clear();
    rozbalene.clear();

    r.expectOpenFile(slozka + QStringLiteral("/liga.vsl"));
    okno->BJedenSouborClick();
    // The earlier refusal was cleared from both lists, so the one entry here comes from the
    // successful attempt.
    EXPECT_EQ(rozbalene, QStringList{QStringLiteral("liga.vsl")});
    EXPECT_FALSE(bezSeznamu);  // the approval dialog is shown for a file the user chose
    EXPECT_EQ(okno->Strana->currentIndex(), 2);
    EXPECT_EQ(avRadky(okno->SeznamHotovo), QStringList{QStringLiteral("liga.vsl")});
    EXPECT_TRUE(session().Cache<TStavAktualizace>().NactenaAkt);
    r.verify();
}

// Old update files go, today's day folder and the service's download folder stay.
TEST_F(AktVyslTest, OldUpdateFilesAreDeletedAfterTheQuestion)
{
    DialogResponder r;
    const QString akt = session().Folders.Update;
    // Day folders are named yyMMdd. Today's name comes from the same clock function the program
    // has, not from a fixed date.
    const QString dnes = akt + QLatin1Char('/') + ztext::dateFromDayNumber(Today()).toString(QStringLiteral("yyMMdd"));
    const QString stary = akt + QStringLiteral("/240101");
    avZapis(stary + QStringLiteral("/liga.vsl"), QByteArray(300 * 1024, 'x'));
    avZapis(stary + QStringLiteral("/hraci.ten"), "x");
    avZapis(akt + QStringLiteral("/240102/liga.vsl"), "x");
    avZapis(akt + QStringLiteral("/240102/poznamka.txt"), "x");
    avZapis(akt + QStringLiteral("/Docas/x.vys"), "x");
    avZapis(akt + QStringLiteral("/vysl.aspx"), "x");
    avZapis(dnes + QStringLiteral("/dnes.vsl"), "x");
    avZapis(session().Folders.UpdatesDownload + QStringLiteral("/resultsN.vsl"), "x");

    okno->show();
    // Answered "no" first: the files have to be still there, which shows that nothing is removed
    // before the question.
    r.expectMessage(QStringLiteral("Czy usunąć stare pliki aktualizacji"), mrNo);
    okno->BSmazat->click();
    EXPECT_TRUE(QFile::exists(stary + QStringLiteral("/liga.vsl")));

    r.expectMessage(QStringLiteral("Czy usunąć stare pliki aktualizacji"), mrYes);
    // Four files: two in 240101, one in 240102 and the one in Docas. The note, vysl.aspx, today's
    // file and the one in the download folder are not counted.
    r.expectMessage(QStringLiteral("Usunięto plików: 4"));
    okno->BSmazat->click();
    EXPECT_FALSE(QDir(stary).exists());  // emptied day folders go
    // A file of another kind is kept, and with it its folder, while 240101 was left empty and
    // removed.
    EXPECT_TRUE(QFile::exists(akt + QStringLiteral("/240102/poznamka.txt")));
    EXPECT_FALSE(QFile::exists(akt + QStringLiteral("/240102/liga.vsl")));
    EXPECT_FALSE(QFile::exists(akt + QStringLiteral("/Docas/x.vys")));
    EXPECT_TRUE(QFile::exists(akt + QStringLiteral("/vysl.aspx")));
    EXPECT_TRUE(QFile::exists(dnes + QStringLiteral("/dnes.vsl")));
    EXPECT_TRUE(QFile::exists(session().Folders.UpdatesDownload + QStringLiteral("/resultsN.vsl")));
    // The label is refreshed after the deletion; the few bytes left come out as 0 MB.
    EXPECT_EQ(okno->LMocSoub->text(), QStringLiteral("Soubory s aktualizacemi zabírají 0 MB"));
    okno->close();
    r.verify();
}

TEST_F(AktVyslTest, PackCommandOpensThePackWindowForPacking)
{
    RegisterPakovaniS();
    okno->show();
    okno->BSpakovat->click();
    auto* p = ExistingFormAs<TPakovaniS>(PakovaniFormNumber);
    ASSERT_NE(p, nullptr);
    // The same window serves for packing and unpacking, so the command has to set this before
    // showing it.
    EXPECT_TRUE(p->Zapakovat);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pakování soutěží"));
    EXPECT_FALSE(okno->isVisible());
    p->close();
    // The form outlives its closing. It is deleted here and its registration cleared, so later
    // tests do not come across a dangling pointer.
    delete p;
    OdznacFormular(PakovaniFormNumber);
    RegisterFormFactory(PakovaniFormNumber, {});
}

// The program update online asks the download window for a newer version first; the complete,
// details and "all" commands run the download window unattended.
TEST_F(AktVyslTest, OnlineInstallationAndTheUnattendedDownloads)
{
    DialogResponder r;
    RegisterFormFactory(VyslInternetFormNumber, [] { return new KlientAktualizaci; });
    // EnsureForm returns the general form type, so the cast is needed to reach the recorder's own
    // members.
    auto* k = dynamic_cast<KlientAktualizaci*>(EnsureForm(VyslInternetFormNumber));
    ASSERT_NE(k, nullptr);
    r.expectMessage(QStringLiteral("Nie znaleziono nowszej wersji programu."));
    okno->BInstalaceClick();
    // Without a newer version the command stops after asking: only UpdateSoub is called, and the
    // user is told.
    EXPECT_EQ(k->volani, QStringList{QStringLiteral("UpdateSoub 1")});
    k->novejsi = true;
    okno->BInstalaceClick();
    // mid(1) leaves out the call of the first round. In the second the question comes first and
    // the download follows only because the answer was yes.
    EXPECT_EQ(k->volani.mid(1), (QStringList{QStringLiteral("UpdateSoub 1"), QStringLiteral("UdelejUpdate 0")}));

    // dni collects the arguments of the complete download, while poradi collects the order in
    // which the three services are called.
    QList<int> dni;
    QStringList poradi;
    okno->Uvod.Stahni = [&](int d) {
        dni << d;
        poradi << QStringLiteral("kompletní");
    };
    // This hook and XMLKursy below are globals. Their replacements refer to locals of this test,
    // so the saved values are put back at the end.
    const auto zkracena = SluzbaAktualizaci.ZjistiUpdates;
    // An unforced call would log an empty string, so finding the word in the list also proves that
    // the update was forced.
    SluzbaAktualizaci.ZjistiUpdates = [&poradi](bool vynutit) { poradi << (vynutit ? QStringLiteral("zkrácená") : QString()); };
    const auto kurzy = XMLKursy;
    XMLKursy = [&poradi] { poradi << QStringLiteral("kurzy"); };
    okno->BDetailyClick();
    EXPECT_EQ(dni, QList<int>{-1});
    okno->BAktVseClick();  // no bookmaker chosen for the odds
    EXPECT_EQ(dni, (QList<int>{-1, 7}));
    // The first entry comes from the details command. The "all" command added the other two, the
    // complete download and then the short update, and left out the odds.
    EXPECT_EQ(poradi, (QStringList{QStringLiteral("kompletní"), QStringLiteral("kompletní"), QStringLiteral("zkrácená")}));
    // With a bookmaker in the table and its setting on, the same command has a third step, and the
    // odds come last.
    put(db(), "Kancelare", {{"Kod", 9}, {"Kancelar", QStringLiteral("Pinnacle")}});
    session().Settings.Pinnacle = true;
    poradi.clear();
    okno->BAktVseClick();
    EXPECT_EQ(poradi, (QStringList{QStringLiteral("kompletní"), QStringLiteral("zkrácená"), QStringLiteral("kurzy")}));
    SluzbaAktualizaci.ZjistiUpdates = zkracena;
    XMLKursy = kurzy;
    RegisterFormFactory(VyslInternetFormNumber, {});
    delete ExistingForm(VyslInternetFormNumber);
    r.verify();
}

// An update CD: the prompt and the question, then the day's copy in "Docas" with the cancel box;
// without the prompt (after a start from the command line) the copy is made all the same, and
// nothing left there from before is listed.
TEST_F(AktVyslTest, UpdateCdIsCopiedIntoAnEmptiedTemporaryFolder)
{
    DialogResponder r;
    const QString cd = folder() + QStringLiteral("/cdrom");
    session().Settings.CDRom = cd;
    avZapis(cd + QStringLiteral("/liga.vsl"), "x");
    avZapis(cd + QStringLiteral("/hraci.ten"), "x");
    avZapis(cd + QStringLiteral("/info.txt"), "[Obecne]\r\nDatum=20.3.2025\r\n");
    const QString docas = session().Folders.Update + QStringLiteral("/Docas");
    avZapis(docas + QStringLiteral("/stara.vsl"), "x");

    // Captured by reference, so changing the variable later changes the hook's answer without
    // setting it again.
    bool muzuExe = true;
    okno->Uvod.MuzuZondalEXE = [&muzuExe] { return muzuExe; };
    okno->show();
    r.expectFolder(QString());  // the picker cancelled
    okno->BCD->click();
    // A cancelled picker must leave the temporary folder alone; it is emptied only once a source
    // is chosen.
    EXPECT_TRUE(QFile::exists(docas + QStringLiteral("/stara.vsl")));
    EXPECT_EQ(r.messages().last().folder, cd);  // it opens where the last update came from

    r.expectFolder(cd);
    r.expectMessage(QStringLiteral("Na CD-ROM jsou výsledky k 20.3.2025.\rChcete tuto aktualizaci použít ?"), mrYes);
    // The CD's info.txt came along: its page waits for the user.
    QTimer ok;
    // The page appears only after the question and the copying, at a moment the test cannot know.
    // The timer therefore looks every 5 ms and presses the button once page 3 is waiting. It stops
    // itself before the click, so it cannot press twice.
    ok.setInterval(5);
    QObject::connect(&ok, &QTimer::timeout, okno.get(), [this, &ok] {
        if (okno->isVisible() && okno->Strana->currentIndex() == 3 && !okno->Dal) {
            ok.stop();
            okno->BitBtn7->click();
        }
    });
    // Started before the click, which does not return until the page has been answered.
    ok.start();
    okno->BCD->click();
    ok.stop();
    EXPECT_EQ(okno->KdeJsou, docas);
    QStringList listed = avRadky(okno->Soubory);
    listed.sort();
    // stara.vsl is no longer listed: the folder was emptied before the copy. info.txt came along
    // but is not an update file.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("hraci.ten"), QStringLiteral("liga.vsl")}));
    ASSERT_NE(Zrusit, nullptr);
    EXPECT_FALSE(Zrusit->isVisible());
    EXPECT_FALSE(Zrusit->Tlacitko->isHidden());  // the box is as other users expect it again

    // With info.txt gone from the CD no page waits this time, so no timer is needed. hraci.ten is
    // still in Docas from the first copy and stara.vsl is put back there; neither may appear in
    // the list.
    QFile::remove(cd + QStringLiteral("/info.txt"));
    QFile::remove(cd + QStringLiteral("/hraci.ten"));
    avZapis(docas + QStringLiteral("/stara.vsl"), "x");
    muzuExe = false;
    okno->show();
    // No folder is passed, so the source is the CD folder remembered from the last choice.
    okno->NactiAdresar(true, false, QString());
    EXPECT_EQ(avRadky(okno->Soubory), QStringList{QStringLiteral("liga.vsl")});

    // The temporary folder itself picked is listed as it is, not emptied first.
    r.expectFolder(docas);
    // Source and target are the same folder now. Emptying it first would destroy the very files to
    // be loaded, so liga.vsl has to survive both on disk and in the list.
    okno->BCD->click();
    EXPECT_EQ(session().Settings.CDRom, docas);
    EXPECT_EQ(avRadky(okno->Soubory), QStringList{QStringLiteral("liga.vsl")});
    EXPECT_TRUE(QFile::exists(docas + QStringLiteral("/liga.vsl")));
    okno->close();
    r.verify();
}

// Any folder the user picks is an update CD: its pack files are listed and loaded.
TEST_F(AktVyslTest, AnyPickedFolderIsReadAsTheUpdateCd)
{
    DialogResponder r;
    const QString jina = folder() + QStringLiteral("/jina instalace/AKTUAL/250301");
    avZapis(jina + QStringLiteral("/bundesliga.vsl"), "x");
    // With nothing remembered the picker opens in the home folder, as checked below.
    session().Settings.CDRom.clear();
    okno->show();
    r.expectFolder(jina);
    // The folder has no info.txt, so the question is worded for an update without a date.
    r.expectMessage(QStringLiteral("Na CD-ROM není označen datum aktualizace."), mrYes);
    okno->BCD->click();
    EXPECT_EQ(r.messages().first().folder, QDir::homePath());
    EXPECT_EQ(session().Settings.CDRom, jina);
    EXPECT_EQ(okno->Strana->currentIndex(), 1);
    EXPECT_EQ(avRadky(okno->Soubory), QStringList{QStringLiteral("bundesliga.vsl")});
    okno->VseClick();
    EXPECT_EQ(rozbalene, QStringList{QStringLiteral("bundesliga.vsl")});
    okno->close();
    r.verify();
}

// A pack made by this program is a .vys file: a folder of them is listed with the update files,
// whatever the case of their names, and a folder with none of either says so.
TEST_F(AktVyslTest, PacksMadeHereAreListedAndAFolderWithoutAnyUpdateSaysSo)
{
    DialogResponder r;
    avZapis(slozka + QStringLiteral("/bundesliga.vys"), "x");
    // Upper case in name and extension: the match must not depend on case, even where the file
    // system does.
    avZapis(slozka + QStringLiteral("/LIGA.VSL"), "x");
    avZapis(slozka + QStringLiteral("/hraci.ten"), "x");
    avZapis(slozka + QStringLiteral("/poznamka.txt"), "x");
    okno->NactiAdresar(slozka);
    QStringList listed = avRadky(okno->Soubory);
    listed.sort();
    // The sort goes by character codes, so the upper-case LIGA.VSL comes before the lower-case
    // names.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("LIGA.VSL"), QStringLiteral("bundesliga.vys"), QStringLiteral("hraci.ten")}));
    okno->VseClick();
    EXPECT_TRUE(rozbalene.contains(QStringLiteral("bundesliga.vys")));

    // The command line's folder, and a folder picked for "Wgraj z CD-ROMu": each is named.
    const QString bez = folder() + QStringLiteral("/bez aktualizaci");
    avZapis(bez + QStringLiteral("/poznamka.txt"), "x");
    r.expectMessage(QString::fromUtf8("není žádný soubor s aktualizací ani balík soutěží"));
    okno->NactiAdresar(bez);
    // The three rows of the previous folder have to go as well, so that "load all" cannot work on
    // files from there.
    EXPECT_EQ(okno->Soubory->count(), 0);
    EXPECT_TRUE(r.messageTexts().last().contains(QDir::toNativeSeparators(bez)));

    // The same folder now comes through the picker. Two messages are expected, in this order: the
    // question about the undated CD and, after "yes", the report that there is nothing to load.
    session().Settings.CDRom.clear();
    okno->show();
    r.expectFolder(bez);
    r.expectMessage(QStringLiteral("Na CD-ROM není označen datum aktualizace."), mrYes);
    r.expectMessage(QString::fromUtf8("není žádný soubor s aktualizací ani balík soutěží"));
    okno->BCD->click();
    EXPECT_EQ(okno->Soubory->count(), 0);
    // The report names the folder the user picked, not the temporary one used for the copy.
    EXPECT_TRUE(r.messageTexts().last().contains(QDir::toNativeSeparators(bez)));
    okno->close();
    r.verify();
}
