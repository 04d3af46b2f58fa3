#pragma once
// The analysis of the offer: walks the chosen competitions' matches in date order from far
// enough back, keeps the offered teams' statistics as they stood before every match, and writes
// one TipVse row per offered match with its odds, tips, result and statistics. No window: the
// offer window fills the settings and shows what the result says.
#include "domain/offer/NaVikendKombinace.h"
#include "store/StatistikaTymu.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class IProgress;
class Session;
class TFilterModel;

// What the offer window's controls hold for one run.
struct TNastaveniAnalyzy {
    double OdD = 0, DoD = 0;         // first and last day of the offer (whole day numbers)
    QString CasOd = QStringLiteral("0:00"), CasDo = QStringLiteral("24:00");
    QList<int> VybrSouteze;          // chosen competition seasons, in list order
    int DruhKurzu = 1;               // odds kind of SKursu; 1 when no item is selected
    int TedKancl = 0;                // the current bookmaker
    bool Multi = false;              // "--- MULTI ---" checked
    QList<int> MultiKancelare;       // the bookmakers ticked in MKancl
    bool CBKursyZJine = false, JenKurzy = false, CBAnalyzovat = false, CBPoradiTymu = false;
    bool CBVzajemne = false, CBNasazeni = false, MSpecializace = false, MVyska = false;
    bool CBKonecny = false, PouzitFiltr = false;
    TFilterModel* Filtr = nullptr;   // the active filter; its ZnovuTipovat is set on a cancel
    bool EditorExistuje = true;      // the filter editor has been created
    bool TenisSamost = false;        // tennis matches live in ZapasT: a second pass walks it
    bool UspesnostBody = false;      // success by the competition's points scheme
    double KrokKurzu = 0.1;
    // The start-up search tasks run silently: task TedUkol of KolikUkolu.
    bool SilentTaskRun = false;
    int TedUkol = 0, KolikUkolu = 0;
    // The window shows no progress with this layout.
    bool VzhledSouteze = false, FiltrSoutezi = false, Ukotveno = false;
    // The usable saved analyses (NactiSkupinyFiltru) for the combination at the finish.
    QList<TPouzitelnaAnalyza> Analyzy;
    bool CBNeFiltry = false;
    IProgress* Prubeh = nullptr;     // nullptr: no progress, never interrupted
    double Dnes = 0;                 // today for the tennis pass's bar; 0: the program's today
};

struct TVysledekAnalyzy {
    int Radku = 0;                   // match rows written
    int Nadpisu = 0;                 // heading rows written
    int Zkoumano = 0;                // matches examined
    bool BylOdehrany = false;        // some row's match is played
    bool NejakaVyska = false;        // some row got a player's height
    bool NejakaSpecializace = false; // some row got a surface speciality
    bool SloupceSpecializace = false;  // grid column 9 shown
    bool SloupceVysky = false;         // grid columns 43 and 44 shown
    bool SloupceKombinace = false;     // grid columns 56 and 57 shown
    bool Preruseno = false;
    bool UkazanPrubeh = false;
    QString TitulekPrubehu;
    std::map<int, int> DruhyKurzu;   // odds kinds the look-ups met (BKursy)
    QSet<int> SpoctenaPoradi;        // competitions whose stored tables were computed (BPoradi)
    QString Chyba;                   // a failure the window reports; empty when none
};

// ---- market outcome and odds buckets -------------------------------------------------------

// The score of a played match as the score of odds kind `TypK` (H, A in, out); -1, -1 when the
// kind cannot be judged. `Detail` is the line of the bookmaker's event (handicap, goal line).
void VysledekTypuKursu(Session& S, bool Odehrano, int KodZapasu, bool PoProdlouzeni, int& H, int& A, int TypK,
                       const QString& Detail);
int IndexKursu(double Kurs, double KrokKurzu);

// ---- team statistics of the run ------------------------------------------------------------

// The run's own slots of a block beside the standings engine's.
struct TBlokAnalyzy {
    int16_t PrvniGolZapasu = 0, OknoZapasu = 0;
    int16_t DaliPrvni = 0, DostaliPrvni = 0;
    int16_t DaliVOkne = 0, DostaliVOkne = 0;
    int16_t CastVlastni = 0;         // matches meeting the part criterion of the block's team
    int16_t CastHoste = 0;           // block 0: matches meeting the away team's part criterion
    int16_t SerieDali = 0, SerieDostali = 0;
    int16_t PresnyVysledek = 0;
};

struct TStatistikaAnalyzy {
    StatistikaTymu Stat;             // blocks 0 all, 1 home, 2 away; the favourite counters
    TBlokAnalyzy Navic[3];
};

// TTymZeVsech: a team's record in the run's team store.
struct TTymZeVsech {
    int Kod = 0;
    int Soutez = 0;                  // the competition key
    TStatistikaAnalyzy Statistika;
};

// The store: one record per team (across competitions) or per team and competition key.
class TTymyZeVsech {
public:
    // NajdiTymZeVsech: nullptr when absent and not to be added. A new record has its blocks
    // reset; `BoduZaVyhru` >= 0 is set into it.
    TTymZeVsech* Najdi(int Tym, int KlicSouteze, bool NapricSoutezemi, bool Pridat, int BoduZaVyhru = -1);
    void Uvolni();  // UvolniTymyZeVsech
    int pocet() const { return static_cast<int>(tymy_.size()); }

private:
    std::unordered_map<uint64_t, std::unique_ptr<TTymZeVsech>> tymy_;
};

