#pragma once
// Small helpers of the result, navigation, player and tennis tests.
#include "platform/db/Table.h"
#include "support/TestData.h"

#include <initializer_list>
#include <utility>

// Sets fields of the row whose `keyField` holds `key`, through a cursor of its own.
inline void setFields(zdb::Database& db, const char* table, const char* keyField, int key,
                      std::initializer_list<std::pair<const char*, QVariant>> values)
{
    zdb::Table t(&db, QString::fromLatin1(table));
    t.open();
    ASSERT_TRUE(t.locate(QString::fromLatin1(keyField), {key})) << table << " " << key;
    t.edit();
    for (const auto& [f, v] : values)
        t.field(QString::fromLatin1(f)).setValue(v);
    ASSERT_TRUE(t.post());
}

// Sets and afterwards restores a global hook or value.
template <class T>
class Restore {
public:
    explicit Restore(T& target) : target_(target), saved_(target) {}
    ~Restore() { target_ = saved_; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& target_;
    T saved_;
};
