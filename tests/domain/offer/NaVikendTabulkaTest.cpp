// The offer work table at the window's creation: preparation, completion, the hidden matches.
#include "domain/offer/NaVikendTabulka.h"
#include "platform/db/Query.h"
#include "store/DataSchema.h"
#include "support/TestData.h"

namespace {

// Checks how the offer work table TipVse is made ready: which rows PripravTipVse leaves, how
// DoplnTipVse brings an older table up to the current schema without losing its row, and how
// UdelejIndexyTipVse restores a missing index. VytvorGHidden is tested for keeping its row when
// called again. schema() gives the stored table and index definitions as one text, so that two
// states can be compared.
class NaVikendTabulkaTest : public DataTest {
protected:
    void radek(int kod, int analyza, int pom)
    {
        put(db(), "TipVse", {{"Soutez", "L"}, {"Datum", 45700}, {"Pom", pom}, {"KodZapasu", kod}, {"IDAnalyzy", analyza}});
    }
    QString schema()
    {
        zdb::Query q(&db());
        // tbl_name also matches the indexes of both tables, and sorting by name keeps the text
        // independent of the order of creation.
        q.setSql(QStringLiteral("SELECT group_concat(sql, ';') AS S FROM (SELECT sql FROM sqlite_master "
                                "WHERE tbl_name IN ('TipVse', 'TipVseA') ORDER BY name)"));
        q.open();
        return q.field(QStringLiteral("S")).asString();
    }
};

}  // namespace

TEST_F(NaVikendTabulkaTest, PreparationKeepsSavedAnalysesOrEmptiesTheTable)
{
    radek(1, 0, 2);
    radek(2, 0, 99);
    radek(3, 5, 2);
    PripravTipVse(db());
    // Of the three rows the one with a nonzero IDAnalyzy stays; the unsaved match and the Pom 99
    // row go.
    EXPECT_EQ(count(QStringLiteral("TipVse")), 1);
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("IDAnalyzy = 5")), 1);
    EXPECT_TRUE(db().tableExists(QStringLiteral("St")));
    EXPECT_TRUE(SchemaTableComplete(db(), QStringLiteral("St")));

    db().exec(QStringLiteral("DELETE FROM TipVse"));
    radek(1, 0, 2);
    radek(2, 0, 99);
    PripravTipVse(db());
    EXPECT_EQ(count(QStringLiteral("TipVse")), 0);  // no saved analysis: market summaries go too
}

TEST_F(NaVikendTabulkaTest, HiddenMatchesStay)
{
    VytvorGHidden(db());
    put(db(), "GHidden", {{"ID", 7}});
    VytvorGHidden(db());
    EXPECT_EQ(count(QStringLiteral("GHidden")), 1);
}

TEST_F(NaVikendTabulkaTest, AnOlderTableIsCompletedAndItsNamesWidenedOnce)
{
    db().dropTable(QStringLiteral("TipVse"));
    // The older table is derived from the current definition, so it differs just in the shorter
    // names, the absent column and the absent index.
    zdb::TableDef stary = SchemaDef(QStringLiteral("TipVse"));
    for (zdb::ColumnDef& c : stary.columns)
        if (c.name == QLatin1String("Domaci") || c.name == QLatin1String("Hoste"))
            c.size = 30;
    stary.columns.removeIf([](const zdb::ColumnDef& c) { return c.name == QLatin1String("PlusMinus"); });
    stary.indexes.removeIf([](const zdb::IndexDef& i) { return i.name == QLatin1String("ISA"); });
    db().ensureTable(stary);
    const QString jmeno30 = QStringLiteral("Borussia Mönchengladbach II..");
    put(db(), "TipVse", {{"Soutez", "L"}, {"Datum", 45700}, {"Pom", 2}, {"KodZapasu", 4}, {"Domaci", jmeno30}});

    DoplnTipVse(db());
    EXPECT_TRUE(SchemaTableComplete(db(), QStringLiteral("TipVse")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Domaci FROM TipVse WHERE KodZapasu = 4")).toString(), jmeno30);
    // 55 characters, more than the old width of 30, have to come back uncut.
    const QString jmeno60 = QString(55, QLatin1Char('x'));
    db().exec(QStringLiteral("UPDATE TipVse SET Hoste = ?"), {jmeno60});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Hoste FROM TipVse")).toString(), jmeno60);
    EXPECT_TRUE(db().indexExists(QStringLiteral("TipVse"), QStringLiteral("ISA")));

    // Taken after the first completion: repeating it and asking for the indexes again must leave
    // the definitions and the row as they are.
    const QString pred = schema();
    DoplnTipVse(db());
    UdelejIndexyTipVse(db());
    EXPECT_EQ(schema(), pred);
    EXPECT_EQ(count(QStringLiteral("TipVse")), 1);

    db().dropIndex(QStringLiteral("TipVse"), QStringLiteral("ISA"));
    UdelejIndexyTipVse(db());
    EXPECT_TRUE(db().indexExists(QStringLiteral("TipVse"), QStringLiteral("ISA")));
    // The restored index has the same definition as the dropped one.
    EXPECT_EQ(schema(), pred);
}
