#pragma once
// Schema definitions as data: tables are created, checked and upgraded from these.
#include <QString>
#include <QStringList>
#include <QList>

namespace zdb {

// Paradox-like field types. Storage in SQLite:
// Text, Memo -> TEXT; Short, Long, AutoInc, Logical -> INTEGER; Number, Money -> REAL;
// Date, Time, Timestamp -> REAL (Delphi day number); Blob, Graphic, Bytes -> BLOB.
enum class FieldType { Text, Short, Long, AutoInc, Logical, Number, Money, Date, Time, Timestamp,
                       Memo, Blob, Graphic, Bytes };

struct ColumnDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // characters of a text, bytes of a bytes field; 0 = default (text 20)
};

struct IndexDef {
    QString name;                  // the index name code selects (IKod, ISoutez, ...)
    QStringList fields;
    bool caseInsensitive = false;  // text fields compare ignoring case (Czech order either way)
    bool descending = false;       // every field descending
    bool unique = false;
};

struct TableDef {
    QString name;                  // table name as code uses it ("Zapasy"); matched ignoring case
    QList<ColumnDef> columns;
    QStringList primaryKey;        // may be empty: the table then has no primary index
    QList<IndexDef> indexes;       // named secondary indexes
    // Read from a file: the column that is the stable row id (the autoincrement column, or
    // the layer's hidden one); empty for tables made outside the layer.
    QString rowIdColumn;
    // False for work tables that only code keeping the fields' sizes writes: they go without
    // the triggers that cut or refuse what local SQL writes past the sizes.
    bool sizeChecks = true;

    const ColumnDef* column(const QString& name) const;
    const IndexDef* index(const QString& name) const;
};

// Declared SQLite type for a field type ("TEXT(20)", "SHORT INTEGER", "DATE REAL" ...).
// The declared type carries the Paradox type, so any table can be described from the file alone.
QString declaredType(FieldType type, int size);
// Parses a declared type written by declaredType() or by local SQL (CHAR(n), SMALLINT, NUMERIC ...).
ColumnDef parseDeclaredType(const QString& name, const QString& declared);

bool isTextType(FieldType t);
bool isIntegerType(FieldType t);
bool isFloatType(FieldType t);   // Number, Money, Date, Time, Timestamp
bool isBinaryType(FieldType t);  // Blob, Graphic, Bytes

}  // namespace zdb
