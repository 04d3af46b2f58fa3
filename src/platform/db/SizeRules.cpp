/*
 * Enforces column sizes in two ways: by triggers inside the database and by checks in code before
 * a value is bound. In both, texts that are too long are cut, while shorts and bytes that don't
 * fit are refused. sizeTriggerSql() builds the triggers and sizeTriggersCurrent() compares them
 * with those in the file. While a SizesCheckedInCode object keeps triggers off, writers have to
 * pass their values through ColumnSizes or fitValue(), because nothing in the database then checks
 * them.
 */
#include "platform/db/SizeRules.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/TextCut.h"

#include <sqlite3.h>

#include <QHash>

#include <cstdlib>

namespace zdb {

namespace {

// Must name the same columns as the branches in sizeTriggerSql(), or code and triggers would apply
// different rules.
bool ruled(const ColumnDef& c)
{
    return (c.type == FieldType::Text && c.size > 0) || c.type == FieldType::Short
        || (c.type == FieldType::Bytes && c.size > 0);
}

bool space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A text SQLite takes as a number in a numeric column: a decimal number, blanks around it.
bool numericText(const std::string& s, double& out)
{
    size_t i = 0, n = s.size();
    while (i < n && space(s[i]))
        ++i;
    while (n > i && space(s[n - 1]))
        --n;
    const size_t from = i;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    // Digits on both sides of the point count together, so "5." and ".5" pass but "." alone
    // doesn't.
    size_t digits = 0;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
        ++digits;
    if (i < n && s[i] == '.')
        for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
            ++digits;
    if (!digits)
        return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t exp = 0;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
            ++exp;
        // An exponent needs at least one digit: "1e" is no number, "1e3" is.
        if (!exp)
            return false;
    }
    // Leftover characters make the whole text non-numeric, as in "12 kg" or "0x10".
    if (i != n)
        return false;
    out = std::strtod(std::string(s, from, n - from).c_str(), nullptr);
    return true;
}

// A number as a text column stores it.
std::string numberText(const Value& v)
{
    if (v.type == Value::Int)
        return std::to_string(v.i);
    // The "!" flag keeps a decimal point in the text, so 2.0 becomes "2.0" and not "2". The buffer
    // comes from SQLite and has to go back through sqlite3_free; it is null when memory runs out.
    char* t = sqlite3_mprintf("%!.15g", v.f);
    std::string r = t ? t : "";
    sqlite3_free(t);
    return r;
}

}  // namespace

QString sizeTriggerName(const QString& actual, int i)
{
    // The order is shared with the list from sizeTriggerSql(): 0 and 1 cut texts, 2 and 3 check
    // shorts and bytes.
    static const char* const kinds[SizeTriggerCount] = {"cut_ins", "cut_upd", "check_ins", "check_upd"};
    return Database::sqlIndexName(actual, QString::fromLatin1(kinds[i]));
}

// Returns SizeTriggerCount entries, where an empty one means that the table needs no such trigger.
QStringList sizeTriggerSql(const QString& actual, const TableDef& def)
{
    // SQLite limits the arguments of one function call, so wide tables are split over several
    // calls joined by OR. A text takes two arguments, its value and size: 120 sized texts make
    // calls of 50, 50 and 20.
    constexpr int CallValues = 100;
    // Texts: zondal_fits(value, size, ...); shorts and bytes: zondal_within(rules, value, ...).
    QStringList fits, within, cut;
    QStringList args;
    QString rules;
    int texts = 0, checked = 0;
    // Closes the current group of texts and starts a new one; with an empty group it adds nothing.
    auto endFits = [&] {
        if (texts)
            fits << QStringLiteral("NOT zondal_fits(%1)").arg(args.join(QStringLiteral(", ")));
        args.clear();
        texts = 0;
    };
    QStringList values;
    auto endWithin = [&] {
        if (checked)
            within << QStringLiteral("NOT zondal_within('%1', %2)").arg(rules, values.join(QStringLiteral(", ")));
        values.clear();
        rules.clear();
        checked = 0;
    };
    // Without size checks the loop sees no columns, and all four entries stay empty.
    for (const ColumnDef& c : def.sizeChecks ? def.columns : QList<ColumnDef>()) {
        const QString col = Database::quoted(c.name);
        if (c.type == FieldType::Text && c.size > 0) {
            args << QStringLiteral("NEW.%1, %2").arg(col).arg(c.size);
            cut << QStringLiteral("%1 = zondal_cut(%1, %2)").arg(col).arg(c.size);
            if (++texts == CallValues / 2)
                endFits();
        } else if (c.type == FieldType::Short || (c.type == FieldType::Bytes && c.size > 0)) {
            // One code per value, in the same order: a short, a 16-byte field and another short
            // give "sb16s".
            rules += c.type == FieldType::Short ? QStringLiteral("s") : QStringLiteral("b%1").arg(c.size);
            values << QStringLiteral("NEW.") + col;
            if (++checked == CallValues)
                endWithin();
        }
    }
    // The last groups are usually not full and would be lost without these calls.
    endFits();
    endWithin();
    const QString t = Database::quoted(actual);
    auto name = [&](int i) { return Database::quoted(sizeTriggerName(actual, i)); };
    QStringList wanted(SizeTriggerCount);
    if (!cut.isEmpty()) {
        const QString when = fits.join(QStringLiteral(" OR "));
        // A trigger can't assign to NEW in SQLite, so the row is written first and then corrected
        // by its rowid. The UPDATE sets every sized text, even when just one is too long.
        const QString body = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = NEW.rowid;").arg(t, cut.join(QStringLiteral(", ")));
        wanted[0] = QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN %3 BEGIN %4 END").arg(name(0), t, when, body);
        wanted[1] = QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE ON %2 WHEN %3 BEGIN %4 END").arg(name(1), t, when, body);
    }
    if (!within.isEmpty()) {
        QString message = QStringLiteral("Hodnota se nevejde do pole tabulky %1.").arg(actual);
        // The message sits inside an SQL string literal, so a quote in the table name has to be
        // doubled.
        message.replace(QLatin1Char('\''), QStringLiteral("''"));
        const QString body = QStringLiteral("SELECT RAISE(ABORT, '%1');").arg(message);
        const QString when = within.join(QStringLiteral(" OR "));
        // BEFORE stops the value ahead of the write; ABORT also undoes what the same statement has
        // changed so far, but leaves the transaction open.
        wanted[2] = QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 BEGIN %4 END").arg(name(2), t, when, body);
        wanted[3] = QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON %2 WHEN %3 BEGIN %4 END").arg(name(3), t, when, body);
    }
    return wanted;
}

