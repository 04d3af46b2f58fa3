/*
 * Turns the filter model and the offer window's choices into one SQL condition over match rows,
 * plus a matching ORDER BY. FiltrDoSQL starts from a first condition and hands the growing text T
 * to one builder after another, each appending a piece that brings its own conjunction, while
 * options that are off add nothing. Team lists and league-table balances do not fit into the text,
 * so their teams are first written to the work table St under set numbers, and the condition
 * refers to them by subquery. That is why St must be filled before the returned text is run. Later
 * steps wrap T in parentheses before adding to it, so their order decides which rows each
 * condition can still exclude.
 */
#include "domain/offer/NaVikendFiltr.h"

#include "domain/filters/FilterFiles.h"
#include "domain/filters/FilterModel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <QHash>
#include <QSet>
#include <array>
#include <cmath>

namespace {

// Whole numbers enter the SQL through here; QString::number ignores the locale, so no group
// separators can get into the text.
QString N(int v) { return QString::number(v); }

// Comparison combos: the index picks a fixed operator; the combo's text never reaches SQL.
const char* opGeLt(int i) { return i == 0 ? ">=" : "<"; }
const char* opGeLe(int i) { return i == 0 ? ">=" : "<="; }
// An index other than 0 or 1 gives "<", including the -1 of a combo without a selection. Callers
// that want to leave the criterion out in that case must test the index first, as podily and
// prumeryGolu do.
const char* opGtEqLt(int i) { return i == 0 ? ">" : i == 1 ? "=" : "<"; }

// A ratio or a decimal times 100 to a whole number, halves to even.
int roundEven(double v) { return int(std::nearbyint(v)); }

// ---- step 2.6: team form in four groups ----------------------------------------------------

struct Skupina {
    // Text of the conditions joined so far, without a leading conjunction. The groups are later
    // put inside parentheses, where a leading And would break the SQL, so a piece passed to addOwn
    // may start with And only when the group already has text.
    QString text;
    void add(const QString& piece) { text += (text.isEmpty() ? QString() : QStringLiteral(" And ")) + piece; }
    void addOwn(const QString& piece) { text += piece; }  // the piece carries its own conjunction
    bool has() const { return !text.isEmpty(); }
};

struct Forma {
    const char* pref;                  // control prefix: Dom, Hos, DDom, HHos
    const char* zap;                   // played-matches switch: DomZapasu ...
    // Column names pasted into the SQL as they stand, so they must stay literals such as those in
    // formaTymu.
    const char *vyh, *max, *usp, *zapCol, *dal, *dos, *souc;
};

// Reads controls by a composed name: prefix "Dom" with suffix "PoslKolik" asks the model for
// "DomPoslKolik". The same code therefore serves all four groups, and renaming a control means
// changing the prefix or suffix here too.
void formaSkupiny(const TFilterModel& f, const Forma& g, Skupina& s)
{
    auto b = [&](const char* suffix) { return f.Value(QLatin1String(g.pref) + QLatin1String(suffix)).toBool(); };
    auto i = [&](const char* suffix) { return f.Value(QLatin1String(g.pref) + QLatin1String(suffix)).toInt(); };
    if (b("Posl")) {
        // CBSouvisle demands exactly the given count instead of at least that count: with 3
        // entered the text is (DVyh=3) instead of (DVyh>=3).
        s.add(QStringLiteral("(%1%2%3)").arg(QLatin1String(g.vyh), f.CBSouvisle ? "=" : ">=", N(i("PoslKolik"))));
        // The upper limit counts only together with the Posl criterion. The group surely has text
        // here because of the add just above, so the piece may carry its own And.
        if (b("Max"))
            s.addOwn(QStringLiteral(" And (%1<=%2)").arg(QLatin1String(g.max), N(i("MaxKolik"))));
    }
    if (b("Proc"))
        s.add(QStringLiteral("(%1%2%3)").arg(QLatin1String(g.usp), opGeLe(i("ProcJak")), N(i("ProcKolik"))));
    // The switch has a name of its own because it does not always follow the prefix: the group
    // with prefix HHos uses VHosZapasu. Its number is read from the same name with K added, such
    // as DomZapasuK.
    if (f.Value(QLatin1String(g.zap)).toBool())
        s.add(QStringLiteral("(%1>=%2)").arg(QLatin1String(g.zapCol), N(f.Value(QString::fromLatin1(g.zap) + u'K').toInt())));
    if (b("Dal"))
        s.add(QStringLiteral("(%1>=%2)").arg(QLatin1String(g.dal), N(i("DalPosl"))));
    if (b("Dos"))
        s.add(QStringLiteral("(%1>=%2)").arg(QLatin1String(g.dos), N(i("DosPosl"))));
    if (b("Souc"))
        s.add(QStringLiteral("(%1>=%2)").arg(QLatin1String(g.souc), N(i("SoucPosl"))));
}

double umisteniFaktor(int index)
{
    // Factors below 1 are shares of the table and factors above 1 are blocks of places; umisteni
    // tells them apart by that limit. An index outside the list falls back to one half.
    static const double f[] = {0.5, 0.333, 0.25, 0.2, 0.2, 10, 20, 50, 100, 200, 500};
    return index >= 0 && index < 11 ? f[index] : 0.5;
}

// Table position of one side; the texts carry their own leading conjunction.
void umisteni(bool domaci, int kde, int k, Skupina& s)
{
    // The k-th band runs from (k-1)*f, excluded, to k*f, included, so neighbouring bands neither
    // overlap nor leave a gap. With factor 10 and k=2 the place must be above 10 and at most 20,
    // tested on PDom or PHos. With factor 0.25 and k=2 the share must be above 0.25 and at most
    // 0.50, tested on PorDom or PorHos.
    const double f = umisteniFaktor(kde);
    if (f > 1) {
        const QString lo = N(int(std::trunc((k - 1) * f))), hi = N(int(std::trunc(k * f)));
        if (domaci)
            s.addOwn((s.has() ? QStringLiteral(" And(PDom>") : QStringLiteral("(PDom>")) + lo
                     + QStringLiteral(")And (PDom<=") + hi + u')');
        else
            s.addOwn((s.has() ? QStringLiteral(" And (PHos>") : QStringLiteral("(PHos>")) + lo
                     + QStringLiteral(") And (PHos<=") + hi + u')');
    } else {
        const QString lo = CisloSql00((k - 1) * f), hi = CisloSql00(k * f);
        const QString col = domaci ? QStringLiteral("PorDom") : QStringLiteral("PorHos");
        s.addOwn((s.has() ? QStringLiteral(" And (") : QStringLiteral("(")) + col + u'>' + lo + QStringLiteral(")And(")
                 + col + QStringLiteral("<=") + hi + u')');
    }
}

// The surface criterion over the team's specialist column (SpecD or SpecH).
QString povrch(int index, const char* specialista)
{
    // Choices 1 and 2 weigh the specialist code against the surface of the match: 1 wants both to
    // be 2 or both to differ from 2, and 2 wants exactly one of them to be 2. A surface of 0 or
    // less passes both choices. Choices 3 to 5 look at the specialist code alone.
    const QString c = QLatin1String(specialista);
    switch (index) {
    case 1: return QStringLiteral("((Povrch<=0)or((Povrch=2)And(%1=2))or((Povrch<>2)And(%1<>2)))").arg(c);
    case 2: return QStringLiteral("((Povrch<=0)or((Povrch=2)And(%1<>2))or((Povrch<>2)And(%1=2)))").arg(c);
    case 3: return QStringLiteral("(%1=2)").arg(c);
    case 4: return QStringLiteral("(%1=4)").arg(c);
    case 5: return QStringLiteral("(%1=99)").arg(c);
    default: return {};
    }
}

// Builds the four form groups and joins them in pairs: g1 with g2 by the CelkemAnd switch, g3 with
// g4 by DomaAnd. Both pairs are added to T by And, so the switches decide only what happens inside
// a pair.
void formaTymu(const TFilterModel& f, QString& T)
{
    static const Forma g1{"Dom", "DomZapasu", "DVyh", "DMax", "DUspC", "DZap", "DCDalG", "DCDosG", "DCSoucG"};
    static const Forma g2{"Hos", "HosZapasu", "HVyh", "HMax", "HUspC", "HZap", "HCDalG", "HCDosG", "HCSoucG"};
    static const Forma g3{"DDom", "DDomZapasu", "DDVyh", "DDMax", "DUspD", "DDZap", "DDDalG", "DDDosG", "DDSoucG"};
    static const Forma g4{"HHos", "VHosZapasu", "HVVyh", "HHMax", "HUspV", "VHZap", "HVDalG", "HVDosG", "HVSoucG"};
    // The overall groups add the points behind the leader, the table place and the surface.
    auto celkem = [&f](const Forma& g, bool domaci, const char* ztrata, const char* specialista, int fav) {
        // A fresh group for each call, filled by formaSkupiny first, so umisteni can tell from
        // has() whether its text needs a leading And.
        Skupina s;
        formaSkupiny(f, g, s);
        const QString p = QLatin1String(g.pref);
        if (f.Value(p + QStringLiteral("Ztrata")).toBool())
            s.add(QStringLiteral("(%1%2%3)").arg(QLatin1String(ztrata), opGtEqLt(f.Value(p + QStringLiteral("ZtrataJak")).toInt()),
                                                 N(f.Value(p + QStringLiteral("ZtrataBodu")).toInt())));
        if (f.Value(p + QStringLiteral("Umist")).toBool())
            umisteni(domaci, f.Value(p + QStringLiteral("UmistKde")).toInt(), f.Value(p + QStringLiteral("UmistKolik")).toInt(), s);
        if (fav > 0)
            s.add(povrch(fav, specialista));
        return s;
    };
    const Skupina s1 = celkem(g1, true, "ZtrataPrvniDom", "SpecD", f.DFav);
    const Skupina s2 = celkem(g2, false, "ZtrataPrvniHos", "SpecH", f.HFav);
    Skupina s3, s4;
    formaSkupiny(f, g3, s3);
    formaSkupiny(f, g4, s4);
    // Each group gets its own parentheses, so an OR between them cannot pull apart the conditions
    // inside. With (DVyh>=3) and (HVyh>=3) and the switch off, T gains AND (((DVyh>=3)) OR
    // ((HVyh>=3))). When just one group has text the switch has no effect, and when both are empty
    // T stays unchanged.
    auto spoj = [&T](const Skupina& a, const Skupina& b, bool a_zaroven) {
        if (a.has() && b.has())
            T += QStringLiteral(" AND ((") + a.text + u')' + (a_zaroven ? QStringLiteral(" AND ") : QStringLiteral(" OR "))
                 + u'(' + b.text + QStringLiteral("))");
        else if (a.has() || b.has())
            T += QStringLiteral(" AND (") + (a.has() ? a.text : b.text) + u')';
    };
    spoj(s1, s2, f.CelkemAnd);
    spoj(s3, s4, f.DomaAnd);
}

// ---- steps 2.1 to 2.5 and 2.14 ----------------------------------------------------------------

void vysledky(const TFilterModel& f, QString& T)
{
    // An option that is off gives an empty text, which par reads as a missing side.
    auto cast = [&](bool on, const char* col, int jak, int kolik) {
        return on ? QStringLiteral(" (%1%2%3)").arg(QLatin1String(col), opGeLt(jak), N(kolik)) : QString();
    };
    // Two present sides are joined inside a common parenthesis, so that OR does not reach the rest
    // of T. With one side missing, a + b is simply the other one and the AND/OR choice does not
    // matter.
    auto par = [&](const QString& a, const QString& b, int aNebo) {
        if (!a.isEmpty() && !b.isEmpty())
            T += QStringLiteral(" And  (") + a + (aNebo == 0 ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + b + u')';
        else if (!a.isEmpty() || !b.isEmpty())
            T += QStringLiteral(" And  ") + a + b;
    };
    par(cast(f.VyslDC, "VyslDC", f.VyslDCJak, f.VyslDCKolik), cast(f.VyslHC, "VyslHC", f.VyslHCJak, f.VyslHCKolik),
        f.VyslCANebo);
    par(cast(f.VyslDD, "VyslDD", f.VyslDDJak, f.VyslDDKolik), cast(f.VyslHV, "VyslHV", f.VyslHVJak, f.VyslHVKolik),
        f.VyslDANebo);
}

void vyska(const TFilterModel& f, QString& T)
{
    const QString n = N(f.VyskaKolik);
    // Two parentheses stay open at the end of this text, and each case below must close them. A
    // match with both heights NULL passes whatever the mode; one with a single height NULL fails.
    // The mixed spelling of the column names does no harm, since unquoted SQL names ignore case.
    const QString s = QStringLiteral("(((VkaD IS NULL)AND(VkaH IS NULL)) OR((VkaD>0)and(VkaH>0) And ");
    QString r;
    switch (f.VyskaJak) {
    case 0: r = s + QStringLiteral("((VkaD-VKaH)>=%1)))").arg(n); break;
    case 1: r = s + QStringLiteral("((VkaH-VKaD)>=%1)))").arg(n); break;
    // The distance in either direction is at most n, unlike modes 5 and 6, which compare a signed
    // difference. With n=5, home 180 and away 190, this mode rejects the match because the
    // distance is 10, while mode 5 accepts it because -10<=5.
    case 2: r = s + QStringLiteral("(((VkaD-VKaH<=%1)And(VkaD-Vkah>=0))or((VkaD-VkaH<0)And(VkaH-VKaD<=%1)))))").arg(n); break;
    case 3: r = s + QStringLiteral("(VkaD>=%1)And (VkaH>=%1)))").arg(n); break;
    case 4: r = s + QStringLiteral("(((VkaD-VKaH)>=%1)or((VkaH-VKaD)>=%1))))").arg(n); break;
    case 5: r = s + QStringLiteral("((VkaD-VKaH)<=%1)))").arg(n); break;
    case 6: r = s + QStringLiteral("((VkaH-VKaD)<=%1)))").arg(n); break;
    default: return;
    }
    T += QStringLiteral(" And  ") + r;
}

// The limits are typed as decimals and compared with columns holding hundredths: 1.5 becomes 150,
// giving for example ((GDC + OGDC)>=150). The first four rows compare the sum of two columns, the
// others a single column.
void prumeryGolu(const TFilterModel& f, QString& T)
{
    struct R { bool on; int jak; const QString* kolik; const char* prefix; };
    const R rows[] = {
        {f.GDC, f.GDCJak, &f.GDCKolik, " ((GDC + OGDC)"}, {f.GDD, f.GDDJak, &f.GDDKolik, " ((GDD + OGDD)"},
        {f.GHC, f.GHCJak, &f.GHCKolik, " ((GHC + OGHC)"}, {f.GHV, f.GHVJak, &f.GHVKolik, " ((GHV + OGHV)"},
        {f.VGDC, f.VGDCJAK, &f.VGDCKOLIK, " ((GDC )"}, {f.VGDD, f.VGDDJAK, &f.VGDDKOLIK, " ((GDD)"},
        {f.VGHC, f.VGHCJAK, &f.VGHCKOLIK, " ((GHC)"}, {f.VGHV, f.VGHVJAK, &f.VGHVKOLIK, " ((GHV)"},
        {f.OGDC, f.OGDCJAK, &f.OGDCKOLIK, " ((OGDC)"}, {f.OGDD, f.OGDDJAK, &f.OGDDKOLIK, " ((OGDD)"},
        {f.OGHC, f.OGHCJAK, &f.OGHCKOLIK, " ((OGHC)"}, {f.OGHV, f.OGHVJAK, &f.OGHVKOLIK, " ((OGHV)"},
        {f.GV, f.GVJak, &f.GVKolik, " ((GV)"}, {f.GVD, f.GVDJak, &f.GVDKolik, " ((GVD)"},
    };
    // A combo without a selection has index -1 and leaves its row out, even when the switch is on;
    // opGeLt would otherwise read it as "<".
    for (const R& r : rows)
        if (r.jak >= 0 && r.on)
            T += QStringLiteral(" And ") + QLatin1String(r.prefix) + QLatin1String(opGeLt(r.jak))
                 + N(roundEven(ParseDecimal(*r.kolik) * 100)) + u')';
}

void prognoza(const TFilterModel& f, QString& T)
{
    if (f.Prognoza) {
        // In the absolute mode the sign of the entered limits is dropped and the range is mirrored
        // around zero: 20 and 60 accept 20 to 60 as well as -60 to -20. Otherwise the limits are
        // used as signed numbers, in the order entered, so a lower limit above the upper one
        // matches no row.
        const int a = f.PrognozaOd, b = f.PrognozaDo;
        if (f.PrgAbsol)
            T += QStringLiteral(" And (((Prognoza>=%1) And (Prognoza<=%2))or((Prognoza<=%3) And (Prognoza>=%4)))")
                     .arg(N(std::abs(a)), N(std::abs(b)), N(-std::abs(a)), N(-std::abs(b)));
        else
            T += QStringLiteral(" And (Prognoza>=%1) And (Prognoza<=%2)").arg(N(a), N(b));
    }
    // Equality alone would also accept rows where both tips are "-", hence the further tests on
    // Tip.
    if (f.StejnyTip)
        T += QStringLiteral(" And (Tip=TipProti)And(Tip<>\"-\")and(Tip<>\"\")");
}

// Called once for each of three independent ranges; every one that is on adds its own And, so a
// match has to satisfy them all. An unknown choice adds nothing.
void rozsahKurzu(bool on, int jaky, const QString& od, const QString& doo, QString& T)
{
    if (!on || jaky < 0 || jaky > 8)
        return;
    const QString a = CisloSql00(ParseDecimal(od)), b = CisloSql00(ParseDecimal(doo));
    auto r = [&](const char* k) { return QStringLiteral("(%1>=%2)And(%1<=%3)").arg(QLatin1String(k), a, b); };
    QString t;
    switch (jaky) {
    // And binds more tightly than OR in SQL, so this reads as K1 in range or K2 in range. The
    // outer parentheses keep the OR away from the conditions already in T.
    case 0: t = QStringLiteral("((K1>=%1)And(K1<=%2) OR(K2>=%1)And(K2<=%2))").arg(a, b); break;
    case 1: t = r("K1"); break;
    case 2: t = r("K10"); break;
    case 3: t = r("K0"); break;
    case 4: t = r("K02"); break;
    case 5: t = r("K2"); break;
    case 6: t = QStringLiteral("((K1>=%1)And(K1<=%2) AND (K2>=%1)And(K2<=%2))").arg(a, b); break;
    case 7: t = QStringLiteral("((K1>=%1)And(K1<=%2) AND (K2>=%1)And(K2<=%2) AND (K0>=%1)And(K0<=%2))").arg(a, b); break;
    case 8:
        // The sign of the forecast picks the price to be tested, K1 when positive and K2 when
        // negative. A forecast of exactly 0 satisfies neither half, so such a match drops out.
        t = QStringLiteral("(((Prognoza>0)And(K1>=%1)And(K1<=%2)) OR ((Prognoza<0)And(K2>=%1)And(K2<=%2)))").arg(a, b);
        break;
    }
    T += QStringLiteral(" And ") + t;
}

// ---- steps 2.7 to 2.12 -----------------------------------------------------------------------

void rozdil(const TFilterModel& f, QString& T)
{
    if (!f.Rozdil)
        return;
    // The two fields may be filled in either order: 30 and 10 give a difference from 10 to 30,
    // both ends included. The same two fields bound whichever column is chosen on the next line.
    const int lo = std::min(f.RozdUspKolik, f.RozdBodyKolik), hi = std::max(f.RozdUspKolik, f.RozdBodyKolik);
    // When several switches are on, the first one in this order wins: place or tennis, then
    // points, then success. With none of them on there is no column, and the criterion is left
    // out.
    const char* col = f.RozdUmist || f.RozdTenis ? "RozdilUmisteni" : f.RozdBody ? "RozdilBodu" : f.RozdUsp ? "RozdilUsp" : nullptr;
    if (col)
        T += QStringLiteral(" And ((%1>=%2)And(%1<=%3))").arg(QLatin1String(col), N(lo), N(hi));
}

void proti(const TFilterModel& f, QString& T)
{
    if (!f.CBProti)
        return;
    // The limit is exclusive and is mirrored by its sign. With 3 entered, direction 0 wants a
    // difference above 3, the other direction one below -3, and without a chosen direction either
    // of the two will do.
    const int n = f.ProtiOKolik;
    if (f.CBSouperiKdy && f.CBSouperiKdyJak == 0)
        T += QStringLiteral(" And ((ProtiRozdil>%1))").arg(N(n));
    else if (f.CBSouperiKdy)
        T += QStringLiteral(" And ((ProtiRozdil<%1))").arg(N(-n));
    else
        T += QStringLiteral(" And ((ProtiRozdil>%1) OR (ProtiRozdil<%2))").arg(N(n), N(-n));
}

// Shares of a gated sheet: a combo without a selection leaves its criterion out.
void podily(const TFilterModel& f, const char* sheet, std::initializer_list<std::array<const char*, 4>> rows, QString& T)
{
    // Each row names the switch, the combo, the number and the SQL column, in that order. The
    // whole set is skipped unless its sheet is marked in the filter.
    if (!f.Marked(QLatin1String(sheet)))
        return;
    for (const auto& r : rows) {
        const int jak = f.Value(QLatin1String(r[1])).toInt();
        if (!f.Value(QLatin1String(r[0])).toBool() || jak < 0)
            continue;
        const QString col = QLatin1String(r[3]);
        // The value -1 in a column is kept out by a separate test, because it would slip through
        // every "less than" with a limit of 0 or more. For CastDC below 40 the text is And
        // (CZDC<40)And(CZDC<>-1).
        T += QStringLiteral(" And (") + col + QLatin1String(opGeLt(jak)) + N(f.Value(QLatin1String(r[2])).toInt())
             + QStringLiteral(")And(") + col + QStringLiteral("<>-1)");
    }
}

void vzajemne(const TFilterModel& f, QString& T)
{
    if (!f.Vzajemne)
        return;
    // With 70 percent and at least 4 matches, the home variant wants Vzajemne>=70. The other
    // variant also accepts the mirrored share, Vzajemne<=30, again with PVzaj>=4.
    const QString p = N(f.VzajemneProc), m = N(f.VzajMin);
    if (f.VzajDomaci)
        T += QStringLiteral(" And (Vzajemne>=%1)And(PVzaj>=%2)").arg(p, m);
    else
        T += QStringLiteral(" And (((Vzajemne>=%1)And(PVzaj>=%2)) OR ((Vzajemne<=%3)And(PVzaj>=%2)))")
                 .arg(p, m, N(100 - f.VzajemneProc));
    // The draw criterion applies on top of the share above and is reached only when Vzajemne
    // itself is on.
    if (f.CBVRemizaJak >= 0 && f.CBVRemiza)
        T += QStringLiteral(" And (VzajRemiz%1%2)").arg(opGeLt(f.CBVRemizaJak), N(f.CBVRemizaKolik));
}

void kursy(const TFilterModel& f, QString& T)
{
    if (f.Hladina) T += QStringLiteral(" And (MaxVynos1>%1)").arg(N(f.HladinaP));
    if (f.HladinaVse) T += QStringLiteral(" And (MaxVynosVse>%1)").arg(N(f.HladinaVseP));
    if (f.VyssiKurs) T += QStringLiteral(" And (MaxOdchylka>=%1)").arg(N(f.VyssiKursP));
    if (f.ZvyseniKursu) T += QStringLiteral(" And (MaxOdchylkaHist>=%1)").arg(N(f.ZvyseniKursuP));
    if (f.SnizeniKursu) T += QStringLiteral(" And (MinOdchylkaHist>=%1)").arg(N(f.SnizeniKursuP));
}

// ---- team sets in St -------------------------------------------------------------------------

const char* const SeznamText[] = {
    "And((KodDom In (Select TT From St Where T=99)) OR (KodHos In (Select TT From St Where T=100)))",
    "And(KodDom In (Select TT From St Where T=99)) And (KodHos In (Select TT From St Where T=100))",
    "And(KodDom In (Select TT From St Where T=99))",
    "And(KodHos In (Select TT From St Where T=100))",
    "And( ((KodDom In (Select TT From St Where T=99)) And (KodHos Not In (Select TT From St Where T=100))) OR "
    "((KodDom Not In (Select TT From St Where T=101)) And (KodHos In (Select TT From St Where T=102))))",
};

// The team list: its rows in St; the text to append, empty when the criterion is left out.
QString seznamTymu(const TFilterModel& f, Session& S, TPodminkaFiltru& out)
{
    // Runs before the condition is put together, inside the transaction of FiltrDoSQL. An empty
    // result means that the query must not mention the list at all: a file that is missing is
    // passed over silently, an unreadable one leaves a message, and a damaged one is still used as
    // far as it could be read.
    if (!f.JsouTymy)
        return {};
    const QString path = FileInFiltersFolder(S.Folders.Filters, f.TXTTym);
    const TSeznamTymu seznam = NactiSeznamTymu(path);
    if (!seznam.Existuje)
        return {};
    if (!seznam.Precten) {
        out.Zpravy << QStringLiteral("Seznam týmů %1 nelze přečíst, filtr se použije bez něj.").arg(path);
        return {};
    }
    if (seznam.Poskozen)
        out.Zpravy << QStringLiteral("Seznam týmů %1 je poškozen, použijí se jen jeho celé záznamy.").arg(path);
    zdb::Database& db = S.Data->DBZon;
    // All four sets are cleared, not just those about to be filled, so rows of an earlier run
    // cannot mix into this one.
    db.exec(QStringLiteral("DELETE FROM St WHERE T IN (99, 100, 101, 102)"));
    const int ix = f.CBObaTymy;
    // Must stay in step with SeznamText: entry ix lists the set numbers which the text with the
    // same index selects from. For the last choice all four sets hold the same teams, so that text
    // accepts matches in which exactly one side is on the list.
    static const QList<QList<int>> sady = {{99, 100}, {99, 100}, {99}, {100}, {99, 100, 101, 102}};
    if (ix < 0 || ix > 4)
        return {};
    // A team listed twice goes into each set once.
    for (int t : sady[ix])
        for (int tym : seznam.Tymy())
            db.exec(QStringLiteral("INSERT INTO St (T, TT) VALUES (?, ?)"), {t, tym});
    return QLatin1String(SeznamText[ix]);
}

// The twelve team-balance criteria: home side first (all matches, home matches), then away.
struct Kriterium {
    bool on;
    int jak, kolik;
    const char *pocet, *zapasu;  // count column and matches column of PorTym
    const char* sloupec;         // the TipVse column of the balance before the match
};
// The order is relied on elsewhere: callers take the away side from element 6 on, and bilance
// tests elements in threes, 0 to 2 for all matches and 3 to 5 for the venue. A criterion moved to
// another place would be counted to the wrong side or get the wrong minimum of matches.
std::array<Kriterium, 12> kriteriaBilance(const TFilterModel& f)
{
    return {{{f.UTymyDCVyher, f.UTymyDCVyherJak, f.UTymyDCVyherKolik, "CVyher", "CZapasu", "DV"},
             {f.UTymyDCRemiz, f.UTymyDCRemizJak, f.UTymyDCRemizKolik, "CRemiz", "CZapasu", "DR"},
             {f.UTymyDCProher, f.UTymyDCProherJak, f.UTymyDCProherKolik, "CProher", "CZapasu", "DP"},
             {f.UTymyDDVyher, f.UTymyDDVyherJak, f.UTymyDDVyherKolik, "DVyher", "DZapasu", "DDV"},
             {f.UTymyDDRemiz, f.UTymyDDRemizJak, f.UTymyDDRemizKolik, "DRemiz", "DZapasu", "DDR"},
             {f.UTymyDDProher, f.UTymyDDProherJak, f.UTymyDDProherKolik, "DProher", "DZapasu", "DDP"},
             {f.UTymyHCVyher, f.UTymyHCVyherJak, f.UTymyHCVyherKolik, "CVyher", "CZapasu", "HV"},
             {f.UTymyHCRemiz, f.UTymyHCRemizJak, f.UTymyHCRemizKolik, "CRemiz", "CZapasu", "HR"},
             {f.UTymyHCProher, f.UTymyHCProherJak, f.UTymyHCProherKolik, "CProher", "CZapasu", "HP"},
             {f.UTymyHVVyher, f.UTymyHVVyherJak, f.UTymyHVVyherKolik, "VVyher", "VZapasu", "HVV"},
             {f.UTymyHVRemiz, f.UTymyHVRemizJak, f.UTymyHVRemizKolik, "VRemiz", "VZapasu", "HVR"},
             {f.UTymyHVProher, f.UTymyHVProherJak, f.UTymyHVProherKolik, "VProher", "VZapasu", "HVP"}}};
}

int podil(int x, int z) { return z == 0 ? 0 : roundEven(100.0 * x / z); }

// The balance sets 1 and 2 from the stored league tables (UTymySezona 0 to 3).
void bilanceZTabulek(const TFilterModel& f, const TVolbyNabidky& v, Session& S)
{
    // Picks the teams of each selected competition whose table rows meet the criteria and stores
    // them with the competition code, home side as set 1 and away side as set 2. The subqueries in
    // bilance read exactly these rows.
    zdb::Database& db = S.Data->DBZon;
    db.exec(QStringLiteral("DELETE FROM St WHERE T IN (1, 2)"));
    const int ix = f.UTymySezona;
    const std::array<Kriterium, 12> vse = kriteriaBilance(f);
    const Kriterium* domaci = vse.data();
    const Kriterium* hoste = vse.data() + 6;
    zdb::Table& sout = S.Data->Souteze;
    for (int kod : v.VybrSouteze) {
        // GoToCompetition must come before any field of sout is read, because the fields below are
        // meant to belong to this competition.
        if (!GoToCompetition(S, kod) || !sout.field(QStringLiteral("Prostredi")).asBool())
            continue;
        // A negative code means that there is no previous season. Mode 0 does not need one and
        // skips the lookup.
        int prev = -1;
        if (ix != 0)
            prev = CompetitionSeasonCode(S, sout.field(QStringLiteral("Liga")).asInt(),
                                         sout.field(QStringLiteral("Sout")).asInt(),
                                         sout.field(QStringLiteral("Sezona")).asInt() - 1);
        auto nacti = [&db](int soutez, int tym) {
            QHash<QString, int> r;
            zdb::Query q(&db);
            q.setSql(QStringLiteral("SELECT * FROM PorTym WHERE Soutez = ? AND Tym = ?"));
            q.setParams({soutez, tym});
            q.open();
            if (q.eof())
                return r;
            // Keys are lower case, as are the names looked up in strana, so the spelling of a
            // column in the database does not matter. A column that is not there reads as 0.
            for (const QString& n : q.fieldNames())
                r.insert(n.toLower(), q.field(n).asInt());
            // Marks that a row was found, so an empty hash means that the team has no row in that
            // table.
            r.insert(QStringLiteral("$"), 1);
            return r;
        };
        zdb::Query tymy(&db);
        tymy.setSql(QStringLiteral("SELECT Tym FROM PorTym WHERE Soutez = ? AND Tym <> 0 ORDER BY Tym"));
        tymy.setParams({kod});
        tymy.open();
        for (; !tymy.eof(); tymy.next()) {
            const int tym = tymy.field(QStringLiteral("Tym")).asInt();
            const auto cur = nacti(kod, tym);
            QHash<QString, int> pre;
            if (ix != 0)
                pre = prev < 0 ? QHash<QString, int>() : nacti(prev, tym);
            auto strana = [&](bool zapnuto, const Kriterium* k, int sada) {
                if (!zapnuto)
                    return;
                // Modes that use the previous season reject a team without a row there. After that
                // every criterion that is on must hold, and the loop ends at the first failure.
                // When none is on, the team is accepted.
                bool ok = ix == 0 || !pre.isEmpty();
                for (int i = 0; i < 6 && ok; ++i) {
                    if (!k[i].on)
                        continue;
                    const QString x = QString::fromLatin1(k[i].pocet).toLower(), z = QString::fromLatin1(k[i].zapasu).toLower();
                    auto splni = [&](int s) { return k[i].jak == 0 ? s >= k[i].kolik : s < k[i].kolik; };
                    switch (ix) {
                    case 0: ok = splni(podil(cur.value(x), cur.value(z))); break;
                    // Mode 1 adds both seasons up before taking the share, while mode 2 wants each
                    // season to pass by itself. With 10 of 30 last season and 5 of 10 now, mode 1
                    // gets 15 of 40, that is 38. Against a limit of at least 35 it passes, but
                    // mode 2 fails on the 33 of last season.
                    case 1: ok = splni(podil(pre.value(x) + cur.value(x), pre.value(z) + cur.value(z))); break;
                    case 2:
                        ok = splni(podil(cur.value(x), cur.value(z))) && splni(podil(pre.value(x), pre.value(z)));
                        break;
                    default: ok = splni(podil(pre.value(x), pre.value(z))); break;
                    }
                }
                // The stored code is that of the current competition even when the previous season
                // decided, since the offered matches carry the current one.
                if (ok)
                    db.exec(QStringLiteral("INSERT OR IGNORE INTO St (T, TT, S) VALUES (?, ?, ?)"), {sada, tym, kod});
            };
            strana(f.UTymyDomaci, domaci, 1);
            strana(f.UTymyHoste, hoste, 2);
        }
    }
}

// Step 4: the team balances.
void bilance(const TFilterModel& f, QString& T)
{
    // Mode 4 compares balance columns of the match row directly and needs no St. Modes 0 to 3
    // refer to sets 1 and 2, which bilanceZTabulek must have filled beforehand for the same
    // filter.
    const int ix = f.UTymySezona;
    if (ix == 4) {
        const std::array<Kriterium, 12> vse = kriteriaBilance(f);
        using K = Kriterium;
        const K* dom = vse.data();
        const K* hos = vse.data() + 6;
        auto any = [](const K* k, int from) { return k[from].on || k[from + 1].on || k[from + 2].on; };
        // The OR form is used only when both sides really have a criterion. Otherwise one pair of
        // parentheses would stay empty, which is not valid SQL, and the plain And chain is used
        // instead.
        const bool alternativa = f.UTymyANebo == 1 && f.UTymyDomaci && f.UTymyHoste
                                 && (any(dom, 0) || any(dom, 3)) && (any(hos, 0) || any(hos, 3));
        // Set right after an opening parenthesis, so that the next piece goes in without its And;
        // add clears it again after one use.
        bool bezSpojky = false;
        auto add = [&](const QString& piece) {
            T += (bezSpojky ? QString() : QStringLiteral(" And ")) + piece;
            bezSpojky = false;
        };
        auto strana = [&](const K* k, const char* zapC, const char* zapD) {
            // The minimum number of matches is demanded only for the half, all matches or venue,
            // in which at least one criterion is on.
            const QString minimum = N(f.UTymyZapasu);
            if (any(k, 0))
                add(QStringLiteral("(%1>=%2)").arg(QLatin1String(zapC), minimum));
            if (any(k, 3))
                add(QStringLiteral("(%1>=%2)").arg(QLatin1String(zapD), minimum));
            for (int i = 0; i < 6; ++i)
                if (k[i].on)
                    add(QStringLiteral("(%1%2%3)").arg(QLatin1String(k[i].sloupec), opGeLt(k[i].jak), N(k[i].kolik)));
        };
        if (alternativa) {
            T += QStringLiteral(" AND ((");
            bezSpojky = true;
        }
        if (f.UTymyDomaci)
            strana(dom, "DZap", "DDZap");
        if (alternativa) {
            T += QStringLiteral(")OR(");
            bezSpojky = true;
        }
        if (f.UTymyHoste)
            strana(hos, "HZap", "VHZap");
        if (alternativa)
            T += QStringLiteral("))");
        return;
    }
    if (ix < 0 || ix > 3)
        return;
    const bool obe = f.UTymyDomaci && f.UTymyHoste;
    if (f.UTymyDomaci) {
        T += QStringLiteral("And (");
        if (obe)
            T += QStringLiteral("((");
        // This text closes one parenthesis more than it opens, which ends the And ( above. With
        // both sides on, the extra pair opened before it and the closing text at the end keep the
        // count balanced. The comparison with TipVse.KodSouteze ties the set to the competition of
        // the match, so a team chosen in one competition does not count in another.
        T += QStringLiteral("(KodDom IN (Select TT FROM ST Where T=1 And S=TipVse.KodSouteze)))");
    }
    if (f.UTymyHoste) {
        if (obe)
            T += f.UTymyANebo == 0 ? QStringLiteral(")And ((") : QStringLiteral(")or ((");
        else
            T += QStringLiteral("And (");
        T += QStringLiteral("(KodHos IN (Select TT FROM ST Where T=2 And S=TipVse.KodSouteze)))");
    }
    if (obe)
        T += QStringLiteral("))");
}

// ---- section 3 and step 7: the offer window's own conditions --------------------------------

void nabidka(const TFilterModel& f, const TVolbyNabidky& v, QString& T)
{
    if (v.JenKurzy)
        T += QStringLiteral(" And ((K1>0)or(K2>0))");
    if (!v.CBNeFiltry) {
        if (v.CBKolikF)
            T += QStringLiteral(" And (KolikratA>=%1)").arg(N(v.KolikF));
        if (v.CBJakouVahu)
            T += QStringLiteral(" And (PlusMinus>=%1)").arg(N(v.JakouVahu));
    }
    static const char* const tenis[] = {"(TD>0)", "(TD=0)", "((TD=1)or(TD=3))", "((TD=2)or(TD=3))", "(TD=1)",
                                        "(TD=2)", "(TD=3)", "(TD<>1)", "(TD<>2)"};
    // The upper limit is the number of texts in tenis, so a new entry needs it raised as well.
    if ((v.EditorViditelny || v.SilentTaskRun) && f.TenisDomaci && f.TenisDomaciCB >= 0 && f.TenisDomaciCB < 9)
        T += QStringLiteral(" And ") + QLatin1String(tenis[f.TenisDomaciCB]);
    if (v.VyhodnoceniTipu) {
        auto vyslo = [&T](bool ok, bool ko, const char* col) {
            // With both boxes ticked the condition still has an effect: rows whose value is
            // neither Ano nor Ne are left out. With neither ticked nothing is added.
            const QString c = QLatin1String(col);
            if (ok && ko)
                T += QStringLiteral(" And ((%1='Ano')or(%1='Ne'))").arg(c);
            else if (ok)
                T += QStringLiteral(" And (%1='Ano')").arg(c);
            else if (ko)
                T += QStringLiteral(" And (%1='Ne')").arg(c);
        };
        if (v.VysloPocitac)
            vyslo(v.ProgOK, v.ProgKO, "Vyslo");
        if (v.VysloVy)
            vyslo(v.VyOK, v.VyKO, "VysloVam");
    }
    if (v.JenNeodehrane)
        T += QStringLiteral("And (Odehrano<>'True')");
    // These five orders sort by K1, K10, K0, K02 and K2 in RazeniNabidky. The test is on K1 for
    // each of them, so rows without a K1 price do not come first in the ascending order.
    if (v.RaditPodle >= 5 && v.RaditPodle <= 9)
        T += QStringLiteral(" And (K1>0.5)");
    if (v.SVlastnim)
        T += QStringLiteral("And (VasTip<>'-')");
    bool pasma = false;
    for (const auto& m : v.MezK)
        pasma = pasma || m[0] > 0.5;
    if (v.KursyProFiltr && pasma) {
        static const char* const k[] = {"K1", "K10", "K0", "K02", "K2", "K12"};
        static const char* const tip[] = {"1", "10", "0", "02", "2", "12"};
        // In this mode each band applies only to rows whose own tip belongs to it, and all six
        // bands enter the list, even those with no lower limit. In the other mode a band counts
        // only when its lower limit is above 0.5, and the tip plays no part.
        const bool podleTipu = v.UspesnostDruh == 3 || (v.UspesnostDruh == 6 && v.UspesnostCBTipy == 2);
        QStringList b;
        for (int i = 0; i < 6; ++i) {
            const QString d = CisloSqlObecne(v.MezK[i][0]), h = CisloSqlObecne(v.MezK[i][1]), c = QLatin1String(k[i]);
            if (podleTipu)
                b << QStringLiteral("((%1>=%2)And(%1<=%3)And(Tip=\"%4\"))").arg(c, d, h, QLatin1String(tip[i]));
            else if (v.MezK[i][0] > 0.5)
                b << QStringLiteral("((%1>=%2)And(%1<=%3))").arg(c, d, h);
        }
        // The bands are alternatives joined by OR, so both they and the text so far get
        // parentheses; without them an OR could let rows past the earlier conditions.
        T = u'(' + T + QStringLiteral(") And (") + b.join(QStringLiteral(" OR ")) + u')';
    }
}

void vysledkoveTlacitka(const TVolbyNabidky& v, QString& T)
{
    // The small margin lets a price equal to the limit pass despite floating-point error: 1.5
    // becomes 1.50001 for the favourite. CisloSqlObecne is used because two decimals would round
    // the margin away.
    const QString f = CisloSqlObecne(ParseDecimal(v.KFavorit) + 0.00001);
    const QString o = CisloSqlObecne(ParseDecimal(v.KOutsider) - 0.00001);
    // Starts in the middle of a LIKE pattern: hrano puts a text ending in "% before it, and
    // together they exclude results with P in GoluHoste. The two pieces work only side by side.
    const QString bezZnacky = QStringLiteral("P%\")And(GoluHoste NOT LIKE \"%NP%\")");
    const QString remiza =
        QStringLiteral("And(Odehrano=\"True\")And((GoluDomaci=GoluH)or(GoluHoste LIKE \"%P%\")or(GoluHoste LIKE \"%NP%\"))");
    // H and A by their first pieces: a result played without a mark, a draw, or a plain side.
    auto hrano = [&](const char* h, const char* a) {
        const QString p = QStringLiteral("And(Odehrano=\"True\")And(GoluHoste NOT LIKE \"%");
        return std::pair{QLatin1String(h) + p + bezZnacky + QStringLiteral(")or"),
                         QLatin1String(a) + p + bezZnacky + QStringLiteral("))")};
    };
    auto remizy = [&](const char* h, const char* a) {
        return std::pair{QLatin1String(h) + remiza + QStringLiteral(")or"), QLatin1String(a) + remiza + QStringLiteral("))")};
    };
    auto prosta = [&](const char* h, const char* a) {
        return std::pair{QLatin1String(h) + QStringLiteral(")or"), QLatin1String(a) + QStringLiteral("))")};
    };
    struct Tl { bool down; bool favorit; std::pair<QString, QString> ha; };
    // Every pair holds the condition for the home team in the role and then its mirror for the
    // away team. The pieces begin with ) to close the price test written in the loop below. Prices
    // are compared strictly, so a match with K1 equal to K2 fits no button.
    const Tl tl[] = {
        {v.FProher, true, hrano(")And(K1<K2)And(GoluDomaci<GoluH)", ")And(K2<K1)And(GoluDomaci>GoluH)")},
        {v.FVyher, true, hrano(")And(K1<K2)And(GoluDomaci>GoluH)", ")And(K2<K1)And(GoluDomaci<GoluH)")},
        {v.FV2, true, hrano(")And(K1<K2)And(GoluDomaci>GoluH+1)", ")And(K2<K1)And(GoluDomaci+1<GoluH)")},
        {v.FRemiz, true, remizy(")And(K1<K2)", ")And(K2<K1)")},
        {v.Fav, true, prosta(")And(K1<K2)", ")And(K2<K1)")},
        {v.JenNeDostGol, true, prosta(")And(K1<K2)And(GoluH=0)And(Odehrano=\"True\")", ")And(K2<K1)And(GoluDomaci=0)And(Odehrano=\"True\")")},
        {v.JenDaliGol, false, prosta(")And(K1>K2)And(GoluDomaci>0)And(Odehrano=\"True\")", ")And(K2>K1)And(GoluH>0)And(Odehrano=\"True\")")},
        {v.Outs, false, prosta(")And(K1>K2)", ")And(K2>K1)")},
        {v.OVyher, false, hrano(")And(K1>K2)And(GoluDomaci>GoluH)", ")And(K2>K1)And(GoluDomaci<GoluH)")},
        {v.OProher, false, hrano(")And(K1>K2)And(GoluDomaci<GoluH)", ")And(K2>K1)And(GoluDomaci>GoluH)")},
        {v.OP2, false, hrano(")And(K1>K2)And(GoluDomaci+1<GoluH)", ")And(K2>K1)And(GoluDomaci>GoluH+1)")},
        {v.ORemiz, false, remizy(")And(K1>K2)", ")And(K2>K1)")},
    };
    for (const Tl& t : tl) {
        if (!t.down)
            continue;
        const QString op = t.favorit ? QStringLiteral("<=") + f : QStringLiteral(">=") + o;
        // Each half wants a price above 1 and within the limit. For the favourite with limit 1.5
        // and the Fav button the text is
        // (((K1>1)And(K1<=1.50001)And(K1<K2))or((K2>1)And(K2<=1.50001)And(K2<K1))).
        const QString c = QStringLiteral("(((K1>1)And(K1") + op + t.ha.first + QStringLiteral("((K2>1)And(K2") + op + t.ha.second;
        // Buttons narrow each other: every pressed one is added by AND, so two that contradict,
        // such as FVyher and FProher, leave no rows.
        T = u'(' + T + QStringLiteral(") AND ") + c;
    }
    QStringList r;
    // The final score is judged here together with its mark: a result with P or NP in GoluHoste
    // counts as a draw whatever the goals, so home and away wins must exclude it. Other values of
    // DruhKurzu compare G1D with G1H and know no marks. Unlike the buttons above, the three
    // choices add up by OR.
    const bool konec = v.DruhKurzu <= 1;
    if (v.JenDomaci)
        r << (konec ? QStringLiteral("((GoluDomaci>GoluH)And(GoluHoste NOT LIKE \"%P%\")And(GoluHoste NOT LIKE \"%NP%\"))")
                    : QStringLiteral("((G1D>G1H))"));
    if (v.JenRemizy)
        r << (konec ? QStringLiteral("((GoluDomaci=GoluH)or(GoluHoste LIKE \"%P%\")or(GoluHoste LIKE \"%NP%\"))")
                    : QStringLiteral("((G1D=G1H))"));
    if (v.JenHoste)
        r << (konec ? QStringLiteral("((GoluDomaci<GoluH)And(GoluHoste NOT LIKE \"%P%\")And(GoluHoste NOT LIKE \"%NP%\"))")
                    : QStringLiteral("((G1D<G1H))"));
    if (!r.isEmpty())
        T = u'(' + T + QStringLiteral(") AND (") + r.join(QStringLiteral(" OR ")) + u')';
}

}  // namespace

QString CisloSql00(double value)
{
    // A decimal comma from the locale would split the number into two in SQL, so the separator is
    // changed to a dot.
    return ztext::formatFloat(QStringLiteral("0.00"), value).replace(ztext::decimalSeparator(), QLatin1Char('.'));
}

QString CisloSqlObecne(double value)
{
    // Keeps the digits beyond the second decimal, which CisloSql00 would cut off.
    return ztext::floatToStr(value).replace(ztext::decimalSeparator(), QLatin1Char('.'));
}

QString RazeniNabidky(const TVolbyNabidky& v)
{
    static const char* const razeni[] = {
        " ORDER BY Soutez, Datum, Pom, Cas, KodUd", " ORDER BY Datum, Cas, Soutez", " ORDER BY AbsProgn Desc",
        " ORDER BY Soutez, Pom, AbsProgn DESC", " ORDER BY ProtiRozdil", " ORDER BY K1", " ORDER BY K10",
        " ORDER BY K0", " ORDER BY K02", " ORDER BY K2", nullptr, " ORDER BY Datum, AbsProgn Desc, Soutez",
        " ORDER BY KodUd, Soutez, Datum", " ORDER BY RozdilBodu DESC, Soutez, Datum",
        " ORDER BY RozdilUsp DESC, Soutez, Datum"};
    static const char* const analyza[] = {" ORDER BY MaxOdchylka DESC", " ORDER BY MaxOdchylkaV DESC",
                                          " ORDER BY MaxOdchylkaHist DESC", " ORDER BY MinOdchylkaHist DESC",
                                          " ORDER BY MaxVynos1 DESC", " ORDER BY MaxVynosVse DESC"};
    // Value 10 hands the choice over to AnalyzaKursu. Its slot in razeni is a placeholder that
    // keeps the later indices in place and is never read, because this branch returns first. An
    // index out of range gives an empty text, so the rows come in no particular order.
    if (v.RaditPodle == 10)
        return v.AnalyzaKursu >= 0 && v.AnalyzaKursu < 6 ? QLatin1String(analyza[v.AnalyzaKursu]) : QString();
    return v.RaditPodle >= 0 && v.RaditPodle < 15 ? QLatin1String(razeni[v.RaditPodle]) : QString();
}

TPodminkaFiltru FiltrDoSQL(const TFilterModel& f, const TVolbyNabidky& v, Session& S)
{
    TPodminkaFiltru out;
    zdb::Database& db = S.Data->DBZon;
    // While results are being entered most criteria are left out. The team balances, the tip
    // choice and the SFavorit sheet depend on PouzitFiltr alone and stay in force.
    const bool filtr = v.PouzitFiltr && !v.ZadavatVysledky;
    const bool seznamZapnut = filtr && f.JsouTymy;
    const bool tabulky = v.PouzitFiltr && (f.UTymyDomaci || f.UTymyHoste) && f.UTymySezona >= 0 && f.UTymySezona <= 3;

    // The team sets first, in one transaction, so the query sees them.
    QString seznam;
    if (seznamZapnut || tabulky) {
        EnsureSchemaTable(db, QStringLiteral("St"));
        zdb::Transaction tx(db);
        if (seznamZapnut)
            seznam = seznamTymu(f, S, out);
        if (tabulky)
            bilanceZTabulek(f, v, S);
        tx.commit();
    }

    // Always present, so T is never empty and every later piece may begin with And. Pieces without
    // a leading space rely on T ending in a closing parenthesis.
    QString T = QStringLiteral("(PoslZap='True')");
    if (filtr) {
        if (f.Marked(u"SVysledek"))
            vysledky(f, T);
        if (f.Vyska)
            vyska(f, T);
        prumeryGolu(f, T);
        prognoza(f, T);
        rozsahKurzu(f.Kurz, f.KurzJaky, f.KurzOd, f.KurzDo, T);
        rozsahKurzu(f.Kurz1, f.KurzJaky1, f.KurzOd1, f.KurzDo1, T);
        rozsahKurzu(f.Kurz2, f.KurzJaky2, f.KurzOd2, f.KurzDo2, T);
        formaTymu(f, T);
        rozdil(f, T);
        proti(f, T);
        podily(f, "S1G",
               {{{"PGDDC", "PGDDCJak", "PGDDCKolik", "PGDDC"}}, {{"PGDDD", "PGDDDJak", "PGDDDKolik", "PGDDD"}},
                {{"PGDHC", "PGDHCJak", "PGDHCKolik", "PGDHC"}}, {{"PGDHV", "PGDHVJak", "PGDHVKolik", "PGDHV"}},
                {{"PGSDC", "PGSDCJak", "PGSDCKolik", "PGSDC"}}, {{"PGSDD", "PGSDDJak", "PGSDDKolik", "PGSDD"}},
                {{"PGSHC", "PGSHCJak", "PGSHCKolik", "PGSHC"}}, {{"PGSHV", "PGSHVJak", "PGSHVKolik", "PGSHV"}}},
               T);
        podily(f, "SKdyGoly",
               {{{"KdyGolyDC", "KdyGolyDCJak", "KdyGolyDCKolik", "GKDC"}},
                {{"KdyGolyDD", "KdyGolyDDJak", "KdyGolyDDKolik", "GKDD"}},
                {{"KdyGolyHC", "KdyGolyHCJak", "KdyGolyHCKolik", "GKHC"}},
                {{"KdyGolyHV", "KdyGolyHVJak", "KdyGolyHVKolik", "GKHV"}},
                {{"KdyGolyDosDC", "KdyGolyDosDCJak", "KdyGolyDosDCKolik", "GKSDC"}},
                {{"KdyGolyDosDD", "KdyGolyDosDDJak", "KdyGolyDosDDKolik", "GKSDD"}},
                {{"KdyGolyDosHC", "KdyGolyDosHCJak", "KdyGolyDosHCKolik", "GKSHC"}},
                {{"KdyGolyDosHV", "KdyGolyDosHVJak", "KdyGolyDosHVKolik", "GKSHV"}}},
               T);
        podily(f, "SCast",
               {{{"CastDC", "CastDCPorovnani", "CastDCKolik", "CZDC"}}, {{"CastDD", "CastDDPorovnani", "CastDDKolik", "CZDD"}},
                {{"CastHC", "CastHCPorovnani", "CastHCKolik", "CZHC"}}, {{"CastHV", "CastHVPorovnani", "CastHVKolik", "CZHV"}}},
               T);
        vzajemne(f, T);
        T += seznam;
        kursy(f, T);
    }
    nabidka(f, v, T);
    // Comes after the offer's own conditions, which may have wrapped T, and so applies to all that
    // is in T by then. In modes 0 to 3 its subqueries read the sets stored in St above.
    if (v.PouzitFiltr && (f.UTymyDomaci || f.UTymyHoste))
        bilance(f, T);
    if (v.PouzitFiltr) {
        static const char* const tipy[] = {"(Tip='1')", "(Tip='1')or(Tip='10')", "(Tip='0')",
                                           "(Tip='10')or(Tip='0')or(Tip='02')", "(Tip='2')", "(Tip='2')or(Tip='02')"};
        if (f.JenTipZondalu && f.JakyTipZondalu >= 0 && f.JakyTipZondalu < 6)
            T += QStringLiteral("And (") + QLatin1String(tipy[f.JakyTipZondalu]) + u')';
        if (f.Marked(u"SFavorit")) {
            struct F { bool on; int jak, kolik; const char* col; };
            const F rows[] = {{f.FavDC, f.FavDCJak, f.FavDCKolik, "FavDC"}, {f.FavDD, f.FavDDJak, f.FavDDKolik, "FavDD"},
                              {f.FavHC, f.FavHCJak, f.FavHCKolik, "FavHC"}, {f.FavHV, f.FavHVJak, f.FavHVKolik, "FavHV"},
                              {f.OutDC, f.OutDCJak, f.OutDCKolik, "OutDC"}, {f.OutDD, f.OutDDJak, f.OutDDKolik, "OutDD"},
                              {f.OutHC, f.OutHCJak, f.OutHCKolik, "OutHC"}, {f.OutHV, f.OutHVJak, f.OutHVKolik, "OutHV"}};
            // As in podily, -1 in a column must be excluded separately, because it would pass a
            // "less than" test.
            for (const F& r : rows)
                if (r.jak >= 0 && r.on)
                    T += QStringLiteral("And (%1<>-1)And(%1%2%3)").arg(QLatin1String(r.col), opGeLt(r.jak), N(r.kolik));
        }
    }
    // Orders 0 and 3 sort by Soutez and Pom. For them, while the grid is not sorted, rows with Pom
    // other than 2 and -2 come in without passing the conditions above. In every other case only
    // rows with Pom 2 or -2 remain, and those have to pass.
    if ((v.RaditPodle == 0 || v.RaditPodle == 3) && !v.MrizkaRazena)
        T = u'(' + T + QStringLiteral(") or ((Pom<>2)And(Pom<>-2))");
    else
        T += QStringLiteral("And ((Pom=2)or(Pom=-2))");
    T = u'(' + T + QStringLiteral(") And (Pom<>3)And(Pom<>99)");
    // Must follow the step with the or, so that the buttons also bind the rows which that step let
    // in past the filter.
    vysledkoveTlacitka(v, T);
    // The analysis is put outside everything else in parentheses, so no or within T can bring in
    // rows of another analysis.
    T = QStringLiteral("(IDAnalyzy=") + N(v.VybranaAnalyza) + QStringLiteral(") And (") + T + u')';
    // The table is checked first because counting rows of a missing table would fail. With nothing
    // hidden the subquery is left out. It can be appended without wrapping T, since the text now
    // consists of conditions joined by And at the top level.
    if (v.CBSchovatZapasy && db.tableExists(QStringLiteral("GHidden"))
        && db.scalar(QStringLiteral("SELECT count(*) FROM GHidden")).toInt() > 0)
        T += QStringLiteral(" And (KodZapasu Not In (Select ID from ghidden))");
    out.Text = T;
    return out;
}
