// The .vys container, the pack tables and their upgrade, reading a pack's tables.
#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"

#include "platform/archive/Archive.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/paradox/Paradox.h"
#include "platform/text/Text.h"
#include "store/Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Builds .vys packs byte by byte and checks that the reading code takes them apart as laid out, or
// refuses them with the expected message. The pk helpers append little-endian numbers, a header
// and entries; the fixture gives each test a temporary data folder and a Session pointing into it.
// The round-trip test puts rows into the pack database of TDataPakovani, turns them into table
// files in a container and loads them back after ObnovZeSablon has emptied the tables, so the rows
// found then come from the files. Later tests cover the upgrade of the templates and the release
// of the scratch database.
void pkI16(QByteArray& a, int v) { a.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
// Takes 64 bits because byte array sizes do, but writes the low 32 only, lowest byte first: 300
// becomes 2C 01 00 00.
void pkI32(QByteArray& a, qint64 v)
{
    for (int i = 0; i < 4; ++i)
        a.append(char((uint32_t(v) >> (8 * i)) & 0xFF));
}
void pkDouble(QByteArray& a, double d)
{
    uint64_t u;
    // The bit pattern is copied, not the value converted; shifting the integer afterwards puts the
    // lowest byte first whatever the byte order of the machine.
    std::memcpy(&u, &d, 8);
    for (int i = 0; i < 8; ++i)
        a.append(char((u >> (8 * i)) & 0xFF));
}

// Header layout: format and number of names in two bytes each, the names with a length byte, the
// flag in two bytes, two doubles, then 78 reserved bytes. Without names that makes 2 + 2 + 2 + 16
// + 78 = 100 bytes, the offset at which the first entry starts.
QByteArray pkHeader(int format, const QStringList& names, int flag, double od = 0, double dod = 0)
{
    QByteArray a;
    pkI16(a, format);
    pkI16(a, int(names.size()));
    for (const QString& n : names) {
        // The length byte has to count encoded bytes, so the name is converted first. In cp1250 a
        // Czech letter takes one byte: "Pohár" gives length 5, where UTF-8 would give 6.
        const QByteArray b = ztext::toCp1250(n);
        a.append(char(b.size())).append(b);
    }
    pkI16(a, flag);
    pkDouble(a, od);
    pkDouble(a, dod);
    return a + QByteArray(78, '\x5A');  // the reserved bytes are skipped whatever they hold
}

// An entry is a length byte, the name, a four-byte size and the content. A size of zero or more
// replaces the true one, which lets a test claim 100 bytes where 3 follow; the default of -1
// writes the real length.
QByteArray pkEntry(const QByteArray& name, const QByteArray& content, qint64 size = -1)
{
    QByteArray a;
    a.append(char(name.size())).append(name);
    pkI32(a, size < 0 ? content.size() : size);
    return a + content;
}

// Neighbouring bytes differ and the pattern repeats only after 256 of them, so a block copied to a
// slightly wrong place shows in a comparison, which a run of equal bytes would hide.
QByteArray pkBytes(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 7 + 3);
    return b;
}

// DDL statements run on a connection.
class PkDdlCounter {
public:
    // SQLite keeps the raw address of this object as the callback's context, so the counter must
    // stay where it was built and must go before its connection does. A connection has one trace
    // callback; setting this one replaces any other.
    explicit PkDdlCounter(zdb::Database& db) : h_(db.handle()) { sqlite3_trace_v2(h_, SQLITE_TRACE_STMT, &trace, this); }
    ~PkDdlCounter() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    QStringList statements;
private:
    // Static because SQLite calls it through a plain C function pointer; the object comes back
    // through the context argument. For a statement event the last argument is the SQL text.
    static int trace(unsigned, void* self, void*, void* text)
    {
        const QString s = QString::fromUtf8(static_cast<const char*>(text)).trimmed();
        // Statements are told apart by their first word, so one of these counts even if it ends up
        // changing nothing, such as a CREATE with IF NOT EXISTS.
        if (s.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)
            || s.startsWith(QLatin1String("DROP"), Qt::CaseInsensitive))
            static_cast<PkDdlCounter*>(self)->statements << s;
        return 0;
    }
    sqlite3* h_;
};