// False also covers an unknown table, a closed database and a failed query.
bool sizeTriggersCurrent(const Database& db, const TableDef& def)
{
    const TableDef* have = db.definition(def.name);
    if (!have || !db.handle())
        return false;
    // Columns and sizes come from the database's own definition; only the wish for checks is taken
    // from the caller.
    TableDef stored = *have;
    stored.sizeChecks = def.sizeChecks;
    const QStringList wanted = sizeTriggerSql(have->name, stored);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE",
                           -1, &st, nullptr) != SQLITE_OK)
        return false;
    // Bound as SQLITE_STATIC, so these bytes must live until the statement is finalized.
    const QByteArray table = have->name.toUtf8();
    sqlite3_bind_text(st, 1, table.constData(), static_cast<int>(table.size()), SQLITE_STATIC);
    QHash<QString, QString> found;
    while (sqlite3_step(st) == SQLITE_ROW)
        found.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    sqlite3_finalize(st);
    // A trigger that isn't there yields an empty string, which equals an empty wanted entry. A
    // leftover trigger that is no longer wanted therefore counts as a difference, while triggers
    // with other names are ignored.
    for (int i = 0; i < SizeTriggerCount; ++i)
        if (found.value(sizeTriggerName(have->name, i)) != wanted[i])
            return false;
    return true;
}

// The switch affects the connection's other triggers too, not just the size ones. The handle is
// remembered only if triggers were on, so a nested object changes nothing and the outer one turns
// them back on.
SizesCheckedInCode::SizesCheckedInCode(Database& db) : db_(db)
{
    sqlite3* h = db.handle();
    int on = 0;
    if (h && sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &on) == SQLITE_OK && on) {
        sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        h_ = h;
    }
}

SizesCheckedInCode::~SizesCheckedInCode()
{
    // A connection opened anew meanwhile has its triggers on.
    if (h_ && db_.handle() == h_)
        sqlite3_db_config(h_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
}

// Without a handle, or if the setting can't be read, the answer is false.
bool SizesCheckedInCode::active(const Database& db)
{
    int on = 1;
    return db.handle() && sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &on) == SQLITE_OK && !on;
}

void throwValueDoesNotFit(const QString& table)
{
    throw DbError(DbError::BadValue, QStringLiteral("Hodnota se nevejde do pole tabulky %1.").arg(table));
}

