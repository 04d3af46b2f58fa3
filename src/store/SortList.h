#pragma once
// A small in-memory table of fixed-size records kept in key order, with a dataset-like
// cursor. A descendant declares its record as plain fields after the base, ending with a
// one-byte end mark `z_z`, and calls Define once:
//
//     struct TKody : TSortList {
//         int32_t Kod = 0;          // key
//         int32_t NovyKod = 0;
//         uint8_t z_z = 0;
//         TKody() { Define(&Kod, &NovyKod, &z_z); }
//     };
//
// Those fields are the current record: moving the cursor copies a stored record into them,
// Post copies them into the store. Keys are compared as Windows-1250 texts in Czech order
// (case-sensitive), ties broken by their bytes, so equal keys are exactly equal bytes.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// A Delphi currency value (the amount times 10000) as a FindKey value.
struct TCurrency {
    int64_t Raw = 0;
};

// One value of a FindKey key: an integer as 4 bytes (least significant first), a Boolean or
// a character as 1 byte, a double as 8 bytes, a currency as 8 bytes, a text as its length
// byte followed by its Windows-1250 characters.
class TKlicHodnota {
public:
    TKlicHodnota(int v);
    TKlicHodnota(bool v);
    TKlicHodnota(char v);
    TKlicHodnota(double v);
    TKlicHodnota(TCurrency v);
    TKlicHodnota(const QString& text);
    TKlicHodnota(const char* text);  // UTF-8

    bool isText() const { return text_; }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    bool text_ = false;
};

// A Delphi short string string[N] inside a record: a length byte and N characters.
template <int N>
struct TShortString {
    static_assert(N >= 1 && N <= 255);
    uint8_t Len = 0;
    char Data[N] = {};

    void set(const QString& text);
    QString str() const;
};

class TSortList {
public:
    TSortList();
    virtual ~TSortList();
    TSortList(const TSortList&) = delete;
    TSortList& operator=(const TSortList&) = delete;

    // `first` is the descendant's first record field; the key covers the bytes up to
    // `nonIndex` (none when equal to `first`), the record the bytes up to `endMark`.
    void Define(void* first, const void* nonIndex, const void* endMark);

    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void EmptyTable();
    void First();
    void Last();
    void Next();
    void Prior();
    void Move(int n);
    bool FindKey(std::initializer_list<TKlicHodnota> values);

    // In-place access, for runs that change many records: they work on the stored bytes and
    // skip the copy of the record into the fields. Key bytes must not be changed.
    // FindKey without loading the record into the fields.
    bool SeekKey(std::initializer_list<TKlicHodnota> values);
    // Slot of the record at the current position (-1 when there is none); a slot stays the
    // record's as long as the record exists.
    int CurrentSlot() const;
    // The stored record of a slot; the pointer holds until the next new record is posted.
    uint8_t* SlotRecord(int slot) { return FData.data() + static_cast<size_t>(slot) * FSize2 + 1; }

    // Bulk load: `fill(record, i)` writes record i (RecordSize() bytes, zeroed before) for
    // i = 0 .. count - 1, and the list is ordered once at the end instead of per record. The
    // load stops before the first record whose key is already in the list or repeats an earlier
    // record of the batch; returns how many records were taken. The cursor is on the first.
    int AppendMany(int count, const std::function<void(uint8_t* record, int i)>& fill);

    // The stored record at a 1-based position in key order, without moving the cursor or
    // loading it into the fields (nullptr outside the list).
    const uint8_t* RecordAt(int position) const
    {
        if (position < 1 || position > FRecordCount)
            return nullptr;
        return FData.data() + FIndex[static_cast<size_t>(position - 1)] + 1;
    }

    int RecordCount() const { return FRecordCount; }
    int RecNo() const { return FRecNo; }
    bool Bof() const { return FBoF; }
    bool Eof() const { return FEoF; }
    int KeySize() const { return FISize; }
    int RecordSize() const { return FSize; }

    // Cursor state; read it, do not write it.
    int FRecordCount = 0;
    int FRecNo = 1;  // 1-based position in key order
    bool FBoF = true;
    bool FEoF = true;

protected:
    int Temp = 0;             // offset of the slot being inserted or freed
    uint8_t* FPtr = nullptr;  // the descendant's first record field
    int MaxRecordCount = 0;   // slots allocated
    std::vector<int> FIndex;  // per position the slot offset in FData; freed slots parked after the last
    std::vector<uint8_t> FData;  // slots: a length byte then the record
    uint8_t FISize = 0;       // key length
    uint8_t FISize2 = 1;      // length byte of a free slot
    int FSize2 = 1;           // slot length
    int FSize = 0;            // record length

private:
    std::string orderKey(const uint8_t* key) const;
    bool search(const std::string& key, int& position);
    void load(int position);
    void store(int offset);
    void insertAt(int position);
    bool findKey(std::initializer_list<TKlicHodnota> values, bool loadRecord);

    std::vector<std::string> orderKeys_;  // per slot: collation key, then the key bytes
};

// --- TShortString -------------------------------------------------------------------------

QByteArray SortListAnsi(const QString& text);
QString SortListFromAnsi(const char* data, int size);

template <int N>
void TShortString<N>::set(const QString& text)
{
    const QByteArray b = SortListAnsi(text);
    Len = static_cast<uint8_t>(b.size() < N ? b.size() : N);
    for (int i = 0; i < N; ++i)
        Data[i] = i < Len ? b[i] : '\0';
}

template <int N>
QString TShortString<N>::str() const
{
    return SortListFromAnsi(Data, Len < N ? Len : N);
}
