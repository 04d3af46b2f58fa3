// The schema as data: installation, the index catalogue, base rows, completing older folders.
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "support/StatementCounter.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only names the two folders inside a temporary directory, which is deleted with this object.
// Declare it before the databases of a test, so that they are destroyed first.
struct Folders {
    QTemporaryDir dir;
    QString data() const { return dir.path() + QStringLiteral("/Data"); }
    QString tikety() const { return dir.path() + QStringLiteral("/TIKETY"); }
};

// The label that failure messages use for a table.
QString where(const TSchemaTable& t) { return t.def.name; }

// Indexes that the program's code selects by name.
const std::pair<const char*, const char*> SelectedIndexes[] = {
    {"SPORTY", "IKod"},        {"SPORTY", "IPoradi"},     {"LIGY", "IKod"},
    {"LIGY", "ISport"},        {"Souteze", "IKod"},       {"Souteze", "ILiga"},
    {"Souteze", "ISout"},      {"Souteze", "ISport"},     {"Souteze", "IMitink"},
    {"Souteze", "IDatum"},     {"Sout", "IKod"},          {"Casti", "IKod"},
    {"Skupiny", "IKod"},       {"Skupiny", "ISkupina"},   {"SESKUPEN", "IKod"},
    {"TYMSESK", "ISeskup"},    {"TYMSESK", "ISesTym"},    {"TYMSESK", "ISeskupeni"},
    {"Tymy", "IKodTymu"},      {"NAROD", "IKod"},         {"NAROD", "IZkr"},
    {"Povrchy", "INazev"},     {"Posty", "IKod"},         {"Posty", "IPoradi"},
    {"TRESTY", "IKod"},        {"typ_zran", "IZran"},     {"Hodn", "IKod"},
    {"Bodovani", "IKod"},      {"Serial", "IKod"},        {"SerialSout", "ISoutez"},
    {"Staje", "IKod"},         {"Podobn", "ISout"},       {"SeznPod", "IKod"},
    {"Dupl", "IKod"},          {"Rozp", "IKod"},          {"Zapasy", "IKod"},
    {"Zapasy", "ISoutez"},     {"Zapasy", "IDom"},        {"Zapasy", "IHos"},
    {"Zapasy", "ISp"},         {"ZapasT", "ISp"},         {"Ctyrhry", "IHrac1"},
    {"Ctyrhry", "IHrac2"},     {"HRACI", "IKod"},         {"HRACI", "IKlub"},
    {"HRALI", "IKod"},         {"HRALI", "IHrac"},        {"Prestupy", "Idatum"},
    {"ROZHODCI", "IKod"},      {"ROZHODCI", "ILPrijmeni"}, {"Delegati", "ILPrijmeni"},
    {"Kadr", "IST"},           {"Poradi", "IMisto"},      {"ZebrDat", "ISerie"},
    {"Zebricek", "ITym"},      {"Zebricek", "IPoradi"},   {"SeznZebr", "IKod"},
    {"SeznZebr", "INazev"},    {"Kancelare", "IKod"},     {"Kancelare", "IPoradi"},
    {"TypKurz", "IKod"},       {"Kursy", "IKod"},         {"Kurs", "IKod"},
    {"SpKurs", "IKancl"},      {"UserT", "IZ"},           {"UserT", "IDat"},
    {"UserT", "ID"},           {"UserT", "IH"},           {"UserT", "ISout"},
    {"UserT", "IU"},           {"NastTip", "IKod"},       {"TipVse", "IKodZapasu"},
    {"TipVse", "ISA"},         {"TipVse", "ISAP"},        {"TipVseA", "IAnalyza"},
    {"TipVseA", "IKodZapasu"}, {"TipyWeb", "IZ"},         {"TipyWeb", "IKdy"},
    {"Uziv", "IName"},         {"sktipu", "IU"},          {"ZapTip", "IS"},
    {"Tikety", "ISeDatum"},    {"TikZapas", "ITiket"},    {"TikZapas", "ITike"},
    {"TikZapas", "IKurs"},     {"TikZapas", "ICas"},      {"TikZapas", "IDatum"},
};

}  // namespace

TEST(Schema, DefinesEveryIndexTheCodeSelects)
{
    // A cursor selects an index by its name at run time, so a renamed or dropped definition would
    // otherwise show only when that code runs. The assertion on the table stops before a null
    // pointer is used.
    for (const auto& [table, index] : SelectedIndexes) {
        const TSchemaTable* t = FindSchemaTable(QString::fromLatin1(table));
        ASSERT_NE(t, nullptr) << table;
        EXPECT_NE(t->def.index(QString::fromLatin1(index)), nullptr) << table << "." << index;
    }
}

