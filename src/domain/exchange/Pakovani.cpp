/*
 * Builds the selection lists for packing and unpacking by querying either the unpacked pack's
 * database or the local one. A typical flow picks a sport from a sport list, then passes its code
 * back in TVyberSeznamu to narrow the matching competition list. Each competition listing lets SQL
 * restrict season and sport, applies the remaining choices row by row in a callback, and sorts
 * what is left by its displayed text. Pack codes and local codes are separate number spaces, so a
 * code from one database must not go to the other's listing.
 */
#include "domain/exchange/Pakovani.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/FiltrRozp.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"

#include <algorithm>

namespace {

// Sorts by the user's locale rather than by character codes; entries that compare equal keep the
// order the query returned them in.
void seradit(QList<TPolozkaSeznamu>& l)
{
    std::stable_sort(l.begin(), l.end(), [](const TPolozkaSeznamu& a, const TPolozkaSeznamu& b) {
        return QString::localeAwareCompare(a.Text, b.Text) < 0;
    });
}

// Steps every row of a prepared statement through `f`; the statement is reset however it ends.
template <class F>
void kazdyRadek(zdb::Database& db, sqlite3_stmt* st, const QString& tabulka, F f)
{
    const zdb::StatementReset reset(st);
    // A plain return inside `f` skips just the current row, which is how the listings drop an
    // entry.
    while (db.stepRow(st, tabulka))
        f();
}

QString textSloupce(sqlite3_stmt* st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
}

QString zobrazenyNazev(const QString& nazev, const QString& kNazvu)
{
    // A blank suffix adds no trailing space: "Liga" with " B " gives "Liga B", while "Liga" with "
    // " stays "Liga".
    const QString k = kNazvu.trimmed();
    return k.isEmpty() ? nazev : nazev + QLatin1Char(' ') + k;
}

}  // namespace

bool PrekryvaInterval(double zacatek, double konec, double od, double doKdy)
{
    const bool zacatekUvnitr = zacatek >= od && zacatek <= doKdy;
    const bool konecUvnitr = konec >= od && konec <= doKdy;
    // Covers a span with neither end inside the interval: 10..20 against 12..15 fails both tests
    // above but meets it here. All bounds are inclusive, so touching at a single point counts.
    const bool presahuje = zacatek <= od && konec >= doKdy;
    return zacatekUvnitr || konecUvnitr || presahuje;
}

QList<TPolozkaSeznamu> SeznamSoutezPaku(Session& S, TDataPakovani& D, const TVyberSeznamu& v)
{
    UpravStrukturuPaku(D.Pak(), false);
    zdb::Database& db = D.Pak();
    // Names of the pack's sports and series for the filter test.
    std::map<qint64, QString> sporty, serie;
    if (v.PouzitF) {
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT Kod, Sport FROM PSporty"));
        kazdyRadek(db, st, QStringLiteral("PSporty"), [&] { sporty[sqlite3_column_int64(st, 0)] = textSloupce(st, 1); });
        st = db.prepare(QStringLiteral("SELECT Kod, Nazev FROM PSout"));
        kazdyRadek(db, st, QStringLiteral("PSout"), [&] { serie[sqlite3_column_int64(st, 0)] = textSloupce(st, 1); });
    }
    QString sql = QStringLiteral("SELECT \"Kod souteze\", Nazev, KNazvu, MinDatum, MaxDatum, KodSport, Sout FROM PakSout "
                                 "WHERE Sezona > 1800");
    // The placeholder and its bind below depend on the same condition and must change together.
    if (v.Sport != 0)
        sql += QStringLiteral(" AND KodSport = ?");
    sqlite3_stmt* st = db.prepare(sql);
    if (v.Sport != 0)
        sqlite3_bind_int64(st, 1, v.Sport);
    QList<TPolozkaSeznamu> out;
    kazdyRadek(db, st, QStringLiteral("PakSout"), [&] {
        const int kod = sqlite3_column_int(st, 0);
        if (v.Omezit) {
            // A missing date takes the interval's own bound, which counts as inside, so a
            // competition lacking either date stays listed as long as OdKdy is not after DoKdy.
            const double zac = sqlite3_column_type(st, 3) == SQLITE_NULL ? v.OdKdy : sqlite3_column_double(st, 3);
            const double kon = sqlite3_column_type(st, 4) == SQLITE_NULL ? v.DoKdy : sqlite3_column_double(st, 4);
            if (!PrekryvaInterval(zac, kon, v.OdKdy, v.DoKdy))
                return;
        }
        // With this switch on, an empty NoveSout lists nothing.
        if (v.FiltrPodleZkracene && !v.NoveSout.contains(QString::number(kod)))
            return;
        if (v.PouzitF) {
            const auto sp = sporty.find(sqlite3_column_int64(st, 5));
            const auto se = serie.find(sqlite3_column_int64(st, 6));
            // The filter can reject only a competition whose sport and series are both found in
            // the maps; one with an unknown code stays listed.
            if (sp != sporty.end() && se != serie.end()
                && !PassesUnpackFilter(v.LFiltr, v.LFiltrPouze, sp->second, se->second))
                return;
        }
        if (v.Vybrane.contains(kod))
            return;
        // The cut comes before both translation steps, so they receive the shortened name and the
        // translated text is not cut again.
        QString nazev = zobrazenyNazev(textSloupce(st, 1), textSloupce(st, 2)).left(DelkaNazvuSeznamu);
        if (S.Data)
            nazev = S.Data->VratSoutTedJaz(nazev);
        out.append({TranslateNameFromFile(S, nazev), kod});
    });
    // Sorting has to wait until here because translation changes the texts being compared.
    seradit(out);
    return out;
}

