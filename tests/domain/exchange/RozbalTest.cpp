// Unpacking one pack file: the .vsl wrapper, the payload into the pack tables, their index
// definitions and the upgrades of older packs. The packs are made here with the pack writer.
#include "domain/exchange/ZadSouteRozbal.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "platform/archive/RarStore.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "support/ArchiveBomb.h"
#include "support/TarArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// DDL statements run on a connection.
class RzDdl {
public:
    // SQLite keeps one trace callback per connection and is given this object's address. A second
    // RzDdl on the same connection would replace the first, and the object must stay where it is
    // while it listens.
    explicit RzDdl(zdb::Database& db) : h_(db.handle()) { sqlite3_trace_v2(h_, SQLITE_TRACE_STMT, &trace, this); }
    // Without this the connection, which outlives the object, would go on calling trace() with a
    // dangling pointer.
    ~RzDdl() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    QStringList statements;
    // The name is searched for together with its quotes, so a longer table name that merely
    // contains it does not match.
    QStringList on(const QString& table) const
    {
        QStringList out;
        for (const QString& s : statements)
            if (s.contains(QLatin1Char('"') + table + QLatin1Char('"'), Qt::CaseInsensitive))
                out << s;
        return out;
    }
private:
    // Static because SQLite takes a plain function pointer; the object comes back through the
    // context argument. For a statement event the last argument is the SQL text as it was
    // prepared.
    static int trace(unsigned, void* self, void*, void* text)
    {
        const QString s = QString::fromUtf8(static_cast<const char*>(text)).trimmed();
        // Statements of other kinds, such as INSERT or DROP, are not recorded, so on() can answer
        // only for ALTER and CREATE.
        if (s.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive))
            static_cast<RzDdl*>(self)->statements << s;
        return 0;
    }
    // Borrowed from the Database, which must outlive this object because the destructor still uses
    // the handle.
    sqlite3* h_;
};

// Builds a minimal pack header by hand, so that entries the pack writer would not produce can
// follow it. The payload starts directly after the returned bytes.
QByteArray rzHeader()
{
    QByteArray a;
    // Low byte first: 0xE6 is 230 and 0x03 counts 3 * 256 = 768, together 998.
    a.append(char(0xE6)).append(char(0x03));  // 998
    a.append(char(1)).append(char(0));
    a.append(char(4)).append("Liga");
    // These 96 zero bytes bring the header to 2 + 2 + 5 + 96 = 105 bytes, the name "Liga" taking
    // five with its length byte.
    a.append(QByteArray(2 + 16 + 78, '\0'));
    return a;
}

// One payload entry is a length byte, the name, a four-byte size and the content. PAKSEZN.DB with
// "not read" gives 10, the ten letters, 8 0 0 0 and eight bytes of content.
QByteArray rzEntry(const QByteArray& name, const QByteArray& content)
{
    QByteArray a;
    // The length has a single byte, so a name may be at most 255 bytes long.
    a.append(char(name.size())).append(name);
    const uint32_t n = uint32_t(content.size());
    // Writes the size low byte first whatever the machine's own order: 300, or 0x12C, becomes 2C
    // 01 00 00.
    for (int i = 0; i < 4; ++i)
        a.append(char((n >> (8 * i)) & 0xFF));
    return a + content;
}