TEST(Schema, DefinitionsAreConsistent)
{
    for (const TSchemaTable& t : SchemaTables()) {
        SCOPED_TRACE(where(t).toStdString());
        EXPECT_FALSE(t.def.columns.isEmpty());
        // A row of the catalogue has one pair of columns for each secondary index, from NPrvni and
        // Prvni up to NSesty; a seventh would have nowhere to go.
        EXPECT_LE(t.def.indexes.size(), 6) << "the catalogue holds six secondary indexes";
        // Keys and indexes name their columns as plain text, so a misspelled field would compile
        // and fail only when the table is created.
        for (const QString& f : t.def.primaryKey)
            EXPECT_NE(t.def.column(f), nullptr) << "primary field " << f.toStdString();
        for (const zdb::IndexDef& i : t.def.indexes)
            for (const QString& f : i.fields)
                EXPECT_NE(t.def.column(f), nullptr) << i.name.toStdString() << " " << f.toStdString();
        // No column twice (names ignore case).
        for (int a = 0; a < t.def.columns.size(); ++a)
            for (int b = a + 1; b < t.def.columns.size(); ++b)
                EXPECT_NE(t.def.columns[a].name.compare(t.def.columns[b].name, Qt::CaseInsensitive), 0)
                    << t.def.columns[a].name.toStdString();
        // Compares addresses, not contents: the lookup by file name must return this very entry,
        // so no two tables may have the same file name.
        EXPECT_EQ(FindSchemaTable(t.soubor), &t);
    }
}

TEST(Schema, ColumnTypesAndSizesAsWritten)
{
    // Size 0 is expected for the types that carry no size of their own; Text and Bytes have a real
    // one.
    struct Case { const char* table; const char* column; zdb::FieldType type; int size; };
    const Case cases[] = {
        {"Souteze", "Kod souteze", zdb::FieldType::AutoInc, 0},
        {"Souteze", "Nazev", zdb::FieldType::Text, 55},
        {"Souteze", "KPostup", zdb::FieldType::Short, 0},       // added by the upgrade
        {"SPORTY", "Sport", zdb::FieldType::Text, 20},          // no size given: 20
        {"SPORTY", "Obrazek", zdb::FieldType::Graphic, 0},
        {"Zapasy", "Vysledek", zdb::FieldType::Bytes, 1},
        {"Zapasy", "Koment", zdb::FieldType::Blob, 0},
        {"Zapasy", "Cas", zdb::FieldType::Time, 0},
        {"Zapasy", "Det", zdb::FieldType::Short, 0},
        {"Kursy", "02", zdb::FieldType::Number, 0},
        {"TipVse", "GoluHoste", zdb::FieldType::Text, 5},
        {"TipVse", "KolikratN", zdb::FieldType::Long, 0},
        {"TikZapas", "CISLOUDALOSTI", zdb::FieldType::Text, 5},
        {"Tikety", "A16", zdb::FieldType::Number, 0},
        {"LIGY", "Kod ligy", zdb::FieldType::AutoInc, 0},
        {"UlozeneAnalyzy", "UlozenaAnalyza", zdb::FieldType::Text, 128},
    };
    for (const Case& c : cases) {
        const zdb::ColumnDef* col = SchemaDef(QString::fromLatin1(c.table)).column(QString::fromUtf8(c.column));
        ASSERT_NE(col, nullptr) << c.table << "." << c.column;
        EXPECT_EQ(col->type, c.type) << c.table << "." << c.column;
        EXPECT_EQ(col->size, c.size) << c.table << "." << c.column;
    }
    // The lookup accepts a file name as well as a table name.
    EXPECT_EQ(FindSchemaTable(QStringLiteral("tikzapas.db"))->folder, TSchemaFolder::Tikety);
    EXPECT_EQ(FindSchemaTable(QStringLiteral("Zapasy"))->folder, TSchemaFolder::Data);
    // Asking for the definition of an unknown table raises an error, so callers of SchemaDef need
    // no null check.
    EXPECT_THROW(SchemaDef(QStringLiteral("NicTakoveho")), zdb::DbError);
}

