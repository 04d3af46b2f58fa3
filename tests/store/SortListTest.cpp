#include "store/SortList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Keyed by a team code and a competition code.
struct TDvojice : TSortList {
    int32_t Kod = 0;
    int32_t Soutez = 0;
    int32_t Zapasu = 0;
    uint8_t z_z = 0;
    explicit TDvojice(bool dvaKlice) { Define(&Kod, dvaKlice ? static_cast<void*>(&Zapasu) : &Soutez, &z_z); }
};

// Exposes the slot count for the test of slot reuse.
struct TDvojiceSloty : TDvojice {
    TDvojiceSloty() : TDvojice(false) {}
    int slotCount() const { return MaxRecordCount; }
};

// Keyed by a short text.
struct TJmena : TSortList {
    TShortString<10> Jmeno;
    int32_t Hodnota = 0;
    uint8_t z_z = 0;
    TJmena() { Define(&Jmeno, &Hodnota, &z_z); }
    void add(const QString& jmeno, int hodnota)
    {
        Append();
        Jmeno.set(jmeno);
        Hodnota = hodnota;
        Post();
    }
    std::vector<QString> all()
    {
        std::vector<QString> out;
        for (First(); !FEoF; Next())
            out.push_back(Jmeno.str());
        return out;
    }
};

// No key: append order.
struct TBezKlice : TSortList {
    int32_t Hodnota = 0;
    uint8_t z_z = 0;
    TBezKlice() { Define(&Hodnota, &Hodnota, &z_z); }
};

std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

TEST(SortList, SecondPostOfAKeyIsAKeyViolation)
{
    TDvojice l(false);
    l.Append();
    l.Kod = 5;
    l.Zapasu = 1;
    l.Post();
    l.Append();
    l.Kod = 5;
    l.Zapasu = 2;
    EXPECT_EQ(errorOf([&] { l.Post(); }), "Key violation !");
    EXPECT_EQ(l.RecordCount(), 1);
    EXPECT_EQ(l.FRecNo, 1);  // the cursor stands on the existing record
    l.First();
    EXPECT_EQ(l.Zapasu, 1);
}

TEST(SortList, KeysAreFoundAndWalkedInOneOrder)
{
    TDvojice l(true);
    const int codes[][2] = {{300, 1}, {5, 2}, {5, 1}, {70000, 9}, {1, 1}, {256, 3}, {-1, 0}};
    for (const auto& c : codes) {
        l.Append();
        l.Kod = c[0];
        l.Soutez = c[1];
        l.Zapasu = c[0] * 10 + c[1];
        l.Post();
    }
    ASSERT_EQ(l.RecordCount(), 7);
    for (const auto& c : codes) {
        ASSERT_TRUE(l.FindKey({c[0], c[1]})) << c[0] << "/" << c[1];
        EXPECT_EQ(l.Zapasu, c[0] * 10 + c[1]);
        EXPECT_FALSE(l.FEoF);
        EXPECT_FALSE(l.FBoF);
    }
    EXPECT_FALSE(l.FindKey({5, 3}));
    // The walk visits every record once, in the order the searches use.
    std::vector<std::pair<int, int>> seen;
    for (l.First(); !l.FEoF; l.Next())
        seen.emplace_back(l.Kod, l.Soutez);
    EXPECT_EQ(seen.size(), 7u);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_NE(seen[i - 1], seen[i]);
    // One value for a two-value key is a missing parameter; too many values are refused.
    EXPECT_EQ(errorOf([&] { l.FindKey({5}); }), "Some Find parameters missing.");
    EXPECT_EQ(errorOf([&] { l.FindKey({5, 1, 7}); }), "Too many Find parameters.");
}

TEST(SortList, WithoutKeyRecordsKeepAppendOrder)
{
    TBezKlice l;
    for (int v : {3, 1, 2, 1}) {
        l.Append();
        l.Hodnota = v;
        l.Post();
    }
    std::vector<int> seen;
    for (l.First(); !l.FEoF; l.Next())
        seen.push_back(l.Hodnota);
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2, 1}));
}