class PakSouborTest : public ::testing::Test {
protected:
    // Declared before the session on purpose or not, the order matters: members are destroyed in
    // reverse, so the session goes first and the folder with its files is removed after it.
    QTemporaryDir dir;
    Session ses;
    void SetUp() override
    {
        // The session's folder paths are set from the data folder, so this has to come before
        // PackTemplate is read on the next line.
        ses.Folders.SetDataFolder(dir.path());
        QDir().mkpath(ses.Folders.PackTemplate);
    }
    // Truncates, so one name can be written again and again, as the loop over bad packs does. The
    // file is closed when the function returns, hence the content is on disk before the caller
    // opens the path.
    QString write(const QString& name, const QByteArray& data)
    {
        const QString p = dir.filePath(name);
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(data);
        return p;
    }
    static QByteArray read(const QString& p)
    {
        QFile f(p);
        // A file that cannot be opened gives a marker instead of an empty array. Otherwise a check
        // for an empty extracted file, as for PAKSEZN.DB, would pass even if the file had never
        // been written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

}  // namespace

TEST_F(PakSouborTest, HeaderReadsNamesDatesAndFormat)
{
    const QString p = write(QStringLiteral("a.vys"),
                            pkHeader(998, {QStringLiteral("Pohár"), QStringLiteral("Liga mužů")}, 2, 45000, 45010)
                                + pkEntry("x.DB", "abc"));
    TPakHlavicka h;
    QString chyba;
    ASSERT_TRUE(CtiHlavickuPaku(p, h, chyba)) << chyba.toStdString();
    EXPECT_EQ(h.Format, 998);
    EXPECT_EQ(h.Nazvy, (QStringList{QStringLiteral("Pohár"), QStringLiteral("Liga mužů")}));
    EXPECT_FALSE(h.Omezeno());  // flag 2 is not a limit
    EXPECT_FALSE(h.JsouTamHraci());
    EXPECT_EQ(h.OdDat, 45000);
    EXPECT_EQ(h.DoDat, 45010);
    // The entries start right behind the header: the names take 1 + 5 and 1 + 9 bytes, which makes
    // 116 in all. VybalSoubory and ObsahPaku are given this offset, so a mistake here would shift
    // every entry.
    EXPECT_EQ(h.ZacatekSouboru, 2 + 2 + 6 + 10 + 2 + 16 + 78);

    // No names: the date flag follows at once.
    const QString q = write(QStringLiteral("b.vys"), pkHeader(4320, {}, 1, 45000, 45010));
    // The same header object is filled again, so the two names of the first file must be gone
    // after this call.
    ASSERT_TRUE(CtiHlavickuPaku(q, h, chyba));
    EXPECT_TRUE(h.Nazvy.isEmpty());
    EXPECT_TRUE(h.Omezeno());
    EXPECT_TRUE(h.JsouTamHraci());
}

TEST_F(PakSouborTest, ForeignAndCutHeadersAreRefused)
{
    struct Case { const char* file; QByteArray data; QString message; };
    // Two kinds of refusal are kept apart. A format number that is not accepted, or a file too
    // short to hold one, is a foreign file; an accepted format whose header ends early is a
    // damaged one. The third header would be 105 bytes long; 30 bytes reach through the dates and
    // 3 bytes into the reserved block.
    const Case cases[] = {
        {"x.vys", pkHeader(3210, {}, 0), QStringLiteral("Soubor \"x.vys\" není v odpovídajícím formátu")},
        {"y.vys", QByteArray("\x01"), QStringLiteral("Soubor \"y.vys\" není v odpovídajícím formátu")},
        {"z.vys", pkHeader(997, {QStringLiteral("Liga")}, 0).left(30),
         QStringLiteral("Je porušen soubor z.vys. Není možné pokračovat v aktualizaci.")},
    };
    for (const Case& c : cases) {
        TPakHlavicka h;
        QString chyba;
        EXPECT_FALSE(CtiHlavickuPaku(write(QString::fromLatin1(c.file), c.data), h, chyba));
        EXPECT_EQ(chyba, c.message);
    }
    // A file that is not there gets a third message, and like the others it names the file without
    // its folder.
    TPakHlavicka h;
    QString chyba;
    EXPECT_FALSE(CtiHlavickuPaku(dir.filePath(QStringLiteral("none.vys")), h, chyba));
    EXPECT_EQ(chyba, QStringLiteral("Soubor \"none.vys\" nelze otevřít"));
}

TEST_F(PakSouborTest, PayloadEntriesComeOutExactly)
{
    const QByteArray head = pkHeader(998, {}, 0);
    // Four entries with different duties: an empty one must still produce a file, the index must
    // be stepped over by exactly its 10 bytes or the .MB behind it would be read from the wrong
    // place, and the sizes 8000 and 8001 try an even and an odd length.
    const QString p = write(QStringLiteral("a.vys"), head + pkEntry("PAKSEZN.DB", {}) + pkEntry("pakZap.DB", pkBytes(8000))
                                                       + pkEntry("pakZap.PX", pkBytes(10)) + pkEntry("pakZap.MB", pkBytes(8001)));
    QString chyba;
    QStringList zapsane;
    const QString kam = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(VybalSoubory(p, kam, head.size(), chyba, &zapsane)) << chyba.toStdString();
    EXPECT_EQ(zapsane, (QStringList{QStringLiteral("PAKSEZN.DB"), QStringLiteral("pakZap.DB"), QStringLiteral("pakZap.MB")}));
    EXPECT_EQ(read(kam + QStringLiteral("/PAKSEZN.DB")), QByteArray());
    EXPECT_EQ(read(kam + QStringLiteral("/pakZap.DB")), pkBytes(8000));
    EXPECT_EQ(read(kam + QStringLiteral("/pakZap.MB")), pkBytes(8001));
    EXPECT_FALSE(QFile::exists(kam + QStringLiteral("/pakZap.PX")));  // index files are rebuilt, not taken
}

TEST_F(PakSouborTest, BadNamesAndCutEntriesRefuseTheWholePack)
{
    const QByteArray head = pkHeader(998, {}, 0);
    // Put in front of each bad entry: extraction must not leave even this sound file behind when a
    // later entry is refused.
    const QByteArray good = pkEntry("PAKSEZN.DB", pkBytes(20));
    // The first three names would lead out of the target folder or below it, the fourth has a
    // foreign extension. The fifth entry claims 100 bytes with 3 present, and the last promises a
    // name of 9 bytes with 3 present.
    const struct { const char* what; QByteArray payload; } cases[] = {
        {"parent folder", good + pkEntry("..\\x.DB", "x")},
        {"sub folder", good + pkEntry("a/b.DB", "x")},
        {"drive", good + pkEntry("C:x.DB", "x")},
        {"other file", good + pkEntry("autorun.exe", "x")},
        {"size past the end", good + pkEntry("pakZap.DB", "abc", 100)},
        {"cut in a name", good + QByteArray("\x09pak")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a target folder of its own, so the check for leftover files cannot be
        // disturbed by the case before it.
        const QString kam = dir.filePath(QStringLiteral("out_%1").arg(QString::fromLatin1(c.what)).replace(' ', '_'));
        QString chyba;
        EXPECT_FALSE(VybalSoubory(write(QStringLiteral("bad.vys"), head + c.payload), kam, head.size(), chyba));
        EXPECT_EQ(chyba, QStringLiteral("Je porušen soubor bad.vys. Není možné pokračovat v aktualizaci."));
        // Listing a folder that does not exist gives an empty list, so this holds whether or not
        // the target was created before the refusal.
        EXPECT_TRUE(QDir(kam).entryList(QDir::Files).isEmpty());
        // This is where "..\x.DB" would land if the backslash were taken as a separator: one level
        // above the target.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.DB"))));
    }
}

TEST_F(PakSouborTest, NamesOfPackFiles)
{
    EXPECT_EQ(DruhSouboruPaku(QStringLiteral("pakZap.DB")), TDruhSouboruPaku::Tabulka);
    EXPECT_EQ(DruhSouboruPaku(QStringLiteral("PSPORTY.mb")), TDruhSouboruPaku::Tabulka);
    // An index is recognised by PX, or by X or Y with two more characters, in either letter case.
    // VybalSoubory leaves such entries out instead of refusing the pack.
    for (const char* i : {"PAKZAP.PX", "pakzap.X02", "pakzap.Y0A", "pakzap.XG0", "pakzap.yg1"})
        EXPECT_EQ(DruhSouboruPaku(QString::fromLatin1(i)), TDruhSouboruPaku::Index) << i;
    // Names that must count as foreign, which makes extraction refuse the pack. Among them are an
    // extension with no name before it and a good name with a line break at its end, which a
    // loosely anchored pattern would let through.
    for (const char* c : {"", ".", "..", ".DB", "..\\x.DB", "a/b.DB", "C:x.db", "x.txt", "x", "x.DB\n"})
        EXPECT_EQ(DruhSouboruPaku(QString::fromLatin1(c)), TDruhSouboruPaku::Cizi) << c;
}

TEST_F(PakSouborTest, WrittenPackReadsBackWithItsTables)
{
    TDataPakovani data(ses);
    zdb::Database& pak = data.Pak();
    // The long comment and the 2500 byte blob are there so that PakSout and pakZap each need an
    // .MB file beside their .DB; PAKSEZN has none.
    pak.exec(QStringLiteral("INSERT INTO PakSout (Nazev, \"Kod souteze\", KodSport, Sezona, Komentar) VALUES (?, ?, ?, ?, ?)"),
             {QStringLiteral("Liga mužů"), 7, 1, 2024, QString(3000, QChar(u'č'))});
    pak.exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu, GoluDomaci, Koment) VALUES (?, ?, ?, ?, ?)"),
             {7, 45000.0, 1, 3, QByteArray(2500, 'k')});
    pak.exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu) VALUES (?, ?, ?)"), {7, 45001.0, 2});
    pak.exec(QStringLiteral("INSERT INTO PAKSEZN (Soutez) VALUES (?)"), {QStringLiteral("Pohár")});

    const QString vys = dir.filePath(QStringLiteral("liga.vys"));
    TZapisPaku co;
    co.Nazvy = {QStringLiteral("Pohár"), QStringLiteral("Liga mužů")};
    co.Omezit = true;
    co.OdDat = 45000;
    co.DoDat = 45001;
    co.SHraci = true;
    co.Vsl = true;
    QString chyba;
    // Tables may be given with or without the .DB ending; the entries follow the order of this
    // list, each .MB directly behind its .DB.
    ASSERT_TRUE(ZapisPak(data, vys, {QStringLiteral("PakSout"), QStringLiteral("pakZap"), QStringLiteral("PAKSEZN.DB")}, co,
                         chyba))
        << chyba.toStdString();

    TPakHlavicka h;
    ASSERT_TRUE(CtiHlavickuPaku(vys, h, chyba));
    EXPECT_EQ(h.Format, 4320);
    EXPECT_EQ(h.Nazvy, co.Nazvy);
    EXPECT_TRUE(h.Omezeno());
    EXPECT_EQ(h.OdDat, 45000);
    EXPECT_EQ(h.DoDat, 45001);
    QList<TPolozkaPaku> polozky;
    ASSERT_TRUE(ObsahPaku(vys, h.ZacatekSouboru, polozky, chyba));
    QStringList jmena;
    for (const auto& p : polozky)
        jmena << p.Jmeno;
    EXPECT_EQ(jmena, (QStringList{QStringLiteral("PakSout.DB"), QStringLiteral("PakSout.MB"), QStringLiteral("pakZap.DB"),
                                  QStringLiteral("pakZap.MB"), QStringLiteral("PAKSEZN.DB")}));

    // The files come out byte for byte as the entries hold them, and read into a fresh pack.
    const QString kam = dir.filePath(QStringLiteral("vybal"));
    ASSERT_TRUE(VybalSoubory(vys, kam, h.ZacatekSouboru, chyba));
    const QByteArray all = read(vys);
    // Each extracted file is compared with the slice of the container that its entry's position
    // and length describe, so the listing and the extraction are checked against each other.
    for (const auto& p : polozky)
        EXPECT_EQ(read(kam + '/' + p.Jmeno), all.mid(p.Pozice, p.Delka)) << p.Jmeno.toStdString();
    // Without this the rows inserted above would still be there and the counts after loading would
    // prove nothing.
    data.ObnovZeSablon();
    EXPECT_EQ(pak.scalar(QStringLiteral("SELECT count(*) FROM pakZap")).toInt(), 0);
    ASSERT_TRUE(NactiPakTabulky(data, kam, chyba)) << chyba.toStdString();
    EXPECT_EQ(pak.scalar(QStringLiteral("SELECT count(*) FROM pakZap")).toInt(), 2);
    // length() of a blob counts bytes, so the full 2500 must have come back.
    EXPECT_EQ(pak.scalar(QStringLiteral("SELECT length(Koment) FROM pakZap WHERE KodZapasu = 1")).toInt(), 2500);
    EXPECT_EQ(pak.scalar(QStringLiteral("SELECT Komentar FROM PakSout")).toString(), QString(3000, QChar(u'č')));
    EXPECT_EQ(pak.scalar(QStringLiteral("SELECT Soutez FROM PAKSEZN")).toString(), QStringLiteral("Pohár"));

    // The .vsl holds the same pack and extracts through the archive layer.
    const QString ven = dir.filePath(QStringLiteral("rar"));
    // Setting Vsl asked ZapisPak for this second file; CestaVsl gives its path from that of the
    // .vys.
    ASSERT_TRUE(zarch::Extract(CestaVsl(vys), ven).ok());
    EXPECT_EQ(read(ven + QStringLiteral("/liga.vys")), all);
}