// Installs into empty folders, then opens a fresh connection and walks every table with its
// primary key and every named index.
TEST(Schema, InstallCreatesEveryTableAndIndex)
{
    Folders f;
    InstallDatabase(f.data(), f.tikety());

    // New connections read what the installation really left on disk, not what its own connections
    // still remembered.
    zdb::Database data(f.data());
    zdb::Database tikety(f.tikety());
    data.open();
    tikety.open();
    for (const TSchemaTable& t : SchemaTables()) {
        SCOPED_TRACE(where(t).toStdString());
        // Picks the folder the table belongs to. The other database is checked too, since a table
        // created in both would leave two places for the same rows.
        zdb::Database& db = t.folder == TSchemaFolder::Tikety ? tikety : data;
        zdb::Database& other = t.folder == TSchemaFolder::Tikety ? data : tikety;
        EXPECT_FALSE(other.tableExists(t.def.name)) << "wrong folder";
        // The installation must not create such a table, because the program reads its mere
        // existence as a setting. It is made here so that the checks below cover its definition as
        // well.
        if (t.create == TSchemaCreate::OnDemand) {
            EXPECT_FALSE(db.tableExists(t.def.name)) << "its existence is a switch";
            EnsureSchemaTable(db, t.def.name);
        }
        ASSERT_TRUE(db.tableExists(t.def.name));
        EXPECT_TRUE(SchemaTableComplete(db, t.def.name));
        for (const zdb::IndexDef& i : t.def.indexes)
            EXPECT_TRUE(db.indexExists(t.def.name, i.name)) << i.name.toStdString();

        zdb::Table cursor(&db, t.def.name);
        EXPECT_NO_THROW(cursor.open());
        // Selecting each index by name and comparing its fields catches an index that exists but
        // is built on other columns or in another order.
        for (const zdb::IndexDef& i : t.def.indexes) {
            EXPECT_NO_THROW(cursor.setIndexName(i.name)) << i.name.toStdString();
            EXPECT_EQ(cursor.indexFields(), i.fields) << i.name.toStdString();
        }
        // An empty index name returns the cursor to the primary key.
        cursor.setIndexName(QString());
        EXPECT_EQ(cursor.indexFields(), t.def.primaryKey);
        cursor.close();
    }
}

TEST(Schema, LadderPlacesIndexIsDescending)
{
    Folders f;
    InstallDatabase(f.data(), f.tikety());
    zdb::Database data(f.data());
    data.open();
    // The definition is taken from the opened database and not from SchemaDef, so it shows that
    // the direction survived being stored and read back.
    const zdb::IndexDef* i = data.definition(QStringLiteral("Zebricek"))->index(QStringLiteral("IPoradi"));
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->descending);
}

TEST(Schema, CatalogueListsEveryFileWithItsKeys)
{
    Folders f;
    InstallDatabase(f.data(), f.tikety());
    zdb::Database data(f.data());
    data.open();

    zdb::Query q(&data);
    // Vytvor has one row for each table file, found by folder and file name. Key fields are joined
    // with semicolons, and each index has a column for its name and one for its fields.
    q.setSql(QStringLiteral("SELECT * FROM Vytvor WHERE Adresar = ? AND Soubor = ?"));
    // Runs the query again for another file and leaves it on the row found, so the field checks
    // after a call always belong to the latest one. It must be closed before it gets new
    // parameters.
    auto row = [&](const char* adresar, const char* soubor) {
        q.close();
        q.setParams({QString::fromLatin1(adresar), QString::fromLatin1(soubor)});
        q.open();
        return !q.isEmpty();
    };

    ASSERT_TRUE(row("\\data", "zapasy.db"));
    EXPECT_EQ(q.field(QStringLiteral("Primarni")).asString(), QStringLiteral("Datum;Cas;KodZapasu"));
    EXPECT_EQ(q.field(QStringLiteral("NPrvni")).asString(), QStringLiteral("IKod"));
    EXPECT_EQ(q.field(QStringLiteral("Prvni")).asString(), QStringLiteral("KodZapasu"));
    // The upgrade renames the fifth index of the match table; it must be the pair index.
    EXPECT_EQ(q.field(QStringLiteral("NPaty")).asString(), QStringLiteral("ISp"));
    EXPECT_EQ(q.field(QStringLiteral("Paty")).asString(), QStringLiteral("KodDom;KodHos"));

    ASSERT_TRUE(row("\\data", "souteze.db"));
    // Souteze fills all six places, so its last index shows that the sixth pair of columns is
    // written too.
    EXPECT_EQ(q.field(QStringLiteral("NSesty")).asString(), QStringLiteral("IDatum"));
    ASSERT_TRUE(row("\\data", "usert.db"));
    EXPECT_EQ(q.field(QStringLiteral("Primarni")).asString(), QStringLiteral("U;Sablona;Zapas;Sazka"));
    ASSERT_TRUE(row("\\data", "kursy.db"));
    // Several columns of this table have names made of digits; in the key they are names, not
    // positions.
    EXPECT_EQ(q.field(QStringLiteral("Primarni")).asString(),
              QStringLiteral("KodSport;Kancelar;1;10;0;02;2;Kod"));
    ASSERT_TRUE(row("\\data", "ulozeneanalyzy.db")) << "the file name is not cut";
    ASSERT_TRUE(row("\\tikety", "tikzapas.db"));
    EXPECT_EQ(q.field(QStringLiteral("NPrvni")).asString(), QStringLiteral("ITiket"));
    ASSERT_TRUE(row("\\data", "zapast.db")) << "on-demand tables are catalogued too";
    // Twins share the rows of kursy.db and tipvse.db.
    EXPECT_FALSE(row("\\data", "kurs.db"));
    EXPECT_FALSE(row("\\data", "tipvsea.db"));
    // The match table belongs to the data folder, so the same file name under the tickets folder
    // must find nothing.
    EXPECT_FALSE(row("\\tikety", "zapasy.db"));

    const int rows = data.scalar(QStringLiteral("SELECT count(*) FROM Vytvor")).toInt();
    // Three tables have no row of their own, the twins kurs.db and tipvsea.db among them. An
    // ordinary new table raises both sides by one; another twin would change the 3.
    EXPECT_EQ(rows, SchemaTables().size() - 3);
}