TEST(SortList, TextKeysInCzechOrder)
{
    TJmena l;
    for (const char* j : {"Zlín", "Čáslav", "Cheb", "Hradec", "Brno", "brno", "Chomutov", "Most"})
        l.add(QString::fromUtf8(j), 1);
    const std::vector<QString> expected = {
        QStringLiteral("brno"), QStringLiteral("Brno"), QStringLiteral("Čáslav"), QStringLiteral("Hradec"),
        QStringLiteral("Cheb"), QStringLiteral("Chomutov"), QStringLiteral("Most"), QStringLiteral("Zlín"),
    };
    EXPECT_EQ(l.all(), expected);
    // Case counts: both spellings are kept, and each is found.
    ASSERT_TRUE(l.FindKey({QStringLiteral("Brno")}));
    EXPECT_EQ(l.Jmeno.str(), QStringLiteral("Brno"));
    ASSERT_TRUE(l.FindKey({QStringLiteral("brno")}));
    EXPECT_EQ(l.Jmeno.str(), QStringLiteral("brno"));
}

TEST(SortList, FindKeyPadsAShortText)
{
    TJmena l;
    l.add(QStringLiteral("Ab"), 1);
    l.add(QStringLiteral("Abc"), 2);
    ASSERT_TRUE(l.FindKey({"Ab"}));
    EXPECT_EQ(l.Hodnota, 1);
    ASSERT_TRUE(l.FindKey({QStringLiteral("Abc")}));
    EXPECT_EQ(l.Hodnota, 2);
    EXPECT_FALSE(l.FindKey({"A"}));
    EXPECT_FALSE(l.FindKey({"Abcd"}));
    // A failed search leaves the cursor where it was.
    EXPECT_EQ(l.Hodnota, 2);
    EXPECT_EQ(l.FRecNo, 2);
}

TEST(SortList, CursorMoves)
{
    TDvojice l(false);
    l.First();
    EXPECT_TRUE(l.FEoF);
    EXPECT_TRUE(l.FBoF);
    for (int k : {30, 10, 20}) {
        l.Append();
        l.Kod = k;
        l.Zapasu = k;
        l.Post();
    }
    l.Last();
    const int last = l.Zapasu;
    EXPECT_TRUE(l.FEoF);
    l.Next();  // on the last record: end flag set, record stays loaded
    EXPECT_TRUE(l.FEoF);
    EXPECT_EQ(l.Zapasu, last);
    EXPECT_EQ(l.FRecNo, 3);
    l.Prior();
    EXPECT_FALSE(l.FEoF);
    EXPECT_EQ(l.FRecNo, 2);
    l.Move(-5);
    EXPECT_TRUE(l.FBoF);
    EXPECT_EQ(l.FRecNo, 1);
    l.Move(10);
    EXPECT_TRUE(l.FEoF);
    EXPECT_EQ(l.FRecNo, 3);
    EXPECT_EQ(l.Zapasu, last);
    l.Prior();
    l.Prior();
    l.Prior();
    EXPECT_TRUE(l.FBoF);
    EXPECT_EQ(l.FRecNo, 1);

    // Edit past the end, cancel of a new record, write-back of an existing one.
    l.Append();
    EXPECT_EQ(errorOf([&] { l.Edit(); }), "Past End of File !");
    l.Kod = 99;
    l.Cancel();
    EXPECT_EQ(l.RecordCount(), 3);
    EXPECT_TRUE(l.FEoF);
    EXPECT_EQ(l.Zapasu, last);
    ASSERT_TRUE(l.FindKey({20}));
    l.Edit();
    l.Zapasu = 777;
    l.Post();
    l.Zapasu = 0;
    l.Cancel();  // reloads the stored record
    EXPECT_EQ(l.Zapasu, 777);
    EXPECT_EQ(l.RecordCount(), 3);
}

