#pragma once
// Paradox table files (.DB with its .MB blob file), as pack files carry them: our own reader
// and writer. The reader distrusts every count and pointer of a file, so a damaged file gives
// a ParadoxError naming it, never a crash or a read outside the file.
#include "platform/db/Error.h"
#include "platform/db/Schema.h"
#include "platform/db/Value.h"
#include "platform/db/paradox/Pieces.h"

#include <QByteArray>
#include <QIODevice>
#include <QSet>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

struct UConverter;

namespace zdb {
class Database;
}

namespace zdb::px {

// Field type codes of the descriptor.
enum PxType : uint8_t {
    PxAlpha = 0x01, PxDate = 0x02, PxShort = 0x03, PxLong = 0x04, PxMoney = 0x05,
    PxNumber = 0x06, PxLogical = 0x09, PxMemo = 0x0C, PxBlob = 0x0D, PxFmtMemo = 0x0E,
    PxOle = 0x0F, PxGraphic = 0x10, PxTime = 0x14, PxTimestamp = 0x15, PxAutoInc = 0x16,
    PxBcd = 0x17, PxBytes = 0x18
};

struct PxField {
    QString name;
    uint8_t type = PxAlpha;
    uint8_t size = 0;  // the descriptor's size byte (decimal places for BCD)
    int storage = 0;   // bytes in the record
    int offset = 0;    // within the record
    bool isBlob() const;
};

// A damaged, encrypted or unreadable table file. The message names the file.
class ParadoxError : public DbError {
public:
    ParadoxError(const QString& file, const QString& detail);
    QString file() const { return file_; }
    QString detail() const { return detail_; }
private:
    QString file_;
    QString detail_;
};

// The table column a Paradox field reads into, and the field a column writes as.
ColumnDef columnOf(const PxField& f);
PxField fieldOf(const ColumnDef& c);

// Code page number of Windows-1250, the one the program writes.
inline constexpr int CodePage1250 = 1250;

// Text as pack files carry it: Windows-1250 (every installation reads it). A letter the code page
// lacks is written in its closest form (ñ as n, ø as o, Æ as AE), a character with none as "?".
// False when the text could not be written as it is.
bool encodePackText(const QString& text, QByteArray& out);

// A text that a file could not hold as it is, and what the file holds instead.
struct TextChange {
    QString text, written;
};
// Such texts, each once, in the order met.
class TextChanges {
public:
    void add(const QString& text, const QString& written);
    void add(const TextChanges& other);
    const std::vector<TextChange>& list() const { return list_; }
    bool empty() const { return list_.empty(); }

private:
    std::vector<TextChange> list_;
    QSet<QString> seen_;
};

class ParadoxReader {
public:
    // Reads and checks the .DB (and, when the table has blob fields, its .MB next to it, the
    // extension in either case). Raises ParadoxError.
    explicit ParadoxReader(const QString& dbPath);

    const std::vector<PxField>& fields() const { return fields_; }
    QList<ColumnDef> columns() const;
    int codePage() const { return codePage_; }
    int version() const { return version_; }
    // Rows found by walking the block chain (the header's count is not trusted).
    qint64 recordCount() const { return recordCount_; }
    // The header's autoincrement counter: the highest value the table has given out.
    qint32 autoIncrement() const { return autoInc_; }
    QString fileName() const { return fileName_; }

    // Rows in chain order: one Value per field (text as UTF-8, dates and times as Delphi day
    // numbers, logicals 0/1, blobs as bytes). False after the last row.
    bool next(std::vector<Value>& row);
    void rewind();

private:
    void readHeader();
    void useCodePage();
    void walkChain();
    void decodeField(const PxField& f, const uint8_t* p, Value& v);
    void readBlob(const PxField& f, const uint8_t* p, Value& v);
    void decodeText(const uint8_t* p, int n, std::string& out) const;
    [[noreturn]] void fail(const QString& detail) const;

