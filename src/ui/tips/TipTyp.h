#pragma once
// Page "Typ" of the tipping window: the program's prediction of the chosen pair, the result,
// the user's tip, the bookmaker's odds as a quick ticket, and the balance summaries.
#include "domain/tips/TipTyp.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class StringGrid;
class TBufTymy;
class TBufZapasy;
class TVypocetTabulky;

// What the prediction of a pair starts from.
struct TVstupDvojice {
    int Soutez = 0;
    int KodZapasu = 0;          // the fixture row's match
    bool ZapasRadku = false;    // the boxes hold the row's teams (texts without parentheses)
    bool PoradiRadku = false;   // ... in the match's order (home box = the match's home team)
    int Domaci = 0, Hoste = 0;  // the boxes' teams
    double DoDatumu = 0;        // the date of a pair chosen by hand
    bool SpocitatTabulku = true;  // compute the season's standings for the engine first
};

// The prediction as the page shows it.
struct TPredpovedDvojice {
    bool Spocteno = false;      // nothing more was done when false (row's match not buffered)
    bool Tenis = false;
    int DCSila = 0, DDSila = 0, HCSila = 0, HVSila = 0;
    int KPro = 0, CPro = 0, DProg = 0;
    QString Tip;                // the program's tip as text
    bool UkazVysledek = false;
    QString Vysledek;           // "h:a" with "P" and "NP", or "Nehráno"
};

// The prediction of the pair (TipniDvojici): the row's buffered match when the boxes hold its
// teams, otherwise a match built for the boxes' teams on DoDatumu from their strengths. A
// tennis tip setting uses the tennis model. Failures of the engine are swallowed.
TPredpovedDvojice TipniDvojici(const TVstupDvojice& vstup, TBufZapasy& zapasy, TBufTymy& tymy,
                               TVypocetTabulky& vypocet);

// The page's controls (names as the window's designer gave them).
class TStrTip : public QWidget {
    Q_OBJECT
public:
    explicit TStrTip(QWidget* parent = nullptr);
    void Zobraz(const TPredpovedDvojice& p);

    QLabel *TDSil = nullptr, *TDDSil = nullptr, *THSil = nullptr, *THVSil = nullptr;
    QGroupBox* GroupBoxSila = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel *KPro = nullptr, *CPro = nullptr, *DProg = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QLabel *TXTTip = nullptr, *TextVysledek = nullptr, *TXTVysledek = nullptr, *LTipVy = nullptr;
    QComboBox* TipVy = nullptr;
    QWidget* Kurzy = nullptr;
    QLabel* Label82 = nullptr;
    // Captions "1", "10", "0", "02", "2" and their odds, by tip code 1..5 (index 0 unused).
    QLabel* KurzPopis[6] = {};
    QLabel* Kurz[6] = {};
    QWidget* PanelTip = nullptr;
    QPushButton* Button7 = nullptr;

    // Balance summaries: home (all, at home), away (all, away), and head-to-head.
    struct TBlok {
        QLabel *Tym = nullptr, *Zap = nullptr, *Vyh = nullptr, *Rem = nullptr, *Pro = nullptr, *VyhP = nullptr,
               *ProP = nullptr, *Bod = nullptr, *Usp = nullptr, *Sko = nullptr;
        QLabel* BodPopis = nullptr;  // the caption of Bod
        QLabel* Serie[6] = {};
    };
    TBlok TD, TDD, TH, THV;
    QLabel *TSpolu = nullptr, *TVyhDom = nullptr, *TVyhPDom = nullptr, *TRem = nullptr, *TVyhPHos = nullptr,
           *TVyhHos = nullptr, *TSkore = nullptr;
    QLabel *TDVyhDom = nullptr, *TDVyhPDom = nullptr, *TDRemi = nullptr, *TDVyhPHOs = nullptr, *TDVyhHos = nullptr,
           *TDSkore = nullptr;

    // The team halves; in tournament sports each carries its player's surface-by-round grid
    // (TipTypTenis.cpp) and the position panel the warnings of matches elsewhere.
    QWidget *PanD = nullptr, *PanH = nullptr;
    StringGrid *BilTD = nullptr, *BilTH = nullptr;
    QWidget* PanPoz = nullptr;
    QLabel *TDPoz = nullptr, *THPoz = nullptr;  // tag "Tag": the match reported
    // Surface code of the main window's competition: its row of both grids is silver.
    int PovrchUvodu = 0;
    // Shows the tournament-sport parts (grids, position panel) or the league parts (strengths,
    // points).
    void ZobrazTurnaj(bool turnaj);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

signals:
    // Double-click on a caption or value of the odds panel: the tip code 1..5.
    void KurzDvojklik(int tip);
    void Label82Dvojklik();
    // Double-click on a warning of the position panel: the match it reports.
    void PozDvojklik(int zapas);

private:
    QWidget* blokBilance(TBlok& b, const QString& jmeno, const QString& titulek);
    StringGrid* bilanceTenisu(QWidget* rodic, const QString& jmeno);
    QLabel* varovani(QWidget* rodic, const QString& jmeno);
};

// The hint of a cell of BilTD / BilTH (rows and columns above 0; empty otherwise).
QString HintBilanceTenisu(const StringGrid& g, int row, int col);