TEST(SortList, DeleteAndReuse)
{
    TDvojiceSloty l;
    for (int k : {1, 2, 3, 4}) {
        l.Append();
        l.Kod = k;
        l.Zapasu = k * 100;
        l.Post();
    }
    ASSERT_TRUE(l.FindKey({2}));
    const int pos = l.FRecNo;
    l.Delete();
    EXPECT_EQ(l.RecordCount(), 3);
    EXPECT_EQ(l.FRecNo, pos);
    EXPECT_NE(l.Kod, 2);  // the cursor stands on the record that followed
    EXPECT_FALSE(l.FindKey({2}));
    // The freed slot is used again: storage does not grow.
    const int before = l.RecordCount();
    EXPECT_EQ(l.slotCount(), 4);
    l.Append();
    l.Kod = 9;
    l.Zapasu = 900;
    l.Post();
    EXPECT_EQ(l.RecordCount(), before + 1);
    EXPECT_EQ(l.slotCount(), 4);
    for (int k : {1, 3, 4, 9}) {
        ASSERT_TRUE(l.FindKey({k}));
        EXPECT_EQ(l.Zapasu, k * 100);
    }
    // Deleting the last record puts the cursor on the new last one with the end flag.
    l.Last();
    l.Delete();
    EXPECT_TRUE(l.FEoF);
    EXPECT_EQ(l.FRecNo, l.RecordCount());
    // Deleting everything, one by one.
    while (l.RecordCount() > 0) {
        l.First();
        l.Delete();
    }
    l.First();
    EXPECT_TRUE(l.FEoF);
    EXPECT_TRUE(l.FBoF);

    TDvojice one(false);
    one.Append();
    one.Kod = 1;
    one.Post();
    one.Delete();
    EXPECT_EQ(one.RecordCount(), 0);
    one.First();
    EXPECT_TRUE(one.FEoF);
}

TEST(SortList, EmptyTableAndLargeLists)
{
    TDvojice l(true);
    for (int i = 0; i < 2000; ++i) {
        l.Append();
        l.Kod = (i * 7919) % 2000;
        l.Soutez = i % 3;
        l.Zapasu = i;
        l.Post();
    }
    EXPECT_EQ(l.RecordCount(), 2000);
    for (int i = 0; i < 2000; i += 37) {
        ASSERT_TRUE(l.FindKey({(i * 7919) % 2000, i % 3}));
        EXPECT_EQ(l.Zapasu, i);
    }
    l.EmptyTable();
    EXPECT_EQ(l.RecordCount(), 0);
    EXPECT_TRUE(l.FEoF);
    EXPECT_FALSE(l.FindKey({0, 0}));
    l.EmptyTable();  // an empty list stays as it is
    EXPECT_EQ(l.RecordCount(), 0);
}

