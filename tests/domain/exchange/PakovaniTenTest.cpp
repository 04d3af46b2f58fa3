// Tennis detail data from a .ten archive made here (Paradox tables in a stored RAR): players'
// details, nationalities, club facts and links merged into the main database.
#include "domain/exchange/PakovaniTen.h"

#include "domain/exchange/DataPak.h"
#include "platform/archive/RarStore.h"
#include "platform/db/paradox/Paradox.h"

#include "support/ArchiveBomb.h"
#include "support/FakeProgress.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using TnRow = std::vector<QVariant>;

// Tests build pack tables with table(), which appends their bytes to entries; archive() then
// writes whatever has been collected into one stored RAR for NactiDatTen. Nothing empties entries
// between two archives of one test, so a test that wants a second, different archive has to clear
// it first.
class PakovaniTenTest : public DataTest {
protected:
    // Holds the loose table files as well as the finished archives; the folder goes away with the
    // fixture.
    QTemporaryDir tn;
    int sport = 0, atp = 0;
    QList<zarch::RarEntry> entries;
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Tenis"));
        // The sport has to exist first, because the grouping row carries its key. The key returned
        // here is then used for the teams in the main database and for the Seskupeni column of the
        // pack rows, so both sides agree on the group.
        atp = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("ATP")}, {"KSport", sport}}, "Kod seskupeni");
    }
    TDataPakovani& pak() { return session().Cache<TDataPakovani>(); }
    // One pack table file of the archive, its columns from the pack schema (or given).
    void table(const QString& file, const QList<zdb::ColumnDef>& columns, const QList<TnRow>& rows)
    {
        const QString p = tn.filePath(file);
        {
            // The writer lives in its own block, so it is finished and destroyed before the files
            // it made are read back below.
            zdb::px::ParadoxWriter w(p, columns);
            for (const TnRow& r : rows) {
                // Values are taken by position, so a row must follow the order of the columns
                // passed in. An invalid QVariant() stands for an empty field.
                std::vector<zdb::Value> v;
                for (const QVariant& x : r)
                    v.push_back(zdb::Value::fromVariant(x));
                w.addRow(v);
            }
            w.finish();
        }
        // Paradox keeps memo and blob fields in a companion .MB file, which has to travel with its
        // table. For infoteni.db the second name tried is infoteni.MB; a table without such a file
        // fails to open there and adds just one entry.
        for (const QString& f : {file, QFileInfo(file).completeBaseName() + QStringLiteral(".MB")}) {
            QFile in(tn.filePath(f));
            if (in.open(QIODevice::ReadOnly))
                entries.append({f, in.readAll(), {}});
        }
    }
    // Picks the named columns out of the full pack definition, in the order of the list and not of
    // the schema. Both the table name and the column names must exist there, since the lookups are
    // dereferenced directly.
    static QList<zdb::ColumnDef> schema(const char* name, const QStringList& only)
    {
        QList<zdb::ColumnDef> out;
        const zdb::TableDef d = PakDefinice(*NajdiPakTabulku(QString::fromLatin1(name)));
        for (const QString& n : only)
            out << *d.column(n);
        return out;
    }
    void players(const QList<TnRow>& rows)
    {
        table(QStringLiteral("infoteni.db"),
              schema("infoteni", {"KodTymu", "Levak", "Narozen", "Vaha", "Vyska", "MistoNar", "Podani"}), rows);
    }
    // Kod is the pack's own team number, such as 11 or 21, and has no relation to the key addTeam
    // returns in the main database.
    void packTeams(const QList<TnRow>& rows)
    {
        table(QStringLiteral("PAKTYMSE.DB"), schema("PAKTYMSE", {"Kod", "Seskupeni", "TYM", "Narodnost"}), rows);
    }
    QString archive()
    {
        // The file name is fixed, so a later call replaces the earlier archive with the entries
        // held at that moment.
        const QString p = tn.filePath(QStringLiteral("detaily.ten"));
        EXPECT_TRUE(zarch::WriteStoredRar(p, entries));
        return p;
    }
    QVariant info(int team, const char* field)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the team
        // key is bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM Infoteni WHERE KodTymu = ?").arg(QString::fromLatin1(field)), {team});
    }
    // These columns are spelled out by hand instead of coming from schema(). Default is an SQL
    // keyword, which is why the queries on this column quote it.
    static QList<zdb::ColumnDef> linkColumns()
    {
        return {{QStringLiteral("Co"), zdb::FieldType::Short},
                {QStringLiteral("Kod"), zdb::FieldType::Long},
                {QStringLiteral("URL"), zdb::FieldType::Text, 200},
                {QStringLiteral("Popis"), zdb::FieldType::Text, 50},
                {QStringLiteral("Default"), zdb::FieldType::Logical}};
    }
};

}  // namespace