// Two separate installations share one temporary folder. Tests shape the source database through
// src, turn it into a file with pack(), find its payload with start() and unpack it into data,
// whose database is then checked.
class RozbalTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Session ses, zdroj;  // the installation that unpacks; the one that made the pack
    // Members are destroyed in reverse order, so these go before the sessions they were built on,
    // and the temporary folder goes last.
    std::unique_ptr<TDataPakovani> data, src;
    void SetUp() override
    {
        ses.Folders.SetDataFolder(dir.filePath(QStringLiteral("tu")));
        zdroj.Folders.SetDataFolder(dir.filePath(QStringLiteral("tam")));
        for (Session* s : {&ses, &zdroj})
            QDir().mkpath(s->Folders.PackTemplate);
        data = std::make_unique<TDataPakovani>(ses);
        src = std::make_unique<TDataPakovani>(zdroj);
        zdb::Database& p = src->Pak();
        // The rows below fix the counts the tests expect after unpacking: one competition, two
        // matches, one DUPL row and one row of odds.
        p.exec(QStringLiteral("INSERT INTO PakSout (\"Kod souteze\", Nazev, KodSport, Sezona) VALUES (7, 'Liga', 1, 2024)"));
        p.exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu, KodDom, KodHos) VALUES (7, 45000, 1, 1, 2)"));
        p.exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu, KodDom, KodHos) VALUES (7, 45001, 2, 2, 1)"));
        p.exec(QStringLiteral("INSERT INTO DUPL (Co, Kod1, Kod2, Nazev) VALUES (2, 1, 1, 'Sparta')"));
        p.exec(QStringLiteral("INSERT INTO PAKKURSY (KodSport, Kancelar, \"1\", Kod) VALUES (1, 1, 1.5, 1)"));
    }
    // A table of the source pack made as an older or broken pack has it.
    void remake(const QString& table, const QStringList& without, bool keyless)
    {
        // The table is rebuilt from its current definition minus the unwanted parts, while its
        // rows are carried over through a temporary copy.
        zdb::TableDef d = PakDefinice(*NajdiPakTabulku(table));
        d.columns.removeIf([&](const zdb::ColumnDef& c) { return without.contains(c.name); });
        // Dropping the key and indexes lets a test insert rows that the normal table would refuse
        // as duplicates.
        if (keyless) {
            d.primaryKey.clear();
            d.indexes.clear();
        }
        zdb::Database& p = src->Pak();
        // Taken after the removal, so the copy out and the copy back name the same columns in the
        // same order, and none that the new table lacks.
        QStringList cols;
        for (const zdb::ColumnDef& c : d.columns)
            cols << zdb::Database::quoted(c.name);
        const QString keep = d.name + QStringLiteral("$k");
        // The copy has to be made before dropTable below, or the rows would be lost with the old
        // table.
        p.exec(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2 FROM %3").arg(zdb::Database::quoted(keep), cols.join(','),
                                                                              zdb::Database::quoted(d.name)));
        p.dropTable(d.name);
        p.ensureTable(d);
        p.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(zdb::Database::quoted(d.name), cols.join(','),
                                                                           zdb::Database::quoted(keep)));
        p.exec(QStringLiteral("DROP TABLE %1").arg(zdb::Database::quoted(keep)));
    }
    // The default list is the four tables SetUp fills. The file name is fixed, so a second call
    // overwrites the pack made by the first.
    QString pack(const QStringList& tables = {QStringLiteral("PakSout"), QStringLiteral("pakZap"), QStringLiteral("DUPL"),
                                               QStringLiteral("PAKKURSY")})
    {
        const QString f = dir.filePath(QStringLiteral("liga.vys"));
        TZapisPaku co;
        co.Nazvy = {QStringLiteral("Liga")};
        QString chyba;
        EXPECT_TRUE(ZapisPak(*src, f, tables, co, chyba)) << chyba.toStdString();
        return f;
    }
    // Gives the offset where the payload begins. Rozbal does not get a parsed header but this
    // number, so a header that cannot be read fails here, before the unpacking.
    qint64 start(const QString& f)
    {
        TPakHlavicka h;
        QString chyba;
        EXPECT_TRUE(CtiHlavickuPaku(f, h, chyba)) << chyba.toStdString();
        return h.ZacatekSouboru;
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString p = dir.filePath(name);
        QFile f(p);
        // Truncation matters because some tests write the same name repeatedly; the tail of a
        // longer earlier file would otherwise remain.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return p;
    }
    int count(const char* table) { return data->Pak().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }
    bool hasColumn(const char* table, const char* column)
    {
        for (const zdb::ColumnDef& c : data->Pak().columns(QString::fromLatin1(table)))
            if (c.name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // The index definitions list key columns in one string separated by semicolons, while the
    // database reports them as a list. Trimming allows for spaces around the separators.
    static QStringList split(const QString& f)
    {
        QStringList o;
        for (const QString& x : f.split(';'))
            o << x.trimmed();
        return o;
    }
};

}  // namespace

