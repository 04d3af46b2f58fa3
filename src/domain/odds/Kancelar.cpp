/*
 * Turns bookmaker filter settings into a condition on the Kancelare table and changes that table's
 * order and visibility. One filter is rendered twice from the shared Staty list: as text with
 * literal values, and as SQL with placeholders plus a matching value list. Reordering and bulk
 * hiding take the row ids first, then write through the caller's cursor in one transaction. On
 * failure both return false with the message in `chyba`.
 */
#include "domain/odds/Kancelar.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <vector>

namespace {

// Maps a stored name to the one displayed; UlozenyNazevKancelare searches it by the displayed
// side.
struct TZobrazenyNazev {
    const char* ulozeny;
    const char* zobrazeny;
};
constexpr TZobrazenyNazev ZobrazeneNazvy[] = {{"Teletip", "Synot Tip"},  {"BetAndWin", "bwin"},
                                             {"Terno", "Fortuna SK"},    {"Profesjonal", "Fortuna PL"},
                                             {"TipTipTip", "Startip"},   {"Doxx", "Tipsport SK"}};

// The member pointer names the filter switch, so both filter builders can loop over one table.
// `text` and `staty` must list the same codes, or the two forms of the filter would select
// different rows.
struct TStat {
    bool TFiltrKancelari::*tlacitko;
    const char* text;
    std::vector<const char*> staty;
};
// Each text starts with exactly " or ", the four characters TextFiltruKancelari cuts from the
// front. A switch need not equal its stored code: POL selects PLK, and WEB covers both WEB and
// CRO.
const TStat Staty[] = {{&TFiltrKancelari::CZE, " or (Stat='CZE') ", {"CZE"}},
                       {&TFiltrKancelari::SVK, " or (Stat='SVK') ", {"SVK"}},
                       {&TFiltrKancelari::POL, " or (Stat='PLK') ", {"PLK"}},
                       {&TFiltrKancelari::WEB, " or (Stat='WEB') or (Stat='CRO') ", {"WEB", "CRO"}}};

// Writes `Poradi` of the rows whose number changed, in one transaction.
bool zapisPoradi(zdb::Table& t, const std::vector<qint64>& ids, const std::vector<int>& stare,
                 const std::vector<int>& nove, qint64 zustan, QString& chyba)
{
    zdb::Database& db = *t.database();
    try {
        zdb::Transaction tx(db);
        for (size_t i = 0; i < ids.size(); ++i) {
            if (stare[i] == nove[i])
                continue;
            // A vanished row aborts the whole renumbering, because writing only part of it could
            // leave two rows with the same number.
            if (!t.gotoRowId(ids[i]))
                throw zdb::DbError(zdb::DbError::RecordDeleted, QStringLiteral("Kancelář už v tabulce není."));
            t.edit();
            t.field(QStringLiteral("Poradi")).setInt(nove[i]);
            if (!t.post())
                throw zdb::DbError(zdb::DbError::General, QStringLiteral("Zápis pořadí kanceláří byl odmítnut."));
        }
        tx.commit();
    } catch (const std::exception& e) {
        // A refused post can leave the row in edit state; it is cancelled before the cursor moves
        // back to `zustan`.
        if (t.editing())
            t.cancel();
        chyba = QString::fromUtf8(e.what());
        t.gotoRowId(zustan);
        return false;
    }
    t.gotoRowId(zustan);
    return true;
}

bool nastavVsem(zdb::Table& t, bool hodnota, QString& chyba)
{
    // -1 marks a cursor without a row; after the commit it then goes to the first row.
    const qint64 zustan = t.hasRow() ? t.rowId() : -1;
    const std::vector<qint64> ids = t.rowIds();
    try {
        zdb::Transaction tx(*t.database());
        for (qint64 id : ids) {
            // Rows gone since the ids were read are skipped, unlike in zapisPoradi, since the
            // flags of one row don't depend on another.
            if (!t.gotoRowId(id))
                continue;
            t.edit();
            t.field(QStringLiteral("Nenacitat")).setBool(hodnota);
            t.field(QStringLiteral("Nezobrazit")).setBool(hodnota);
            if (!t.post())
                throw zdb::DbError(zdb::DbError::General, QStringLiteral("Zápis kanceláře byl odmítnut."));
        }
        tx.commit();
    } catch (const std::exception& e) {
        if (t.editing())
            t.cancel();
        chyba = QString::fromUtf8(e.what());
        return false;
    }
    if (zustan < 0 || !t.gotoRowId(zustan))
        t.first();
    return true;
}

}  // namespace

