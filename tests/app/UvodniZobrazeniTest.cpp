// The main window's showing and activation, its idle pass and the plain work they do: the
// bet-type vocabulary, the web links, the conversion after a complete update, the attribute
// reader and the archive component.
#include "app/Uvodni.h"
#include "store/UvodniGoly.h"
#include "app/UvodniZobrazeni.h"

#include "ui/FormRegistry.h"
#include "store/PackedFields.h"
#include "platform/archive/RarStore.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/ui/TForm.h"
#include "app/Aplikace.h"
#include "store/Session.h"
#include "ui/shell/OProgr.h"
#include "ui/exchange/ExchangeWindows.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The main window is not built in SetUp. Each test first prepares the database, settings or
// factories and then calls okno() itself, because some of them matter only while the window and
// its data module are being created.
class ZobrazeniTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        savedConfig = Ses().Folders.ConfigFile;
        Ses().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
    }
    void TearDown() override
    {
        uvod.reset();
        data = nullptr;
        // The factories capture variables of the test that registered them, so they are removed
        // before the windows go and before the next test can ask for the same numbers.
        for (int n : {22, 62, 69}) {
            RegisterFormFactory(n, {});
            delete ExistingForm(n);
        }
        // These callbacks capture local variables of a test by reference and must not outlive it.
        SluzbaAktualizaci = {};
        Ses().AsOfDateMode = false;
        Ses().Folders.ConfigFile = savedConfig;
        DataTest::TearDown();
    }
    // Replaces the data module by the one that comes with a new main window. The old pointer is
    // cleared first since its object is destroyed on the next line. Tests may call it again after
    // resetting uvod.
    void okno()
    {
        data = nullptr;
        Ses().Data = nullptr;
        uvod = std::make_unique<TUvod>();
        data = Ses().Data.get();
    }
    QString typ(int kod)
    {
        return db().scalar(QStringLiteral("SELECT TypKurzu FROM TypKurz WHERE Kod = ?"), {kod}).toString();
    }

    ztext::FixedClock hodiny{QDateTime(QDate(2025, 3, 6), QTime(10, 0))};
    DialogResponder responder;
    std::unique_ptr<TUvod> uvod;
    QString savedConfig;
};

// A results-update window that counts the folders it is told to read.
class Aktualizace : public TForm, public TAktualizaceVysledkuOkno {
public:
    QStringList slozky;
    void NactiAdresar(const QString& s) override { slozky << s; }
};

}  // namespace