TEST_F(RozbalTest, KindOfFileByName)
{
    // Update.DAT.vsl is Nic although it ends in .vsl, so the update name outranks the extension.
    // Letter case is ignored, and a name without an extension counts as a pack.
    const std::pair<const char*, TDruhRozbaleni> cases[] = {
        {"C:/x/update.dat", TDruhRozbaleni::Nic}, {"/a/Update.DAT.vsl", TDruhRozbaleni::Nic},
        {"/a/liga.VSL", TDruhRozbaleni::Vsl},      {"/a/hraci.ten", TDruhRozbaleni::Ten},
        {"/a/liga.vys", TDruhRozbaleni::Pak},      {"/a/players", TDruhRozbaleni::Pak},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(DruhRozbaleni(QString::fromLatin1(name)), kind) << name;
}

TEST_F(RozbalTest, VslGivesItsOnePackAndRefusesEverythingElse)
{
    // The test does not create this folder, so RozbalVsl has to make it itself.
    const QString docas = dir.filePath(QStringLiteral("AKTUAL/Docas"));
    const QString vsl = dir.filePath(QStringLiteral("liga.vsl"));
    ASSERT_TRUE(zarch::WriteStoredRar(vsl, {{QStringLiteral("liga.vys"), QByteArray("pack"), {}}}));
    TRozbalenyVsl r = RozbalVsl(vsl, docas);
    EXPECT_EQ(r.Vys, docas + QStringLiteral("/liga.vys"));
    EXPECT_TRUE(r.Chyba.isEmpty());
    QFile f(r.Vys);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("pack"));
    f.close();
    // The refused archives below are checked by finding no files in this folder, so the good pack
    // has to be removed first.
    QFile::remove(r.Vys);

    const QString poskozen = QStringLiteral("\"liga.vsl\" nelze rozbalit - zřejmě je poškozen.");
    // In turn: a path that climbs out of the folder, a path into a subfolder, two packs in one
    // archive, and a file that is not a pack.
    const QList<QList<zarch::RarEntry>> refused = {
        {{QStringLiteral("../liga.vys"), QByteArray("x"), {}}},
        {{QStringLiteral("sub/liga.vys"), QByteArray("x"), {}}},
        {{QStringLiteral("liga.vys"), QByteArray("x"), {}}, {QStringLiteral("b.vys"), QByteArray("y"), {}}},
        {{QStringLiteral("liga.txt"), QByteArray("x"), {}}},
    };
    for (const auto& entries : refused) {
        ASSERT_TRUE(zarch::WriteStoredRar(vsl, entries));
        r = RozbalVsl(vsl, docas);
        EXPECT_TRUE(r.Vys.isEmpty()) << entries.first().name.toStdString();
        EXPECT_EQ(r.Chyba, poskozen);
        EXPECT_FALSE(r.Program);
        EXPECT_TRUE(QDir(docas).entryList(QDir::Files).isEmpty()) << entries.first().name.toStdString();
        // This is where "../liga.vys" would land if its path were followed from the temporary
        // folder.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("AKTUAL/liga.vys"))));
    }

    // A program inside is never taken, whatever else the archive holds.
    ASSERT_TRUE(zarch::WriteStoredRar(vsl, {{QStringLiteral("zondal.exe"), QByteArray("MZ"), {}}}));
    r = RozbalVsl(vsl, docas);
    // The flag separates this case from a damaged archive, where Program stays false, and the
    // message names the file that was found.
    EXPECT_TRUE(r.Program);
    EXPECT_TRUE(r.Vys.isEmpty());
    EXPECT_TRUE(r.Chyba.contains(QStringLiteral("zondal.exe")));
    EXPECT_TRUE(QDir(docas).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(ses.Folders.Data + QStringLiteral("/zondal.exe")));

    // A text file named .vsl.
    const QString text = write(QStringLiteral("text.vsl"), "this is not an archive\n");
    r = RozbalVsl(text, docas);
    EXPECT_EQ(r.Chyba, QStringLiteral("\"text.vsl\" nelze rozbalit - zřejmě je poškozen."));
}

