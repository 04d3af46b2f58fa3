#pragma once
// The combinator without its window: a system ticket (combinator, MaxiKombi, sheet, Šift,
// Superšift, Falc) split into its bets, their states and wins, the totals, the write-back of
// the ticket's stake and profit, the error analysis and the placing of the bets one by one.
// The ticket and its items are read once per run into arrays; the enumeration walks them
// without queries and builds row texts only when a sink is given.
#include "store/DataVse.h"
#include "store/Odds.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class Session;

// One item of the ticket as the generator uses it, in the order of the index "ITiket".
struct TKombinatorPolozka {
    int Kod = 0;      // KODUDALOSTI
    int Zapas = 0;    // KODZAPASU
    int KodD = 0;
    int TypSazky = 0;
    int OdAko = 0;
    bool Konstanta = false;
    double Kurs = 0, Datum = 0;
    QString Domaci, Hoste, Tip, Stav, Oznaceni, Cislo;
    // Derived when loaded.
    bool Rozhodnuto = false;  // the state is not empty
    bool Vyhra = false;       // won or open ("A", "1" or empty)
    int ZapasIdx = -1;        // dense index of the match among the ticket's items; -1 no match
    int Aku = 0;              // smallest accumulator the bookmaker allows for its event
    int Udalost = -1;         // index of its event in the error analysis (-1 none)
    QString Popis;            // label of an element found at this item
    QString Tymy;             // DOMACI-HOSTE (TIP)
    QString KodOdeslani, RadekOdeslani;  // bet identifier + "@", and the item's line (sending)
};

// The ticket record's fields the combinator reads.
struct TKombinatorTiket {
    int Kod = 0, Kancelar = 0, TypTiketu = 0, VVklad = 0, KolikT = 0;
    double Kurs = 0, Zisk = 0, Bonifikace = 0, NVklad = 0, MP = 0;
    std::array<double, 17> A{};  // A[1]..A[16]
};

// A row of the bet list: the state ("A", "N", "?", or empty for a separator) and the text.
struct TKombinatorRadek {
    QString Stav, Text;
};

// The totals' texts (labels VkladCelkem ... CelkovyZisk of the window).
struct TKombinatorSouhrn {
    QString VkladCelkem, MaxZisk, MaxZiskZ, MaxK, SkutVyhra, CelkovyZisk;
};

// One bet handed to the placement at the bookmaker's site.
struct TKombinatorOdeslani {
    QString Kancelar;  // bookmaker name
    QString Kody;      // bet identifiers, each followed by "@"
    QString Radky;     // one line per item, each ended by a carriage return
    double Vklad = 0, Kurs = 0;
    int Cislo = 0;     // the bet's number in the list
    QString Popisek;   // caption for the placement's window when placed
};

class TKombinatorModel : public TKombinatorVypocet {
public:
    explicit TKombinatorModel(Session& s);

    // TKombinatorVypocet, for the evaluations: Nacti only forgets the last run, Spocti
    // generates the variant of the flags and writes the stake and the profit back.
    void Nacti() override;
    void Spocti() override;

    // ---- options, the window's controls
    bool HledatPodpurne = true;  // items of one match never share a bet
    bool NazvyTymu = false;      // labels by team names
    double PolskyTiket = 1.0;    // the ticket window's win factor

    // Where the rows go; nullptr: no texts are built.
    std::vector<TKombinatorRadek>* Radky = nullptr;

    // The shared cancel box: its flag, and a pass over pending window messages (every 500
    // elements tried and after each level). Outside the test mode a run clears the flag first.
    bool* Zruseno = nullptr;
    std::function<void()> Zpracuj;

    // ---- state of the last run (the window's fields)
    TKombinatorTiket Tiket;
    std::vector<TKombinatorPolozka> Polozky;
    bool Nalezen = false;  // the ticket exists
    bool DelamTest = false;
    bool VsechnyOdehrany = true;
    double KursKonstant = 1.0;
    QString KonstantyVysly;
    QString KonstKodSynot, KonstVratKodTXT;
    double VkladAKO = 0, CelkovyVklad = 0, MaxVyhra = 0, MinVyhra = 0, SkutecnaVyhra = 0;
    double TestovanaVyhra = 0;
    int PocetVyslych = 0;
    int PocetPrvku = 0;                  // elements n of the last combinator run
    std::array<int, 17> PocetNaUrovni{};  // bets made per level 1..16
    long long poc = 0;                   // elements tried
    double RVklad = 10;                  // stake of the sheet, Šift and Falc (of a šift pair in Superšift)

