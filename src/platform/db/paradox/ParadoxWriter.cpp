// Writing unkeyed Paradox tables (level 5) the way the BDE lays them out, so that the program's
// older installations read our packs.
#include "platform/db/paradox/Paradox.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace zdb::px {

namespace {

// Builds a Paradox table and its blob file in memory, row by row, then writes both out. The
// constructor turns columns into fields, fixes the record and block sizes and sorts the fields
// into runs of one kind. addRow encodes each row straight into the newest block, sending large
// values to the blob memory on the way, and the counters it keeps (rows, highest autoincrement
// number) end up in the header. The header is made last, because it needs those totals. Record
// memory starts out zero, and a field left zero is a null, so the encoders skip nulls and give
// false and zero a nonzero form.
void put16(uint8_t* p, uint32_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
void put32(uint8_t* p, uint32_t v) { put16(p, v & 0xFFFF); put16(p + 2, v >> 16); }

// Big-endian with the top bit flipped, in 2 or 4 bytes.
inline void putInt(uint8_t* p, int n, int64_t v)
{
    // In either width the stored bytes sort in the order of the numbers: as 2 bytes, -1 becomes 7F
    // FF, 0 becomes 80 00 and 1 becomes 80 01. The lowest number of the width would come out all
    // zero, the same as a null, so callers keep it out.
    if (n == 2) {
        const uint16_t u = qToBigEndian(uint16_t(uint16_t(v) + 0x8000u));
        std::memcpy(p, &u, 2);
    } else {
        const uint32_t u = qToBigEndian(uint32_t(uint32_t(v) + 0x80000000u));
        std::memcpy(p, &u, 4);
    }
}

// Makes the bytes of doubles compare in numeric order: a negative has all its bits inverted, so
// that larger magnitudes sort lower, and the rest get the sign bit set. 1.0 starts with BF F0,
// -1.0 with 40 0F, and 0.0 is 80 followed by zeros, which keeps it apart from a null.
inline void putDouble(uint8_t* p, double d)
{
    uint64_t u;
    std::memcpy(&u, &d, 8);
    if (u & 0x8000000000000000ull)
        u = ~u;
    else
        u |= 0x8000000000000000ull;
    u = qToBigEndian(u);
    std::memcpy(p, &u, 8);
}

// std::llround of a number not below zero, without the library's call.
inline int64_t roundNonNegative(double x)
{
    // The fraction is compared after truncation instead of adding 0.5 first, since that sum can
    // itself round up for a number just below a half. 2.5 gives 3 and 2.49 gives 2.
    const int64_t r = int64_t(x);
    return x - double(r) >= 0.5 ? r + 1 : r;
}

// Added to a value's day number before it is stored. It is the ordinal of 30 December 1899 when 1
// January of year 1 is day 1, so day 2, which is 1 January 1900, is stored as 693596.
constexpr int64_t DelphiEpoch = 693594;
constexpr int64_t MsPerDay = 86400000;
constexpr uint8_t SortOrderCzech = 0xDC;  // the language driver "anczech", Windows-1250
const char* const SortOrderId = "anczech";

// Tests eight bytes at a time for a set top bit, then gathers the up to seven left over into one
// byte. The words are read through memcpy because the address need not be aligned. An empty string
// counts as ASCII.
inline bool isAscii(const std::string& s)
{
    const char* p = s.data();
    const size_t n = s.size();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ull)
            return false;
    }
    unsigned char any = 0;
    for (; i < n; ++i)
        any |= static_cast<unsigned char>(p[i]);
    return any < 0x80;
}

[[noreturn]] void badValue(const PxField& f)
{
    throw DbError(DbError::BadValue, QStringLiteral("Hodnota pole %1 je mimo rozsah tabulky Paradoxu.").arg(f.name));
}

}  // namespace

