/*
 * Evaluates the betting tips stored in UserT and keeps each tipster's hit rate, counts and profit
 * in Uziv, where ID 0 stands for the own tips. Both calculation entry points take one path: make
 * sure row 0 exists, walk the tips, then read row 0 back as the result. The walk only reads UserT
 * and gathers new odds, rows to delete and finished statistics in memory; one transaction writes
 * them afterwards. Odds come from the current bookmaker first and from the match's stored link
 * second. The remaining functions build a condition for selecting users and delete a tipster's
 * received tips.
 */
#include "domain/exchange/ForumStatistiky.h"

#include "platform/db/BlockWriter.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/text/Clock.h"
#include "store/DataVse.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

// Rounds to the nearest integer, halves to the even neighbour.
int zaokrouhli(double x) { return int(std::nearbyint(x)); }

// The counters of one tipster (or of the own tips) while his rows are walked.
struct TPocitadla {
    // hodnoceno counts every evaluated tip, sazek only those with usable odds, so the hit rate and
    // the profit figures can have different divisors.
    int hodnoceno = 0, trefy = 0, ceka = 0, sazek = 0;
    double zisk = 0, vynos = 0;

    TStatistikaTipu vysledek(int staraUsp) const
    {
        TStatistikaTipu s;
        // Two hits out of three give 66.67, stored as 67. With nothing evaluated the passed value
        // stands in, which also avoids dividing by zero.
        s.Usp = hodnoceno > 0 ? zaokrouhli(double(trefy) * 100 / hodnoceno) : staraUsp;
        s.Z = hodnoceno;
        s.A = trefy;
        s.Ceka = ceka;
        if (sazek > 0) {
            s.MaSK = true;
            // A hit at 2.5 and a miss at 1.5 give zisk 1.5 - 1 = 0.5 and vynos 100 - 200 = -100;
            // over two bets SK is 25 and BB is -50.
            s.SK = zisk * 100 / sazek;
            s.BB = zaokrouhli(vynos / sazek);
        }
        return s;
    }
};

// One row of UserT as the walk reads it.
struct TRadek {
    qint64 rowid = 0;
    int U = 0, Zapas = 0, D = 0, H = 0;
    QString Tip;
    bool Vyslo = false, Odehrano = false, Odeslano = false;
    double Kurs = 0, Dat = 0;
};

// The odds of a tip from the odds of its match, as the odds look-ups of a tip take them.
double kurzTipu(const TSkutKursy& k, const QString& tip)
{
    // Several tip codes share one odds field. An unknown tip yields 0, which the callers treat as
    // having no odds.
    switch (TipFromText(tip)) {
    case 1: case 7: case 9: return k.K1;
    case 2: return k.K10;
    case 3: return k.K0;
    case 4: return k.K02;
    case 5: case 8: case 10: return k.K2;
    case 6: return k.K12;
    default: return 0;
    }
}

// The last link of type 0 or 1 of the match in the table, in its key order from the end.
int posledniOdkaz(zdb::Database& db, const QString& tabulka, int zapas)
{
    if (!db.tableExists(tabulka))
        return 0;
    // Kancelar comes first in the ordering, so the link chosen belongs to the highest Kancelar and
    // is not necessarily the newest by Kdy.
    const QVariant v = db.scalar(QStringLiteral("SELECT Kurs FROM %1 WHERE Zapas = ? AND Typ IN (0, 1)"
                                                " ORDER BY Kancelar DESC, Typ DESC, Kdy DESC, rowid DESC LIMIT 1")
                                     .arg(zdb::Database::quoted(tabulka)),
                                 {zapas});
    return v.isValid() ? v.toInt() : 0;
}

