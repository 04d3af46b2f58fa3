// The download window's list page against a loopback service: the list read into ticked rows,
// the download of the ticked files into the day folder with its log, the automatic mode, and a
// list that is no list.
#include "ui/exchange/IntAkt.h"

#include "ui/FormRegistry.h"
#include "ui/exchange/AktVysl.h"

#include "platform/ini/IniFile.h"
#include "platform/net/SecretStore.h"
#include "platform/text/Clock.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>

namespace {

// The loopback server plays the service and the clock stands at 17:00 on 20 March 2025, so texts
// such as "Dnes" and the folder name 250320 come out the same on any day of running.
class VyslSeznamTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        QDir().mkpath(session().Folders.UpdatesDownload);
        session().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        QDir().mkpath(folder() + QStringLiteral("/Konfig"));
        session().Settings.URL = server.url(QStringLiteral("/aktualizace"));
        session().Settings.RezimAkt = 103;
        session().Settings.NacitatKursy = false;
        {
            // Both times are a day number plus a fraction of a day: 14:05 is 845 of 1440 minutes.
            // IniFile writes the file itself, so the served bytes have the format that the
            // program's own ini class produces, and the test need not spell it out.
            IniFile ini(folder() + QStringLiteral("/zmeny.ini"));
            ini.writeDateTime(QStringLiteral("When"), QStringLiteral("Normal"), day(2025, 3, 20) + (14 * 60 + 5) / 1440.0);
            ini.writeDateTime(QStringLiteral("When"), QStringLiteral("Short"), day(2025, 3, 20) + (16 * 60 + 30) / 1440.0);
            ini.save();
        }
        QFile zmeny(folder() + QStringLiteral("/zmeny.ini"));
        zmeny.open(QIODevice::ReadOnly);
        server.route(QStringLiteral("/aktualizace/updates/changes.aspx"), 200, zmeny.readAll());
        // Tab-separated lines: first day, last day, file, size, description, code, then optionally
        // a time and a second size. Two lines stop after the code and one has a blank time, so
        // short lines are covered too. The order matters, because the tests address the rows by
        // index.
        server.route(QStringLiteral("/aktualizace/vysl.aspx"), 200,
                     QByteArray("18.3.2025\t20.3.2025\tden2.vsl\t204800\tDwa dni\tD2\t14:05\t102400\r\n"
                                "13.3.2025\t20.3.2025\ttyden.vsl\t1048576\tTydzien\tT7\t14:05\t524288\r\n"
                                "20.3.2025\t31.5.2025\tlos.vsl\t307200\tTerminarz\tLO\r\n"
                                "14.3.2025\t14.3.2025\tliga.vsl\t10240\tLiga\tDD\t\t5120\r\n"
                                "1.3.2025\t31.3.2025\tmes/marzec.vsl\t10240\tMiesiac\tMM\r\n"));
        okno = std::make_unique<TVyslInternet>(session(), hesla);
        // The hook gives 1 on each call, so nothing that depends on it can vary between runs.
        okno->NahodneE = [] { return 1; };
        okno->LimitNecinnostiMs = 400;
    }
    void TearDown() override
    {
        // The window was built on session(), so it has to go before the base class tears the test
        // data down. Left to the unique_ptr, it would live on until the fixture itself is
        // destroyed, after TearDown.
        okno.reset();
        DataTest::TearDown();
    }
    // Builds the tick state of the whole list, so a comparison also proves that the other rows are
    // not ticked. With six rows, {0} gives one true and five false. The list must be filled first,
    // and the row numbers must lie below its count.
    QList<bool> ocekavane(std::initializer_list<int> radky) const
    {
        QList<bool> z(okno->Seznam->count(), false);
        for (int r : radky)
            z[r] = true;
        return z;
    }

    // Declared first, so the clock stands before the other members are built and is destroyed
    // after them.
    ztext::FixedClock hodiny{QDateTime(QDate(2025, 3, 20), QTime(17, 0))};
    LoopbackHttpServer server;
    znet::MemorySecretStore hesla;
    std::unique_ptr<TVyslInternet> okno;
};

}  // namespace

