/*
 * Deletes old results, players' data, tips, odds, standings notes and competitions in bulk, and
 * builds the window whose buttons start these jobs. The long row deletions read a batch, delete
 * from it in one transaction, then move the progress and look for a stop, so a stop keeps the
 * batches already committed. The window asks before deleting, turns its date fields into day
 * numbers, runs the job on the session's data with prubeh() as its progress and ends with
 * konecPrubehu(). The competitions found by the search sit both in Nalezene and in LSeznam,
 * matched by index, so the two must change together.
 */
#include "ui/data/VymVysl.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Progress.h"
#include "ui/common/Prubeh.h"
#include "store/TableUtils.h"
#include "store/WebText.h"
#include "store/DataVse.h"
#include "domain/exchange/FiltrRozp.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "store/Changes.h"
#include "store/Session.h"
#include "ui/common/GridLook.h"
#include "platform/ui/WaitCursor.h"
#include "ui/common/WebText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <sqlite3.h>

#include <cmath>
#include <unordered_set>

namespace {

// The boundary between the two match tables when tennis has its own: codes up to this one are
// looked up in Zapasy, higher ones in ZapasT.
constexpr int PosledniNetenisovyZapas = 799999999;
constexpr int Davka = 10000;   // rows per transaction of the long deletions

// Both conditions are needed: the session's mode alone does not prove that this database holds
// ZapasT, and querying a missing table would fail.
bool tennisTables(zdb::Database& db)
{
    return TennisTableMode(Ses()) && db.tableExists(QStringLiteral("ZapasT"));
}

// Only KursZapOLD is tested here. The other OLD tables are listed on the strength of it, which
// works because rowCount and deleteWhere test each table for themselves.
bool archive(zdb::Database& db)
{
    return Ses().OddsArchivePresent && db.tableExists(QStringLiteral("KursZapOLD"));
}

// Binds one value at position n and moves n on. Whatever is not a double goes in as a 64-bit
// integer, so parameters must be numeric: a text such as "abc" would be bound as 0.
void bind(sqlite3_stmt* st, int& n, const QVariant& v)
{
    if (v.typeId() == QMetaType::Double)
        sqlite3_bind_double(st, n++, v.toDouble());
    else
        sqlite3_bind_int64(st, n++, v.toLongLong());
}

void bindAll(sqlite3_stmt* st, const QVariantList& params)
{
    // SQLite numbers its parameters from 1, not from 0.
    int n = 1;
    for (const QVariant& v : params)
        bind(st, n, v);
}

// Runs a query and hands every row over.
void eachRow(zdb::Database& db, const QString& sql, const QVariantList& params,
             const std::function<void(sqlite3_stmt*)>& fn)
{
    // The statement comes from the database object and is only reset here, not finalized.
    sqlite3_stmt* st = db.prepare(sql);
    bindAll(st, params);
    try {
        while (db.stepRow(st, sql))
            fn(st);
    } catch (...) {
        // Reset on the error path as well: a statement left in mid-step keeps its read open, which
        // could get in the way of later writes. The exception then goes on to the caller.
        sqlite3_reset(st);
        throw;
    }
    sqlite3_reset(st);
}

int rowCount(zdb::Database& db, const QString& table)
{
    // A missing table counts as 0 rows, so progress totals can be summed over optional tables
    // without testing each one first.
    return db.tableExists(table) ? db.scalar(QStringLiteral("SELECT count(*) FROM ") + zdb::Database::quoted(table)).toInt() : 0;
}

// A walk of several tables under one progress bar.
struct Walk {
    // Held by reference, so the progress object must outlive the walk.
    IProgress& p;
    int position = 0;
    // Once set it stays set: deleteWhere and walkLinks return at once for a stopped walk, so the
    // remaining tables of a job are skipped.
    bool stopped = false;
    int deleted = 0;
    // Deletes the rows of a batch in one transaction.
    void remove(zdb::Database& db, const QString& quotedTable, const std::vector<qint64>& rowids)
    {
        // No transaction is opened for a batch that has nothing to delete.
        if (rowids.empty())
            return;
        const QString del = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quotedTable);
        zdb::Transaction tx(db);
        for (qint64 r : rowids)
            db.exec(del, {r});
        tx.commit();
        // Raised only after the commit, so a batch that failed with an exception is not counted.
        deleted += static_cast<int>(rowids.size());
    }
    void step(int rows)
    {
        // Counts rows read or handled, not rows deleted. The bar therefore also moves through
        // batches where everything stays.
        position += rows;
        p.setValues(position, -1);
        if (p.interrupted())
            stopped = true;
    }
};

// Walks the table in row order, one transaction per batch of rows, and deletes the rows for
// which `condition` (SQL over the table's own columns, with `params`) holds.
void deleteWhere(zdb::Database& db, Walk& w, const QString& table, const QString& condition,
                 const QVariantList& params = {})
{
    // Lets callers chain several tables without looking at the stop or at the table's existence
    // between the calls.
    if (w.stopped || !db.tableExists(table))
        return;
    const QString t = zdb::Database::quoted(db.actualTableName(table));
    // The condition is computed as a column rather than used as a filter, so each batch covers up
    // to 10000 rows whatever the number of hits, and the progress stays even. The last "?" gets
    // the number after the highest one used before it: with ?1 in the condition it is ?2, without
    // parameters ?1. That is why `last` is appended behind `params`.
    const QString select = QStringLiteral("SELECT rowid, (%1) FROM %2 WHERE rowid > ? ORDER BY rowid LIMIT %3")
                               .arg(condition, t)
                               .arg(Davka);
    // The lowest 64-bit value, so that the first batch also takes in negative rowids.
    qint64 last = std::numeric_limits<qint64>::min();
    for (;;) {
        std::vector<qint64> pryc;
        int rows = 0;
        eachRow(db, select, QVariantList(params) << last, [&](sqlite3_stmt* st) {
            ++rows;
            last = sqlite3_column_int64(st, 0);
            // A condition that comes out as NULL, for instance from an empty date, is read as 0
            // here, so such a row stays.
            if (sqlite3_column_int(st, 1))
                pryc.push_back(last);
        });
        // Deleting waits until eachRow has finished and reset the select, so the table is not
        // changed under an open cursor. The next batch continues behind the last rowid read,
        // whether or not that row was deleted.
        w.remove(db, t, pryc);
        w.step(rows);
        // A short batch means the end of the table. With 25000 rows the batches are 10000, 10000
        // and 5000; with exactly 20000 a third, empty one ends the walk.
        if (rows < Davka || w.stopped)
            return;
    }
}

// SQL true when the row's match (column `col` of `table`) does not exist, or is dated before ?.
QString matchGoneOrBefore(zdb::Database& db, const QString& table, const QString& col)
{
    // The outer column is qualified with its table name so that inside the subquery it cannot be
    // taken for a column of the match table z.
    const QString ref = zdb::Database::quoted(db.actualTableName(table)) + QLatin1Char('.') + col;
    auto gone = [&](const char* matches) {
        // One test covers both cases: a missing match and a match dated before ?1 both leave the
        // subquery empty. A match dated exactly ?1 keeps the row. ?1 is numbered because the text
        // can occur twice in one statement and must take the same single value.
        return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 z WHERE z.KodZapasu = %2 AND z.Datum >= ?1)")
            .arg(QLatin1String(matches), ref);
    };
    if (!tennisTables(db))
        return gone("Zapasy");
    // The row's code decides which match table is asked: 799999999 goes to Zapasy, 800000000 to
    // ZapasT.
    return QStringLiteral("CASE WHEN %1 > %2 THEN %3 ELSE %4 END")
        .arg(ref)
        .arg(PosledniNetenisovyZapas)
        .arg(gone("ZapasT"), gone("Zapasy"));
}

