#pragma once
// The success of predictions and tips over the offer window's shown matches, and the return
// of a flat stake: the counters the offer window's statistics pass fills and the builders
// that turn them into rows of texts.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- counters

// Bets of one kind in one odds bucket: came true, did not, and the sum of odds - 1 over the
// ones that came true (a flat stake of 1 returns Zisk - Nevyslo).
struct TStatKurzu {
    int Vyslo = 0, Nevyslo = 0;
    double Zisk = 0;
    void Pridej(bool vyslo, double kurz)
    {
        if (vyslo) {
            ++Vyslo;
            Zisk += kurz - 1;
        } else
            ++Nevyslo;
    }
};

constexpr int PosledniKurz = 40;     // odds buckets 0..40
constexpr int MaxPrognoza = 500;     // prediction buckets -500..500

// One period of the tips over time: the program's and the user's tips that came true or not.
struct TObdobiTipu {
    double Od = 0, Do = 0;
    int PAno = 0, PNe = 0, VAno = 0, VNe = 0;
};
// One period of the results by day: home wins, draws, away wins, favourite won or not.
struct TObdobiVysledku {
    double Od = 0, Do = 0;
    int Vyhry = 0, Remizy = 0, Prohry = 0, FavVyhral = 0, FavNevyhral = 0;
};

// The statistics store of the offer window (one for the program). Tip codes 1..6 are the
// outcomes 1, 10, 0, 02, 2, 12.
struct TStatistikyNabidky {
    double KrokKurzu = 0.05;
    int KrokPrognozy = 5;
    TStatKurzu NavratnostKurzu[7][PosledniKurz + 2] = {};       // every outcome at its odds
    TStatKurzu TipyProgramuKurzu[PosledniKurz + 2] = {};
    TStatKurzu TipyProgramuKurzuTyp[7][PosledniKurz + 2] = {};
    TStatKurzu TipyUzivateleKurzu[PosledniKurz + 2] = {};
    TStatKurzu TipyUzivateleKurzuTyp[7][PosledniKurz + 2] = {};
    int VysledkyKurzu[PosledniKurz + 2][3] = {};                 // home wins, draws, away wins
    int VysledkyPrognoz[2 * MaxPrognoza + 1][3] = {};            // by prediction bucket + 500
    int TipyPrognoz[2 * MaxPrognoza + 1][2] = {};                // came true, did not
    std::vector<TObdobiTipu> ObdobiTipu;
    std::vector<TObdobiVysledku> ObdobiVysledku;

    // Empties the counters (the steps stay).
    void Vynuluj();
    // The bucket of odds k: trunc((k - 1 + 0.001) / step), held to 0..40.
    int IndexKursu(double k) const;
    // The bucket of a prediction: p held to +-500 steps, divided towards zero.
    int IndexPrognozy(int p) const;
    int* Prognoza(int bucket) { return VysledkyPrognoz[bucket + MaxPrognoza]; }
    int* TipPrognozy(int bucket) { return TipyPrognoz[bucket + MaxPrognoza]; }
    const int* Prognoza(int bucket) const { return VysledkyPrognoz[bucket + MaxPrognoza]; }
    const int* TipPrognozy(int bucket) const { return TipyPrognoz[bucket + MaxPrognoza]; }
};

// ---------------------------------------------------------------- texts of the tables

enum class TDruhTabulky { PROG, PROGVYSL, KURZY, KURTIP, KURTIPUZ, CAS, NAVRATNOST };

// Labels of the buckets.
QString PopisPrognozy(int bucket, int krok);
QString PopisPrognozyAbsolutne(int bucket, int krok);
QString PopisKursu(int bucket, double krok);               // bucket 40: its lower bound only
QString PopisKursuNavratnosti(int bucket, double krok);    // bucket 40: lower bound + " -"
// A period label: the two dates joined by " - ", or one date.
QString PopisObdobi(double od, double doDne);