TEST_F(VyslSeznamTest, ListIsReadAndTickedByTheLastLoadedDay)
{
    // Results loaded up to yesterday: the two-day file is enough.
    put(db(), "Aktual", {{"Kod", 1}, {"Od", day(2025, 2, 1)}, {"Do", day(2025, 3, 19)}, {"Kdy", day(2025, 3, 19)}});
    okno->ObnovSeznam();
    // Five lines are served, yet there are six rows: four files outside a folder and the two fixed
    // rows which also remain when the list cannot be read. The file in the folder mes is not among
    // them.
    ASSERT_EQ(okno->Seznam->count(), 6);
    EXPECT_EQ(okno->KdyAkt->text(), QStringLiteral("Dnes, 14:05"));
    EXPECT_EQ(okno->BZkracena->text(), QStringLiteral("Zkrácená: 16:30"));
    EXPECT_EQ(okno->PAkt->text(), QStringLiteral("19.3."));
    EXPECT_EQ(okno->Rezim(), 0);
    // With results loaded up to 19.3., just 20.3. is missing. Both den2.vsl (18.3. to 20.3.) and
    // tyden.vsl (13.3. to 20.3.) cover that day, and the shorter one is ticked.
    EXPECT_EQ(okno->Zaskrtnute(), ocekavane({0}));
    EXPECT_FALSE(okno->Slozky->isHidden());
    // The total comes from the second size of the line: 102400 / 1024 = 100. The first size,
    // 204800, would give 200 KB.
    EXPECT_EQ(okno->InfoPanel[1]->text(), QStringLiteral("Stahnout: 100 KB"));

    // A change of mode replaces the ticks instead of adding to them: mode 2 leaves just los.vsl
    // ticked, mode 1 just tyden.vsl.
    okno->NastavRezim(2);
    EXPECT_EQ(okno->Zaskrtnute(), ocekavane({2}));
    okno->NastavRezim(1);
    EXPECT_EQ(okno->Zaskrtnute(), ocekavane({1}));
    EXPECT_FALSE(okno->VOdKdy->isEnabled());

    okno->resize(1280, 800);
    okno->Str->setCurrentWidget(okno->StrHlavni);
    okno->grab().save(TestPicture(QStringLiteral("zondal_vyslseznam.png")));
    okno->Str->setCurrentWidget(okno->StrPrehled);
    okno->grab().save(TestPicture(QStringLiteral("zondal_vyslprehled.png")));
}

