/*
 * Keeps fixed-size records in one flat byte array and orders them through FIndex, so an insert or
 * delete shifts offsets and the records stay where they are. FPtr points at the descendant's
 * fields, which serve as the working record: load copies a slot into them, store copies them back
 * and refreshes the slot's cached order key. Posting and key lookups both go through search, a
 * binary search over those cached keys. Define has to run first, since it sets the sizes from
 * which every offset is computed. Append only moves the cursor one past the last record, and that
 * position is what makes Post insert instead of overwrite.
 */
#include "store/SortList.h"

#include "platform/text/Text.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>

// --- Key values ---------------------------------------------------------------------------

namespace {

template <class T>
QByteArray rawBytes(const T& v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

// Builds the same bytes a TShortString starts with, so the result can be compared with a stored
// key: "abc" becomes 3, 'a', 'b', 'c'. Text beyond 255 characters is cut, because the length has
// to fit in one byte.
QByteArray shortText(const QByteArray& ansi)
{
    const int n = ansi.size() < 255 ? static_cast<int>(ansi.size()) : 255;
    QByteArray b;
    b.reserve(n + 1);
    b.append(static_cast<char>(n));
    b.append(ansi.constData(), n);
    return b;
}

}  // namespace

TKlicHodnota::TKlicHodnota(int v) : bytes_(rawBytes(static_cast<int32_t>(v))) {}
TKlicHodnota::TKlicHodnota(bool v) : bytes_(1, v ? char(1) : char(0)) {}
TKlicHodnota::TKlicHodnota(char v) : bytes_(1, v) {}
TKlicHodnota::TKlicHodnota(double v) : bytes_(rawBytes(v)) {}
TKlicHodnota::TKlicHodnota(TCurrency v) : bytes_(rawBytes(v.Raw)) {}
TKlicHodnota::TKlicHodnota(const QString& text) : bytes_(shortText(ztext::toCp1250(text))), text_(true) {}
TKlicHodnota::TKlicHodnota(const char* text)
    : bytes_(shortText(ztext::toCp1250(QString::fromUtf8(text)))), text_(true)
{
}

QByteArray SortListAnsi(const QString& text)
{
    return ztext::toCp1250(text);
}

QString SortListFromAnsi(const char* data, int size)
{
    return ztext::fromCp1250(QByteArray(data, size));
}

// --- Key order ----------------------------------------------------------------------------

namespace {

const char kKeyViolation[] = "Key violation !";
const char kPastEnd[] = "Past End of File !";
const char kParamsMissing[] = "Some Find parameters missing.";
const char kTooManyParams[] = "Too many Find parameters.";

// The collator is opened on first use and kept for the life of the program. A null result is
// remembered too; orderKey then orders by the raw key bytes alone.
UCollator* czechCollator()
{
    static UCollator* const collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("cs_CZ", &status);
        if (U_FAILURE(status)) {
            if (c)
                ucol_close(c);
            return static_cast<UCollator*>(nullptr);
        }
        // Tertiary strength: letter case counts.
        ucol_setStrength(c, UCOL_TERTIARY);
        return c;
    }();
    return collator;
}

}  // namespace