// Starts from two old rows only, so that the test sees new rows, a replaced text and flags on
// existing rows. Codes are checked relative to that of G=0.5, because the following 900 must be
// consecutive.
TEST_F(ZobrazeniTest, BetTypesAreSeededOnce)
{
    db().exec(QStringLiteral("DELETE FROM TypKurz"));
    db().exec(QStringLiteral("INSERT INTO TypKurz (TypKurzu, Special) VALUES ('1st OR 2nd HT', 0)"));
    db().exec(QStringLiteral("INSERT INTO TypKurz (TypKurzu, Special) VALUES ('G 0-5', 0)"));
    ZalozTypyKurzu(db());
    const int g05 = db().scalar(QStringLiteral("SELECT Kod FROM TypKurz WHERE TypKurzu = 'G=0.5'")).toInt();
    EXPECT_GE(g05, 79);
    EXPECT_EQ(count(QStringLiteral("TypKurz"), QStringLiteral("Kod > ? AND Kod <= ?"), {g05, g05 + 900}), 900);
    // The goal lines go up by a half, so code g05 + n stands for (n + 1) / 2: n = 2 gives 1.5 and
    // n = 500 gives 250.5.
    EXPECT_EQ(typ(g05 + 1), QStringLiteral("G=1"));
    EXPECT_EQ(typ(g05 + 2), QStringLiteral("G=1.5"));
    EXPECT_EQ(typ(g05 + 500), QStringLiteral("G=250.5"));
    // The remaining 400 codes are handicaps in groups of eight, four whole or half lines followed
    // by four quarter lines. The first group starts at g05 + 501.
    const char* prvni[] = {"H +1", "H +0.5", "H -1", "H -0.5", "AH +0.25", "AH +0.75", "AH -0.25", "AH -0.75"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(typ(g05 + 501 + i), QString::fromLatin1(prvni[i]));
    // 400 codes in eights make 50 groups; the first ends at -0.75 and each goes one further, so
    // the fiftieth ends at -49.75.
    EXPECT_EQ(typ(g05 + 900), QStringLiteral("AH -49.75"));
    EXPECT_EQ(count(QStringLiteral("TypKurz"), QStringLiteral("TypKurzu = 'Dá gól oba'")), 1);
    EXPECT_EQ(count(QStringLiteral("TypKurz"), QStringLiteral("TypKurzu = '1st OR 2nd HT'")), 0);
    // Special flags set on existing rows and on new ones.
    for (const char* s : {"G 0-5", "1) výsledek", "Tým G"})
        EXPECT_EQ(count(QStringLiteral("TypKurz"), QStringLiteral("TypKurzu = ? AND Special = 1"), {QString::fromUtf8(s)}), 1) << s;
    // The question mark here is inside the SQL literal and belongs to the stored text; it is not a
    // bound parameter as in the loop above.
    EXPECT_EQ(count(QStringLiteral("TypKurz"), QStringLiteral("TypKurzu = 'G = ?' AND Special = 0")), 1);

    // A second call must find everything present and add nothing, since seeding also happens
    // whenever the main window is shown.
    const int pred = count(QStringLiteral("TypKurz"));
    ZalozTypyKurzu(db());
    EXPECT_EQ(count(QStringLiteral("TypKurz")), pred);
}

TEST_F(ZobrazeniTest, SeasonLinksBecomeCompetitionLinks)
{
    const int s = addSeason(addSport(QStringLiteral("Fotbal")), QStringLiteral("Liga"));
    db().exec(QStringLiteral("UPDATE Souteze SET Sout = 44 WHERE \"Kod souteze\" = ?"), {s});
    // No season has this code, so the link cannot be assigned to a competition and has to
    // disappear.
    put(db(), "Odkazy", {{"Co", 2}, {"Kod", 99999}, {"URL", "http://gone.example.org"}});
    put(db(), "Odkazy", {{"Co", 2}, {"Kod", s}, {"URL", "  http://www.example.org/liga/ "}});
    put(db(), "Odkazy", {{"Co", 4}, {"Kod", 7}, {"URL", "www.example.org/x"}});
    // Both links of kind 2 count, the converted one and the dropped one. The row that already had
    // kind 4 stays, so two rows remain.
    EXPECT_EQ(UpravOdkazy(db()), 2);
    EXPECT_EQ(count(QStringLiteral("Odkazy")), 2);
    EXPECT_EQ(count(QStringLiteral("Odkazy"), QStringLiteral("Co = 2")), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT URL FROM Odkazy WHERE Co = 4 AND Kod = 44")).toString(),
              QStringLiteral("www.example.org/liga"));
    EXPECT_EQ(UpravOdkazy(db()), 0);  // nothing of kind 2 left: nothing touched
}

// Checks the conversion of user records from local to master codes for tips, saved analyses and
// tickets. Each table has one fully translatable record and one with an unknown team. The unknown
// team costs a tip or an analysis row its place, but a ticket row is kept.
TEST_F(ZobrazeniTest, UserRecordsGetMasterCodesAfterACompleteUpdate)
{
    // The old data's code map: local code -> master code.
    const QString stara = folder() + QStringLiteral("/update_old");
    {
        zdb::Database d;
        QDir().mkpath(stara);
        d.open(stara);
        d.exec(QStringLiteral("CREATE TABLE Rozp (Co INTEGER, PakKod INTEGER, Kod INTEGER)"));
        // The tuples read kind, local code, master code, while the table has the master code
        // before the local one, hence the swapped order in the insert. Kind 1 holds matches, 2
        // teams and 3 seasons, as the records below use them.
        for (auto [co, kod, pak] : {std::tuple{1, 10, 1010}, {1, 11, 1011}, {2, 20, 2020}, {2, 21, 2021},
                                    {3, 30, 3030}, {3, 12, 3012}})
            d.exec(QStringLiteral("INSERT INTO Rozp VALUES (?, ?, ?)"), {co, pak, kod});
    }
    put(db(), "UserT", {{"U", 1}, {"Sablona", 1}, {"Zapas", 10}, {"Sazka", 1}, {"D", 20}, {"H", 21}, {"S", 30}});
    // Team 777 is not in the map, so this tip is the one reported as not convertible.
    put(db(), "UserT", {{"U", 1}, {"Sablona", 1}, {"Zapas", 11}, {"Sazka", 1}, {"D", 20}, {"H", 777}, {"S", 30}});
    // A negative match code refers to a season instead of a match: -12 is looked up as 12 among
    // the seasons and becomes -3012. The zero teams need no translation.
    put(db(), "TipVseA", {{"KodZapasu", -12}, {"KodDom", 0}, {"KodHos", 0}, {"KodSouteze", 30}});
    put(db(), "TipVseA", {{"KodZapasu", 10}, {"KodDom", 20}, {"KodHos", 555}, {"KodSouteze", 30}});
    put(data->DBTikety, "TikZapas", {{"KODZAPASU", 10}, {"KodD", 20}, {"KodH", 21}, {"SOUTEZ", 30}});
    put(data->DBTikety, "TikZapas", {{"KODZAPASU", 11}, {"KodD", 20}, {"KodH", 888}, {"SOUTEZ", 30}});

    // A failure part-way changes nothing.
    int volani = 0;
    // The map fails on its sixth call, after five codes were already translated. The exception
    // must reach the caller and both tips must still have their local codes.
    EXPECT_THROW(PrevedKody(db(), data->DBTikety,
                            [&](int, int kod) {
                                if (++volani == 6)
                                    throw std::runtime_error("disk");
                                return kod + 1000;
                            }),
                 std::runtime_error);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Zapas IN (10, 11)")), 2);

    okno();
    Ses().Settings.NactenUpdateDat = true;
    responder.expectMessage(QStringLiteral("Bylo převedeno 1 tipů, 1 není možné převést."));
    uvod->PrevedPoUpdatu();
    EXPECT_TRUE(responder.messageTexts().value(0).contains(
        QStringLiteral("Bylo převedeno 1 záznamů z uložených analýz, 1 není možné převést.")));
    // The flag is cleared only after success. Running the conversion again would look up master
    // codes such as 1010 in a map of local ones.
    EXPECT_FALSE(Ses().Settings.NactenUpdateDat);
    EXPECT_EQ(count(QStringLiteral("UserT")), 1);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Zapas = 1010 AND D = 2020 AND H = 2021 AND S = 3030")), 1);
    EXPECT_EQ(count(QStringLiteral("TipVseA")), 1);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("KodZapasu = -3012 AND KodSouteze = 3030")), 1);
    zdb::Database& t = data->DBTikety;
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT count(*) FROM TikZapas WHERE KODZAPASU = 1010 AND KodD = 2020 AND "
                                      "KodH = 2021 AND SOUTEZ = 3030")).toInt(), 1);
    // Half translatable: no old local code stays.
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT count(*) FROM TikZapas WHERE KODZAPASU = 1011 AND KodD = 2020 AND "
                                      "KodH = 0 AND SOUTEZ = 3030")).toInt(), 1);
}

