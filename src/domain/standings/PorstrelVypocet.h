#pragma once
// The players tables computation: what each player (and each team) did in a season or in all
// seasons of a competition from a year on, counted in memory from the line-ups, goals,
// sendings-off and rating values. No widgets: the players tables window fills the settings,
// runs the passes and shows the lists.
#include "store/Lookups.h"
#include "store/Progress.h"
#include "store/SortList.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

inline constexpr int MaxDelekTrestu = 20;   // distinct sendings-off lengths with a column
inline constexpr int MaxDruhuHodnoceni = 20;  // rating kinds counted side by side

// One player's (or, in the teams list, one team's) figures. Key: `Kod`.
struct TStrelecSezn : TSortList {
    int32_t Kod = 0;         // player code; a per-club twin has -n
    int32_t Zeme = 0;        // nationality code
    int32_t KodHrace = 0;
    int32_t CisloKlubu = 0;  // club of the latest counted row
    int32_t Klubu = 0;
    int32_t DalsiKod = 0;    // key of the next per-club twin, 0 none
    int32_t DelkyTr[MaxDelekTrestu] = {};
    int32_t MinutNaGol = 0;
    int32_t Dostal = 0;
    int32_t ZCiste = 0;
    int32_t PenaltDal = 0;
    int32_t PenaltNedal = 0;
    int32_t PenaltProti = 0;
    int32_t Presilovek = 0;
    int32_t Oslabeni = 0;
    int32_t DoPrazdne = 0;
    int32_t Golu = 0;
    int32_t Asistenci = 0;
    int32_t Bodu = 0;
    int32_t Vitezne = 0;
    int32_t SoucZnamek = 0;
    int32_t PocZnamek = 0;
    double SoucPrumZnamka = 0;
    double PrumZnamka = 0;
    bool KlubZeSestav = false;
    bool ZKMinule = false;
    bool CKMinule = false;
    bool Zobrazen = false;
    int32_t ZapasZK = 0;
    int32_t ZapasCK = 0;
    int32_t KodSest = 0;
    int32_t Zlutych = 0;
    int32_t Cervenych = 0;
    int32_t Hral = 0;
    int32_t HralVKole = 0, HrajeTed = 0;
    int32_t Nedostal = 0;     // event time code
    int32_t MaxNedostal = 0;  // event time code
    double TabHodn = 0;
    int32_t PocTabHodn = 0;
    double ViceHodn[MaxDruhuHodnoceni] = {};
    bool ViceHodnR[MaxDruhuHodnoceni] = {};
    int32_t PocViceHodn = 0;
    int32_t MinTrestu = 0;
    int32_t PTrestu = 0;
    bool VzdyMinuty = true;
    int32_t Minut = 0;
    double Prumer = 0;
    TShortString<255> Hrac;
    TShortString<255> Tisknout;
    TShortString<255> Kmenove;
    int32_t KmenoveID = 0;
    int32_t TXTPost = 0;
    uint8_t z_z[8] = {};

    TStrelecSezn() { Define(&Kod, &Zeme, &z_z); }

    // Loads the record of a key into the fields (a hash of slots spares the ordered search
    // on every counted row); false when there is none.
    bool Jdi(int key);
    // Writes the fields back into the record they were loaded from, or adds them as a new one.
    void Zapis();
    // A new record of the key with every counter zero and VzdyMinuty set.
    void Novy(int key);
    void Vyprazdni();

private:
    std::unordered_map<int, int> sloty_;
    int slot_ = -1;
};

// The display order: one entry per listed record; the key text sorts the entries.
struct TRazeno : TSortList {
    TShortString<127> TXT;
    int32_t Kod = 0;     // KodHrace of the listed record
    int32_t KodPom = 0;  // key of the listed record
    uint8_t z_z[8] = {};
    TRazeno() { Define(&TXT, &Kod, &z_z); }
};

// The last match walked for each team during the line-up pass.
struct TPoslZapasyTymu {
    int KodTymu = 0;
    int KodZapasu = 0;
};

enum class TPohledStrelcu { Body, Brankari, Vylouceni, Tymy, Hodnoceni };

// The window's choices the computation reads.
struct TNastaveniStrelcu {
    int Soutez = 0;          // the main window's season
    bool ZaKlub = false;     // one record per player and club
    bool HistTab = false;    // all seasons of the competition from OdRoku
    int OdRoku = 1999;
    int PlayOff = 0;         // 0 all, 1 regular part only, 2 play-off only
    bool ZeVsech = true;     // all dates; else OdKdy..DoKdy
    double OdKdy = 0, DoKdy = 0;
    int DruhHodnoceni = 0;   // rating kind (Hodn.Kod) of the ratings view; 0 the first
    bool PodlePrumeru = false;  // ratings sorted by their average
    TPohledStrelcu Pohled = TPohledStrelcu::Body;
    QString SloupecRazeni;   // header of the sort column
    bool RazeniPodleJmena = false;  // the sort column is the name column
    int CisloSloupceRazeni = 0;     // grid column of the sort column (sendings-off lengths)
};

// Thrown inside a pass when the user stopped it in the progress window.
struct TPreruseno {};

class Session;

class TPorstrel {
public:
    explicit TPorstrel(Session& S);

    Session& S;  // whose data the lists are computed from
    TNastaveniStrelcu N;
    IProgress* Prubeh = nullptr;  // none: no progress shown
    // The error of a pass, told to the window that started it (it shows the box).
    std::function<void(const QString&)> Chyba;
    QString PosledniChyba;  // the last error of a pass, also without a listener

    TStrelecSezn Hraci;  // the players list
    TStrelecSezn Tymy;   // the teams list
    TRazeno Razeni;

