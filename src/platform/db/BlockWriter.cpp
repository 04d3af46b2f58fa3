#include "platform/db/BlockWriter.h"

#include "platform/db/Database.h"

#include <sqlite3.h>

#include <algorithm>

namespace zdb {

namespace {
constexpr int MaxValuesPerBlock = 1000;
}

BlockWriter::BlockWriter(Database& db, const QString& head, int columns, const QString& tail, int rowsPerBlock)
    : db_(db), head_(head), tail_(tail), columns_(std::max(1, columns))
{
    // A statement holds at most the connection's number of parameters. Beyond about a thousand
    // values a longer statement saves nothing: compiling (and recompiling after a schema change)
    // a statement of many wide rows costs more than stepping a short one more often.
    const int limit = std::min(db.handle() ? sqlite3_limit(db.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1) : 999,
                               MaxValuesPerBlock);
    rowsPerBlock_ = std::clamp(rowsPerBlock, 1, std::max(1, limit / columns_));
    values_.resize(static_cast<size_t>(rowsPerBlock_) * static_cast<size_t>(columns_));
    group_ = QStringLiteral("(?");
    for (int c = 1; c < columns_; ++c)
        group_ += QStringLiteral(", ?");
    group_ += QLatin1Char(')');
}

QString BlockWriter::statement(int rows) const
{
    QString sql = head_;
    sql.reserve(head_.size() + tail_.size() + rows * (group_.size() + 2));
    for (int r = 0; r < rows; ++r) {
        if (r)
            sql += QStringLiteral(", ");
        sql += group_;
    }
    sql += tail_;
    return sql;
}

Value& BlockWriter::next()
{
    if (used_ >= values_.size())
        values_.resize(values_.size() + static_cast<size_t>(columns_));  // a row with too many values
    return values_[used_++];
}

BlockWriter& BlockWriter::addInt(int64_t v)
{
    Value& x = next();
    x.type = Value::Int;
    x.i = v;
    return *this;
}

BlockWriter& BlockWriter::addFloat(double v)
{
    Value& x = next();
    x.type = Value::Float;
    x.f = v;
    return *this;
}

BlockWriter& BlockWriter::addText(const QString& v)
{
    Value& x = next();
    x.type = Value::Text;
    const QByteArray u = v.toUtf8();
    x.s.assign(u.constData(), static_cast<size_t>(u.size()));
    return *this;
}

BlockWriter& BlockWriter::addBlob(const QByteArray& v)
{
    Value& x = next();
    x.type = Value::Blob;
    x.s.assign(v.constData(), static_cast<size_t>(v.size()));
    return *this;
}

BlockWriter& BlockWriter::addNull()
{
    next().type = Value::Null;
    return *this;
}

BlockWriter& BlockWriter::add(const Value& v)
{
    next() = v;
    return *this;
}

BlockWriter& BlockWriter::take(Value& v)
{
    // Numbers are copied; only a text or blob changes hands (the caller gets an old buffer back).
    Value& x = next();
    x.type = v.type;
    x.i = v.i;
    x.f = v.f;
    if (v.type == Value::Text || v.type == Value::Blob)
        x.s.swap(v.s);
    return *this;
}

void BlockWriter::endRow()
{
    // A short row is completed with nulls, so every row has its place in the block.
    while (used_ % static_cast<size_t>(columns_) != 0)
        addNull();
    if (sizes_.any()) {
        // A refused row is left out, the rows before it stay to be written.
        const size_t first = used_ - static_cast<size_t>(columns_);
        try {
            for (int c = 0; c < columns_; ++c)
                sizes_.fit(c, values_[first + static_cast<size_t>(c)]);
        } catch (...) {
            used_ = first;
            throw;
        }
    }
    if (++rows_ >= rowsPerBlock_)
        flush();
}

// A full block is one statement; the rows left over go in blocks of powers of two, so that a
// writer keeps few statement texts prepared whatever its numbers of rows. Texts and bytes are
// bound without a copy: the values stay put until the statement has run. Every parameter is bound
// anew for each block, so the bindings are not cleared in between (clearing a thousand of them
// costs a tenth of the block's write); a pointer left bound is never read again, and whoever
// takes the statement from the connection's cache gets it cleared.
void BlockWriter::flush()
{
    const int rows = rows_;
    rows_ = 0;
    used_ = 0;
    int done = 0;
    while (done < rows) {
        int k = rows - done;
        if (k < rowsPerBlock_)
            while (k & (k - 1))
                k &= k - 1;
        if (k == rowsPerBlock_ && fullSql_.isEmpty())
            fullSql_ = statement(k);
        const QString sql = k == rowsPerBlock_ ? fullSql_ : statement(k);
        sqlite3_stmt* st = db_.prepareToRebind(sql);
        const size_t first = static_cast<size_t>(done) * static_cast<size_t>(columns_);
        const size_t n = static_cast<size_t>(k) * static_cast<size_t>(columns_);
        for (size_t i = 0; i < n; ++i) {
            const Value& v = values_[first + i];
            const int at = static_cast<int>(i) + 1;
            if (v.type == Value::Text)
                sqlite3_bind_text(st, at, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
            else if (v.type == Value::Blob)
                sqlite3_bind_blob(st, at, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
            else
                v.bind(st, at);
        }
        try {
            while (db_.stepRow(st, context_.isEmpty() ? sql : context_)) {
            }
        } catch (...) {
            sqlite3_clear_bindings(st);
            throw;
        }
        sqlite3_reset(st);
        done += k;
    }
}

}  // namespace zdb
