#pragma once
#include "SizeRules.h"
#include "Value.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace zdb {

class Database;

// Writes many rows with one statement per block of rows: "INSERT ... VALUES (..), (..)" or
// "UPDATE ... FROM (VALUES (..), (..)) AS v WHERE ...". A table with checks runs each statement
// in a statement journal of its own, so a statement per row costs several times the row.
// The caller marks the table changed (Database::touch) once the rows are written.
class BlockWriter {
public:
    // Each statement is `head`, one "(?, ...)" of `columns` values per row, then `tail`.
    BlockWriter(Database& db, const QString& head, int columns, const QString& tail = QString(),
                int rowsPerBlock = 100);
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Fits every row's values to these columns' sizes as it ends (texts cut, values that do not
    // fit refused), so that the writer may run under SizesCheckedInCode.
    void setSizes(ColumnSizes sizes) { sizes_ = std::move(sizes); }
    // What a failed statement's error names (by default the statement itself).
    void setContext(const QString& context) { context_ = context; }

    // The values of the next row, in order.
    BlockWriter& addInt(int64_t v);
    BlockWriter& addFloat(double v);
    BlockWriter& addText(const QString& v);
    BlockWriter& addBlob(const QByteArray& v);
    BlockWriter& addNull();
    BlockWriter& add(const Value& v);
    // Takes `v` over (the caller's value is left with an unspecified old one).
    BlockWriter& take(Value& v);
    // Ends the row; a full block is written at once.
    void endRow();
    // Writes the rows ended so far. A failed statement raises DbError; the rows of the statements
    // before it are written (within the caller's transaction, which then rolls them back).
    void flush();
    int pendingRows() const { return rows_; }

private:
    Value& next();

    QString statement(int rows) const;

    Database& db_;
    QString head_, tail_;
    QString group_;    // "(?, ?, ...)": one row's values
    QString fullSql_;  // the statement of a full block, once built
    int columns_;
    int rowsPerBlock_;
    int rows_ = 0;
    std::vector<Value> values_;
    size_t used_ = 0;
    ColumnSizes sizes_;
    QString context_;
};

}  // namespace zdb
