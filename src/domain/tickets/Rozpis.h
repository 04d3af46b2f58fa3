#pragma once
// The system sheet of a catalogue-system ticket without its window: the ticket's items grouped
// into numbered places, the chosen catalogue system's columns over them, a stake per column
// kept in `rv`, the totals written back to the ticket, the error analysis over every choice of
// wrong places and the won columns. The ticket evaluation uses it headless; the sheet window
// shows what it holds and sends every edit through it.
#include "domain/tickets/TicketEvaluation.h"
#include "store/DataVse.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class Session;

// The places a column contains, as a bit set over places 1..128 (bit i-1 for place i).
struct TMaskaMist {
    std::array<std::uint64_t, 2> b{};
    void nastav(int misto) { b[(misto - 1) >> 6] |= std::uint64_t(1) << ((misto - 1) & 63); }
    void zrus(int misto) { b[(misto - 1) >> 6] &= ~(std::uint64_t(1) << ((misto - 1) & 63)); }
    bool ma(int misto) const { return (b[(misto - 1) >> 6] >> ((misto - 1) & 63)) & 1; }
    bool prazdna() const { return (b[0] | b[1]) == 0; }
    // Every place of this set is in `spravna`.
    bool vsechnaV(const TMaskaMist& spravna) const
    {
        return ((b[0] & ~spravna.b[0]) | (b[1] & ~spravna.b[1])) == 0;
    }
};

// An amount by a FormatFloat pattern as the sheet shows it: the pattern's literal blanks
// before the first digit dropped ("- 40" is "-40", " 280" is "280"), and a zero that the
// pattern leaves blank shown as "0".
QString CastkaRozpisu(const QString& vzor, double x);

// The most places a sheet holds: markers run "01".."98", "99" marks the constant items.
inline constexpr int MaxMistRozpisu = 98;

// One place: the items of one marker.
struct TMistoRozpisu {
    QString Text;      // "Home-Away / \r Home-Away"
    QString Tipy;      // the items' tips joined by ",", at most 15 characters
    double K = 1.0;    // product of the items' odds
    int Stav = -1;     // 2 lost, 1 won, 0 open, -1 no items
    int Vyslo = 0, Nevyslo = 0, ZbyvaHrajeSe = 0, Zbyva = 0;  // items per state: A, N, 1/2, empty
    int Pouzito = 0;   // how many columns contain it
};

// One column of the system.
struct TSloupecRozpisu {
    TMaskaMist Mista;
    double Kurs = 0;        // odds shown in the header (0: an empty column of a lost system)
    QString KursText;       // "0.00", empty when the column has no odds
    QString Vklad;          // the stake cell as shown ("#.##"), empty: no stake
    int SK = 0;             // bookmaker the column is placed at, 0 none
    double KursSK = 0;      // the column's odds there
    QString KancelarSK;     // its name
};

// A row of the error analysis: "Chyb", "Zisk", "Tiketů", "Shrnutí".
struct TRadekAnalyzy {
    QString Chyb, Zisk, Tiketu, Shrnuti;
};

// The column filter of the sheet window.
enum class TFiltrSloupcu { Vsechny, Vyhravajici, Cekajici, SPoslednim, Prohravajici };

// An entry of the system choice: systems of the catalogue with the sheet's number of places.
struct TNabidkaRozpisu {
    int Kod = 0;
    QString Text;
};

class TRozpisModel : public TRozpisVypocet {
public:
    explicit TRozpisModel(Session& S);

    Session& S;
    // The stake a column gets while `rv` holds none (the window's stake edit).
    double Vkl = 10.0;

    // What the last load found.
    bool Nalezen = false;       // the ticket exists
    int Kancelar = 0, RK = 0, KolikNevyslo = 0;
    double MP = 0, A1 = 0, DatumPodani = 0;
    QString NazevKancelare;
    std::vector<TMistoRozpisu> Mista;     // places 1..P at [0..P-1]
    std::vector<TSloupecRozpisu> Sloupce; // system columns 1..n at [0..n-1]
    double KKonst = 1.0;                  // product of the constant items' odds
    bool SystemNacten = false;            // RK names a system of the catalogue
    bool Paticky = false;                 // some column is placed at a bookmaker
    int Chyb = 0;                         // lost places
    QString Bil, SBil, LTipu, Poplatek;   // labels of the totals
    QString Zprava;                       // what the window must tell after the last operation

