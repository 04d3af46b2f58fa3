/*
 * Decides which matches of TipVse the offer shows and opens the query on them. ZobrazTipy first
 * stores the row verdicts in PoslZap, then builds the condition, sets the sign of Pom from it,
 * marks headings left without matches and opens the query last, so that it reads finished flags.
 * SpoctiPoslZap looks up other matches through PosledniZapas and MelSkrec and judges results with
 * SplnujeVysledek. Pom is the state the steps share: 2 a shown match, -2 a hidden one, 1 a
 * heading, 3 an empty heading. SkryjVysledky and PodleSouteziClick only turn window choices into
 * settings.
 */
#include "domain/offer/NaVikendDotaz.h"

#include "domain/filters/FilterModel.h"
#include "domain/offer/NaVikendFiltr.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/LocalSql.h"
#include "platform/db/Query.h"
#include "platform/db/SizeRules.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/TableUtils.h"

#include <cmath>

namespace {

// Restores the window's flags on every way out.
struct Priznaky {
    TStavZobrazeni& s;
    explicit Priznaky(TStavZobrazeni& st) : s(st) { s.NezobrZapas = true; }
    // Runs on an early return or an exception too. MamStats is not reset here, so a failed display
    // leaves it as it was.
    ~Priznaky()
    {
        s.KalkQ = true;
        s.NezobrZapas = false;
    }
};

}  // namespace

// Has to name every criterion SpoctiPoslZap tests: when this returns false, ZobrazTipy sets
// PoslZap to 1 everywhere and the row verdicts are never asked for.
bool PoslZapPoRadcich(const TFilterModel& f, const TVolbyNabidky& v)
{
    return v.PouzitFiltr && (f.CBSkrec || f.CBKvalifikant || f.CBNasazeny || f.Marked(u"SPosledni"));
}

