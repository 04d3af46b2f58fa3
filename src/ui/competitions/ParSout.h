#pragma once
// The season parameters dialog: every rule of a season, for one season or for several at once,
// and the starting strengths of a season's teams.
#include "platform/ui/TForm.h"
#include "domain/competitions/ParSout.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QList>
#include <QString>

class DataGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
namespace zdb { class Table; }
namespace zui { class DataSource; class DBEditBinder; class DBDateBinder; class DBMemoBinder; }

// ---- the dialog --------------------------------------------------------------------------

class TParamSouteze : public TForm, public TParamSoutezeOkno {
    Q_OBJECT
public:
    explicit TParamSouteze(QWidget* parent = nullptr);
    ~TParamSouteze() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // TParamSoutezeOkno: runs ZapisPuvodniSilu for the season when the choice was changed.
    void ZapisPuvodniSilu(int Soutez) override;

    // Loads the editor's current season into the controls (the show handler's work).
    void Nacti();
    // "Zapisz dane": writes and closes; false when nothing could be written.
    bool Zapis();

    TParametrySezony P;
    bool Nemen = false;
    bool ZmenaPuvodni = false;
    bool Nacitani = false;

    // ---- controls (object names as the handlers know them) ----
    QTabWidget* Stranky = nullptr;
    QLineEdit* DBNazev = nullptr;
    QSpinBox* PocR = nullptr;
    QCheckBox* CBPresRok = nullptr;
    QSpinBox* Trva = nullptr;
    QLabel* LTrva1 = nullptr;
    QLabel* LTrva2 = nullptr;
    QSpinBox* Urov = nullptr;
    QCheckBox* Neukazat = nullptr;
    QCheckBox* CBZvyraznit = nullptr;
    QComboBox* Povrch = nullptr;
    QSpinBox* Dotace = nullptr;
    QLabel* LDotace = nullptr;
    QLabel* LDotace2 = nullptr;   // "tys.$"
    QLabel* LKdy = nullptr;       // "Kiedy jest grane"
    QDateEdit* DKdy = nullptr;
    QLabel* LLiga = nullptr;
    QLabel* LSport = nullptr;
    QLabel* LSout = nullptr;
    QPushButton* BInternet = nullptr;

    QCheckBox *Datumy = nullptr, *Kola = nullptr, *NeZapasy = nullptr, *NeSety = nullptr, *NaPenalty = nullptr;
    QCheckBox *PsatPP = nullptr, *Prodlouzeni = nullptr, *Remiza = nullptr, *ProdlRem = nullptr, *PPO = nullptr;
    QCheckBox *Prostredi = nullptr, *VicZaDen = nullptr, *PlayOff = nullptr, *JenPlayOff = nullptr, *Pohar = nullptr;

    QSpinBox *ZaV = nullptr, *ZaVP = nullptr, *ZaVNP = nullptr, *ZaR = nullptr, *ZaPP = nullptr, *ZaP = nullptr;
    QCheckBox *BVol = nullptr, *SvycBody = nullptr;
    QRadioButton *PuvSila0 = nullptr, *PuvSila1 = nullptr;   // "jest zero", "jest utworzona z ostatniego sezonu"
    QCheckBox *Tipovat = nullptr, *PouzivatDvojTip = nullptr, *VzdyDvojTip = nullptr;
    QComboBox* CBNast = nullptr;

    QSpinBox *DVit = nullptr, *DUEFA = nullptr, *DBaraz = nullptr, *DSestup = nullptr;
    QListWidget* ListRozhoduje = nullptr;
    QPushButton* BPoz[5] = {};   // "1" .. "4", "-"
    QCheckBox* CBVzajVenku = nullptr;

    DataGrid* GCasti = nullptr;
    QRadioButton *QBez = nullptr, *QKval = nullptr, *QHlav = nullptr;
    QLabel* LKval = nullptr;
    QLabel* LKvalNazev = nullptr;
    QPushButton* BZmenKval = nullptr;   // "Zmień ..."

    DataGrid* GSkupiny = nullptr;
    QComboBox* CBDoCasti = nullptr;       // "Do części"
    QComboBox* CBDoplnitCast = nullptr;   // "Doliczyć do części"
    QCheckBox* CBVzaj = nullptr;          // "Započítat vzájemné"
    QLabel *LDoCasti = nullptr, *LDoplnitCast = nullptr;

    QSpinBox *KolVS = nullptr, *KolVC = nullptr;
    QLabel *LKolVS = nullptr, *LKolVC = nullptr;
    QCheckBox* JinaDoba = nullptr;
    QSpinBox *CastiZapas = nullptr, *DelkaZapasu = nullptr;
    QLabel *LCastiZapas = nullptr, *LDelkaZapasu = nullptr;
    QCheckBox *Polocasy = nullptr, *Divaci = nullptr, *Rozhodci = nullptr, *DvaHlavni = nullptr;
    QCheckBox* HodnT = nullptr;
    QPushButton* BTabTymu = nullptr;    // "Tabelki zespołów"
    QCheckBox* CasZap = nullptr;
    QLineEdit* CasZacEdit = nullptr;    // CasZac
    QPushButton *BPredSout = nullptr, *BDalSout = nullptr;   // "Ostatni sezon", "Następny sezon"
    QLabel *LPredSout = nullptr, *LDalSout = nullptr;

    QCheckBox *Hraci = nullptr, *Strelci = nullptr, *Sestavy = nullptr, *Vylouceni = nullptr;
    QCheckBox *CBHodnoceni = nullptr, *CBZeSportu = nullptr, *CBCas = nullptr, *Asistence = nullptr, *Akce = nullptr;
    QCheckBox *TabHracu = nullptr, *HodnZap = nullptr, *NaVteriny = nullptr;
    QPushButton* BTabHracu = nullptr;   // "Tabelki graczy"

    QPlainTextEdit* Poznamky = nullptr;

    QPushButton *BZapsat = nullptr, *BNeukladat = nullptr, *BPomoc = nullptr;

    // ---- handlers ----
    void StrankyChange(int page);
    void BPoziceClick(int p);           // 1-4, 5 = "-"
    void BZmenKvalClick();
    void BPredSoutClick();
    void BDalSoutClick();
    void LSoutDblClick();
    void BInternetClick();
    void BTabulkyClick(bool hraci);
    void CBDoCastiChange();
    void CBDoplnitCastChange();
    void CBVzajClick();
    void NactiCastiASkupiny();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void vytvorOvladace();
    // Every control from P, signals blocked, with the enabled and visible states.
    void zobraz();
    void zobrazSkupinu();
    void pripoj(QCheckBox* box, TParametrySezony::TNastaveni n);
    void pripoj(QSpinBox* spin, TParametrySezony::TNastaveni n);
    // Opens the season picker; true with the chosen code when the user decided.
    bool vyberSezonu(int od, int doRoku, int kval, int& kod);
    void radek(const char* pole, int hodnota);   // a link of the season row
    zdb::Table& souteze();
    int kod();

    zui::DataSource* DSSouteze = nullptr;
    zui::DataSource* DSCasti = nullptr;
    zui::DataSource* DSSkupiny = nullptr;
    zui::DBEditBinder* BinderNazev = nullptr;
    zui::DBDateBinder* BinderKdy = nullptr;
    zui::DBMemoBinder* BinderPoznamky = nullptr;
    QList<QCheckBox*> checks_;
    QList<QSpinBox*> spins_;
    QList<TParametrySezony::TNastaveni> checkN_, spinN_;
    int posledniStranka_ = 0;
};

void RegisterParamSouteze();