TEST_F(PakSouborTest, DamagedTableLoadsNothing)
{
    TDataPakovani data(ses);
    zdb::Database& pak = data.Pak();
    pak.exec(QStringLiteral("INSERT INTO PAKSEZN (Soutez) VALUES (?)"), {QStringLiteral("Pohár")});
    pak.exec(QStringLiteral("INSERT INTO pakZap (Soutez, KodZapasu) VALUES (?, ?)"), {1, 1});
    const QString kam = dir.filePath(QStringLiteral("tab"));
    QDir().mkpath(kam);
    zdb::px::saveFromTable(pak, QStringLiteral("PAKSEZN"), kam + QStringLiteral("/PAKSEZN.DB"));
    zdb::px::saveFromTable(pak, QStringLiteral("pakZap"), kam + QStringLiteral("/pakZap.DB"));
    {
        // The inner block closes the file before it is loaded. The cut leaves 2048 + 16 = 2064
        // bytes.
        QFile f(kam + QStringLiteral("/pakZap.DB"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(0x800 + 16);  // cut inside its only record
    }
    // Empties both tables, so a count of 0 at the end means that the load stored nothing, not even
    // the row of the undamaged PAKSEZN file.
    data.ObnovZeSablon();
    QString chyba;
    EXPECT_FALSE(NactiPakTabulky(data, kam, chyba));
    EXPECT_EQ(chyba, QStringLiteral("Je porušen soubor pakZap.DB. Není možné pokračovat v aktualizaci."));
    EXPECT_EQ(pak.scalar(QStringLiteral("SELECT count(*) FROM PAKSEZN")).toInt(), 0);
    EXPECT_EQ(pak.scalar(QStringLiteral("SELECT count(*) FROM pakZap")).toInt(), 0);
}

// Both ways of reading: a damaged file after a good one leaves every table as it was (the load
// has no savepoint of its own inside the reading's transaction).
TEST_F(PakSouborTest, DamagedTableLoadsNothingInEitherWayOfReading)
{
    for (TCteniPaku jak : {TCteniPaku::DoSablony, TCteniPaku::JakVSouboru}) {
        TDataPakovani data(ses);
        zdb::Database& pak = data.Pak();
        // Each round starts from empty tables, whatever the round before left in the pack
        // database.
        data.ObnovZeSablon();
        pak.exec(QStringLiteral("INSERT INTO PAKSEZN (Soutez) VALUES (?)"), {QStringLiteral("Pohár")});
        pak.exec(QStringLiteral("INSERT INTO pakZap (Soutez, KodZapasu) VALUES (?, ?)"), {1, 1});
        const QString kam = dir.filePath(QStringLiteral("tab%1").arg(int(jak)));
        QDir().mkpath(kam);
        zdb::px::saveFromTable(pak, QStringLiteral("PAKSEZN"), kam + QStringLiteral("/PAKSEZN.DB"));
        zdb::px::saveFromTable(pak, QStringLiteral("pakZap"), kam + QStringLiteral("/pakZap.DB"));
        {
            QFile f(kam + QStringLiteral("/pakZap.DB"));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.resize(0x800 + 16);  // cut inside its only record
        }
        // Inserted after the files were saved, so this row exists in the database alone. A load
        // that replaced the table would leave "Pohár", one that merely emptied it nothing;
        // "Pohár|Liga" shows that it was put back as it was.
        pak.exec(QStringLiteral("INSERT INTO PAKSEZN (Soutez) VALUES (?)"), {QStringLiteral("Liga")});
        QString chyba;
        EXPECT_FALSE(NactiPakTabulky(data, kam, chyba, jak));
        // The failed load must also have ended its transaction, otherwise later writes would
        // silently become part of it.
        EXPECT_FALSE(pak.inTransaction());
        EXPECT_EQ(pak.scalar(QStringLiteral("SELECT group_concat(Soutez, '|') FROM PAKSEZN")).toString(),
                  QStringLiteral("Pohár|Liga"));
        EXPECT_EQ(pak.scalar(QStringLiteral("SELECT count(*) FROM pakZap")).toInt(), 1);
    }
}

// A table read as its file holds it is loaded without the size checks, which come after its
// rows: a later write past the file's widths is cut or refused as in any other table.
TEST_F(PakSouborTest, TableReadAsItsFileKeepsTheFilesWidths)
{
    const QString kam = dir.filePath(QStringLiteral("sirky"));
    QDir().mkpath(kam);
    {
        zdb::px::ParadoxWriter w(kam + QStringLiteral("/PAKTYMSE.DB"),
                                 {{QStringLiteral("Kod"), zdb::FieldType::Long}, {QStringLiteral("TYM"), zdb::FieldType::Text, 12},
                                  {QStringLiteral("Pokec"), zdb::FieldType::Short}});
        // The text is exactly 12 characters, the full width of the column, yet 16 bytes in UTF-8.
        // A width counted in UTF-8 bytes would already cut it here.
        w.addRow({zdb::Value::fromVariant(1), zdb::Value::fromVariant(QStringLiteral("Žďár nad Sáz")), zdb::Value::fromVariant(7)});
        w.finish();
    }
    TDataPakovani data(ses);
    QString chyba;
    ASSERT_TRUE(NactiPakTabulky(data, kam, chyba, TCteniPaku::JakVSouboru)) << chyba.toStdString();
    zdb::Database& pak = data.Pak();
    EXPECT_EQ(pak.scalar(QStringLiteral("SELECT TYM FROM PAKTYMSE WHERE Kod = 1")).toString(), QStringLiteral("Žďár nad Sáz"));
    // 16 characters into a width of 12: the last four are cut and the statement succeeds, so the
    // value reads as before.
    pak.exec(QStringLiteral("UPDATE PAKTYMSE SET TYM = ? WHERE Kod = 1"), {QStringLiteral("Žďár nad Sázavou")});
    EXPECT_EQ(pak.scalar(QStringLiteral("SELECT TYM FROM PAKTYMSE WHERE Kod = 1")).toString(), QStringLiteral("Žďár nad Sáz"));
    // A number too large for a Short (above 32767) is refused with an exception instead of being
    // cut, and the stored 7 stays.
    EXPECT_THROW(pak.exec(QStringLiteral("UPDATE PAKTYMSE SET Pokec = 40000")), zdb::DbError);
    EXPECT_EQ(pak.scalar(QStringLiteral("SELECT Pokec FROM PAKTYMSE")).toInt(), 7);
}

TEST_F(PakSouborTest, DuplOfSixtyCharactersKeepsItsWidth)
{
    const QString kam = dir.filePath(QStringLiteral("dupl"));
    QDir().mkpath(kam);
    {
        // The width comes from the file's own field definition. A name of 55 characters tells the
        // two outcomes apart, as a column narrower than that could not hold it whole.
        zdb::px::ParadoxWriter w(kam + QStringLiteral("/DUPL.DB"),
                                 {{QStringLiteral("Co"), zdb::FieldType::Short}, {QStringLiteral("Nazev"), zdb::FieldType::Text, 60}});
        w.addRow({zdb::Value::fromVariant(3), zdb::Value::fromVariant(QString(55, QChar(u'x')))});
        w.finish();
    }
    TDataPakovani data(ses);
    QString chyba;
    ASSERT_TRUE(NactiPakTabulky(data, kam, chyba)) << chyba.toStdString();
    EXPECT_EQ(data.DuplNazevSirka, 60);
    EXPECT_EQ(data.Pak().scalar(QStringLiteral("SELECT length(Nazev) FROM DUPL")).toInt(), 55);
}

TEST_F(PakSouborTest, TemplatesAreUpgradedOnce)
{
    {
        // The template database is opened in a block of its own so that it is closed before
        // TDataPakovani opens and upgrades the same folder.
        zdb::Database t(ses.Folders.PackTemplate);
        // Old templates: without Det, KMin and Spec; PKursZap keyed without Kdy.
        for (const char* name : {"pakZap", "PAKSEST", "PAKTYMSE"}) {
            zdb::TableDef d = PakDefinice(*NajdiPakTabulku(QString::fromLatin1(name)));
            // One filter serves the three tables: each loses whichever of these columns its
            // current definition has, and the rest of the layout stays up to date.
            d.columns.removeIf([](const zdb::ColumnDef& c) {
                return c.name == QLatin1String("Det") || c.name == QLatin1String("KMin") || c.name == QLatin1String("Spec");
            });
            t.ensureTable(d);
        }
        zdb::TableDef k;
        k.name = QStringLiteral("PKursZap");
        k.columns = {{QStringLiteral("Zapas"), zdb::FieldType::Long}, {QStringLiteral("Kancelar"), zdb::FieldType::Short},
                     {QStringLiteral("Typ"), zdb::FieldType::Short}, {QStringLiteral("Kurs"), zdb::FieldType::Long}};
        k.primaryKey = {QStringLiteral("Zapas"), QStringLiteral("Kancelar"), QStringLiteral("Typ")};
        t.ensureTable(k);
        // A row under the old three-column key. The upgrade to the key with Kdy leaves PKursZap
        // without rows, which the count of 0 below confirms.
        t.exec(QStringLiteral("INSERT INTO PKursZap (Zapas, Kancelar, Typ, Kurs) VALUES (1, 1, 1, 150)"));
    }
    {
        TDataPakovani data(ses);
        zdb::Database& t = data.Sablony();
        const auto hasColumn = [&t](const char* table, const char* column) {
            for (const zdb::ColumnDef& c : t.columns(QString::fromLatin1(table)))
                if (c.name == QLatin1String(column))
                    return true;
            return false;
        };
        EXPECT_TRUE(hasColumn("pakZap", "Det"));
        EXPECT_TRUE(hasColumn("PAKSEST", "KMin"));
        EXPECT_TRUE(hasColumn("PAKTYMSE", "Spec"));
        EXPECT_EQ(t.definition(QStringLiteral("PKursZap"))->primaryKey,
                  (QStringList{QStringLiteral("Zapas"), QStringLiteral("Kancelar"), QStringLiteral("Typ"), QStringLiteral("Kdy")}));
        EXPECT_TRUE(t.indexExists(QStringLiteral("PKursZap"), QStringLiteral("IKurs")));
        EXPECT_EQ(t.scalar(QStringLiteral("SELECT count(*) FROM PKursZap")).toInt(), 0);
        // Every pack table is in the pack database too.
        for (const TPakTabulka& p : PakTabulky())
            EXPECT_TRUE(data.Pak().tableExists(PakJmenoTabulky(p))) << p.Soubor;
    }
    // A current template: no statement changes it.
    zdb::Database t(ses.Folders.PackTemplate);
    // Declared after the database so that it is destroyed first and takes its callback off a
    // connection that is still open.
    PkDdlCounter counter(t);
    // The returned number of changes and the traced statements are checked separately: a table
    // dropped and made again without being reported would show in the trace.
    EXPECT_EQ(UpravStrukturuPaku(t, true), 0);
    EXPECT_TRUE(counter.statements.isEmpty()) << counter.statements.join('\n').toStdString();
}

TEST_F(PakSouborTest, ComponentsOpenTheirTables)
{
    TDataPakovani data(ses);
    // The four values are all different, so the lookup of 9 below can succeed only if the opened
    // component is keyed on KodZapasu.
    data.Pak().exec(QStringLiteral("INSERT INTO pakZap (Soutez, KodZapasu, KodDom, KodHos) VALUES (5, 9, 1, 2)"));
    zdb::Table& pz = data.Komponenta(QStringLiteral("PakZap"));
    pz.open();
    EXPECT_TRUE(pz.findKey({9}));
    EXPECT_EQ(pz.field("Soutez").asInt(), 5);
    zdb::Table& s = data.Komponenta(QStringLiteral("PakSouteze"));
    s.open();
    EXPECT_TRUE(s.isEmpty());
    // Component names ignore letter case, and asking again gives the same object, so a reference
    // to it can be kept.
    EXPECT_EQ(&data.Komponenta(QStringLiteral("pakzap")), &pz);
    // Closes the tables but keeps their objects: pz is still a valid reference, just no longer
    // active.
    data.ZavriTab();
    EXPECT_FALSE(pz.active());
    EXPECT_THROW(data.Komponenta(QStringLiteral("Nic")), zdb::DbError);
}

// The pack database is scratch: released, its file goes; used again, it is made from the
// templates with every pack table and no rows, also after a pack table was changed or dropped.
TEST_F(PakSouborTest, ReleasedPackDatabaseLeavesNoFileAndComesBackEmpty)
{
    TDataPakovani data(ses);
    zdb::Database& pak = data.Pak();
    const QString soubor = ses.Folders.Pack + QStringLiteral("/zondal.sqlite");
    EXPECT_EQ(data.SouborPaku(), soubor);
    ASSERT_TRUE(QFile::exists(soubor));
    pak.exec(QStringLiteral("INSERT INTO pakZap (Soutez, KodZapasu, KodDom, KodHos) VALUES (5, 9, 1, 2)"));
    zdb::Table& pz = data.Komponenta(QStringLiteral("PakZap"));
    pz.open();
    ASSERT_TRUE(pz.findKey({9}));
    // Dropped here so that its return further down proves that the new database is built from the
    // templates and not from what the old file held.
    pak.dropTable(QStringLiteral("PAKGOLY"));
    // Open components are closed as well; an open cursor would otherwise point into a database
    // whose file has been deleted.
    data.UvolniPak();
    EXPECT_FALSE(pz.active());
    // The side files of the journal and of write-ahead logging must go too: SQLite could take a
    // leftover one for part of the next database of that name.
    for (const char* f : {"zondal.sqlite", "zondal.sqlite-journal", "zondal.sqlite-wal", "zondal.sqlite-shm"})
        EXPECT_FALSE(QFile::exists(ses.Folders.Pack + QLatin1Char('/') + QLatin1String(f))) << f;
    // The next use: the same connection object over a fresh copy of the templates.
    EXPECT_EQ(&data.Pak(), &pak);
    EXPECT_TRUE(QFile::exists(soubor));
    for (const TPakTabulka& p : PakTabulky())
        EXPECT_TRUE(pak.tableExists(PakJmenoTabulky(p))) << p.Soubor;
    EXPECT_EQ(pak.scalar(QStringLiteral("SELECT count(*) FROM pakZap")).toInt(), 0);
    pz.open();
    EXPECT_FALSE(pz.findKey({9}));
    // Emptied from the templates: rows gone, a changed table laid out as its template again.
    pak.exec(QStringLiteral("INSERT INTO PAKSEZN (Soutez) VALUES ('Liga')"));
    // A dropped table stands for the strongest change of layout: ObnovZeSablon has to create it
    // again, not just delete rows, and the column counts are then compared with the template.
    pak.dropTable(QStringLiteral("PAKSEST"));
    data.ObnovZeSablon();
    EXPECT_EQ(pak.scalar(QStringLiteral("SELECT count(*) FROM PAKSEZN")).toInt(), 0);
    ASSERT_TRUE(pak.tableExists(QStringLiteral("PAKSEST")));
    EXPECT_EQ(pak.columns(QStringLiteral("PAKSEST")).size(), data.Sablony().columns(QStringLiteral("PAKSEST")).size());
    data.UvolniPak();
    EXPECT_FALSE(QFile::exists(soubor));
}
