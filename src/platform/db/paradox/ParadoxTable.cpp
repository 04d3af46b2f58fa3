// Paradox table files to and from tables of the layer.
#include "platform/db/BlockWriter.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/db/paradox/Paradox.h"

#include <optional>

namespace zdb::px {

namespace {

// The table's autoincrement column (the first, which SQLite numbers), empty without one.
QString autoIncColumn(const QList<ColumnDef>& columns)
{
    for (const ColumnDef& c : columns)
        if (c.type == FieldType::AutoInc)
            return c.name;
    return {};
}

}  // namespace

qint64 loadIntoTable(Database& db, const QString& table, ParadoxReader& reader)
{
    const QString actual = db.actualTableName(table);
    if (actual.isEmpty())
        throw DbError(DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(table));
    const QList<ColumnDef> have = db.columns(actual);
    QStringList cols;
    std::vector<int> from;  // reader field of each bound column
    const auto& fields = reader.fields();
    for (int i = 0; i < int(fields.size()); ++i) {
        for (const ColumnDef& c : have) {
            if (c.name.compare(fields[size_t(i)].name, Qt::CaseInsensitive) == 0 && !Database::isHiddenRowId(c.name)) {
                cols << Database::quoted(c.name);
                from.push_back(i);
                break;
            }
        }
    }
    if (from.empty())
        return 0;
    // Inside the caller's transaction no savepoint of our own: with one open, every row's
    // statement journal is truncated by walking all the pages the savepoint kept, so a large
    // load into reused pages goes quadratic. The caller's rollback undoes a failed load then.
    std::optional<Transaction> tx;
    if (!db.inTransaction())
        tx.emplace(db);
    // Rows go in blocks: a statement per row would run the table's row numbering once a row.
    BlockWriter w(db, QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(Database::quoted(actual), cols.join(QStringLiteral(", "))),
                  int(from.size()));
    w.setContext(actual);
    reader.rewind();
    std::vector<Value> row;
    qint64 n = 0;
    while (reader.next(row)) {
        for (int f : from)
            w.take(row[size_t(f)]);
        w.endRow();
        ++n;
    }
    w.flush();
    // The counter goes with the rows: values the file's table gave out to rows deleted since
    // are not given out again here.
    const QString inc = autoIncColumn(have);
    for (const PxField& f : fields) {
        if (reader.autoIncrement() <= 0 || f.type != PxAutoInc || inc.isEmpty() || f.name.compare(inc, Qt::CaseInsensitive) != 0)
            continue;
        db.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1 AND seq < ?2"), {actual, reader.autoIncrement()});
        db.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?1, ?2 "
                               "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?1)"),
                {actual, reader.autoIncrement()});
    }
    if (tx)
        tx->commit();
    db.touch(actual);
    return n;
}

qint64 saveFromTable(Database& db, const QString& table, const QString& path, TextChanges* changed)
{
    const QString actual = db.actualTableName(table);
    if (actual.isEmpty())
        throw DbError(DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(table));
    QList<ColumnDef> cols;
    QStringList names;
    for (const ColumnDef& c : db.columns(actual)) {
        if (Database::isHiddenRowId(c.name))
            continue;
        cols << c;
        names << Database::quoted(c.name);
    }
    ParadoxWriter w(path, cols);
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                      .arg(names.join(QStringLiteral(", ")), Database::quoted(actual)));
    std::vector<Value> row(size_t(cols.size()));
    try {
        while (db.stepRow(st, actual)) {
            for (int i = 0; i < cols.size(); ++i)
                row[size_t(i)].loadColumn(st, i);
            w.addRow(row);
        }
    } catch (...) {
        sqlite3_reset(st);
        throw;
    }
    sqlite3_reset(st);
    if (!autoIncColumn(cols).isEmpty())
        w.keepAutoIncrement(db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {actual}).toLongLong());
    w.finish();
    if (changed)
        changed->add(w.changedTexts());
    return w.rowCount();
}

}  // namespace zdb::px