QStringList oddsTables(zdb::Database& db, bool withEvents)
{
    QStringList out{QStringLiteral("KursZap")};
    // Asked once, so the list is consistent: either each table is followed by its archive twin or
    // none is.
    const bool old = archive(db);
    if (old)
        out << QStringLiteral("KursZapOLD");
    out << QStringLiteral("SpKurs");
    if (old)
        out << QStringLiteral("SpKursOLD");
    if (withEvents) {
        out << QStringLiteral("CisUd");
        if (old)
            out << QStringLiteral("CisUdOLD");
        out << QStringLiteral("CislaUd");
        if (old)
            out << QStringLiteral("CislaUdOLD");
    }
    return out;
}

// The upper bound of the progress bar for a walk over these tables.
int totalRows(zdb::Database& db, const QStringList& tables)
{
    int n = 0;
    for (const QString& t : tables)
        n += rowCount(db, t);
    return n;
}

// The codes are loaded into memory once, so the walk over the links can test each row without a
// query.
std::unordered_set<int> hiddenBookmakers(zdb::Database& db)
{
    std::unordered_set<int> out;
    eachRow(db, QStringLiteral("SELECT Kod FROM Kancelare WHERE Nezobrazit <> 0"), {},
            [&](sqlite3_stmt* st) { out.insert(sqlite3_column_int(st, 0)); });
    return out;
}

// One link of KursZap in primary order.
struct Link {
    // Identifies the row for deletion and is also the last part of the sort key, which makes the
    // order unique even for links that agree in everything else.
    qint64 rowid = 0;
    int zapas = 0, kancelar = 0, typ = 0, kurs = 0;
    double kdy = 0;
};

// Walks a link table in primary order (match, bookmaker, type, time), a batch per transaction;
// `decide` returns the row ids to delete for each link (possibly an earlier one).
void walkLinks(zdb::Database& db, Walk& w, const QString& table, const std::function<void(const Link&, std::vector<qint64>&)>& decide)
{
    if (w.stopped || !db.tableExists(table))
        return;
    const QString t = zdb::Database::quoted(db.actualTableName(table));
    const QString first = QStringLiteral("SELECT rowid, Zapas, Kancelar, Typ, Kdy, Kurs FROM %1 "
                                         "ORDER BY Zapas, Kancelar, Typ, Kdy, rowid LIMIT %2").arg(t).arg(Davka);
    // Continues behind the last key by comparing the whole tuple. An OFFSET would skip rows,
    // because the deletions shift the positions of those that remain. The key is only compared,
    // not looked up, so it does not matter if that row has been deleted meanwhile.
    const QString next = QStringLiteral("SELECT rowid, Zapas, Kancelar, Typ, Kdy, Kurs FROM %1 "
                                        "WHERE (Zapas, Kancelar, Typ, Kdy, rowid) > (?, ?, ?, ?, ?) "
                                        "ORDER BY Zapas, Kancelar, Typ, Kdy, rowid LIMIT %2").arg(t).arg(Davka);
    Link last;
    // Chooses between the two selects: the first has no key to continue from and takes no
    // parameters, the second needs all five.
    bool any = false;
    for (;;) {
        std::vector<qint64> pryc;
        int rows = 0;
        const QVariantList key = any ? QVariantList{last.zapas, last.kancelar, last.typ, last.kdy, last.rowid} : QVariantList{};
        eachRow(db, any ? next : first, key, [&](sqlite3_stmt* st) {
            ++rows;
            // `last` serves two purposes: it is the link handed to `decide` and, after the batch,
            // the key the next select continues from.
            last.rowid = sqlite3_column_int64(st, 0);
            last.zapas = sqlite3_column_int(st, 1);
            last.kancelar = sqlite3_column_int(st, 2);
            last.typ = sqlite3_column_int(st, 3);
            last.kdy = sqlite3_column_double(st, 4);
            last.kurs = sqlite3_column_int(st, 5);
            decide(last, pryc);
        });
        any = any || rows > 0;
        // `decide` may name a link from the previous batch, which is already committed by then.
        // This works because links are deleted by rowid, independent of the batch they were read
        // in.
        w.remove(db, t, pryc);
        w.step(rows);
        if (rows < Davka || w.stopped)
            return;
    }
}

// Holds every code ForEachMatchRow delivers, in memory, so that a link without a match is found by
// a set lookup.
std::unordered_set<int> matchCodes(zdb::Database& db)
{
    std::unordered_set<int> out;
    ForEachMatchRow(db, QStringLiteral("KodZapasu"), [&](sqlite3_stmt* st) { out.insert(sqlite3_column_int(st, 0)); });
    return out;
}

// Cuts the time off a day number: 45000.75 gives 45000.
int dayOf(double d) { return static_cast<int>(std::floor(d)); }

}  // namespace

// Hands over the matches of both tables as if they were one. With separate tennis tables each code
// is accepted from one side of the boundary only, so a match present in both is not delivered
// twice. `columns` goes into the SQL as it stands and must be valid for both tables; `fn` reads
// the columns in that order, from 0.
void ForEachMatchRow(zdb::Database& db, const QString& columns, const std::function<void(sqlite3_stmt*)>& fn)
{
    const bool tenis = tennisTables(db);
    const QString limit = QString::number(PosledniNetenisovyZapas);
    eachRow(db, QStringLiteral("SELECT %1 FROM Zapasy%2").arg(columns, tenis ? QStringLiteral(" WHERE KodZapasu <= ") + limit : QString()),
            {}, fn);
    if (tenis)
        eachRow(db, QStringLiteral("SELECT %1 FROM ZapasT WHERE KodZapasu > %2").arg(columns, limit), {}, fn);
}

// ---- sizes ----------------------------------------------------------------------------------------

TVelikostiDat SpoctiVelikostiDat(TData& data)
{
    // Adds up the sizes over the masks. The masks of one group begin differently, so no file is
    // counted twice within a group.
    auto size = [](std::initializer_list<const char*> masks) {
        int kb = 0;
        for (const char* m : masks)
            kb += FolderSizeKB(Ses(), Ses().Folders.Tables, QString::fromLatin1(m));
        return kb;
    };
    TVelikostiDat v;
    // The total covers every file of the folder, so it can be larger than the sum of the groups
    // below.
    v.VDat = size({"*.*"});
    v.ObjemK = size({"kurs*.*", "spkurs*.*", "cisud*.*", "cislaud*.*"});
    v.ObjemZ = size({"zapas*.*", "rozsir*.*", "rizeno*.*"});
    v.ObjemH = size({"hraci*.*", "hrali.*", "goly.*", "sestavy.*", "prestupy.*", "sestkola.*"});
    v.ObjemKT = size({"infotym.*", "infoteni.*"});
    zdb::Database& db = data.DBZon;
    // The record count includes the archive when there is one, unlike the compression, which works
    // on KursZap alone.
    v.ZaznamuK = rowCount(db, QStringLiteral("KursZap")) + (archive(db) ? rowCount(db, QStringLiteral("KursZapOLD")) : 0);
    v.KolikPoradi = rowCount(db, QStringLiteral("SeznTab")) + rowCount(db, QStringLiteral("TabDat"));
    return v;
}

// Integer division rounds down: 2047 KB is shown as 1 MB and anything under 1024 KB as 0 MB.
QString VelikostMB(int kb) { return QString::number(kb / 1024) + QStringLiteral(" MB"); }

QString FormatPocet(int n)
{
    const QString s = ztext::formatFloat(QStringLiteral("### ### ###"), n).trimmed();
    // A mask of "#" signs can give an empty text for zero; the label then shows 0 instead of
    // staying blank.
    return s.isEmpty() ? QStringLiteral("0") : s;
}

// ---- results of a period --------------------------------------------------------------------------

