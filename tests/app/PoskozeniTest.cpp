// A damaged database is told once, after the work that found it, naming the file and offering
// the file check and the restore; the program then writes nothing into it.
#include "HlavniOkno.h"

#include "app/Aplikace.h"
#include "platform/db/Database.h"
#include "store/Changes.h"
#include "store/DataVse.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QFile>
#include <sqlite3.h>

namespace {

class PoskozeniTest : public ::testing::Test {
protected:
    // The root page of the matches table overwritten: the file opens, the quick check fails.
    void SetUp() override
    {
        ASSERT_TRUE(slozka.dir.isValid());
        soubor = Ses().Folders.Tables + QStringLiteral("/zondal.sqlite");
        qint64 stranka = 0, koren = 0;
        {
            zdb::Database db(Ses().Folders.Tables);
            stranka = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
            koren = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Zapasy'")).toLongLong();
        }
        ASSERT_GT(koren, 1);
        QFile f(soubor);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((koren - 1) * stranka);
        f.write(QByteArray(int(stranka), '\x5a'));
        f.close();
        poskozeny = readAll(soubor);
    }

    ztext::FixedClock clock{QDateTime(QDate(2023, 9, 25), QTime(10, 0))};
    TestovaciSlozkaProgramu slozka;
    DialogResponder responder;
    QString soubor;
    QByteArray poskozeny;
};

}  // namespace

TEST_F(PoskozeniTest, ToldOnceWithTheFileAndItsRemediesAndNeverWritten)
{
    auto uvod = std::make_unique<TUvod>();
    ASSERT_FALSE(uvod->KonecProgramu);
    ASSERT_TRUE(Ses().Data->Connected());
    EXPECT_TRUE(Ses().Data->DBZon.damaged());
    EXPECT_FALSE(Ses().Data->DBTikety.damaged());

    // Shown when the start's work has ended; Yes runs the file check, which offers the restore.
    responder.expectMessage(QDir::toNativeSeparators(soubor), mrYes);
    responder.expectMessage(QStringLiteral("Chcete obnovit data ze zálohy?"), mrNo);
    QApplication::processEvents();
    responder.verify();
    const QString zprava = responder.messageTexts().value(0);
    EXPECT_TRUE(zprava.contains(QStringLiteral("Ano: spustit kontrolu souborů, Ne: obnovit data ze zálohy")));
    EXPECT_TRUE(zprava.contains(QStringLiteral("nic nezapíše")));

    // Later damage errors of the same file are not told again.
    emit Ses().Changed.databaseDamaged(soubor, QStringLiteral("database disk image is malformed"));
    try {
        Ses().Data->DBZon.exec(QStringLiteral("DELETE FROM Souteze"));
        ADD_FAILURE() << "written into a damaged file";
    } catch (const zdb::DbError& e) {
        uvod->ApplicationEvents1Exception(e.message());
    }
    QApplication::processEvents();
    EXPECT_EQ(responder.messages().size(), 2);

    Ses().Run.CloseWithoutAsking = true;
    uvod.reset();
    EXPECT_EQ(readAll(soubor), poskozeny);
}

// The start over a damaged file: the damage box tells it, and no generic error window before it.
TEST_F(PoskozeniTest, AtStartOnlyTheDamageBoxTellsIt)
{
    auto uvod = std::make_unique<TUvod>();
    ASSERT_FALSE(uvod->KonecProgramu);
    responder.expectMessage(QDir::toNativeSeparators(soubor), mrCancel);
    // As the application delivers the show: an error that escapes it is reported.
    try {
        uvod->show();
    } catch (const std::exception& e) {
        ReportApplicationError(ErrorMessage(e));
    }
    QApplication::processEvents();
    responder.verify();
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages()[0].kind, DialogResponder::Kind::Message);
    EXPECT_TRUE(responder.messageTexts().value(0).contains(QStringLiteral("Ano: spustit kontrolu souborů")));

    Ses().Run.CloseWithoutAsking = true;
    uvod.reset();
    EXPECT_EQ(readAll(soubor), poskozeny);
}