TVysledekZobrazeni ZobrazTipy(const TFilterModel& f, const TVolbyNabidky& v, double OdD, Session& S,
                              zdb::Query& q, TStavZobrazeni& stav)
{
    TVysledekZobrazeni out;
    zdb::Database& db = S.Data->DBZon;
    // Leaves before Priznaky is built, so without the table neither the flags nor the query
    // change.
    if (!db.tableExists(QStringLiteral("TipVse")))
        return out;
    Priznaky priznaky(stav);
    try {
        // The row flags: PoslZap per match row only while a criterion needs other matches. Only
        // rows whose flag changes are written; the values fit their columns, so the writes skip
        // the table's size checks.
        {
            zdb::Transaction tx(db);
            zdb::SizesCheckedInCode vKodu(db);
            if (PoslZapPoRadcich(f, v)) {
                zdb::Query radky(&db);
                radky.setSql(QStringLiteral("SELECT rowid AS R, Pom, KodSouteze, KodDom, KodHos, Datum, Cas FROM TipVse "
                                            "WHERE Pom = 2 OR Pom = -2"));
                radky.open();
                for (; !radky.eof(); radky.next()) {
                    TRadekNabidky r;
                    r.Pom = radky.field(QStringLiteral("Pom")).asInt();
                    r.KodSouteze = radky.field(QStringLiteral("KodSouteze")).asInt();
                    r.KodDom = radky.field(QStringLiteral("KodDom")).asInt();
                    r.KodHos = radky.field(QStringLiteral("KodHos")).asInt();
                    r.Datum = radky.field(QStringLiteral("Datum")).asFloat();
                    r.Cas = radky.field(QStringLiteral("Cas")).asFloat();
                    db.exec(QStringLiteral("UPDATE TipVse SET PoslZap = ? WHERE rowid = ?"),
                            {SpoctiPoslZap(S, f, v, OdD, r), radky.field(QStringLiteral("R")).asInt()});
                }
                // Rows that are not matches pass outright. Pom IS NULL is spelled out because
                // comparing a null with <> yields null, which would leave such rows unwritten.
                db.exec(QStringLiteral("UPDATE TipVse SET PoslZap = 1 WHERE (Pom <> 2 AND Pom <> -2 OR Pom IS NULL) "
                                       "AND (PoslZap IS NULL OR PoslZap <> 1)"));
            } else {
                db.exec(QStringLiteral("UPDATE TipVse SET PoslZap = 1 WHERE PoslZap IS NULL OR PoslZap <> 1"));
            }
            // Headings marked empty by an earlier display become ordinary again, so that the new
            // filter judges them afresh.
            db.exec(QStringLiteral("UPDATE TipVse SET Pom = 1 WHERE Pom = 3"));
            tx.commit();
        }

        // One condition text serves both the query and the update of Pom, which keeps the stored
        // signs in step with the rows the query returns.
        const TPodminkaFiltru podminka = FiltrDoSQL(f, v, S);
        out.Zpravy << podminka.Zpravy;
        out.Dotaz = QStringLiteral("Select * From TipVse Where ") + podminka.Text + RazeniNabidky(v);
        q.close();
        q.setDatabase(&db);
        q.setSql(out.Dotaz);
        // If the check below is refused, control goes to the catch block with the signs of Pom
        // unchanged, though the PoslZap pass is already committed.
        stav.KalkQ = false;
        // A statement the database rejects is told in its own words before any flag is written.
        db.prepare(zdb::translateLocalSql(out.Dotaz, &db));

        // Which rows the query shows, written before it is read, so that it is read once with
        // the empty headings already left out. The condition holds alike for a match row shown
        // (Pom 2) and hidden (-2): only the rows whose verdict changed are turned over.
        {
            zdb::Transaction tx(db);
            zdb::SizesCheckedInCode vKodu(db);
            // This single value binds to IDAnalyzy, so other analyses keep their signs and the
            // condition text must carry its own values inline.
            const QVariantList a{v.VybranaAnalyza};
            // The condition in the original's dialect, as the query runs it; a null is false.
            zdb::Query ukazane(&db);
            // Pom = 2 gives 1 or 0 and is compared with the condition. A shown row (1) whose
            // condition is now 0 differs and turns to -2; a hidden row (0) whose condition is 1
            // turns to 2; equal pairs are not written.
            ukazane.setSql(QStringLiteral("UPDATE TipVse SET Pom = -Pom WHERE IDAnalyzy = ? AND (Pom = 2 OR Pom = -2) "
                                          "AND (Pom = 2) <> coalesce((")
                           + podminka.Text + QStringLiteral("), 0)"));
            ukazane.setParams(a);
            // Has to come before the headings are marked, since that step looks for matches with
            // Pom = 2 and would otherwise follow the previous filter.
            ukazane.execSQL();
            // Headings stand in the query only in the orders grouped by competition; one whose
            // matches are all left out is marked empty.
            if ((v.RaditPodle == 0 || v.RaditPodle == 3) && !v.MrizkaRazena)
                db.exec(QStringLiteral("UPDATE TipVse SET Pom = 3 WHERE Pom = 1 AND IDAnalyzy = ? AND NOT EXISTS "
                                       "(SELECT 1 FROM TipVse m WHERE m.IDAnalyzy = TipVse.IDAnalyzy "
                                       "AND m.Soutez = TipVse.Soutez AND m.Pom = 2)"),
                        a);
            tx.commit();
        }
        q.open();
        out.Otevreno = true;
        stav.MamStats = true;
    } catch (const zdb::DbError& e) {
        // Closes the query so that the caller is not left with a half-prepared one, and hands the
        // database's message on instead of throwing.
        q.close();
        out.Otevreno = false;
        out.Zpravy << QString::fromUtf8(e.what());
    }
    return out;
}

// The second score also needs an odds kind other than the first: with Skryt false and SKursuIndex
// 0 only columns 6 to 8 are shown.
TSloupceVysledku SkryjVysledky(bool Skryt, int SKursuIndex)
{
    TSloupceVysledku s;
    s.Skore = !Skryt;
    s.G1 = !Skryt && SKursuIndex > 0;
    return s;
}

