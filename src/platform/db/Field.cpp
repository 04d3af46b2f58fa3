#include "platform/db/Field.h"
#include "platform/db/BatchCell.h"
#include "platform/db/Query.h"
#include "platform/db/ShortRange.h"
#include "platform/db/Table.h"
#include "platform/db/TextCut.h"
#include "platform/text/Text.h"

#include <QDateTime>

#include <cmath>

namespace zdb {

namespace {
const Value& nullValue()
{
    static const Value v;
    return v;
}
}  // namespace

// Inlined into each reader: walks read fields of every row.
[[gnu::always_inline]] inline const Value& Field::current() const
{
    if (query_) {
        const BatchCell* c = query_->cellAt(index_);
        if (!c)
            return nullValue();
        cellToValue(queryValue_, *c, query_->text_);
        return queryValue_;
    }
    Table* t = table_;
    t->settle();
    if (calculated_) {
        if (t->calcDue_ && !t->inCalc_)
            t->computeCalcFields();
        return static_cast<size_t>(index_) < t->calc_.size() ? t->calc_[static_cast<size_t>(index_)] : nullValue();
    }
    if (!wanted_ && t->active())
        t->wantColumn(index_);
    if (t->editing())
        return t->edit_[static_cast<size_t>(index_)];
    if (!t->hasRow_)
        return nullValue();
    t->detachRow();
    return t->row_[static_cast<size_t>(index_)];
}

// Only while the table browses a row of its batch: then the row is settled, no edit is open and
// the field's column is among those the batch holds.
[[gnu::always_inline]] inline const BatchCell* Field::viewed() const
{
    return query_ ? query_->cellAt(index_) : walkCell();
}

// The texts of the cells viewed() gives.
inline const std::string& Field::viewedText() const
{
    return query_ ? query_->text_ : table_->batchText_;
}

Value& Field::writable()
{
    if (query_)
        throw DbError(DbError::NotEditing, QStringLiteral("Výsledek dotazu nelze měnit (pole %1).").arg(name_));
    Table* t = table_;
    if (calculated_) {
        t->settle();
        if (t->calcDue_ && !t->inCalc_)
            t->computeCalcFields();  // a value set by hand outlives the record's computation
        if (t->calc_.size() <= static_cast<size_t>(index_))
            t->calc_.resize(static_cast<size_t>(index_) + 1);
        return t->calc_[static_cast<size_t>(index_)];
    }
    if (!t->editing())
        throw DbError(DbError::NotEditing,
                      QStringLiteral("Tabulka %1 není v režimu úprav (pole %2).").arg(t->tableName(), name_));
    t->changed_[static_cast<size_t>(index_)] = true;
    return t->edit_[static_cast<size_t>(index_)];
}

bool Field::isNull() const
{
    if (const BatchCell* c = viewed())
        return c->type == Value::Null;
    return current().isNull();
}

int64_t Field::readInt64() const
{
    if (const BatchCell* c = viewed()) {
        switch (c->type) {
        case Value::Int: return c->i;
        case Value::Float: return static_cast<int64_t>(std::nearbyint(c->f));  // as Value does
        case Value::Null: return 0;
        default: break;
        }
    }
    return current().toInt64();
}
double Field::readFloat() const
{
    if (const BatchCell* c = viewed()) {
        switch (c->type) {
        case Value::Float: return c->f;
        case Value::Int: return static_cast<double>(c->i);
        case Value::Null: return 0;
        default: break;
        }
    }
    return current().toDouble();
}
bool Field::asBool() const { return asInt64() != 0; }
QString Field::asString() const
{
    const Value& v = current();
    const bool dayNumber = type_ == FieldType::Date || type_ == FieldType::Time || type_ == FieldType::Timestamp;
    if (dayNumber && (v.type == Value::Float || v.type == Value::Int)) {
        const double day = v.toDouble();
        if (!displayFormat_.isEmpty()) {
            const QDateTime dt = ztext::dayToDateTime(day);
            return type_ == FieldType::Time ? dt.time().toString(displayFormat_) : dt.toString(displayFormat_);
        }
        if (type_ == FieldType::Date)
            return ztext::formatDate(day);
        if (type_ == FieldType::Time)
            return ztext::formatShortTime(day);
        return ztext::formatDate(day) + QLatin1Char(' ') + ztext::formatShortTime(day);
    }
    if (v.type == Value::Float && isFloatType(type_))
        return QString::number(v.f, 'g', 15);
    return v.toString();
}
QByteArray Field::asBytes() const
{
    if (const BatchCell* c = viewed()) {
        if (c->type == Value::Text || c->type == Value::Blob)
            return QByteArray(viewedText().data() + c->i, static_cast<qsizetype>(c->len));
        if (c->type == Value::Null)
            return QByteArray();
    }
    return current().toBytes();
}

int Field::firstByte() const
{
    const Value& v = current();
    if (v.type == Value::Text || v.type == Value::Blob)
        return v.s.empty() ? -1 : static_cast<uint8_t>(v.s[0]);
    if (v.type == Value::Null)
        return -1;
    return static_cast<uint8_t>(v.toInt64() & 0xFF);  // a number stored where one byte belongs
}
QVariant Field::value() const { return current().toVariant(); }

QString Field::text() const
{
    if (onGetText)
        return onGetText(*this);
    return asString();
}

namespace {
[[noreturn]] void refuse(const QString& field, const QString& why)
{
    throw DbError(DbError::BadValue, QStringLiteral("Hodnota pole %1 %2.").arg(field, why));
}
}  // namespace

void Field::setInt(int64_t v)
{
    if (type_ == FieldType::Short)
        checkShortRange(name_, v);
    Value& w = writable();
    if (isFloatType(type_)) {
        w.type = Value::Float;
        w.f = static_cast<double>(v);
    } else if (isTextType(type_)) {
        setString(QString::number(v));
    } else {
        w.type = Value::Int;
        w.i = v;
    }
}

void Field::setFloat(double v)
{
    Value& w = writable();
    if (isIntegerType(type_)) {
        const double r = std::nearbyint(v);
        if (type_ == FieldType::Short && !(r >= -32768 && r <= 32767))
            refuse(name_, QStringLiteral("musí být mezi -32768 a 32767 (zadáno %1)").arg(v));
        w.type = Value::Int;
        w.i = static_cast<int64_t>(r);
    } else if (isTextType(type_)) {
        setString(QString::number(v, 'g', 15));
    } else {
        w.type = Value::Float;
        w.f = v;
    }
}

void Field::setBool(bool v) { setInt(v ? 1 : 0); }

void Field::setString(const QString& v)
{
    if (isIntegerType(type_) || isFloatType(type_)) {
        const QString t = v.trimmed();
        if (t.isEmpty()) {
            setNull();
            return;
        }
        bool ok = false;
        const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw DbError(DbError::General, QStringLiteral("'%1' není platná hodnota pole %2.").arg(v, name_));
        if (isIntegerType(type_))
            setInt(static_cast<int64_t>(std::nearbyint(d)));
        else
            setFloat(d);
        return;
    }
    QByteArray u = v.toUtf8();
    cutToSize(u);
    if (type_ == FieldType::Bytes && size_ > 0 && u.size() > size_)
        refuse(name_, QStringLiteral("má nejvýš %1 bajtů (zadáno %2)").arg(size_).arg(u.size()));
    Value& w = writable();
    w.type = isBinaryType(type_) ? Value::Blob : Value::Text;
    w.s.assign(u.constData(), static_cast<size_t>(u.size()));
}

void Field::setBytes(const QByteArray& v)
{
    if (type_ == FieldType::Bytes && size_ > 0 && v.size() > size_)
        refuse(name_, QStringLiteral("má nejvýš %1 bajtů (zadáno %2)").arg(size_).arg(v.size()));
    QByteArray u = v;
    cutToSize(u);
    Value& w = writable();
    w.type = isTextType(type_) ? Value::Text : Value::Blob;
    w.s.assign(u.constData(), static_cast<size_t>(u.size()));
}

// Text fields keep at most their size, as the original's fields did, by the rule local SQL's
// size triggers follow too: whole characters, up to the first NUL.
void Field::cutToSize(QByteArray& utf8) const
{
    if (type_ == FieldType::Text && size_ > 0)
        utf8.truncate(static_cast<qsizetype>(keptTextBytes(utf8.constData(), static_cast<size_t>(utf8.size()), size_)));
}

void Field::setNull()
{
    Value& w = writable();
    w.type = Value::Null;
    w.s.clear();
}

void Field::setValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        setNull();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: setBool(v.toBool()); break;
    case QMetaType::Double:
    case QMetaType::Float: setFloat(v.toDouble()); break;
    case QMetaType::QByteArray: setBytes(v.toByteArray()); break;
    case QMetaType::QString: setString(v.toString()); break;
    default:
        if (v.canConvert<qlonglong>() && v.typeId() != QMetaType::QString)
            setInt(v.toLongLong());
        else
            setString(v.toString());
    }
}

}  // namespace zdb
