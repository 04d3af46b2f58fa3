#pragma once
// The knock-out bracket of one competition: the entries of a round built from the play-off
// matches of the match buffer, the rule of who came through a tie, the stored seeding
// (placement and seed mark in Tymy.DB) and the bracket positions written for the standings.
#include <QString>
#include <array>
#include <optional>
#include <vector>

class Session;

// One team's entry of one round (its tie summed over the matches met).
struct TVyslTymu {
    int KodTymu = 0;
    int Souper = 0;
    int KZap = 0;  // first match of the tie met
    int Vyher = 0, Proher = 0, Remiz = 0;
    int Dali = 0, Dostali = 0;
    int DaliVenku = 0, DostaliDoma = 0;
    QString Sety;  // at most 45 characters
    bool Vyhrali = false;
    bool Odehrano = false;
    bool Prodlouzeni = false;
    bool VyhraVPoznamce = false;
    bool MensiKod = false;
    double Datum = 0;
};

// More wins; or as many and more goals; or those equal too and more goals away than conceded at home.
bool Postoupil(const TVyslTymu& e);
// The right-most column's fuller rule: also a tie all level goes by the note, and without a
// note deciding it for either side to the smaller code.
bool BranoVpravo(const std::vector<TVyslTymu>& kolo, const TVyslTymu& e);

// Stored placement value a (value - 1000) -> first-round slot.
int PoziceNasazeni(int a);
// First-round slot -> stored placement value.
int HodnotaNasazeni(int slot);
// The seed mark of an answer to "Nasazení hráče": empty 0, a whole number itself, q/w/l the
// qualifier, wild card and lucky loser marks, else 0; nothing for a negative number.
std::optional<int> NasazeniZOdpovedi(const QString& odpoved);
// Writes the placement (VychSilaV and KoncSilaV) or the seed mark (VychSilaD) of a team's
// row of a season; false when the row is missing.
bool ZapisUmisteni(Session& S, int soutez, int tym, int slot);
bool ZapisNasazeni(Session& S, int soutez, int tym, int znacka);

// Column value of Pavouk for a cell drawn with round code r (-99 the winner).
int HodnotaPavouka(int r, bool nasazeni);

constexpr int PocetSlotu = 1025;

// The model both drawing modes work on: what the window knew of its competition and the
// match buffer's round chains.
class TPavoukModel {
public:
    explicit TPavoukModel(Session& s) : S(s) {}
    Session& S;

    int PKodSouteze = 0;
    int PSport = 0;
    int PDelkaSouteze = 0;
    bool PZapsanPavouk = false;
    int Cast = 0;  // part shown, 0 whole competition
    // The name options the teams buffer was last loaded with by this model.
    int NactenoSoutez = -1;
    bool NactenoNar = false, NactenoPar = false;

    // Per round of the match buffer.
    bool JeKoloPlayOff(int kolo) const;
    bool NactiKolo(int kolo);
    int PocetVKole(int kolo);
    bool NajdiTym(int kod);  // cursor Ted on the entry, or -1
    void ZrusSeznam() { Seznam.clear(); Ted = -1; }

    std::vector<TVyslTymu> Seznam;  // entries of the round built last
    int Ted = -1;

    // Slots and mode.
    std::array<int, PocetSlotu> KodyTymu{};
    int Maximum = -1;
    std::vector<int> NeNas;  // unplaced teams
    bool KreslimNasazeni = false;
    bool PocitamPavouka = false;
    bool Nasazuje = false;
    int Kol = 0;
    int PosledniKolo = 999;  // p
    int NaLos = 0;
    bool PsatVysledky = true;
    std::array<int, 8> PoradiKol{};
    int MaBytTymu = 0;
    int TymuVPoslednim = 0;  // t
    int ZapasuVPoslednim = 0;  // b: ties of the last round as a power of two

    // Step 1-3 of choosing the mode (teams must be loaded) and 4-8 the sizes.
    void NactiNasazeni();
    void UrciKola();

private:
    bool tennis_ = false;
};