QString TextFiltruKancelari(const TFiltrKancelari& f)
{
    QString text;
    for (const TStat& s : Staty) {
        if (f.*s.tlacitko)
            text += QLatin1String(s.text);
    }
    // With CZE and SVK on, " or (Stat='CZE')  or (Stat='SVK') " loses its leading " or ". With no
    // state switched on there is nothing to cut and no state condition.
    if (!text.isEmpty())
        text.remove(0, 4);
    if (f.Nezobrazit)
        text = text.isEmpty() ? QStringLiteral("(Nezobrazit<>'True')")
                              : QStringLiteral("(") + text + QStringLiteral(") AND (Nezobrazit<>'True')");
    return text;
}

TSqlFiltr SqlFiltruKancelari(const TFiltrKancelari& f)
{
    TSqlFiltr v;
    QStringList casti;
    for (const TStat& s : Staty) {
        if (!(f.*s.tlacitko))
            continue;
        for (const char* stat : s.staty) {
            // The placeholder and its value are added together, so `Hodnoty` keeps the order of
            // the question marks.
            casti << QStringLiteral("(Stat = ?)");
            v.Hodnoty << QString::fromLatin1(stat);
        }
    }
    v.Sql = casti.join(QStringLiteral(" or "));
    if (f.Nezobrazit) {
        // A null flag counts as not hidden. The parentheses around the state list are needed
        // because "and" binds tighter than "or"; without them only the last state would be limited
        // to visible rows.
        const QString skryti = QStringLiteral("(coalesce(Nezobrazit, 0) = 0)");
        v.Sql = v.Sql.isEmpty() ? skryti : QStringLiteral("(") + v.Sql + QStringLiteral(") and ") + skryti;
    }
    return v;
}

// Compares exactly, including case; a name not in the table comes back unchanged.
QString UlozenyNazevKancelare(const QString& napsany)
{
    for (const TZobrazenyNazev& n : ZobrazeneNazvy) {
        if (napsany == QLatin1String(n.zobrazeny))
            return QString::fromLatin1(n.ulozeny);
    }
    return napsany;
}

bool JeStatZobrazen(zdb::Database& db, const QString& stat)
{
    zdb::Query q(&db);
    q.setSql(QStringLiteral("select count(*) as N from Kancelare where Stat = ? and coalesce(Nezobrazit, 0) = 0"));
    q.setParams({stat});
    q.open();
    return q.field(QStringLiteral("N")).asInt() > 0;
}

// Swaps `Poradi` with the neighbouring row in the order rowIds gives. Having no current row, or no
// neighbour on that side, counts as success and writes nothing.
bool PosunKancelar(zdb::Table& t, bool nahoru, QString& chyba)
{
    if (!t.hasRow())
        return true;
    const qint64 k = t.rowId();
    const std::vector<qint64> ids = t.rowIds();
    std::vector<int> stare;
    stare.reserve(ids.size());
    int i = -1;
    for (size_t j = 0; j < ids.size(); ++j) {
        t.gotoRowId(ids[j]);
        stare.push_back(t.field(QStringLiteral("Poradi")).asInt());
        if (ids[j] == k)
            i = int(j);
    }
    // Reading the numbers moved the cursor, so it returns to the starting row before any early
    // exit.
    t.gotoRowId(k);
    const int soused = nahoru ? i - 1 : i + 1;
    if (i < 0 || soused < 0 || soused >= int(ids.size()))
        return true;
    std::vector<int> nove = stare;
    const int p = stare[size_t(i)];
    // Swapping equal numbers would change nothing. Moving the last row of 3, 5, 5 up first lowers
    // all rows above it, giving 2, 4, 5, and the swap then gives 2, 5, 4. Moving down raises the
    // rows below instead.
    if (nove[size_t(soused)] == p) {
        // A shared number: the rows beyond the neighbour make room first.
        if (nahoru) {
            for (int j = 0; j < i; ++j)
                --nove[size_t(j)];
        } else {
            for (int j = int(ids.size()) - 1; j > i; --j)
                ++nove[size_t(j)];
        }
    }
    const int q = nove[size_t(soused)];
    nove[size_t(soused)] = p;
    nove[size_t(i)] = q;
    return zapisPoradi(t, ids, stare, nove, k, chyba);
}

// Clears both Nenacitat and Nezobrazit in every row the cursor lists, so earlier individual
// choices are lost.
bool UaktivniVsechnyKancelare(zdb::Table& t, QString& chyba) { return nastavVsem(t, false, chyba); }

bool SchovejVsechnyKancelare(zdb::Table& t, QString& chyba) { return nastavVsem(t, true, chyba); }