TVolbaRazeni PodleSouteziClick(int Poradi, int AnalyzaKursu, bool Sloupec33Skryt, bool Sloupec34Skryt,
                               bool UvodVSoutezich)
{
    TVolbaRazeni r;
    r.Poradi = Poradi;
    r.AnalyzaKursu = AnalyzaKursu;
    // Orders 13 and 14 depend on columns 33 and 34; with the column hidden, the order falls back
    // to 0 and the user is told why.
    if ((Poradi == 13 && Sloupec33Skryt) || (Poradi == 14 && Sloupec34Skryt)) {
        r.Poradi = 0;
        r.Zprava = QStringLiteral("Údaj nutno nejprve aktivovat ve filtru");
    }
    // Tests the order after the fallback, not the one asked for. Order 10 alone keeps an analysis
    // choice, with 0 replacing a negative one.
    if (r.Poradi == 10) {
        r.UkazAnalyzuKursu = true;
        if (r.AnalyzaKursu < 0)
            r.AnalyzaKursu = 0;  // AKKF
    } else {
        r.AnalyzaKursu = -1;
    }
    // Orders 0 and 3 are the ones for which ZobrazTipy handles heading rows, so the caption panel
    // is left to the others.
    r.PanSout = !UvodVSoutezich && r.Poradi != 0 && r.Poradi != 3;
    return r;
}

// Checks the kind of result first, then the goal difference. With Co 3, a 1:3 loss (Vysledek 2) is
// allowed, and Jak 1 with Kolik 1 passes it because 2 > 1. A negative Vysledek, meaning no match,
// fails here; the caller decides whether that is forgiven.
bool SplnujeVysledek(int Co, int Vysledek, int Jak, int Kolik, int GD, int GH)
{
    if (Vysledek < 0)
        return false;
    // Indexed by Co: win, win or draw, draw, draw or loss, loss, win or loss. The range test on Co
    // has to stay ahead of the lookup.
    static const QList<QList<int>> povolene = {{1}, {1, 0}, {0}, {0, 2}, {2}, {1, 2}};
    if (Co < 0 || Co > 5 || !povolene[Co].contains(Vysledek))
        return false;
    const int d = std::abs(GD - GH);
    switch (Jak) {
    case 1: return d > Kolik;
    case 2: return d == Kolik;
    case 3: return d < Kolik;
    default: return true;
    }
}

namespace {

// Goals are still in home and away order here; PosledniZapas turns them to the team's view.
struct Nalez {
    bool ok = false;
    double datum = 0, cas = 0;
    int gd = 0, gh = 0, r = 0;
};

// Finds one match of the team on one side. strana is placed in the statement as a column name,
// which cannot be bound, so it has to be a name fixed in the code. Values are added to p in the
// order of their question marks.
Nalez hledej(Session& S, const QString& tab, const char* strana, int tym, int soutez, double den, double od, bool dalsi)
{
    QString sql = QStringLiteral("SELECT Datum, Cas, GoluDomaci, GoluHoste, Vysledek FROM %1 WHERE %2 = ?")
                      .arg(zdb::Database::quoted(tab), QLatin1String(strana));
    QVariantList p{tym};
    if (soutez != 0) {
        sql += QStringLiteral(" AND Soutez = ?");
        p << soutez;
    }
    if (dalsi) {
        sql += QStringLiteral(" AND Datum >= ? ORDER BY Datum, Cas LIMIT 1");
        // The next match is sought from the following day and the last one before den, so other
        // matches on the day itself count as neither.
        p << den + 1;
    } else {
        sql += QStringLiteral(" AND Datum < ? AND Datum >= ? AND Odehrano = 1 ORDER BY Datum DESC, Cas DESC LIMIT 1");
        p << den << od;
    }
    zdb::Query q(&S.Data->DBZon);
    q.setSql(sql);
    q.setParams(p);
    q.open();
    Nalez n;
    if (q.eof())
        return n;
    n.ok = true;
    n.datum = q.field(QStringLiteral("Datum")).asFloat();
    n.cas = q.field(QStringLiteral("Cas")).asFloat();
    n.gd = q.field(QStringLiteral("GoluDomaci")).asInt();
    n.gh = q.field(QStringLiteral("GoluHoste")).asInt();
    n.r = PackedByte(q.field(QStringLiteral("Vysledek")));
    return n;
}

}  // namespace