// Sizes of texts and bytes must fit the one byte the header has for them, hence the limit of 255:
// a text column of size 300 becomes 255, and one without a size becomes 20. Values longer than the
// field are cut when they are encoded.
PxField fieldOf(const ColumnDef& c)
{
    PxField f;
    f.name = c.name;
    switch (c.type) {
    case FieldType::Text: f.type = PxAlpha; f.size = uint8_t(c.size <= 0 ? 20 : std::min(c.size, 255)); f.storage = f.size; break;
    case FieldType::Short: f.type = PxShort; f.size = 2; break;
    case FieldType::Long: f.type = PxLong; f.size = 4; break;
    case FieldType::AutoInc: f.type = PxAutoInc; f.size = 4; break;
    case FieldType::Logical: f.type = PxLogical; f.size = 1; break;
    case FieldType::Number: f.type = PxNumber; f.size = 8; break;
    case FieldType::Money: f.type = PxMoney; f.size = 8; break;
    case FieldType::Date: f.type = PxDate; f.size = 4; break;
    case FieldType::Time: f.type = PxTime; f.size = 4; break;
    case FieldType::Timestamp: f.type = PxTimestamp; f.size = 8; break;
    // Blobs keep ten bytes in the record (short values stay there), graphics none.
    case FieldType::Memo: f.type = PxMemo; f.size = 20; break;
    case FieldType::Blob: f.type = PxBlob; f.size = 20; break;
    case FieldType::Graphic: f.type = PxGraphic; f.size = 10; break;
    case FieldType::Bytes: f.type = PxBytes; f.size = uint8_t(c.size <= 0 ? 1 : std::min(c.size, 255)); break;
    }
    f.storage = f.size;
    return f;
}

ParadoxWriter::ParadoxWriter(const QString& dbPath, const QList<ColumnDef>& columns) : path_(dbPath)
{
    const QString file = QFileInfo(dbPath).fileName();
    if (columns.isEmpty() || columns.size() > 255)
        throw ParadoxError(file, QStringLiteral("tabulka musí mít 1 až 255 polí"));
    int offset = 0;
    for (const ColumnDef& c : columns) {
        PxField f = fieldOf(c);
        if (f.name.isEmpty() || ztext::toCp1250(f.name).size() > 25)
            throw ParadoxError(file, QStringLiteral("neplatné jméno pole \"%1\"").arg(f.name));
        // Fields lie in the record back to back in column order, so the sum of the widths before a
        // field is its offset, and the final sum is the record size.
        f.offset = offset;
        offset += f.storage;
        hasBlobs_ = hasBlobs_ || f.isBlob();
        fields_.push_back(f);
    }
    recordSize_ = offset;
    // Takes the smallest block that holds at least one record after its six-byte header. A record
    // of 100 bytes gets 2 KB blocks with 2042 / 100 = 20 records each. One over 32762 bytes
    // matches no size and is refused by the check below.
    for (int code : {2, 4, 8, 16, 32}) {
        if (recordSize_ <= code * 1024 - 6) {
            sizeCode_ = code;
            break;
        }
    }
    blockSize_ = sizeCode_ * 1024;
    if (recordSize_ > blockSize_ - 6)
        throw ParadoxError(file, QStringLiteral("záznam je delší než největší blok"));
    perBlock_ = (blockSize_ - 6) / recordSize_;
    records_ = Pieces(blockSize_);
    // Groups the fields by how they are encoded, in order of each kind's first appearance. Columns
    // Long, Text, Long give two runs: the long one with fields 0 and 2, the text one with field 1.
    // Each place keeps its own offset, so the grouping does not change the record's layout.
    // Autoincrement, timestamp and blob fields share RunOther.
    for (int i = 0; i < int(fields_.size()); ++i) {
        const uint8_t t = fields_[size_t(i)].type;
        const RunKind kind = t == PxShort ? RunShort : t == PxLong ? RunLong : t == PxLogical ? RunLogical
                           : t == PxNumber || t == PxMoney ? RunDouble : t == PxDate ? RunDate : t == PxTime ? RunTime
                           : t == PxAlpha ? RunText : t == PxBytes ? RunBytes : RunOther;
        auto run = std::find_if(runs_.begin(), runs_.end(), [kind](const Run& r) { return r.kind == kind; });
        if (run == runs_.end())
            run = runs_.insert(runs_.end(), Run{kind, {}});
        run->places.push_back({i, fields_[size_t(i)].offset, fields_[size_t(i)].storage});
    }
    // The blob file's first 4096 bytes are its header, so the blobs themselves start at offset
    // 4096. It is made here even if no row ever stores a blob outside its record.
    if (hasBlobs_) {
        uint8_t* m = growMb(4096);
        static const uint8_t head[] = {0x00, 0x01, 0x00, 0x01, 0x00, 0x82, 0x73, 0x02, 0x00, 0x29, 0x00,
                                       0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x40, 0x00, 0x00, 0x08};
        std::memcpy(m, head, sizeof head);
        put16(m + 0x29, 0x02A1);
    }
}

