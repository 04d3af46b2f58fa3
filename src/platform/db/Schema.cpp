/*
 * Looks up columns and indexes in table definitions and translates between field types and the
 * type text declared in SQLite. declaredType() puts the field type in the first word, and
 * parseDeclaredType() reads that word back, so the two must change together. The words after it
 * give SQLite the storage class, as in SHORT INTEGER or DATE REAL. The functions share no state.
 */
#include "platform/db/Schema.h"

#include <QRegularExpression>

namespace zdb {

// The pointer leads into the definition's own list, so it holds only while that list is neither
// changed nor destroyed. Null means no such column.
const ColumnDef* TableDef::column(const QString& n) const
{
    for (const ColumnDef& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const IndexDef* TableDef::index(const QString& n) const
{
    for (const IndexDef& i : indexes)
        if (i.name.compare(n, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

bool isTextType(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

bool isIntegerType(FieldType t)
{
    return t == FieldType::Short || t == FieldType::Long || t == FieldType::AutoInc
        || t == FieldType::Logical;
}

// Dates and times belong here because they are stored as REAL day numbers.
bool isFloatType(FieldType t)
{
    return t == FieldType::Number || t == FieldType::Money || t == FieldType::Date
        || t == FieldType::Time || t == FieldType::Timestamp;
}

bool isBinaryType(FieldType t)
{
    return t == FieldType::Blob || t == FieldType::Graphic || t == FieldType::Bytes;
}

QString declaredType(FieldType type, int size)
{
    switch (type) {
    // A size of 0 or less becomes 20, so the file always carries an explicit limit; a bare TEXT
    // would be read back as a memo.
    case FieldType::Text: return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : 20);
    case FieldType::Memo: return QStringLiteral("MEMO TEXT");
    case FieldType::Short: return QStringLiteral("SHORT INTEGER");
    case FieldType::Long: return QStringLiteral("LONG INTEGER");
    case FieldType::AutoInc: return QStringLiteral("AUTOINC INTEGER");
    case FieldType::Logical: return QStringLiteral("LOGICAL INTEGER");
    case FieldType::Number: return QStringLiteral("NUMBER REAL");
    case FieldType::Money: return QStringLiteral("MONEY REAL");
    case FieldType::Date: return QStringLiteral("DATE REAL");
    case FieldType::Time: return QStringLiteral("TIME REAL");
    case FieldType::Timestamp: return QStringLiteral("TIMESTAMP REAL");
    case FieldType::Blob: return QStringLiteral("BLOB");
    case FieldType::Graphic: return QStringLiteral("GRAPHIC BLOB");
    case FieldType::Bytes: return QStringLiteral("BYTES BLOB(%1)").arg(size);
    }
    // Reached only by a value outside the enum, since the switch returns for each of its members.
    return QStringLiteral("TEXT(20)");
}

// Matching works on the trimmed, upper-cased text, so case and outer blanks don't matter. Sizes
// are kept for texts and bytes alone: NUMERIC(10,2) gives a plain Number.
ColumnDef parseDeclaredType(const QString& name, const QString& declared)
{
    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    // Compiled once: queries and definitions parse every column's type.
    static const QRegularExpression wordEnd(QStringLiteral("[\\s(]"));
    ColumnDef c;
    c.name = name;
    const QString t = declared.trimmed().toUpper();
    const QRegularExpressionMatch m = sizeRe.match(t);
    const int n1 = m.hasMatch() ? m.captured(1).toInt() : 0;
    // The second number is optional: BLOB(10,1) gives n1 = 10 and n2 = 1, CHAR(30) gives n1 = 30
    // and n2 = 0.
    const int n2 = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : 0;
    // The type word ends at the first blank or parenthesis, so SHORT INTEGER gives SHORT and
    // TEXT(20) gives TEXT.
    const QString word = t.section(wordEnd, 0, 0);

    if (word == u"TEXT" || word == u"CHAR" || word == u"VARCHAR" || word == u"ALPHA"
        || word == u"CHARACTER") {
        c.type = FieldType::Text;
        // CHAR without a size, or with size 0, gets 20; only a TEXT without parentheses keeps 0
        // and turns into a memo below.
        c.size = n1 > 0 ? n1 : (word == u"TEXT" && !m.hasMatch() ? 0 : 20);
        if (word == u"TEXT" && !m.hasMatch()) c.type = FieldType::Memo;  // plain TEXT: no limit
    } else if (word == u"MEMO" || word == u"CLOB") {
        c.type = FieldType::Memo;
    } else if (word == u"SHORT" || word == u"SMALLINT") {
        c.type = FieldType::Short;
    } else if (word == u"LONG" || word == u"INTEGER" || word == u"INT" || word == u"BIGINT") {
        c.type = FieldType::Long;
    } else if (word == u"AUTOINC") {
        c.type = FieldType::AutoInc;
    } else if (word == u"LOGICAL" || word == u"BOOLEAN" || word == u"BOOL") {
        c.type = FieldType::Logical;
    } else if (word == u"NUMBER" || word == u"NUMERIC" || word == u"FLOAT" || word == u"DOUBLE"
               || word == u"REAL" || word == u"DECIMAL") {
        c.type = FieldType::Number;
    } else if (word == u"MONEY") {
        c.type = FieldType::Money;
    } else if (word == u"DATE") {
        c.type = FieldType::Date;
    } else if (word == u"TIME") {
        c.type = FieldType::Time;
    } else if (word == u"TIMESTAMP" || word == u"DATETIME") {
        c.type = FieldType::Timestamp;
    } else if (word == u"GRAPHIC") {
        c.type = FieldType::Graphic;
    } else if (word == u"BYTES") {
        c.type = FieldType::Bytes;
        c.size = n1;
    } else if (word == u"BLOB") {
        // Paradox local SQL: BLOB(size, subtype); subtype 1 memo, 5 graphic.
        c.type = n2 == 1 ? FieldType::Memo : n2 == 5 ? FieldType::Graphic : FieldType::Blob;
    } else {
        // An unknown or empty declaration is treated as a text of 255 rather than refused, so
        // tables made elsewhere can still be described.
        c.type = FieldType::Text;
        c.size = 255;
    }
    return c;
}

}  // namespace zdb