// The collation key of the key bytes read as Windows-1250 text, followed by the bytes
// themselves: comparing two of these as byte strings orders by the Czech text order and
// tells apart keys that the collation holds equal (control characters, zero bytes).
std::string TSortList::orderKey(const uint8_t* key) const
{
    std::string out;
    // A list without a key gives every record the same empty order key, which is why Post and
    // AppendMany skip their duplicate checks when FISize is 0.
    if (FISize == 0)
        return out;
    if (UCollator* c = czechCollator()) {
        const QString text = ztext::fromCp1250(QByteArray::fromRawData(reinterpret_cast<const char*>(key), FISize));
        uint8_t buf[512];
        const auto* u = reinterpret_cast<const UChar*>(text.utf16());
        const int32_t n = ucol_getSortKey(c, u, static_cast<int32_t>(text.size()), buf, sizeof buf);
        // ICU returns the length it needs even when the buffer is too small, so a long key is
        // produced by a second call into a string of exactly that size. The sort key ends with a
        // zero byte and has no other, so the raw bytes appended below decide only between equal
        // collation keys.
        if (n > static_cast<int32_t>(sizeof buf)) {
            out.resize(static_cast<size_t>(n));
            ucol_getSortKey(c, u, static_cast<int32_t>(text.size()), reinterpret_cast<uint8_t*>(out.data()), n);
        } else if (n > 0) {
            out.assign(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
        }
    }
    out.append(reinterpret_cast<const char*>(key), FISize);
    return out;
}

// --- The list -----------------------------------------------------------------------------

TSortList::TSortList() = default;

TSortList::~TSortList() = default;

// The sizes come from the distances between the three addresses. For the TKody example in the
// header the key is 4 bytes and the record 8, and a slot takes 9 with its length byte. The key
// limit of 254 leaves room for FISize2, which is one more and must still fit in a byte.
void TSortList::Define(void* first, const void* nonIndex, const void* endMark)
{
    auto* start = static_cast<uint8_t*>(first);
    const auto keyLen = static_cast<const uint8_t*>(nonIndex) - start;
    const auto recLen = static_cast<const uint8_t*>(endMark) - start;
    if (keyLen < 0 || recLen < keyLen || keyLen > 254)
        throw std::invalid_argument("TSortList::Define: the key must lie inside the record and be at most 254 bytes");
    // Slot offsets are multiples of the slot length, so records stored under another layout could
    // not be found again and are dropped.
    if (FRecordCount > 0 && (recLen != FSize || keyLen != FISize))
        EmptyTable();
    FPtr = start;
    FSize = static_cast<int>(recLen);
    FSize2 = FSize + 1;
    FISize = static_cast<uint8_t>(keyLen);
    FISize2 = static_cast<uint8_t>(FISize + 1);
    std::memset(FPtr, 0, static_cast<size_t>(FSize));
}

void TSortList::load(int position)
{
    const int off = FIndex[static_cast<size_t>(position - 1)];
    std::memcpy(FPtr, FData.data() + off + 1, static_cast<size_t>(FSize));
}

// Writes the fields into the slot and recomputes its order key but leaves FIndex alone. The caller
// must therefore have placed the slot where this key belongs.
void TSortList::store(int offset)
{
    FData[static_cast<size_t>(offset)] = FISize;
    std::memcpy(FData.data() + offset + 1, FPtr, static_cast<size_t>(FSize));
    orderKeys_[static_cast<size_t>(offset / FSize2)] = orderKey(FPtr);
}

// On a miss, position is where the key would have to be inserted, from 1 to FRecordCount + 1. With
// keys B, D, F and a search for E, mid 2 moves lo to 3, mid 3 moves hi to 2, and position is 3.
// FBoF and FEoF are overwritten as a side effect, so callers set them again afterwards.
bool TSortList::search(const std::string& key, int& position)
{
    int lo = 1;
    int hi = FRecordCount;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const std::string& k = orderKeys_[static_cast<size_t>(FIndex[static_cast<size_t>(mid - 1)] / FSize2)];
        const int c = k.compare(key);
        if (c == 0) {
            lo = mid;
            found = true;
            break;
        }
        if (c > 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    position = lo;
    FBoF = position == 1;
    FEoF = position == FRecordCount;
    return found;
}

void TSortList::insertAt(int position)
{
    int offset;
    if (FRecordCount < MaxRecordCount) {
        offset = FIndex[static_cast<size_t>(FRecordCount)];  // a parked free slot
    } else {
        offset = MaxRecordCount * FSize2;
        FData.resize(FData.size() + static_cast<size_t>(FSize2));
        FIndex.push_back(0);
        orderKeys_.emplace_back();
        ++MaxRecordCount;
    }
    Temp = offset;
    // The shift overwrites the entry just past the last record, which held the parked slot; its
    // offset therefore has to be read before this loop.
    for (int i = FRecordCount; i >= position; --i)
        FIndex[static_cast<size_t>(i)] = FIndex[static_cast<size_t>(i - 1)];
    FIndex[static_cast<size_t>(position - 1)] = offset;
    ++FRecordCount;
    store(offset);
    FRecNo = position;
}

// Reserves no slot: the new record exists only in the zeroed fields until Post, and Cancel can
// drop it by moving the cursor back.
void TSortList::Append()
{
    FRecNo = FRecordCount + 1;
    FBoF = false;
    FEoF = true;
    if (FPtr)
        std::memset(FPtr, 0, static_cast<size_t>(FSize));
}

// Only checks that the cursor is on a stored record, since the fields already hold it. An empty
// list and a pending Append both fail here, because FRecNo is then FRecordCount + 1.
void TSortList::Edit()
{
    if (FRecNo > FRecordCount)
        throw std::runtime_error(kPastEnd);
}

void TSortList::Post()
{
    if (!FPtr)
        return;
    if (FRecNo <= FRecordCount) {
        // An existing record is written back in place; its key must not have changed.
        store(FIndex[static_cast<size_t>(FRecNo - 1)]);
        return;
    }
    // Without a key the records simply keep the order in which they were posted.
    if (FISize == 0) {
        insertAt(FRecordCount + 1);
    } else {
        int position = 1;
        if (search(orderKey(FPtr), position)) {
            // On a duplicate the cursor moves to the record that already has the key, while the
            // fields still hold the rejected values.
            FRecNo = position;
            throw std::runtime_error(kKeyViolation);
        }
        insertAt(position);
    }
    FBoF = FRecNo == 1;
    FEoF = false;
}

// On a stored record this rereads the fields and so undoes unposted changes. After Append it
// returns to the last record, or to the empty state when there is none.
void TSortList::Cancel()
{
    if (FRecNo <= FRecordCount) {
        load(FRecNo);
        return;
    }
    if (FRecordCount > 0) {
        FRecNo = FRecordCount;
        load(FRecNo);
        FEoF = true;
    } else {
        FRecNo = 1;
        FBoF = true;
        FEoF = true;
    }
}

// The freed offset moves behind the last used entry of FIndex, so FIndex keeps listing each
// allocated slot exactly once and insertAt can reuse it. Deleting the sole record empties the
// store instead, and the fields then keep their old values.
void TSortList::Delete()
{
    if (FRecordCount == 0 || FRecNo < 1 || FRecNo > FRecordCount)
        return;
    if (FRecordCount == 1) {
        EmptyTable();
        return;
    }
    const int offset = FIndex[static_cast<size_t>(FRecNo - 1)];
    Temp = offset;
    FData[static_cast<size_t>(offset)] = FISize2;  // free
    for (int i = FRecNo - 1; i < FRecordCount - 1; ++i)
        FIndex[static_cast<size_t>(i)] = FIndex[static_cast<size_t>(i + 1)];
    FIndex[static_cast<size_t>(FRecordCount - 1)] = offset;  // parked for reuse
    orderKeys_[static_cast<size_t>(offset / FSize2)].clear();
    --FRecordCount;
    if (FRecNo > FRecordCount) {
        FRecNo = FRecordCount;
        FEoF = true;
    }
    // The cursor now stands on the following record; load it so the fields match.
    load(FRecNo);
}

int TSortList::AppendMany(int count, const std::function<void(uint8_t* record, int i)>& fill)
{
    // The batch goes into new slots at the end, even when parked ones exist, so record i sits in
    // slot base + i and a rejected tail can be cut off in one step. The pointer given to fill
    // leads into FData, so fill must not add records to this list.
    if (!FPtr || count <= 0)
        return 0;
    const size_t base = static_cast<size_t>(MaxRecordCount);
    const size_t slot = static_cast<size_t>(FSize2);
    FData.resize(FData.size() + static_cast<size_t>(count) * slot);  // zeroed
    orderKeys_.resize(base + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        uint8_t* p = FData.data() + (base + static_cast<size_t>(i)) * slot;
        p[0] = FISize;
        fill(p + 1, i);
        orderKeys_[base + static_cast<size_t>(i)] = orderKey(p + 1);
    }
    // The first record (in batch order) that repeats a key ends the load.
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<size_t>(i)] = i;
    auto keyOf = [this, base](int i) -> const std::string& { return orderKeys_[base + static_cast<size_t>(i)]; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keyOf(a) < keyOf(b); });
    int taken = count;
    // Equal keys are neighbours after the sort, and the higher batch number of such a pair is the
    // repeat. For keys A, B, A, B the repeats are 2 and 3, so taken becomes 2 and records 0 and 1
    // stay.
    for (size_t j = 1; FISize > 0 && j < order.size(); ++j)
        if (keyOf(order[j]) == keyOf(order[j - 1]))
            taken = std::min(taken, std::max(order[j], order[j - 1]));
    if (FISize > 0 && FRecordCount > 0) {
        int position = 0;
        for (int i = 0; i < taken; ++i)
            if (search(keyOf(i), position))
                taken = i;
    }
    FData.resize((base + static_cast<size_t>(taken)) * slot);
    orderKeys_.resize(base + static_cast<size_t>(taken));
    // One merge of the list's order with the batch's.
    std::vector<int> added;
    added.reserve(static_cast<size_t>(taken));
    for (int i : order)
        if (i < taken)
            added.push_back(static_cast<int>((base + static_cast<size_t>(i)) * slot));
    auto bySlotKey = [this](int a, int b) { return orderKeys_[static_cast<size_t>(a / FSize2)] < orderKeys_[static_cast<size_t>(b / FSize2)]; };
    std::vector<int> index;
    index.reserve(FIndex.size() + added.size());
    // On equal keys the merge puts existing records first and the stable sort keeps batch order,
    // so a keyless list grows at its end just as with Post.
    std::merge(FIndex.begin(), FIndex.begin() + FRecordCount, added.begin(), added.end(), std::back_inserter(index), bySlotKey);
    index.insert(index.end(), FIndex.begin() + FRecordCount, FIndex.end());  // parked free slots
    FIndex = std::move(index);
    MaxRecordCount += taken;
    FRecordCount += taken;
    First();
    return taken;
}