// The bytes a text field (in Windows-1250) or a byte field stores of a value: its own bytes
// when no conversion changes them (any into a byte field, ASCII into a text field), else the
// conversion, kept in `converted`. A text the code page cannot hold as it is goes in its closest
// form and is noted.
std::string_view ParadoxWriter::storedBytes(const Value& v, bool text, QByteArray& converted)
{
    // The view returned points into the value itself here, and into `converted` further down, so
    // both must outlive its use.
    if ((v.type == Value::Blob || v.type == Value::Text) && (!text || isAscii(v.s)))
        return v.s;
    if (!text) {
        converted = v.toBytes();
    } else {
        const QString s = v.toString();
        if (!encodePackText(s, converted))
            changes_.add(s, ztext::fromCp1250(converted));
    }
    return {converted.constData(), size_t(converted.size())};
}

void ParadoxWriter::keepAutoIncrement(qint64 counter)
{
    // The counter can rise but not fall: with 40 already seen in the rows, a counter of 25 leaves
    // 40. Rows added later can still raise it, so the call may come before or after them, but must
    // precede the making of the header.
    autoInc_ = qint32(std::clamp<qint64>(counter, autoInc_, 2147483647));
}

// A text or bytes that need converting on their way into a field.
void ParadoxWriter::encodeConverted(const PxField& f, const Value& v, uint8_t* p)
{
    QByteArray converted;
    const std::string_view b = storedBytes(v, f.type == PxAlpha, converted);
    // A value longer than the field is cut, and a shorter one leaves the zeros behind it as
    // padding.
    std::memcpy(p, b.data(), std::min(b.size(), size_t(f.storage)));
}

