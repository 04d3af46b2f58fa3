#pragma once
// The odds of the offer: the odds load into the shown analysis (the chosen odds kind at the
// current bookmaker, or the best odds of several), the odds-kind list kept in odd_list.txt,
// and the texts of the odds-analysis panel.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>

class Session;
struct TStatistikyNabidky;

// ---- odd_list.txt ----------------------------------------------------------------------------

struct TDruhKurzu {
    QString Nazev;
    int Kod = 1;
};
struct TSeznamDruhu {
    QList<TDruhKurzu> Polozky;
    int Vybrana = 0;              // -1: none
};
// The basic item "- kurs na zápas -" (object 1) alone, selected.
TSeznamDruhu ZakladniSeznamDruhu();
// Reads the file (Windows-1250, or UTF-8 behind a byte order mark). A missing file, or one that gives no item, gives the
// basic list; a code line that is not a number ends the reading with the items before it.
TSeznamDruhu NactiSeznamDruhu(const QString& cesta);
// Deletes the file and, with more than one item, writes every item as its caption line and its
// code line (the selected one ending with "*"), lines ended by CR LF, in Windows-1250.
// False when the file could not be written.
bool ZapisSeznamDruhu(const QString& cesta, const TSeznamDruhu& s);

// ---- the odds load ---------------------------------------------------------------------------

struct TNastaveniKursu {
    int VybranaAnalyza = 0;
    int Druh = 1;                  // odds kind K of SKursu (1 when none selected)
    bool NactiKursy = false;       // also collect the odds kinds offered (BKursy)
    bool Multi = false;            // "--- MULTI ---" checked: the best odds of MultiKancelare
    QList<int> MultiKancelare;     // the ticked bookmakers in menu order
    bool CBKursyZJine = false;     // odds of another bookmaker when the chosen one has none
    bool OtocFavority = false;     // PouzitFiltr and the filter's CBOtocFavority
    bool CBNasazeni = false, CBPoradiTymu = false, RozdAbsolutne = false;
    TStatistikyNabidky* Statistiky = nullptr;  // counted into when set
    int JakyChciKurs = 0;
};
struct TVysledekKursu {
    int Radku = 0;                 // match rows walked
    int Prohozeno = 0;             // rows mirrored
    std::map<int, int> DruhyKurzu; // odds kinds met (with NactiKursy)
};
// ZmenSK's walk over the rows of the analysis, in one transaction. The number of match parts
// is 4 meanwhile and restored on every path; the Session's BKursy is left as it was.
TVysledekKursu NactiKursyNabidky(Session& S, const TNastaveniKursu& n);

// ---- the odds-analysis panel -----------------------------------------------------------------

struct TTextyAnalyzyKurzu {
    QString LPrumKurs, LMaxKursy, LMinKursy;
    QString LMaxOdchylka, LKO, LMaxOdchylkaV, LKOV, LMaxOdchylkaHist, LKMaxH, LMinOdchylkaHist, LKMinH;
    QString LHlad1, LHladVse, LVypsano;
    bool HladVseCervene = false;   // the best odds together pay out more than the stake
};
// The panel's texts of a TipVse row; `pole` reads a column of it, `kancelar` a bookmaker's name.
TTextyAnalyzyKurzu TextyAnalyzyKurzu(const std::function<QVariant(const char*)>& pole, bool K110,
                                     const std::function<QString(int)>& kancelar);