// Shares: truncated and rounded (halves to even); 0 without a total.
int ProcentoOrez(int kolik, int celkem);
int ProcentoZaokr(int kolik, int celkem);

// Measures of the return table (CBNavr items in order).
enum TMiraNavratnosti { ZwrotInw, IloscTypow, Skutecznosc, ZwrotKosztow, PomerKeVkladu };
// Sources of the return table (CBTipy items in order).
enum TZdrojTipu { VsechnyTipy, TipyUzivatele, TipyProgramu };

// Profit of a flat stake with fee f (a fraction): S - c f - (f + 1) n.
double ZiskVkladu(int c, int n, double S, double f);
// One kind's cell of the return table in a measure; empty without tips.
QString BunkaNavratnosti(TMiraNavratnosti mira, int c, int n, double S, double f);
// The money cell of the totals: P "0.00" (R with "Poměr ke vkladu"), " (c/n)"; empty without tips.
QString BunkaPenez(TMiraNavratnosti mira, int c, int n, double S, double f);

// A table as texts: header, rows (the first cell the label) with their bucket or period,
// whether the last column is a fixed right column and the last row a fixed footer.
struct TTabulkaUspesnosti {
    QString Titulek;
    TDruhTabulky Druh = TDruhTabulky::PROG;
    QStringList Hlavicka;
    std::vector<QStringList> Radky;
    std::vector<int> Objekty;
    bool PevnyPravy = true;
    bool Paticka = false;
};

TTabulkaUspesnosti TabulkaPrognoz(const TStatistikyNabidky& s, bool absolutne);
TTabulkaUspesnosti TabulkaProgVysl(const TStatistikyNabidky& s);
// druh: the chosen odds kind's text ("1", "10", ... "12").
TTabulkaUspesnosti TabulkaVysleKurzy(const TStatistikyNabidky& s, const QString& druh);
TTabulkaUspesnosti TabulkaTipuKurzu(const TStatistikyNabidky& s, bool uzivatel);
TTabulkaUspesnosti TabulkaDatumyP(const std::vector<TObdobiTipu>& obdobi);
TTabulkaUspesnosti TabulkaVysledkyD(const std::vector<TObdobiVysledku>& obdobi);
// The return table with the totals row as its footer; fee f as a fraction.
TTabulkaUspesnosti TabulkaNavratnosti(const TStatistikyNabidky& s, TZdrojTipu zdroj, TMiraNavratnosti mira, double f);
// One period row of the breakdown of bucket `kurz`; empty when the bucket had no tips.
QStringList RadekNavratnostiKousek(const TStatistikyNabidky& s, const QString& popis, int kurz, TZdrojTipu zdroj,
                                   TMiraNavratnosti mira, double f);
// The (c, n, S) of a source, kind 1..6 and bucket.
const TStatKurzu& StatZdroje(const TStatistikyNabidky& s, TZdrojTipu zdroj, int druh, int kurz);
// The hint of a return-table cell (kind column 1..6, total column 7) of bucket `kurz`.
QString HintNavratnosti(const TStatistikyNabidky& s, TZdrojTipu zdroj, int sloupec, int kurz, const QString& text);

// The header of the return table.
QStringList hlavickaNavratnosti();
// A count-and-share text "n (p%)" and its share.
bool maPodil(const QString& t);
double podilZaZavorkou(const QString& t);

// The sort key of a cell: the share of a count-and-share text plus 0.001 × the count, else
// the text as a decimal number. Keys within 0.0001 are equal.
double KlicRazeni(const QString& text);
// Bold data text of the return table.
bool TucnaBunka(TMiraNavratnosti mira, int sloupec, int pocetSloupcu, const QString& text);

// Chart data of a table: series titles and one (label, value) list per active series.
struct TDataGrafu {
    QStringList Tituly;
    std::vector<std::vector<std::pair<QString, double>>> Rady;
};
TDataGrafu DataGrafu(TDruhTabulky druh, const QStringList& hlavicka, const std::vector<QStringList>& radky);
