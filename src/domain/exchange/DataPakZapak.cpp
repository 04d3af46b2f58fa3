// Packing: the copy operations that fill the pack tables from the main database.
#include "domain/exchange/DataPak.h"

#include "platform/db/Database.h"
#include "platform/db/SizeRules.h"
#include "platform/db/SqliteApi.h"
#include "platform/db/Value.h"
#include "store/DataVse.h"
#include "store/Odds.h"
#include "store/Session.h"
#include "store/TableUtils.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

using Values = std::vector<zdb::Value>;

// One row on its way into a pack table: the target columns and their values.
struct Radek {
    // Not owned: it points at the list of target columns in kopiruj, which outlives the rows.
    const QStringList* sloupce = nullptr;
    Values hodnoty;
    // Looks up by the target name with exact spelling, so a column listed as "Kod=ID_Delegata" is
    // reached as Kod. The column has to be in the copy's list, as the assertion is gone in release
    // builds. The reference lets an adjustment change the value before it is posted.
    zdb::Value& operator[](const QString& sloupec)
    {
        const qsizetype i = sloupce->indexOf(sloupec);
        Q_ASSERT(i >= 0);
        return hodnoty[size_t(i)];
    }
    int cislo(const QString& sloupec) { return int((*this)[sloupec].toInt64()); }
};

zdb::Value intValue(int64_t v)
{
    zdb::Value x;
    x.type = zdb::Value::Int;
    x.i = v;
    return x;
}

zdb::Value textValue(const QString& s)
{
    return zdb::Value::fromVariant(s);
}

// Steps a statement to its end whatever happens.
struct Reset {
    // The bindings are cleared along with the position, because the cache hands the same statement
    // to the next user of the same text and no value of this run should still be bound then.
    sqlite3_stmt* st;
    ~Reset()
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

// SQLite's order of two stored values: null, numbers by value, texts, bytes.
int poradiHodnot(const zdb::Value& a, const zdb::Value& b)
{
    // Ranks the types: 0 null, 1 integers and floats together, 2 text, 3 bytes. Values of
    // different ranks are ordered by rank alone, so a number comes before a text whatever the two
    // hold.
    const auto trida = [](const zdb::Value& v) {
        return v.type == zdb::Value::Null ? 0 : v.type == zdb::Value::Text ? 2 : v.type == zdb::Value::Blob ? 3 : 1;
    };
    if (trida(a) != trida(b))
        return trida(a) < trida(b) ? -1 : 1;
    switch (trida(a)) {
    case 0:
        return 0;
    case 1:
        // Two integers are compared as integers, since a double cannot tell 9007199254740992 from
        // 9007199254740993.
        if (a.type == zdb::Value::Int && b.type == zdb::Value::Int)
            return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
        return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
    default:
        // Texts and bytes are compared byte by byte, without a collation.
        return a.s.compare(b.s) < 0 ? -1 : a.s.compare(b.s) > 0 ? 1 : 0;
    }
}

void bindAll(sqlite3_stmt* st, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        zdb::Value::fromVariant(params[i]).bind(st, i + 1);
}

}  // namespace

struct TZapakovani::Impl {
    Session& S;
    TDataPakovani& D;
    zdb::Database& m;  // the main database
    zdb::Database& p;  // the pack database
    // Shared columns by "source|target" in lower case, filled by sdilene.
    QHash<QString, QStringList> spolecne;
    bool mamOznacene = false;
    QHash<QString, QString> oznacene;  // marked names by "kind|code 1|code 2"
    // Per packed match code: the season and date of its row that comes first by season and date
    // (the pack table's key order), and that row's date and time for the odds. The season is the
    // one packed (its matches are picked by it); a date of text or bytes keeps them apart.
    struct Kdy {
        // False in an entry the hash has just created, which is how KopirujZapasyZapakovat tells a
        // new match code from one already met.
        bool ma = false;
        int64_t soutez = 0;
        // The date as it is stored, by type and number. A date of text or bytes has its content in
        // datumText, so the usual entry carries no string.
        zdb::Value::Type typ = zdb::Value::Null;
        int64_t i = 0;
        double f = 0;
        // Date plus time as one number, 45000 and 0.75 giving 45000.75, or 0 when the row has no
        // date.
        double kdy = 0;
    };
    QHash<int64_t, Kdy> zapakovane;
    QHash<int64_t, std::string> datumText;
    // Puts the stored date together again as a value for poradiHodnot. The type decides whether
    // datumText is consulted, so a text left there by an earlier row of the same code has no
    // effect on a numeric date.
    zdb::Value datumKdy(int64_t kod, const Kdy& k) const
    {
        zdb::Value v;
        v.type = k.typ;
        v.i = k.i;
        v.f = k.f;
        if (k.typ == zdb::Value::Text || k.typ == zdb::Value::Blob)
            v.s = datumText.value(kod);
        return v;
    }

    // The second code counts for teams (co 2) alone: klic(2, 7, 31) is "2|7|31", while klic(3, 12,
    // 4) is "3|12|0", so a second code passed for another kind changes nothing.
    static QString klic(int co, int kod1, int kod2)
    {
        return QStringLiteral("%1|%2|%3").arg(co).arg(kod1).arg(co == 2 ? kod2 : 0);
    }

    Impl(Session& s, TDataPakovani& d) : S(s), D(d), m(s.RequireData().DBZon), p(d.Pak()) {}

    // Whether the main database has the table, asked once per packing (a run reads the main
    // database in one transaction: its tables stay).
    QHash<QString, bool> hlavniTabulky;
    bool hlavniMa(const QString& tabulka)
    {
        auto it = hlavniTabulky.find(tabulka);
        if (it == hlavniTabulky.end())
            it = hlavniTabulky.insert(tabulka, m.tableExists(tabulka));
        return *it;
    }

    // The pack table's name in the database.
    static QString cilova(const QString& cil)
    {
        // A name that NajdiPakTabulku does not know is used as it stands.
        const TPakTabulka* t = NajdiPakTabulku(cil);
        return t ? PakJmenoTabulky(*t) : cil;
    }

    // The columns the main table and the pack table share ("NovyKod" never: packing leaves it).
    QStringList sdilene(const QString& zdroj, const QString& cil)
    {
        // Worked out once per pair of tables. The list follows the order and spelling of the
        // pack's columns, and select and insert are both built from it, so the values land in
        // their own columns.
        const QString klic = zdroj.toLower() + QLatin1Char('|') + cil.toLower();
        auto it = spolecne.constFind(klic);
        if (it != spolecne.constEnd())
            return *it;
        QStringList out;
        const QList<zdb::ColumnDef> mam = m.columns(zdroj);
        for (const zdb::ColumnDef& c : p.columns(cilova(cil))) {
            if (c.name.compare(QLatin1String("NovyKod"), Qt::CaseInsensitive) == 0 || zdb::Database::isHiddenRowId(c.name))
                continue;
            for (const zdb::ColumnDef& z : mam)
                if (z.name.compare(c.name, Qt::CaseInsensitive) == 0)
                    out << c.name;
        }
        spolecne.insert(klic, out);
        return out;
    }

    // Reads the rows first, so that an adjustment may run other copies (the statement cache
    // hands the same statement to the same text).
    QList<Values> nacti(const QString& zdroj, const QStringList& sloupce, const QString& kde, const QVariantList& params)
    {
        // A table the main database lacks gives no rows instead of an error, so packing goes on
        // without it.
        QList<Values> rows;
        if (!hlavniMa(zdroj))
            return rows;
        QStringList q;
        for (const QString& s : sloupce)
            q << zdb::Database::quoted(s);
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(q.join(QStringLiteral(", ")), zdb::Database::quoted(zdroj));
        if (!kde.isEmpty())
            sql += QStringLiteral(" WHERE ") + kde;
        sqlite3_stmt* st = m.prepare(sql);
        Reset reset{st};
        bindAll(st, params);
        while (m.stepRow(st, zdroj)) {
            Values v(size_t(sloupce.size()));
            for (int i = 0; i < sloupce.size(); ++i)
                v[size_t(i)].loadColumn(st, i);
            rows.append(std::move(v));
        }
        return rows;
    }

