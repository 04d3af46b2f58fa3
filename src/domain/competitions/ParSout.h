#pragma once
// The settings of a season as the parameters dialog edits them, read from and written to the
// season row, and the starting strengths of a season's teams.
#include <QString>
#include <array>

class Session;
namespace zdb { class Table; }

class TParametrySezony {
public:
    // One entry per setting, named by its change flag; the value is an int (Booleans 0 / 1).
    enum TNastaveni {
        ZRok, ZSezona, ZPovrch, ZDotace, ZUroven, ZNeukazat, ZViceRoku, ZZvyraznit,
        ZDatumy, ZKola, ZZapasy, ZSety, ZProdlouzeni, ZPenalty, ZRemiza, ZProdlRem, ZPPNP, ZPPO,
        ZProstredi, ZVickrat, ZPlayOff, ZJenPlayOff, ZPohar,
        ZBodV, ZBodVP, ZBodVNP, ZBodR, ZBodPP, ZBodP, ZBodVol, ZBodSvyc,
        ZPuvS, ZTipovat, ZDvojTip, ZJenDvojTip, ZNastTip,
        ZVit, ZUEFA, ZBaraz, ZSestup,
        ZPoradi,      // the tie-break order (value: the packed codes of the numbered items)
        ZRozhoduje,   // a click in the list: covers the same setting as ZPoradi
        ZVzajVenku, ZKolVSez, ZKolVCasti, ZDobaZap, ZCastZap, ZDelkaZap,
        ZRozhodci, Z2Rozhodci, ZDivaci, ZPolocasy, ZHOdnoceni, ZCas,
        ZHraci, ZStrelci, ZAsist, ZSestavy, ZVylouceni, ZTabHracu, ZHodnZap, ZCasG, ZNaVter,
        ZAkce, ZHodnHracu, ZHodnSport,
        ZPocet
    };

    // The tie-break criteria in the list's order, with their codes.
    static constexpr int PocetKriterii = 4;
    static const std::array<int, PocetKriterii> KodKriteria;    // 2, 4, 3, 1
    static const std::array<const char*, PocetKriterii> TextKriteria;

    std::array<int, ZPocet> V{};
    std::array<bool, ZPocet> Z{};
    QString CasZac;                               // "h:nn", empty when none (flag ZCas)
    std::array<int, PocetKriterii> Pozice{};      // 1-4, 0 without a position (flag ZPoradi)
    int Vazba = 0;                                // JeKval bits 0-1: 0 none, 1 QKval, 2 QHlav
    int QSout = 0;                                // SoutKval
    int Sport = 0;                                // KodSport, for the points scheme

    // Reads the current row; every flag cleared except ZZvyraznit.
    void Nacti(zdb::Table& souteze);
    // Writes into the current row (already in edit state) every setting whose value differs
    // from the row's own, or with `jenZmenene` only the flagged ones; the link (Vazba, QSout)
    // only without `jenZmenene`. Returns an error text and writes nothing when the points
    // scheme cannot be stored for that row.
    QString Zapis(zdb::Table& souteze, bool jenZmenene) const;
    // The points scheme as it would be stored, or an error text when it cannot be.
    QString ChybaBodu() const;

    // A control changed: the value, its flag and the dependent settings.
    void Nastav(TNastaveni n, int value);
    bool operator()(TNastaveni n) const { return V[n] != 0; }

    // Gives criterion i (0-3 in the list's order) position p (1-4; 5 = none), pushing an item
    // holding p one place down, in a chain.
    void DejPozici(int i, int p);
    int ZabalenePoradi() const;     // the codes of the items numbered 1, 2, ... up to the first gap
    void NactiPoradi(int hodnoceni);
    QString TextPolozky(int i) const;   // "N - text" or the text alone

private:
    void posun(int i, int p);
};

// The starting strengths of the season's teams: zeros, or ("S") the previous year's final
// strengths of the same league and competition (0 for a team not found there). Nothing for a
// tennis season, nor for "S" without a previous season.
void ZapisPuvodniSilu(Session& S, int soutez);