void TSortList::EmptyTable()
{
    if (FRecordCount == 0 && MaxRecordCount == 0)
        return;
    FData.clear();
    FIndex.clear();
    orderKeys_.clear();
    MaxRecordCount = 0;
    FRecordCount = 0;
    FRecNo = 1;
    FBoF = true;
    FEoF = true;
}

void TSortList::First()
{
    FRecNo = 1;
    FBoF = true;
    if (FRecordCount > 0) {
        load(1);
        FEoF = false;
    } else {
        FEoF = true;
    }
}

void TSortList::Last()
{
    FEoF = true;
    if (FRecordCount > 0) {
        FRecNo = FRecordCount;
        FBoF = false;
        load(FRecNo);
    } else {
        FRecNo = 1;
        FBoF = true;
    }
}

// On the last record the cursor stays and only FEoF is set, so a loop that runs from First until
// Eof handles that record before it ends.
void TSortList::Next()
{
    if (FRecNo < FRecordCount) {
        ++FRecNo;
        load(FRecNo);
        FBoF = false;
    } else {
        FEoF = true;
    }
}

void TSortList::Prior()
{
    // The second condition also admits the position after Append: with 3 records FRecNo is 4, and
    // the step back loads record 3.
    if (FRecNo >= 2 && FRecNo - 1 <= FRecordCount) {
        --FRecNo;
        load(FRecNo);
        FEoF = false;
    } else {
        FBoF = true;
    }
}

