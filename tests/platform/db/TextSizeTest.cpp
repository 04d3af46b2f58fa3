// One size rule for text columns whether a value comes through a field or through local SQL:
// whole characters (a surrogate pair is never split) and nothing after a NUL byte.
#include "DbTestSupport.h"
#include "platform/db/Query.h"
#include "platform/db/TextCut.h"

using zdb::FieldType;
using zdb::Table;

namespace {

zdb::TableDef notesDef(int size)
{
    zdb::TableDef d;
    d.name = QStringLiteral("Poznamky");
    d.columns = {{QStringLiteral("Kod"), FieldType::Long, 0}, {QStringLiteral("Text"), FieldType::Text, size},
                 {QStringLiteral("Memo"), FieldType::Memo, 0}};
    d.primaryKey = {QStringLiteral("Kod")};
    return d;
}

QString withNul(const char* before, const QString& after)
{
    return QString::fromUtf8(before) + QChar(0) + after;
}

struct SizeCase {
    const char* name;
    QString text;
    int size;
    QString stored;
};

std::vector<SizeCase> sizeCases()
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    const QString a29 = QString(29, QLatin1Char('a'));
    return {
        {"shorter", QStringLiteral("abc"), 30, QStringLiteral("abc")},
        {"exactly the size", QString(30, QLatin1Char('x')), 30, QString(30, QLatin1Char('x'))},
        {"longer", QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {"Czech letters count once", QString::fromUtf8("žluťoučký kůň"), 6, QString::fromUtf8("žluťou")},
        {"emoji at the end fits whole", a29 + emoji, 30, a29 + emoji},
        {"emoji past the end goes whole", a29 + QLatin1Char('b') + emoji, 30, a29 + QLatin1Char('b')},
        {"emoji in the middle", QStringLiteral("a") + emoji + QStringLiteral("bc"), 2, QStringLiteral("a") + emoji},
        {"only emoji", emoji + emoji + emoji, 2, emoji + emoji},
        {"NUL ends the text", withNul("ab", QStringLiteral("cd")), 30, QStringLiteral("ab")},
        {"NUL first", withNul("", QStringLiteral("abc")), 5, QString()},
        {"NUL before a million bytes", withNul("a", QString(1000000, QLatin1Char('x'))), 30, QStringLiteral("a")},
        {"cut before the NUL", withNul("abcdef", QStringLiteral("x")), 3, QStringLiteral("abc")},
        {"combining mark is a character of its own", QString::fromUtf8("e\xCC\x81" "x"), 1, QStringLiteral("e")},
        {"empty", QString(), 3, QString()},
    };
}

class TextSizeTest : public DbTest {
protected:
    QVariant stored(int kod) { return db.scalar(QStringLiteral("SELECT Text FROM Poznamky WHERE Kod = ?"), {kod}); }
    qint64 storedBytes(int kod)
    {
        return db.scalar(QStringLiteral("SELECT length(CAST(Text AS BLOB)) FROM Poznamky WHERE Kod = ?"), {kod}).toLongLong();
    }
};

}  // namespace

TEST_F(TextSizeTest, FieldsAndLocalSqlStoreTheSameText)
{
    for (const SizeCase& c : sizeCases()) {
        QTemporaryDir folder;
        zdb::Database d(folder.path());
        d.ensureTable(notesDef(c.size));
        // Through a field.
        {
            Table t(&d, "Poznamky");
            t.open();
            t.append();
            t.field("Kod").setInt(1);
            t.field("Text").setString(c.text);
            ASSERT_TRUE(t.post()) << c.name;
            EXPECT_EQ(t.field("Text").asString(), c.stored) << c.name << " (field, as read back)";
            t.append();
            t.field("Kod").setInt(2);
            t.field("Text").setBytes(c.text.toUtf8());
            ASSERT_TRUE(t.post()) << c.name;
        }
        // Through local SQL: a bound value, an insert and an update.
        zdb::Query q(&d);
        q.setSql("INSERT INTO Poznamky (Kod, Text) VALUES (3, :t)");
        q.setParam("t", c.text);
        q.execSQL();
        d.exec(QStringLiteral("INSERT INTO Poznamky (Kod, Text) VALUES (4, 'x')"));
        q.setSql("UPDATE Poznamky SET Text = :t WHERE Kod = 4");
        q.setParam("t", c.text);
        q.execSQL();
        const QByteArray want = c.stored.toUtf8();
        for (int kod = 1; kod <= 4; ++kod) {
            const QVariant v = d.scalar(QStringLiteral("SELECT Text FROM Poznamky WHERE Kod = ?"), {kod});
            EXPECT_EQ(v.toString(), c.stored) << c.name << ", row " << kod;
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT length(CAST(Text AS BLOB)) FROM Poznamky WHERE Kod = ?"), {kod})
                          .toLongLong(),
                      want.size())
                << c.name << ", row " << kod;
        }
    }
}