    // ---- state (fields of the original window) ----
    int CisloTymu = 0;
    int KolikDvoj = 0;
    bool JsouGoly = false;
    int MinSoutez = -1;
    double OdKdyPlayOff = -1.0;
    int MinPL = -1;
    bool JePlayOff = false;
    bool BylySestavy = false, BylaAsistence = false, BylaPresilovka = false, ByloOslabeni = false;
    bool BylaPenalta = false, Karty = false;
    bool Hokej = false, Fotbal = false;
    bool JeHodnoceni = false;
    bool SBrankari = false;
    int CZlutych = 0, CCervenych = 0;
    int RuznychTrestu = 0;
    int DelkyTrestu[MaxDelekTrestu] = {};
    bool JeReal = false, HodnVzest = false;
    int IDStrel = -1, IDObdr = -1, IDMinut = -1;
    bool UspesnostZasahu = false, GoluNaZapas = false;
    bool Pryc = false;
    int SportSezony = 0;
    int Liga = 0, Sout = 0, Sezona = 0, CoZadat = 0, Det = 0;
    QString NazevSouteze;
    bool BrankarskyDruh = false;  // the chosen rating kind is a goalkeepers' one
    // Rating kinds of the season's players tables (name, Hodn.Kod).
    TCodedList DruhyHodnoceni;
    int VybranyDruh = -1;  // index into DruhyHodnoceni, -1 none

    // ---- passes ----
    // Reads the season's sport, flags and sport names (Hokej, Fotbal, JeHodnoceni, JePlayOff).
    void NactiSezonu();
    void SpoctiBody();
    bool ProjdiSestavy();
    bool SpoctiStrelce();
    bool SpoctiBrankare();
    void SpoctiTresty();
    void NactiDruhyHodnoceni();
    void SpoctiHodnoceni(int SKod, int Index, bool Vynulovat);
    void SpoctiVybraneHodnoceni();
    void SpoctiVsechnaHodnoceni();
    void SpoctiPocetZapasuHodnoceni(int SKod, int Co);
    void NajdiZacatekPlayOff();
    void VymazSeznamy();
    void SeradHrace();
    void SeradTymy();

    // ---- records ----
    bool NajdiHrace(int Kod);
    bool NajdiTym(int Kod);
    void ZapamatujZapasTymu(int Tym, int Zapas);
    int PosledniZapasTymu(int Tym) const;
    void UvolniZapasyTymu() { PoslZapasy.clear(); }
    std::vector<TPoslZapasyTymu> PoslZapasy;

    // Season codes the passes count (the current one, or the all-time range).
    std::vector<int> SezonyVypoctu() const;
    // Whether a row of that date passes the play-off and date limits.
    bool RadekPlati(double Datum) const;
    // The goals header: "Bodů" for sport code 300, else "Gólů".
    QString ZGol() const { return SportSezony == 300 ? QStringLiteral("Bodů") : QStringLiteral("Gólů"); }
    // The primary and secondary number of a record's display key under the sort column.
    std::pair<uint32_t, uint32_t> KlicRazeni(const TStrelecSezn& r) const;
    // Goals conceded by a team in a match between two minutes, with the times without
    // conceding updated: the answer of TData::PocetGoluDostTym from goals read once per pass.
    int GoluDostal(int Zapas, int Tym, int OdMin, int DoMin, int& TedNed, int& MaxNed, bool& Vyhral) const;

private:
    struct TInfoHrace {
        QString Jmeno;
        int Zeme = 0, Post = 0;
        QString Zkratka;
    };
    struct TZapasGoly {
        int KD = 0, KH = 0, GD = 0, GH = 0;
        double Datum = 0;
        bool Odehrano = false;
        // Timed goal rows of the match in time order: team, time code, kind.
        struct Gol { int Tym, Cas, Jak; };
        std::vector<Gol> Goly;
    };
    void nactiZapasy(bool sGoly);
    const TZapasGoly* zapas(int kod) const;
    bool golyZapasu(int kod, int& KD, int& KH, int& GD, int& GH) const;
    const TInfoHrace& infoHrace(int kod);
    void novyHrac(int key, int kod);
    void klubovyText(TStrelecSezn& r, int tym);
    void pridejZnamku(TStrelecSezn& r, int karty) const;
    void kartyAZnamka(TStrelecSezn& h, int zapas, int zlute, bool cervena, int karty);
    void pridejSestavu(int hrac, int tym, int zapas, int kod, int karty, int cas, int zlute, bool cervena);
    void pridejBrankare(int hrac, int tym, int zapas, int kod, int karty, int cas);
    bool pridejGol(int hrac, bool vlastni);
    void pridejAsistenci(int hrac);
    void pridejTrest(int hrac, int doba);
    void chyba(const QString& text);
    bool pruchod(const QString& zprava, const std::function<void()>& f);
    void zaHrace(const std::function<void(TStrelecSezn&)>& f);
    void serad(TStrelecSezn& seznam, bool sKlubem);
    QString jmenoTymu(int kod);
    QString podminkaSezon(QVariantList& params) const;
    void prubehTexty(const QString& co, int max);
    void krok(int i, int kazdych);
    int delkaZapasu() const;

    std::unordered_map<int, TZapasGoly> zapasy_;
    QHash<int, QString> jmenaTymu_;
    std::unordered_map<int, TInfoHrace> hraci_;
};

// The minutes of a line-up row: came on and left (high and low byte of SESTAVY.Cas).
int MinutaPrichodu(int cas);
int MinutaOdchodu(int cas);
// Yellow cards of a line-up row: 2 for two yellows, else 1 for a yellow card.
int PocetZlutych(int karty);