TPosledniZapas PosledniZapas(Session& S, const QString& Tabulka, int Tym, int Soutez, int Kde, double Datum,
                             double OdD, int ZaKolikDnu, bool Dalsi)
{
    const double den = std::floor(Datum);
    // The search limit is measured from the offer's first day, not from the match: first day 100
    // and 30 days give 70 for every row.
    const double od = std::floor(OdD) - ZaKolikDnu;
    auto vysledek = [](const Nalez& n, bool doma) {
        TPosledniZapas z;
        z.Doma = doma;
        z.GD = doma ? n.gd : n.gh;
        z.GH = doma ? n.gh : n.gd;
        // A draw on goals, extra time or penalties gives 0 before the sides are compared. An away
        // team in a 1:3 match has GD 3 and GH 1, hence 1.
        z.Vysledek = n.gd == n.gh || AfterExtraTime(n.r) || OnPenalties(n.r) ? 0 : z.GD > z.GH ? 1 : 2;
        return z;
    };
    Nalez d, h;
    if (Kde == 0 || Kde == 1)
        d = hledej(S, Tabulka, "KodDom", Tym, Soutez, den, od, Dalsi);
    if (Kde == 0 || Kde == 2)
        h = hledej(S, Tabulka, "KodHos", Tym, Soutez, den, od, Dalsi);
    // Only the fraction of cas is added, so a time stored with a day part cannot shift the date:
    // 200 and 0.75 give 200.75.
    const double kd = d.datum + (d.cas - std::floor(d.cas)), kh = h.datum + (h.cas - std::floor(h.cas));
    // The nearer match wins: the earlier one when looking ahead, the later one when looking back.
    // On equal times the home match is taken.
    if (h.ok && (!d.ok || (Dalsi ? kh < kd : kh > kd)))
        return vysledek(h, false);
    return d.ok ? vysledek(d, true) : TPosledniZapas{};
}

bool MelSkrec(Session& S, const QString& Tabulka, int Dni, int Tym, double Datum)
{
    // The day of the match itself is excluded: Datum 100.5 with Dni 7 covers days 93 to 99.
    const double den = std::floor(Datum);
    return S.Data->DBZon
               .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE KodHos = ? AND Datum >= ? AND Datum < ? "
                                      "AND GoluDomaci = 1 AND GoluHoste = 0")
                           .arg(zdb::Database::quoted(Tabulka)),
                       {Tym, den - Dni, den})
               .toInt()
           > 0;
}