TEST_F(PakovaniTenTest, PlayersDetailsAreMergedNeverCleared)
{
    // No Rozp rows are made in this test, so the pack numbers 11 and 12 can reach these two teams
    // only through the group and name in PAKTYMSE.
    const int federer = addTeam(QStringLiteral("Federer Roger"), 0, atp);
    const int nadal = addTeam(QStringLiteral("Nadal Rafael"), 0, atp);
    // Federer starts with a date, place and height but no weight, while Nadal has no row at all.
    // That covers both filling a gap in an existing row and creating a new one.
    put(db(), "Infoteni", {{"KodTymu", federer}, {"Narozen", day(1981, 8, 8)}, {"MistoNar", QStringLiteral("Basel")},
                           {"Vyska", 185}});
    packTeams({{11, atp, QStringLiteral("Federer Roger"), 0}, {12, atp, QStringLiteral("Nadal Rafael"), 0},
               {13, atp, QStringLiteral("Unknown Player"), 0}});
    // The first row offers a conflicting birth date, an empty height and an empty place, so the
    // weight of 85 is the visible gain for Federer. The second leaves Nadal's weight empty.
    players({{11, false, day(1990, 1, 1), 85, QVariant(), QString(), 1},
             {12, false, day(1986, 6, 3), QVariant(), 185, QStringLiteral("Manacor"), 2},
             {13, true, day(2000, 1, 1), 70, 180, QStringLiteral("X"), 1}});
    FakeProgress p;
    // The result counts the players changed: three rows are read, 13 has no team in the main
    // database, so 2 remain.
    EXPECT_EQ(NactiDatTen(*data, pak(), archive(), p), 2);
    EXPECT_EQ(p.texts.value(0), QStringLiteral("Tenis|Načtení detailních dat|"));
    // The progress range covers the rows of the pack, including the unknown player, and so differs
    // from the returned 2.
    EXPECT_EQ(p.maximum1, 3);
    // A set birth date stays; empty pack values clear nothing; the rest is taken.
    EXPECT_EQ(info(federer, "Narozen").toDouble(), day(1981, 8, 8));
    EXPECT_EQ(info(federer, "MistoNar").toString(), QStringLiteral("Basel"));
    EXPECT_EQ(info(federer, "Vyska").toInt(), 185);
    EXPECT_EQ(info(federer, "Vaha").toInt(), 85);
    EXPECT_EQ(info(nadal, "Narozen").toDouble(), day(1986, 6, 3));
    EXPECT_EQ(info(nadal, "MistoNar").toString(), QStringLiteral("Manacor"));
    EXPECT_EQ(info(nadal, "Podani").toInt(), 2);
    // The unknown player is passed over.
    EXPECT_EQ(count(QStringLiteral("Infoteni")), 2);
    // The same archive again changes nobody.
    entries.clear();
    // The list was emptied because table() appends; otherwise the archive would carry the old and
    // the new file under the same names.
    packTeams({{11, atp, QStringLiteral("Federer Roger"), 0}});
    players({{11, false, day(1990, 1, 1), 85, QVariant(), QString(), 1}});
    // The weight is already 85 and the differing birth date is still not taken, so the row brings
    // nothing new. Zero means loaded without a change, as opposed to -1 for a refused archive.
    EXPECT_EQ(NactiDatTen(*data, pak(), archive(), p), 0);
}

