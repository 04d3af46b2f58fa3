#include "platform/db/Query.h"
#include "platform/db/BatchCell.h"

#include "platform/db/LocalSql.h"

#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

namespace zdb {

Query::Query() = default;

Query::Query(Database* db) : db_(db) {}

Query::~Query() = default;

void Query::clearSql()
{
    close();
    lines_.clear();
    positional_.clear();
    named_.clear();
}

void Query::addSql(const QString& line)
{
    close();
    lines_ << line;
}

void Query::setSql(const QString& text)
{
    clearSql();
    lines_ << text;
}

void Query::setParams(const QVariantList& values) { positional_ = values; }

void Query::setParam(const QString& name, const QVariant& value)
{
    QString n = name;
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    named_.insert(n.toLower(), value);
}

namespace {

// Cells per block of a result: 64 KB, under the size the allocator maps on its own.
constexpr size_t BlockCells = 4096;

const QRegularExpression& tableFileRe()
{
    // "Zapasy.DB" or Zapasy.db as a table name: the extension goes.
    static const QRegularExpression re(QStringLiteral("(\"?)\\b([A-Za-z_][A-Za-z0-9_]*)\\.db\\b\\1"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Index of the quote that closes the literal opened at `from` (a doubled quote stays inside);
// the last index when it is never closed.
qsizetype literalEnd(const QString& text, qsizetype from, QChar quote)
{
    qsizetype j = from + 1;
    while (j < text.size()) {
        if (text[j] == quote) {
            if (j + 1 < text.size() && text[j + 1] == quote) {
                j += 2;
                continue;
            }
            return j;
        }
        ++j;
    }
    return text.size() - 1;
}

// The text with the inside of every string literal blanked, for finding the tables it names
// (a double-quoted token may be a table's name, so it stays).
QString outsideLiterals(const QString& text)
{
    QString out = text;
    qsizetype i = 0;
    while (i < out.size()) {
        const QChar c = out[i];
        if (c != QLatin1Char('\'') && c != QLatin1Char('"')) {
            ++i;
            continue;
        }
        const qsizetype j = literalEnd(out, i, c);
        if (c == QLatin1Char('\''))
            for (qsizetype k = i + 1; k < j; ++k)
                out[k] = QLatin1Char(' ');
        i = j + 1;
    }
    return out;
}

}  // namespace

QString Query::translate(const QString& localSql)
{
    // Walk the text outside string literals, dropping the .db extension of table names.
    QString out;
    out.reserve(localSql.size());
    qsizetype i = 0;
    while (i < localSql.size()) {
        const QChar c = localSql[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype j = literalEnd(localSql, i, QLatin1Char('\''));
            out += localSql.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        qsizetype j = i;
        while (j < localSql.size() && localSql[j] != QLatin1Char('\''))
            ++j;
        QString chunk = localSql.mid(i, j - i);
        chunk.replace(tableFileRe(), QStringLiteral("\\1\\2\\1"));
        out += chunk;
        i = j;
    }
    return out.trimmed();
}

QString translateLocalSql(const QString& localSql, const Database* db)
{
    const QString text = Query::translate(localSql);
    static const QRegularExpression dmlRe(QStringLiteral("^\\s*\\(?\\s*(SELECT|UPDATE|DELETE|INSERT)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!db || !db->isOpen() || !dmlRe.match(text).hasMatch())
        return text;

    // The tables the statement names (subqueries included) and their columns.
    static const QRegularExpression tableRe(
        QStringLiteral("\\b(?:FROM|JOIN|UPDATE|INTO)\\s+\"?([A-Za-z_][A-Za-z0-9_]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> names;    // lower-case names of tables and their columns
    QSet<QString> logical;  // lower-case names of Logical columns
    const QString outside = outsideLiterals(text);
    for (auto it = tableRe.globalMatch(outside); it.hasNext();) {
        const QString actual = db->actualTableName(it.next().captured(1));
        if (actual.isEmpty())
            continue;
        names.insert(actual.toLower());
        if (const TableDef* def = db->definition(actual))
            for (const ColumnDef& c : def->columns) {
                names.insert(c.name.toLower());
                if (c.type == FieldType::Logical)
                    logical.insert(c.name.toLower());
            }
    }

    static const QRegularExpression comparedRe(
        QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)(\\s*(?:=|<>|!=)\\s*)$"));
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != QLatin1Char('\'') && c != QLatin1Char('"')) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype j = literalEnd(text, i, c);
        QString value = text.mid(i + 1, j - i - 1);
        const QString doubled = QString(2, c);
        value.replace(doubled, QString(c));
        i = j + 1;
        if (c == QLatin1Char('"') && names.contains(value.toLower())) {
            out += QLatin1Char('"') + value + QLatin1Char('"');  // a quoted name stays a name
            continue;
        }
        const bool isTrue = value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        const bool isFalse = value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
        if (isTrue || isFalse) {
            const QRegularExpressionMatch m = comparedRe.match(out);
            if (m.hasMatch() && logical.contains(m.captured(1).toLower())) {
                out.chop(m.capturedLength(0));
                out += QStringLiteral("IFNULL(%1,0)%2%3")
                           .arg(m.captured(1), m.captured(2), isTrue ? QLatin1String("1") : QLatin1String("0"));
                continue;
            }
        }
        value.replace(QLatin1Char('\''), QLatin1String("''"));
        out += QLatin1Char('\'') + value + QLatin1Char('\'');
    }
    return out;
}

sqlite3_stmt* Query::prepareBound(const QString& text)
{
    if (!db_ || !db_->isOpen())
        throw DbError(DbError::General, QStringLiteral("Dotaz nelze provést: databáze není připojena."));
    sqlite3_stmt* st = db_->prepare(text);
    if (!st)
        return nullptr;
    const int n = sqlite3_bind_parameter_count(st);
    int positional = 0;
    for (int i = 1; i <= n; ++i) {
        const char* nm = sqlite3_bind_parameter_name(st, i);
        QVariant v;
        if (nm && (nm[0] == ':' || nm[0] == '@' || nm[0] == '$')) {
            const QString key = QString::fromUtf8(nm + 1).toLower();
            if (!named_.contains(key))
                throw DbError(DbError::Sql, QStringLiteral("Parametr :%1 nemá hodnotu.").arg(key));
            v = named_.value(key);
        } else {
            const int idx = nm ? QString::fromUtf8(nm + 1).toInt() - 1 : positional;
            ++positional;
            if (idx < 0 || idx >= positional_.size())
                throw DbError(DbError::Sql, QStringLiteral("Parametr %1 nemá hodnotu.").arg(idx + 1));
            v = positional_[idx];
        }
        Value::fromVariant(v).bind(st, i);
    }
    return st;
}

namespace {

struct IndexStatement {
    bool create = false;
    bool unique = false;
    bool descending = false;
    QString index;
    QString table;
    QStringList fields;
};

QString unquote(QString s)
{
    s = s.trimmed();
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        s = s.mid(1, s.size() - 2);
    if (s.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        s.chop(3);
    return s;
}

// CREATE [UNIQUE] INDEX name ON table (fields) and DROP INDEX table.name: Paradox names an
// index within its table, so both are handed to the layer, which keeps the names per table.
bool parseIndexStatement(const QString& sql, IndexStatement& st)
{
    static const QRegularExpression createRe(
        QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?(DESC(?:ENDING)?\\s+)?INDEX\\s+(\"[^\"]+\"|\\S+)\\s+ON\\s+(\"[^\"]+\"|\\S+)\\s*\\((.*)\\)\\s*;?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression dropRe(
        QStringLiteral("^DROP\\s+INDEX\\s+(\"[^\"]+\"|[^\\s.]+)\\.(\"[^\"]+\"|\\S+?)\\s*;?$"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = createRe.match(sql.trimmed());
    if (m.hasMatch()) {
        st.create = true;
        st.unique = !m.captured(1).isEmpty();
        st.descending = !m.captured(2).isEmpty();
        st.index = unquote(m.captured(3));
        st.table = unquote(m.captured(4));
        for (const QString& f : m.captured(5).split(QLatin1Char(','), Qt::SkipEmptyParts))
            st.fields << unquote(f);
        return true;
    }
    m = dropRe.match(sql.trimmed());
    if (m.hasMatch()) {
        st.create = false;
        st.table = unquote(m.captured(1));
        st.index = unquote(m.captured(2));
        return true;
    }
    return false;
}

}  // namespace

// INSERT INTO t VALUES (...) / SELECT ... names the table's fields, so that the hidden row id
// is left to SQLite.
QString Query::withInsertColumns(const QString& text) const
{
    static const QRegularExpression re(
        QStringLiteral("^(INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO\\s+)(\"[^\"]+\"|[A-Za-z_][A-Za-z0-9_]*)(\\s+)(?=VALUES\\b|SELECT\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return text;
    const TableDef* def = db_->definition(unquote(m.captured(2)));
    if (!def || !Database::isHiddenRowId(def->rowIdColumn))
        return text;
    QStringList cols;
    for (const ColumnDef& c : def->columns)
        cols << Database::quoted(c.name);
    return text.left(m.capturedEnd(2)) + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')')
         + text.mid(m.capturedEnd(2));
}

// The statement's text in SQLite's dialect: as kept by the database for the same local SQL,
// or translated now (`kept` null).
QString Query::translated(const QString& from, Database::Translation*& kept) const
{
    kept = db_ ? db_->keptTranslation(from) : nullptr;
    return kept ? kept->text : translateLocalSql(from, db_);
}

int Query::execSQL()
{
    close();
    const QString from = sql();
    Database::Translation* kept = nullptr;
    const QString text = translated(from, kept);
    IndexStatement is;
    if (parseIndexStatement(text, is)) {
        if (is.create) {
            IndexDef d;
            d.name = is.index;
            d.fields = is.fields;
            d.unique = is.unique;
            d.descending = is.descending;
            db_->createIndex(is.table, d);
        } else {
            db_->dropIndex(is.table, is.index);
        }
        return 0;
    }
    static const QRegularExpression ddlRe(QStringLiteral("^(CREATE|DROP|ALTER)\\s"),
                                          QRegularExpression::CaseInsensitiveOption);
    const bool ddl = ddlRe.match(text).hasMatch();
    if (ddl)
        db_->releaseAllStatements();
    sqlite3_stmt* st = prepareBound(withInsertColumns(text));
    if (!st)
        return 0;
    if (!kept && !ddl)
        db_->keepTranslation(from, text);
    const Database::WriteMark before = db_->writeMark();
    while (db_->stepRow(st, text)) {
    }
    sqlite3_reset(st);
    const int changed = sqlite3_changes(db_->handle());
    db_->touchAll();
    db_->noteUnreportedWrites(before);
    if (ddl)
        db_->schemaChanged();
    return changed;
}

void Query::open()
{
    close();
    const QString from = sql();
    Database::Translation* kept = nullptr;
    const QString text = translated(from, kept);
    sqlite3_stmt* st = prepareBound(text);
    if (!st)
        throw DbError(DbError::Sql, QStringLiteral("Prázdný dotaz."));
    // The first step comes before the columns are read: a statement kept from before a schema
    // change is prepared again by it, and only then tells the columns and types of now.
    bool more = db_->stepRow(st, text);
    kept = db_->keptTranslation(from);
    if (!kept || kept->text != text)
        kept = &db_->keepTranslation(from, text);
    const int cols = sqlite3_column_count(st);
    if (!kept->columnsKnown) {
        // The result's columns, their declared types parsed: once per kept text.
        kept->columns.clear();
        for (int c = 0; c < cols; ++c) {
            Database::Translation::Column col;
            col.name = QString::fromUtf8(sqlite3_column_name(st, c));
            if (Database::isHiddenRowId(col.name))
                continue;  // SELECT * shows the table's own fields only
            col.index = c;
            if (const char* decl = sqlite3_column_decltype(st, c)) {
                const ColumnDef cd = parseDeclaredType(col.name, QString::fromUtf8(decl));
                col.type = cd.type;
                col.size = cd.size;
                col.declared = true;
            }
            kept->columns.push_back(col);
        }
        kept->columnsKnown = true;
    }
    fields_.clear();
    fieldByName_.clear();
    std::vector<bool> declared;  // the kept entry may go while rows are read
    for (const Database::Translation::Column& col : kept->columns) {
        declared.push_back(col.declared);
        auto f = std::make_unique<Field>();
        f->name_ = col.name;
        f->type_ = col.declared ? col.type : FieldType::Number;  // an expression: typed by its values
        f->size_ = col.size;
        f->index_ = col.index;
        f->query_ = this;
        fieldByName_.add(f->name_, static_cast<int>(fields_.size()));
        fields_.push_back(std::move(f));
    }
    // Compact cells: a large result would otherwise cost a Value per column and row.
    // The blocks of an earlier result are filled again.
    text_.clear();
    width_ = static_cast<size_t>(cols);
    blockRows_ = std::max<size_t>(1, BlockCells / std::max<size_t>(1, width_));
    if (blockRows_ * width_ > BlockCells)
        blocks_.clear();  // a row wider than a block: blocks as wide as this row
    rowCount_ = 0;
    size_t used = 0;
    for (; more; more = db_->stepRow(st, text)) {
        const size_t inBlock = rowCount_ % blockRows_;
        if (inBlock == 0 && used++ == blocks_.size())
            blocks_.emplace_back(new BatchCell[std::max(BlockCells, width_)]);
        BatchCell* row = blocks_[used - 1].get() + inBlock * width_;
        for (int c = 0; c < cols; ++c)
            loadCell(row[c], st, c, text_);
        ++rowCount_;
    }
    sqlite3_reset(st);
    // Expression columns take the type of their first value.
    for (size_t i = 0; i < fields_.size(); ++i) {
        auto& f = fields_[i];
        if (declared[i])
            continue;
        for (size_t r = 0; r < rowCount_; ++r) {
            const BatchCell& v = *cell(r, static_cast<size_t>(f->index_));
            if (v.type == Value::Null)
                continue;
            f->type_ = v.type == Value::Int ? FieldType::Long
                     : v.type == Value::Float ? FieldType::Number
                     : v.type == Value::Text ? FieldType::Memo : FieldType::Blob;
            break;
        }
    }
    active_ = true;
    pos_ = rowCount_ == 0 ? -1 : 0;
    bof_ = true;
    eof_ = rowCount_ == 0;
}

// The memory of the rows stays for the next open: a window opens its query again on every
// change, and fresh memory costs a large result more than reading it.
void Query::close()
{
    active_ = false;
    text_.clear();
    rowCount_ = 0;
    pos_ = -1;
    eof_ = bof_ = true;
}

void Query::first()
{
    pos_ = (rowCount_ == 0) ? -1 : 0;
    bof_ = true;
    eof_ = (rowCount_ == 0);
}

void Query::last()
{
    pos_ = static_cast<int>(rowCount_) - 1;
    eof_ = true;
    bof_ = (rowCount_ == 0);
}

bool Query::moveTo(int row)
{
    if (row < 0 || row >= static_cast<int>(rowCount_))
        return false;
    pos_ = row;
    bof_ = eof_ = false;
    return true;
}

void Query::next()
{
    if (pos_ + 1 < static_cast<int>(rowCount_)) {
        ++pos_;
        bof_ = false;
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::prior()
{
    if (pos_ > 0) {
        --pos_;
        eof_ = false;
        bof_ = false;
    } else {
        bof_ = true;
    }
}

Field* Query::findField(const QString& name)
{
    const int at = fieldByName_.find(name);
    return at < 0 ? nullptr : fields_[static_cast<size_t>(at)].get();
}

Field& Query::field(const QString& name)
{
    if (Field* f = findField(name))
        return *f;
    throw DbError(DbError::NoSuchField, QStringLiteral("Pole '%1' ve výsledku dotazu neexistuje.").arg(name));
}

QStringList Query::fieldNames() const
{
    QStringList r;
    for (const auto& f : fields_)
        r << f->name_;
    return r;
}

}  // namespace zdb