// The odds of the match's last link of type 0 or 1, in KursZap, else in its archive.
TSkutKursy kurzyZOdkazu(Session& S, int zapas)
{
    zdb::Database& db = S.Data->DBZon;
    int kod = posledniOdkaz(db, QStringLiteral("KursZap"), zapas);
    if (kod == 0)
        kod = posledniOdkaz(db, QStringLiteral("KursZapOLD"), zapas);
    TSkutKursy k;
    if (kod != 0)
        ReadOddsSet(S, kod, k);
    return k;
}

// Whether an unplayed tip still waits for its match: the match exists, is at most three days
// old and has the row's teams in this or crossed order.
bool tipCeka(Session& S, const TRadek& r, double dnes)
{
    TData& d = *S.Data;
    // A successful jump places TabZapasy on the match; the field reads below depend on that
    // position.
    if (!d.JdiNaZapas(r.Zapas))
        return false;
    zdb::Table& z = d.TabZapasy;
    const int dom = z.field(QStringLiteral("KodDom")).asInt(), hos = z.field(QStringLiteral("KodHos")).asInt();
    // The time of day is cut off the match date: a match at 100.75 still waits on day 103 and no
    // longer on day 104.
    if (dnes > std::floor(z.field(QStringLiteral("Datum")).asFloat()) + 3)
        return false;
    return (dom == r.D && hos == r.H) || (dom == r.H && hos == r.D);
}

void zapisStatistiku(zdb::Database& db, int id, const TStatistikaTipu& s)
{
    // Without any counted bet SK is stored as NULL, which keeps "no bets" apart from a profit of
    // zero.
    db.exec(QStringLiteral("UPDATE Uziv SET Usp = ?, Z = ?, A = ?, Ceka = ?, SK = ?, BB = ? WHERE ID = ?"),
            {s.Usp, s.Z, s.A, s.Ceka, s.MaSK ? QVariant(s.SK) : QVariant(), s.BB, id});
}

TMojeStatistika nactiMujRadek(zdb::Database& db)
{
    TMojeStatistika m;
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT Name, Kdy, KdyNacteno, Usp, Z, A, Ceka, SK, BB FROM Uziv WHERE ID = 0"));
    if (db.stepRow(st, QStringLiteral("Uziv"))) {
        m.Name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        m.Kdy = sqlite3_column_double(st, 1);
        m.KdyNacteno = sqlite3_column_double(st, 2);
        // A NULL hit rate becomes -1, the same mark the recalculation uses for "nothing
        // evaluated".
        m.Stat.Usp = sqlite3_column_type(st, 3) == SQLITE_NULL ? -1 : sqlite3_column_int(st, 3);
        m.Stat.Z = sqlite3_column_int(st, 4);
        m.Stat.A = sqlite3_column_int(st, 5);
        m.Stat.Ceka = sqlite3_column_int(st, 6);
        m.Stat.MaSK = sqlite3_column_type(st, 7) != SQLITE_NULL;
        m.Stat.SK = sqlite3_column_double(st, 7);
        m.Stat.BB = sqlite3_column_int(st, 8);
    }
    // Resetting ends the read and leaves the cached statement ready for its next use.
    sqlite3_reset(st);
    return m;
}

void zajistiMujRadek(zdb::Database& db)
{
    // The statistics are saved with an UPDATE, which would silently change nothing if row 0 were
    // absent.
    if (!db.scalar(QStringLiteral("SELECT 1 FROM Uziv WHERE ID = 0")).isValid())
        db.exec(QStringLiteral("INSERT INTO Uziv (ID, Name) VALUES (0, ?)"), {JmenoMychTipu});
}