int PocetVysledkuObdobi(TData& data, double od, double do_)
{
    zdb::Database& db = data.DBZon;
    // Whole days, the last one included: 45000.3 to 45001.9 becomes from 45000 up to but not
    // including 45002. The same day at both ends therefore means one full day.
    const QVariantList range{static_cast<double>(dayOf(od)), static_cast<double>(dayOf(do_) + 1)};
    // An end before the start gives no results: 45000 to 44999 becomes the empty range from 45000
    // to 45000.
    if (range[0].toDouble() >= range[1].toDouble())
        return 0;
    int n = db.scalar(QStringLiteral("SELECT count(*) FROM Zapasy WHERE Datum >= ? AND Datum < ?"), range).toInt();
    // Both tables are counted by date alone, without the code boundary, just as
    // VymazVysledkyObdobi deletes from them, so the count and the deletion cover the same rows.
    if (tennisTables(db))
        n += db.scalar(QStringLiteral("SELECT count(*) FROM ZapasT WHERE Datum >= ? AND Datum < ?"), range).toInt();
    return n;
}

// Deletes the matches of the period with their rows in five dependent tables. Odds and the user's
// tips are not touched; links of KursZap left without a match are removed by a later
// KomprimujKursy. Returns the number of matches, without the dependent rows.
int VymazVysledkyObdobi(TData& data, double od, double do_, IProgress& progress)
{
    zdb::Database& db = data.DBZon;
    const bool tenis = tennisTables(db);
    progress.setTexts(QStringLiteral("Mazání výsledků"), QStringLiteral("Probíhá odstraňování dat"), QString(),
                      rowCount(db, QStringLiteral("Zapasy")) + (tenis ? rowCount(db, QStringLiteral("ZapasT")) : 0), 0);
    const double from = dayOf(od), to = dayOf(do_) + 1;
    if (from >= to)
        return 0;
    // Each statement takes the match code as its single parameter. Vylouc names the column
    // differently from the others.
    static const char* const satellites[] = {
        "DELETE FROM SESTAVY WHERE Zapas = ?", "DELETE FROM RIZENO WHERE Zapas = ?",
        "DELETE FROM Vylouc WHERE KodZapasu = ?", "DELETE FROM Goly WHERE Zapas = ?",
        "DELETE FROM ROZSIR WHERE Zapas = ?"};
    Walk w{progress};
    QStringList tables{QStringLiteral("Zapasy")};
    if (tenis)
        tables << QStringLiteral("ZapasT");
    for (const QString& table : tables) {
        // No position is kept between batches: the rows just deleted no longer fit, so the same
        // select brings the next 2000. The loop depends on every selected row really being
        // deleted.
        const QString select = QStringLiteral("SELECT rowid, KodZapasu FROM %1 WHERE Datum >= ? AND Datum < ? LIMIT 2000").arg(table);
        const QString del = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table);
        while (!w.stopped) {
            std::vector<std::pair<qint64, int>> batch;
            eachRow(db, select, {from, to}, [&](sqlite3_stmt* st) {
                batch.emplace_back(sqlite3_column_int64(st, 0), sqlite3_column_int(st, 1));
            });
            if (batch.empty())
                break;
            // The dependent rows and their match share one transaction, so that a commit does not
            // leave line-ups or goals behind for a match that is gone.
            zdb::Transaction tx(db);
            for (const auto& [rowid, kod] : batch) {
                for (const char* s : satellites)
                    db.exec(QString::fromLatin1(s), {kod});
                db.exec(del, {rowid});
            }
            tx.commit();
            w.deleted += static_cast<int>(batch.size());
            // The stop is noticed here, between batches, so up to 2000 matches are still finished
            // after the user asks for it.
            w.step(static_cast<int>(batch.size()));
        }
    }
    return w.deleted;
}

// ---- players' data ---------------------------------------------------------------------------------

QStringList VymazUdajeOHracich(TData& data)
{
    QStringList failed;
    for (const char* name : {"SESTAVY", "SestKola", "HRALI", "HRACI", "Goly", "Prestupy"}) {
        const QString table = QString::fromLatin1(name);
        try {
            // A missing table is reported like a failed one: the exception is caught just below
            // and only the name is recorded, so the loop goes on with the next table.
            if (!data.DBZon.tableExists(table))
                throw std::runtime_error("missing");
            data.DBZon.emptyTable(table);
        } catch (const std::exception&) {
            failed << table;
        }
    }
    return failed;
}

// ---- user's tips ------------------------------------------------------------------------------------

int VymazUzTipyObdobi(TData& data, double od, double do_, int sablona)
{
    zdb::Database& db = data.DBZon;
    const double from = dayOf(od), to = dayOf(do_) + 1;
    if (from >= to)
        return 0;
    // All the deletions go through together, so tips on tennis and on other matches are not left
    // half deleted.
    zdb::Transaction tx(db);
    const QString limit = QString::number(PosledniNetenisovyZapas);
    int n = 0;
    // With separate tables the tip's code must lie on the right side of the boundary for the table
    // it is looked up in, the same split as in ForEachMatchRow.
    if (tennisTables(db)) {
        n += db.exec(QStringLiteral("DELETE FROM UserT WHERE Sablona = ? AND Zapas <= %1 AND Zapas IN "
                                    "(SELECT KodZapasu FROM Zapasy WHERE Datum >= ? AND Datum < ?)").arg(limit),
                     {sablona, from, to});
        n += db.exec(QStringLiteral("DELETE FROM UserT WHERE Sablona = ? AND Zapas > %1 AND Zapas IN "
                                    "(SELECT KodZapasu FROM ZapasT WHERE Datum >= ? AND Datum < ?)").arg(limit),
                     {sablona, from, to});
    } else {
        n += db.exec(QStringLiteral("DELETE FROM UserT WHERE Sablona = ? AND Zapas IN "
                                    "(SELECT KodZapasu FROM Zapasy WHERE Datum >= ? AND Datum < ?)"),
                     {sablona, from, to});
    }
    tx.commit();
    return n;
}

// ---- odds -------------------------------------------------------------------------------------------

int KomprimujKursy(TData& data, IProgress& progress)
{
    zdb::Database& db = data.DBZon;
    progress.setTexts(QStringLiteral("Komprese kursů"), QStringLiteral("Probíhá zmenšení dat"), QString(),
                      rowCount(db, QStringLiteral("KursZap")) + rowCount(db, QStringLiteral("Kursy")), 0);
    // Loaded before the walk starts; matches deleted later are not noticed until the next run.
    const std::unordered_set<int> zapasy = matchCodes(db);
    Walk w{progress};
    Link kept;  // the last link kept (all 0 at first)
    walkLinks(db, w, QStringLiteral("KursZap"), [&](const Link& l, std::vector<qint64>& pryc) {
        // Match 0 is refused first, so the zeros `kept` starts with cannot pass for a real earlier
        // link. The comparison is with the last kept link, which is the earlier one, so the time
        // at which the odds first appeared survives.
        if (l.zapas == 0 || !zapasy.count(l.zapas)
            || (l.kancelar == kept.kancelar && l.zapas == kept.zapas && l.typ == kept.typ && l.kurs == kept.kurs)) {
            pryc.push_back(l.rowid);
            return;
        }
        kept = l;
    });
    return w.deleted;
}

// Deletes odds older than the given day; the day itself stays. The result adds the links removed
// by the closing compression.
int VymazKursyStarsi(TData& data, double datum, IProgress& progress)
{
    zdb::Database& db = data.DBZon;
    const QStringList tables = oddsTables(db, true);
    progress.setTexts(QStringLiteral("Mazání kursů"), QStringLiteral("Probíhá odstraňování dat"), QString(),
                      totalRows(db, tables), 0);
    const double D = dayOf(datum);
    Walk w{progress};
    for (const QString& t : tables) {
        // The link tables are judged by their own Kdy. The event tables go by the date of their
        // match, and rows whose match does not exist go too. The prefix test also catches the OLD
        // twins.
        if (t.startsWith(QLatin1String("KursZap"), Qt::CaseInsensitive) || t.startsWith(QLatin1String("SpKurs"), Qt::CaseInsensitive))
            deleteWhere(db, w, t, QStringLiteral("Kdy < ?1"), {D});
        else
            deleteWhere(db, w, t, matchGoneOrBefore(db, t, QStringLiteral("Zapas")), {D});
    }
    // The closing compression runs even after a stop.
    return w.deleted + KomprimujKursy(data, progress);
}