// A .vsl of a few kilobytes that would unpack to many megabytes stops at the limit, says so,
// and leaves nothing in the temporary folder.
TEST_F(RozbalTest, ACompressionBombIsStoppedAndLeavesNothing)
{
    const QString docas = dir.filePath(QStringLiteral("AKTUAL/Docas"));
    const QString vsl = dir.filePath(QStringLiteral("bomba.vsl"));
    // The entry unpacks to 20 MB, which is over the 8 MB limit the message quotes.
    ASSERT_TRUE(WriteZeroZip(vsl, {{QStringLiteral("liga.vys"), qint64(20) << 20}}));
    const TRozbalenyVsl r = RozbalVsl(vsl, docas);
    EXPECT_TRUE(r.Vys.isEmpty());
    EXPECT_FALSE(r.Program);
    // The size in the message is that of the .vsl itself, in whole kilobytes rounded down, so it
    // is computed from the file instead of being fixed here.
    EXPECT_EQ(r.Chyba, QStringLiteral("\"bomba.vsl\" nelze rozbalit - rozbalený by zabral přes 8 MB, nepřiměřeně mnoho "
                                      "na svých %1 kB. Nic z něj nebylo rozbaleno.")
                           .arg(QFileInfo(vsl).size() / 1024));
    EXPECT_TRUE(QDir(docas).entryList(QDir::Files).isEmpty());
}

// "mkfifo liga.vys; tar cf liga.vsl liga.vys": the pipe would hold the unpack for good. Neither it
// nor a device node named like the pack comes out.
TEST_F(RozbalTest, APipeOrDeviceNamedLikeThePackIsRefused)
{
    const QString docas = dir.filePath(QStringLiteral("AKTUAL/Docas"));
    const QString vsl = dir.filePath(QStringLiteral("liga.vsl"));
    // These are the libarchive entry types for a named pipe and a character device; an ordinary
    // file would carry another type under the same name.
    for (const unsigned type : {unsigned(AE_IFIFO), unsigned(AE_IFCHR)}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(WriteTar(vsl, {{QStringLiteral("liga.vys"), type, {}}}));
        const TRozbalenyVsl r = RozbalVsl(vsl, docas);
        EXPECT_TRUE(r.Vys.isEmpty());
        EXPECT_EQ(r.Chyba, QStringLiteral("\"liga.vsl\" nelze rozbalit - zřejmě je poškozen."));
        // QDir::System is needed here: without it pipes and device nodes are left out of the
        // listing and the check would pass even if one had been created.
        EXPECT_TRUE(QDir(docas).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    }
}

// The free space is told as it is, in whole megabytes: 9.7 MB free are "9 MB", not the 8 of the
// limit (nine tenths of it) rounded down and scaled back.
TEST_F(RozbalTest, TheFreeSpaceIsToldAsItIs)
{
    // 9.7 MB is 10171187 bytes. Nine tenths of that is about 8.73 MB, which would read as 8 if it
    // were rounded down before scaling back.
    const qint64 volne = qint64(9.7 * (1 << 20));
    zarch::Error e{-1, QStringLiteral("full")};
    // The call also sets e.Stop, telling that free space and not the fixed limit decided; the
    // message depends on which one it was.
    e.LimitBytes = zarch::ExtractionLimit(qint64(1) << 20, volne, &e.Stop);
    ASSERT_EQ(e.Stop, zarch::Error::Limit::FreeSpace);
    EXPECT_EQ(zarch::FreeBytes(e) >> 20, 9);
    EXPECT_TRUE(ZpravaPrilisVelkyArchiv(dir.filePath(QStringLiteral("liga.vsl")), e)
                    .contains(QStringLiteral("(volných je jen 9 MB)")))
        << ZpravaPrilisVelkyArchiv(QStringLiteral("liga.vsl"), e).toStdString();
}

TEST_F(RozbalTest, UnpacksThePayloadWithItsIndexes)
{
    // The templates lack PSpKurs: it is made from the schema with its key.
    data->Sablony().dropTable(QStringLiteral("PSpKurs"));
    const QString f = pack();
    TRozbaleniPaku r(*data);
    ASSERT_TRUE(r.Rozbal(f, start(f))) << r.Chyba.toStdString();
    EXPECT_FALSE(r.ChybaAkt);
    EXPECT_TRUE(r.ChybyIdx.isEmpty());
    EXPECT_EQ(count("pakZap"), 2);
    EXPECT_EQ(count("PakSout"), 1);
    EXPECT_EQ(count("DUPL"), 1);
    // Without idk.db no IDK definition is applied.
    EXPECT_FALSE(r.Obnovene.contains(QStringLiteral("IDK")));
    // The table was created from the schema with its key already in place, so it is not reported
    // among those whose indexes were restored.
    EXPECT_FALSE(r.Obnovene.contains(QStringLiteral("PSpKurs")));
    zdb::Database& pak = data->Pak();
    ASSERT_TRUE(pak.tableExists(QStringLiteral("PSpKurs")));
    EXPECT_EQ(pak.definition(QStringLiteral("PSpKurs"))->primaryKey,
              (QStringList{"Zapas", "Kancelar", "Typ", "Tip", "Kdy"}));
    // Every other definition's keys stand.
    for (const TDefiniceIdx& d : DefiniceIdxPaku()) {
        // Such definitions apply only when the pack brings their table, and this pack does not, as
        // the IDK check above shows.
        if (d.JenKdyzJeVPaku)
            continue;
        EXPECT_TRUE(r.Obnovene.contains(d.Tabulka)) << d.Tabulka.toStdString();
        const zdb::TableDef* def = pak.definition(d.Tabulka);
        ASSERT_NE(def, nullptr) << d.Tabulka.toStdString();
        EXPECT_EQ(def->primaryKey, split(d.Indexy.Primarni)) << d.Tabulka.toStdString();
        for (int i = 0; i < d.Indexy.Pocet; ++i)
            EXPECT_TRUE(pak.indexExists(d.Tabulka, d.Indexy.SekNazev[i])) << d.Tabulka.toStdString();
    }
    // The key works: a repeated match is refused.
    EXPECT_THROW(pak.exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu) VALUES (7, 45000, 1)")),
                 zdb::DbError);
    // The staging folder is gone.
    EXPECT_FALSE(QDir(ses.Folders.Pack + QStringLiteral("/Rozbaleno")).exists());
}