    // ---- sending bet by bet
    bool DelamDoSynotu = false, ByloOK = true;
    int CelkemTiketu = 0, PrvniTiket = 1, KolikPoslat = 100;
    QString NazevKancelare;  // bookmaker name of the ticket, read on load
    // Places one bet; true when placed. Unset: nothing is placed.
    std::function<bool(const TKombinatorOdeslani&)> Umisti;
    int NeodeslanyTiket = 0;  // bet whose placement failed in the last run (0 none)
    static QString ZpravaNeodeslano(int cislo);
    static bool JeFortuna(const QString& kancelar);
    static QString ZemeFortuny(const QString& kancelar);  // " SK", " HR", " PL" or empty

    // ---- steps
    // Reads the ticket and its items; false when the ticket no longer exists.
    bool OtevriTiket();
    // The variant of the flags (Falc, Rozpis, Sift, SuperSift, otherwise the combinator),
    // with the totals and the write-back outside the test mode.
    void Generuj();
    void GenerujKombinace(bool nacist = true);
    void GenerujRozpis();
    void GenerujSift();
    void GenerujSuperSift();
    void GenerujFalc();
    double VyhraSiftu(bool A, bool B, double kA, double kB, double S) const;
    // Bets of the ticked levels over n elements, without rows or totals.
    int PocetKombinaci(int n);
    // Writes stake, odds 0 and profit into the ticket, in one transaction.
    void UlozVysledek();
    TKombinatorSouhrn Souhrn() const;
    double Zaokrouhli(double castka) const { return RoundAmount(pulky_, castka); }
    // Whether labels show group marks (kinds 2, 5, 8 and 9, as the ticket window does).
    bool UkazujeOznaceni() const;

    // ---- error analysis
    struct TTestUdalost {
        QString Klic;
        double Kurz = 1.0;
        bool Konstanta = false;
    };
    std::vector<TTestUdalost> TestUdalosti;
    std::vector<char> TestVysla;  // simulated outcome per event
    int JePocetUdalosti = 0, MinVyslo = 0, MaxVyslo = 0;
    double MinZisk = 0, IMaxZisk = 0;
    int NactiUdalosti();
    void TestujChyby(int e, const std::vector<int>& nejvyssi, const std::vector<int>& nejnizsi);
    void TestujVysledek(double& vysledek, int& vyslo);
    // The rows of the analysis grid below its header (four columns each).
    std::vector<QStringList> AnalyzaChyb();

private:
    struct TPrvek;
    Session& S;
    bool pulky_ = false;       // the bookmaker rounds to halves
    bool ukazOznaceni_ = false;
    bool akuNacteno_ = false;
    bool odeslaniNacteno_ = false;
    int zapasu_ = 0;           // distinct matches among the items
    int cisloSazky_ = 0;       // bets made in this run (row numbers)
    int uroven_ = 0;
    int pocetSazek_ = 0;       // bets of the level being generated
    bool jenPocet_ = false;    // counting without totals
    bool bezZnacek_ = false;   // the items read as if their group marks were cleared
    std::vector<int> uzito_;   // per match: items of the bet on it
    std::vector<int> nekonstantnich_;  // elements that can start from each index on (one more entry)
    std::vector<int> cesta_;   // first item of each chosen element
    std::vector<int> cestaKonec_;  // last item of each chosen element
    std::vector<TKombinatorRadek> radkyTest_;

    // The common start of the sheet, Šift and Falc: totals cleared, the ticket read, the stake.
    bool zacniSystem();
    bool zastaveno() const { return !jenPocet_ && Zruseno && *Zruseno; }
    void zpracuj();
    void nactiAku();
    void spoctiKandidaty();
    void nactiOdeslani();
    bool dalsiPrvek(int od, int zbyva, int polozekVSazce, TPrvek& p);
    void generujAKO(int zbyva, double K, int od, bool vyslo, bool rozhodnuto, int polozek);
    void sazka(double K, bool vyslo, bool rozhodnuto);
    void odesli(double K);
    QString popisSazky() const;
    void radek(const QString& stav, const QString& text);
    QString popisPolozky(const TKombinatorPolozka& p) const;
    void rozepisUdalosti(const QString& predchozi, const QString& text, double vklad, bool rozhodnuto,
                         double kurs, bool vyslo);
};