    // The statement that posts rows of these columns (a row whose key the pack holds is left).
    static QString prikazVlozeni(const QString& tab, const QStringList& sloupce)
    {
        QStringList q, otazky;
        for (const QString& s : sloupce) {
            q << zdb::Database::quoted(s);
            otazky << QStringLiteral("?");
        }
        return QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
            .arg(zdb::Database::quoted(tab), q.join(QStringLiteral(", ")), otazky.join(QStringLiteral(", ")));
    }

    // Posts one row; false when the pack holds its key already.
    bool vloz(const QString& tab, const QString& prikaz, const Values& hodnoty)
    {
        sqlite3_stmt* st = p.prepare(prikaz);
        Reset reset{st};
        for (size_t i = 0; i < hodnoty.size(); ++i)
            hodnoty[i].bind(st, int(i) + 1);
        p.stepRow(st, tab);
        // One step runs the insert to its end. After an ignored row sqlite3_changes is 0, and that
        // is how a held key is noticed.
        const bool vlozeno = sqlite3_changes(p.handle()) > 0;
        if (vlozeno)
            p.touch(tab);
        return vlozeno;
    }
    bool vloz(const QString& cil, const QStringList& sloupce, const Values& hodnoty)
    {
        const QString tab = cilova(cil);
        return vloz(tab, prikazVlozeni(tab, sloupce), hodnoty);
    }

    // Copies the rows of `zdroj` chosen by `kde` into `cil`. `sloupce` names the target columns,
    // "Cil=Zdroj" where the names differ; empty: every shared column. `uprav` adjusts a row and
    // may refuse it. Returns the rows written.
    int kopiruj(const QString& zdroj, const QString& cil, QStringList sloupce, const QString& kde,
                const QVariantList& params, const std::function<bool(Radek&)>& uprav = {})
    {
        if (sloupce.isEmpty())
            sloupce = sdilene(zdroj, cil);
        // A plain name stands for both sides, while "Kod=ID_Delegata" reads ID_Delegata and writes
        // Kod. The two lists stay parallel, so value i of a row belongs to cilS[i].
        QStringList cilS, zdrS;
        for (const QString& s : sloupce) {
            cilS << s.section(QLatin1Char('='), 0, 0);
            zdrS << (s.contains(QLatin1Char('=')) ? s.section(QLatin1Char('='), 1) : s);
        }
        const QString tab = cilova(cil);
        const QString prikaz = prikazVlozeni(tab, cilS);
        int n = 0;
        // The rows are in memory by now, so an adjustment may query the main database or write to
        // the pack, as KopirujHraliZapakovat does, without disturbing a running select.
        for (Values& v : nacti(zdroj, zdrS, kde, params)) {
            Radek r{&cilS, std::move(v)};
            if (uprav && !uprav(r))
                continue;
            // Rows refused by the adjustment or ignored for their key are not counted.
            n += vloz(tab, prikaz, r.hodnoty) ? 1 : 0;
        }
        return n;
    }