TEST_F(PakovaniTenTest, NationalitiesClubsAndLinks)
{
    const int cz = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Česko")}, {"Zkratka", QStringLiteral("CZE")}}, "Kod");
    const int tym = addTeam(QStringLiteral("Berdych Tomáš"), 0, atp);
    const int druhy = addTeam(QStringLiteral("Štěpánek Radek"), 0, atp);
    // Rozp translates pack numbers into main keys: 21 and 22 become the two teams. Number 22 is
    // absent from PAKTYMSE below, so this row is its sole route to the second player.
    put(db(), "Rozp", {{"Co", 2}, {"PakKod", 21}, {"Kod", tym}});
    put(db(), "Rozp", {{"Co", 2}, {"PakKod", 22}, {"Kod", druhy}});
    // Links with Co 4 are translated through the rows with Co 88, so pack number 50 should end up
    // as 7.
    put(db(), "Rozp", {{"Co", 88}, {"PakKod", 50}, {"Kod", 7}});
    // The first team has a link but no default, the second already has a default. The new links
    // below must be treated differently for the two.
    put(db(), "Odkazy", {{"Co", 1}, {"Kod", tym}, {"URL", QStringLiteral("http://berdych.cz")}, {"Default", false}});
    put(db(), "Odkazy", {{"Co", 1}, {"Kod", druhy}, {"URL", QStringLiteral("http://a.cz")}, {"Default", true}});
    put(db(), "INFOTYM", {{"KodTymu", druhy}, {"Sidlo", QStringLiteral("Praha")}});
    table(QStringLiteral("PNarod.DB"), schema("PNarod", {"Kod", "Narodnost", "Zkratka"}),
          {{1, QStringLiteral("Česko"), QStringLiteral("CZE")}, {2, QStringLiteral("Srbsko"), QStringLiteral("SRB")}});
    // The last value is the pack's nationality number 1, which has to arrive in TYMSESK as the
    // main database's own key for Česko.
    packTeams({{21, atp, QStringLiteral("Berdych Tomáš"), 1}});
    players({{21, false, QVariant(), 91, 196, QString(), 1}});
    table(QStringLiteral("Infotym.DB"), schema("Infotym", {"KodTymu", "Divaku", "Zalozeni", "Sidlo"}),
          {{21, 100, 1985, QStringLiteral("Monte Carlo")}, {22, 200, 1978, QStringLiteral("Brno")}, {99, 1, 1, QStringLiteral("x")}});
    table(QStringLiteral("odkazy.db"), linkColumns(),
          {{1, 21, QStringLiteral("HTTP://BERDYCH.CZ"), QStringLiteral("dup"), false},
           {1, 21, QStringLiteral("http://atp.com/berdych"), QStringLiteral("ATP"), false},
           {1, 22, QStringLiteral("http://b.cz"), QStringLiteral("B"), false},
           {4, 50, QStringLiteral("http://liga.cz"), QStringLiteral("Liga"), false}});
    FakeProgress p;
    // Club facts and links were loaded too, yet the result is 1, for the single row of infoteni.
    EXPECT_EQ(NactiDatTen(*data, pak(), archive(), p), 1);
    // Česko is known; Srbsko is added.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Narodnost FROM TYMSESK WHERE Kod = ?"), {tym}).toInt(), cz);
    EXPECT_EQ(count(QStringLiteral("NAROD"), QStringLiteral("Narodnost = ?"), {QStringLiteral("Srbsko")}), 1);
    EXPECT_EQ(NovaNarodnost(pak(), 1), cz);
    // Club facts: a new row, and only the empty fields of an existing one.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Sidlo FROM INFOTYM WHERE KodTymu = ?"), {tym}).toString(),
              QStringLiteral("Monte Carlo"));
    // The pack offers Brno, but the seat was set; the attendance was empty and is filled with 200
    // from the same pack row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Sidlo FROM INFOTYM WHERE KodTymu = ?"), {druhy}).toString(),
              QStringLiteral("Praha"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Divaku FROM INFOTYM WHERE KodTymu = ?"), {druhy}).toInt(), 200);
    // Links: the one differing in case is not added; a team without default gets one.
    EXPECT_EQ(count(QStringLiteral("Odkazy"), QStringLiteral("Co = 1 AND Kod = ?"), {tym}), 2);
    // The old link had no default flag, so the newly added one takes it, and there must be just
    // one such link.
    EXPECT_EQ(count(QStringLiteral("Odkazy"), QStringLiteral("Co = 1 AND Kod = ? AND \"Default\" = 1"), {tym}), 1);
    EXPECT_EQ(count(QStringLiteral("Odkazy"), QStringLiteral("URL = ? AND \"Default\" = 1"), {QStringLiteral("http://atp.com/berdych")}),
              1);
    EXPECT_EQ(count(QStringLiteral("Odkazy"), QStringLiteral("URL = ? AND \"Default\" = 1"), {QStringLiteral("http://b.cz")}), 0);
    // Pack number 50 was stored as 7, and its link did not become a default although nothing else
    // was there for that key.
    EXPECT_EQ(count(QStringLiteral("Odkazy"), QStringLiteral("Co = 4 AND Kod = 7 AND \"Default\" = 0")), 1);
}

