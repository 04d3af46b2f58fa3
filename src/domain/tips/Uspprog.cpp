/*
 * Turns won and lost counters into bucket numbers, labels, percentages, table rows, hints and
 * chart series. IndexKursu and IndexPrognozy choose the bucket for a value, and the Popis
 * functions turn a bucket back into the range it covers, so both sides must use the same step. The
 * Tabulka builders read a const TStatistikyNabidky or a list of periods, drop rows without data
 * and push to Radky and Objekty together, which keeps a row and its bucket or period at the same
 * index. DataGrafu, KlicRazeni and TucnaBunka later read numbers back out of the finished cell
 * texts. Cell formats and column order are therefore a contract: changing one in a builder also
 * changes charts and sorting.
 */
#include "domain/tips/Uspprog.h"

#include "platform/text/Text.h"
#include "store/SportPom.h"

#include <algorithm>
#include <cmath>

namespace {
const QString Dvojteckovy = QStringLiteral("0.00");

QString f2(double x) { return ztext::formatFloat(Dvojteckovy, x); }
}  // namespace

// ---------------------------------------------------------------- counters

void TStatistikyNabidky::Vynuluj()
{
    // The steps are saved because assigning a fresh object would put them back to 0.05 and 5. The
    // same assignment also empties both period lists. Counters don't record the step they were
    // counted with, so a step changed without emptying them would give old counts wrong labels.
    const double k = KrokKurzu;
    const int p = KrokPrognozy;
    *this = TStatistikyNabidky();
    KrokKurzu = k;
    KrokPrognozy = p;
}

// Odds below 1 land in bucket 0 and high odds in bucket 40. With step 0.05, odds 1.50 give 0.501 /
// 0.05 = 10.02, bucket 10, while odds 3.50 would give 50 and are pulled back to 40.
int TStatistikyNabidky::IndexKursu(double k) const
{
    // A step of zero or less would divide by zero or reverse the buckets, so 0.01 stands in for
    // it.
    const double s = KrokKurzu > 0 ? KrokKurzu : 0.01;
    double x = k - 1;
    // The 0.001 absorbs binary rounding at bucket edges. 1.15 - 1 is stored slightly under 0.15,
    // and dividing that by 0.05 would truncate to 2; with the addition it gives 3.
    if (ztext::delphiTrunc((x + 0.001) / s) > PosledniKurz)
        x = PosledniKurz * s;
    if (x + 0.001 < 0)
        x = 0;
    return int(std::clamp<long long>(ztext::delphiTrunc((x + 0.001) / s), 0, PosledniKurz));
}

// Division towards zero makes bucket 0 nearly twice as wide as the others. With step 5,
// predictions -4 to 4 fall into 0, 5 to 9 into 1 and -9 to -5 into -1.
int TStatistikyNabidky::IndexPrognozy(int p) const
{
    const int s = KrokPrognozy > 0 ? KrokPrognozy : 1;
    // The limit is computed in 64 bits because 500 times a large step could overflow an int.
    // Clamping before the division keeps the result within -500..500, the range Prognoza and
    // TipPrognozy can index.
    const long long mez = static_cast<long long>(MaxPrognoza) * s;
    const long long q = std::clamp<long long>(p, -mez, mez);
    return int(q / s);  // towards zero
}

// ---------------------------------------------------------------- labels and measures

QString PopisPrognozy(int b, int s)
{
    // Mirrors the division towards zero in IndexPrognozy, hence three cases. With step 5, bucket 0
    // reads "-4 - 4", bucket -1 reads "-9 - -5" and bucket 1 reads "5 - 9".
    if (b == 0)
        return QString::number(1 - s) + QStringLiteral(" - ") + QString::number(s - 1);
    if (b < 0)
        return QString::number((b - 1) * s + 1) + QStringLiteral(" - ") + QString::number(b * s);
    return QString::number(b * s) + QStringLiteral(" - ") + QString::number((b + 1) * s - 1);
}