    // The index the search of a statement goes through, empty when none (or one SQLite makes).
    QString indexPlanu(const QString& sql)
    {
        // Column 3 of the plan holds its text. From "SEARCH Goly USING INDEX IZapas (Zapas=?)" the
        // part after " INDEX " up to the next space is IZapas, and a covering index reads the same
        // way. A plain table scan or a search by rowid has no such word and leaves the result
        // empty.
        sqlite3_stmt* st = m.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        Reset reset{st};
        QString index;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString d = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            const qsizetype i = d.indexOf(QLatin1String(" INDEX "));
            if (i >= 0 && !d.contains(QLatin1String("AUTOMATIC")))
                index = d.mid(i + 7).section(QLatin1Char(' '), 0, 0);
        }
        return index;
    }

    // Streams the rows `vyber` (the statement of one match's rows) picks for each of `zapasy`,
    // in the same order, without a table look-up per row where it can: the row ids of a batch
    // of matches come first, in that statement's order, from the index alone; the rows are then
    // read in storage order over the span of ids when they fill most of it, else one by one.
    void proudZapasu(const QString& zdroj, const QString& pole, const QString& sloupceSql, const QString& vyber,
                     const QStringList& sloupce, TProudTabulky& proud, const QList<int>& zapasy)
    {
        const QString t = zdb::Database::quoted(zdroj);
        // Asks for the row number alone, which an index entry carries, so the table's rows need
        // not be read for it.
        const QString idSql = QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?").arg(t, zdb::Database::quoted(pole));
        // Both statements walk the same index, or the ids would come in another order.
        const QString klic = zdroj.toLower() + QLatin1Char('|') + pole.toLower();
        auto stejne = stejnyIndex.find(klic);
        if (stejne == stejnyIndex.end()) {
            const QString index = indexPlanu(vyber);
            // Without an index in the plan of vyber the two count as different, since nothing then
            // says that the ids come in the order of the rows. The answer is kept, so the plans
            // are not asked for again with the next season's matches.
            stejne = stejnyIndex.insert(klic, !index.isEmpty() && index == indexPlanu(idSql));
        }
        const size_t n = size_t(sloupce.size()), sire = size_t(proud.Sloupce().size());
        std::vector<int> kam;
        // kam[i] is the place of shared column i in a row of the stream, which can be wider than
        // the list of shared columns.
        for (const QString& c : sloupce)
            kam.push_back(proud.Pole(c));
        // Reads a row into `radek` (a row of the stream's columns) and streams it.
        const auto pridej = [&](sqlite3_stmt* st, std::span<zdb::Value> radek) {
            for (size_t i = 0; i < n; ++i)
                radek[size_t(kam[i])].loadColumn(st, int(i));
            proud.Pridej(radek);
        };
        std::vector<zdb::Value> radek(sire);
        // The plain way when the plans differ: one run of vyber per match, with the one row radek
        // filled anew and streamed for each row found.
        if (!*stejne) {
            sqlite3_stmt* sel = m.prepare(vyber);
            Reset reset{sel};
            for (int z : zapasy) {
                sqlite3_bind_int(sel, 1, z);
                while (m.stepRow(sel, zdroj))
                    pridej(sel, radek);
                // The reset has to come before the next bind, because SQLite refuses to bind a
                // statement stepped since its last reset.
                sqlite3_reset(sel);
            }
            return;
        }
        sqlite3_stmt* idy = m.prepare(idSql);
        Reset resetIdy{idy};
        // The row number is column 0 here, so the data columns are shifted by one, which the
        // int(i) + 1 below allows for.
        sqlite3_stmt* rozsah = m.prepare(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid BETWEEN ? AND ?").arg(sloupceSql, t));
        Reset resetRozsah{rozsah};
        sqlite3_stmt* jeden = m.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(sloupceSql, t));
        Reset resetJeden{jeden};
        // A batch is closed after the match that brings it to this many ids, so it can be larger:
        // 4090 ids and a match with 20 rows make 4110. The ids of one match are not split between
        // batches.
        constexpr size_t Davka = 4096;
        std::vector<int64_t> id;
        std::vector<int32_t> kde;  // per id of the span: the row read of it, -2 wanted, -1 not
        // Rows of the stream's columns, kept for the next batch of the same stream: those it
        // takes from no column of `zdroj` stay null.
        if (nactene.proud != &proud) {
            // Another stream has other columns at the same places, and values left from it would
            // show up in columns that this copy does not fill.
            nactene.radky.clear();
            nactene.proud = &proud;
        }
        std::vector<zdb::Value>& radky = nactene.radky;
        const auto vypis = [&] {
            if (id.empty())
                return;
            // The ids stand in index order, not by size, so the ends of the span have to be
            // searched for.
            const auto [od, po] = std::minmax_element(id.begin(), id.end());
            const int64_t prvni = *od;
            // Where a row id lies in the span (ids may be any 64-bit numbers).
            const auto misto = [prvni](int64_t r) { return size_t(uint64_t(r) - uint64_t(prvni)); };
            kde.clear();
            // The span is read whole when it is shorter than twice the number of ids. 1000 ids
            // between 5000 and 6998 give 1998 < 2000 and go in one read; with 7000 as the last
            // they give 2000 and are fetched one by one. The test also bounds the size of kde,
            // however far apart the ids lie.
            if (misto(*po) < 2 * id.size()) {
                kde.assign(misto(*po) + 1, -1);
                for (int64_t r : id)
                    kde[misto(r)] = -2;
                // Grows and does not shrink: a later batch writes over the slots it uses. One slot
                // per id is enough, since an id listed twice shares its slot.
                if (radky.size() < id.size() * sire)
                    radky.resize(id.size() * sire);
                sqlite3_bind_int64(rozsah, 1, prvni);
                sqlite3_bind_int64(rozsah, 2, *po);
                int32_t radku = 0;
                while (m.stepRow(rozsah, zdroj)) {
                    // A reference, so the slot number written below is what the output loop finds.
                    // Rows of the span that belong to other matches carry -1 and are skipped.
                    int32_t& k = kde[misto(sqlite3_column_int64(rozsah, 0))];
                    if (k != -2)
                        continue;
                    // Slots are numbered in storage order. Ids 12, 10, 11 are read as 10, 11, 12
                    // into slots 0, 1, 2; the loop over id then takes slots 2, 0, 1, which
                    // restores the index order.
                    k = radku++;
                    for (size_t i = 0; i < n; ++i)
                        radky[size_t(k) * sire + size_t(kam[i])].loadColumn(rozsah, int(i) + 1);
                }
                sqlite3_reset(rozsah);
            }
            for (int64_t r : id) {
                // Converted in place: a row taken again (a match listed twice) converts to itself.
                if (const int32_t k = kde.empty() ? -1 : kde[misto(r)]; k >= 0) {
                    proud.Pridej(std::span(radky).subspan(size_t(k) * sire, sire));
                    continue;
                }
                // Reached when the span was too sparse to be read (kde is empty), or for an id
                // whose row the span did not bring.
                sqlite3_bind_int64(jeden, 1, r);
                if (m.stepRow(jeden, zdroj))
                    pridej(jeden, radek);
                sqlite3_reset(jeden);
            }
            // The ids alone are dropped; the slots of radky stay for the next batch.
            id.clear();
        };
        for (int z : zapasy) {
            sqlite3_bind_int(idy, 1, z);
            while (m.stepRow(idy, zdroj))
                id.push_back(sqlite3_column_int64(idy, 0));
            sqlite3_reset(idy);
            if (id.size() >= Davka)
                vypis();
        }
        // The last ids, fewer than Davka, are still waiting at this point; with none left vypis
        // returns at once.
        vypis();
    }
    QHash<QString, bool> stejnyIndex;  // per table and column: whether the two statements agree
    // The stream is kept for comparison alone, to notice that radky holds rows of another layout.
    struct {
        const TProudTabulky* proud = nullptr;
        std::vector<zdb::Value> radky;
    } nactene;  // the rows of a batch

    // The rows of every shared column of `zdroj` that belong to the matches `zapasy` (by the
    // column `pole`), in the order of the matches and, within one, of the key that picks them.
    // One statement each way for all the matches: they are many.
    void kopirujZapasu(const QString& zdroj, const QString& cil, const QString& pole, const QList<int>& zapasy)
    {
        // A table without a row needs no walk over the matches.
        if (zapasy.isEmpty() || !hlavniMa(zdroj)
            || !m.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(zdb::Database::quoted(zdroj))).isValid())
            return;
        const QStringList sloupce = sdilene(zdroj, cil);
        const QString tab = cilova(cil);
        QStringList q;
        for (const QString& c : sloupce)
            q << zdb::Database::quoted(c);
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                .arg(q.join(QStringLiteral(", ")), zdb::Database::quoted(zdroj), zdb::Database::quoted(pole));
        // A pack table that has a stream gets its rows through it, and the insert statement below
        // serves the other tables.
        if (TProudTabulky* proud = D.Proud(tab)) {
            proudZapasu(zdroj, pole, q.join(QStringLiteral(", ")), sql, sloupce, *proud, zapasy);
            return;
        }
        sqlite3_stmt* sel = m.prepare(sql);
        Reset resetSel{sel};
        // Values that the main table's own checks held to the pack columns' sizes need no
        // trigger per row (and its statement journal) on the way in. The switch expires every
        // prepared statement of the connection: it is turned only once there is a row to post.
        std::optional<zdb::SizesCheckedInCode> bezTriggeru;
        // Prepared apart from the statement cache: its triggers depend on the switch above.
        struct Finalize {
            // Declared after bezTriggeru and therefore destroyed before it, so the insert is
            // finalised while the switch still stands, also when an exception leaves the loop.
            sqlite3_stmt* st = nullptr;
            ~Finalize() { sqlite3_finalize(st); }
        } ins;
        const int n = int(sloupce.size());
        bool vlozeno = false;
        for (int z : zapasy) {
            sqlite3_bind_int(sel, 1, z);
            while (m.stepRow(sel, zdroj)) {
                if (!ins.st) {
                    // The switch has to precede the prepare: an insert prepared earlier would be
                    // expired by it and would have been compiled with the triggers.
                    if (vejdeSe(zdroj, tab, sloupce))
                        bezTriggeru.emplace(p);
                    const QByteArray vlozeni = prikazVlozeni(tab, sloupce).toUtf8();
                    if (sqlite3_prepare_v2(p.handle(), vlozeni.constData(), -1, &ins.st, nullptr) != SQLITE_OK)
                        throw zdb::DbError(zdb::DbError::General, QString::fromUtf8(sqlite3_errmsg(p.handle())));
                }
                for (int i = 0; i < n; ++i)
                    sqlite3_bind_value(ins.st, i + 1, sqlite3_column_value(sel, i));
                p.stepRow(ins.st, tab);
                sqlite3_reset(ins.st);
                // Remembers that at least one row went in; ignored rows after it do not undo that,
                // and the table is touched once at the end.
                vlozeno = vlozeno || sqlite3_changes(p.handle()) > 0;
            }
            sqlite3_reset(sel);
        }
        if (vlozeno)
            p.touch(tab);
    }

    // Whether every one of `sloupce` of `zdroj` fits its pack column by the main table's own
    // checks: a text or bytes column no wider than the pack's, a short column a short one.
    bool vejdeSe(const QString& zdroj, const QString& tab, const QStringList& sloupce)
    {
        // The pointers lead into the lists mam and pak, which therefore have to live as long as z
        // and c are used.
        const auto najdi = [](const QList<zdb::ColumnDef>& cols, const QString& n) -> const zdb::ColumnDef* {
            for (const zdb::ColumnDef& c : cols)
                if (c.name.compare(n, Qt::CaseInsensitive) == 0)
                    return &c;
            return nullptr;
        };
        const QList<zdb::ColumnDef> mam = m.columns(zdroj), pak = p.columns(tab);
        for (const QString& s : sloupce) {
            const zdb::ColumnDef* z = najdi(mam, s);
            const zdb::ColumnDef* c = najdi(pak, s);
            if (!z || !c)
                return false;
            using zdb::FieldType;
            // A pack size of 0 or less sets no limit. Under a limit the main column must have the
            // same type and a limit of its own that is no larger: 50 into 60 passes, while 80 into
            // 60 or an unlimited column does not. A false result simply leaves the size triggers
            // on.
            const bool sirka = (c->type == FieldType::Text || c->type == FieldType::Bytes) && c->size > 0;
            if (sirka && (z->type != c->type || z->size <= 0 || z->size > c->size))
                return false;
            if (c->type == FieldType::Short && z->type != FieldType::Short)
                return false;
        }
        return true;
    }

    // The condition is SQL on the pack's column names, and "1" asks whether there is a row at all.
    // A pack table that does not exist counts as empty, so copies can ask before anything has been
    // written.
    bool zabaleno(const QString& cil, const QString& kde, const QVariantList& params)
    {
        const QString tab = cilova(cil);
        if (!p.tableExists(tab))
            return false;
        sqlite3_stmt* st = p.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(zdb::Database::quoted(tab), kde));
        Reset reset{st};
        bindAll(st, params);
        return p.stepRow(st, tab);
    }

    // The same question put to the main database, with the presence of the table taken from
    // hlavniMa.
    bool existuje(const QString& zdroj, const QString& kde, const QVariantList& params)
    {
        if (!hlavniMa(zdroj))
            return false;
        sqlite3_stmt* st = m.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(zdb::Database::quoted(zdroj), kde));
        Reset reset{st};
        bindAll(st, params);
        return m.stepRow(st, zdroj);
    }

    // Gives the first column of each row as an int, a null becoming 0. tab is the table whose
    // absence gives an empty list; sql has to name it as well.
    QList<int> cisla(zdb::Database& db, const QString& sql, const QVariantList& params, const QString& tab)
    {
        QList<int> out;
        if (&db == &m ? !hlavniMa(tab) : !db.tableExists(tab))
            return out;
        sqlite3_stmt* st = db.prepare(sql);
        Reset reset{st};
        bindAll(st, params);
        while (db.stepRow(st, tab))
            out << sqlite3_column_int(st, 0);
        return out;
    }

    // The marked original name of an object (TData::VratPuvodniNazev), read once for the run.
    QString puvodni(int co, const QString& sem, int kod1, int kod2)
    {
        // Read at the first question and kept, so marks changed later in the run are not seen.
        // Kind 4, the groupings, is not read, and a question about one would give back sem.
        if (!mamOznacene) {
            mamOznacene = true;
            sqlite3_stmt* st = m.prepare(QStringLiteral(
                "SELECT Co, Kod1, Kod2, Nazev FROM Dupl WHERE Puvodne <> 0 AND Co IN (1, 2, 3, 5) "
                "ORDER BY Co, Kod1, Kod2, Nazev COLLATE CZNOCASE"));
            Reset reset{st};
            while (m.stepRow(st, QStringLiteral("Dupl"))) {
                const int c = sqlite3_column_int(st, 0);
                const QString key = klic(c, sqlite3_column_int(st, 1), sqlite3_column_int(st, 2));
                // Equal keys come ordered by name, so of several marked names the first in
                // CZNOCASE order is kept.
                if (!oznacene.contains(key))
                    oznacene.insert(key, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))));
            }
        }
        // An object without a mark keeps the name passed in sem.
        return oznacene.value(klic(co, kod1, kod2), sem);
    }

    // The teams of a grouping (step 1 of packing a grouping's teams), their stables with them.
    void tymySeskupeni(TZapakovani& z, int seskupeni)
    {
        // Stable codes are gathered while the teams pass and packed afterwards. ZapakujStaj drops
        // 0 and codes already packed, so repeated codes need no filter here.
        QList<int> staje;
        kopiruj(QStringLiteral("TYMSESK"), QStringLiteral("PAKTYMSE"),
                {QStringLiteral("Kod"), QStringLiteral("TYM"), QStringLiteral("Seskupeni"), QStringLiteral("Poznamky"),
                 QStringLiteral("Narodnost"), QStringLiteral("Staj"), QStringLiteral("Mesto"), QStringLiteral("Stat"),
                 QStringLiteral("Spec"), QStringLiteral("Pokec")},
                QStringLiteral("Seskupeni = ?"), {seskupeni}, [&](Radek& r) {
                    // A team's marked name is found by its grouping and then its code, which is
                    // why the second code matters in klic for kind 2.
                    r[QStringLiteral("TYM")] = textValue(
                        puvodni(2, r[QStringLiteral("TYM")].toString(), seskupeni, r.cislo(QStringLiteral("Kod"))));
                    r[QStringLiteral("Pokec")] = intValue(0);
                    staje << r.cislo(QStringLiteral("Staj"));
                    return true;
                });
        for (int s : std::as_const(staje))
            z.ZapakujStaj(s);
    }
};

