// The all-time table's build: the seasons chosen, their stored final tables (computed and
// stored first where missing) summed per team and written to Historie.db in one transaction.
#include "domain/standings/Historic.h"

#include "domain/standings/PoradiInterni.h"
#include "domain/standings/PoradiVypocet.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/Progress.h"
#include "store/Seznamy.h"
#include "store/Session.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// Builds the all-time table in three steps: choose the seasons, add up their stored tables per
// team, and replace the contents of Historie with the sums. SpoctiHistorii drives it; a season not
// marked as computed goes through spoctiAUloz first, so that its rows can be read from PorTym like
// the others. The sums gather in TRetezyHistorie, which owns the records until zapisHistorii takes
// them out one by one. Counters travel by position, so the column lists, the counter indices and
// the bind order have to stay in step.
struct TSezonaHistorie {
    int Kod = 0, Sezona = 0;
    bool Spoctena = false, JenPlayOff = false;
};

// Each optional condition adds its placeholders and its values together, which keeps the two in
// the same order. A negative Povrch means no surface condition, and both years of the range are
// included.
std::vector<TSezonaHistorie> vyberSezony(zdb::Database& db, const TVolbyHistorie& V)
{
    QString sql = QStringLiteral("SELECT \"Kod souteze\", COALESCE(SpoctenaTabulka, 0), Sezona, "
                                 "COALESCE(JenPlayOff, 0) FROM Souteze WHERE Liga = ?");
    QVariantList p{V.Liga};
    if (!V.Vsechny) {
        sql += QStringLiteral(" AND Sout = ?");
        p << V.Sout;
    }
    if (V.Povrch >= 0) {
        sql += QStringLiteral(" AND KPovrch = ?");
        p << V.Povrch;
    }
    if (V.OmezRoky) {
        sql += QStringLiteral(" AND Sezona >= ? AND Sezona <= ?");
        p << V.OdRoku << V.DoRoku;
    }
    sql += QStringLiteral(" ORDER BY Sezona, \"Kod souteze\"");
    zdb::Query q(&db);
    q.setSql(sql);
    q.setParams(p);
    std::vector<TSezonaHistorie> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.fieldAt(0).asInt(), q.fieldAt(2).asInt(), q.fieldAt(1).asBool(), q.fieldAt(3).asBool()});
    return r;
}

// Computes a season's final table on the build's own team buffer and stores it.
void spoctiAUloz(Session& S, int Kod, bool PlayOff, TBufTymy& Buf)
{
    TVypocetTabulky& v = VypocetTabulky(S);
    // v refers to the Session's own calculator, so the flags set below would outlast this call;
    // the copy is put back at the end.
    const TKontextTabulky kontext = v.Kontext;
    v.Kontext.ATabulkaPlayOff = PlayOff;
    v.Kontext.NeTipujTabulku = true;
    v.Kontext.SkupinaViditelna = false;
    Buf.NactenyTymyZeSouteze = -1;
    Buf.NactiTymy(Kod);
    TPredejGraf graf;
    v.SpocitejTabulku(-2, Buf, Kod, false, false, PlayOff, TOmezDatum{}, TOmezKolo{}, graf, false, false, false, 0, 0);
    // An interrupted calculation is not stored; the caller then sums whatever PorTym already holds
    // for the season.
    if (!v.Preruseno)
        v.UlozKonecnePoradi(Kod, Buf);
    v.Kontext = kontext;
}

// Hash chains of team records, one per slot of TBufTymy's code index. The class owns the records:
// vypis frees each one after its use, and the destructor frees those left, for instance when
// writing fails half way.
class TRetezyHistorie {
public:
    ~TRetezyHistorie()
    {
        for (TTymVHistorii*& h : hlavy_)
            while (h) {
                TTymVHistorii* d = h->Dalsi;
                delete h;
                h = d;
            }
    }
    // The team's record, appended to its chain when new.
    TTymVHistorii& tym(int Kod, bool& Novy)
    {
        // The index counts from 1, so 1 becomes slot 0; a result below 1 is put into slot 0 as
        // well.
        TTymVHistorii*& hlava = hlavy_[static_cast<size_t>(std::max(TBufTymy::VratIndexKodu(Kod), 1) - 1)];
        // Points at the link to be filled: the head while the chain is empty, otherwise the last
        // record's Dalsi. One assignment then serves both cases.
        TTymVHistorii** konec = &hlava;
        for (TTymVHistorii* t = hlava; t; t = t->Dalsi) {
            if (t->Kod == Kod) {
                Novy = false;
                return *t;
            }
            konec = &t->Dalsi;
        }
        *konec = new TTymVHistorii;
        (*konec)->Kod = Kod;
        Novy = true;
        return **konec;
    }
    // Calls f for each record in chain order, freeing it afterwards.
    template <class F>
    void vypis(F f)
    {
        for (TTymVHistorii*& h : hlavy_)
            while (h) {
                std::unique_ptr<TTymVHistorii> t(h);
                // The head moves on before f runs, so if f throws, this record is freed once by t
                // and the rest by the destructor.
                h = h->Dalsi;
                f(*t);
            }
    }

private:
    std::array<TTymVHistorii*, TBufTymy::PocetPrihradek> hlavy_{};
};

