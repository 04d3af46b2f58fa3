// The column variants of the packed-field helpers: read the column, change the bits,
// write the whole value back.
#include "store/PackedFields.h"

#include "platform/db/Field.h"
#include "platform/db/SqliteApi.h"

#include <QVariant>

uint8_t PackedByte(const zdb::Field& field)
{
    const int b = field.firstByte();
    // The cast alone would turn a negative answer such as -1 into 255, which would read as every
    // flag set.
    return b < 0 ? 0 : static_cast<uint8_t>(b);
}

uint8_t PackedByte(sqlite3_stmt* st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_BLOB:
    case SQLITE_TEXT: {
        // The blob pointer is fetched before the byte count, the order SQLite advises, and is null
        // for an empty blob. Text gives its first byte as it stands, not a parsed number.
        const auto* b = static_cast<const uint8_t*>(sqlite3_column_blob(st, column));
        return b && sqlite3_column_bytes(st, column) > 0 ? b[0] : 0;
    }
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return static_cast<uint8_t>(sqlite3_column_int64(st, column) & 0xFF);
    default: return 0;
    }
}

void SetPackedByte(zdb::Field& field, uint8_t b)
{
    field.setBytes(ByteVariant(b));
}

namespace {
// Reads, changes and writes back one byte. A number in the column is replaced by its low byte
// stored as bytes, and a null column ends up as one byte even when a flag is only cleared.
template <class F>
void changeByte(zdb::Field& field, F change)
{
    uint8_t b = PackedByte(field);
    change(b);
    SetPackedByte(field, b);
}
}  // namespace

// Inside the lambdas b is a uint8_t, so overload resolution picks the byte variant and the call
// does not recurse.
void SetAfterExtraTime(zdb::Field& f, bool on) { changeByte(f, [on](uint8_t& b) { SetAfterExtraTime(b, on); }); }
void SetOnPenalties(zdb::Field& f, bool on) { changeByte(f, [on](uint8_t& b) { SetOnPenalties(b, on); }); }
void SetHasLineup(zdb::Field& f, bool on) { changeByte(f, [on](uint8_t& b) { SetHasLineup(b, on); }); }
void SetResultCode(zdb::Field& f, int code) { changeByte(f, [code](uint8_t& b) { SetResultCode(b, code); }); }
void SetYellowCard(zdb::Field& f) { changeByte(f, [](uint8_t& b) { SetYellowCard(b); }); }
void SetRedCard(zdb::Field& f) { changeByte(f, [](uint8_t& b) { SetRedCard(b); }); }
void SetTwoYellows(zdb::Field& f) { changeByte(f, [](uint8_t& b) { SetTwoYellows(b); }); }
void SetPlayerMark(zdb::Field& f, int mark) { changeByte(f, [mark](uint8_t& b) { SetPlayerMark(b, mark); }); }

int LowByte(const zdb::Field& field) { return LowByte(field.asInt()); }
int HighByte(const zdb::Field& field) { return HighByte(field.asInt()); }

void SetLowByte(zdb::Field& field, int b)
{
    int v = field.asInt();
    SetLowByte(v, b);
    field.setInt(v);
}

// The result is narrowed to a signed 16-bit value: high byte 200 over low byte 0x34 stores -14284,
// and HighByte still reads 200 from it.
void SetHighByte(zdb::Field& field, int b)
{
    int v = field.asInt();
    SetHighByte(v, b);
    field.setInt(v);
}

void StoreNegated(zdb::Field& field, int orderNumber)
{
    // Order number 3 is stored as -3, which NegatedOrOne turns back into 3.
    field.setInt(-orderNumber);
}

void ReadMatchBlob(const zdb::Field& field, TVyslTenis& sets, QString& note, int& value)
{
    // A null column is parsed as an empty blob, so the outputs are still reset.
    ReadMatchBlob(field.isNull() ? QByteArray() : field.asBytes(), sets, note, value);
}

void WriteMatchBlob(zdb::Field& field, const TVyslTenis& sets, const QString& note, int value)
{
    field.setBytes(WriteMatchBlob(sets, note, value));
}