TZapakovani::TZapakovani(Session& S, TDataPakovani& D) : d_(std::make_unique<Impl>(S, D)) {}
// Defined here, where Impl is complete, because std::unique_ptr cannot delete an incomplete type.
TZapakovani::~TZapakovani() = default;

bool TZapakovani::Zabaleno(const QString& tabulka, const QString& podminka, const QVariantList& hodnoty)
{
    return d_->zabaleno(tabulka, podminka, hodnoty);
}

void TZapakovani::KopirujSeskupeniZapakovat(int Kod)
{
    d_->kopiruj(QStringLiteral("SESKUPEN"), QStringLiteral("PAKSESKU"),
                {QStringLiteral("Nazev"), QStringLiteral("Kod seskupeni"), QStringLiteral("Komentar"), QStringLiteral("KSport"),
                 QStringLiteral("Hraci"), QStringLiteral("Ctyrhry"), QStringLiteral("Staje"), QStringLiteral("Stat")},
                QStringLiteral("\"Kod seskupeni\" = ?"), {Kod});
}

// True when this call adds the grouping, false when it is packed already or the main database
// lacks it. KopirujTymySeskupeniZapakovat relies on the difference to add the teams of new
// groupings alone.
bool TZapakovani::PridejSeskupeni(int Kod)
{
    if (d_->zabaleno(QStringLiteral("PAKSESKU"), QStringLiteral("\"Kod seskupeni\" = ?"), {Kod})
        || !d_->existuje(QStringLiteral("SESKUPEN"), QStringLiteral("\"Kod seskupeni\" = ?"), {Kod}))
        return false;
    KopirujSeskupeniZapakovat(Kod);
    return true;
}

// The league goes out under its marked original name where it has one, looked up as kind 5 by the
// league code.
void TZapakovani::KopirujLigyZapakovat(int KodLigy)
{
    d_->kopiruj(QStringLiteral("LIGY"), QStringLiteral("PakLigy"),
                {QStringLiteral("Liga"), QStringLiteral("Kod ligy"), QStringLiteral("KodSportu"), QStringLiteral("Stat"),
                 QStringLiteral("Seskupeni")},
                QStringLiteral("\"Kod ligy\" = ?"), {KodLigy}, [&](Radek& r) {
                    r[QStringLiteral("Liga")] =
                        textValue(d_->puvodni(5, r[QStringLiteral("Liga")].toString(), r.cislo(QStringLiteral("Kod ligy")), 0));
                    return true;
                });
}

// Takes the shared columns less three, which are then left to the pack table's defaults. The
// series in Mitink is noted while the row passes and packed afterwards together with the series
// above it.
void TZapakovani::KopirujSoutezeZapakovat(int KodSouteze)
{
    QStringList sloupce = d_->sdilene(QStringLiteral("Souteze"), QStringLiteral("PakSout"));
    for (const char* c : {"ZJednohoSeskupeni", "KodJednohoSeskupeni", "Povrch"})
        sloupce.removeAll(QString::fromLatin1(c));
    // Stays 0 when the season is not found, and then no series is packed.
    int mitink = 0;
    d_->kopiruj(QStringLiteral("Souteze"), QStringLiteral("PakSout"), sloupce, QStringLiteral("\"Kod souteze\" = ?"),
                {KodSouteze}, [&](Radek& r) {
                    r[QStringLiteral("Nazev")] =
                        textValue(d_->puvodni(3, r[QStringLiteral("Nazev")].toString(), r.cislo(QStringLiteral("Kod souteze")),
                                              r.cislo(QStringLiteral("KodSport"))));
                    mitink = r.cislo(QStringLiteral("Mitink"));
                    return true;
                });
    if (mitink > 0)
        KopirujSerialZapakovat(mitink);
}