    QString path_, fileName_, mbPath_;
    QByteArray db_, mb_;
    bool mbLoaded_ = false;
    std::vector<PxField> fields_;
    int recordSize_ = 0, headerSize_ = 0, blockSize_ = 0, version_ = 0, codePage_ = CodePage1250;
    qint32 autoInc_ = 0;
    struct Block { qint64 offset; int count; };
    std::vector<Block> blocks_;
    qint64 recordCount_ = 0;
    size_t blockPos_ = 0;
    int recordPos_ = 0;
    std::vector<std::string> cp_;  // UTF-8 of each byte of a single-byte code page
    // A code page of more than one byte a character is decoded by its converter instead.
    struct CloseConverter {
        void operator()(UConverter* c) const;
    };
    std::unique_ptr<UConverter, CloseConverter> multiByte_;
};

// Writes an unkeyed table: header, full blocks of records and, with blob fields, the .MB.
// Text in Windows-1250 with the Czech ANSI sort order. The records are kept in memory until
// the files are made, so a writer may collect rows long before it knows where they go.
class ParadoxWriter {
public:
    // Raises ParadoxError when the fields do not make a table (none, too many, a record
    // larger than the largest block, a name that does not fit). `dbPath` names the file (its
    // header carries the file name); only finish() writes to it.
    ParadoxWriter(const QString& dbPath, const QList<ColumnDef>& columns);
    // One row, a Value per column. Raises DbError(BadValue) on a number out of the field's range.
    void addRow(std::span<const Value> row);
    void addRow(std::initializer_list<Value> row) { addRow(std::span<const Value>(row.begin(), row.size())); }
    // Writes the files; raises ParadoxError when they cannot be written.
    void finish();
    // The .DB's bytes and, with blob fields, the .MB's (empty without), as finish() writes them.
    struct Files {
        QByteArray db, mb;
    };
    Files files() const;
    // The .DB's size, and the .DB written to `to` without a copy of it in memory (false when
    // the device refuses a write).
    qint64 fileSize() const;
    bool writeTo(QIODevice& to) const;
    QByteArray blobFile() const;
    // The .MB written to `to` the same way (nothing without blob fields).
    bool writeBlobsTo(QIODevice& to) const;
    qint64 rowCount() const { return rows_; }
    bool hasBlobs() const { return hasBlobs_; }
    // The autoincrement counter the table had (the highest value it gave out, rows deleted since
    // included): the header keeps it unless a row written holds a higher value, so that a peer
    // adding rows never gives out the value of a deleted row again.
    void keepAutoIncrement(qint64 counter);
    // The texts the file could not hold as they are (see encodePackText).
    const TextChanges& changedTexts() const { return changes_; }

private:
    qint64 blockCount() const;
    QByteArray header(qint64 blocks) const;
    QByteArray lastBlock() const;
    template <class F>
    bool forEachBlocks(F f) const;
    void encodeField(const PxField& f, const Value& v, uint8_t* p);
    void encodeConverted(const PxField& f, const Value& v, uint8_t* p);
    std::string_view storedBytes(const Value& v, bool text, QByteArray& converted);
    void writeBlob(const PxField& f, const Value& v, uint8_t* p);
    uint8_t* growMb(qint64 size);
    quint32 storeInMb(const char* data, qint64 size, bool prefixed);

    QString path_;
    std::vector<PxField> fields_;
    int recordSize_ = 0, blockSize_ = 0, perBlock_ = 0, sizeCode_ = 2;
    bool hasBlobs_ = false;
    // The fields grouped by how their usual values are encoded, each group's fields in one run
    // (groups in the order their first field comes): a row then takes a few loops whose branches
    // the processor foresees, instead of a branch of many ways for every field.
    enum RunKind : uint8_t { RunShort, RunLong, RunLogical, RunDouble, RunDate, RunTime, RunText, RunBytes, RunOther };
    struct Slot {
        int field, offset, storage;
    };
    struct Run {
        RunKind kind;
        std::vector<Slot> places;
    };
    std::vector<Run> runs_;
    void encodeRuns(const Value* row, uint8_t* p);
    // The data blocks, records in place, each block whole in one piece; the last one begun.
    Pieces records_;
    uint8_t* block_ = nullptr;
    qint64 rows_ = 0;
    qint32 autoInc_ = 0;
    TextChanges changes_;
    // The blob file: a block stays where it was put while it is filled.
    Pieces mb_{4096};
    qint64 subBlock_ = -1;  // offset of the sub-allocated block being filled
    uint8_t* subBlockData_ = nullptr;
    int subEntry_ = 0, subChunk_ = 0;
};

// The .MB path that belongs to a .DB path (an existing file in any case of the extension, else
// the extension in the .DB's case).
QString blobFilePath(const QString& dbPath);

// Reads the table file into `table` of `db`, matching columns by name ignoring case (columns
// that only one side has are left), and gives an autoincrement column the file's counter when
// it is ahead of the table's; one transaction, or the caller's when one is open. Returns
// the rows loaded. Raises ParadoxError for a damaged file, DbError for a database failure;
// nothing is loaded then (inside the caller's transaction: once the caller rolls back).
qint64 loadIntoTable(Database& db, const QString& table, ParadoxReader& reader);
// Writes the rows of `table` (every column but the layer's hidden row id) as a Paradox table
// file at `path`, with the autoincrement counter the table has. Returns the rows written;
// `changed` gets the texts the file could not hold as they are.
qint64 saveFromTable(Database& db, const QString& table, const QString& path, TextChanges* changed = nullptr);

}  // namespace zdb::px