// Deletes the rows of hidden bookmakers in every odds table, archive included. The condition has
// no parameters, and no compression follows here.
int VymazKursySkrytych(TData& data, IProgress& progress)
{
    zdb::Database& db = data.DBZon;
    const QStringList tables = oddsTables(db, true);
    progress.setTexts(QStringLiteral("Mazání kursů"), QStringLiteral("Probíhá odstraňování dat"), QString(),
                      totalRows(db, tables), 0);
    Walk w{progress};
    for (const QString& t : tables)
        deleteWhere(db, w, t, QStringLiteral("Kancelar IN (SELECT Kod FROM Kancelare WHERE Nezobrazit <> 0)"));
    return w.deleted;
}

// Thins out the history of odds per match, bookmaker and type. Older than a week, the last odds
// and up to kolikZmen earlier ones stay; newer changes are kept in full.
int VymazZmenyKursu(TData& data, int kolikZmen, double dnes, bool jenSkryte, IProgress& progress)
{
    zdb::Database& db = data.DBZon;
    progress.setTexts(QStringLiteral("Mazání historie kursů"), QStringLiteral("Probíhá odstraňování dat"), QString(),
                      rowCount(db, QStringLiteral("KursZap")), 0);
    // Counted from the start of the day: for day 45000 the limit is 44993, and links from that day
    // on are not thinned.
    const double L = dayOf(dnes) - 7;
    const std::unordered_set<int> skryte = jenSkryte ? hiddenBookmakers(db) : std::unordered_set<int>{};
    Walk w{progress};
    // The state runs on from the link table into the archive.
    int gZapas = 0, gKancelar = 0, gTyp = 0, kurs = 0, pocet = 0;
    qint64 predchozi = 0;
    // Only the previous link is ever deleted, once its successor is known, so the latest odds
    // survive. With kolikZmen = 1 and old odds 150, 160, 170, 180: 160 raises pocet to 1 and
    // spares 150, 170 deletes 160, 180 deletes 170. 150 and 180 remain, which is one change. With
    // 0 only 180 would remain.
    auto decide = [&](const Link& l, std::vector<qint64>& pryc) {
        if (jenSkryte && !skryte.count(l.kancelar))
            return;  // only hidden bookmakers' history is pruned
        const bool stejnaSkupina = l.zapas == gZapas && l.kancelar == gKancelar && l.typ == gTyp;
        if (stejnaSkupina && l.kurs == kurs) {
            pryc.push_back(predchozi);  // a repeated snapshot: the later one stays
        } else if (!stejnaSkupina || l.kdy >= L) {
            // A new group, or a link from the last week, starts the count again. The link before
            // it stays, since it is the state the new odds changed from.
            gZapas = l.zapas;
            gKancelar = l.kancelar;
            gTyp = l.typ;
            kurs = l.kurs;
            pocet = 0;
        } else {
            kurs = l.kurs;
            // The allowance goes to the earliest changes of the group; once it is used up, each
            // further change costs the link before it.
            if (pocet < kolikZmen)
                ++pocet;
            else
                pryc.push_back(predchozi);
        }
        // Set for every link that was examined, so a link can be named for deletion at most once.
        predchozi = l.rowid;
    };
    walkLinks(db, w, QStringLiteral("KursZap"), decide);
    if (archive(db)) {
        progress.setTexts(QStringLiteral("Mazání historie kursů"), QStringLiteral("Probíhá odstraňování dat"), QString(),
                          rowCount(db, QStringLiteral("KursZapOLD")), 0);
        const bool stopped = w.stopped;
        // The archive gets a walk of its own because its bar starts again from 0 with a new total.
        // The stop is carried over, so after a stop in KursZap the archive is not walked.
        Walk wOld{progress};
        wOld.stopped = stopped;
        walkLinks(db, wOld, QStringLiteral("KursZapOLD"), decide);
        w.deleted += wOld.deleted;
    }
    // Thinning can bring equal odds together: with kolikZmen = 1, old odds 150, 160, 150 lose the
    // 160, and the compression then removes the second 150. It starts its own walk, so it is also
    // begun after a stop.
    return w.deleted + KomprimujKursy(data, progress);
}

// ---- standings notes ----------------------------------------------------------------------------------

int VymazPoznamkyPoradi(TData& data, double datum, IProgress& progress)
{
    zdb::Database& db = data.DBZon;
    progress.setTexts(QStringLiteral("Záznamy o pořadí"), QStringLiteral("Probíhá odstraňování dat"), QString(),
                      rowCount(db, QStringLiteral("SeznTab")) + rowCount(db, QStringLiteral("PorTym")), 0);
    const double D = dayOf(datum);
    Walk w{progress};
    while (!w.stopped) {
        std::vector<std::pair<qint64, int>> batch;
        // As with the results, the select is simply repeated, since the rows it found are gone
        // after the commit.
        eachRow(db, QStringLiteral("SELECT rowid, Kod FROM SeznTab WHERE Datum < ? LIMIT 5000"), {D},
                [&](sqlite3_stmt* st) { batch.emplace_back(sqlite3_column_int64(st, 0), sqlite3_column_int(st, 1)); });
        if (batch.empty())
            break;
        zdb::Transaction tx(db);
        for (const auto& [rowid, kod] : batch) {
            // The detail rows go first, in the same transaction as their heading, because they can
            // only be found through its Kod.
            w.deleted += db.exec(QStringLiteral("DELETE FROM TabDat WHERE Kod = ?"), {kod});
            w.deleted += db.exec(QStringLiteral("DELETE FROM SeznTab WHERE rowid = ?"), {rowid});
        }
        tx.commit();
        w.step(static_cast<int>(batch.size()));
    }
    // deleteWhere checks the stop itself, so after an interrupted loop this does nothing.
    deleteWhere(db, w, QStringLiteral("PorTym"), QStringLiteral("CZapasu = 0 AND CBodu = 0"));
    return w.deleted;
}

// ---- competitions without odds ----------------------------------------------------------------------------

QString TSoutezBezKursu::Text() const
{
    return Nazev + QStringLiteral(" (") + QString::number(Sezon) + QStringLiteral(" sezón)");
}

