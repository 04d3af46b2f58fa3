// Reading Paradox tables. Control structures are little-endian; field values are big-endian
// with the sign bit inverted, all zero bytes meaning NULL.
#include "platform/db/paradox/Paradox.h"
#include "platform/text/Text.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <unicode/ucnv.h>

namespace zdb::px {

namespace {

// Built byte by byte, so a value may start at an odd address and reads the same on any host byte
// order.
uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

// The NULL test of the field types stored with a flipped sign. A real zero has its top bit set (a
// short 0 is 80 00), so it is not taken for NULL.
bool allZero(const uint8_t* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

// Big-endian integer of n bytes with the top bit flipped back.
int64_t decodeInt(const uint8_t* p, int n)
{
    uint64_t u = 0;
    for (int i = 0; i < n; ++i)
        u = (u << 8) | p[i];
    // The bias is the top bit of an n-byte number. For two bytes it is 0x8000: 80 05 gives 5, and
    // 7F FF gives -1.
    const uint64_t bias = uint64_t(1) << (8 * n - 1);
    return int64_t(u) - int64_t(bias);
}

// Positive numbers are stored with the sign bit set, negative ones with every bit inverted, so the
// top bit tells which to undo. 1.0 is stored as BF F0 00 ..., -1.0 as 40 0F FF ...
double decodeDouble(const uint8_t* p)
{
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u = (u << 8) | p[i];
    if (u & 0x8000000000000000ull)
        u &= 0x7FFFFFFFFFFFFFFFull;
    else
        u = ~u;
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

// Packed decimal digits; nibbles above 9 (conversion artefacts of the writer) end the digits.
double decodeBcd(const uint8_t* p, int places)
{
    // A clear top bit in the first byte means a negative number, whose digit bytes are all stored
    // inverted. The sixteen bytes after the first hold 32 digits, high nibble first.
    const bool negative = !(p[0] & 0x80);
    long double v = 0;
    int digits = 0;
    bool stopped = false;
    for (int i = 0; i < 32; ++i) {
        uint8_t b = p[1 + i / 2];
        if (negative)
            b ^= 0xFF;
        int nib = (i % 2 == 0) ? (b >> 4) : (b & 0x0F);
        // Once the digits have stopped, the remaining places still count as zeros. Leaving the
        // loop early would shift the number down by a power of ten for each place left out.
        if (stopped || nib > 9) {
            stopped = true;
            nib = 0;
        }
        // Leading zeros are not counted. From the 19th significant digit on, a digit becomes zero
        // but keeps its place, so the magnitude stays right.
        if (v != 0 || nib != 0)
            ++digits;
        if (digits > 18)
            nib = 0;
        v = v * 10 + nib;
    }
    // The digits were read as one whole number, so the decimal point is put in here: 12345 with 2
    // places gives 123.45.
    v /= std::pow(10.0L, places);
    return double(negative ? -v : v);
}

// Days from 0001-01-01 (day 1) to the Delphi epoch 1899-12-30.
constexpr int64_t DelphiEpoch = 693594;
constexpr int64_t MsPerDay = 86400000;

// The ICU converter of a Windows or DOS code page number, null when ICU knows none.
UConverter* openCodePage(int codePage)
{
    // The same number is tried under each naming, for example "windows-1252", then "cp1252", then
    // "ibm-1252". The caller owns the converter returned and must close it.
    for (const char* prefix : {"windows-", "cp", "ibm-"}) {
        // Set anew for each name, because ICU calls do nothing when they are handed an error code
        // that already holds a failure.
        UErrorCode err = U_ZERO_ERROR;
        UConverter* cnv = ucnv_open((QByteArray(prefix) + QByteArray::number(codePage)).constData(), &err);
        if (cnv && U_SUCCESS(err))
            return cnv;
        if (cnv)
            ucnv_close(cnv);
    }
    return nullptr;
}

// UTF-8 of each byte of a single-byte code page (`cnv` null: Latin-1).
std::vector<std::string> codePageTable(int codePage, UConverter* cnv)
{
    // The lower half is always ASCII, whatever the page. The strings are built with a length, so
    // byte 0 becomes a string of one byte and not an empty one.
    std::vector<std::string> t(256);
    for (int b = 0; b < 128; ++b)
        t[b] = std::string(1, char(b));
    // Windows-1250 goes through the program's own conversion, so useCodePage opens no converter
    // for it and a null `cnv` does not mean Latin-1 here.
    if (codePage == CodePage1250) {
        for (int b = 128; b < 256; ++b)
            t[b] = ztext::fromCp1250(QByteArray(1, char(b))).toStdString();
        return t;
    }
    for (int b = 128; b < 256; ++b) {
        if (!cnv) {
            t[b] = QString(QChar(char16_t(b))).toStdString();  // Latin-1 when the page is unknown
            continue;
        }
        const char in = char(b);
        UChar out[4];
        UErrorCode e = U_ZERO_ERROR;
        ucnv_reset(cnv);
        const int32_t n = ucnv_toUChars(cnv, out, 4, &in, 1, &e);
        // A byte the page cannot convert becomes "?", so one bad byte does not make the whole
        // table unreadable.
        t[b] = U_SUCCESS(e) && n > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(out), n).toStdString()
                                     : std::string("?");
    }
    return t;
}

// The file's bytes, read whole into a buffer advised as large.
QByteArray readWhole(QFile& f)
{
    const qint64 size = f.size();
    QByteArray out(size, Qt::Uninitialized);
    adviseLargeBuffer(out.data(), size);
    qint64 done = 0;
    // A read may return fewer bytes than asked for, so it is repeated until the file ends or a
    // read fails.
    while (done < size) {
        const qint64 n = f.read(out.data() + done, size - done);
        if (n <= 0)
            break;
        done += n;
    }
    // After a failed or short read the array holds just the bytes that arrived. The later bounds
    // checks compare with its size, so they never count the unset rest of the buffer.
    out.truncate(done);
    return out;
}

}  // namespace

// These five types share one record layout, a leader and a 10-byte tail, which readBlob takes
// apart.
bool PxField::isBlob() const
{
    return type == PxMemo || type == PxBlob || type == PxFmtMemo || type == PxOle || type == PxGraphic;
}

ParadoxError::ParadoxError(const QString& file, const QString& detail)
    : DbError(General, QStringLiteral("Soubor \"%1\" je poškozen nebo není tabulkou Paradoxu: %2").arg(file, detail)),
      file_(file), detail_(detail)
{
}

ColumnDef columnOf(const PxField& f)
{
    ColumnDef c;
    c.name = f.name;
    // There is no default branch: a code outside the list keeps the type a new ColumnDef starts
    // with. Fields from readHeader cannot get there, as it refuses unknown codes. Formatted memos
    // become Blob, in step with readBlob, which decodes just PxMemo as text.
    switch (f.type) {
    case PxAlpha: c.type = FieldType::Text; c.size = f.size; break;
    case PxDate: c.type = FieldType::Date; break;
    case PxShort: c.type = FieldType::Short; break;
    case PxLong: c.type = FieldType::Long; break;
    case PxAutoInc: c.type = FieldType::AutoInc; break;
    case PxMoney: c.type = FieldType::Money; break;
    case PxNumber: case PxBcd: c.type = FieldType::Number; break;
    case PxLogical: c.type = FieldType::Logical; break;
    case PxMemo: c.type = FieldType::Memo; break;
    case PxGraphic: c.type = FieldType::Graphic; break;
    case PxBlob: case PxFmtMemo: case PxOle: c.type = FieldType::Blob; break;
    case PxTime: c.type = FieldType::Time; break;
    case PxTimestamp: c.type = FieldType::Timestamp; break;
    case PxBytes: c.type = FieldType::Bytes; c.size = f.size; break;
    }
    return c;
}

QString blobFilePath(const QString& dbPath)
{
    const QFileInfo fi(dbPath);
    // The complete base name drops the last extension alone, so "a.b.DB" looks for "a.b.mb".
    const QString base = fi.completeBaseName();
    const QString lower = fi.absolutePath() + '/' + base + QStringLiteral(".mb");
    const QString upper = fi.absolutePath() + '/' + base + QStringLiteral(".MB");
    const QString found = ztext::findFileCaseInsensitive(fi.absolutePath(), base + QStringLiteral(".mb"));
    if (!found.isEmpty())
        return found;
    // Any capital in the suffix gives ".MB": both "DB" and "Db" do, "db" gives ".mb".
    return fi.suffix() == fi.suffix().toLower() ? lower : upper;
}

// The order matters: walkChain divides by the record and block sizes that readHeader has checked.
// The .MB is not opened here; readBlob does that at the first blob that needs it, so an error
// about it comes out of next().
ParadoxReader::ParadoxReader(const QString& dbPath) : path_(dbPath), fileName_(QFileInfo(dbPath).fileName())
{
    QFile f(dbPath);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("soubor nelze otevřít"));
    db_ = readWhole(f);
    readHeader();
    walkChain();
}

void ParadoxReader::CloseConverter::operator()(UConverter* c) const { ucnv_close(c); }

// Text of the table in its code page: a table of the 256 bytes for a single-byte page (the
// usual case, and fast), the page's converter for one of several bytes a character.
void ParadoxReader::useCodePage()
{
    // Code page 0 in the header is read as Windows-1250.
    const int page = codePage_ > 0 ? codePage_ : CodePage1250;
    std::unique_ptr<UConverter, CloseConverter> cnv(page == CodePage1250 ? nullptr : openCodePage(page));
    // Either `multiByte_` or `cp_` is filled, not both. decodeText must therefore look at
    // `multiByte_` before it indexes `cp_`.
    if (cnv && ucnv_getMaxCharSize(cnv.get()) > 1) {
        multiByte_ = std::move(cnv);
        return;
    }
    // The table takes all it needs from the converter, which closes when this method returns. An
    // unknown page passes null and gets Latin-1.
    cp_ = codePageTable(page, cnv.get());
}

// It does not return, and the checks in readHeader and walkChain count on that: the code after
// each one takes the condition as met.
void ParadoxReader::fail(const QString& detail) const
{
    throw ParadoxError(fileName_, detail);
}

void ParadoxReader::readHeader()
{
    const auto* h = reinterpret_cast<const uint8_t*>(db_.constData());
    const qint64 size = db_.size();
    // Covers the fixed offsets read before the version is known, the highest of them 0x39.
    if (size < 0x58)
        fail(QStringLiteral("hlavička je zkrácená"));
    recordSize_ = rd16(h);
    headerSize_ = rd16(h + 2);
    const int fileType = h[4];
    const int maxTableSize = h[5];
    version_ = h[0x39];
    if (fileType != 0 && fileType != 2)
        fail(QStringLiteral("neznámý druh souboru %1").arg(fileType));
    if (maxTableSize < 1 || maxTableSize > 32)
        fail(QStringLiteral("neplatná velikost bloku %1").arg(maxTableSize));
    if (version_ < 3 || version_ > 12)
        fail(QStringLiteral("neznámá verze %1").arg(version_));
    blockSize_ = maxTableSize * 1024;
    const bool level4 = version_ >= 5;
    const int descStart = level4 ? 0x78 : 0x58;
    // Must come before the reads at 0x5C and 0x6A. For version 5 and up it proves that the file
    // holds at least 0x78 bytes; the first size check proved just 0x58.
    if (headerSize_ < descStart || headerSize_ > size)
        fail(QStringLiteral("neplatná délka hlavičky"));
    if (level4 ? rd32(h + 0x5C) != 0 : rd32(h + 0x25) != 0)
        fail(QStringLiteral("tabulka je zašifrována (chráněna heslem)"));
    const int n = int16_t(rd16(h + 0x21));
    if (n < 1 || n > 255)
        fail(QStringLiteral("neplatný počet polí %1").arg(n));
    if (level4)
        codePage_ = rd16(h + 0x6A);
    // Set up before the field names are read, since decodeText needs the code page for them.
    useCodePage();
    autoInc_ = qint32(rd32(h + 0x49));
    // Each block starts with 6 bytes of its own, so a record has to fit in what is left. The lower
    // limit also keeps walkChain from dividing by zero.
    if (recordSize_ < 1 || recordSize_ > blockSize_ - 6)
        fail(QStringLiteral("neplatná délka záznamu %1").arg(recordSize_));

    // Descriptors, pointers, the table name, then the field names.
    qint64 pos = descStart;
    if (pos + 2 * n > headerSize_)
        fail(QStringLiteral("popis polí přesahuje hlavičku"));
    fields_.resize(n);
    int offset = 0;
    for (int i = 0; i < n; ++i) {
        PxField& fd = fields_[i];
        fd.type = h[pos + 2 * i];
        fd.size = h[pos + 2 * i + 1];
        switch (fd.type) {
        case PxAlpha: case PxBytes:
            if (fd.size < 1) fail(QStringLiteral("pole %1 má nulovou délku").arg(i + 1));
            fd.storage = fd.size; break;
        case PxDate: case PxLong: case PxTime: case PxAutoInc: fd.storage = 4; break;
        case PxShort: fd.storage = 2; break;
        case PxMoney: case PxNumber: case PxTimestamp: fd.storage = 8; break;
        case PxLogical: fd.storage = 1; break;
        // One sign byte and 16 bytes of two digits each, hence at most 32 decimal places.
        case PxBcd: fd.storage = 17;
            if (fd.size > 32) fail(QStringLiteral("pole %1: neplatný počet desetinných míst").arg(i + 1));
            break;
        case PxMemo: case PxBlob: case PxFmtMemo: case PxOle: case PxGraphic:
            // The last 10 bytes of a blob field are its tail. A shorter field would give readBlob
            // a negative leader length.
            if (fd.size < 10) fail(QStringLiteral("pole %1: neplatná délka pole typu blob").arg(i + 1));
            fd.storage = fd.size; break;
        default:
            fail(QStringLiteral("pole %1 má neznámý typ %2").arg(i + 1).arg(fd.type));
        }
        fd.offset = offset;
        offset += fd.storage;
    }
    // With the sum equal to the record length, every field lies inside its record, so next() and
    // decodeField check no field bounds again.
    if (offset != recordSize_)
        fail(QStringLiteral("délky polí (%1) neodpovídají délce záznamu (%2)").arg(offset).arg(recordSize_));
    // Skips two bytes a field for the descriptors, one pointer of 4 bytes, 4 more bytes a field,
    // and the table name. With 3 fields in version 7 that is 6 + 4 + 12 + 79 = 101, so the names
    // start at 120 + 101 = 221.
    pos += 2 * n + 4 + 4 * n + (version_ >= 12 ? 261 : 79);
    for (int i = 0; i < n; ++i) {
        qint64 end = pos;
        while (end < headerSize_ && h[end])
            ++end;
        // Also catches a `pos` that already lies past the header: the loop above then does not run
        // and `end` equals `pos`.
        if (end >= headerSize_)
            fail(QStringLiteral("jména polí přesahují hlavičku"));
        std::string name;
        decodeText(h + pos, int(end - pos), name);
        fields_[i].name = QString::fromStdString(name);
        pos = end + 1;
    }
}

void ParadoxReader::walkChain()
{
    const auto* h = reinterpret_cast<const uint8_t*>(db_.constData());
    // Other programs may leave the last block short of its full size: a block counts when it
    // begins inside the file, and what it holds is checked against the file's end below.
    const qint64 size = db_.size();
    // Rounded up, so a short last block counts. With a 2048-byte header, 4096-byte blocks and a
    // file of 7000 bytes it gives 2, the second block holding 856 bytes.
    const qint64 blocksInFile = (size - headerSize_ + blockSize_ - 1) / blockSize_;
    const int perBlock = (blockSize_ - 6) / recordSize_;
    // Block numbers start at 1 and 0 ends the chain, hence the extra entry.
    std::vector<bool> seen(size_t(blocksInFile) + 1, false);
    int block = rd16(h + 0x0E);
    // An empty table with no blocks may still name a first block; it is read as having no rows
    // instead of as damaged.
    if (rd32(h + 6) == 0 && blocksInFile == 0)
        block = 0;
    while (block != 0) {
        const qint64 off = headerSize_ + qint64(block - 1) * blockSize_;
        if (block > blocksInFile || off + 6 > size)
            fail(QStringLiteral("blok %1 leží za koncem souboru").arg(block));
        // Each block may be visited once, which also guarantees that the walk ends.
        if (seen[size_t(block)])
            fail(QStringLiteral("řetěz bloků je zacyklený (blok %1)").arg(block));
        seen[size_t(block)] = true;
        const uint8_t* b = h + off;
        // The block stores the offset of its last record from its first, negative when it is
        // empty. With 20-byte records, 40 means 3 records. The sign needs its own test because
        // division rounds toward zero: -10 / 20 + 1 would give 1.
        const int add = int16_t(rd16(b + 4));
        int count = add < 0 ? 0 : add / recordSize_ + 1;
        if (count > perBlock)
            count = perBlock;  // a bogus size in a damaged file
        // Checked for the whole block here, so next() can read any record without looking at the
        // file size.
        if (off + 6 + qint64(count) * recordSize_ > size)
            fail(QStringLiteral("záznam %1 bloku %2 leží za koncem souboru").arg((size - off - 6) / recordSize_ + 1).arg(block));
        blocks_.push_back({off + 6, count});
        recordCount_ += count;
        block = rd16(b);
    }
}

// Just the position moves back; the file's bytes and the checked block list stay in memory.
void ParadoxReader::rewind()
{
    blockPos_ = 0;
    recordPos_ = 0;
}

QList<ColumnDef> ParadoxReader::columns() const
{
    QList<ColumnDef> out;
    for (const PxField& f : fields_)
        out.append(columnOf(f));
    return out;
}

bool ParadoxReader::next(std::vector<Value>& row)
{
    // A loop and not a single step, because blocks with no records stay in the list and several
    // may follow each other. After the last row the position stays at the end, so further calls
    // return false until rewind().
    while (blockPos_ < blocks_.size() && recordPos_ >= blocks_[blockPos_].count) {
        ++blockPos_;
        recordPos_ = 0;
    }
    if (blockPos_ >= blocks_.size())
        return false;
    const auto* rec = reinterpret_cast<const uint8_t*>(db_.constData()) + blocks_[blockPos_].offset
                      + qint64(recordPos_) * recordSize_;
    ++recordPos_;
    // A row passed in again keeps its Values, so their strings can reuse the memory they hold.
    row.resize(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i)
        decodeField(fields_[i], rec + fields_[i].offset, row[i]);
    return true;
}

void ParadoxReader::decodeText(const uint8_t* p, int n, std::string& out) const
{
    // ASCII as it is, the rest through the code page.
    int ascii = 0;
    while (ascii < n && p[ascii] < 128)
        ++ascii;
    // One byte of 128 or more sends the whole text through the converter, from its start, since in
    // such pages a byte below 128 can be the second half of a character. Pure ASCII takes the
    // quick path below and never touches the empty `cp_`.
    if (multiByte_ && ascii < n) {
        std::vector<UChar> wide(size_t(n) + 1);
        UErrorCode e = U_ZERO_ERROR;
        ucnv_reset(multiByte_.get());
        const int32_t len = ucnv_toUChars(multiByte_.get(), wide.data(), int32_t(wide.size()), reinterpret_cast<const char*>(p), n, &e);
        // A failed conversion gives an empty text, not an error.
        out = QString::fromUtf16(reinterpret_cast<const char16_t*>(wide.data()), U_SUCCESS(e) ? len : 0).toStdString();
        return;
    }
    out.assign(reinterpret_cast<const char*>(p), size_t(ascii));
    // In Windows-1250, "caf" followed by E9 copies three bytes above and then adds C3 A9 from the
    // table.
    for (int i = ascii; i < n; ++i) {
        const uint8_t c = p[i];
        if (c < 128)
            out.push_back(char(c));
        else
            out += cp_[c];
    }
}

void ParadoxReader::decodeField(const PxField& f, const uint8_t* p, Value& v)
{
    // Just the type and the member that goes with it are set for each field; `i` and `f` may still
    // hold numbers of an earlier row, so a reader of the Value must go by its type.
    const auto setNull = [&v] { v.type = Value::Null; v.s.clear(); };
    switch (f.type) {
    case PxAlpha: {
        int n = 0;
        // A text that fills its field has no zero byte after it, so the field's length is the
        // second limit. An empty text cannot be told from NULL and reads as NULL.
        while (n < f.storage && p[n])
            ++n;
        if (n == 0)
            return setNull();
        v.type = Value::Text;
        decodeText(p, n, v.s);
        return;
    }
    case PxBytes:
        if (allZero(p, f.storage))
            return setNull();
        v.type = Value::Blob;
        // The full width is kept, trailing zero bytes included.
        v.s.assign(reinterpret_cast<const char*>(p), size_t(f.storage));
        return;
    case PxShort: case PxLong: case PxAutoInc: case PxDate: case PxTime: {
        if (allZero(p, f.storage))
            return setNull();
        const int64_t x = decodeInt(p, f.storage);
        if (f.type == PxDate) {
            v.type = Value::Float;
            // Day 730120 gives 36526, which is 2000-01-01 as a Delphi date.
            v.f = double(x - DelphiEpoch);
        } else if (f.type == PxTime) {
            v.type = Value::Float;
            // Milliseconds since midnight become a fraction of a day: 43200000 gives 0.5.
            v.f = double(x) / double(MsPerDay);
        } else {
            v.type = Value::Int;
            v.i = x;
        }
        return;
    }
    case PxMoney: case PxNumber:
        if (allZero(p, 8))
            return setNull();
        v.type = Value::Float;
        v.f = decodeDouble(p);
        return;
    case PxTimestamp: {
        if (allZero(p, 8))
            return setNull();
        const double ms = decodeDouble(p);
        // The day and the time are parted before the epoch is taken off. Rounding down keeps the
        // time part from being negative even for a negative count.
        const double day = std::floor(ms / double(MsPerDay));
        const double inDay = ms - day * double(MsPerDay);
        v.type = Value::Float;
        v.f = ztext::composeDateTime(day - double(DelphiEpoch), inDay / double(MsPerDay));
        return;
    }
    case PxLogical:
        if (p[0] == 0)
            return setNull();
        v.type = Value::Int;
        // 0x80 is false; any other byte but zero counts as true.
        v.i = p[0] == 0x80 ? 0 : 1;
        return;
    case PxBcd:
        // BCD marks a value with bit 0x40 of its first byte; with the bit clear the digits are not
        // looked at.
        if (!(p[0] & 0x40))
            return setNull();
        v.type = Value::Float;
        v.f = decodeBcd(p, f.size);
        return;
    default:
        // Just the five blob types get here, as readHeader refuses codes it does not know.
        readBlob(f, p, v);
        return;
    }
}

void ParadoxReader::readBlob(const PxField& f, const uint8_t* p, Value& v)
{
    // A blob field is a leader holding the data itself when it is short, then a tail with the
    // location and the length. With 50 bytes of storage, up to 40 bytes stay in the record.
    const int leader = f.storage - 10;
    const uint8_t* t = p + leader;
    const uint32_t loc = rd32(t);
    const uint32_t len = rd32(t + 4);
    if (len == 0) {
        v.type = Value::Null;
        v.s.clear();
        return;
    }
    const bool prefixed = f.type == PxGraphic || f.type == PxOle;
    const char* data = nullptr;
    size_t size = len;
    if (len <= uint32_t(leader)) {
        data = reinterpret_cast<const char*>(p);
        // A graphic kept in the record may or may not carry the prefix: take it off only when it is one.
        if (prefixed && len >= 8 && rd32(p) == 0x100 && rd32(p + 4) == len - 8) {
            data += 8;
            size -= 8;
        }
    } else {
        if (!mbLoaded_) {
            // Set before the file is opened, so a missing .MB is looked for once and not again for
            // each blob; `mb_` then stays empty and every blob that needs it raises the error
            // below.
            mbLoaded_ = true;
            mbPath_ = blobFilePath(path_);
            QFile mf(mbPath_);
            if (mf.open(QIODevice::ReadOnly))
                mb_ = readWhole(mf);
        }
        // It always throws, so the code after each check can rely on it. The error names the .MB,
        // not the .DB.
        const auto damaged = [&](const QString& what) {
            throw ParadoxError(QFileInfo(mbPath_).fileName(), QStringLiteral("%1 (pole %2)").arg(what, f.name));
        };
        if (mb_.isEmpty())
            damaged(QStringLiteral("soubor blobů chybí nebo je prázdný"));
        const auto* m = reinterpret_cast<const uint8_t*>(mb_.constData());
        const qint64 msize = mb_.size();
        // The low byte of the location is an entry number, the rest the offset of the block:
        // 0x2003 means entry 3 of the block at 0x2000.
        const qint64 off = loc & 0xFFFFFF00u;
        const int index = int(loc & 0xFF);
        // A whole 4096-byte block must lie in the file, which covers every header and entry read
        // below; the last entry, 63, ends at byte 332.
        if (off < 4096 || off + 4096 > msize)
            damaged(QStringLiteral("odkaz na blob mimo soubor"));
        const int type = m[off];
        if (type == 2) {
            if (index != 0xFF || rd32(m + off + 3) != len)
                damaged(QStringLiteral("délka blobu nesouhlasí"));
            // The block's own size, in units of 4096 bytes, must hold the 9-byte header and the
            // data. A blob of 10000 bytes needs 3 units, as 10009 is more than 8192.
            const qint64 units = rd16(m + off + 1);
            if (off + 9 + qint64(len) > msize || 9 + qint64(len) > units * 4096)
                damaged(QStringLiteral("blob přesahuje konec souboru"));
            data = reinterpret_cast<const char*>(m + off + 9);
        } else if (type == 3) {
            if (index > 63)
                damaged(QStringLiteral("neplatný odkaz na blob"));
            const uint8_t* e = m + off + 12 + 5 * index;
            const int chunks = e[1];
            const int last = e[4];
            // The length is counted in chunks of 16 bytes, the last one partly filled: 3 chunks
            // with 5 bytes in the last make 2 * 16 + 5 = 37. It has to match the length in the
            // record, which catches an entry that is free or used by another blob.
            if (e[0] == 0 || chunks == 0 || last == 0 || last > 16 || uint32_t((chunks - 1) * 16 + last) != len)
                damaged(QStringLiteral("délka blobu nesouhlasí"));
            const qint64 start = qint64(e[0]) * 16;
            if (start + len > 4096)
                damaged(QStringLiteral("blob přesahuje svůj blok"));
            data = reinterpret_cast<const char*>(m + off + start);
        } else {
            damaged(QStringLiteral("odkaz na blob do volného bloku"));
        }
        // In the .MB the 8-byte prefix is taken off without looking at its contents, unlike in the
        // record. A blob of exactly 8 bytes comes out as an empty Blob, not NULL.
        if (prefixed) {
            if (size < 8)
                damaged(QStringLiteral("obrázek bez záhlaví"));
            data += 8;
            size -= 8;
        }
    }
    // Just a plain memo is decoded to UTF-8; a formatted memo keeps its raw bytes.
    if (f.type == PxMemo) {
        v.type = Value::Text;
        decodeText(reinterpret_cast<const uint8_t*>(data), int(size), v.s);
    } else {
        v.type = Value::Blob;
        v.s.assign(data, size);
    }
}

}  // namespace zdb::px