TEST(Schema, BaseRowsOfANewInstallation)
{
    Folders f;
    InstallDatabase(f.data(), f.tikety());
    zdb::Database db(f.data());
    db.open();
    // An unknown code yields an empty name, so the checks below also prove that the sport's row
    // exists.
    auto name = [&](int kod) {
        return db.scalar(QStringLiteral("SELECT Sport FROM SPORTY WHERE Kod = ?"), {kod}).toString();
    };
    EXPECT_EQ(name(301), QStringLiteral("Fotbal"));
    EXPECT_EQ(name(302), QStringLiteral("Hokej"));
    EXPECT_TRUE(name(303).startsWith(QStringLiteral("Tenis")));
    EXPECT_TRUE(name(306).startsWith(QStringLiteral("Tenis")));
    EXPECT_FALSE(name(300).isEmpty());
    EXPECT_FALSE(name(305).isEmpty());
    EXPECT_FALSE(name(308).isEmpty());
    // Tennis: no draw, no home and away, tournaments with prize money, surfaces.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Remiza + Prostredi FROM SPORTY WHERE Kod = 303")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Dotace FROM SPORTY WHERE Kod = 306")).toInt(), 1);
    // The number of parts of a match: two halves in football, three thirds in hockey.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Casti FROM SPORTY WHERE Kod = 301")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Casti FROM SPORTY WHERE Kod = 302")).toInt(), 3);

    struct SetCase { int sport, kod, dom, hos; bool tb; };
    // Both tennis sports need the same two set results: code 1 is 6:4 and code 2 is 7:6 with a
    // tie-break. Stored tennis matches refer to sets by code, so these numbers must not be
    // reassigned.
    for (const SetCase& c : {SetCase{303, 1, 6, 4, false}, SetCase{303, 2, 7, 6, true},
                             SetCase{306, 1, 6, 4, false}, SetCase{306, 2, 7, 6, true}}) {
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT Dom, Hos, TieBreak FROM Sety WHERE KodSportu = ? AND Kod = ?"));
        q.setParams({c.sport, c.kod});
        q.open();
        ASSERT_FALSE(q.isEmpty()) << c.sport << "/" << c.kod;
        EXPECT_EQ(q.field(QStringLiteral("Dom")).asInt(), c.dom);
        EXPECT_EQ(q.field(QStringLiteral("Hos")).asInt(), c.hos);
        EXPECT_EQ(q.field(QStringLiteral("TieBreak")).asBool(), c.tb);
    }
    // The default odds type, the tip group of the user's tips, a default tip setting per sport.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Kod FROM TypKurz WHERE \"Default\" <> 0")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SkupinaTipu FROM sktipu WHERE ID = 1")).toString(),
              QStringLiteral("Standard"));
    // Exactly one default setting for football; a second one would make the choice ambiguous.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM NastTip WHERE Sport = 301 AND Nazev LIKE '%výchoz%'")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Tenis FROM NastTip WHERE Sport = 303")).toInt(), 1);
    // Settings are seeded sport by sport, yet their codes must be unique over the whole table: as
    // many distinct codes as rows.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(DISTINCT Kod) FROM NastTip")).toInt(),
              db.scalar(QStringLiteral("SELECT count(*) FROM NastTip")).toInt());

    // Seeding again adds nothing.
    const int sports = db.scalar(QStringLiteral("SELECT count(*) FROM SPORTY")).toInt();
    const int sets = db.scalar(QStringLiteral("SELECT count(*) FROM Sety")).toInt();
    SeedBaseRows(db);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM SPORTY")).toInt(), sports);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Sety")).toInt(), sets);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM TypKurz")).toInt(), 1);
}

