// A database found damaged when the data module connects is told once and then only read;
// the other database stays writable.
#include "platform/db/Database.h"
#include "store/Changes.h"
#include "support/TestData.h"
#include "support/TestFiles.h"

#include <QFile>

namespace {
class PoskozenaDataTest : public DataTest {};
}  // namespace

TEST_F(PoskozenaDataTest, ADamagedDatabaseIsToldOnceWhenConnectedAndThenOnlyRead)
{
    const int sport = addSport(QStringLiteral("Fotbal X"));
    const int season = addSeason(sport, QStringLiteral("Liga"));
    db().exec(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 3000) "
                             "INSERT INTO Zapasy (KodZapasu, Soutez, Datum, KodDom, KodHos) SELECT 100000 + k, ?, 45000 + k, 1, 2 FROM n"),
              {season});
    // The rows of the matches and their indexes: the last pages of the file.
    data->Disconnect();
    const QString soubor = tablesFolder() + QStringLiteral("/zondal.sqlite");
    {
        QFile f(soubor);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((f.size() - 60 * 4096) / 4096 * 4096);
        f.write(QByteArray(8192, '\x5a'));
    }
    const QByteArray poskozeny = readAll(soubor);
    QStringList ohlaseno;
    QObject::connect(&session().Changed, &Changes::databaseDamaged, [&](const QString& file, const QString& detail) {
        ohlaseno << file;
        EXPECT_FALSE(detail.isEmpty());
    });
    data->Connect(tablesFolder(), ticketsFolder());
    ASSERT_TRUE(data->Connected());
    EXPECT_TRUE(db().damaged());
    EXPECT_FALSE(data->DBTikety.damaged());
    EXPECT_EQ(ohlaseno, QStringList{soubor});
    EXPECT_THROW(db().exec(QStringLiteral("DELETE FROM Zapasy")), zdb::DbError);
    EXPECT_THROW(addSport(QStringLiteral("Hokej")), zdb::DbError);
    EXPECT_EQ(ohlaseno.size(), 1);
    // The tickets are sound and stay writable.
    data->DBTikety.exec(QStringLiteral("INSERT INTO TIKSERIE (Nazev) VALUES ('Po poškození')"));
    data->Disconnect();
    EXPECT_EQ(readAll(soubor), poskozeny);
}
