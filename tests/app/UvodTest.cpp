/*
 * Starts the real main window on a temporary program folder and checks what start, closing and
 * error reporting do to the window, the shared session, the ini file and the database tables. A
 * test prepares the ini file and tables first, because the window's constructor reads them, and
 * then looks at Ses(), at the window's own fields and at the files on disk. Questions and dialogs
 * are answered from a queue in the responder, which has to be filled before the call that asks.
 * The last tests need no window: they check the time-zone shift and the list of web-service
 * operations.
 */
#include "HlavniOkno.h"
#include "OknaProgramu.h"
#include "app/Aplikace.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/shell/PoChybe.h"
#include "domain/exchange/SluzbyWeb.h"
#include "app/Uvodni.h"

#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {


class UvodTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The windows the program opened go with it, so that none outlives this test's data.
    void TearDown() override
    {
        ZavriOknaRegistru();
        uvod.reset();
        // The session outlives the fixture. A test that ended the program leaves Closing set, and
        // ReportApplicationError shows nothing then, so the error tests after it would fail.
        Ses().Run.Closing = false;
    }
    // Replaces the whole file, since WriteOnly truncates. It has to run before the window is
    // built, which reads the settings in its constructor. A failed open ends only this helper, not
    // the calling test.
    void writeIni(const QByteArray& text)
    {
        QDir().mkpath(dir.path() + QStringLiteral("/Konfig"));
        QFile f(Ses().Folders.ConfigFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Counts over a connection of its own, so it also works after the program has closed its
    // connection. The table name goes into the SQL as it stands and has to be a plain identifier.
    int rows(const QString& table)
    {
        zdb::Database db;
        db.open(Ses().Folders.Tables);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    void makeWorkTables()
    {
        zdb::Database db;
        db.open(Ses().Folders.Tables);
        // The installed ones (the round table) get rows; the others are made first.
        for (const char* t : {"TipKolo", "Tipy", "ZadKola"}) {
            const QString jmeno = QLatin1String(t);
            if (!db.tableExists(jmeno))
                db.exec(QStringLiteral("CREATE TABLE %1 (Kod INTEGER, Nazev TEXT)").arg(jmeno));
            // Each table gets two rows more than it had, so a later count of 0 proves that rows
            // were deleted and were not merely never there.
            for (int i = 0; i < 2; ++i)
                db.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(jmeno));
        }
    }

    ztext::FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
    TestovaciSlozkaProgramu slozka;
    QTemporaryDir& dir = slozka.dir;
    DialogResponder responder;
    std::unique_ptr<TUvod> uvod;
};

TEST_F(UvodTest, MainWindowFrameIsCreatedShownAndClosed)
{
    makeWorkTables();
    writeIni("[Zondal]\r\nOken=6\r\n[Uvodni obrazovka]\r\nOd roku=2019\r\nDo roku=2021\r\n[Uvodni]\r\nKval=1\r\n");
    uvod = std::make_unique<TUvod>();
    EXPECT_FALSE(uvod->KonecProgramu);
    EXPECT_EQ(Uvod, uvod.get());
    ASSERT_TRUE(Ses().Data && Ses().Data->Connected());
    EXPECT_EQ(uvod->Caption(), QStringLiteral("Zondal 9.2.1.5"));
    // The file held Oken=6 and this start adds one, giving 7; the same 7 is expected in the file
    // after closing.
    EXPECT_EQ(uvod->Spusteni, 7);
    EXPECT_TRUE(uvod->MKvalifikace->isChecked());
    EXPECT_EQ(uvod->OdRoku->value(), 2019);
    EXPECT_EQ(uvod->DoRoku->value(), 2021);
    EXPECT_EQ(Ses().AsOfDate, Today());  // the file has no date: the reader gives today
    EXPECT_TRUE(Ses().Settings.KursyVyher);
    EXPECT_TRUE(Ses().SettingsLoaded);
    // currentPath returns the path with symbolic links resolved, so the expected one is made
    // canonical too; a temporary folder reached through a link would differ otherwise.
    EXPECT_EQ(QDir::currentPath(), QDir(Ses().Folders.Data).canonicalPath());
    for (const char* name : {"HorniStranky", "OdRoku", "DoRoku", "CBSport", "TedKancl", "StatusBarX", "MMenu",
                             "PanelZobrazeni", "PanelVpravo", "Posunovac"})
        EXPECT_NE(uvod->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(uvod->HorniStranky->currentIndex(), 0);
    EXPECT_FALSE(uvod->HorniStranky->isTabVisible(uvod->HorniStranky->indexOf(uvod->StranaUdrzba)));
    EXPECT_FALSE(uvod->BPostupy->isVisible());

    uvod->Show();
    QApplication::processEvents();
    EXPECT_TRUE(uvod->isVisible());

    // Changed from the 2019 read at start, so the 2018 found in the file below can only come from
    // saving at close.
    uvod->OdRoku->setValue(2018);
    responder.expectMessage(QStringLiteral("Opravdu chcete ukončit program?"), mrYes);
    uvod->Close();
    EXPECT_FALSE(uvod->isVisible());
    EXPECT_TRUE(Ses().Run.Closing);
    EXPECT_FALSE(Ses().Data->Connected());

    IniFile ini(Ses().Folders.ConfigFile);
    EXPECT_EQ(ini.readString(QStringLiteral("Zondal"), QStringLiteral("Ukonceni")), QStringLiteral("1"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Zondal"), QStringLiteral("Oken")), 7);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Uvodni obrazovka"), QStringLiteral("Od roku")), 2018);
    // The data root is the program folder: written relative to it.
    EXPECT_EQ(Ses().Folders.Data, Ses().Folders.Program);
    EXPECT_EQ(ini.readString(QStringLiteral("Cesta"), QStringLiteral("Data")), QStringLiteral("."));
    for (const char* t : {"TipKolo", "Tipy", "ZadKola"})
        EXPECT_EQ(rows(QString::fromLatin1(t)), 0) << t;
}

TEST_F(UvodTest, AnsweringNoKeepsTheProgramAndTheFile)
{
    makeWorkTables();
    uvod = std::make_unique<TUvod>();
    uvod->Show();
    const QByteArray before = readAll(Ses().Folders.ConfigFile);
    ASSERT_TRUE(before.contains("Ukonceni=0"));

    responder.expectMessage(QStringLiteral("Opravdu chcete ukončit program?"), mrNo);
    uvod->Close();
    EXPECT_TRUE(uvod->isVisible());
    EXPECT_FALSE(Ses().Run.Closing);
    EXPECT_TRUE(Ses().Data->Connected());
    EXPECT_EQ(readAll(Ses().Folders.ConfigFile), before);
    EXPECT_EQ(rows(QStringLiteral("Tipy")), 2);

    // No answer is queued for this second close: with the flag set the question is left out, yet
    // the ending is still recorded as Ukonceni=1.
    Ses().Run.CloseWithoutAsking = true;
    uvod->Close();
    EXPECT_FALSE(uvod->isVisible());
    EXPECT_TRUE(readAll(Ses().Folders.ConfigFile).contains("Ukonceni=1"));
}

TEST_F(UvodTest, AsOfDateModeShowsInTheCaption)
{
    // 45292 is a day number counted from 30 December 1899 and falls on 1 January 2024, the date
    // expected in the caption.
    writeIni("[Zondal]\r\nVysledkyPouzeDo=1\r\nVysledkyPouzeDoKdy=45292\r\n");
    uvod = std::make_unique<TUvod>();
    uvod->NactiINI();
    EXPECT_EQ(uvod->Caption(), QStringLiteral("Zondal 9.2.1.5 - výsledky k 1.1.2024"));
}

TEST_F(UvodTest, MissingDataFolderAndCancelledChoiceEndTheProgram)
{
    writeIni("[Cesta]\r\nData=/nonexistent/zondal\r\n");
    // Neither the path in the file nor the folder's own tables can serve now, so the start has to
    // ask.
    QDir(Ses().Folders.Tables).removeRecursively();
    responder.expectMessage(QStringLiteral("Nepodařilo se bezchybně spustit program."));
    responder.expectFolder(QString());
    uvod = std::make_unique<TUvod>();
    EXPECT_TRUE(uvod->KonecProgramu);
    EXPECT_TRUE(Ses().Run.Closing);
}

TEST_F(UvodTest, OldDataFolderGetsTheStoredAnalysesTable)
{
    {
        zdb::Database db;
        db.open(Ses().Folders.Tables);
        db.dropTable(QStringLiteral("TipVseA"));
        db.exec(QStringLiteral("INSERT INTO TipVse (Soutez, Datum, Pom, Kod, KodZapasu) VALUES (1, 45000, 1, 7, 99)"));
    }
    uvod = std::make_unique<TUvod>();
    // The row is moved and not copied: one row in the new table, none left in TipVse.
    EXPECT_EQ(rows(QStringLiteral("TipVseA")), 1);
    EXPECT_EQ(rows(QStringLiteral("TipVse")), 0);
}

// ---- errors ----

TEST_F(UvodTest, SilentAbortSwallowsOneErrorThenTheDialogShows)
{
    uvod = std::make_unique<TUvod>();
    Ses().Settings.ZkusPrvni = 5;
    Ses().Settings.ZkusDalsi = 6;

    // Good for one error: the first report clears the flag, raises NedelejOnline and shows
    // nothing, and the next one goes to the dialog.
    uvod->NedelejVyjimku = true;
    ReportApplicationError(QStringLiteral("Soutěž nebyla smazána"));
    EXPECT_FALSE(uvod->NedelejVyjimku);
    EXPECT_TRUE(uvod->NedelejOnline);
    EXPECT_TRUE(responder.messages().isEmpty());

    QString shown;
    // Runs while the dialog is open. The text is copied out here, and the click on TlPokracovat
    // ends the dialog without closing the program.
    responder.expectModal([&](QWidget* w) {
        auto* dialog = qobject_cast<TFPoChybe*>(w);
        EXPECT_NE(dialog, nullptr);
        shown = dialog->LChyba->text();
        dialog->TlPokracovat->click();
        return 0;
    });
    ReportApplicationError(QStringLiteral("Klíč již existuje"));
    EXPECT_EQ(shown, QStringLiteral("Klíč již existuje"));
    EXPECT_EQ(Ses().Settings.ZkusPrvni, 0);
    EXPECT_EQ(Ses().Settings.ZkusDalsi, 0);
    EXPECT_FALSE(Ses().Run.Closing);
}

TEST_F(UvodTest, ErrorsAfterTheCloseWasConfirmedPassSilently)
{
    uvod = std::make_unique<TUvod>();
    Ses().Run.Closing = true;
    ReportApplicationError(QStringLiteral("late"));
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(UvodTest, EndButtonOfTheErrorDialogClosesTheProgram)
{
    uvod = std::make_unique<TUvod>();
    uvod->Show();
    // Two answers in the order they are asked for: the error dialog, whose end button goes through
    // the ordinary closing question, then that question.
    responder.expectModal([](QWidget* w) {
        static_cast<TFPoChybe*>(w)->TlKonec->click();
        return 0;
    });
    responder.expectMessage(QStringLiteral("Opravdu chcete ukončit program?"), mrYes);
    ReportApplicationError(QStringLiteral("boom"));
    EXPECT_FALSE(uvod->isVisible());
    EXPECT_TRUE(Ses().Run.Closing);
}

// An object whose event handler fails, as a window's handler may.
class Failing : public QObject {
public:
    // Only a User event throws; others keep QObject's own handling. Qt does not support exceptions
    // thrown through its event delivery, so DeliverGuarded has to catch this one and hand its text
    // to the error dialog.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Chyba v obsluze události");
        return QObject::event(e);
    }
};

TEST_F(UvodTest, ErrorEscapingAnEventHandlerReachesTheErrorDialog)
{
    uvod = std::make_unique<TUvod>();
    Failing failing;
    QEvent event(QEvent::User);
    QString shown;
    responder.expectModal([&](QWidget* w) {
        shown = static_cast<TFPoChybe*>(w)->LChyba->text();
        return 0;
    });
    EXPECT_NO_THROW(DeliverGuarded(qApp, &failing, &event));
    EXPECT_EQ(shown, QStringLiteral("Chyba v obsluze události"));

    // Two errors in a row: two dialogs, each a fresh one.
    responder.expectModal(0);
    responder.expectModal(0);
    DeliverGuarded(qApp, &failing, &event);
    DeliverGuarded(qApp, &failing, &event);
}

// ---- time-zone shift ----

TEST(LocalTimeShift, CentralEuropeanOffsetFollowsSummerTime)
{
    struct Case { QDate day; int hours; };
    // Offsets in hours at noon of the day, hence the 0.5 added below. Clocks change in the small
    // hours of the last Sunday of March and October, so noon of that day already has the new
    // offset: 27 March 2010 gives 1, 28 March gives 2.
    const Case cases[] = {
        {QDate(2010, 3, 27), 1}, {QDate(2010, 3, 28), 2}, {QDate(2010, 10, 30), 2}, {QDate(2010, 10, 31), 1},
        {QDate(2009, 3, 29), 2}, {QDate(2012, 10, 28), 1}, {QDate(2013, 1, 1), 1}, {QDate(2020, 7, 1), 2},
        {QDate(2024, 3, 31), 2}, {QDate(2024, 3, 30), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StredoevropskyPosun(ztext::toDayNumber(c.day) + 0.5), c.hours) << qPrintable(c.day.toString());
}

TEST(LocalTimeShift, IsLocalTimeMinusCentralEuropeanTime)
{
    const auto at = [](QDate d, int offsetHours) {
        return QDateTime(d, QTime(12, 0), Qt::OffsetFromUTC, offsetHours * 3600);
    };
    EXPECT_NEAR(SpocitejLocalTimeShift(at(QDate(2011, 1, 10), 1)), 0, 1e-12);
    EXPECT_NEAR(SpocitejLocalTimeShift(at(QDate(2011, 7, 10), 2)), 0, 1e-12);
    // UTC in January is one hour behind: (0 - 1) / 24 of a day. UTC+3 in July is one hour ahead of
    // summer time: (3 - 2) / 24.
    EXPECT_NEAR(SpocitejLocalTimeShift(at(QDate(2011, 1, 10), 0)), -1 / 24.0, 1e-12);
    EXPECT_NEAR(SpocitejLocalTimeShift(at(QDate(2011, 7, 10), 3)), 1 / 24.0, 1e-12);
}

// ---- web-service registrations ----

TEST(SluzbyWeb, NineTipsOperationsAndTwoPorts)
{
    const QList<TSoapOperace>& ops = SoapOperace();
    EXPECT_EQ(ops.size(), 11);
    int tips = 0;
    for (const TSoapOperace& o : ops) {
        if (o.Namespace.endsWith(QLatin1String("/ZondalTipy/Zondal"))) {
            ++tips;
            // The action is the namespace, a slash and the operation name: for an operation X it
            // ends in /ZondalTipy/Zondal/X.
            EXPECT_EQ(o.SoapAction, o.Namespace + QLatin1Char('/') + o.Operace);
            EXPECT_EQ(o.Kodovani, QStringLiteral("utf-8"));
        } else {
            EXPECT_TRUE(o.Namespace.endsWith(QLatin1String("/SOAPGateWay/message/")));
            EXPECT_FALSE(o.Volana);
        }
    }
    EXPECT_EQ(tips, 9);
    const TSoapOperace* z = NajdiSoapOperaci(QStringLiteral("ZmenJmeno"));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Parametry.size(), 3);
    EXPECT_TRUE(z->VysledekElement.isEmpty());
    EXPECT_EQ(NajdiSoapOperaci(QStringLiteral("VsechnyTipy"))->VysledekElement, QStringLiteral("VsechnyTipyResult"));
    EXPECT_FALSE(NajdiSoapOperaci(QStringLiteral("SeznamZapasu"))->Volana);
}

}  // namespace