// The flags report overshooting, not arrival. From record 8 of 10, Move(2) lands on 10 with FEoF
// false, while Move(5) is held at 10 with FEoF true.
void TSortList::Move(int n)
{
    long long pos = static_cast<long long>(FRecNo) + n;
    if (pos > FRecordCount) {
        pos = FRecordCount;
        FEoF = true;
    } else {
        FEoF = false;
    }
    if (pos <= 0) {
        pos = 1;
        FBoF = true;
    } else {
        FBoF = false;
    }
    FRecNo = static_cast<int>(pos);
    if (FRecordCount > 0)
        load(FRecNo);
}

bool TSortList::FindKey(std::initializer_list<TKlicHodnota> values)
{
    return findKey(values, true);
}

bool TSortList::SeekKey(std::initializer_list<TKlicHodnota> values)
{
    return findKey(values, false);
}

int TSortList::CurrentSlot() const
{
    if (FRecNo < 1 || FRecNo > FRecordCount)
        return -1;
    return FIndex[static_cast<size_t>(FRecNo - 1)] / FSize2;
}

// Joins the values into key bytes, so they must come in field order and with the field types. Just
// a final text may be shorter than its field; a text before other values has to fill its field, or
// the following bytes would be misplaced.
bool TSortList::findKey(std::initializer_list<TKlicHodnota> values, bool loadRecord)
{
    QByteArray key;
    bool lastIsText = false;
    for (const TKlicHodnota& v : values) {
        key += v.bytes();
        lastIsText = v.isText();
    }
    if (key.size() > FISize + 1)
        throw std::runtime_error(kTooManyParams);
    if (key.size() < FISize) {
        if (!lastIsText)
            throw std::runtime_error(kParamsMissing);
        // Zero padding matches what TShortString::set leaves behind its text. For a key of
        // string[5], which is 6 bytes, "ab" gives 3 bytes and gets 3 zeros.
        key.append(QByteArray(FISize - key.size(), '\0'));
    }
    key.truncate(FISize);

    const int savedRecNo = FRecNo;
    const bool savedBoF = FBoF;
    const bool savedEoF = FEoF;
    int position = 1;
    if (search(orderKey(reinterpret_cast<const uint8_t*>(key.constData())), position)) {
        FRecNo = position;
        if (loadRecord)
            load(FRecNo);
        FBoF = false;
        FEoF = false;
        return true;
    }
    // search has changed the flags, so a miss puts them back and the caller's cursor is as it was
    // before the call.
    FRecNo = savedRecNo;
    FBoF = savedBoF;
    FEoF = savedEoF;
    return false;
}
