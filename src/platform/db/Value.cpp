/*
 * Moves a typed value between Qt variants, SQLite columns and statement parameters, and reads it
 * as a number, text or bytes. The type tag says which member counts: i for Int, f for Float, s for
 * both Text and Blob. Setting a value leaves the other members as they were, so every reader goes
 * by the tag first.
 */
#include "platform/db/Value.h"

#include <sqlite3.h>
#include <cmath>

namespace zdb {

Value Value::fromVariant(const QVariant& v)
{
    Value r;
    r.setVariant(v);
    return r;
}

void Value::setVariant(const QVariant& v)
{
    Value& r = *this;
    // Set first, so that the early return for an invalid or null variant leaves a null.
    r.type = Null;
    // The usual key types are read straight from the variant (no conversion through QMetaType).
    switch (v.userType()) {
    case QMetaType::Int:
        r.type = Int;
        r.i = *static_cast<const int*>(v.constData());
        return;
    case QMetaType::LongLong:
        r.type = Int;
        r.i = *static_cast<const qlonglong*>(v.constData());
        return;
    case QMetaType::Double:
        r.type = Float;
        r.f = *static_cast<const double*>(v.constData());
        return;
    default:
        break;
    }
    if (!v.isValid() || v.isNull())
        return;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        r.type = Int;
        r.i = v.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        r.type = Float;
        r.f = v.toDouble();
        break;
    case QMetaType::QByteArray: {
        r.type = Blob;
        const QByteArray b = v.toByteArray();
        r.s.assign(b.constData(), static_cast<size_t>(b.size()));
        break;
    }
    default: {
        // Every other type is stored as its string form in UTF-8; one that QVariant cannot turn
        // into a string becomes an empty text, not a null.
        r.type = Text;
        const QByteArray u = v.toString().toUtf8();
        r.s.assign(u.constData(), static_cast<size_t>(u.size()));
        break;
    }
    }
}

QVariant Value::toVariant() const
{
    switch (type) {
    case Null: return QVariant();
    case Int: return QVariant(static_cast<qlonglong>(i));
    case Float: return QVariant(f);
    case Text: return QVariant(toString());
    case Blob: return QVariant(toBytes());
    }
    return QVariant();
}

// Reads through the column's value object: one statement call per column instead of three.
// The value is unprotected, which is safe because a connection is only ever used by one thread.
void Value::loadColumn(sqlite3_stmt* st, int col)
{
    loadValue(sqlite3_column_value(st, col));
}

void Value::loadValue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        type = Int;
        i = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        type = Float;
        f = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT: {
        type = Text;
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        // The bytes are copied because SQLite's pointer does not outlive the statement's next
        // step. The length is given explicitly, so a NUL inside the text is kept.
        s.assign(p, static_cast<size_t>(sqlite3_value_bytes(v)));
        break;
    }
    case SQLITE_BLOB: {
        type = Blob;
        const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
        const int n = sqlite3_value_bytes(v);
        // SQLite returns a null pointer for a blob of no bytes. Such a value stays an empty Blob,
        // distinct from Null.
        if (p && n > 0)
            s.assign(p, static_cast<size_t>(n));
        else
            s.clear();
        break;
    }
    default:
        type = Null;
        break;
    }
}

// SQLite copies texts and blobs while binding (SQLITE_TRANSIENT), so this value may change or go
// away before the statement runs. Parameter indexes start at 1.
void Value::bind(sqlite3_stmt* st, int idx) const
{
    switch (type) {
    case Null: sqlite3_bind_null(st, idx); break;
    case Int: sqlite3_bind_int64(st, idx, i); break;
    case Float: sqlite3_bind_double(st, idx, f); break;
    case Text: sqlite3_bind_text(st, idx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT); break;
    case Blob: sqlite3_bind_blob(st, idx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT); break;
    }
}

int64_t Value::toInt64Other() const
{
    switch (type) {
    case Int: return i;
    case Float: return static_cast<int64_t>(std::nearbyint(f));  // rounds halves to even, as Delphi
    case Text: {
        bool ok = false;
        const QString t = toString().trimmed();
        // Whole numbers are tried first, as a double would lose digits beyond 2^53. Otherwise a
        // decimal comma is accepted: "2,5" is read as 2.5 and rounds to 2, "3,5" gives 4. Text
        // that is no number gives 0.
        const qlonglong v = t.toLongLong(&ok);
        if (ok) return v;
        const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? static_cast<int64_t>(std::nearbyint(d)) : 0;
    }
    default: return 0;
    }
}

double Value::toDoubleOther() const
{
    switch (type) {
    case Int: return static_cast<double>(i);
    case Float: return f;
    case Text: {
        bool ok = false;
        // Every comma becomes a point, so "1,5" gives 1.5, but "1,234.5" turns into "1.234.5",
        // which does not parse and gives 0.
        const double d = toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? d : 0.0;
    }
    default: return 0.0;
    }
}

QString Value::toString() const
{
    switch (type) {
    case Int: return QString::number(i);
    // Fifteen significant digits hide binary noise (0.1 + 0.2 gives "0.3"), so the text may not
    // read back as exactly the same double.
    case Float: return QString::number(f, 'g', 15);
    case Text:
    case Blob: return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    default: return QString();
    }
}

QByteArray Value::toBytes() const
{
    if (type == Text || type == Blob)
        return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
    if (type == Null)
        return QByteArray();
    // Numbers give the characters of their text form: 12 becomes the two bytes "12".
    return toString().toUtf8();
}

// Strict on types: Int 1 and Float 1.0 differ, as do a Text and a Blob with the same bytes. Unlike
// in SQL, two nulls are equal. Texts compare byte by byte, so case counts.
bool Value::operator==(const Value& o) const
{
    if (type != o.type) return false;
    switch (type) {
    case Null: return true;
    case Int: return i == o.i;
    case Float: return f == o.f;
    default: return s == o.s;
    }
}

}  // namespace zdb