// Labels a bucket that joins a prediction with its negative, so i is not negative here. With step
// 5, bucket 0 covers 0 to 4 and bucket 2 covers 10 to 14.
QString PopisPrognozyAbsolutne(int i, int s)
{
    if (i == 0)
        return QStringLiteral("a 0 - ") + QString::number(s - 1);
    return QStringLiteral("a ") + QString::number(i * s) + QStringLiteral(" - ") + QString::number((i + 1) * s - 1);
}

QString PopisKursu(int b, double s)
{
    // The last bucket also collects all higher odds, so it has no upper bound to print. With step
    // 0.05 it shows only 3.00.
    if (b >= PosledniKurz)
        return f2(b * s + 1);
    // The upper bound is one hundredth below the next bucket's start. Bucket 10 at step 0.05 runs
    // from 1.50 to 11 * 0.05 + 0.99 = 1.54.
    return f2(b * s + 1) + QStringLiteral(" - ") + f2((b + 1) * s + 0.99);
}

QString PopisKursuNavratnosti(int b, double s)
{
    if (b >= PosledniKurz)
        return f2(b * s + 1) + QStringLiteral(" -");
    return PopisKursu(b, s);
}

QString PopisObdobi(double od, double doDne)
{
    // Flooring drops the time of day, so two moments of one day give equal texts and the label
    // shrinks to a single date.
    const QString a = ztext::formatDate(std::floor(od)), b = ztext::formatDate(std::floor(doDne));
    return a == b ? a : a + QStringLiteral(" - ") + b;
}

int ProcentoOrez(int kolik, int celkem)
{
    return PercentOf(kolik, celkem);
}

int ProcentoZaokr(int kolik, int celkem)
{
    // Multiplying by 100.0 moves the calculation to double before it could overflow an int. Halves
    // go to the even neighbour: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38.
    return celkem == 0 ? 0 : int(ztext::roundHalfEven(kolik * 100.0 / celkem));
}

double ZiskVkladu(int c, int n, double S, double f)
{
    // S already excludes the returned stakes, so a won bet costs only its fee and a lost one costs
    // the stake plus the fee. With c = 2, n = 1, S = 1.5 and f = 0.1 the profit is 1.5 - 0.2 - 1.1
    // = 0.2.
    return S - c * f - (f + 1) * n;
}

QString BunkaNavratnosti(TMiraNavratnosti mira, int c, int n, double S, double f)
{
    // Leaves the cell blank instead of showing zeros, and protects the division by c + n below.
    if (c + n == 0)
        return {};
    const QString cn = QStringLiteral(" (") + QString::number(c) + QLatin1Char('/') + QString::number(n) + QLatin1Char(')');
    // For c = 2, n = 1, S = 1.5, f = 0.1 the measures give in order 0.20, "2 / 1", "67 %", "0.20
    // (2/1)" and "0.07 (2/1)".
    switch (mira) {
    case ZwrotInw:
        return f2(ZiskVkladu(c, n, S, f));
    case IloscTypow:
        return QString::number(c) + QStringLiteral(" / ") + QString::number(n);
    case Skutecznosc:
        return QString::number(ProcentoZaokr(c, c + n)) + QStringLiteral(" %");
    case ZwrotKosztow:
        return f2(ZiskVkladu(c, n, S, f)) + cn;
    case PomerKeVkladu:
        return f2(ZiskVkladu(c, n, S, f) / (c + n)) + cn;
    }
    return {};
}

QString BunkaPenez(TMiraNavratnosti mira, int c, int n, double S, double f)
{
    // Totals are shown as money even when the kind cells show counts or a success rate. Only
    // PomerKeVkladu keeps its own form, the profit per bet.
    return BunkaNavratnosti(mira == PomerKeVkladu ? PomerKeVkladu : ZwrotKosztow, c, n, S, f);
}

// ---------------------------------------------------------------- tables