// The walk of UserT in its primary order: the own uploaded tips (U = 0) and, with `tipujici`,
// every tipster's received tips. Writes collected during the walk go in after it.
void projdiTipy(Session& S, bool tipujici)
{
    TData& d = *S.Data;
    zdb::Database& db = d.DBZon;
    double c = 0;
    if (tipujici) {
        const QVariant popl =
            db.scalar(QStringLiteral("SELECT ManPopl FROM Kancelare WHERE Kod = ?"), {CurrentBookmaker(S)});
        // ManPopl is a percentage: 5 becomes 0.05 of the stake. A missing bookmaker row gives 0,
        // and the own tips are calculated without this charge.
        c = popl.toDouble() / 100;
    }
    const double dnes = Today();
    const int kancl = CurrentBookmaker(S);

    // Changing UserT while a SELECT still steps through it would leave it undefined which rows
    // that SELECT returns, so changes wait in these lists.
    std::vector<qint64> smazat;
    std::vector<std::pair<qint64, double>> kurzy;
    std::vector<std::pair<int, TStatistikaTipu>> statistiky;

    // Ordering by U is essential: a tipster's counters are closed as soon as U changes, so his
    // rows must be adjacent.
    const QString sql = tipujici
        ? QStringLiteral("SELECT rowid, U, Zapas, D, H, Tip, Vyslo, Odehrano, Odeslano, Kurs, Dat FROM UserT"
                         " WHERE U >= 0 ORDER BY U, Sablona, Zapas, Sazka")
        : QStringLiteral("SELECT rowid, U, Zapas, D, H, Tip, Vyslo, Odehrano, Odeslano, Kurs, Dat FROM UserT"
                         " WHERE U = 0 ORDER BY U, Sablona, Zapas, Sazka");
    // A statement of its own: the odds and match look-ups below use the cached ones.
    sqlite3_stmt* st = nullptr;
    const QByteArray sqlUtf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), sqlUtf8.constData(), -1, &st, nullptr) != SQLITE_OK)
        db.throwError(sql);
    // The bookmaker's odds depend on the time of the tip, so Dat is part of the key; the link's
    // odds depend on the match alone.
    std::map<std::pair<int, double>, TSkutKursy> kurzyKancelare;
    std::unordered_map<int, TSkutKursy> kurzyOdkazu;
    TPocitadla p;
    int aktualni = -1;
    // Closes the current tipster. One whose rows were all skipped or marked for deletion gets no
    // entry, and the initial -1 keeps the first change of U from saving an empty one.
    auto dokonci = [&]() {
        if (aktualni >= 0 && p.hodnoceno + p.ceka > 0)
            statistiky.emplace_back(aktualni, p.vysledek(-1));
        p = TPocitadla();
    };
    try {
        for (;;) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                db.throwError(sql, rc);
            TRadek r;
            r.rowid = sqlite3_column_int64(st, 0);
            r.U = sqlite3_column_int(st, 1);
            r.Zapas = sqlite3_column_int(st, 2);
            r.D = sqlite3_column_int(st, 3);
            r.H = sqlite3_column_int(st, 4);
            r.Tip = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 5)));
            r.Vyslo = sqlite3_column_int(st, 6) != 0;
            r.Odehrano = sqlite3_column_int(st, 7) != 0;
            r.Odeslano = sqlite3_column_int(st, 8) != 0;
            r.Kurs = sqlite3_column_double(st, 9);
            r.Dat = sqlite3_column_double(st, 10);
            if (r.U != aktualni) {
                dokonci();
                aktualni = r.U;
            }
            const bool vlastni = r.U == 0;
            // Own tips not yet sent are neither counted nor deleted.
            if (vlastni && !r.Odeslano)
                continue;
            if (r.Odehrano) {
                // A received tip keeps the odds stored with it; an own tip is looked up anew each
                // time.
                double f = !vlastni && r.Kurs > 0 ? r.Kurs : 0;
                // Every tipster tipped the same matches: their odds are read once per run.
                if (f <= 0) {
                    auto it = kurzyKancelare.find({r.Zapas, r.Dat});
                    if (it == kurzyKancelare.end())
                        it = kurzyKancelare.emplace(std::make_pair(r.Zapas, r.Dat),
                                                    BookmakerMatchOdds(S, r.Zapas, kancl, 1, r.Dat, false)).first;
                    f = kurzTipu(it->second, r.Tip);
                }
                // Anything below 0.5 counts as no odds, and the match's link is tried instead.
                if (f < 0.5) {
                    auto it = kurzyOdkazu.find(r.Zapas);
                    if (it == kurzyOdkazu.end())
                        it = kurzyOdkazu.emplace(r.Zapas, kurzyZOdkazu(S, r.Zapas)).first;
                    f = kurzTipu(it->second, r.Tip);
                }
                if (vlastni) {
                    // Odds of 1 or less are no bet and would make the division below fail; the tip
                    // still counts towards the hit rate.
                    if (f > 1) {
                        ++p.sazek;
                        if (r.Vyslo) {
                            p.vynos += 100;
                            p.zisk += f - 1;
                        } else {
                            p.zisk -= 1;
                            p.vynos -= 100 / (f - 1);
                        }
                    }
                } else {
                    // Odds found for a tip that carried none are saved to its row, so a later run
                    // takes them from there.
                    if (r.Kurs < 0.9 && f > 1 + c && f > 0.999)
                        kurzy.emplace_back(r.rowid, f);
                    // Only odds above 1 + c and below 39 count as a bet. At 2.0 with c = 0.05 a
                    // hit adds 0.95 and a miss takes 1.05 from zisk and about 105.3 from vynos.
                    // The cap of 9999 holds the loss down when the odds barely exceed 1 + c.
                    if (f > 1 + c && f < 39 && f > 0.999) {
                        ++p.sazek;
                        if (r.Vyslo) {
                            p.vynos += 100;
                            p.zisk += f - 1 - c;
                        } else {
                            p.zisk -= 1 + c;
                            p.vynos -= std::min(100 / (f - 1 - c), 9999.0);
                        }
                    }
                }
                ++p.hodnoceno;
                if (r.Vyslo)
                    ++p.trefy;
            } else if (r.U >= 0) {
                // An unplayed tip either waits or is removed; this applies to sent own tips as
                // well.
                if (tipCeka(S, r, dnes))
                    ++p.ceka;
                else
                    smazat.push_back(r.rowid);
            }
        }
        dokonci();
    } catch (...) {
        // This statement is outside the cache, so it has to be finalized here on every way out,
        // including an exception from an odds look-up.
        sqlite3_finalize(st);
        throw;
    }
    sqlite3_finalize(st);

    // Nothing is written to a damaged file.
    if (db.damaged())
        return;
    zdb::Transaction tx(db);
    // Clears the tipsters first, so that one without an entry from this walk does not keep old
    // figures. Row 0 is left alone, and with a charge of 100 % or more nothing is cleared.
    if (tipujici && c < 1)
        db.exec(QStringLiteral("UPDATE Uziv SET Usp = -1, Z = 0, SK = NULL, A = 0, BB = 0, Ceka = 0 WHERE ID > 0"));
    // In blocks of rows, in the order of the rows; the table is marked written once.
    if (!kurzy.empty()) {
        std::sort(kurzy.begin(), kurzy.end());
        zdb::BlockWriter w(db, QStringLiteral("UPDATE UserT SET Kurs = v.column2 FROM (VALUES "), 2,
                           QStringLiteral(") AS v WHERE UserT.rowid = v.column1"), 500);
        for (const auto& [rowid, f] : kurzy)
            w.addInt(rowid).addFloat(f).endRow();
        w.flush();
    }
    if (!smazat.empty()) {
        std::sort(smazat.begin(), smazat.end());
        zdb::BlockWriter w(db, QStringLiteral("DELETE FROM UserT WHERE rowid IN (VALUES "), 1, QStringLiteral(")"), 500);
        for (qint64 rowid : smazat)
            w.addInt(rowid).endRow();
        w.flush();
    }
    if (!kurzy.empty() || !smazat.empty())
        db.touchAll();
    for (const auto& [id, s] : statistiky) {
        // Usp stays as it was when nothing was evaluated.
        if (s.Z == 0) {
            // For row 0 this is the figure of an earlier run. A tipster's row reads -1 here if the
            // clearing above has run.
            const QVariant stara = db.scalar(QStringLiteral("SELECT Usp FROM Uziv WHERE ID = ?"), {id});
            TStatistikaTipu t = s;
            t.Usp = stara.isValid() && !stara.isNull() ? stara.toInt() : -1;
            zapisStatistiku(db, id, t);
        } else {
            zapisStatistiku(db, id, s);
        }
    }
    tx.commit();
}

}  // namespace