TEST_F(TextSizeTest, TheRuleCountsBytesOfWholeCharacters)
{
    const QByteArray s = QString::fromUtf8("ač\xF0\x9F\x98\x80z").toUtf8();  // 1 + 2 + 4 + 1 bytes
    const std::pair<int, size_t> cases[] = {{0, 8}, {1, 1}, {2, 3}, {3, 7}, {4, 8}, {9, 8}};
    for (auto [chars, bytes] : cases)
        EXPECT_EQ(zdb::keptTextBytes(s.constData(), size_t(s.size()), chars), bytes) << chars;
    EXPECT_EQ(zdb::keptTextBytes("ab\0cd", 5, 0), 2u);
}

TEST_F(TextSizeTest, NumbersAreCutAsTextAndMemosAndNullsLeftAlone)
{
    db.ensureTable(notesDef(3));
    const QString memo = withNul("dlouhá poznámka", QStringLiteral(" pokračuje"));
    db.exec(QStringLiteral("INSERT INTO Poznamky (Kod, Text, Memo) VALUES (1, 12345, ?)"), {memo});
    Table t(&db, "Poznamky");
    t.open();
    t.append();
    t.field("Kod").setInt(2);
    t.field("Text").setInt(12345);
    ASSERT_TRUE(t.post());
    for (int kod : {1, 2})
        EXPECT_EQ(stored(kod).toString(), QStringLiteral("123")) << kod;
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Memo FROM Poznamky WHERE Kod = 1")).toString(), memo);
    db.exec(QStringLiteral("UPDATE Poznamky SET Text = NULL"));
    EXPECT_TRUE(stored(1).isNull());
    // Bytes stored in a text column keep its size too.
    db.exec(QStringLiteral("UPDATE Poznamky SET Text = x'6162636465' WHERE Kod = 1"));
    EXPECT_EQ(storedBytes(1), 3);
}

// A work table that only code keeping the sizes writes goes without the checking triggers: a
// table that had them loses them, and gets them back when it is checked again.
TEST_F(TextSizeTest, WorkTablesGoWithoutTheChecksAndGetThemBack)
{
    auto triggers = [&] {
        return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Poznamky'"))
            .toInt();
    };
    zdb::TableDef d = notesDef(4);
    d.columns.push_back({QStringLiteral("Maly"), FieldType::Short, 0});
    db.ensureTable(d);
    EXPECT_EQ(triggers(), 4);

    d.sizeChecks = false;
    db.ensureTable(d);
    EXPECT_EQ(triggers(), 0);
    db.exec(QStringLiteral("INSERT INTO Poznamky (Kod, Text, Maly) VALUES (1, 'abcdef', 40000)"));
    EXPECT_EQ(stored(1).toString(), QStringLiteral("abcdef"));
    // Fields keep their sizes all the same.
    Table t(&db, QStringLiteral("Poznamky"));
    t.open();
    t.append();
    t.field(QStringLiteral("Kod")).setInt(2);
    t.field(QStringLiteral("Text")).setString(QStringLiteral("ghijkl"));
    t.post();
    EXPECT_EQ(stored(2).toString(), QStringLiteral("ghij"));
    t.close();

    d.sizeChecks = true;
    db.ensureTable(d);
    EXPECT_EQ(triggers(), 4);
    db.exec(QStringLiteral("INSERT INTO Poznamky (Kod, Text) VALUES (3, 'mnopqr')"));
    EXPECT_EQ(stored(3).toString(), QStringLiteral("mnop"));
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO Poznamky (Kod, Maly) VALUES (4, 40000)")), zdb::DbError);
}