// The PorTym columns of a block in the order of TTymVHistorii's counters (the unused one empty).
QString sloupceBloku(const char* x)
{
    // The literal 0 holds the place of the unused counter. Without it Zapasu and everything after
    // it would be read one position too early.
    const QString p = QStringLiteral("p.") + QLatin1String(x);
    return p + QStringLiteral("Dali, ") + p + QStringLiteral("Dostali, 0, ") + p + QStringLiteral("Zapasu, ") + p +
           QStringLiteral("Bodu, ") + p + QStringLiteral("Vyher, ") + p + QStringLiteral("Remiz, ") + p +
           QStringLiteral("Proher, ") + p + QStringLiteral("VyherP, ") + p + QStringLiteral("ProherP");
}

// Clears the computed mark, so the next build that chooses this season calculates its table again.
void oznacZastaralou(zdb::Database& db, int Kod)
{
    db.exec(QStringLiteral("UPDATE Souteze SET ZapsanoPoradi = 0, SpoctenaTabulka = 0 WHERE \"Kod souteze\" = ?"), {Kod});
}

// Empties Historie and inserts one row per team, consuming the chains: afterwards Retezy is empty.
// The commit comes after the last row, so the deletion and the new rows take effect together.
void zapisHistorii(zdb::Database& db, TRetezyHistorie& Retezy)
{
    zdb::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM Historie"));
    QString sloupce = QStringLiteral("KodTymu, Tym, Seskupeni, Misto");
    QString hodnoty = QStringLiteral("?, ?, ?, ''");
    static const char* const pole[] = {"Zap", "Vyh", "VyhP", "Rem", "ProP", "Pro", "Bodu", "Dali", "Dostali", "Skore",
                                       "Usp"};
    // The parameters are 3 fixed ones and then 11 per block. The names in pole must follow the
    // bind order below: nine counters, the goal difference, the success rate.
    for (const char* b : BlokyHistorie)
        for (const char* f : pole) {
            sloupce += QStringLiteral(", ") + QLatin1String(f) + QLatin1String(b);
            hodnoty += QStringLiteral(", ?");
        }
    const QString sql = QStringLiteral("INSERT INTO Historie (%1) VALUES (%2)").arg(sloupce, hodnoty);
    sqlite3_stmt* st = db.prepare(sql);
    using T = TTymVHistorii;
    Retezy.vypis([&](const T& t) {
        int i = 1;
        sqlite3_bind_int(st, i++, t.Kod);
        // The cut is made on the text, not on its bytes, so no character encoding is split; the
        // UTF-8 form may be longer than 40 bytes.
        const QByteArray jmeno = t.Tym.left(40).toUtf8();
        sqlite3_bind_text(st, i++, jmeno.constData(), static_cast<int>(jmeno.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, i++, t.ZeSeskupeni);
        for (const auto& B : t.Bil) {
            for (int k : {T::Zapasu, T::Vyher, T::VyherP, T::Remiz, T::ProherP, T::Proher, T::Bodu, T::Dali, T::Dostali})
                sqlite3_bind_int(st, i++, B[k]);
            sqlite3_bind_int(st, i++, B[T::Dali] - B[T::Dostali]);
            sqlite3_bind_int(st, i++, UspesnostHistorie(B[T::Zapasu], B[T::Vyher], B[T::VyherP], B[T::Remiz]));
        }
        const int rc = sqlite3_step(st);
        // The result is kept in rc first, as the reset readies the statement for the next team;
        // every parameter is bound anew for each row.
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            db.throwError(sql, rc);
    });
    db.touch(QStringLiteral("historie"));
    tx.commit();
}

}  // namespace