TEST_F(PakovaniTenTest, StopAfterAHundredKeepsThemAndStillLoadsClubs)
{
    QList<TnRow> pk, pl;
    for (int i = 1; i <= 250; ++i) {
        const QString name = QStringLiteral("Hráč %1").arg(i);
        addTeam(name, 0, atp);
        // The number i serves as the pack code and the name ties it to the team just added, so all
        // 250 rows can be matched.
        pk << TnRow{i, atp, name, 0};
        pl << TnRow{i, false, QVariant(), 70 + i % 20, 180, QString(), 1};
    }
    const int prvni = db().scalar(QStringLiteral("SELECT Kod FROM TYMSESK WHERE TYM = ?"), {QStringLiteral("Hráč 1")}).toInt();
    put(db(), "Rozp", {{"Co", 2}, {"PakKod", 1}, {"Kod", prvni}});
    packTeams(pk);
    players(pl);
    table(QStringLiteral("Infotym.DB"), schema("Infotym", {"KodTymu", "Divaku", "Zalozeni", "Sidlo"}),
          {{1, 5, 1990, QStringLiteral("Praha")}});
    FakeProgress p;
    p.stopAfter = 1;  // stops at the second check, after row 200
    const int n = NactiDatTen(*data, pak(), archive(), p);
    EXPECT_GE(n, 100);
    EXPECT_LT(n, 250);
    // The rows written before the stop are kept, and the returned number agrees with them exactly.
    EXPECT_EQ(count(QStringLiteral("Infoteni")), n);
    // The club table comes after the players, so this row shows that the stop ended the player
    // loop and not the whole load.
    EXPECT_EQ(count(QStringLiteral("INFOTYM"), QStringLiteral("KodTymu = ?"), {prvni}), 1);
}