// The general encoder, for any type of value in any field. It expects `p` to point at zeroed
// bytes, since nulls write nothing and short texts do not clear the rest of the field.
inline void ParadoxWriter::encodeField(const PxField& f, const Value& v, uint8_t* p)
{
    if (v.isNull())
        return;
    switch (f.type) {
    case PxAlpha: case PxBytes:
        if ((v.type == Value::Text || v.type == Value::Blob) && (f.type == PxBytes || isAscii(v.s)))
            std::memcpy(p, v.s.data(), std::min(v.s.size(), size_t(f.storage)));
        else
            encodeConverted(f, v, p);
        return;
    case PxShort: case PxLong: case PxAutoInc: {
        const int64_t x = v.toInt64();
        // The range is symmetric: -32768 in a short field would be stored as two zero bytes and
        // read as a null, so it is refused like 32768.
        const int64_t lim = f.type == PxShort ? 32767 : 2147483647;
        if (x > lim || x < -lim)
            badValue(f);
        putInt(p, f.storage, x);
        // The highest number met in the rows goes into the header as the table's counter.
        if (f.type == PxAutoInc && x > autoInc_)
            autoInc_ = qint32(x);
        return;
    }
    case PxLogical:
        p[0] = v.toInt64() != 0 ? 0x81 : 0x80;
        return;
    case PxMoney: case PxNumber:
        putDouble(p, v.toDouble());
        return;
    case PxDate: {
        // The time of day is dropped by cutting toward zero, so -1.25 is day -1. The bound on the
        // size also keeps the sum with the epoch within 32 bits.
        const double d = std::trunc(v.toDouble());
        if (!std::isfinite(d) || std::fabs(d) > 4e6)
            badValue(f);
        putInt(p, 4, int64_t(d) + DelphiEpoch);
        return;
    }
    case PxTime: {
        const double t = v.toDouble();
        if (!std::isfinite(t))
            badValue(f);
        // Only the part after the point counts, without its sign: 1.75 and -0.75 both give
        // 64800000 ms, which is 18:00.
        const double frac = std::fabs(t - std::trunc(t));
        // A time less than half a millisecond before midnight would round to 86400000, which is no
        // time of the day, so it is held at the last millisecond.
        putInt(p, 4, std::min<int64_t>(roundNonNegative(frac * double(MsPerDay)), MsPerDay - 1));
        return;
    }
    case PxTimestamp: {
        const double x = v.toDouble();
        if (!std::isfinite(x) || std::fabs(x) > 4e6)
            badValue(f);
        // The fraction counts forward from the day even when the day is negative: -1.25 is day -1
        // at 06:00. Rounding up to a full day needs no limit here, as the sum simply carries into
        // the next day. For 2.5 the result is 693596 * 86400000 + 43200000.
        const double day = std::trunc(x);
        const int64_t ms = roundNonNegative(std::fabs(x - day) * double(MsPerDay));
        putDouble(p, double((int64_t(day) + DelphiEpoch) * MsPerDay + ms));
        return;
    }
    default:
        writeBlob(f, v, p);
        return;
    }
}