TEST_F(VyslSeznamTest, TickedFilesGoToTheDayFolderWithoutOddsAndFailuresAreLogged)
{
    DialogResponder r;
    // The files are asked for with an x before the extension, so den2.vsl of the list becomes
    // den2x.vsl. One is served and the other answers 404, which gives one success and one failure
    // in the same run.
    server.route(QStringLiteral("/aktualizace/tr2/ligax.vsl"), 200, QByteArray("liga without odds"));
    server.route(QStringLiteral("/aktualizace/tr2/den2x.vsl"), 404, QByteArray());
    okno->NactiSeznamAktualizaci();
    QList<bool> z(okno->Seznam->count(), false);
    z[0] = z[3] = true;
    okno->NastavZaskrtnute(z);
    // The message comes up inside StahniVybraneSoubory, so it has to be announced before the call.
    r.expectMessage(QStringLiteral("Při stahování souborů se objevilo 1 chyb."));
    okno->StahniVybraneSoubory();
    r.verify();
    // The failed den2x.vsl stands above ligax.vsl in the list, and ligax.vsl still arrives: one
    // failure does not end the run.
    EXPECT_EQ(okno->Stazeno, 1);
    EXPECT_EQ(okno->Chyb, 1);
    QFile f(okno->CestaDnes + QStringLiteral("/ligax.vsl"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("liga without odds"));
    EXPECT_FALSE(QFile::exists(okno->CestaDnes + QStringLiteral("/den2x.vsl")));
    // The entry itself now carries the changed name, not the ligа.vsl of the list.
    EXPECT_EQ(okno->UpdateEntries[3].Soubor, QStringLiteral("ligax.vsl"));
    EXPECT_TRUE(okno->CestaDnes.endsWith(QStringLiteral("/250320")));
    QStringList log;
    // Whole log lines are compared, but not their order. The size in the second message, 102400,
    // is the second size from the list, as the 404 answer had no content to measure.
    for (int i = 0; i < okno->InfoPrubeh->Info->count(); ++i)
        log << okno->InfoPrubeh->Info->item(i)->text();
    EXPECT_TRUE(log.contains(QStringLiteral("CHYBA - nelze stahnout soubor \"den2x.vsl\". Špatné spojení ?")));
    EXPECT_TRUE(log.contains(QStringLiteral("Soubor měl mít velikost 102400 bytů.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Bylo staženo 1 souborů.")));
}

TEST_F(VyslSeznamTest, AutomaticModeTicksTheMonthlyFileAndDownloadsQuietly)
{
    DialogResponder r;  // no message in automatic mode
    server.route(QStringLiteral("/aktualizace/tr2/mes/marzecx.vsl"), 200, QByteArray("month"));
    okno->VSlozka = QStringLiteral("mes");
    // These fields must be set before ObnovSeznam, because in automatic mode that one call reads
    // the list, ticks the file and downloads it. StahniVybraneSoubory is not called by the test.
    okno->Automaticky = true;
    okno->KolikDni = -30;
    // Written in capitals and without folder or extension, it still finds mes/marzec.vsl.
    okno->AutoSoubor = QStringLiteral("MARZEC");
    okno->ObnovSeznam();
    EXPECT_EQ(okno->Rezim(), 5);
    EXPECT_EQ(okno->Zaskrtnute(), ocekavane({0}));
    // The folder mes is part of the address alone; the file lands directly in the day folder.
    EXPECT_TRUE(QFile::exists(okno->CestaDnes + QStringLiteral("/marzecx.vsl")));
}

TEST_F(VyslSeznamTest, ListThatIsNoListIsToldAndLeavesOnlyTheFixedRows)
{
    // The status is 200, so the failure can be recognised by the content alone.
    server.route(QStringLiteral("/aktualizace/vysl.aspx"), 200, QByteArray("<html><body>Server error</body></html>"));
    DialogResponder r;
    r.expectMessage(QStringLiteral("Nelze stahnout informace o aktualizacích."));
    // The result is true although the message is shown: the change times could still be read. Once
    // changes.aspx answers 404 as well, the result is false and even the two fixed rows are gone.
    EXPECT_TRUE(okno->NactiSeznamAktualizaci());
    EXPECT_EQ(okno->Seznam->count(), 2);
    server.route(QStringLiteral("/aktualizace/updates/changes.aspx"), 404, QByteArray());
    r.expectMessage(QStringLiteral("Nelze stahnout informace o aktualizacích."));
    EXPECT_FALSE(okno->NactiSeznamAktualizaci());
    EXPECT_EQ(okno->Seznam->count(), 0);
    r.verify();
}

TEST_F(VyslSeznamTest, AfterTheDownloadEveryListedFileIsLoadedAndTheSettingsComeBack)
{
    DialogResponder r;
    RegisterAktualizaceVysledku({});
    auto* a = dynamic_cast<TAktualizaceVysledku*>(EnsureForm(AktualizaceVysledkuFormNumber));
    ASSERT_NE(a, nullptr);
    QStringList nactene;
    bool rychlaBehem = false;
    // Stands in for the real unpacking: it notes the file name and looks at the two settings while
    // the loading runs. The flag is overwritten on each call, so it tells the state at the last
    // file.
    a->Rozbal = [&](const QString& soubor, bool) {
        nactene << QFileInfo(soubor).fileName();
        rychlaBehem = session().Settings.RychlaAktualizace && session().Settings.VseNove;
        return true;
    };
    // The download window lists its own ticked files for the update window.
    RegisterFormFactory(VyslInternetFormNumber, [this] { return okno.get(); });
    // Makes the fixture's window the registered one, so that the update window can reach it. The
    // unique_ptr still owns it, which is why the end of the test does not delete it through the
    // registry.
    EnsureForm(VyslInternetFormNumber);
    server.route(QStringLiteral("/aktualizace/tr2/den2x.vsl"), 200, QByteArray("d"));
    server.route(QStringLiteral("/aktualizace/tr2/ligax.vsl"), 200, QByteArray("l"));
    okno->NactiSeznamAktualizaci();
    QList<bool> z(okno->Seznam->count(), false);
    z[0] = z[3] = true;
    okno->NastavZaskrtnute(z);
    ASSERT_TRUE(okno->PoStazeni->isChecked());
    okno->StahniVybraneSoubory();
    EXPECT_EQ(nactene, (QStringList{QStringLiteral("den2x.vsl"), QStringLiteral("ligax.vsl")}));
    EXPECT_TRUE(rychlaBehem);
    EXPECT_FALSE(session().Settings.RychlaAktualizace);
    EXPECT_FALSE(session().Settings.VseNove);
    // The first factory captures the fixture and must not outlast it. The update window is deleted
    // here because its Rozbal refers to local variables of this test.
    RegisterFormFactory(VyslInternetFormNumber, {});
    RegisterFormFactory(AktualizaceVysledkuFormNumber, {});
    delete ExistingForm(AktualizaceVysledkuFormNumber);
}