// A new sport added through a cursor gets a code after the seeded ones.
TEST(Schema, AutoIncrementContinuesAfterSeededCodes)
{
    Folders f;
    InstallDatabase(f.data(), f.tikety());
    zdb::Database db(f.data());
    db.open();
    zdb::Table t(&db, QStringLiteral("SPORTY"));
    t.open();
    // The code is left unset on purpose: post assigns it, and the cursor then stands on the new
    // row, where it can be read.
    t.append();
    t.field(QStringLiteral("Sport")).setString(QStringLiteral("Florbal"));
    ASSERT_TRUE(t.post());
    // A code of 308 or less could collide with a seeded sport, to which seasons and settings refer
    // by number.
    EXPECT_GT(t.field(QStringLiteral("Kod")).asInt(), 308);
}

// An older folder: a match table without the detail word, no set codes, no catalogue.
TEST(Schema, OpeningAnOlderFolderCompletesIt)
{
    Folders f;
    {
        zdb::Database old(f.data());
        old.open();
        // Works on a copy of the definition, so removing columns and indexes here does not touch
        // the schema that Connect compares with later.
        zdb::TableDef zap = SchemaDef(QStringLiteral("Zapasy"));
        zap.indexes.clear();
        zap.columns.removeIf([](const zdb::ColumnDef& c) { return c.name == QLatin1String("Det"); });
        old.ensureTable(zap);
        // A row from before the upgrade; it has to survive the adding of the column and the
        // indexes.
        old.exec(QStringLiteral("INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Datum) VALUES (7, 1, 2, 3, 45000)"));
        zdb::TableDef kanc = SchemaDef(QStringLiteral("Kancelare"));
        // Keeps the first four columns, so this table lacks several columns at its end where the
        // match table lacks a single one.
        kanc.columns = kanc.columns.mid(0, 4);   // before the bookmaker flags were added
        kanc.indexes.clear();
        old.ensureTable(kanc);
    }
    // The data module keeps using the session, so the session is declared first and destroyed
    // last. The block above has already closed the old connection to the same file.
    Session session;
    TData d(session);
    ASSERT_NO_THROW(d.Connect(f.data(), f.tikety()));
    EXPECT_TRUE(SchemaTableComplete(d.DBZon, QStringLiteral("Zapasy")));
    EXPECT_TRUE(SchemaTableComplete(d.DBZon, QStringLiteral("Kancelare")));
    EXPECT_TRUE(d.DBZon.indexExists(QStringLiteral("Zapasy"), QStringLiteral("ISoutez")));
    // Whole missing tables are created as well, and the tickets folder, which had no database at
    // all, gets its own.
    EXPECT_TRUE(d.DBZon.tableExists(QStringLiteral("Sety")));
    EXPECT_TRUE(d.DBTikety.tableExists(QStringLiteral("TikZapas")));
    // Completing a folder must not create on-demand tables, or opening it would switch their
    // feature on.
    EXPECT_FALSE(d.DBZon.tableExists(QStringLiteral("ZapasT")));
    EXPECT_EQ(d.DBZon.scalar(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = 7")).toInt(), 2);

    d.TabZapasy.open();
    d.TabZapasy.setIndexName(QStringLiteral("IKod"));
    ASSERT_TRUE(d.TabZapasy.findKey({7}));
    // The added column is null in old rows, not 0, so code reading Det must allow for a match
    // without a value.
    EXPECT_TRUE(d.TabZapasy.field(QStringLiteral("Det")).isNull());
}

// An older version stored indexes on the autoincrement code (the matches' IKod, the sports'
// primary index): opening the folder drops them and keeps every row and every index name.
TEST(Schema, OpeningAFolderDropsStoredCopiesOfTheRowId)
{
    Folders f;
    InstallDatabase(f.data(), f.tikety());
    const QString ikod = zdb::Database::sqlIndexName(QStringLiteral("Zapasy"), QStringLiteral("IKod"));
    const QString pk = zdb::Database::primaryIndexName(QStringLiteral("SPORTY"));
    // Looks in SQLite's own list of objects, because indexExists also answers yes for an index
    // that is known by name but not stored. Names are compared without regard to case.
    auto stored = [](zdb::Database& db, const QString& index) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {index}).toInt();
    };
    {
        zdb::Database old(f.data());
        // The records of both indexes are removed first, then real indexes are created under the
        // same names, which gives the state that the older program left.
        old.exec(QStringLiteral("DELETE FROM zondal_index WHERE idx IN (?, ?)"), {ikod, pk});
        old.exec(QStringLiteral("CREATE INDEX %1 ON Zapasy (KodZapasu, Datum, Cas)").arg(zdb::Database::quoted(ikod)));
        old.exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON SPORTY (Kod)").arg(zdb::Database::quoted(pk)));
        old.exec(QStringLiteral("INSERT INTO zondal_index (idx, fields) VALUES (?, 1)"), {ikod.toLower()});
        old.exec(QStringLiteral("INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Datum) VALUES (7, 1, 2, 3, 45000)"));
        // The superfluous indexes alone make the tables count as incomplete; without that, Connect
        // would have no reason to touch them.
        EXPECT_FALSE(SchemaTableComplete(old, QStringLiteral("Zapasy")));
        EXPECT_FALSE(SchemaTableComplete(old, QStringLiteral("SPORTY")));
    }
    Session session;
    TData d(session);
    ASSERT_NO_THROW(d.Connect(f.data(), f.tikety()));
    EXPECT_EQ(stored(d.DBZon, ikod), 0);
    EXPECT_EQ(stored(d.DBZon, pk), 0);
    EXPECT_TRUE(SchemaTableComplete(d.DBZon, QStringLiteral("Zapasy")));
    EXPECT_TRUE(SchemaTableComplete(d.DBZon, QStringLiteral("SPORTY")));
    // All eight seeded sports are still there after the primary index has been dropped.
    EXPECT_EQ(d.DBZon.scalar(QStringLiteral("SELECT count(*) FROM SPORTY")).toInt(), 8);
    d.TabZapasy.open();
    // The name IKod can still be selected although no index is stored for it, and the match is
    // found by its code as before.
    d.TabZapasy.setIndexName(QStringLiteral("IKod"));
    ASSERT_TRUE(d.TabZapasy.findKey({7}));
    EXPECT_EQ(d.TabZapasy.field(QStringLiteral("KodDom")).asInt(), 2);
}