TEST_F(PakovaniTenTest, DamagedOrForeignArchiveChangesNothing)
{
    const int tym = addTeam(QStringLiteral("Berdych Tomáš"), 0, atp);
    packTeams({{21, atp, QStringLiteral("Berdych Tomáš"), 0}});
    players({{21, false, QVariant(), 91, 196, QString(), 1}});
    FakeProgress p;
    // The file object is local, so its buffer is flushed and the file closed on return, before
    // NactiDatTen opens it.
    const auto soubor = [this](const QString& name, const QByteArray& bytes) {
        QFile f(tn.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const auto rar = [this](const QString& name, const QList<zarch::RarEntry>& e) {
        const QString a = tn.filePath(name);
        EXPECT_TRUE(zarch::WriteStoredRar(a, e));
        return a;
    };
    // packTeams ran first, so entry 0 is PAKTYMSE.DB. The cut is made on a copy, which keeps
    // entries whole for the last check of the test.
    QList<zarch::RarEntry> cut = entries;
    cut[0].content.chop(cut[0].content.size() / 2);
    // A ZIP of the right names whose table holds junk.
    const QString junk = tn.filePath(QStringLiteral("junk.ten"));
    ASSERT_TRUE(WriteZeroZip(junk, {{QStringLiteral("PAKTYMSE.DB"), 4096}, {QStringLiteral("infoteni.db"), 4096}}));
    QList<zarch::RarEntry> noPlayers = entries;
    // Matching by the start of the name would drop a companion .MB file as well as the table.
    noPlayers.removeIf([](const zarch::RarEntry& e) { return e.name.startsWith(QLatin1String("PAKTYMSE")); });
    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {soubor(QStringLiteral("text.ten"), "plain text"), "\"text.ten\" není archiv s detaily o tenistech (nelze jej rozbalit)."},
        {soubor(QStringLiteral("liga.ten"), QByteArray::fromHex("e5030100044c696761")),
         "\"liga.ten\" není archiv s detaily o tenistech (nelze jej rozbalit)."},
        {rar(QStringLiteral("exe.ten"), entries + QList<zarch::RarEntry>{{QStringLiteral("setup.exe"), "x", {}}}),
         "\"exe.ten\" není archiv s detaily o tenistech: obsahuje soubor \"setup.exe\", který do něj nepatří."},
        {rar(QStringLiteral("path.ten"), entries + QList<zarch::RarEntry>{{QStringLiteral("../infoteni.db"), "x", {}}}),
         "obsahuje soubor \"../infoteni.db\", který do něj nepatří."},
        {rar(QStringLiteral("vys.ten"), {{QStringLiteral("liga.vys"), "x", {}}}), "obsahuje soubor \"liga.vys\""},
        {rar(QStringLiteral("pack.ten"), {{QStringLiteral("pakZap.DB"), entries[0].content, {}}}),
         "\"pack.ten\" neobsahuje detaily o tenistech ani o klubech (chybí v něm infoteni.db, Infotym.db i odkazy.db)."},
        {rar(QStringLiteral("bez.ten"), noPlayers), "(chybí v něm PAKTYMSE.DB)."},
        {rar(QStringLiteral("cut.ten"), cut), "Je porušen soubor PAKTYMSE.DB. Není možné pokračovat v aktualizaci."},
        {junk, "Je porušen soubor "},
    };
    // The reasons are compared with contains, since some cases give just the telling part of the
    // message. Every case must return -1 and leave the player without an Infoteni row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QString chyba;
        EXPECT_EQ(NactiDatTen(*data, pak(), c.file, p, &chyba), -1);
        EXPECT_TRUE(chyba.contains(QString::fromUtf8(c.reason))) << chyba.toStdString();
        EXPECT_EQ(count(QStringLiteral("Infoteni"), QStringLiteral("KodTymu = ?"), {tym}), 0);
    }

    // A compression bomb: stopped at its limit, told, and nothing of it left in the pack folder.
    const QString bomba = tn.filePath(QStringLiteral("bomba.ten"));
    // The second entry unpacks to 20 MB, well past the 8 MB named in the message, while the first
    // stays small.
    ASSERT_TRUE(WriteZeroZip(bomba, {{QStringLiteral("PAKTYMSE.DB"), 1024}, {QStringLiteral("infoteni.db"), qint64(20) << 20}}));
    QString chyba;
    EXPECT_EQ(NactiDatTen(*data, pak(), bomba, p, &chyba), -1);
    EXPECT_TRUE(chyba.startsWith(QStringLiteral("\"bomba.ten\" nelze rozbalit - rozbalený by zabral přes 8 MB"))) << chyba.toStdString();
    EXPECT_FALSE(QDir(QFileInfo(pak().Pak().filePath()).absolutePath() + QStringLiteral("/Tenis")).exists());
    // The sound archive loads after all that.
    EXPECT_EQ(NactiDatTen(*data, pak(), archive(), p, &chyba), 1);
}