namespace {
QString podilTrunc(int kolik, int celkem) { return QString::number(ProcentoOrez(kolik, celkem)) + QLatin1Char('%'); }
QString pocetSPodilem(int kolik, int celkem, bool zaokr)
{
    return QString::number(kolik) + QStringLiteral(" (") +
           QString::number(zaokr ? ProcentoZaokr(kolik, celkem) : ProcentoOrez(kolik, celkem)) + QStringLiteral("%)");
}
}  // namespace

TTabulkaUspesnosti TabulkaPrognoz(const TStatistikyNabidky& s, bool absolutne)
{
    TTabulkaUspesnosti t;
    t.Titulek = QStringLiteral("Úspěšnost prognóz");
    t.Druh = TDruhTabulky::PROG;
    t.Hlavicka = {QStringLiteral("Prognóza"), QStringLiteral("Vyšlo"), QStringLiteral("Nevyšlo"), QStringLiteral("% Vyšlo")};
    const int krok = s.KrokPrognozy > 0 ? s.KrokPrognozy : 1;
    // Skips empty buckets and pushes to Radky and Objekty in one place, so the two lists can't
    // drift apart.
    auto radek = [&](const QString& popis, int b, int ano, int ne) {
        if (ano + ne == 0)
            return;
        t.Radky.push_back({popis, QString::number(ano), QString::number(ne), podilTrunc(ano, ano + ne)});
        t.Objekty.push_back(b);
    };
    if (absolutne) {
        for (int i = 0; i <= MaxPrognoza; ++i) {
            int ano = s.TipPrognozy(i)[0], ne = s.TipPrognozy(i)[1];
            // Bucket 0 is its own negative, so adding the mirrored bucket there would count its
            // tips twice.
            if (i > 0) {
                ano += s.TipPrognozy(-i)[0];
                ne += s.TipPrognozy(-i)[1];
            }
            radek(PopisPrognozyAbsolutne(i, krok), i, ano, ne);
        }
    } else {
        for (int b = -MaxPrognoza; b <= MaxPrognoza; ++b)
            radek(PopisPrognozy(b, krok), b, s.TipPrognozy(b)[0], s.TipPrognozy(b)[1]);
    }
    return t;
}