bool SpoctiPoslZap(Session& S, const TFilterModel& f, const TVolbyNabidky& v, double OdD, const TRadekNabidky& r)
{
    // Carries the verdict through all criteria, which are joined by "and"; once it is false, the
    // remaining database lookups are skipped.
    bool a = true;
    const int sport = CompetitionSport(S, r.KodSouteze);
    const QString tab = MatchTableOfSport(S, sport);
    if (f.CBSkrec && v.PouzitFiltr) {
        // Jak 0 demands such a match and any other value demands that there was none, hence the
        // comparison of two booleans.
        if (f.CBSkrecDom)
            a = MelSkrec(S, tab, f.CBSkrecKdy, r.KodDom, r.Datum) == (f.CBSkrecDomJak == 0);
        if (a && f.CBSkrecHos)
            a = MelSkrec(S, tab, f.CBSkrecKdy, r.KodHos, r.Datum) == (f.CBSkrecHosJak == 0);
    }
    if (a && f.Marked(u"SPosledni") && (r.Pom == 2 || r.Pom == -2) && v.PouzitFiltr) {
        // Zero lifts the restriction to one competition in the searches below.
        const int soutez = f.NapricSoutezemi ? 0 : r.KodSouteze;
        bool prostredi = false;
        if (GoToCompetition(S, r.KodSouteze))
            prostredi = S.Data->Souteze.field(QStringLiteral("Prostredi")).asBool();
        // Home and away are told apart only outside tennis and where the competition's Prostredi
        // is set; otherwise the criteria fall back to matches on any side.
        const bool venue = !IsTennisSport(S, sport) && prostredi;
        auto posl = [&](int tym, int kde, bool dalsi) {
            return PosledniZapas(S, tab, tym, soutez, kde, r.Datum, OdD, f.ZaKolikDnu, dalsi);
        };
        // Here kde 0 means at home, unlike in posl, where 0 means any side. The nearest match is
        // found regardless of side and then its side is tested. A match found has Vysledek 0 to 2,
        // so a negative one means none, and that fails.
        auto misto = [&](bool on, int tym, bool dalsi, int kde) {
            if (!on || !a)
                return;
            const TPosledniZapas z = posl(tym, 0, dalsi);
            a = z.Vysledek >= 0 && z.Doma == (kde == 0);
        };
        misto(f.DDomMinZapas, r.KodDom, false, f.DDomMinZapasKde);
        misto(f.DDomDalZapas, r.KodDom, true, f.DDomDalZapasKde);
        misto(f.HHosMinZapas, r.KodHos, false, f.HHosMinZapasKde);
        misto(f.HHosDalZapas, r.KodHos, true, f.HHosDalZapasKde);
        auto kriterium = [&](bool on, int co, int jak, int kolik, const TPosledniZapas& z) {
            if (!on || !a)
                return;
            // A team with no earlier match passes unless MuselPoslZap insists on one.
            a = SplnujeVysledek(co, z.Vysledek, jak, kolik, z.GD, z.GH) || (z.Vysledek < 0 && !f.MuselPoslZap);
        };
        // Takes three criteria for one team: any side, at home, away. Without a venue the home one
        // is judged on any side, but only if the first is off, and the away one is ignored.
        auto tym = [&](int kod, bool c, int cCo, int cJak, int cKol, bool d, int dCo, int dJak, int dKol, bool w,
                       int wCo, int wJak, int wKol) {
            if (c && a)
                kriterium(true, cCo, cJak, cKol, posl(kod, 0, false));
            if (d && a && (venue || !c))
                kriterium(true, dCo, dJak, dKol, posl(kod, venue ? 1 : 0, false));
            if (w && a && venue)
                kriterium(true, wCo, wJak, wKol, posl(kod, 2, false));
        };
        tym(r.KodDom, f.DCPoslZ, f.DCPoslZCo, f.DCPoslZJak, f.DCPoslZKolik, f.DDPoslZ, f.DDPoslZCo, f.DDPoslZJak,
            f.DDPoslZKolik, f.DVPoslZ, f.DVPoslZCo, f.DVPoslZJak, f.DVPoslZKolik);
        tym(r.KodHos, f.HCPoslZ, f.HCPoslZCo, f.HCPoslZJak, f.HCPoslZKolik, f.HDPoslZ, f.HDPoslZCo, f.HDPoslZJak,
            f.HDPoslZKolik, f.HVPoslZ, f.HVPoslZCO, f.HVPoslZJak, f.HVPoslZKolik);
        // The search writes the goals straight into z; kodZap is only there to receive a value
        // this code does not use.
        auto spolu = [&](int doma) {
            TPosledniZapas z;
            int kodZap = 0;
            z.Vysledek = S.Data->NajdiPosledniSpolu(r.KodDom, r.KodHos, soutez, r.KodSouteze, doma, r.Datum, r.Cas,
                                                    z.GD, z.GH, kodZap);
            return z;
        };
        if (f.VCPoslZ && a)
            kriterium(true, f.VCPoslZCo, f.VCPoslZJak, f.VCPoslZKolik, spolu(0));
        // The same fallback as in tym: without a venue this replaces the general criterion only
        // when that one is off.
        if (f.VDPoslZ && a && (venue || !f.VCPoslZ))
            kriterium(true, f.VDPoslZCo, f.VDPoslZJak, f.VDPoslZKolik, spolu(venue ? 1 : 0));
        if (f.VVPoslZ && a && venue)
            kriterium(true, f.VVPoslZCo, f.VVPoslZJak, f.VVPoslZKolik, spolu(2));
    }
    // q1 belongs to the home side and q2 to the away side. Case 3 asks only about q1, while case 5
    // also requires q2 to be false; an unknown choice lets the row pass.
    auto hraci = [&](int jak, bool q1, bool q2) {
        switch (jak) {
        case 0: return q1 || q2;
        case 1: return q1 && q2;
        case 2: return !q1 && !q2;
        case 3: return q1;
        case 4: return q2;
        case 5: return q1 && !q2;
        case 6: return q2 && !q1;
        case 7: return q1 != q2;
        default: return true;
        }
    };
    if (a && f.CBKvalifikant && v.PouzitFiltr)
        a = hraci(f.CBKvalifikantJak, IsQualifierEntry(S, r.KodSouteze, r.KodDom), IsQualifierEntry(S, r.KodSouteze, r.KodHos));
    if (a && f.CBNasazeny && v.PouzitFiltr)
        a = hraci(f.CBNasazenyJak, IsSeededEntry(S, r.KodSouteze, r.KodDom), IsSeededEntry(S, r.KodSouteze, r.KodHos));
    return a;
}