double KurzProStatistiku(Session& S, int Zapas, double Datum, const QString& Tip)
{
    if (!S.Data || !S.Data->Connected())
        return 0;
    // A negative Datum skips the bookmaker and goes straight to the link. The order of sources and
    // the 0.5 limit match the walk, but nothing is cached between calls.
    if (Datum >= 0) {
        const double f = kurzTipu(BookmakerMatchOdds(S, Zapas, CurrentBookmaker(S), 1, Datum, false), Tip);
        if (f >= 0.5)
            return f;
    }
    return kurzTipu(kurzyZOdkazu(S, Zapas), Tip);
}

namespace {

TMojeStatistika spocitej(Session& S, bool tipujici)
{
    if (!S.Data || !S.Data->Connected())
        return {};
    zdb::Database& db = S.Data->DBZon;
    // The row must exist before the walk updates it and is read only afterwards. If the walk stops
    // at a damaged file, the figures returned are those already stored.
    zajistiMujRadek(db);
    projdiTipy(S, tipujici);
    return nactiMujRadek(db);
}

}  // namespace

// Walks only the own tips, so the tipsters' rows in Uziv stay as they are.
TMojeStatistika SpocitejMojeUspesnost(Session& S) { return spocitej(S, false); }

TMojeStatistika SpocitejUspesnost(Session& S) { return spocitej(S, true); }