TEST_F(RozbalTest, RepeatedKeyStopsThePackWindowButNotTheOtherTables)
{
    // The source table loses its key so that the next insert can repeat the match 7, 45000, 1,
    // which SetUp has already stored.
    remake(QStringLiteral("pakZap"), {}, true);
    src->Pak().exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu) VALUES (7, 45000, 1)"));
    const QString f = pack();
    TRozbaleniPaku r(*data);
    // A broken key is not a failed unpack: Rozbal still returns true, and the trouble is told
    // through ChybaAkt and ChybyIdx.
    ASSERT_TRUE(r.Rozbal(f, start(f))) << r.Chyba.toStdString();
    EXPECT_TRUE(r.ChybaAkt);
    EXPECT_EQ(r.ChybyIdx, QStringList{QStringLiteral("Je porušen soubor PakZap. Není možné pokračovat v aktualizaci.")});
    EXPECT_FALSE(r.Obnovene.contains(QStringLiteral("PakZap")));
    for (const char* later : {"Dupl", "PakZebr", "PakTabH"})
        EXPECT_TRUE(r.Obnovene.contains(QString::fromLatin1(later))) << later;
    // All three rows are there, the repeated one included, so the table keeps its data and lacks
    // just the key.
    EXPECT_EQ(count("pakZap"), 3);
}