void TZapakovani::KopirujTymyLigyZapakovat(int KodLigy)
{
    d_->kopiruj(QStringLiteral("TymyLig"), QStringLiteral("PAKTYMLI"), {QStringLiteral("KodLigy"), QStringLiteral("KodTymu")},
                QStringLiteral("KodLigy = ?"), {KodLigy});
}

// Packs the teams of the grouping and, with JsouCtyrhry, also the groupings of its pairs and their
// players, with the teams there. Pairs that turn up in those further groupings are not followed.
void TZapakovani::KopirujTymySeskupeniZapakovat(int KodSeskupeni, bool JsouCtyrhry)
{
    d_->tymySeskupeni(*this, KodSeskupeni);
    if (!JsouCtyrhry)
        return;
    // The groupings of the pairs and of their players, each once in order of meeting (the
    // original scanned the teams again from the first after each grouping it packed).
    QList<int> prace;
    // A pair gives three team codes, its own and those of its two members, and they enter prace in
    // that order.
    sqlite3_stmt* st = d_->m.prepare(QStringLiteral(
        "SELECT c.KodDvojky, c.Prvni, c.Druhy FROM TYMSESK t JOIN Ctyrhry c ON c.KodDvojky = t.Kod "
        "WHERE t.Seskupeni = ? ORDER BY t.Kod"));
    {
        // The inner block ends this read before the copies below start.
        Reset reset{st};
        sqlite3_bind_int(st, 1, KodSeskupeni);
        while (d_->m.stepRow(st, QStringLiteral("Ctyrhry")))
            for (int i = 0; i < 3; ++i)
                prace << sqlite3_column_int(st, i);
    }
    QSet<int> videne;
    for (int tym : std::as_const(prace)) {
        const QList<int> s = d_->cisla(d_->m, QStringLiteral("SELECT Seskupeni FROM TYMSESK WHERE Kod = ?"), {tym},
                                       QStringLiteral("TYMSESK"));
        // A code without a team row is skipped, and videne keeps a grouping reached through
        // several players from being handled again.
        if (s.isEmpty() || videne.contains(s.first()))
            continue;
        videne.insert(s.first());
        if (PridejSeskupeni(s.first()))
            d_->tymySeskupeni(*this, s.first());
    }
}

void TZapakovani::KopirujTymyZapakovat(int Soutez)
{
    d_->kopiruj(QStringLiteral("Tymy"), QStringLiteral("PAKTYM"), {}, QStringLiteral("Soutez = ?"), {Soutez});
}

void TZapakovani::KopirujHraceZapakovat(int Kod)
{
    d_->kopiruj(QStringLiteral("HRACI"), QStringLiteral("PAKHRACI"),
                {QStringLiteral("Kod"), QStringLiteral("Prijmeni"), QStringLiteral("Jmeno"), QStringLiteral("KodTymu"),
                 QStringLiteral("Poznamka"), QStringLiteral("KPost"), QStringLiteral("Petka"), QStringLiteral("Narozen"),
                 QStringLiteral("Reprezentuje"), QStringLiteral("Narodnost"), QStringLiteral("Pozice"), QStringLiteral("Stav"),
                 QStringLiteral("KodSport")},
                QStringLiteral("Kod = ?"), {Kod}, [&](Radek& r) {
                    // A player's marked name is one text, surname and first name joined by a
                    // semicolon, so the two columns are joined for the look-up and split again
                    // after it.
                    const QString jmeno = r[QStringLiteral("Prijmeni")].toString() + QLatin1Char(';')
                                          + r[QStringLiteral("Jmeno")].toString();
                    const QString oznacene = d_->puvodni(1, jmeno, r.cislo(QStringLiteral("Kod")), 0).left(100);
                    // Splits at the first semicolon: "A;B" gives A and B. A text without one goes
                    // whole into Prijmeni and leaves Jmeno empty, which also happens when the cut
                    // to 100 characters takes the semicolon off.
                    const qsizetype strednik = oznacene.indexOf(QLatin1Char(';'));
                    r[QStringLiteral("Prijmeni")] = textValue(strednik < 0 ? oznacene : oznacene.left(strednik));
                    r[QStringLiteral("Jmeno")] = textValue(strednik < 0 ? QString() : oznacene.mid(strednik + 1));
                    return true;
                });
}

void TZapakovani::KopirujRozhodciZapakovat(int Kod)
{
    d_->kopiruj(QStringLiteral("ROZHODCI"), QStringLiteral("PAKROZH"), {}, QStringLiteral("Kod = ?"), {Kod});
}

// The code is called ID_Delegata in the main table and Kod in the pack. The condition runs on the
// main table and so uses the former name.
void TZapakovani::KopirujDelegatyZapakovat(int Kod)
{
    d_->kopiruj(QStringLiteral("Delegati"), QStringLiteral("PakDeleg"),
                {QStringLiteral("Kod=ID_Delegata"), QStringLiteral("Liga"), QStringLiteral("Prijmeni"), QStringLiteral("Jmeno"),
                 QStringLiteral("Aktivni")},
                QStringLiteral("ID_Delegata = ?"), {Kod});
}

// Reads the whole table and picks the rows by a set in memory, so the statement does not depend on
// how many players are asked for. An empty list packs nothing.
void TZapakovani::KopirujReprezZapakovat(const QList<int>& Hraci)
{
    const QSet<int> hraci(Hraci.begin(), Hraci.end());
    d_->kopiruj(QStringLiteral("REPREZ"), QStringLiteral("PAKREPR"),
                {QStringLiteral("Hrac"), QStringLiteral("Tym"), QStringLiteral("Pozice")}, {}, {},
                [&](Radek& r) { return hraci.contains(r.cislo(QStringLiteral("Hrac"))); });
}

void TZapakovani::KopirujSestKolaZapakovat(int Soutez)
{
    d_->kopiruj(QStringLiteral("SestKola"), QStringLiteral("PAKSESKO"), {}, QStringLiteral("Soutez = ?"), {Soutez});
}

// The five match tables go the same way through kopirujZapasu, with the rows following the order
// of Zapasy. What differs is the column that holds the match code. An empty list ends before the
// database is asked.
void TZapakovani::KopirujSestavyZapakovat(const QList<int>& Zapasy)
{
    d_->kopirujZapasu(QStringLiteral("SESTAVY"), QStringLiteral("PAKSEST"), QStringLiteral("Zapas"), Zapasy);
}

void TZapakovani::KopirujGolyZapakovat(const QList<int>& Zapasy)
{
    d_->kopirujZapasu(QStringLiteral("Goly"), QStringLiteral("PAKGOLY"), QStringLiteral("Zapas"), Zapasy);
}

// In Vylouc the match code is in KodZapasu, not in Zapas as in the other four.
void TZapakovani::KopirujVylouceniZapakovat(const QList<int>& Zapasy)
{
    d_->kopirujZapasu(QStringLiteral("Vylouc"), QStringLiteral("PAKVYL"), QStringLiteral("KodZapasu"), Zapasy);
}

void TZapakovani::KopirujRizenoZapakovat(const QList<int>& Zapasy)
{
    d_->kopirujZapasu(QStringLiteral("RIZENO"), QStringLiteral("PAKRIZEN"), QStringLiteral("Zapas"), Zapasy);
}

void TZapakovani::KopirujRozsirZapakovat(const QList<int>& Zapasy)
{
    d_->kopirujZapasu(QStringLiteral("ROZSIR"), QStringLiteral("PAKROZSI"), QStringLiteral("Zapas"), Zapasy);
}