// A folder found complete is not looked through again until its schema changes (here behind
// the program's back, as another program or an older version would) or the program's does.
TEST(Schema, ACompleteFolderIsCheckedAgainOnlyAfterASchemaChange)
{
    Folders f;
    InstallDatabase(f.data(), f.tikety());
    zdb::Database db(f.data());
    db.open();
    const QString isoutez = zdb::Database::sqlIndexName(QStringLiteral("Zapasy"), QStringLiteral("ISoutez"));
    // Runs the completion and returns how many statements asked for a table's columns. Zero means
    // that the stamp fitted and no table was looked at. The commit matters: a new stamp has to
    // last until the next call.
    auto complete = [&] {
        StatementTexts run(db);
        zdb::Transaction tx(db);
        CompleteDatabase(db, TSchemaFolder::Data);
        tx.commit();
        return run.count("pragma_table_info");
    };
    EXPECT_EQ(complete(), 0) << "the installation left the folder stamped";

    // The index is dropped with plain SQL, so the connection has to be told through schemaChanged
    // that what it knows of the schema is out of date.
    db.exec(QStringLiteral("DROP INDEX %1").arg(zdb::Database::quoted(isoutez)));
    db.schemaChanged();
    EXPECT_GT(complete(), 0);
    EXPECT_TRUE(db.indexExists(QStringLiteral("Zapasy"), QStringLiteral("ISoutez")));
    // The repair has stamped the folder again, so the cost is paid once for each change and not at
    // every opening.
    EXPECT_EQ(complete(), 0);

    // A stamp written by a program with other tables.
    db.exec(QStringLiteral("UPDATE zondal_schema SET stamp = x'00'"));
    // No table differs this time; a stamp that does not match is enough to have everything looked
    // through and stamped anew.
    EXPECT_GT(complete(), 0);
    EXPECT_EQ(complete(), 0);
    // The stamp's own table is internal and must stay out of the list of tables given to callers.
    EXPECT_FALSE(db.tableNames().contains(QStringLiteral("zondal_schema"), Qt::CaseInsensitive));
}