    int P() const { return static_cast<int>(Mista.size()); }

    // Loads the sheet of CisloTiketu: the places (markers renumbered 1..P and stored), the
    // chosen system's columns, the stakes from `rv`; then the totals and their write-back.
    void Nacti() override;
    // Stores the stakes (Sloupce[].Vklad) and placements of all columns into `rv`, then loads
    // the sheet again. A row that cannot be stored is reported in Zprava.
    void Spocitat();
    // The totals and, with a system chosen, their write-back to the ticket.
    void SpoctiSouhrn();

    // The system choice for this number of places, in the catalogue's order.
    std::vector<TNabidkaRozpisu> NactiNabidkuRozpisu() const;
    QString PopisRozpisu(int kod) const;
    // Another system for the ticket: stores RK, loads, and stores the stakes of the new layout.
    void ZmenRozpis(int kod);

    // ---- editing ----
    // A stake for column `sloupec` (1-based) as typed; then stores all stakes.
    void NastavVklad(int sloupec, const QString& text);
    // Every column gets the stake `vklad`.
    void NastavVsechnyVklady(double vklad);
    // The place's items take the toggled state of its first item ("A"<->"N", "1"<->"0").
    void PrepniStav(int misto);
    // Moves every item of place `od` to place `kam` (markers as text).
    void PrecislujMisto(int od, int kam);
    void MistoDolu(int misto);
    void MistoNahoru(int misto);
    // A dragged place dropped on place `cil`: the two swap. False when refused.
    bool Presun(int odkud, int cil);

    // ---- display ----
    bool Zobrazen(int sloupec, TFiltrSloupcu filtr) const;  // sloupec 1-based
    bool Prohrava(int sloupec) const;                     // a place of it is lost
    QString HintSloupce(int sloupec) const;
    QString Vyhra(int sloupec) const;  // odds x stake as the bookmaker shows it

    // ---- analysis ----
    // Profit of the sheet when exactly the places in `spravna` are correct; `pocet` the
    // number of winning columns.
    double VyhodnotScenar(const TMaskaMist& spravna, int& pocet) const;
    // The error analysis; `zruseno` is asked now and then and stops it (the rows so far stay).
    std::vector<TRadekAnalyzy> AnalyzaChyb(const std::function<bool()>& zruseno = {}) const;
    // The won columns: rows of "Tiket", "Zápas", "Tip", an empty row between columns.
    std::vector<QStringList> NactiUhodnute() const;

    // The per-column amounts the analysis uses, prepared once per run.
    struct TScenarSloupec {
        TMaskaMist Mista;
        double Vyhra = 0;   // R(PolskyTiket x v x odds) - R((MP + 1.05) x v)
        double Ztrata = 0;  // R((MP + 1.05) x v)
    };
    std::vector<TScenarSloupec> PripravScenare() const;

private:
    struct TPolozkaRozpisu {
        int Kod = 0;
        bool Konstanta = false;
        QString Znacka, Domaci, Hoste, Tip, Stav;
        double Kurs = 0;
    };
    bool nactiTiket();
    std::vector<TPolozkaRozpisu> nactiPolozky();
    void ulozZnacku(int kodPolozky, const QString& znacka);
    void ProjdiChyby(const std::vector<TScenarSloupec>& sl, int a, int d, int e, TMaskaMist& spravna, double& minZ,
                     double& maxZ, int& minP, int& maxP, const std::function<bool()>& zruseno, long long& kroku,
                     bool& stop) const;
    double R(double x) const;
    double kursSloupce(const TSloupecRozpisu& s) const;
    bool halves_ = false;
};

// The recount service the evaluation of all tickets calls for every system ticket: a
// catalogue-system ticket (kind 9) goes to the sheet, every other kind to the combinator.
class TSystemovyVypocet : public TKombinatorVypocet {
public:
    TSystemovyVypocet(Session& S, TKombinatorVypocet* kombinator, TRozpisVypocet* katalog)
        : S(S), Kombinator(kombinator), Katalog(katalog) {}
    Session& S;
    TKombinatorVypocet* Kombinator;
    TRozpisVypocet* Katalog;
    void Nacti() override;
    void Spocti() override;

private:
    bool katalog_ = false;
};