// Success in percent, a draw counting half: 5 wins, 1 VyherP and 1 draw in 10 matches give 65. On
// exact halves, 1 win in 8 is 12.5 and becomes 12, while 3 in 8 is 37.5 and becomes 38.
int UspesnostHistorie(int Zapasu, int Vyher, int VyherP, int Remiz)
{
    if (Zapasu <= 0)
        return 0;
    const double u = (Vyher + VyherP + Remiz * 0.5) / Zapasu * 100.0;
    return std::isfinite(u) ? static_cast<int>(std::nearbyint(u)) : 0;  // halves to even
}

// The tables of these seasons depend on the HistPlay option they were computed with, so they are
// marked for a new calculation. Seasons that are play-off only are left alone, since they are
// computed the same way with either setting.
void ZneplatniSezonySPlayOff(zdb::Database& db)
{
    db.exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 0 WHERE COALESCE(PlayOff, 0) <> 0 "
                           "AND COALESCE(JenPlayOff, 0) = 0"));
}

TVysledekHistorie SpoctiHistorii(Session& S, const TVolbyHistorie& V, IProgress& progress)
{
    zdb::Database& db = S.RequireData().DBZon;
    TVysledekHistorie r;
    const std::vector<TSezonaHistorie> sezony = vyberSezony(db, V);
    progress.setTexts(QStringLiteral("Zrušit"), QStringLiteral("Probíhá výpočet historické tabulky ..."), QString(),
                      static_cast<int>(sezony.size()), 0);
    TRetezyHistorie retezy;
    TBufTymy buf{S};
    QString sql = QStringLiteral("SELECT t.KodTymu, p.Tym, s.TYM, COALESCE(s.Seskupeni, 0)");
    for (const char* b : BlokyHistorie)
        sql += QStringLiteral(", ") + sloupceBloku(b);
    // The outer join keeps a row for each team of the season even when PorTym has none, which is
    // how a stale table is noticed below.
    sql += QStringLiteral(" FROM Tymy t LEFT JOIN PorTym p ON p.Soutez = t.Soutez AND p.Tym = t.KodTymu "
                          "LEFT JOIN TYMSESK s ON s.Kod = t.KodTymu WHERE t.Soutez = ?");
    for (const TSezonaHistorie& s : sezony) {
        r.MinRok = std::min(r.MinRok, s.Sezona);
        r.MaxRok = std::max(r.MaxRok, s.Sezona);
        ++r.Sezon;
        if (!s.Spoctena) {
            spoctiAUloz(S, s.Kod, V.HistPlay || s.JenPlayOff, buf);
            ++r.Spocteno;
        }
        bool zastarala = false;
        sqlite3_stmt* st = db.prepare(sql);
        sqlite3_bind_int(st, 1, s.Kod);
        while (db.stepRow(st, QStringLiteral("PorTym"))) {
            if (sqlite3_column_type(st, 1) == SQLITE_NULL) {
                zastarala = true;  // the stored table lacks this team: computed again next time
                continue;
            }
            // Counters start at column 4, after code, p.Tym, name and Seskupeni. A team with no
            // matches in the first block adds nothing and gets no record.
            if (sqlite3_column_int(st, 4 + TTymVHistorii::Zapasu) <= 0)
                continue;
            bool novy = false;
            TTymVHistorii& t = retezy.tym(sqlite3_column_int(st, 0), novy);
            // Name and Seskupeni are set once, when the record is made. A team without a TYMSESK
            // row gets an empty name.
            if (novy) {
                t.Tym = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).left(60);
                t.ZeSeskupeni = sqlite3_column_int(st, 3);
            }
            // Block b starts at column 4 + b * Pocet. With the ten columns of sloupceBloku, Zapasu
            // (index 3) of block 1 is column 17.
            for (int b = 0; b < 3; ++b)
                for (int k = 0; k < TTymVHistorii::Pocet; ++k)
                    t.Bil[b][k] += sqlite3_column_int(st, 4 + b * TTymVHistorii::Pocet + k);
        }
        sqlite3_reset(st);
        // The mark is written after the reading statement is reset. This run still uses the teams
        // that were found.
        if (zastarala) {
            oznacZastaralou(db, s.Kod);
            ++r.Zastaralych;
        }
        progress.setValues(r.Sezon);
        // Checked after a whole season, so no season is summed in part. The sums reached so far
        // are still written below.
        if (progress.interrupted()) {
            r.Preruseno = true;
            break;
        }
    }
    // Runs even when no season was chosen, which leaves Historie empty.
    zapisHistorii(db, retezy);
    return r;
}