void PodminkaUzivatelu(const TFiltrUzivatelu& f, double Ted, QString& Podminka, QVariantList& Hodnoty)
{
    // Spans in days, indexed by Obdobi: an hour, six hours, a day and a week. With Ted = 100.5 and
    // Obdobi = 3 the condition is Kdy > 99.5. Index 0 sets no time limit.
    static const double zpet[5] = {0, 1.0 / 24, 6.0 / 24, 1, 7};
    Hodnoty.clear();
    Podminka = QStringLiteral("(ID <> 0)");
    if (f.Obdobi >= 1 && f.Obdobi <= 4) {
        // Placeholders are bound by position, so each added "?" needs its value appended to
        // Hodnoty in the same order.
        Podminka += QStringLiteral(" AND (Kdy > ?)");
        Hodnoty << Ted - zpet[f.Obdobi];
    }
    if (f.JenSledovani)
        Podminka += QStringLiteral(" AND (Sledovat = 1)");
    if (f.JenIgnorovani)
        Podminka += QStringLiteral(" AND (Ignor = 1)");
    if (f.Uspesnost && f.MinUspesnost > 0) {
        Podminka += QStringLiteral(" AND (Usp >= ?)");
        Hodnoty << f.MinUspesnost;
    }
    // Unlike the hit rate, a minimum of 0 is a real condition here, and users whose SK is NULL
    // drop out.
    if (f.Profit) {
        Podminka += QStringLiteral(" AND (SK >= ?)");
        Hodnoty << f.MinProfit;
    }
    if (f.Zisk) {
        Podminka += QStringLiteral(" AND (BB >= ?)");
        Hodnoty << f.MinZisk;
    }
}

int SmazPrijateTipy(Session& S, int U)
{
    // U = 0 marks the own tips, which must not be deleted this way. The statistics in Uziv are
    // unchanged until the next calculation.
    if (!S.Data || U == 0)
        return 0;
    return S.Data->DBZon.exec(QStringLiteral("DELETE FROM UserT WHERE U = ?"), {U});
}
