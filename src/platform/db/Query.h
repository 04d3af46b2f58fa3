#pragma once
#include "Database.h"
#include "Field.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QObject;

namespace zdb {

// Local SQL on a database. A SELECT is opened as a result set (read whole, like the
// original's answer tables) with the same field access as a Table; other statements run
// with execSQL. Values always go in as bound parameters (`?` or `:name`), never spliced.
class Query {
public:
    Query();
    explicit Query(Database* db);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setDatabase(Database* db) { db_ = db; }
    Database* database() const { return db_; }
    void setOwner(QObject* owner) { owner_ = owner; }
    QObject* owner() const { return owner_; }

    // The statement text, built like the original's SQL string list.
    void clearSql();
    void addSql(const QString& line);
    void setSql(const QString& text);
    QString sql() const { return lines_.join(QLatin1Char('\n')); }

    void setParams(const QVariantList& values);                // positional `?`
    void setParam(const QString& name, const QVariant& value); // `:name`

    void open();      // runs a SELECT and stands on its first row
    void close();
    bool active() const { return active_; }
    int execSQL();    // DELETE, UPDATE, INSERT, CREATE/DROP/ALTER; returns changed rows

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return rowCount_ == 0; }
    int recordCount() const { return static_cast<int>(rowCount_); }
    // Position by row number (0-based), for grids; false when out of range.
    int recNo() const { return pos_; }
    bool moveTo(int row);

    Field& field(const QString& name);
    Field* findField(const QString& name);
    Field& fieldAt(int i) { return *fields_[i]; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    QStringList fieldNames() const;

    // Rewrites the original's local SQL into SQLite's dialect (table files named with
    // their extension, Paradox column types). Exposed for tests.
    static QString translate(const QString& localSql);

private:
    friend class Field;
    sqlite3_stmt* prepareBound(const QString& text);
    QString withInsertColumns(const QString& text) const;
    QString translated(const QString& from, Database::Translation*& kept) const;

    Database* db_ = nullptr;
    QObject* owner_ = nullptr;
    QStringList lines_;
    QVariantList positional_;
    QHash<QString, QVariant> named_;
    bool active_ = false;
    bool eof_ = true;
    bool bof_ = true;
    int pos_ = -1;
    // The result's rows, `width_` cells each, in blocks of `blockRows_` rows; texts and blobs lie
    // in text_. Blocks never move as the result grows and are kept for the next open, so a large
    // result is neither copied nor given fresh memory each time it is read again.
    std::vector<std::unique_ptr<BatchCell[]>> blocks_;
    std::string text_;
    size_t width_ = 0;
    size_t blockRows_ = 1;
    size_t rowCount_ = 0;
    const BatchCell* cell(size_t row, size_t col) const
    {
        return blocks_[row / blockRows_].get() + (row % blockRows_) * width_ + col;
    }
    const BatchCell* cellAt(int index) const
    {
        return pos_ < 0 || static_cast<size_t>(pos_) >= rowCount_ ? nullptr
                                                                  : cell(static_cast<size_t>(pos_), static_cast<size_t>(index));
    }
    std::vector<std::unique_ptr<Field>> fields_;
    FieldNames fieldByName_;
};

}  // namespace zdb