// A short stretch of bytes (a text or bytes field's value), without a call for the usual few.
inline void copyShort(uint8_t* to, const char* from, size_t n)
{
    if (n > 8) {
        std::memcpy(to, from, n);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        to[i] = uint8_t(from[i]);
}

// Whether v lies in -lim..lim, in one comparison.
inline bool within(int64_t v, int64_t lim) { return uint64_t(v + lim) <= uint64_t(2 * lim); }

// A row of as many values as fields, run by run; values other than the usual go the general way.
inline void ParadoxWriter::encodeRuns(const Value* row, uint8_t* p)
{
    for (const Run& run : runs_) {
        const Slot* s = run.places.data();
        const Slot* const end = s + run.places.size();
        // Each kind its own loop: the branches inside go the same way field after field.
        const auto each = [&](auto usual) {
            for (; s != end; ++s) {
                const Value& v = row[s->field];
                uint8_t* at = p + s->offset;
                // A quick path must return false before it has written anything, because
                // encodeField counts on zeroed bytes, above all for a null.
                if (!usual(v, at, s))
                    encodeField(fields_[size_t(s->field)], v, at);
            }
        };
        switch (run.kind) {
        case RunShort:
            each([](const Value& v, uint8_t* at, const Slot*) {
                if (v.type != Value::Int || !within(v.i, 32767))
                    return false;
                putInt(at, 2, v.i);
                return true;
            });
            break;
        case RunLong:
            each([](const Value& v, uint8_t* at, const Slot*) {
                if (v.type != Value::Int || !within(v.i, 2147483647))
                    return false;
                putInt(at, 4, v.i);
                return true;
            });
            break;
        case RunLogical:
            each([](const Value& v, uint8_t* at, const Slot*) {
                if (v.type != Value::Int)
                    return false;
                at[0] = v.i != 0 ? 0x81 : 0x80;
                return true;
            });
            break;
        case RunDouble:
            each([](const Value& v, uint8_t* at, const Slot*) {
                if (v.type != Value::Float)
                    return false;
                putDouble(at, v.f);
                return true;
            });
            break;
        case RunDate:
            // A day number in range.
            each([](const Value& v, uint8_t* at, const Slot*) {
                // Written as a negated range so that NaN fails it too and reaches encodeField,
                // which refuses it. Within the range the conversion to an integer cuts toward zero
                // just as std::trunc does there.
                if (v.type != Value::Float || !(v.f >= -4e6 && v.f <= 4e6))
                    return false;
                putInt(at, 4, int64_t(v.f) + DelphiEpoch);
                return true;
            });
            break;
        case RunTime:
            each([](const Value& v, uint8_t* at, const Slot*) {
                // Values with a day part or a sign go to encodeField, which takes the fraction out
                // of them.
                if (v.type != Value::Float || !(v.f >= 0 && v.f < 1))
                    return false;
                putInt(at, 4, std::min<int64_t>(roundNonNegative(v.f * double(MsPerDay)), MsPerDay - 1));
                return true;
            });
            break;
        case RunText: case RunBytes: {
            // Texts of ASCII alone and bytes go as they are.
            const Value::Type usualType = run.kind == RunText ? Value::Text : Value::Blob;
            each([usualType](const Value& v, uint8_t* at, const Slot* s) {
                if (v.type != usualType || (usualType == Value::Text && !isAscii(v.s)))
                    return false;
                copyShort(at, v.s.data(), std::min(v.s.size(), size_t(s->storage)));
                return true;
            });
            break;
        }
        case RunOther:
            each([](const Value&, uint8_t*, const Slot*) { return false; });
            break;
        }
    }
}

void ParadoxWriter::addRow(std::span<const Value> row)
{
    // Records go straight into their blocks (fresh memory, zero); a block's header says it is
    // full and has a next one, which the last block's copy corrects when the file is made.
    const int inBlock = int(rows_ % perBlock_);
    // Kept so that a refused first row of a block can put the pointer back to the block before.
    uint8_t* const before = block_;
    if (inBlock == 0) {
        // Blocks are numbered from 1 and each names the next and the previous one, with 0 for
        // none: the first block gets 2 and 0.
        const qint64 k = rows_ / perBlock_ + 1;
        block_ = records_.append(blockSize_);
        put16(block_, uint32_t(k + 1));
        put16(block_ + 2, uint32_t(k - 1));
        // The third header word is the offset of the block's last record, counted from the first.
        // With 20 records of 100 bytes it is 1900.
        put16(block_ + 4, uint32_t(uint16_t(int16_t((perBlock_ - 1) * recordSize_))));
    }
    uint8_t* const p = block_ + 6 + qint64(inBlock) * recordSize_;
    try {
        // Values beyond the last field are ignored. A row that is too short goes field by field,
        // and the fields it has no value for stay zero, that is null.
        if (row.size() >= fields_.size()) {
            encodeRuns(row.data(), p);
        } else {
            for (size_t i = 0; i < row.size(); ++i)
                encodeField(fields_[i], row[i], p + fields_[i].offset);
        }
    } catch (...) {
        // A row refused on the way is left out whole.
        if (inBlock == 0) {
            // The block was begun for this row alone, so it goes too. Left in place, it would be
            // one more block than rows_ accounts for, and the next row would append another.
            records_.unappend(blockSize_);
            block_ = before;
        } else {
            // The next row takes the same slot and needs it zeroed.
            std::memset(p, 0, size_t(recordSize_));
        }
        throw;
    }
    ++rows_;
}

void ParadoxWriter::writeBlob(const PxField& f, const Value& v, uint8_t* p)
{
    // The last ten bytes of the field describe the blob: its place in the blob file, its length
    // and a number. What comes before them, ten bytes for memos and blobs and none for graphics,
    // holds the start of the value.
    const int leader = f.storage - 10;
    QByteArray converted;
    const std::string_view bytes = storedBytes(v, f.type == PxMemo, converted);
    const char* payload = bytes.data();
    const qsizetype size = qsizetype(bytes.size());
    // An empty value leaves the field zero, the same as a null.
    if (size == 0)
        return;
    std::memcpy(p, payload, size_t(std::min<qsizetype>(size, leader)));
    uint8_t* t = p + leader;
    const bool prefixed = f.type == PxGraphic || f.type == PxOle;
    // A value that fits in the leader is stored nowhere else, and its place stays 0. A memo of 7
    // bytes ends here, while one of 12 has its first ten in the record and all twelve in the blob
    // file.
    if (!prefixed && size <= leader) {
        put32(t + 4, uint32_t(size));
        return;
    }
    // The length includes the eight bytes storeInMb puts in front, so a graphic of 100 bytes is
    // entered as 108.
    const qsizetype stored = size + (prefixed ? 8 : 0);
    put32(t, storeInMb(payload, size, prefixed));
    put32(t + 4, uint32_t(stored));
    put16(t + 8, 1);
}

// `size` bytes more at the end of the blob file, zero.
uint8_t* ParadoxWriter::growMb(qint64 size)
{
    // Callers ask for whole multiples of 4096, which storeInMb relies on: it puts an index into
    // the low byte of a block's offset.
    return mb_.append(size);
}

bool ParadoxWriter::writeBlobsTo(QIODevice& to) const
{
    return mb_.forEach([&to](const uint8_t* data, qint64 n) { return to.write(reinterpret_cast<const char*>(data), n) == n; });
}

QByteArray ParadoxWriter::blobFile() const
{
    QByteArray out;
    if (!hasBlobs_)
        return out;
    out.reserve(mb_.size());
    mb_.forEach([&out](const uint8_t* data, qint64 n) {
        out.append(reinterpret_cast<const char*>(data), n);
        return true;
    });
    return out;
}

// Graphics and OLE objects are stored behind eight bytes: 0x100 and their length.
quint32 ParadoxWriter::storeInMb(const char* data, qint64 size, bool prefixed)
{
    const qint64 len = size + (prefixed ? 8 : 0);
    const auto put = [&](uint8_t* to) {
        if (prefixed) {
            put32(to, 0x100);
            put32(to + 4, uint32_t(size));
            to += 8;
        }
        std::memcpy(to, data, size_t(size));
    };
    // Large blobs get blocks of their own, behind nine bytes of header. A length of 5000 takes (9
    // + 5000 + 4095) / 4096 = 2 units, or 8192 bytes.
    if (len > 2048) {
        const qint64 off = mb_.size();
        const qint64 units = (9 + len + 4095) / 4096;
        uint8_t* b = growMb(units * 4096);
        b[0] = 2;
        put16(b + 1, uint32_t(units));
        put32(b + 3, uint32_t(len));
        put16(b + 7, 1);
        put(b + 9);
        // The low byte of the offset is free, and 0xFF there tells a blob with its own blocks from
        // an entry in a shared one, whose index is at most 63.
        return quint32(off) | 0xFF;
    }
    const int chunks = int((len + 15) / 16);
    // Small blobs share a block, in chunks of 16 bytes. A new one starts when there is none yet,
    // when its 64 entries are used up or when the chunks left are too few. Room left in the old
    // block is not used again.
    if (subBlock_ < 0 || subEntry_ < 0 || subChunk_ + chunks > 256) {
        subBlock_ = mb_.size();
        uint8_t* b = subBlockData_ = growMb(4096);
        b[0] = 3;
        put16(b + 1, 1);
        subEntry_ = 63;
        // The entry table takes 12 + 64 * 5 = 332 bytes, and the data starts at the next multiple
        // of 16, which is 336 or chunk 21. That leaves 235 chunks, enough for the largest small
        // blob, which needs 128.
        subChunk_ = 0x150 / 16;
    }
    uint8_t* b = subBlockData_;
    // Entries are handed out from 63 down to 0, while the data grows upward.
    const int index = subEntry_--;
    uint8_t* e = b + 12 + 5 * index;
    e[0] = uint8_t(subChunk_);
    e[1] = uint8_t(chunks);
    put16(e + 2, 1);
    // How many bytes of the last chunk are in use, 1 to 16: a blob of 100 bytes takes 7 chunks and
    // 4 bytes of the last. writeBlob passes no empty values, so there is at least one chunk.
    e[4] = uint8_t(len - (chunks - 1) * 16);
    put(b + subChunk_ * 16);
    subChunk_ += chunks;
    return quint32(subBlock_) | quint32(index);
}

qint64 ParadoxWriter::blockCount() const
{
    // Rounds up, so 21 rows at 20 to a block make 2 blocks. The header and the links between
    // blocks have 16 bits for a block number, hence the limit below.
    const qint64 blocks = rows_ == 0 ? 0 : (rows_ + perBlock_ - 1) / perBlock_;
    if (blocks > 0xFFFF)
        throw ParadoxError(QFileInfo(path_).fileName(), QStringLiteral("tabulka má příliš mnoho záznamů"));
    return blocks;
}

QByteArray ParadoxWriter::header(qint64 blocks) const
{
    const int n = int(fields_.size());

    // The variable part of the header first, to know its length.
    QByteArray var;
    var.append(QByteArray(2 * n, '\0'));
    for (int i = 0; i < n; ++i) {
        var[2 * i] = char(fields_[i].type);
        var[2 * i + 1] = char(fields_[i].size);
    }
    var.append(QByteArray(4 + 4 * n, '\0'));
    // The name's place is 79 bytes wide whatever its length, and cutting it to 78 leaves room for
    // at least one closing zero.
    QByteArray name = ztext::toCp1250(QFileInfo(path_).fileName()).left(78);
    name.append(QByteArray(79 - name.size(), '\0'));
    var.append(name);
    for (const PxField& f : fields_)
        var.append(ztext::toCp1250(f.name)).append('\0');
    const int fieldNumbers = 0x78 + int(var.size());
    for (int i = 1; i <= n; ++i) {
        var.append(char(i & 0xFF));
        var.append(char(i >> 8));
    }
    const int sortOrderAt = 0x78 + int(var.size());
    var.append(SortOrderId).append('\0');
    const int realHeader = 0x78 + int(var.size());
    // Rounded up to whole 2 KB, as the blocks start right after the header: 300 bytes become 2048
    // and 2049 become 4096.
    const int headerSize = (realHeader + 0x7FF) / 0x800 * 0x800;

    QByteArray out(headerSize, '\0');
    auto* h = reinterpret_cast<uint8_t*>(out.data());
    put16(h, uint32_t(recordSize_));
    put16(h + 2, uint32_t(headerSize));
    h[4] = 2;
    h[5] = uint8_t(sizeCode_);
    put32(h + 6, uint32_t(rows_));
    put16(h + 0x0A, uint32_t(blocks));
    put16(h + 0x0C, uint32_t(blocks));
    // The number of the first block, 0 in an empty table.
    put16(h + 0x0E, blocks ? 1 : 0);
    put16(h + 0x10, uint32_t(blocks));
    put16(h + 0x21, uint32_t(n));
    put32(h + 0x25, 0xFF00FF00u);
    h[0x29] = SortOrderCzech;
    h[0x2D] = 2;
    h[0x2E] = 1;
    h[0x39] = 0x0B;
    put16(h + 0x3A, uint32_t(blocks));
    h[0x3E] = 0x1F;
    h[0x3F] = 0x0F;
    put32(h + 0x49, uint32_t(autoInc_));
    put16(h + 0x51, uint32_t(realHeader));
    h[0x56] = 0x20;
    put16(h + 0x58, 0x010B);
    put16(h + 0x5A, 0x010B);
    put32(h + 0x60, uint32_t(ztext::clockNow().toSecsSinceEpoch()));
    put16(h + 0x64, uint32_t(n + 1));
    // This place and the one of the sort order's name are stored relative to 0x58, not to the
    // start of the file.
    put16(h + 0x66, uint32_t(fieldNumbers - 0x58));
    put16(h + 0x6A, CodePage1250);
    h[0x6C] = 1;
    h[0x6D] = 1;
    put16(h + 0x6E, uint32_t(sortOrderAt - 0x58));
    std::memcpy(h + 0x78, var.constData(), size_t(var.size()));
    return out;
}

// The last block as the file holds it: no next block, and only the rows it has.
QByteArray ParadoxWriter::lastBlock() const
{
    // Works on a copy, so the kept block still says it is full and more rows can be added after a
    // file has been made. There must be at least one row.
    QByteArray out(reinterpret_cast<const char*>(block_), blockSize_);
    auto* b = reinterpret_cast<uint8_t*>(out.data());
    // With 45 rows at 20 to a block, 44 / 20 * 20 = 40 come before this block and 5 are in it.
    // Taking one row off first makes a full last block count 20, not 0.
    const int rows = int(rows_ - (rows_ - 1) / perBlock_ * perBlock_);
    put16(b, 0);
    put16(b + 4, uint32_t(uint16_t(int16_t((rows - 1) * recordSize_))));
    return out;
}

// The blocks as they are kept, the last one corrected, handed to `f(data, bytes)` in order.
template <class F>
bool ParadoxWriter::forEachBlocks(F f) const
{
    if (rows_ == 0)
        return true;
    const qint64 body = records_.size() - blockSize_;  // all blocks but the last
    qint64 done = 0;
    const bool ok = records_.forEach([&](const uint8_t* data, qint64 n) {
        // A piece may reach into the last block, so it is cut where that begins. Pieces past that
        // point hand over nothing and still return true, as false would mean a failed write.
        const qint64 take = std::min(n, body - done);
        done += take;
        return take <= 0 || f(data, take);
    });
    if (!ok)
        return false;
    const QByteArray last = lastBlock();
    return f(reinterpret_cast<const uint8_t*>(last.constData()), qint64(last.size()));
}

ParadoxWriter::Files ParadoxWriter::files() const
{
    // Too many rows throw here, before any output is made.
    const qint64 blocks = blockCount();
    QByteArray out = header(blocks);
    out.reserve(out.size() + blocks * blockSize_);
    forEachBlocks([&out](const uint8_t* data, qint64 n) {
        out.append(reinterpret_cast<const char*>(data), n);
        return true;
    });
    return {out, blobFile()};
}

qint64 ParadoxWriter::fileSize() const
{
    const qint64 blocks = blockCount();
    return header(blocks).size() + blocks * blockSize_;
}

bool ParadoxWriter::writeTo(QIODevice& to) const
{
    const qint64 blocks = blockCount();
    const QByteArray h = header(blocks);
    if (to.write(h) != h.size())
        return false;
    // Straight from where the blocks are kept, a piece at a time.
    return forEachBlocks([&to](const uint8_t* data, qint64 n) { return to.write(reinterpret_cast<const char*>(data), n) == n; });
}

void ParadoxWriter::finish()
{
    // The table file goes out block by block, never whole in memory.
    const auto write = [&](const QString& path, const std::function<bool(QIODevice&)>& data) {
        // QSaveFile puts the data in place at commit, so a write that fails on the way leaves the
        // earlier file of that name as it was.
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !data(f) || !f.commit())
            throw ParadoxError(QFileInfo(path).fileName(), QStringLiteral("soubor nelze zapsat: %1").arg(f.errorString()));
    };
    write(path_, [this](QIODevice& to) { return writeTo(to); });
    const QFileInfo fi(path_);
    // The blob file shares the table's name, and its suffix follows the case of the table's:
    // "x.db" gets "x.mb" and "X.DB" gets "X.MB".
    const QString mbPath = fi.absolutePath() + '/' + fi.completeBaseName()
                           + (fi.suffix() == fi.suffix().toLower() ? QStringLiteral(".mb") : QStringLiteral(".MB"));
    if (hasBlobs_)
        write(mbPath, [this](QIODevice& to) { return writeBlobsTo(to); });
    else
        QFile::remove(mbPath);
}

}  // namespace zdb::px