QList<TPolozkaSeznamu> SeznamMistnichSoutezi(Session& S, const TVyberSeznamu& v)
{
    zdb::Database& db = S.RequireData().DBZon;
    // The years bound as values; two- and three-year seasons reach three years further back.
    QString sql = QStringLiteral("SELECT \"Kod souteze\", Nazev, KNazvu, MinDatum, MaxDatum, NeZapasy FROM Souteze WHERE "
                                 "((Sezona >= ? AND Sezona <= ?) OR (DelkaSouteze > 1 AND DelkaSouteze < 4 AND Sezona >= ?))");
    if (v.Sport != 0)
        sql += QStringLiteral(" AND KodSport = ?");
    sqlite3_stmt* st = db.prepare(sql);
    sqlite3_bind_int(st, 1, v.OdRoku);
    sqlite3_bind_int(st, 2, v.DoRoku);
    // With OdRoku 2020 this binds 2017, so a three-year season of 2018 is listed while a one-year
    // season of 2018 is not.
    sqlite3_bind_int(st, 3, v.OdRoku - 3);
    if (v.Sport != 0)
        sqlite3_bind_int(st, 4, v.Sport);
    QList<TPolozkaSeznamu> out;
    kazdyRadek(db, st, QStringLiteral("Souteze"), [&] {
        const int kod = sqlite3_column_int(st, 0);
        if (v.Omezit) {
            double zac = sqlite3_column_type(st, 3) == SQLITE_NULL ? v.OdKdy : sqlite3_column_double(st, 3);
            const double kon = sqlite3_column_type(st, 4) == SQLITE_NULL ? v.DoKdy : sqlite3_column_double(st, 4);
            // Collapses the span to its end when NeZapasy is set or the start lies after the end.
            // For the interval 100..110, a season of 90..120 with NeZapasy set becomes 120..120
            // and drops out; a missing start with end 90 becomes 100..90, then 90..90, and drops
            // out too.
            if (zac > kon || sqlite3_column_int(st, 5) != 0)
                zac = kon;
            if (!PrekryvaInterval(zac, kon, v.OdKdy, v.DoKdy))
                return;
        }
        // Unlike the pack's names, local names are neither translated nor shortened.
        if (!v.Vybrane.contains(kod))
            out.append({zobrazenyNazev(textSloupce(st, 1), textSloupce(st, 2)), kod});
    });
    seradit(out);
    return out;
}

QList<TPolozkaSeznamu> SportyPaku(Session& S, TDataPakovani& D)
{
    QList<TPolozkaSeznamu> out;
    zdb::Database& db = D.Pak();
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT Kod, Sport FROM PSporty ORDER BY Sport"));
    kazdyRadek(db, st, QStringLiteral("PSporty"), [&] { out.append({textSloupce(st, 1), sqlite3_column_int(st, 0)}); });
    // Without an open local database the pack's own names are shown.
    if (S.Data && S.Data->DBZon.isOpen()) {
        zdb::Database& m = S.Data->DBZon;
        for (TPolozkaSeznamu& p : out) {
            const QVariant mistni = m.scalar(QStringLiteral("SELECT s.Sport FROM Dupl d JOIN SPORTY s ON s.Kod = d.Kod1 "
                                                            "WHERE d.Co = 11 AND d.Jazyk = 1 AND d.Nazev = ? LIMIT 1"),
                                             {p.Text});
            // Just the text is replaced. Kod stays the pack code, because SeznamSoutezPaku
            // compares it with KodSport of the pack, and the order remains that of the pack's
            // names.
            if (mistni.isValid() && !mistni.toString().isEmpty())
                p.Text = mistni.toString();
        }
    }
    return out;
}

QList<TPolozkaSeznamu> MistniSporty(Session& S)
{
    QList<TPolozkaSeznamu> out;
    zdb::Database& db = S.RequireData().DBZon;
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT Kod, Sport FROM SPORTY ORDER BY Sport"));
    kazdyRadek(db, st, QStringLiteral("SPORTY"), [&] { out.append({textSloupce(st, 1), sqlite3_column_int(st, 0)}); });
    return out;
}

std::map<int, int> SeznamKancelari(Session& S)
{
    std::map<int, int> out;
    if (!S.Data || !S.Data->DBZon.isOpen())
        return out;
    zdb::Database& db = S.Data->DBZon;
    // Pairs read before a database error stay in the map, since it is filled directly. When
    // several rows share a PakKod, the last one read wins.
    try {
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT PakKod, Kod FROM Rozp WHERE Co = 99 ORDER BY PakKod"));
        kazdyRadek(db, st, QStringLiteral("Rozp"), [&] { out[sqlite3_column_int(st, 0)] = sqlite3_column_int(st, 1); });
    } catch (const zdb::DbError&) {
        // an unreadable map leaves the codes untranslated
    }
    return out;
}