// Finds competitions with no usable odds in the last seasons up to doRoku. `sport` 0 stands for
// every sport except 303 and 306, which must be asked for by code. Seasons are read once and then
// taken in groups by Sout. An interruption returns the competitions finished so far, without the
// one in progress.
std::vector<TSoutezBezKursu> NajdiSoutezeBezKursu(TData& data, int sport, int doRoku, bool zeVsech, IProgress& progress)
{
    zdb::Database& db = data.DBZon;
    progress.setTexts(QStringLiteral("Hledání soutěží"), QStringLiteral("Hledají se soutěže bez vypsaných kursů"),
                      QString(), rowCount(db, QStringLiteral("Souteze")), 0);
    struct Season { int kod, sout, sezona, sport; bool neZapasy; };
    std::vector<Season> seasons;
    // The order by Sout is required: the grouping below relies on the seasons of one competition
    // standing next to each other.
    eachRow(db, QStringLiteral("SELECT \"Kod souteze\", Sout, Sezona, KodSport, NeZapasy FROM Souteze "
                               "WHERE Sout > 0 ORDER BY Sout, \"Kod souteze\""),
            {}, [&](sqlite3_stmt* st) {
                seasons.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
                                   sqlite3_column_int(st, 3), sqlite3_column_int(st, 4) != 0});
            });
    // Without zeVsech the odds of hidden bookmakers do not count, so a competition covered only by
    // them is listed as having none.
    const QString hidden = zeVsech ? QString() : QStringLiteral(" AND k.Kancelar NOT IN (SELECT Kod FROM Kancelare WHERE Nezobrazit <> 0)");
    QStringList links{QStringLiteral("KursZap")};
    if (archive(db))
        links << QStringLiteral("KursZapOLD");
    // Counts the season's matches that have at least one link, summed over KursZap and the
    // archive. EXISTS keeps a match with many links from counting more than once per table.
    auto withOdds = [&](const Season& s) {
        const QString matches = tennisTables(db) && (s.sport == 303 || s.sport == 306) ? QStringLiteral("ZapasT") : QStringLiteral("Zapasy");
        int n = 0;
        for (const QString& l : links) {
            n += db.scalar(QStringLiteral("SELECT count(*) FROM %1 z WHERE z.Soutez = ? AND EXISTS "
                                          "(SELECT 1 FROM %2 k WHERE k.Zapas = z.KodZapasu%3)")
                               .arg(matches, l, hidden),
                           {s.kod})
                     .toInt();
        }
        return n;
    };
    std::vector<TSoutezBezKursu> out;
    size_t i = 0;
    int row = 0;
    while (i < seasons.size()) {
        const int sout = seasons[i].sout;
        bool kandidat = false, bezKursu = true;
        int sezon = 0;
        // The inner loop moves the same index as the outer one, so it ends at the first season of
        // the next competition.
        for (; i < seasons.size() && seasons[i].sout == sout; ++i) {
            const Season& s = seasons[i];
            if (++row % 5 == 0) {
                progress.setValues(row, -1);
                if (progress.interrupted())
                    return out;
            }
            // Counts every season up to doRoku, also those outside the window tested below,
            // because VymazSoutezeBezKursu deletes by the same limit. The number shown is thus the
            // number of seasons at stake.
            if (s.sezona <= doRoku)
                ++sezon;
            const bool sportOK = sport > 0 ? s.sport == sport : s.sport != 303 && s.sport != 306;
            // Only these seasons decide: the right sport, not marked NeZapasy, and within four
            // years. For doRoku 2020 that is 2017 to 2020.
            if (!sportOK || s.neZapasy || s.sezona < doRoku - 3 || s.sezona > doRoku)
                continue;
            kandidat = true;
            // A sum of 1 is tolerated as a stray entry; 2 or more means the competition has odds.
            // Once that is known the costly count is not repeated for its other seasons.
            if (bezKursu && withOdds(s) >= 2)
                bezKursu = false;
        }
        // A competition without a single season in the window is no candidate, so missing odds
        // alone do not put it on the list.
        if (kandidat && bezKursu)
            out.push_back({data.VratSout(sout), sout, sezon});
    }
    return out;
}

// Deletes the seasons up to doRoku of each listed competition; later seasons stay. Returns the
// number of seasons deleted, not of competitions.
int VymazSoutezeBezKursu(TData& data, const std::vector<TSoutezBezKursu>& souteze, int doRoku, IProgress& progress)
{
    zdb::Database& db = data.DBZon;
    progress.setTexts(QStringLiteral("Mazání soutěží"), QStringLiteral("Probíhá odstraňování dat"), QString(),
                      static_cast<int>(souteze.size()), 0);
    int smazano = 0, polozka = 0;
    for (const TSoutezBezKursu& s : souteze) {
        // The codes are collected first, so the select is finished before VymazSoutez starts
        // changing the data.
        std::vector<int> kody;
        eachRow(db, QStringLiteral("SELECT \"Kod souteze\" FROM Souteze WHERE Sout = ? AND Sezona <= ?"), {s.Sout, doRoku},
                [&](sqlite3_stmt* st) { kody.push_back(sqlite3_column_int(st, 0)); });
        const int sport = db.scalar(QStringLiteral("SELECT L.KodSportu FROM Sout S JOIN LIGY L ON L.\"Kod ligy\" = S.Liga "
                                                   "WHERE S.Kod = ?"),
                                    {s.Sout})
                              .toInt();
        int tady = 0;
        for (int k : kody) {
            data.VymazSoutez(k);
            ++tady;
        }
        // The filter entry below is written only if a season was really deleted and the
        // competition has a name, since the name together with the sport is what the entry
        // consists of.
        smazano += tady;
        // So that updates do not bring the competition back.
        if (tady > 0 && !s.Nazev.isEmpty())
            AddToUnpackFilter(Ses(), SportName(Ses(), sport), s.Nazev);
        progress.setValues(++polozka, -1);
        // Asked after a whole competition, so its seasons and its filter entry are not separated
        // by a stop.
        if (progress.interrupted())
            break;
    }
    return smazano;
}

// Deletes all seasons, without a limit on the year, of the competitions named in the update
// filter. Returns -1 when there is no filter and otherwise the number of seasons, so 0 means that
// a filter exists but nothing matched.
int VymazSoutezeZFiltru(TData& data)
{
    if (!UnpackFilterExists(Ses()))
        return -1;
    zdb::Database& db = data.DBZon;
    int smazano = 0;
    for (const QString& line : ReadUnpackFilter(Ses())) {
        TFiltrRozpRadek r;
        if (!ParseUnpackFilterLine(line, r))
            continue;
        // The filter stores the sport by name; a line whose sport is not known is passed over.
        const int sport = SportCodeByName(Ses(), r.Sport);
        if (sport <= 0)
            continue;
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT S.Kod FROM Sout S, LIGY L WHERE S.Liga = L.\"Kod ligy\" AND S.Nazev = ? "
                                "AND L.KodSportu = ?"));
        q.setParams({r.Nazev, sport});
        q.open();
        // The name must lead to exactly one competition. If two share it within a sport, neither
        // is deleted, as the line does not say which one is meant.
        if (q.recordCount() != 1)
            continue;
        std::vector<int> kody;
        eachRow(db, QStringLiteral("SELECT \"Kod souteze\" FROM Souteze WHERE Sout = ?"), {q.field(QStringLiteral("Kod")).asInt()},
                [&](sqlite3_stmt* st) { kody.push_back(sqlite3_column_int(st, 0)); });
        for (int k : kody) {
            data.VymazSoutez(k);
            ++smazano;
        }
    }
    return smazano;
}

// Commands supplied from outside the window. Their buttons are enabled in FormCreate, which runs
// once in the constructor, so they have to be set before the window is made.
std::function<void()> PrevodKursuCommand;
std::function<void()> UdelejOldKursyCommand;
std::function<void()> VymazatSoutezeCommand;

const QString TextMinimalizace = QStringLiteral(
    "Minimalizaci velikosti datových souborů spustíte takto:\n\n1. Restartujte počítač (důležité!)\n"
    "2. Spusťte Zondal a vyberte Menu / Soubory / Kontrola + obnova\n"
    "3. V nástroji pro kontrolu souborů zvolte režim minimalizace dat\n\n"
    "Operace poběží několik minut. Po ukončení můžete znovu spustit Zondal.\n"
    "Celá operace neodstraňuje žádná data v programu, pouze provádí jejich kompresi.");

// ---- the window ----------------------------------------------------------------------------------------