// Form counters over a block's ring of the last 20 results. J: 0 ">", 1 "=", 2 "<".
int PocetVPoslednich(const StatistikaProstredi& B, int N, int X, int J);
int PocetVPoslednichDostali(const StatistikaProstredi& B, int N, int X, int J);
int PocetVPoslednichSoucet(const StatistikaProstredi& B, int N, int X, int J);
// Kind: 0 won, 1 did not lose, 2 drew, 3 did not draw, 4 did not win, 5 lost.
int SeriePoslednich(const StatistikaProstredi& B, int N, int Druh, bool Souvisle, int& Dal);

// One played match added to a block: the ring, the goals, the runs and the outcome
// (1 win, 0 draw, 2 loss from the team's side).
void PridejVysledek(StatistikaProstredi& B, TBlokAnalyzy& X, int Dali, int Dostali, int Vysledek);

// ---- head-to-head and common opponents -----------------------------------------------------

struct TVzajemneSoucty {
    int GolyDomaci = 0, GolyHoste = 0;
    int Vyhry = 0, Remizy = 0, Prohry = 0;
};
struct TVzajemneDotaz {
    QString Tabulka = QStringLiteral("Zapasy");
    int Soutez = 0, Domaci = 0, Hoste = 0;
    double Datum = 0;                // the analysed match's date
    int VzajemneLet = 2;
    bool StejnaSoutez = false, VzajVse = true, CBVzajemne = false, GV = false, GVD = false;
    bool SGoly = false;              // goal criteria in use: results after extra time by parts
    bool UspesnostBody = false;
};
// VzajemneZapasy: the home team's points in per cent of the maximum (100 without a mutual
// match), the matches counted and the share of draws.
int VzajemneZapasy(Session& S, const TVzajemneDotaz& d, int& PocetZap, int& Remizy, TVzajemneSoucty& Doma,
                   TVzajemneSoucty& Vse);
// MinZapas: the scores of the two latest played matches of Dom at home against Hos before Datum.
QString MinZapas(Session& S, const QString& Tabulka, int Dom, int Hos, double Datum);

struct TProtiDotaz {
    QString Tabulka = QStringLiteral("Zapasy");
    int Soutez = 0, Domaci = 0, Hoste = 0;
    double Datum = 0;
    bool ProtiOdKdy = true;
    double ProtiKdy = 0;
    int ProtiKolikMesicu = 12;
    bool StejnyPovrch = false;
};
struct TProti {
    int PSouperu = 0, ProtiD = 0, ProtiH = 0;
};
TProti SpoctiProti(Session& S, const TProtiDotaz& d);
// The tip against similar opponents: "1", "2" or " ".
QString TipProti(int ProtiRozdil, int PSouperu, int MezProti, int MinZap);
// NatipujProti: TipProti and ProtiVyslo of every TipVse row again.
void NatipujProti(Session& S, int MezProti, int MinZap);

// ---- a TipVse row being built ----------------------------------------------------------------

class TRadekTipVse {
public:
    TRadekTipVse();
    void set(const char* sloupec, const QVariant& v);
    QVariant get(const char* sloupec) const;
    int cislo(const char* sloupec) const;       // empty reads 0
    QString text(const char* sloupec) const;
    bool prazdny(const char* sloupec) const;
    void prohod(const char* a, const char* b);   // empty stays empty
    void clear();
    const std::vector<QVariant>& hodnoty() const { return hodnoty_; }
    static const QStringList& sloupce();         // every column but Kod, in table order

private:
    std::vector<QVariant> hodnoty_;
};

// What the exchange of home and away reads besides the row.
struct TProhozeni {
    bool CBNasazeni = false, CBPoradiTymu = false, RozdAbsolutne = false;
    // The result marks of the row's match.
    bool PoProdlouzeni = false, NaPenalty = false, Kontumace = false, Neutralni = false;
};
// ProhodDomaciHoste: the row turned round; Prohozeno is the caller's.
void ProhodDomaciHoste(Session& S, TRadekTipVse& r, const TProhozeni& p);
// A team's name with its marks: " /LH/" and the height for a player, " [seed]".
QString JmenoSeZnackami(Session& S, int Tym, int Soutez, bool CBNasazeni, int* Vyska = nullptr);

// The heading text of a competition ("01@name decoration"); empty for an unknown one.
QString NadpisSouteze(Session& S, int KodSouteze);

// ---- the run ---------------------------------------------------------------------------------

class TAnalyzaNabidky {
public:
    explicit TAnalyzaNabidky(Session& S);
    ~TAnalyzaNabidky();

    // AnalyzujNabidku: empties TipVse and fills it again. Failures come back in Chyba.
    TVysledekAnalyzy Spust(const TNastaveniAnalyzy& n);

    bool BeziHledani() const { return bezi_; }
    // The team store of the last pass (kept until the next registration).
    TTymyZeVsech& Tymy() { return tymy_; }

private:
    class Beh;
    Session& S;
    TTymyZeVsech tymy_;
    bool bezi_ = false;
};