// The bulk load against the same records posted one by one: the same walk, and a repeated key
// ends both at the same record.
TEST(SortList, BulkLoadOrdersOnceAndStopsAtARepeatedKey)
{
    struct Case {
        const char* name;
        std::vector<int> before;  // posted first
        std::vector<int> batch;
        int taken;
    } cases[] = {
        {"unsorted into an empty list", {}, {7, -3, 250, 1, 256, 0, 65536}, 7},
        {"merged with posted records", {5, 300, -1}, {4, 301, -2, 6}, 4},
        {"a repeat inside the batch", {}, {4, 8, 2, 8, 1}, 3},
        {"a key already in the list", {10, 20}, {15, 20, 25}, 1},
        {"nothing", {3}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDvojice bulk(false), posted(false);
        for (int k : c.before)
            for (TDvojice* l : {&bulk, &posted}) {
                l->Append();
                l->Kod = k;
                l->Zapasu = k * 2;
                l->Post();
            }
        const int taken = bulk.AppendMany(int(c.batch.size()), [&c](uint8_t* rec, int i) {
            const int32_t v[3] = {c.batch[size_t(i)], 0, c.batch[size_t(i)] * 2};
            std::memcpy(rec, v, sizeof v);
        });
        EXPECT_EQ(taken, c.taken);
        for (int i = 0; i < int(c.batch.size()); ++i) {
            posted.Append();
            posted.Kod = c.batch[size_t(i)];
            posted.Zapasu = posted.Kod * 2;
            const bool violation = !errorOf([&] { posted.Post(); }).empty();
            EXPECT_EQ(violation, i == c.taken) << i;
            if (violation) {
                posted.Cancel();
                break;
            }
        }
        ASSERT_EQ(bulk.RecordCount(), posted.RecordCount());
        EXPECT_EQ(bulk.FRecNo, 1);
        std::vector<std::pair<int, int>> a, b;
        for (bulk.First(); !bulk.FEoF; bulk.Next())
            a.emplace_back(bulk.Kod, bulk.Zapasu);
        for (posted.First(); !posted.FEoF; posted.Next())
            b.emplace_back(posted.Kod, posted.Zapasu);
        EXPECT_EQ(a, b);
        for (int k : c.before)
            EXPECT_TRUE(bulk.FindKey({k}));
    }
}

TEST(SortList, BulkLoadKeepsAppendOrderWithoutKeyAndFreedSlots)
{
    TBezKlice l;
    for (int v : {9, 1}) {
        l.Append();
        l.Hodnota = v;
        l.Post();
    }
    EXPECT_EQ(l.AppendMany(3, [](uint8_t* rec, int i) { std::memcpy(rec, &i, 4); }), 3);
    std::vector<int> walk;
    for (l.First(); !l.FEoF; l.Next())
        walk.push_back(l.Hodnota);
    EXPECT_EQ(walk, (std::vector<int>{9, 1, 0, 1, 2}));

    // A freed slot stays free for the next post; the bulk records take new ones.
    TDvojiceSloty s;
    for (int k : {1, 2, 3}) {
        s.Append();
        s.Kod = k;
        s.Post();
    }
    ASSERT_TRUE(s.FindKey({2}));
    s.Delete();
    EXPECT_EQ(s.AppendMany(2, [](uint8_t* rec, int i) {
        const int32_t k = 10 + i;
        std::memcpy(rec, &k, 4);
    }), 2);
    EXPECT_EQ(s.slotCount(), 5);
    s.Append();
    s.Kod = 2;
    s.Post();
    EXPECT_EQ(s.slotCount(), 5);
    std::vector<int> keys;
    for (s.First(); !s.FEoF; s.Next())
        keys.push_back(s.Kod);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3, 10, 11}));
}

}  // namespace

TEST(SortListInPlace, SeekAndSlotChangeTheStoredRecordWithoutLoadingIt)
{
    TDvojice l(true);
    for (int k : {5, 3, 9}) {
        l.Append();
        l.Kod = k;
        l.Soutez = 1;
        l.Zapasu = k * 10;
        l.Post();
    }
    l.First();  // fields hold team 3
    ASSERT_TRUE(l.SeekKey({9, 1}));
    EXPECT_EQ(l.Kod, 3);  // not loaded
    const int slot = l.CurrentSlot();
    ASSERT_GE(slot, 0);
    // A later insertion moves neither the slot nor its record.
    l.Append();
    l.Kod = 1;
    l.Soutez = 1;
    l.Post();
    reinterpret_cast<int32_t*>(l.SlotRecord(slot))[2] += 1;
    ASSERT_TRUE(l.FindKey({9, 1}));
    EXPECT_EQ(l.Zapasu, 91);
    EXPECT_FALSE(l.SeekKey({4, 1}));
    l.EmptyTable();
    EXPECT_EQ(l.CurrentSlot(), -1);
}