namespace {

const QString ZpravaKomprese = QStringLiteral(
    "Vybrané kursy byly vymazány.\nPokud chcete zmenšit datové soubory Zondalu, spusťte\n"
    "Menu / Soubory / Kontrola a obnova / Minimalizace = Ano");

// Only an explicit Yes counts; any other way of leaving the dialog leaves the data alone.
bool ano(const QString& otazka)
{
    return MessageDlg(otazka, mtConfirmation, mbYesNo) == mrYes;
}

QDateEdit* datum(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// The field holds a date without a time, so both ends of a period arrive as whole days; the jobs
// themselves add the day that makes the end inclusive.
double den(const QDateEdit* d) { return ztext::toDayNumber(d->date()); }

QLabel* popisek(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

}  // namespace

TFVymazVysledky::TFVymazVysledky(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FVymazVysledky"));
    setCaption(QStringLiteral("Usuń stare dane"));
    resize(900, 640);
    auto* hlavni = new QHBoxLayout(this);
    auto* vlevo = new QVBoxLayout;
    auto* vpravo = new QVBoxLayout;
    hlavni->addLayout(vlevo, 1);
    hlavni->addLayout(vpravo, 1);
    auto button = [this](QBoxLayout* row, const char* name, const QString& text, void (TFVymazVysledky::*h)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Qt lets Enter press an auto-default button in a dialog; here that could start a deletion
        // while a date is being typed.
        b->setAutoDefault(false);
        row->addWidget(b);
        // Buttons tied to an outside command pass nullptr and are connected separately below.
        if (h)
            connect(b, &QPushButton::clicked, this, h);
        return b;
    };
    auto skupina = [this](QBoxLayout* kam, const QString& title) {
        auto* g = new QGroupBox(title, this);
        auto* l = new QVBoxLayout(g);
        kam->addWidget(g);
        return l;
    };

    // Results, players, tips.
    QVBoxLayout* vysl = skupina(vlevo, QStringLiteral("Wyniki"));
    auto* obdobi = new QHBoxLayout;
    OdKdy = datum(this, "OdKdy");
    DoKdy = datum(this, "DoKdy");
    obdobi->addWidget(new QLabel(QStringLiteral("Od:"), this));
    obdobi->addWidget(OdKdy);
    obdobi->addWidget(new QLabel(QStringLiteral("Do:"), this));
    obdobi->addWidget(DoKdy);
    PVysl = popisek(this, "PVysl", QStringLiteral("???"));
    obdobi->addWidget(PVysl);
    vysl->addLayout(obdobi);
    auto* r1 = new QHBoxLayout;
    Button1 = button(r1, "Button1", QStringLiteral("Podlicz wyniki"), &TFVymazVysledky::Button1Click);
    Button2 = button(r1, "Button2", QStringLiteral("Usuń wyniki z danego okresu"), &TFVymazVysledky::Button2Click);
    vysl->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    Button3 = button(r2, "Button3", QStringLiteral("Usuń z programu dane o ZAWODNIKACH"), &TFVymazVysledky::Button3Click);
    Button4 = button(r2, "Button4", QStringLiteral("Usuń swoje typy z danego okresu"), &TFVymazVysledky::Button4Click);
    vysl->addLayout(r2);
    auto* r3 = new QHBoxLayout;
    Button5 = button(r3, "Button5", QStringLiteral("Usuń wybrane rozgrywki"), nullptr);
    connect(Button5, &QPushButton::clicked, this, [] {
        if (VymazatSoutezeCommand)
            VymazatSoutezeCommand();
    });
    BRychlejsi = button(r3, "BRychlejsi", QStringLiteral("Převod uložených kursů do rychlejšího formátu"), nullptr);
    // The command is read at the click, not when the window is built. spustKursy then refreshes
    // the sizes.
    connect(BRychlejsi, &QPushButton::clicked, this, [this] { spustKursy(PrevodKursuCommand); });
    vysl->addLayout(r3);

    // Odds.
    QVBoxLayout* kursy = skupina(vlevo, QStringLiteral("Kursy"));
    auto* k1 = new QHBoxLayout;
    k1->addWidget(new QLabel(QStringLiteral("Záznamů:"), this));
    ZaznamuK = popisek(this, "ZaznamuK");
    k1->addWidget(ZaznamuK);
    BitBtn2 = button(k1, "BitBtn2", QStringLiteral("Kompresja plików z kursami"), &TFVymazVysledky::BitBtn2Click);
    kursy->addLayout(k1);
    auto* k2 = new QHBoxLayout;
    BitBtn4 = button(k2, "BitBtn4", QStringLiteral("Usuń kursy starsze niż:"), &TFVymazVysledky::BitBtn4Click);
    MKursy = datum(this, "MKursy");
    k2->addWidget(MKursy);
    kursy->addLayout(k2);
    auto* k3 = new QHBoxLayout;
    BitBtn1 = button(k3, "BitBtn1", QStringLiteral("Usuń kursy ze schowka"), &TFVymazVysledky::BitBtn1Click);
    Button13 = button(k3, "Button13", QStringLiteral("Přesun starších dat do archivu - pro zrychlení programu"), nullptr);
    connect(Button13, &QPushButton::clicked, this, [this] { spustKursy(UdelejOldKursyCommand); });
    kursy->addLayout(k3);
    auto* zmenyBox = new QGroupBox(QStringLiteral("Zmiany kursów"), this);
    auto* zmeny = new QHBoxLayout(zmenyBox);
    zmeny->addWidget(new QLabel(QStringLiteral("Kolik změn ponechat"), this));
    KolikZmen = new QSpinBox(this);
    KolikZmen->setObjectName(QStringLiteral("KolikZmen"));
    // With 0, only the last odds remain of a history older than a week.
    KolikZmen->setRange(0, 100);
    KolikZmen->setValue(1);
    zmeny->addWidget(KolikZmen);
    BitBtn5 = button(zmeny, "BitBtn5", QStringLiteral("Usuń zmiany"), &TFVymazVysledky::BitBtn5Click);
    // Radio buttons exclude each other within one parent. This pair belongs to zmenyBox and the BK
    // pair to ktereBox, so a choice in one does not clear the other.
    RBVymazZeVsech = new QRadioButton(QStringLiteral("Ze wszystkich sp.b."), zmenyBox);
    RBVymazZeVsech->setObjectName(QStringLiteral("RBVymazZeVsech"));
    RBVymazZeVsech->setChecked(true);
    RBVymazJenSkryte = new QRadioButton(QStringLiteral("Tylko z ukrytych"), zmenyBox);
    RBVymazJenSkryte->setObjectName(QStringLiteral("RBVymazJenSkryte"));
    zmeny->addWidget(RBVymazZeVsech);
    zmeny->addWidget(RBVymazJenSkryte);
    kursy->addWidget(zmenyBox);
    auto* k4 = new QHBoxLayout;
    Button10 = button(k4, "Button10", QStringLiteral("Sp. bukmacherskie"), &TFVymazVysledky::Button10Click);
    // Shares its handler with Button10: both lead to the bookmaker window.
    Button11 = button(k4, "Button11", QStringLiteral("Bukmacher"), &TFVymazVysledky::Button10Click);
    kursy->addLayout(k4);

    // Standings notes.
    QVBoxLayout* poradi = skupina(vlevo, QStringLiteral("Tabele"));
    auto* p1 = new QHBoxLayout;
    p1->addWidget(new QLabel(QStringLiteral("Záznamů:"), this));
    KolikPoradi = popisek(this, "KolikPoradi");
    p1->addWidget(KolikPoradi);
    BitBtn3 = button(p1, "BitBtn3", QStringLiteral("Usuń notatki o zaj.miejscach w tab.starsze niż:"),
                     &TFVymazVysledky::BitBtn3Click);
    MPoradi = datum(this, "MPoradi");
    p1->addWidget(MPoradi);
    poradi->addLayout(p1);
    vlevo->addStretch(1);

    // Competitions without odds.
    QVBoxLayout* bez = skupina(vpravo, QStringLiteral("Rozgrywki bez kursów"));
    auto* s1 = new QHBoxLayout;
    CBSport = new QComboBox(this);
    CBSport->setObjectName(QStringLiteral("CBSport"));
    s1->addWidget(CBSport, 1);
    s1->addWidget(new QLabel(QStringLiteral("Do roku:"), this));
    DoRoku = new QSpinBox(this);
    DoRoku->setObjectName(QStringLiteral("DoRoku"));
    DoRoku->setRange(1900, 2200);
    s1->addWidget(DoRoku);
    bez->addLayout(s1);
    auto* ktereBox = new QGroupBox(QStringLiteral("Które kursy brać pod uwagę"), this);
    auto* ktere = new QVBoxLayout(ktereBox);
    BKZeVsech = new QRadioButton(QStringLiteral("Rozgrywki bez kursów wszystkich sp.b."), ktereBox);
    BKZeVsech->setObjectName(QStringLiteral("BKZeVsech"));
    BKZeVsech->setChecked(true);
    BKZAktivnich = new QRadioButton(QStringLiteral("Rozgrywki bez kursów aktywnych sp.b."), ktereBox);
    BKZAktivnich->setObjectName(QStringLiteral("BKZAktivnich"));
    ktere->addWidget(BKZeVsech);
    ktere->addWidget(BKZAktivnich);
    bez->addWidget(ktereBox);
    auto* s2 = new QHBoxLayout;
    Button7 = button(s2, "Button7", QStringLiteral("Włącz spis rozgrywek ..."), &TFVymazVysledky::Button7Click);
    bez->addLayout(s2);
    LSeznam = new QListWidget(this);
    LSeznam->setObjectName(QStringLiteral("LSeznam"));
    // Several rows can be selected at once; Button8Click takes all of them off the list.
    LSeznam->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bez->addWidget(LSeznam, 1);
    auto* s3 = new QHBoxLayout;
    Button8 = button(s3, "Button8", QStringLiteral("Zostaw rozgrywkę"), &TFVymazVysledky::Button8Click);
    Button6 = button(s3, "Button6", QStringLiteral("Usuń rozgrywki"), &TFVymazVysledky::Button6Click);
    bez->addLayout(s3);
    auto* s4 = new QHBoxLayout;
    Button12 = button(s4, "Button12", QStringLiteral("Vymazat sezóny soutěží uvedených ve filtru pro aktualizace"),
                      &TFVymazVysledky::Button12Click);
    bez->addLayout(s4);
    auto* s5 = new QHBoxLayout;
    Button14 = button(s5, "Button14", QStringLiteral("Prohlédnout filtr pro aktualizace"), &TFVymazVysledky::Button14Click);
    bez->addLayout(s5);

    // Sizes.
    auto* velBox = new QGroupBox(QStringLiteral("Rozmiar danych"), this);
    auto* vel = new QGridLayout(velBox);
    // Pairs each label's object name with the member that is to point at it, so that one loop
    // creates all five. The captions below must keep the same order.
    const std::pair<const char*, QLabel**> rows[] = {{"VDat", &VDat}, {"ObjemK", &ObjemK}, {"ObjemZ", &ObjemZ},
                                                     {"ObjemH", &ObjemH}, {"ObjemKT", &ObjemKT}};
    const QString captions[] = {QStringLiteral("W sumie:"), QStringLiteral("Kursy:"), QStringLiteral("Spotkania:"),
                                QStringLiteral("Gracze:"), QStringLiteral("Kluby i tesiści:")};
    for (int i = 0; i < 5; ++i) {
        vel->addWidget(new QLabel(captions[i], velBox), i, 0);
        *rows[i].second = popisek(velBox, rows[i].first);
        vel->addWidget(*rows[i].second, i, 1);
    }
    vpravo->addWidget(velBox);
    auto* s6 = new QHBoxLayout;
    Button9 = button(s6, "Button9", QStringLiteral("Włącz minimalizację plików"), &TFVymazVysledky::Button9Click);
    vpravo->addLayout(s6);
    // Called last because it sets values in the date fields and buttons created above.
    FormCreate();
}

void TFVymazVysledky::FormCreate()
{
    // While true, BitBtn2Click asks before compressing; with false it starts at once.
    PtejSeKomprese = true;
    const QDate dnes = ztext::dateFromDayNumber(Today());
    DoRoku->setValue(dnes.year());
    // Both ends of the period start at today, so until the user changes them the jobs cover one
    // day.
    for (QDateEdit* d : {OdKdy, DoKdy, MKursy, MPoradi})
        d->setDate(dnes);
    // The main window's commands; unset (no main window), their buttons stay off.
    Button5->setEnabled(bool(VymazatSoutezeCommand));
    BRychlejsi->setEnabled(bool(PrevodKursuCommand));
    Button13->setEnabled(bool(UdelejOldKursyCommand));
    // They wait for the bookmaker register (TKancelar, KancelarFormNumber).
    Button10->setEnabled(FormFactoryRegistered(KancelarFormNumber));
    Button11->setEnabled(FormFactoryRegistered(KancelarFormNumber));
}

// Fills what depends on the data each time the window is shown; without open data it leaves the
// window as it is.
void TFVymazVysledky::FormShow()
{
    if (!Ses().Data)
        return;
    // The conversion is offered only while the table Kurs does not exist. spustKursy repeats the
    // test after a command.
    BRychlejsi->setVisible(!Ses().Data->DBZon.tableExists(QStringLiteral("Kurs")));
    TCodedList sporty;
    Ses().Data->NactiSporty(sporty, true);
    // Sorted, with "- Všechny -" first.
    std::vector<int> order(sporty.count());
    // Indexes are sorted instead of the list itself, because texts and codes lie in two parallel
    // lists that must not come apart.
    for (int i = 0; i < sporty.count(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        // When exactly one of the two has code 0, it goes first whatever its text; otherwise the
        // texts decide, by the rules of the user's language.
        if ((sporty.Codes[a] == 0) != (sporty.Codes[b] == 0))
            return sporty.Codes[a] == 0;
        return QString::localeAwareCompare(sporty.Texts[a], sporty.Texts[b]) < 0;
    });
    TCodedList serazene;
    for (int i : order)
        serazene.add(sporty.Texts[i], sporty.Codes[i]);
    FillComboBox(CBSport, serazene);
    CBSport->setCurrentIndex(0);
    UkazVelikosti();
}

// Returns the progress set in Prubeh if there is one, otherwise shows the shared progress window.
// Every call must be followed by konecPrubehu.
IProgress& TFVymazVysledky::prubeh()
{
    if (Prubeh)
        return *Prubeh;
    TUkazPrubeh& p = ProgressWindow();
    p.Show();
    return p;
}

// The counterpart of prubeh(): it closes the progress window only if that is where the progress
// went, and ends the wait cursor set by the button handlers.
void TFVymazVysledky::konecPrubehu()
{
    SetDefaultCursor();
    if (!Prubeh && UkazPrubeh)
        UkazPrubeh->Close();
}

// Measures the files and counts the rows anew on each call, so it is called after jobs that change
// the odds or the standings.
void TFVymazVysledky::UkazVelikosti()
{
    if (!Ses().Data)
        return;
    const TVelikostiDat v = SpoctiVelikostiDat(*Ses().Data);
    VDat->setText(VelikostMB(v.VDat));
    ObjemK->setText(VelikostMB(v.ObjemK));
    ObjemZ->setText(VelikostMB(v.ObjemZ));
    ObjemH->setText(VelikostMB(v.ObjemH));
    ObjemKT->setText(VelikostMB(v.ObjemKT));
    ZaznamuK->setText(FormatPocet(v.ZaznamuK));
    KolikPoradi->setText(FormatPocet(v.KolikPoradi));
}

void TFVymazVysledky::Button1Click()
{
    SetWaitCursor();
    PVysl->setText(FormatPocet(PocetVysledkuObdobi(*Ses().Data, den(OdKdy), den(DoKdy))));
    SetDefaultCursor();
}

void TFVymazVysledky::Button2Click()
{
    if (!ano(QStringLiteral("Opravdu chcete vymazat všechny výsledky v programu ze zadaného období?")))
        return;
    SetWaitCursor();
    VymazVysledkyObdobi(*Ses().Data, den(OdKdy), den(DoKdy), prubeh());
    // The bar and the wait cursor go before the message, which waits for the user.
    konecPrubehu();
    ShowMessage(QStringLiteral("Vybrané výsledky byly vymazány.\nAby se zmenšila velikost souboru na disku, spusťte\n"
                               "\"Kontrolu a obnovu souborů\", vyberte soubor DATA/ZAPASY.DB a spusťte OPRAVU."));
    PVysl->setText(FormatPocet(0));
}

void TFVymazVysledky::Button3Click()
{
    if (!ano(QStringLiteral("Opravdu chcete z programu vymazat všechny údaje o hráčích (soupisky, střelce a sestavy)?")))
        return;
    SetWaitCursor();
    const QStringList nevymazane = VymazUdajeOHracich(*Ses().Data);
    SetDefaultCursor();
    // An empty list is success; otherwise the tables that resisted are named, while the others are
    // already empty.
    if (nevymazane.isEmpty())
        ShowMessage(QStringLiteral("Údaje o hráčích byly vymazány."));
    else
        MessageDlg(QStringLiteral("Údaje o hráčích se nepodařilo vymazat z těchto souborů: ")
                       + nevymazane.join(QStringLiteral(", ")) + QLatin1Char('.'),
                   mtError, {mbOK});
}

void TFVymazVysledky::Button4Click()
{
    if (!ano(QStringLiteral("Opravdu chcete vymazat všechny tipy uživatele v programu ze zadaného období? (")
             + ztext::formatDate(den(OdKdy)) + QStringLiteral(" - ") + ztext::formatDate(den(DoKdy))
             + QStringLiteral(")")))
        return;
    SetWaitCursor();
    // Concerns the tips of the template currently chosen in the session; those of other templates
    // stay.
    VymazUzTipyObdobi(*Ses().Data, den(OdKdy), den(DoKdy), Ses().Choice.TipTemplate);
    // Sent after the deletion is committed, so that whoever listens reads the tips without the
    // deleted ones.
    emit Ses().Changed.tipsChanged();
    SetDefaultCursor();
    ShowMessage(QStringLiteral("Tipy uživatele byly vymazány."));
}

// The common end of the four odds jobs. The sizes are measured after the message has been closed.
void TFVymazVysledky::hotovoKursy()
{
    konecPrubehu();
    ShowMessage(ZpravaKomprese);
    UkazVelikosti();
}

// Runs an outside command that can change the odds tables, then brings the conversion button and
// the sizes up to date. An unset command does nothing.
void TFVymazVysledky::spustKursy(const std::function<void()>& prikaz)
{
    if (!prikaz)
        return;
    prikaz();
    if (Ses().Data)
        BRychlejsi->setVisible(!Ses().Data->DBZon.tableExists(QStringLiteral("Kurs")));
    UkazVelikosti();
}

void TFVymazVysledky::BitBtn2Click()
{
    if (PtejSeKomprese
        && !ano(QStringLiteral("Opravdu chcete provést zmenšení souborů s kursy?\nTuto operaci je vhodné provést po "
                               "vymazání většího počtu soutěží / zápasů, nebo po vymazání kursů skrytých kanceláří.")))
        return;
    SetWaitCursor();
    KomprimujKursy(*Ses().Data, prubeh());
    hotovoKursy();
}

void TFVymazVysledky::BitBtn4Click()
{
    if (!ano(QStringLiteral("Opravdu chcete smazat kursy k zápasů, které se hrály dříve než  ")
             + ztext::formatDate(den(MKursy)) + QStringLiteral("?")))
        return;
    SetWaitCursor();
    VymazKursyStarsi(*Ses().Data, den(MKursy), prubeh());
    hotovoKursy();
}

void TFVymazVysledky::BitBtn1Click()
{
    if (!ano(QStringLiteral("Opravdu chcete z Zondalu vymazat kursy sázkových kanceláří, které jsou skryté?")))
        return;
    SetWaitCursor();
    VymazKursySkrytych(*Ses().Data, prubeh());
    hotovoKursy();
}

void TFVymazVysledky::BitBtn5Click()
{
    if (!ano(QStringLiteral("Opravdu chcete vymazat historii kursů (tedy změny vypsaných kursů u jednotlivých sázkových "
                            "kanceláří v čase)?\nOdpovíte-li kladně, zůstane u každého zápasu pouze maximálně zadaných "
                            "změn kursů z každé sázkové kanceláře.")))
        return;
    SetWaitCursor();
    // Today() sets the one-week limit inside which changes are kept; the unchecked radio button
    // means all bookmakers.
    VymazZmenyKursu(*Ses().Data, KolikZmen->value(), Today(), RBVymazJenSkryte->isChecked(), prubeh());
    hotovoKursy();
}

void TFVymazVysledky::BitBtn3Click()
{
    if (!ano(QStringLiteral("Opravdu chcete vymazat všechny záznamy starší než ") + ztext::formatDate(den(MPoradi))
             + QStringLiteral("?")))
        return;
    SetWaitCursor();
    VymazPoznamkyPoradi(*Ses().Data, den(MPoradi), prubeh());
    konecPrubehu();
    UkazVelikosti();
}

void TFVymazVysledky::Button10Click()
{
    QWidget* existujici = ExistingForm(KancelarFormNumber);
    // If the bookmaker window is already open, this one closes to give way to it instead of
    // showing it a second time.
    if (existujici && existujici->isVisible()) {
        Close();
        return;
    }
    // The cast gives nullptr when no form was made or it is not a TForm; then nothing is opened.
    if (auto* okno = dynamic_cast<TForm*>(EnsureForm(KancelarFormNumber)))
        okno->ShowModal();
}

void TFVymazVysledky::Button7Click()
{
    SetWaitCursor();
    LSeznam->clear();
    // The found competitions are kept beside the list, because its rows hold only text, while the
    // deletion needs Sout and the name.
    Nalezene = NajdiSoutezeBezKursu(*Ses().Data, CBSport->currentData().toInt(), DoRoku->value(), BKZeVsech->isChecked(),
                                    prubeh());
    for (const TSoutezBezKursu& s : Nalezene)
        LSeznam->addItem(s.Text());
    konecPrubehu();
}

void TFVymazVysledky::Button8Click()
{
    // From the end, so that a removal does not shift the rows still to be examined. takeItem hands
    // the item over to the caller, hence the delete, and Nalezene loses the same index to stay in
    // step with the list.
    for (int i = LSeznam->count() - 1; i >= 0; --i) {
        if (LSeznam->item(i)->isSelected()) {
            delete LSeznam->takeItem(i);
            Nalezene.erase(Nalezene.begin() + i);
        }
    }
}

// Deletes every competition still on the list, selected or not; those to be spared have to be
// taken off with Button8 first. The year is read from DoRoku again at this moment, not remembered
// from the search.
void TFVymazVysledky::Button6Click()
{
    if (Nalezene.empty())
        return;
    if (!ano(QStringLiteral("Opravdu chcete vymazat všech ") + QString::number(Nalezene.size()) + QStringLiteral("soutěží?")))
        return;
    SetWaitCursor();
    const int n = VymazSoutezeBezKursu(*Ses().Data, Nalezene, DoRoku->value(), prubeh());
    konecPrubehu();
    ShowMessage(QStringLiteral("Bylo vymazáno ") + QString::number(n)
                + QStringLiteral(" soutěží / sezón.\nAby se vymazané soutěže znovu nenačítaly z aktualizací, je třeba "
                                 "aktivovat filtr pro aktualizace."));
    // Both are emptied together, so that a second click finds nothing and returns at once.
    Nalezene.clear();
    LSeznam->clear();
}

void TFVymazVysledky::Button9Click() { ShowMessage(TextMinimalizace); }

void TFVymazVysledky::Button12Click()
{
    // Without a filter the click has no effect and no question is asked, so the -1 of
    // VymazSoutezeZFiltru does not come up here.
    if (!UnpackFilterExists(Ses()) || !ano(QStringLiteral("Opravdu chcete vymazat soutěže?")))
        return;
    SetWaitCursor();
    VymazSoutezeZFiltru(*Ses().Data);
    SetDefaultCursor();
    ShowMessage(QStringLiteral("Hotovo"));
}

void TFVymazVysledky::Button14Click()
{
    if (!UnpackFilterExists(Ses())) {
        MessageDlg(QStringLiteral("Seznam soutěží pro rozpakování nebyl nalezen!"), mtError, {mbOK});
        return;
    }
    // Hands the filter file over to be opened outside this window; its existence was tested above.
    OpenLocalFile(UnpackFilterPath(Ses()));
}