// Changes the value in place when a text must be cut, and throws when a short or bytes value
// doesn't fit. The table name serves only the message.
void fitValue(const ColumnDef& c, Value& v, const QString& table)
{
    switch (c.type) {
    case FieldType::Text:
        if (c.size <= 0 || v.type == Value::Null)
            return;
        // The longest number let through here is -999999999, which has 10 characters, hence the
        // size of at least 10.
        if (v.type == Value::Int || v.type == Value::Float) {
            // Short numbers are kept as they are; SQLite makes them texts on the way in.
            if (v.type == Value::Int && v.i > -1000000000 && v.i < 1000000000 && c.size >= 10)
                return;
            std::string t = numberText(v);
            // Bytes can be compared with characters here because a number's text is plain ASCII.
            if (static_cast<int>(t.size()) <= c.size)
                return;
            t.resize(keptTextBytes(t.data(), t.size(), c.size));
            v.type = Value::Text;
            v.s = std::move(t);
            return;
        }
        v.s.resize(keptTextBytes(v.s.data(), v.s.size(), c.size));
        return;
    case FieldType::Short: {
        double x = 0;
        // A text is judged by the number it holds: " 12 " passes and "abc" is refused. The value
        // itself stays a text.
        const bool fits = v.type == Value::Null || (v.type == Value::Int && shortHolds(v.i))
                       || (v.type == Value::Float && shortHolds(v.f))
                       || (v.type == Value::Text && numericText(v.s, x) && shortHolds(x));
        if (!fits)
            throwValueDoesNotFit(table);
        return;
    }
    case FieldType::Bytes:
        if (c.size > 0 && (v.type == Value::Text || v.type == Value::Blob) && v.s.size() > static_cast<size_t>(c.size))
            throwValueDoesNotFit(table);
        return;
    default:
        return;
    }
}

// Keeps one entry per requested column so that indexes match the caller's list. Unknown or
// unlimited columns get a Memo entry, which fitValue() leaves alone.
ColumnSizes::ColumnSizes(const TableDef& def, const QStringList& columns) : table_(def.name)
{
    for (const QString& name : columns) {
        const ColumnDef* c = def.sizeChecks ? def.column(name) : nullptr;
        columns_.push_back(c && ruled(*c) ? *c : ColumnDef{name, FieldType::Memo, 0});
        any_ = any_ || (c && ruled(*c));
    }
}

namespace {
// Throwing here lets the constructor below delegate with a reference that is known to exist.
const TableDef& definitionOf(const Database& db, const QString& table)
{
    const TableDef* d = db.definition(table);
    if (!d)
        throw DbError(DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(table));
    return *d;
}
}  // namespace

ColumnSizes::ColumnSizes(const Database& db, const QString& table, const QStringList& columns)
    : ColumnSizes(definitionOf(db, table), columns)
{
}

void ColumnSizes::fit(int i, Value& v) const
{
    if (any_ && static_cast<size_t>(i) < columns_.size())
        fitValue(columns_[static_cast<size_t>(i)], v, table_);
}

// Applies the rules of fitValue() straight to an SQLite value, copying it into a Value only where
// a conversion is needed.
void ColumnSizes::bind(sqlite3_stmt* st, int param, int i, sqlite3_value* v) const
{
    if (!any_ || static_cast<size_t>(i) >= columns_.size()) {
        sqlite3_bind_value(st, param, v);
        return;
    }
    const ColumnDef& c = columns_[static_cast<size_t>(i)];
    const int type = sqlite3_value_type(v);
    const bool string = type == SQLITE_TEXT || type == SQLITE_BLOB;
    bool asIs = true;
    switch (c.type) {
    case FieldType::Text:
        if (string) {
            const char* p = type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                                                : static_cast<const char*>(sqlite3_value_blob(v));
            // The length is asked for after the text or blob pointer, since fetching the text may
            // convert the value and change its byte count.
            const int n = sqlite3_value_bytes(v);
            const size_t kept = p ? keptTextBytes(p, static_cast<size_t>(n), c.size) : 0;
            if (p && kept != static_cast<size_t>(n)) {
                // The shortened value keeps its type, text or blob. SQLite makes its own copy
                // because the bytes belong to the source value.
                if (type == SQLITE_TEXT)
                    sqlite3_bind_text(st, param, p, static_cast<int>(kept), SQLITE_TRANSIENT);
                else
                    sqlite3_bind_blob(st, param, p, static_cast<int>(kept), SQLITE_TRANSIENT);
                return;
            }
        } else if (type != SQLITE_NULL) {
            // Numbers going into a text column have to be turned into text before their length can
            // be judged.
            Value x;
            x.loadValue(v);
            fitValue(c, x, table_);
            x.bind(st, param);
            return;
        }
        break;
    case FieldType::Short:
        if (type == SQLITE_INTEGER)
            asIs = shortHolds(static_cast<int64_t>(sqlite3_value_int64(v)));
        else if (type == SQLITE_FLOAT)
            asIs = shortHolds(sqlite3_value_double(v));
        else if (string) {
            // The copy is only for the check, which throws if the text doesn't fit; the original
            // value is bound below.
            Value x;
            x.loadValue(v);
            fitValue(c, x, table_);
        }
        break;
    case FieldType::Bytes:
        // Nulls and numbers pass; only texts and blobs are measured, in bytes.
        asIs = !string || sqlite3_value_bytes(v) <= c.size;
        break;
    default:
        break;
    }
    if (!asIs)
        throwValueDoesNotFit(table_);
    sqlite3_bind_value(st, param, v);
}

}  // namespace zdb