TTabulkaUspesnosti TabulkaProgVysl(const TStatistikyNabidky& s)
{
    TTabulkaUspesnosti t;
    t.Titulek = QStringLiteral("Úspěšnost prognóz");
    t.Druh = TDruhTabulky::PROGVYSL;
    t.PevnyPravy = false;
    t.Hlavicka = {QStringLiteral("Prognóza"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"),
                  QStringLiteral("1 %"), QStringLiteral("0 %"), QStringLiteral("2 %")};
    const int krok = s.KrokPrognozy > 0 ? s.KrokPrognozy : 1;
    // Runs from the highest prediction down, the reverse of TabulkaPrognoz.
    for (int b = MaxPrognoza; b >= -MaxPrognoza; --b) {
        const int* v = s.Prognoza(b);
        const int n = v[0] + v[1] + v[2];
        if (n == 0)
            continue;
        QStringList r{PopisPrognozy(b, krok)};
        for (int i = 0; i < 3; ++i)
            r << QString::number(v[i]);
        // Each share is rounded separately, so a row need not add up to 100: three equal counts
        // give 33, 33 and 33. DataGrafu charts the first of these cells, index 4.
        for (int i = 0; i < 3; ++i)
            r << QString::number(ProcentoZaokr(v[i], n)) + QStringLiteral(" %");
        t.Radky.push_back(r);
        t.Objekty.push_back(b);
    }
    return t;
}

TTabulkaUspesnosti TabulkaVysleKurzy(const TStatistikyNabidky& s, const QString& druh)
{
    TTabulkaUspesnosti t;
    t.Titulek = QStringLiteral("Jak vychází kursy");
    t.Druh = TDruhTabulky::KURZY;
    t.PevnyPravy = false;
    t.Hlavicka = {QStringLiteral(" Kurs na tip ") + druh, QStringLiteral(" Domácí"), QStringLiteral(" Remíza"),
                  QStringLiteral(" Hosté")};
    for (int b = 0; b <= PosledniKurz; ++b) {
        const int* v = s.VysledkyKurzu[b];
        const int n = v[0] + v[1] + v[2];
        if (n == 0)
            continue;
        // The cells take the "n (p%)" form, which maPodil recognises and from which DataGrafu
        // takes the number after the parenthesis.
        t.Radky.push_back({PopisKursu(b, s.KrokKurzu), pocetSPodilem(v[0], n, false), pocetSPodilem(v[1], n, false),
                           pocetSPodilem(v[2], n, false)});
        t.Objekty.push_back(b);
    }
    return t;
}

TTabulkaUspesnosti TabulkaTipuKurzu(const TStatistikyNabidky& s, bool uzivatel)
{
    TTabulkaUspesnosti t;
    t.Titulek = uzivatel ? QStringLiteral("Jak uživatel tipuje u kursů") : QStringLiteral("Jak program tipuje u kursů");
    t.Druh = uzivatel ? TDruhTabulky::KURTIPUZ : TDruhTabulky::KURTIP;
    t.Hlavicka = {QStringLiteral(" Kurs na tip"), QStringLiteral(" Vyšlo"), QStringLiteral(" Nevyšlo"),
                  QStringLiteral(" % Vyšlo")};
    const TStatKurzu* k = uzivatel ? s.TipyUzivateleKurzu : s.TipyProgramuKurzu;
    for (int b = 0; b <= PosledniKurz; ++b) {
        const int n = k[b].Vyslo + k[b].Nevyslo;
        if (n == 0)
            continue;
        t.Radky.push_back({PopisKursu(b, s.KrokKurzu), QString::number(k[b].Vyslo), QString::number(k[b].Nevyslo),
                           podilTrunc(k[b].Vyslo, n)});
        t.Objekty.push_back(b);
    }
    return t;
}

TTabulkaUspesnosti TabulkaDatumyP(const std::vector<TObdobiTipu>& obdobi)
{
    TTabulkaUspesnosti t;
    t.Titulek = QStringLiteral("Úspěšnost tipů v čase");
    t.Druh = TDruhTabulky::CAS;
    // These seven columns matter beyond the display: TabulkaVysledkyD uses the same Druh with
    // five, and DataGrafu tells the two apart by the header's length.
    t.Hlavicka = {QStringLiteral(" Datum"), QStringLiteral(" + P"), QStringLiteral(" - P"), QStringLiteral(" % P"),
                  QStringLiteral(" + V"), QStringLiteral(" - V"), QStringLiteral(" % V")};
    for (size_t a = 0; a < obdobi.size(); ++a) {
        const TObdobiTipu& o = obdobi[a];
        if (o.PAno + o.PNe + o.VAno + o.VNe == 0)
            continue;
        // A period may have tips from only one side. The other side's share then stays blank, as
        // 0% would read as a total failure.
        auto podil = [](int ano, int ne) { return ano + ne == 0 ? QString() : podilTrunc(ano, ano + ne); };
        t.Radky.push_back({PopisObdobi(o.Od, o.Do), QString::number(o.PAno), QString::number(o.PNe), podil(o.PAno, o.PNe),
                           QString::number(o.VAno), QString::number(o.VNe), podil(o.VAno, o.VNe)});
        // Stores the index into obdobi, which differs from the row number once an empty period has
        // been skipped.
        t.Objekty.push_back(int(a));
    }
    return t;
}

TTabulkaUspesnosti TabulkaVysledkyD(const std::vector<TObdobiVysledku>& obdobi)
{
    TTabulkaUspesnosti t;
    t.Titulek = QStringLiteral("Výsledky po dnech");
    t.Druh = TDruhTabulky::CAS;
    t.Hlavicka = {QStringLiteral(" Datum"), QStringLiteral(" 1"), QStringLiteral(" 0"), QStringLiteral(" 2"),
                  QStringLiteral(" Favorit")};
    for (size_t a = 0; a < obdobi.size(); ++a) {
        const TObdobiVysledku& o = obdobi[a];
        // Results and favourites are counted separately, so either total can be zero while the
        // other is not. The row is kept if one of them has data, and the other's cells stay blank.
        const int n = o.Vyhry + o.Remizy + o.Prohry, fav = o.FavVyhral + o.FavNevyhral;
        if (n + fav == 0)
            continue;
        QStringList r{PopisObdobi(o.Od, o.Do)};
        for (int v : {o.Vyhry, o.Remizy, o.Prohry})
            r << (n == 0 ? QString() : pocetSPodilem(v, n, true));
        // Shows won out of all matches with a favourite, such as "3/5 (60%)".
        r << (fav == 0 ? QString()
                       : QString::number(o.FavVyhral) + QLatin1Char('/') + QString::number(fav) + QStringLiteral(" (") +
                             QString::number(ProcentoZaokr(o.FavVyhral, fav)) + QStringLiteral("%)"));
        t.Radky.push_back(r);
        t.Objekty.push_back(int(a));
    }
    return t;
}

// Returns a reference into s, so it is valid only as long as s lives. Neither index is checked:
// callers must pass a kind of 1 to 6 and a bucket of 0 to 40.
const TStatKurzu& StatZdroje(const TStatistikyNabidky& s, TZdrojTipu zdroj, int druh, int kurz)
{
    switch (zdroj) {
    case TipyUzivatele:
        return s.TipyUzivateleKurzuTyp[druh][kurz];
    case TipyProgramu:
        return s.TipyProgramuKurzuTyp[druh][kurz];
    default:
        return s.NavratnostKurzu[druh][kurz];
    }
}

QStringList hlavickaNavratnosti()
{
    return {QStringLiteral(" Kurs/tip"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"),
            QStringLiteral("02"),        QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("Celkem")};
}

namespace {
// The kinds' cells of one bucket and the money cell of their sums; false when no kind had tips.
bool bunkyKurzu(const TStatistikyNabidky& s, TZdrojTipu zdroj, TMiraNavratnosti mira, double f, int b,
                QStringList& r, TStatKurzu* souctyDruhu)
{
    TStatKurzu radek;
    bool nejaky = false;
    // Kinds are numbered from 1, so entry 0 of the seven-element arrays is not read. The order
    // matches the header's columns from "1" to "12".
    for (int d = 1; d <= 6; ++d) {
        const TStatKurzu& k = StatZdroje(s, zdroj, d, b);
        // The per-kind sums are optional: TabulkaNavratnosti passes an array of seven for its
        // footer, a single breakdown row passes null.
        if (souctyDruhu) {
            souctyDruhu[d].Vyslo += k.Vyslo;
            souctyDruhu[d].Nevyslo += k.Nevyslo;
            souctyDruhu[d].Zisk += k.Zisk;
        }
        radek.Vyslo += k.Vyslo;
        radek.Nevyslo += k.Nevyslo;
        radek.Zisk += k.Zisk;
        nejaky = nejaky || k.Vyslo + k.Nevyslo > 0;
        r << BunkaNavratnosti(mira, k.Vyslo, k.Nevyslo, k.Zisk, f);
    }
    // Cells are appended to r even when the result is false, so callers must discard r in that
    // case.
    r << BunkaPenez(mira, radek.Vyslo, radek.Nevyslo, radek.Zisk, f);
    return nejaky;
}
}  // namespace

TTabulkaUspesnosti TabulkaNavratnosti(const TStatistikyNabidky& s, TZdrojTipu zdroj, TMiraNavratnosti mira, double f)
{
    TTabulkaUspesnosti t;
    t.Titulek = QStringLiteral("Návratnost vkladu při jednotné sázce na zápasy samostatně");
    t.Druh = TDruhTabulky::NAVRATNOST;
    t.Hlavicka = hlavickaNavratnosti();
    t.Paticka = true;
    TStatKurzu soucty[7];
    for (int b = 0; b <= PosledniKurz; ++b) {
        QStringList r{PopisKursuNavratnosti(b, s.KrokKurzu)};
        // Passing soucty here gathers the footer's column sums in the same pass that builds the
        // rows.
        if (!bunkyKurzu(s, zdroj, mira, f, b, r, soucty))
            continue;
        t.Radky.push_back(r);
        t.Objekty.push_back(b);
    }
    QStringList celkem{QStringLiteral("Celkem")};
    TStatKurzu vse;
    for (int d = 1; d <= 6; ++d) {
        celkem << BunkaPenez(mira, soucty[d].Vyslo, soucty[d].Nevyslo, soucty[d].Zisk, f);
        vse.Vyslo += soucty[d].Vyslo;
        vse.Nevyslo += soucty[d].Nevyslo;
        vse.Zisk += soucty[d].Zisk;
    }
    celkem << BunkaPenez(mira, vse.Vyslo, vse.Nevyslo, vse.Zisk, f);
    t.Radky.push_back(celkem);
    // The footer belongs to no bucket. HintNavratnosti returns its text unchanged for -1, and
    // RadekNavratnostiKousek returns an empty row.
    t.Objekty.push_back(-1);
    return t;
}

QStringList RadekNavratnostiKousek(const TStatistikyNabidky& s, const QString& popis, int kurz, TZdrojTipu zdroj,
                                   TMiraNavratnosti mira, double f)
{
    QStringList r{popis};
    // The range test must come first, since bunkyKurzu indexes the counters with kurz unchecked.
    if (kurz < 0 || kurz > PosledniKurz || !bunkyKurzu(s, zdroj, mira, f, kurz, r, nullptr))
        return {};
    return r;
}

QString HintNavratnosti(const TStatistikyNabidky& s, TZdrojTipu zdroj, int sloupec, int kurz, const QString& text)
{
    if (kurz < 0 || kurz > PosledniKurz)
        return text;
    if (sloupec >= 1 && sloupec <= 6) {
        const TStatKurzu& k = StatZdroje(s, zdroj, sloupec, kurz);
        QString h = QString::number(k.Vyslo) + QStringLiteral("x OK / ") + QString::number(k.Nevyslo) + QStringLiteral("x KO");
        if (k.Vyslo + k.Nevyslo >= 1)
            h += QStringLiteral("\n(") + QString::number(ProcentoZaokr(k.Vyslo, k.Vyslo + k.Nevyslo)) + QStringLiteral("%)");
        return h;
    }
    if (sloupec == 7) {
        int ano = 0, ne = 0;
        for (int d = 1; d <= 6; ++d) {
            ano += s.NavratnostKurzu[d][kurz].Vyslo;
            ne += s.NavratnostKurzu[d][kurz].Nevyslo;
        }
        // The break-even odds without a fee are all bets divided by the won ones. With 4 won and 6
        // lost that is 10 / 4 = 2.50: four wins at 1.50 profit cover six lost stakes. At least one
        // win is needed to divide.
        if (ano >= 1)
            return text + QStringLiteral("\n... zisk by byl při kursu alespoň ") + f2(double(ano + ne) / ano);
    }
    return text;
}

// Needs a percent sign after the parenthesis. "3 (60%)" qualifies, but "67 %" and the money cell
// "0.20 (2/1)" do not.
bool maPodil(const QString& t)
{
    const qsizetype z = t.indexOf(QLatin1Char('('));
    return z >= 0 && t.indexOf(QLatin1Char('%'), z) > z;
}
double podilZaZavorkou(const QString& t)
{
    // Meant for texts that maPodil accepts. Without a parenthesis indexOf gives -1, so parsing
    // would start at the beginning of the text.
    return ParseDecimal(QStringView(t).mid(t.indexOf(QLatin1Char('(')) + 1));
}

double KlicRazeni(const QString& text)
{
    // The count only breaks ties between equal shares: "3 (60%)" gives 60.003 and "12 (60%)" gives
    // 60.012. From 1000 on, the count would outweigh a whole percentage point.
    if (maPodil(text))
        return podilZaZavorkou(text) + 0.001 * FirstIntInText(text);
    double x = 0;
    return ztext::tryStrToFloat(text.trimmed(), x) ? x : ParseDecimal(text);
}

bool TucnaBunka(TMiraNavratnosti mira, int sloupec, int pocetSloupcu, const QString& text)
{
    // The total column is bold under every measure. Elsewhere only a positive amount in one of the
    // three money measures is, so 0.00 stays plain.
    if (sloupec == pocetSloupcu - 1)
        return true;
    if (mira != ZwrotInw && mira != ZwrotKosztow && mira != PomerKeVkladu)
        return false;
    const QString t = text.trimmed();
    return !t.isEmpty() && !t.startsWith(u'-') && ParseDecimal(t) > 0;
}

TDataGrafu DataGrafu(TDruhTabulky druh, const QStringList& hlavicka, const std::vector<QStringList>& radky)
{
    TDataGrafu g;
    // A row shorter than expected yields an empty text instead of an index out of range.
    auto bunka = [](const QStringList& r, int i) { return i < r.size() ? r[i] : QString(); };
    switch (druh) {
    case TDruhTabulky::PROG:
    case TDruhTabulky::KURTIP:
    case TDruhTabulky::KURTIPUZ:
        g.Tituly = {druh == TDruhTabulky::PROG ? QStringLiteral("Úspěšnost při prognóze") : QStringLiteral("Úspěšnost při kursu")};
        g.Rady.resize(1);
        // The point label joins the whole row, such as "5 - 9, 60% (3 OK, 2 K.O.)", and the
        // plotted value is the share in column 3.
        for (const QStringList& r : radky)
            g.Rady[0].push_back({bunka(r, 0) + QStringLiteral(", ") + bunka(r, 3) + QStringLiteral(" (") + bunka(r, 1) +
                                     QStringLiteral(" OK, ") + bunka(r, 2) + QStringLiteral(" K.O.)"),
                                 double(LeadingNumber(bunka(r, 3)))});
        break;
    case TDruhTabulky::PROGVYSL:
        // The home-win share by prediction.
        g.Tituly = {QStringLiteral("Úspěšnost při prognóze")};
        g.Rady.resize(1);
        for (const QStringList& r : radky)
            g.Rady[0].push_back({bunka(r, 0), double(LeadingNumber(bunka(r, 4)))});
        break;
    case TDruhTabulky::KURZY:
        g.Tituly = {QStringLiteral("Výhra domácích při kursu"), QStringLiteral("Remíza při kursu"),
                    QStringLiteral("Výhra hostů při kursu")};
        g.Rady.resize(3);
        // One pass fills three series, with cells 1 to 3 of each row going to home wins, draws and
        // away wins under the same label.
        for (const QStringList& r : radky)
            for (int i = 0; i < 3; ++i)
                g.Rady[size_t(i)].push_back({bunka(r, 0), double(NumberAfterParenthesis(bunka(r, i + 1)))});
        break;
    case TDruhTabulky::CAS:
        if (hlavicka.size() >= 7) {
            g.Tituly = {QStringLiteral("Zondal"), QStringLiteral("Vy")};
            g.Rady.resize(2);
            for (const QStringList& r : radky) {
                g.Rady[0].push_back({bunka(r, 0), double(LeadingNumber(bunka(r, 3)))});
                g.Rady[1].push_back({bunka(r, 0), double(LeadingNumber(bunka(r, 6)))});
            }
        } else {
            // Results by day: the favourite's share.
            g.Tituly = {QStringLiteral("Favorit")};
            g.Rady.resize(1);
            for (const QStringList& r : radky)
                g.Rady[0].push_back({bunka(r, 0), double(NumberAfterParenthesis(bunka(r, 4)))});
        }
        break;
    // The return table has no chart, so both the titles and the series stay empty.
    case TDruhTabulky::NAVRATNOST:
        break;
    }
    return g;
}
