#pragma once
#include "Schema.h"
#include "Value.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

namespace zdb {

class Table;
class Query;

// A field of the current record of a Table or Query. A null reads as 0, false or "".
class Field {
public:
    const QString& name() const { return name_; }
    FieldType type() const { return type_; }
    int size() const { return size_; }
    bool isCalculated() const { return calculated_; }

    bool isNull() const;
    // A walk's numbers are read in place, the usual read of a long walk; the rest take the
    // general way.
    int asInt() const { return static_cast<int>(asInt64()); }
    int64_t asInt64() const
    {
        const BatchCell* c = walkCell();
        return c && c->type == Value::Int ? c->i : readInt64();
    }
    double asFloat() const
    {
        const BatchCell* c = walkCell();
        return c && c->type == Value::Float ? c->f : readFloat();
    }
    bool asBool() const;
    // The value as text, no display handler. Dates read "d.M.yyyy", times "hh:mm" and
    // timestamps both, or as the display format says; the stored day number stays as it is.
    QString asString() const;
    QByteArray asBytes() const;  // bytes and blob fields (text as UTF-8)
    int firstByte() const;       // a text's or blob's first byte, a number's low byte; -1 when empty
    double asDateTime() const { return asFloat(); }  // Delphi day number
    QVariant value() const;
    QString text() const;        // display text: the onGetText handler when set, else asString()

    // Writes go to the record being edited or inserted (or, for calculated fields, to the
    // calculated buffer while onCalcFields runs). Text longer than the field is cut to its size
    // in whole characters; a text field ends at a NUL byte.
    void setInt(int64_t v);
    void setFloat(double v);
    void setBool(bool v);
    void setString(const QString& v);
    void setBytes(const QByteArray& v);
    void setDateTime(double dayNumber) { setFloat(dayNumber); }
    void setNull();
    void setValue(const QVariant& v);

    // Display text handler (the original's OnGetText).
    std::function<QString(const Field&)> onGetText;
    // Format of a date, time or timestamp field as text, in Qt's date-time format
    // ("hh:mm:ss" shows the seconds); empty for the usual form.
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    const QString& displayFormat() const { return displayFormat_; }

private:
    friend class Table;
    friend class Query;
    const Value& current() const;
    // The value in the walk's batch while the current row is read from there (a query's
    // current row always), else null.
    const BatchCell* viewed() const;
    // A table's field: its cell in the row of the walk's batch the table stands on.
    const BatchCell* walkCell() const { return walkRow_ && *walkRow_ && slot_ >= 0 ? *walkRow_ + slot_ : nullptr; }
    int64_t readInt64() const;
    double readFloat() const;
    const std::string& viewedText() const;
    Value& writable();
    void cutToSize(QByteArray& utf8) const;

    QString name_;
    FieldType type_ = FieldType::Text;
    int size_ = 0;
    int index_ = 0;  // column position in the record (calculated: position in calc buffer)
    bool calculated_ = false;
    // Read by the cursor's walks: set on the first read of the value (and kept across a
    // reopen), so a walk loads only the columns someone looks at.
    mutable bool wanted_ = false;
    int slot_ = -1;  // position among the values of a batch row; -1: not read by walks
    QString displayFormat_;
    Table* table_ = nullptr;
    const BatchCell* const* walkRow_ = nullptr;  // the table's current row in its batch
    Query* query_ = nullptr;
    // A query's current value as current() gives it, made from its cell.
    mutable Value queryValue_;
};

// Field positions by name, matched ignoring case. The name as written is tried first, so the
// usual lookup (the exact name, once per row in long walks) allocates nothing. The names last
// asked for are kept by the address of their text, so a name asked for per row (mostly a
// literal, whose text never moves) is found without hashing; the kept copy shares the text, so
// the address cannot be reused for another name while it is kept, and its content is compared.
class FieldNames {
public:
    void clear()
    {
        byName_.clear();
        recent_ = {};
    }
    void add(const QString& name, int index)
    {
        if (!byName_.contains(name))
            byName_.insert(name, index);
        const QString lower = name.toLower();
        if (!byName_.contains(lower))
            byName_.insert(lower, index);
    }
    int find(const QString& name) const
    {
        Recent& slot = recent_[(reinterpret_cast<quintptr>(name.constData()) >> 3) % recent_.size()];
        if (slot.name.constData() == name.constData() && slot.name == name)
            return slot.index;
        auto it = byName_.constFind(name);
        if (it == byName_.constEnd())
            it = byName_.constFind(name.toLower());
        if (it == byName_.constEnd())
            return -1;
        slot = Recent{name, *it};
        return *it;
    }

private:
    struct Recent {
        QString name;
        int index = -1;
    };
    QHash<QString, int> byName_;
    mutable std::array<Recent, 32> recent_{};
};

}  // namespace zdb