// An older version spelled the size checks out in SQL for every column: a folder of it gets the
// checks of today on opening, rows kept, and refuses and cuts as before.
TEST(Schema, OpeningAFolderUpgradesItsSizeChecks)
{
    Folders f;
    InstallDatabase(f.data(), f.tikety());
    // The check is a trigger, but its name is built by the same function as index names, with the
    // suffix check_ins.
    const QString check = zdb::Database::sqlIndexName(QStringLiteral("Zapasy"), QStringLiteral("check_ins"));
    auto checkSql = [&](zdb::Database& db) {
        return db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {check}).toString();
    };
    // Keeps the trigger text of a new installation as the model that the upgraded folder must
    // match exactly.
    QString today;
    {
        zdb::Database old(f.data());
        today = checkSql(old);
        old.exec(QStringLiteral("DROP TRIGGER %1").arg(zdb::Database::quoted(check)));
        // The replaced check covers only Kolo and GoluDomaci and spells out the range of a 16-bit
        // number for each.
        old.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON Zapasy WHEN NEW.Kolo NOT BETWEEN -32768 AND 32767 "
                                "OR NEW.GoluDomaci NOT BETWEEN -32768 AND 32767 BEGIN "
                                "SELECT RAISE(ABORT, 'Hodnota se nevejde do pole tabulky Zapasy.'); END")
                     .arg(zdb::Database::quoted(check)));
        old.exec(QStringLiteral("INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Datum) VALUES (7, 1, 2, 3, 45000)"));
        // The stamp an older version left.
        old.exec(QStringLiteral("UPDATE zondal_schema SET stamp = x'00'"));
        EXPECT_FALSE(SchemaTableComplete(old, QStringLiteral("Zapasy")));
    }
    // Makes sure that the two forms really differ; otherwise the comparison after opening would
    // prove nothing about the upgrade.
    ASSERT_TRUE(today.contains(QLatin1String("zondal_within")));
    Session session;
    TData d(session);
    ASSERT_NO_THROW(d.Connect(f.data(), f.tikety()));
    EXPECT_EQ(checkSql(d.DBZon), today);
    EXPECT_TRUE(SchemaTableComplete(d.DBZon, QStringLiteral("Zapasy")));
    EXPECT_EQ(d.DBZon.scalar(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = 7")).toInt(), 2);
    // Det is a 16-bit column and 40000 is above 32767. The old trigger did not look at Det, so the
    // refusal must come from the new check.
    EXPECT_THROW(d.DBZon.exec(QStringLiteral("INSERT INTO Zapasy (KodZapasu, Det) VALUES (8, 40000)")), zdb::DbError);
    // Text is treated differently from numbers: a value that is too long is cut to the column's
    // two characters instead of being refused.
    d.DBZon.exec(QStringLiteral("UPDATE Zapasy SET Tip = 'abc' WHERE KodZapasu = 7"));
    EXPECT_EQ(d.DBZon.scalar(QStringLiteral("SELECT Tip FROM Zapasy WHERE KodZapasu = 7")).toString(), QStringLiteral("ab"));
}

// A file that is not a database stands where the database should be.
TEST(Schema, ForeignFileIsNamedAndLeftAlone)
{
    // Each round spoils one of the two databases and leaves the other as installed, so the error
    // must name the right path in both cases.
    for (bool inTickets : {false, true}) {
        Folders f;
        InstallDatabase(f.data(), f.tikety());
        const QString path = (inTickets ? f.tikety() : f.data()) + QLatin1Char('/') +
                             QString::fromLatin1(zdb::Database::FileName);
        const QByteArray junk("Tohle neni databaze, jen text.\n");
        {
            QFile::remove(path);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(junk);
        }
        Session session;
        TData d(session);
        try {
            d.Connect(f.data(), f.tikety());
            // Reached only when Connect returns normally; without this line a missing error would
            // let the test pass.
            ADD_FAILURE() << "no error for a foreign file";
        } catch (const zdb::DbError& e) {
            EXPECT_EQ(e.kind(), zdb::DbError::NotADatabase);
            // The message shows the path with the separators of the platform, so the expected path
            // is converted before comparing.
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << e.message().toStdString();
        }
        // One bad file is enough to refuse the whole connection, even if the other database could
        // be opened.
        EXPECT_FALSE(d.Connected());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The foreign file must keep its bytes: it may belong to somebody, so it is neither
        // repaired nor replaced by a new database.
        EXPECT_EQ(file.readAll(), junk);
    }
}

// The original's local SQL against the real schema: quoted names with blanks, joins, IN with a
// sub-select, CAST.
class SchemaSql : public DataTest {};

TEST_F(SchemaSql, QuotedColumnNamesAndJoins)
{
    const int liga = addLeague(QStringLiteral("1. liga"), 301);
    const int a = addSeason(301, QStringLiteral("Liga 2023"), 2023, liga);
    const int b = addSeason(301, QStringLiteral("Liga 2024"), 2024, liga);
    addSeason(302, QStringLiteral("Extraliga"), 2024);

    // Q1 is a shared query of the data module and may still hold an earlier text, so it is cleared
    // before the lines are added.
    zdb::Query& q = data->Q1;
    q.clearSql();
    q.addSql(QStringLiteral("SELECT S.\"Kod souteze\", S.Nazev, L.Liga FROM Souteze S, Ligy L"));
    q.addSql(QStringLiteral("WHERE S.Liga = L.\"Kod ligy\" AND S.KodSport = :sport ORDER BY S.Nazev DESC"));
    q.setParam(QStringLiteral("sport"), 301);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    // Descending by name puts "Liga 2024" before "Liga 2023". The hockey season is left out by the
    // sport parameter.
    EXPECT_EQ(q.field(QStringLiteral("Kod souteze")).asInt(), b);
    // Souteze also has a column Liga, holding the league's code. The query selects the one from
    // Ligy, so the field gives the name.
    EXPECT_EQ(q.field(QStringLiteral("Liga")).asString(), QStringLiteral("1. liga"));
    q.next();
    EXPECT_EQ(q.field(QStringLiteral("Kod souteze")).asInt(), a);
    q.close();
}

TEST_F(SchemaSql, DeleteWithInSubSelect)
{
    const int s1 = addSeason(301, QStringLiteral("A"));
    const int s2 = addSeason(301, QStringLiteral("B"));
    // Plain SQL has to supply the code itself, so it takes the highest one plus 1. The new group
    // therefore has the maximum, and reading that back returns its code.
    auto group = [&](int season, const char* name) {
        data->DBZon.exec(QStringLiteral("INSERT INTO Skupiny (Kod, Soutez, Skupina) VALUES ((SELECT coalesce(max(Kod),0)+1 FROM Skupiny), ?, ?)"),
                         {season, QString::fromLatin1(name)});
        return data->DBZon.scalar(QStringLiteral("SELECT max(Kod) FROM Skupiny")).toInt();
    };
    // The third group has the same name as the first but belongs to another season, so a delete
    // that went by name would hit it too.
    const int g1 = group(s1, "A"), g2 = group(s1, "B"), g3 = group(s2, "A");
    for (int g : {g1, g2, g3})
        for (int team : {1, 2})
            data->DBZon.exec(QStringLiteral("INSERT INTO SkupTymy (KodSkupiny, KodTymu) VALUES (?, ?)"), {g, team});

    zdb::Query& q = data->Q;
    q.clearSql();
    q.addSql(QStringLiteral("Delete From SkupTymy Where KodSkupiny IN (Select Kod From Skupiny Where Soutez=?)"));
    q.setParams({s1});
    // execSQL returns the number of rows changed: two groups of season A with two teams each make
    // 4 of the 6 rows. The two left must both belong to g3.
    EXPECT_EQ(q.execSQL(), 4);
    q.clearSql();
    EXPECT_EQ(count(QStringLiteral("SkupTymy")), 2);
    EXPECT_EQ(count(QStringLiteral("SkupTymy"), QStringLiteral("KodSkupiny = ?"), {g3}), 2);
}

TEST_F(SchemaSql, UpdateWithCastOnTicketTables)
{
    data->DBTikety.exec(QStringLiteral("INSERT INTO Tikety (KODTIKETU, Serie, VKLAD) VALUES (1, 1, 50)"));
    // The tickets live in a database of their own, so the query is made on that connection and not
    // taken from the data module's shared ones.
    zdb::Query q(&data->DBTikety);
    q.setSql(QStringLiteral("Update Tikety Set NVklad=CAST(VKLAD AS NUMERIC)"));
    EXPECT_EQ(q.execSQL(), 1);
    EXPECT_DOUBLE_EQ(data->DBTikety.scalar(QStringLiteral("SELECT NVklad FROM Tikety")).toDouble(), 50.0);
}

TEST(SchemaParse, EveryTableDefinitionParsesStrictlyAndTyposFailLoudly)
{
    const QList<TSchemaTable>* tables = nullptr;
    // The pointer lets the list be fetched inside the macro, where an error from parsing is
    // caught, and still be used after it.
    ASSERT_NO_THROW(tables = &SchemaTables());
    for (const TSchemaTable& t : *tables) {
        ASSERT_FALSE(t.def.columns.isEmpty()) << where(t).toStdString();
        for (const zdb::ColumnDef& c : t.def.columns) {
            // Stored and read back, every column keeps its type and size.
            const zdb::ColumnDef back = zdb::parseDeclaredType(c.name, zdb::declaredType(c.type, c.size));
            EXPECT_EQ(back.type, c.type) << where(t).toStdString() << "." << c.name.toStdString();
            // These two types are limited by their size, so a size of 0 would leave the column no
            // room for a value.
            if (c.type == zdb::FieldType::Text || c.type == zdb::FieldType::Bytes) {
                EXPECT_GT(c.size, 0) << where(t).toStdString() << "." << c.name.toStdString();
            }
        }
    }
    // The last word is the type and everything before it the name, which is how a name with blanks
    // such as "Kod souteze" can be written without quotes.
    EXPECT_EQ(ParseSchemaColumn("Kod souteze A").name, "Kod souteze");
    EXPECT_EQ(ParseSchemaColumn("Nazev T50").size, 50);
    EXPECT_EQ(ParseSchemaColumn("Vysledek Y1").type, zdb::FieldType::Bytes);
    EXPECT_EQ(ParseSchemaColumn("Kdy TS").type, zdb::FieldType::Timestamp);
    // The typos are an unknown type letter, no type, the letter O in place of a zero, a missing
    // size, a lower-case letter and a size of zero. Each must raise an error, since a silent
    // default would create a wrong column in users' folders.
    for (const char* typo : {"Kod X", "Kod", "Nazev T5O", "Vysledek Y", "Pocet l", "Nazev T0"})
        EXPECT_THROW(ParseSchemaColumn(QString::fromLatin1(typo)), zdb::DbError) << typo;
}