// Keeps a player's latest spell at a team. The rows come by Kdy and each deletes the one packed
// before it for the same team, so of spells begun in 2001 and 2005 the later remains. The ORDER BY
// can stand in the condition because nacti puts that text at the end of the select.
void TZapakovani::KopirujHraliZapakovat(int Hrac)
{
    d_->kopiruj(QStringLiteral("HRALI"), QStringLiteral("PAKHRALI"),
                {QStringLiteral("KodTymu"), QStringLiteral("Hrac"), QStringLiteral("Kdy"), QStringLiteral("DoKdy"),
                 QStringLiteral("Pozice"), QStringLiteral("Dres")},
                QStringLiteral("Hrac = ? ORDER BY Kdy"), {Hrac}, [&](Radek& r) {
                    const int tym = r.cislo(QStringLiteral("KodTymu"));
                    // Spells at teams missing from PAKTYMSE are refused, so the teams have to be
                    // packed before this runs.
                    if (!d_->zabaleno(QStringLiteral("PAKTYMSE"), QStringLiteral("Kod = ?"), {tym}))
                        return false;
                    d_->p.exec(QStringLiteral("DELETE FROM PAKHRALI WHERE KodTymu = ? AND Hrac = ?"), {tym, Hrac});
                    return true;
                });
}

void TZapakovani::KopirujCtyrhryZapakovat(int KodDvojky)
{
    if (d_->zabaleno(QStringLiteral("PAKCTYR"), QStringLiteral("KodDvojky = ?"), {KodDvojky}))
        return;
    d_->kopiruj(QStringLiteral("Ctyrhry"), QStringLiteral("PAKCTYR"), {}, QStringLiteral("KodDvojky = ?"), {KodDvojky});
}

void TZapakovani::KopirujHodnZapakovat(int KodSport)
{
    d_->kopiruj(QStringLiteral("Hodn"), QStringLiteral("PakHodn"), {}, QStringLiteral("KodSport = ?"), {KodSport});
}

// Filtered in memory over the whole table, as KopirujReprezZapakovat does with players.
void TZapakovani::KopirujTabHZapakovat(const QList<int>& Zapasy)
{
    const QSet<int> zapasy(Zapasy.begin(), Zapasy.end());
    d_->kopiruj(QStringLiteral("TabHrac"), QStringLiteral("PakTabH"), {}, {}, {},
                [&](Radek& r) { return zapasy.contains(r.cislo(QStringLiteral("Zapas"))); });
}

void TZapakovani::KopirujSTabHZapakovat(int Soutez)
{
    d_->kopiruj(QStringLiteral("STabHrac"), QStringLiteral("PakSTabH"), {}, QStringLiteral("Soutez = ?"), {Soutez});
}

