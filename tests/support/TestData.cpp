/*
 * Gives a test its own session over a private copy of an installed database, with builders that
 * append rows to it. The database is installed once per program as a template and copied for later
 * use. The constructor makes the session current, SetUp creates the files and connects, and
 * TearDown lets the session go. Builders return the key of the new row, which the next one takes:
 * sport, league, season, team, match. DatabaseRows turns a whole database into text for
 * comparison.
 */
#include "TestData.h"

#include "store/DataSchema.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "store/Session.h"

#include <QDir>
#include <QFile>

namespace {

struct Template {
    QTemporaryDir dir;
    QString data() const { return dir.path() + QStringLiteral("/Data"); }
    QString tikety() const { return dir.path() + QStringLiteral("/TIKETY"); }
};

const Template& installedTemplate()
{
    // Removed with its folder when the test program ends.
    static Template t;
    // A static initializer runs once, so later tests pay for a file copy instead of an
    // installation. If the installation throws, the next call tries again.
    static const bool installed = [] {
        InstallDatabase(t.data(), t.tikety());
        return true;
    }();
    (void)installed;
    return t;
}

void copyDb(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QString name = QString::fromLatin1(zdb::Database::FileName);
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(to + QLatin1Char('/') + name);
    if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
        throw std::runtime_error("cannot copy the template database");
    // The copy takes over the template's permissions; the owner must be able to write to it.
    QFile(to + QLatin1Char('/') + name).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

// Both databases have the same file name and are told apart by folder, so the two folders must
// differ.
void InstallTestDatabase(const QString& tablesFolder, const QString& ticketsFolder)
{
    const Template& t = installedTemplate();
    copyDb(t.data(), tablesFolder);
    copyDb(t.tikety(), ticketsFolder);
}

DataTest::DataTest() : session_(std::make_unique<Session>())
{
    // Made current before the fixtures' own members (buffers) are made.
    session_->MakeCurrent();
}

DataTest::~DataTest() = default;

void DataTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    // The folders are set first, since the installation and the connection below take their paths
    // from them.
    session_->Folders.Program = dir_.path();
    session_->Folders.SetDataFolder(dir_.path());
    InstallTestDatabase(session_->Folders.Tables, session_->Folders.Tickets);
    session_->Data = std::make_unique<TData>(*session_);
    // Borrowed: the session owns the object, and TearDown clears this pointer before destroying
    // it.
    data = session_->Data.get();
    data->Connect(session_->Folders.Tables, session_->Folders.Tickets);
}

void DataTest::TearDown()
{
    data = nullptr;
    // Released here and not left to the destructor, so that the session is gone while the
    // temporary folder still exists.
    session_.reset();
}

QString DataTest::tablesFolder() const { return dir_.path() + QStringLiteral("/Data"); }
QString DataTest::ticketsFolder() const { return dir_.path() + QStringLiteral("/TIKETY"); }

double DataTest::day(int y, int m, int d)
{
    return ztext::toDayNumber(QDate(y, m, d));
}

int DataTest::addSport(const QString& name)
{
    zdb::Table t(&data->DBZon, QStringLiteral("SPORTY"));
    t.open();
    t.append();
    t.field(QStringLiteral("Sport")).setString(name);
    t.field(QStringLiteral("Tipovat")).setBool(true);
    t.field(QStringLiteral("Remiza")).setBool(true);
    t.field(QStringLiteral("Prostredi")).setBool(true);
    t.post();
    // Read after post() from the same row, where the new key stands; the other builders get their
    // keys this way too.
    return t.field(QStringLiteral("Kod")).asInt();
}

int DataTest::addLeague(const QString& name, int sport)
{
    zdb::Table t(&data->DBZon, QStringLiteral("LIGY"));
    t.open();
    t.append();
    t.field(QStringLiteral("Liga")).setString(name);
    t.field(QStringLiteral("KodSportu")).setInt(sport);
    t.field(QStringLiteral("Seskupeni")).setInt(1);
    t.post();
    return t.field(QStringLiteral("Kod ligy")).asInt();
}

int DataTest::addSeason(int sport, const QString& name, int sezona, int liga)
{
    // A season needs a league: without one given, a league of the season's own name is made, so
    // one call adds two rows.
    if (liga == 0)
        liga = addLeague(name, sport);
    zdb::Table t(&data->DBZon, QStringLiteral("Souteze"));
    t.open();
    t.append();
    t.field(QStringLiteral("Nazev")).setString(name);
    t.field(QStringLiteral("Liga")).setInt(liga);
    t.field(QStringLiteral("KodSport")).setInt(sport);
    t.field(QStringLiteral("Sezona")).setInt(sezona);
    t.field(QStringLiteral("Prostredi")).setBool(true);
    t.field(QStringLiteral("Tipovat")).setBool(true);
    t.field(QStringLiteral("Tip0")).setBool(true);
    t.field(QStringLiteral("ZadatDatum")).setBool(true);
    t.post();
    return t.field(QStringLiteral("Kod souteze")).asInt();
}

int DataTest::addTeam(const QString& name, int season, int seskupeni)
{
    zdb::Table t(&data->DBZon, QStringLiteral("TYMSESK"));
    t.open();
    t.append();
    t.field(QStringLiteral("TYM")).setString(name);
    t.field(QStringLiteral("Seskupeni")).setInt(seskupeni);
    t.field(QStringLiteral("Aktivni")).setBool(true);
    t.post();
    const int kod = t.field(QStringLiteral("Kod")).asInt();
    // Membership is a row of its own, linking the team to the season. With `season` 0 the team
    // exists but plays nowhere.
    if (season > 0) {
        zdb::Table ty(&data->DBZon, QStringLiteral("Tymy"));
        ty.open();
        ty.append();
        ty.field(QStringLiteral("Soutez")).setInt(season);
        ty.field(QStringLiteral("KodTymu")).setInt(kod);
        ty.post();
    }
    return kod;
}

int DataTest::addMatch(int season, int home, int away, double datum, int goluDom, int goluHos,
                       int kolo)
{
    zdb::Table t(&data->DBZon, QStringLiteral("Zapasy"));
    t.open();
    t.append();
    t.field(QStringLiteral("Soutez")).setInt(season);
    t.field(QStringLiteral("KodDom")).setInt(home);
    t.field(QStringLiteral("KodHos")).setInt(away);
    t.field(QStringLiteral("Datum")).setFloat(datum);
    t.field(QStringLiteral("Kolo")).setInt(kolo);
    // 0:0 counts as played. One negative score is enough to make the match unplayed, and then
    // neither goal field is written.
    const bool played = goluDom >= 0 && goluHos >= 0;
    t.field(QStringLiteral("Odehrano")).setBool(played);
    if (played) {
        t.field(QStringLiteral("GoluDomaci")).setInt(goluDom);
        t.field(QStringLiteral("GoluHoste")).setInt(goluHos);
    }
    t.post();
    return t.field(QStringLiteral("KodZapasu")).asInt();
}

// The table name is quoted, but `where` goes into the SQL as it stands; values belong in `params`,
// matched to its placeholders.
int DataTest::count(const QString& table, const QString& where, const QVariantList& params)
{
    QString sql = QStringLiteral("SELECT count(*) FROM ") + zdb::Database::quoted(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return data->DBZon.scalar(sql, params).toInt();
}

std::map<QString, QStringList> DatabaseRows(zdb::Database& db)
{
    std::map<QString, QStringList> out;
    for (const QString& t : db.tableNames()) {
        // Makes the entry even when the table has no rows, so an empty table differs from an
        // absent one.
        QStringList& rows = out[t];
        // The fixed order makes two dumps comparable; it needs tables that have a rowid.
        const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(zdb::Database::quoted(t));
        sqlite3_stmt* st = db.prepare(sql);
        const int n = sqlite3_column_count(st);
        while (db.stepRow(st, sql)) {
            QStringList cells;
            for (int c = 0; c < n; ++c) {
                zdb::Value v;
                v.loadColumn(st, c);
                // The type number goes before the text, so the integer 1 and the text "1" give
                // different cells. Blobs are written in hex and a null as NULL.
                cells << (v.isNull()                   ? QStringLiteral("NULL")
                          : v.type == zdb::Value::Blob ? QString::fromLatin1(v.toBytes().toHex())
                                                       : QString::number(v.type) + QLatin1Char(':') + v.toString());
            }
            rows << cells.join(QLatin1Char('|'));
        }
        // Ends the read, so the statement does not hold the table while the next one is dumped.
        sqlite3_reset(st);
    }
    return out;
}

// Appends one row with the given columns, leaving the others as append() set them. Without `key`
// it returns 0, which suits tables whose code the caller chooses or does not need.
int DataTest::put(zdb::Database& db, const char* table,
                  std::initializer_list<std::pair<const char*, QVariant>> values, const char* key)
{
    zdb::Table t(&db, QString::fromLatin1(table));
    t.open();
    t.append();
    for (const auto& [f, v] : values)
        t.field(QString::fromLatin1(f)).setValue(v);
    // EXPECT and not ASSERT, which cannot be used in a function returning a value: a failed post
    // marks the test as failed and the code goes on.
    EXPECT_TRUE(t.post());
    return key ? t.field(QString::fromLatin1(key)).asInt() : 0;
}

int DataTest::addLadder(int liga, const QString& name)
{
    return put(db(), "SeznZebr", {{"Liga", liga}, {"Nazev", name}}, "Kod");
}

// The returned Serie identifies this dated snapshot and is what addLadderRank takes, not the
// ladder's own code.
int DataTest::addLadderSnapshot(int ladder, double datum)
{
    return put(db(), "ZebrDat", {{"Kod", ladder}, {"Datum", datum}}, "Serie");
}

// One team's place in a snapshot; nothing here checks that ranks are unique or agree with the
// points.
void DataTest::addLadderRank(int snapshot, int team, int rank, double points)
{
    put(db(), "Zebricek", {{"Serie", snapshot}, {"KodTymu", team}, {"Poradi", rank}, {"Body", points}});
}