// The old database file exists but is not a database. The user gets a message, the records keep
// their codes, and the flag stays set, unlike after a successful conversion.
TEST_F(ZobrazeniTest, DamagedOldDataConvertNothing)
{
    const QString stara = folder() + QStringLiteral("/update_old");
    QDir().mkpath(stara);
    {
        // The inner block closes the file, so its contents are written out before the conversion
        // tries to open it.
        QFile f(stara + QLatin1Char('/') + QString::fromLatin1(zdb::Database::FileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    put(db(), "UserT", {{"U", 1}, {"Sablona", 1}, {"Zapas", 10}, {"Sazka", 1}, {"D", 20}, {"H", 21}, {"S", 30}});
    okno();
    Ses().Settings.NactenUpdateDat = true;
    responder.expectMessage(QStringLiteral("nic nebylo změněno"));
    uvod->PrevedPoUpdatu();
    EXPECT_TRUE(Ses().Settings.NactenUpdateDat);  // tried again at the next start
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Zapas = 10")), 1);
}

TEST_F(ZobrazeniTest, XmlAttributeByExactName)
{
    // The order matters: uid comes first and ends in id, so a search for the bare text would
    // return 5 instead of 7.
    const QString t = QStringLiteral("<g uid=\"5\" id=\"7\"/>");
    EXPECT_EQ(XmlAttributeValue(t, QStringLiteral("id")), QStringLiteral("7"));
    EXPECT_EQ(XmlAttributeValue(t, QStringLiteral("uid")), QStringLiteral("5"));
    EXPECT_EQ(XmlAttributeValue(t, QStringLiteral("x")), QString());
    EXPECT_EQ(XmlAttributeValue(QStringLiteral("<a x=\"\"/>"), QStringLiteral("x")), QString());
}

TEST_F(ZobrazeniTest, CommandLineDalOpensTheUpdateOnceAndNicDoesNothing)
{
    // Stays null until the factory runs, so it also shows whether the window was opened at all.
    Aktualizace* okno69 = nullptr;
    RegisterFormFactory(69, [&] { return okno69 = new Aktualizace; });
    okno();
    uvod->Argumenty = {QStringLiteral("dal"), QStringLiteral("nic")};
    uvod->FormActivate();
    EXPECT_EQ(okno69, nullptr);
    uvod->Argumenty = {QStringLiteral("dal"), QStringLiteral("/data/upd"), QStringLiteral("x")};
    uvod->FormActivate();  // three arguments: ignored
    EXPECT_EQ(okno69, nullptr);
    // Two activations with the same arguments must read the folder once, so the list below has a
    // single entry.
    uvod->Argumenty = {QStringLiteral("dal"), QStringLiteral("/data/upd")};
    uvod->FormActivate();
    uvod->FormActivate();
    ASSERT_NE(okno69, nullptr);
    EXPECT_EQ(okno69->slozky, QStringList{QStringLiteral("/data/upd")});
    EXPECT_TRUE(okno69->isVisible());
}

TEST_F(ZobrazeniTest, FailedStartRunsTheFileCheckOnYesAndEndsEitherWay)
{
    // Both answers end the program; Yes only adds the file check and its message before that.
    for (int odpoved : {mrNo, mrYes}) {
        SCOPED_TRACE(odpoved);
        okno();
        // The matches table cannot be opened.
        data->TabZapasy.close();
        // The table is closed first and then given a name that does not exist, so the main window
        // fails when it opens it on activation.
        data->TabZapasy.setTableName(QStringLiteral("ChybiZapasy"));
        DialogResponder r;
        r.expectMessage(QStringLiteral("Zondal se nepodařilo řádně spustit."), odpoved);
        if (odpoved == mrYes)
            r.expectMessage(QStringLiteral("Kontrola souborů neodhalila žádnou chybu."));
        uvod->FormActivate();
        // Nothing may be left pending: with Yes both messages have to appear, with No the first
        // one alone.
        EXPECT_EQ(r.pending(), 0);
        EXPECT_TRUE(Ses().Run.Closing);
        // These flags live in the session and would carry the closing state into the next pass and
        // into later tests.
        Ses().Run.Closing = false;
        Ses().Run.CloseWithoutAsking = false;
        uvod.reset();
    }
}

TEST_F(ZobrazeniTest, ShowingCaptionsTheSquadsCommand)
{
    okno();
    // The constructed window still has a different caption; the right one is set on showing, so
    // the text must be compared both before and after Show.
    EXPECT_EQ(uvod->MSoupisky->text(), QStringLiteral("Składy"));
    uvod->Show();
    EXPECT_EQ(uvod->MSoupisky->text(), QStringLiteral("Soupisky"));
}

TEST_F(ZobrazeniTest, AlternativeNamesTakeTheWidthOfTheStoredTable)
{
    // A folder whose Dupl keeps names 30 wide: the data module's field follows the file.
    zdb::TableDef d = *db().definition(QStringLiteral("Dupl"));
    // The table is rebuilt from its own definition with one width changed. This has to come before
    // okno(), because the new data module takes the field size from the stored table.
    for (zdb::ColumnDef& c : d.columns)
        if (c.name == QLatin1String("Nazev"))
            c.size = 30;
    db().dropTable(QStringLiteral("Dupl"));
    db().ensureTable(d);
    okno();
    uvod->Show();
    // A name of 40 characters is cut to the 30 that the column holds, both in the field size and
    // in the stored text.
    data->NovyDupl(2, QString(40, QLatin1Char('x')), 1, 2, false);
    EXPECT_EQ(data->Dupl.field(QStringLiteral("Nazev")).size(), 30);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Nazev FROM Dupl WHERE Kod1 = 1")).toString().size(), 30);
}

TEST_F(ZobrazeniTest, CaptionShowsTheProgramDate)
{
    okno();
    Ses().AsOfDateMode = true;
    Ses().AsOfDate = day(2022, 8, 15);
    uvod->FormActivate();
    EXPECT_EQ(uvod->windowTitle(), QStringLiteral("Zondal 9.2.1.5 - výsledky k 15.8.2022"));
    // Leaving the mode must also remove the date from the caption, so the title is rebuilt at each
    // activation and not just extended.
    Ses().AsOfDateMode = false;
    uvod->FormActivate();
    EXPECT_EQ(uvod->windowTitle(), QStringLiteral("Zondal 9.2.1.5"));
}

TEST_F(ZobrazeniTest, TreeTakesTheProgramColours)
{
    okno();
    Ses().Settings.BarvyZondal = true;
    uvod->FormActivate();
    EXPECT_EQ(uvod->Zobrazeni->palette().color(QPalette::Base), QColor(167, 222, 50));
    EXPECT_EQ(uvod->Zobrazeni->palette().color(QPalette::Text), QColor(51, 102, 0));
}

TEST_F(ZobrazeniTest, ShowingSeedsAndClosesTheSplashAtTheIdlePassAfterTwoAndAHalfSeconds)
{
    okno();
    // The splash belongs to the main window, which deletes it as its Qt parent; the test must not
    // delete it.
    auto* about = new TAboutBox(uvod.get());
    uvod->Show();
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(uvod->ZavritAbout);
    EXPECT_GT(count(QStringLiteral("TypKurz"), QStringLiteral("TypKurzu = 'G=0.5'")), 0);
    // The clock has not moved since the window was shown, so this pass leaves the splash open.
    uvod->UseIdle();
    EXPECT_TRUE(about->isVisible());
    // Three seconds exceed the limit of two and a half, so from here only the suspension keeps the
    // splash open.
    hodiny.advanceSecs(3);
    Ses().Run.Neautomatizuj = true;
    uvod->UseIdle();  // suspended: nothing runs
    EXPECT_TRUE(about->isVisible());
    Ses().Run.Neautomatizuj = false;
    uvod->UseIdle();
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(uvod->ZavritAbout);
}

TEST_F(ZobrazeniTest, IdlePassDoesNotNestAndSchedulesTheServiceInMinutes)
{
    okno();
    int kontrol = 0;
    // The check asks for itself again and starts another idle pass from inside. Without protection
    // against nesting, the two would call each other without end.
    SluzbaAktualizaci.KdyPoslAkt = [&] {
        ++kontrol;
        uvod->MamZkusitWeb = true;
        uvod->UseIdle();  // a message loop pumped inside the check
    };
    Ses().Settings.KontrolovatWEB = true;
    Ses().Settings.AktZjistovani = 90;
    uvod->MamZkusitWeb = true;
    uvod->UseIdle();
    EXPECT_EQ(kontrol, 1);
    EXPECT_TRUE(uvod->SledujuLimitAktualizace);
    // Times are counted in days, so 90 minutes are 90 / 1440. The tolerance of 1e-6 of a day is
    // about a tenth of a second.
    EXPECT_NEAR(uvod->LimitAktualizace - Now(), 90 / 1440.0, 1e-6);
    // Due again only after the interval.
    uvod->MamZkusitWeb = false;
    uvod->UseIdle();
    EXPECT_EQ(kontrol, 1);
    // One minute past the interval of 90, so the next check is due.
    hodiny.advanceSecs(91 * 60);
    uvod->UseIdle();  // marks the check due
    uvod->UseIdle();
    EXPECT_EQ(kontrol, 3);  // the due check, and the one its nested pass asked for
}

// While the web check is on, the idle pass asks the scheduler, which loads a newly published
// short update and arms the next check two minutes on; with the check off it is not asked.
TEST_F(ZobrazeniTest, IdlePassRunsTheSchedulerOnlyWithTheWebCheck)
{
    okno();
    int zkracenych = 0;
    SluzbaAktualizaci.ZjistiUpdates = [&zkracenych](bool vynutit) {
        EXPECT_FALSE(vynutit);
        ++zkracenych;
    };
    Ses().Settings.KontrolovatWEB = true;
    Ses().Settings.AktZjistovani = 90;
    Ses().Settings.AktZkracena = 7;
    Ses().Settings.NeptatSeAutomat = true;
    const QString stare = Ses().Folders.UpdatesDownload + QStringLiteral("/old_changes.dat");
    const QString zmeny = Ses().Folders.UpdatesDownload + QStringLiteral("/changes.dat");
    const QString naposledy = QStringLiteral("Naposledy");
    QDir().mkpath(Ses().Folders.UpdatesDownload);
    {
        IniFile ini(stare);
        // The last short update was loaded a day ago and the published one is an hour old, so the
        // scheduler has something newer to load.
        ini.writeDateTime(naposledy, QStringLiteral("Zkracena"), Now() - 1);
        ini.writeDateTime(naposledy, QStringLiteral("PosledniStazeni"), Now());  // no download of the list
        ini.save();
        IniFile z(zmeny);
        z.writeDateTime(QStringLiteral("When"), QStringLiteral("Short"), Now() - 1.0 / 24);
        z.save();
    }
    uvod->MamZkusitWeb = true;
    uvod->UseIdle();
    EXPECT_EQ(zkracenych, 1);
    EXPECT_TRUE(uvod->SledujuLimitAktualizace);
    // After a load the next check comes in two minutes and not after the 90 set above.
    EXPECT_NEAR(uvod->LimitAktualizace - Now(), 2 / 1440.0, 1e-6);
    // The time of the load is written back, which keeps the same update from being loaded again.
    EXPECT_NEAR(IniFile(stare).readDateTime(naposledy, QStringLiteral("Zkracena"), 0), Now(), 1e-6);

    // A newer short update, but the web check is off now.
    hodiny.advanceSecs(3600);
    {
        // The clock is now an hour further, at 11:00. The load was noted at 10:00 and this update
        // dates from 10:30, so it counts as new.
        IniFile z(zmeny);
        z.writeDateTime(QStringLiteral("When"), QStringLiteral("Short"), Now() - 1.0 / 48);
        z.save();
    }
    Ses().Settings.KontrolovatWEB = false;
    uvod->MamZkusitWeb = true;
    uvod->UseIdle();
    EXPECT_EQ(zkracenych, 1);
    // The same update is still waiting. Only the setting changes, which shows that the missing
    // load above was due to the setting alone.
    Ses().Settings.KontrolovatWEB = true;
    uvod->MamZkusitWeb = true;
    uvod->UseIdle();
    EXPECT_EQ(zkracenych, 2);
}

TEST_F(ZobrazeniTest, ArchiveOfTheMainWindow)
{
    okno();
    QTemporaryDir dir;
    const QString rar = dir.filePath(QStringLiteral("a.vsl"));
    {
        QFile f(rar);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zarch::StoredRar({{QStringLiteral("liga.vys"), QByteArray("x")}}));
    }
    // With this switched on, a failed extraction also shows a message, which the text file below
    // relies on.
    uvod->ZobrazChybuRAR = true;
    EXPECT_TRUE(uvod->RozbalRAR(rar, dir.filePath(QStringLiteral("out"))));
    EXPECT_EQ(uvod->RARSoubor, QStringLiteral("liga.vys"));
    const QString txt = dir.filePath(QStringLiteral("a.txt"));
    {
        QFile f(txt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text\n");
    }
    responder.expectMessage(QStringLiteral("Error in archive: "));
    EXPECT_FALSE(uvod->RozbalRAR(txt, dir.filePath(QStringLiteral("out"))));
}

TEST_F(ZobrazeniTest, PowerPlayGoalsAndSeasonFlags)
{
    const int s = addSeason(addSport(QStringLiteral("Hokej")), QStringLiteral("Extraliga"));
    const int z = addMatch(s, 11, 22, day(2025, 1, 5), 3, 2);
    // Adds one goal and then writes its kind separately, because Jak is a packed byte field that
    // goes through SetPackedByte. A failed ASSERT here leaves only the lambda, not the test.
    auto gol = [&](int tym, int jak, int cas) {
        const int kod = put(db(), "Goly", {{"Zapas", z}, {"Tym", tym}, {"Cas", cas}, {"Soutez", s}}, "Kod");
        zdb::Table t(&db(), QStringLiteral("Goly"));
        t.open();
        t.setIndexName(QString());
        ASSERT_TRUE(t.locate(QStringLiteral("Kod"), {kod}));
        t.edit();
        SetPackedByte(t.field(QStringLiteral("Jak")), static_cast<uint8_t>(jak));
        t.post();
    };
    gol(11, 3, 100);
    gol(11, 2, 200);
    gol(22, 3, 300);
    gol(22, 10, 400);  // a power-play goal with a further kind: not counted
    // Starting at -1 shows that the call writes all four results, including the one that comes out
    // as 0.
    int dp = -1, hp = -1, dosl = -1, hosl = -1;
    ZapasPresilOslab(Ses(), z, 11, 22, dp, hp, dosl, hosl);
    // The goals of kind 3 give one to each side and the kind 2 goal gives dosl its 1. The goal of
    // kind 10 adds to neither of the away side's numbers.
    EXPECT_EQ(dp, 1);
    EXPECT_EQ(hp, 1);
    EXPECT_EQ(dosl, 1);
    EXPECT_EQ(hosl, 0);

    db().exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 1, ZapsanPavouk = 1, ZapsanoPoradi = 1, "
                             "ProvedenaAnalyzaCelkem = 1 WHERE \"Kod souteze\" = ?"),
              {s});
    okno();
    uvod->Souteze.open();
    // NastavUvod works on the season the table stands on, so the right row has to be found first.
    ASSERT_TRUE(uvod->Souteze.locate(QStringLiteral("Kod souteze"), {s}));
    uvod->NastavUvod();
    // The row is counted only if all four flags are cleared; a single one left set gives 0.
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ? AND NOT SpoctenaTabulka AND NOT "
                                                              "ZapsanPavouk AND NOT ZapsanoPoradi AND NOT "
                                                              "ProvedenaAnalyzaCelkem"),
                    {s}),
              1);
}

TEST_F(ZobrazeniTest, AnErrorClosesTheOddsWindowsBeforeItsDialog)
{
    for (int n : {124, 135})
        RegisterFormFactory(n, [] { return new TForm; });
    okno();
    QWidget* kursy = EnsureForm(124);
    QWidget* specialni = EnsureForm(135);
    kursy->show();
    specialni->show();
    // Starts as true so that the test also fails if the dialog never appears and the handler is
    // not run.
    bool otevrene = true;
    // Runs while the error dialog is up, which is the only moment when the order of closing and
    // showing can be seen.
    responder.expectModal([&](QWidget*) {
        otevrene = kursy->isVisible() || specialni->isVisible();
        return mrCancel;
    });
    ReportApplicationError(QStringLiteral("boom"));
    EXPECT_FALSE(otevrene);
    // TearDown does not cover these two numbers, so the test removes its own factories and
    // windows.
    for (int n : {124, 135}) {
        RegisterFormFactory(n, {});
        delete ExistingForm(n);
    }
}