TEST_F(RozbalTest, OlderPacksGetTheirLaterColumns)
{
    // Without K12 and Det: both added, PakKursy keyed again.
    remake(QStringLiteral("PAKKURSY"), {QStringLiteral("K12")}, false);
    remake(QStringLiteral("pakZap"), {QStringLiteral("Det")}, false);
    QString f = pack();
    {
        // The block ends this listener before a second one is attached to the same connection
        // further down; overlapping, the first destructor to run would switch off tracing for
        // both.
        RzDdl ddl(data->Pak());
        TRozbaleniPaku r(*data);
        ASSERT_TRUE(r.Rozbal(f, start(f))) << r.Chyba.toStdString();
        EXPECT_FALSE(r.ChybaAkt);
        EXPECT_TRUE(hasColumn("PAKKURSY", "K12"));
        EXPECT_TRUE(hasColumn("pakZap", "Det"));
        // Having the column is not enough: it must have been added by ALTER to the table that came
        // from the pack.
        bool added = false;
        for (const QString& s : ddl.on(QStringLiteral("PAKKURSY")))
            added = added || (s.startsWith(QLatin1String("ALTER")) && s.contains(QLatin1String("K12")));
        EXPECT_TRUE(added);
    }
    EXPECT_EQ(data->Pak().definition(QStringLiteral("PAKKURSY"))->primaryKey,
              (QStringList{"KodSport", "Kancelar", "1", "10", "0", "02", "2", "Kod"}));
    EXPECT_TRUE(data->Pak().indexExists(QStringLiteral("PAKKURSY"), QStringLiteral("IKod")));
    EXPECT_EQ(count("PAKKURSY"), 1);

    // With K12: the upgrade leaves PakKursy alone (only its definition's keys are made).
    src->Pak().dropTable(QStringLiteral("PAKKURSY"));
    // This time the source table has the full schema, K12 included, so the pack counts as a
    // current one.
    src->Pak().ensureTable(PakDefinice(*NajdiPakTabulku(QStringLiteral("PAKKURSY"))));
    src->Pak().exec(QStringLiteral("INSERT INTO PAKKURSY (KodSport, Kancelar, \"1\", Kod, K12) VALUES (1, 1, 1.5, 1, 1.2)"));
    f = pack();
    RzDdl ddl(data->Pak());
    TRozbaleniPaku r(*data);
    ASSERT_TRUE(r.Rozbal(f, start(f))) << r.Chyba.toStdString();
    // CREATE statements are allowed here, since making the definition's keys may need them; an
    // ALTER would mean the upgrade had run needlessly.
    for (const QString& s : ddl.on(QStringLiteral("PAKKURSY")))
        EXPECT_FALSE(s.startsWith(QLatin1String("ALTER"))) << s.toStdString();
    EXPECT_EQ(data->Pak().scalar(QStringLiteral("SELECT K12 FROM PAKKURSY")).toDouble(), 1.2);
}

TEST_F(RozbalTest, RefusedPayloadChangesNothing)
{
    // This row marks the state before the refused packs. Its count must stay 1 through the whole
    // test, which shows that PAKSEZN was neither replaced nor added to.
    data->Pak().exec(QStringLiteral("INSERT INTO PAKSEZN (Soutez) VALUES ('earlier')"));
    const QByteArray table = "not read";
    for (const QByteArray& name : {QByteArray("..\\x.db"), QByteArray("a/b.db"), QByteArray("zondal.exe")}) {
        // The bad name comes second, after an entry whose content is no Paradox table. The error
        // names the pack and not PAKSEZN.DB, so the names are judged before a table is opened.
        const QString f = write(QStringLiteral("zly.vys"), rzHeader() + rzEntry("PAKSEZN.DB", table) + rzEntry(name, "x"));
        TRozbaleniPaku r(*data);
        EXPECT_FALSE(r.Rozbal(f, start(f))) << name.constData();
        EXPECT_EQ(r.Chyba, QStringLiteral("Je porušen soubor zly.vys. Není možné pokračovat v aktualizaci."));
        EXPECT_EQ(count("PAKSEZN"), 1);
        // Seen from the staging folder Rozbaleno, "..\x.db" would come out here, one level up.
        EXPECT_FALSE(QFile::exists(ses.Folders.Pack + QStringLiteral("/x.db")));
        EXPECT_FALSE(QFile::exists(ses.Folders.Pack + QStringLiteral("/Rozbaleno/PAKSEZN.DB")));
        EXPECT_FALSE(QFile::exists(ses.Folders.Pack + QStringLiteral("/a/b.db")));
    }
    // A pack cut short inside its table, and a damaged table file.
    QString f = pack();
    QFile cut(f);
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    // The last 100 bytes are missing, so the final entry promises more content than the file
    // holds.
    cut.resize(cut.size() - 100);
    cut.close();
    TRozbaleniPaku r(*data);
    EXPECT_FALSE(r.Rozbal(f, start(f)));
    EXPECT_EQ(r.Chyba, QStringLiteral("Je porušen soubor liga.vys. Není možné pokračovat v aktualizaci."));
    f = write(QStringLiteral("zly.vys"), rzHeader() + rzEntry("PAKSEZN.DB", table));
    // The same TRozbaleniPaku is used after a failure, and its message must be replaced, not added
    // to. With sound names the table itself is now read, so the error names PAKSEZN.DB.
    EXPECT_FALSE(r.Rozbal(f, start(f)));
    EXPECT_EQ(r.Chyba, QStringLiteral("Je porušen soubor PAKSEZN.DB. Není možné pokračovat v aktualizaci."));
    EXPECT_EQ(count("PAKSEZN"), 1);
}