// Streams the season's matches into pakZap and returns the number of different match codes taken;
// the codes are appended to kody unless it is null. With Omezit the dates run from OdKdy to DoKdy,
// both included. On the way it fills zapakovane, from which DatumZapasu answers later.
int TZapakovani::KopirujZapasyZapakovat(int KodSouteze, bool Omezit, double OdKdy, double DoKdy, double OdKdyPak,
                                        QList<int>* kody)
{
    Impl& d = *d_;
    // The sport decides which match table is read; an unknown season asks for sport 0.
    const QList<int> sport = d.cisla(d.m, QStringLiteral("SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = ?"),
                                     {KodSouteze}, QStringLiteral("Souteze"));
    const QString tabulka = MatchTableOfSport(d.S, sport.isEmpty() ? 0 : sport.first());
    const QList<int> prihlasene = d.cisla(d.m, QStringLiteral("SELECT KodTymu FROM Tymy WHERE Soutez = ?"), {KodSouteze},
                                          QStringLiteral("Tymy"));
    const QSet<int> tymy(prihlasene.begin(), prihlasene.end());

    // The enum below gives positions in this list, so moving a column means changing its constant.
    // Tip has to stand last: mid(0, cTip) reads the 16 names before it from the match table, and
    // the tip itself comes from UserT.
    static const QStringList sloupce = {
        QStringLiteral("Soutez"),   QStringLiteral("Datum"),    QStringLiteral("KodZapasu"), QStringLiteral("Kolo"),
        QStringLiteral("GoluDomaci"), QStringLiteral("GoluHoste"), QStringLiteral("Prognoza"), QStringLiteral("KodDom"),
        QStringLiteral("KodHos"),   QStringLiteral("Vysledek"), QStringLiteral("Casti"),     QStringLiteral("Odehrano"),
        QStringLiteral("PlayOff"),  QStringLiteral("Cas"),      QStringLiteral("Det"),       QStringLiteral("Koment"),
        QStringLiteral("Tip")};
    enum { cDatum = 1, cKod = 2, cKolo = 3, cDom = 7, cHos = 8, cPlayOff = 12, cTip = 16 };
    // The season's matches in the order of ISoutez (Soutez, Datum, Cas).
    QList<Values> zapasy =
        d.nacti(tabulka, sloupce.mid(0, cTip), QStringLiteral("Soutez = ? ORDER BY Datum, Cas, KodZapasu"), {KodSouteze});
    qsizetype od = 0;
    if (Omezit) {
        // The rows come sorted by date, so the first one not before OdKdy opens the selection.
        while (od < zapasy.size() && zapasy[od][cDatum].toDouble() < OdKdy)
            ++od;
        // A play-off round begun before the range goes whole.
        if (od < zapasy.size() && zapasy[od][cPlayOff].toInt64() != 0) {
            // Walks back over neighbouring play-off rows of the same round. If rows 4, 5 and 6
            // belong to round 3 and the range begins at row 6, od becomes 4. A row of another
            // round in between ends the walk.
            const int64_t kolo = zapasy[od][cKolo].toInt64();
            while (od > 0 && zapasy[od - 1][cPlayOff].toInt64() != 0 && zapasy[od - 1][cKolo].toInt64() == kolo)
                --od;
        }
    }
    const int typ = DefaultOddsType(d.S);
    // The season's default tips in one statement, not one look-up per match.
    QHash<int, QString> tipy;
    {
        sqlite3_stmt* st = d.m.prepare(QStringLiteral("SELECT u.Zapas, u.Tip FROM UserT u JOIN %1 z ON z.KodZapasu = u.Zapas "
                                                      "WHERE z.Soutez = ? AND u.U = 0 AND u.Sablona = ? AND u.Sazka = ?")
                                           .arg(zdb::Database::quoted(tabulka)));
        Reset reset{st};
        sqlite3_bind_int(st, 1, KodSouteze);
        sqlite3_bind_int(st, 2, d.S.Choice.TipTemplate);
        sqlite3_bind_int(st, 3, typ);
        while (d.m.stepRow(st, QStringLiteral("UserT")))
            tipy.insert(sqlite3_column_int(st, 0), QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    }
    // Matches have no other way into the pack than this stream, so the pack has to offer it before
    // the call.
    TProudTabulky& pakZap = *d.D.Proud(QStringLiteral("pakZap"));
    std::vector<int> kam;
    for (const QString& c : sloupce)
        kam.push_back(pakZap.Pole(c));
    const int pDatum = pakZap.Pole(QStringLiteral("Datum"));
    const int pKod = pakZap.Pole(QStringLiteral("KodZapasu")), pCas = pakZap.Pole(QStringLiteral("Cas"));
    // One row is refilled for each match; stream columns that are not in sloupce are not written
    // by this loop.
    std::vector<zdb::Value> radek(size_t(pakZap.Sloupce().size()));
    // A match without a default tip gets a single space and not a null.
    const zdb::Value bezTipu = textValue(QStringLiteral(" "));
    QSet<int> spocitane;
    d.zapakovane.reserve(d.zapakovane.size() + zapasy.size());
    for (qsizetype i = od; i < zapasy.size(); ++i) {
        Values& z = zapasy[i];
        // The lower limit is not tested again, or the play-off matches taken in from before OdKdy
        // would be lost.
        if (Omezit && z[cDatum].toDouble() > DoKdy)
            continue;
        const int kod = int(z[cKod].toInt64());
        // From 1 upwards OdKdyPak lets through the matches for which BylaZmenaZapasu reports a
        // change; below 1 the test is off.
        if (OdKdyPak >= 1 && !d.S.RequireData().BylaZmenaZapasu(KodSouteze, kod, OdKdyPak))
            continue;
        // Both teams must be entered in the season, so that a packed match does not name a team
        // missing from the season's Tymy rows.
        if (!tymy.contains(int(z[cDom].toInt64())) || !tymy.contains(int(z[cHos].toInt64())))
            continue;
        // The values are moved out of z, which is why the code, the date and the teams are read
        // from it before this point. A column the stream does not have (-1) is passed over.
        for (size_t c = 0; c < size_t(cTip); ++c)
            if (kam[c] >= 0)
                radek[size_t(kam[c])] = std::move(z[c]);
        if (kam[cTip] >= 0) {
            const auto t = tipy.constFind(kod);
            radek[size_t(kam[cTip])] = t == tipy.constEnd() ? bezTipu : textValue(*t);
        }
        // Pridej converts radek in place, so the code, date and time below are read back in the
        // form the pack holds.
        if (pakZap.Pridej(radek) && pKod >= 0 && radek[size_t(pKod)].type == zdb::Value::Int) {
            // The row the odds' date is read from: the first by season and date.
            const zdb::Value none;
            const zdb::Value& datum = pDatum >= 0 ? radek[size_t(pDatum)] : none;
            const int64_t kodRadku = radek[size_t(pKod)].i;
            const Impl::Kdy k{true, KodSouteze, datum.type, datum.i, datum.f,
                              datum.isNull() ? 0 : datum.toDouble() + (pCas >= 0 ? radek[size_t(pCas)].toDouble() : 0)};
            Impl::Kdy& byl = d.zapakovane[kodRadku];  // one look-up: a new one is not yet `ma`
            // The comparison is strict, so of two rows with the same season and date the one met
            // first stays, and as the rows come by Datum and Cas that is the earlier one. A row
            // dated 44990 would replace an entry dated 45000.
            if (!byl.ma || k.soutez < byl.soutez
                || (k.soutez == byl.soutez && poradiHodnot(datum, d.datumKdy(kodRadku, byl)) < 0)) {
                byl = k;
                if (datum.type == zdb::Value::Text || datum.type == zdb::Value::Blob)
                    d.datumText.insert(kodRadku, datum.s);
            }
        }
        // Stands outside the condition above: a match code that passed the filters is counted
        // once, whatever Pridej returned for its row.
        if (!spocitane.contains(kod)) {
            spocitane.insert(kod);
            if (kody)
                kody->append(kod);
        }
    }
    return int(spocitane.size());
}

// Answers from what KopirujZapasyZapakovat noted, so it has to run after it. 0 means that the code
// was not noted or its row had no date.
double TZapakovani::DatumZapasu(int KodZapasu) const
{
    const auto it = d_->zapakovane.constFind(KodZapasu);
    return it == d_->zapakovane.constEnd() ? 0 : it->kdy;
}

// Climbs from a series to the one above it by Nad. With 12 under 5 and 5 at the top it packs 12,
// reads Nad 5, packs 5, reads Nad 0 and stops. A series already packed ends the climb too, as the
// ones above it were taken when it was packed.
void TZapakovani::KopirujSerialZapakovat(int Jaky)
{
    // Series already visited in this climb, so that a circle of Nad codes cannot keep the loop
    // running.
    QSet<int> cesta;
    while (Jaky > 0 && !cesta.contains(Jaky)
           && !d_->zabaleno(QStringLiteral("PSerial"), QStringLiteral("Kod = ?"), {Jaky})) {
        cesta.insert(Jaky);
        int nad = 0;
        const int n = d_->kopiruj(QStringLiteral("Serial"), QStringLiteral("PSerial"),
                                  {QStringLiteral("Sport"), QStringLiteral("Liga"), QStringLiteral("Serial"), QStringLiteral("Kod"),
                                   QStringLiteral("Bodovani"), QStringLiteral("Mitink"), QStringLiteral("Sezona"),
                                   QStringLiteral("Datum"), QStringLiteral("Komentar"), QStringLiteral("Nad"),
                                   QStringLiteral("Skupina")},
                                  QStringLiteral("Kod = ?"), {Jaky}, [&](Radek& r) {
                                      nad = r.cislo(QStringLiteral("Nad"));
                                      return true;
                                  });
        // No row written, for instance because the code leads to no series, ends the climb.
        if (n == 0)
            return;
        Jaky = nad;
    }
}

// Goes by the seasons already in PakSout, so it has to follow their packing. The series codes are
// collected per season, and each series is then packed with the chain above it.
void TZapakovani::ZapakujSerialS()
{
    const QList<int> souteze =
        d_->cisla(d_->p, QStringLiteral("SELECT \"Kod souteze\" FROM PakSout ORDER BY \"Kod souteze\""), {}, QStringLiteral("PakSout"));
    for (int s : souteze) {
        QList<int> serie;
        d_->kopiruj(QStringLiteral("SerialSout"), QStringLiteral("PSerialSout"), {QStringLiteral("Kod"), QStringLiteral("Soutez")},
                    QStringLiteral("Soutez = ?"), {s}, [&](Radek& r) {
                        serie << r.cislo(QStringLiteral("Kod"));
                        return true;
                    });
        for (int k : std::as_const(serie))
            KopirujSerialZapakovat(k);
    }
}

// Works from the seasons in PakSout as well. The stables named in the copied rows are packed
// afterwards, so that the Staj codes in PPoradi can be found in PStaje.
void TZapakovani::ZapakujPoradi()
{
    const QList<int> souteze =
        d_->cisla(d_->p, QStringLiteral("SELECT \"Kod souteze\" FROM PakSout ORDER BY \"Kod souteze\""), {}, QStringLiteral("PakSout"));
    for (int s : souteze) {
        QList<int> staje;
        d_->kopiruj(QStringLiteral("Poradi"), QStringLiteral("PPoradi"),
                    {QStringLiteral("Soutez"), QStringLiteral("KodTymu"), QStringLiteral("Staj"), QStringLiteral("Misto"),
                     QStringLiteral("Body"), QStringLiteral("Vysledek"), QStringLiteral("Poznamka"), QStringLiteral("Vysl")},
                    QStringLiteral("Soutez = ?"), {s}, [&](Radek& r) {
                        staje << r.cislo(QStringLiteral("Staj"));
                        return true;
                    });
        for (int k : std::as_const(staje))
            ZapakujStaj(k);
    }
}

// A code of 0 or below stands for no stable. The question to the pack lets callers pass the same
// code repeatedly.
void TZapakovani::ZapakujStaj(int Kod)
{
    if (Kod <= 0 || d_->zabaleno(QStringLiteral("PStaje"), QStringLiteral("Kod = ?"), {Kod}))
        return;
    d_->kopiruj(QStringLiteral("Staje"), QStringLiteral("PStaje"),
                {QStringLiteral("Sport"), QStringLiteral("Staj"), QStringLiteral("Kod")}, QStringLiteral("Kod = ?"), {Kod});
}

// Adds at most one row of odds for a match, under the current bookmaker. Nothing is written when
// K1 comes out as 0 or when the match has its row already.
void TZapakovani::ZapakujKurz(int Jaky, double Datum)
{
    if (Jaky == 0)
        return;
    TSkutKursy k;
    MatchOddsWithChanges(d_->S, Jaky, 0, Datum, false, false, k);
    if (k.K1 == 0 || d_->zabaleno(QStringLiteral("PAKKURSY"), QStringLiteral("Kod = ?"), {Jaky}))
        return;
    // Names such as 1, 10 and 02 are column names and are quoted in the insert. The eight values
    // below are pushed in exactly this order: KodSport, Kancelar, the five odds, Kod.
    static const QStringList sloupce = {QStringLiteral("KodSport"), QStringLiteral("Kancelar"), QStringLiteral("1"),
                                        QStringLiteral("10"),       QStringLiteral("0"),        QStringLiteral("02"),
                                        QStringLiteral("2"),        QStringLiteral("Kod")};
    Values v;
    v.push_back(intValue(KodPismeno));
    v.push_back(intValue(CurrentBookmaker(d_->S)));
    for (double x : {k.K1, k.K10, k.K0, k.K02, k.K2})
        v.push_back(zdb::Value::fromVariant(x));
    v.push_back(intValue(Jaky));
    d_->vloz(QStringLiteral("PAKKURSY"), sloupce, v);
}

// Names of teams (kind 2) are packed for teams found in PAKTYMSE, whose code stands in Kod2; the
// other kinds go whole. Run before the teams are packed, it would let no team name through.
void TZapakovani::ZapakujDupl()
{
    const QList<int> tymy = d_->cisla(d_->p, QStringLiteral("SELECT Kod FROM PAKTYMSE"), {}, QStringLiteral("PAKTYMSE"));
    const QSet<int> zabalene(tymy.begin(), tymy.end());
    d_->kopiruj(QStringLiteral("Dupl"), QStringLiteral("DUPL"),
                {QStringLiteral("Co"), QStringLiteral("Nazev"), QStringLiteral("Kod1"), QStringLiteral("Kod2"),
                 QStringLiteral("Puvodne")},
                {}, {}, [&](Radek& r) {
                    return r.cislo(QStringLiteral("Co")) != 2 || zabalene.contains(r.cislo(QStringLiteral("Kod2")));
                });
}

void TZapakovani::KopirujSportZapakovat(int Kod)
{
    if (!d_->zabaleno(QStringLiteral("PSporty"), QStringLiteral("Kod = ?"), {Kod}))
        d_->kopiruj(QStringLiteral("SPORTY"), QStringLiteral("PSporty"), {}, QStringLiteral("Kod = ?"), {Kod});
}

// A Kod of 0 or below refers to no row and is passed over without a question to the pack.
void TZapakovani::KopirujSoutZapakovat(int Kod)
{
    if (Kod > 0 && !d_->zabaleno(QStringLiteral("PSout"), QStringLiteral("Kod = ?"), {Kod}))
        d_->kopiruj(QStringLiteral("Sout"), QStringLiteral("PSout"), {}, QStringLiteral("Kod = ?"), {Kod});
}

void TZapakovani::KopirujCastiZapakovat(int Soutez)
{
    d_->kopiruj(QStringLiteral("Casti"), QStringLiteral("PAKCASTI"), {}, QStringLiteral("KodSouteze = ?"), {Soutez});
}

// The codes of the groups are gathered as the rows pass, and the teams of each group are then
// copied by its code.
void TZapakovani::KopirujSkupinyZapakovat(int Soutez)
{
    QList<int> skupiny;
    d_->kopiruj(QStringLiteral("Skupiny"), QStringLiteral("PAKSKUP"), {}, QStringLiteral("Soutez = ?"), {Soutez},
                [&](Radek& r) {
                    skupiny << r.cislo(QStringLiteral("Kod"));
                    return true;
                });
    for (int s : std::as_const(skupiny))
        d_->kopiruj(QStringLiteral("SkupTymy"), QStringLiteral("PAKSKTYM"), {}, QStringLiteral("KodSkupiny = ?"), {s});
}

void TZapakovani::KopirujNaVicZapakovat(int Soutez)
{
    d_->kopiruj(QStringLiteral("NaVic"), QStringLiteral("PNaVic"), {}, QStringLiteral("Soutez = ?"), {Soutez});
}

void TZapakovani::KopirujKancelarZapakovat(int Kod)
{
    if (Kod > 0 && !d_->zabaleno(QStringLiteral("PKancelare"), QStringLiteral("Kod = ?"), {Kod}))
        d_->kopiruj(QStringLiteral("Kancelare"), QStringLiteral("PKancelare"), {}, QStringLiteral("Kod = ?"), {Kod});
}

void TZapakovani::KopirujCiselnikyZapakovat(int Sport)
{
    // Small tables: every nationality and surface once, the positions of each sport packed.
    if (!d_->zabaleno(QStringLiteral("PNarod"), QStringLiteral("1"), {}))
        d_->kopiruj(QStringLiteral("NAROD"), QStringLiteral("PNarod"), {}, {}, {});
    // The condition 1 is true of a row whatever it holds, so one packed row keeps the table from
    // being copied again. Posty below is asked by sport instead, because each sport adds rows of
    // its own.
    if (!d_->zabaleno(QStringLiteral("PPovrchy"), QStringLiteral("1"), {}))
        d_->kopiruj(QStringLiteral("Povrchy"), QStringLiteral("PPovrchy"), {}, {}, {});
    if (!d_->zabaleno(QStringLiteral("PPosty"), QStringLiteral("Sport = ?"), {Sport}))
        d_->kopiruj(QStringLiteral("Posty"), QStringLiteral("PPosty"), {}, QStringLiteral("Sport = ?"), {Sport});
}

// Packs a league's rankings in three levels: the rankings in SeznZebr, their dated snapshots in
// ZebrDat, tied by Kod, and the contents in Zebricek, tied by Serie. An empty Snimky sets no
// choice of snapshots.
void TZapakovani::KopirujZebrickyZapakovat(int Liga, bool Omezit, double OdKdy, double DoKdy, const QList<int>& Snimky)
{
    const QSet<int> vybrane(Snimky.begin(), Snimky.end());
    QList<int> zebricky;
    d_->kopiruj(QStringLiteral("SeznZebr"), QStringLiteral("PAKSZEBR"), {}, QStringLiteral("Liga = ?"), {Liga},
                [&](Radek& r) {
                    const int kod = r.cislo(QStringLiteral("Kod"));
                    if (!vybrane.isEmpty()) {
                        // Under a choice a ranking is taken when at least one of its snapshots is
                        // in it; a ranking without snapshots is then refused. The query may run
                        // inside the adjustment because kopiruj has read its rows already.
                        const QList<int> jeho = d_->cisla(d_->m, QStringLiteral("SELECT Serie FROM ZebrDat WHERE Kod = ?"), {kod},
                                                          QStringLiteral("ZebrDat"));
                        if (std::none_of(jeho.begin(), jeho.end(), [&](int s) { return vybrane.contains(s); }))
                            return false;
                    }
                    // The date limits are not looked at on this level, so a ranking can be packed
                    // without a snapshot in the range.
                    zebricky << kod;
                    return true;
                });
    for (int z : std::as_const(zebricky)) {
        QList<int> snimky;
        d_->kopiruj(QStringLiteral("ZebrDat"), QStringLiteral("PAKZDAT"), {}, QStringLiteral("Kod = ?"), {z}, [&](Radek& r) {
            const double datum = r[QStringLiteral("Datum")].toDouble();
            // Both ends belong to the range. A snapshot has to pass this test and the choice
            // below.
            if (Omezit && (datum < OdKdy || datum > DoKdy))
                return false;
            if (!vybrane.isEmpty() && !vybrane.contains(r.cislo(QStringLiteral("Serie"))))
                return false;
            // Noted after both tests, so the contents of refused snapshots are not copied.
            snimky << r.cislo(QStringLiteral("Serie"));
            return true;
        });
        for (int s : std::as_const(snimky))
            d_->kopiruj(QStringLiteral("Zebricek"), QStringLiteral("PAKZEBR"), {}, QStringLiteral("Serie = ?"), {s});
    }
}
