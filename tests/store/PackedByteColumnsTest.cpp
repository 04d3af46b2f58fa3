// The one-byte columns (result byte, season part, kind of goal, cards) read through one accessor:
// from a cursor, a query or a raw statement, as the program writes them or as a number.
#include "store/PackedFields.h"

#include "platform/db/Query.h"
#include "platform/db/SqliteApi.h"
#include "platform/db/Table.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class PackedByteColumnsTest : public DataTest {
protected:
    struct Column { const char* table; const char* field; };
    static constexpr Column columns[] = {{"Zapasy", "Vysledek"}, {"Zapasy", "Casti"}, {"Goly", "Jak"},
                                         {"SESTAVY", "Karty"}};

    // The table's only row, with the byte written the way the program writes it.
    void writeByte(const Column& c, uint8_t b)
    {
        db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
        zdb::Table t(&db(), QString::fromLatin1(c.table));
        t.open();
        t.append();
        SetPackedByte(t.field(QString::fromLatin1(c.field)), b);
        t.post();
    }
    void setRaw(const Column& c, const QVariant& v)
    {
        db().exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(QLatin1String(c.table), QLatin1String(c.field)), {v});
    }
    // The byte as a cursor, a query and a raw statement read it.
    std::array<int, 3> readBack(const Column& c)
    {
        const QString table = QString::fromLatin1(c.table), field = QString::fromLatin1(c.field);
        const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(field, table);
        std::array<int, 3> r{-1, -1, -1};
        zdb::Table t(&db(), table);
        t.open();
        t.first();
        if (!t.eof())
            r[0] = PackedByte(t.field(field));
        zdb::Query q(&db());
        q.setSql(sql);
        q.open();
        if (!q.eof())
            r[1] = PackedByte(q.fieldAt(0));
        sqlite3_stmt* st = db().prepare(sql);
        if (sqlite3_step(st) == SQLITE_ROW)
            r[2] = PackedByte(st, 0);
        sqlite3_reset(st);
        return r;
    }
};

TEST_F(PackedByteColumnsTest, EveryReaderSeesTheByteTheProgramWrote)
{
    for (const Column& c : columns)
        for (uint8_t b : {uint8_t(0), uint8_t(5), uint8_t(0x4D), uint8_t(0xFF)}) {
            SCOPED_TRACE(QStringLiteral("%1.%2 = %3").arg(QLatin1String(c.table), QLatin1String(c.field)).arg(b).toStdString());
            writeByte(c, b);
            EXPECT_EQ(readBack(c), (std::array<int, 3>{b, b, b}));
        }
}

TEST_F(PackedByteColumnsTest, ANumberReadsAsItsLowByteAndNullAsZero)
{
    for (const Column& c : columns) {
        SCOPED_TRACE(c.field);
        writeByte(c, 0);
        setRaw(c, 0x105);
        EXPECT_EQ(readBack(c), (std::array<int, 3>{5, 5, 5}));
        setRaw(c, QVariant());
        EXPECT_EQ(readBack(c), (std::array<int, 3>{0, 0, 0}));
    }
}

}  // namespace
