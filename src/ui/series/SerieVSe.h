#pragma once
// The result-series window: how often the teams of a season, of a match or of groups of
// competitions won, drew, scored over a line or lost a half, and how long their runs are; the
// counting is the engine's, the window chooses the teams and parameters and shows the list.
#include "domain/series/SerieGrid.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TForm.h"
#include "ui/series/SeriesWindows.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TRadioGroup;

// The series grid: after a heading click has sorted it, onSorted runs.
class TSerieStringGrid : public StringGrid {
    Q_OBJECT
public:
    using StringGrid::StringGrid;
    std::function<void(int col)> onSorted;
    void clickHeader(int col);  // as a click on the heading of the column
protected:
    void headerClicked(int col, GridSortDirection direction) override;
};

// The scalar arguments of one engine run, in the engine's order.
struct TSerieVolani {
    int JakaPrvniCast = 1;
    bool PrvniCast = false;
    bool JednaSoutez = true;
    int KodSouteze = 0;
    int MezGolu = 0;
    int MezGoluH = 0;
    int MinulaSezona = 0;
    int OdDat = 0, DoDat = 0;
    bool JenHand = false;
    bool ProdlJakoRemiza = true;
    bool NeNeLigy = false;
    bool Gamy = false;
};

class TFSerieVSe : public TForm, public TSerieVSeOkno {
    Q_OBJECT
public:
    explicit TFSerieVSe(QWidget* parent = nullptr);
    ~TFSerieVSe() override;

    // TSerieVSeOkno
    void UkazPopiskyMezSouctu(bool Ukazat) override;
    void SkryjDoJedne() override;
    void AktivujRezim() override;
    void UkazMezSouctu() override;
    void Zobraz() override;
    void VyberZapas() override;
    void ZvolZeVsech(int Polozka) override;
    void ZvolTypSerie(int Typ, int Cast) override;

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;
    void FormDeactivate();

    void VyplnGoly();
    void NactiSouvisejici();
    void ZobrazSouteze();

    // Handlers.
    void CBRezimChange();
    void TypSerieClick(QObject* Sender = nullptr);
    void ProstrediClick();
    void CoZobrazitClick();
    void CBGoluChange();
    void BMezSouctuClick(QObject* Sender = nullptr);
    void CBMinSezClick();
    void DatOExit();
    void CBPoPrClick();
    void CBZeVsechChange();
    void BitBtn1Click();
    void CBGamyClick();
    void CastZapasuChange();
    void BSpocitatSoutClick();
    void BitBtn2Click();
    void BNahrajClick() override;
    void CBBilanceSouteziClick();
    void BDoJedneClick();
    void Cast1Click();
    void NeChybiClick();
    void CBTenisClick();
    void CBViceGoluClick();
    void MrizkaClickSort(int ACol);
    void MrizkaDblClick();
    void MrizkaGridHint(int row, int col, QString& hint);

    QString JmenoSouboru() const;
    QString CestaSouboru() const;

    // The engine; tests put a recording one here.
    std::function<TSerieVysledek(const TSerieParams&, const TSerieVolani&)> Pocitej;
    TSerieParams Parametry() const;  // what the engine reads of the window

    int MinSoutez = 0;
    bool Smazano = false;
    bool ZmenaDat = false;
    bool Nezobrazuj = false;
    QString MPredTym;

    // Controls under their form names.
    QWidget* Panel3 = nullptr;
    QComboBox* CBRezim = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QCheckBox* BDoJedne = nullptr;
    QCheckBox* CBBilanceSoutezi = nullptr;
    QComboBox* CBZeVsech = nullptr;
    TSerieStringGrid* Mrizka = nullptr;
    QWidget* PanGolu = nullptr;
    QLabel* LGolu = nullptr;
    QComboBox* CBGolu = nullptr;
    QLabel* LMezSouctu = nullptr;
    QSpinBox* MezSouctu = nullptr;
    QSpinBox* MezSouctuH = nullptr;
    QToolButton* BMezSouctu = nullptr;
    QCheckBox* CBMezSouctu = nullptr;
    QCheckBox* Cast1 = nullptr;
    QSpinBox* JakaCast1 = nullptr;
    QWidget* Panel2 = nullptr;
    TRadioGroup* TypSerie = nullptr;
    TRadioGroup* Prostredi = nullptr;
    TRadioGroup* CoZobrazit = nullptr;
    QCheckBox* Procenta = nullptr;
    QCheckBox* RadMax = nullptr;
    QCheckBox* CBGamy = nullptr;
    QCheckBox* ProcCelk = nullptr;
    QLabel* LCastZapasu = nullptr;
    QSpinBox* CastZapasu = nullptr;
    QCheckBox* CBPoPr = nullptr;
    QCheckBox* CBViceGolu = nullptr;
    QCheckBox* CBMinSez = nullptr;
    QDateEdit* DatO = nullptr;
    QLabel* TXTPomlcka = nullptr;
    QDateEdit* DatD = nullptr;
    QLabel* TXTKolikDni = nullptr;
    QSpinBox* KolikDni = nullptr;
    QCheckBox* NeChybi = nullptr;
    QWidget* Stats = nullptr;
    QLabel* LStats = nullptr;
    QWidget* PanVice = nullptr;
    QComboBox* CBSouv = nullptr;
    QPushButton* BSpocitatSout = nullptr;
    QCheckBox* VynechatPohary = nullptr;
    QCheckBox* CBTenis = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BNahraj = nullptr;
    QWidget* BarNastaveni = nullptr;
    QListWidget* CBNastaveni = nullptr;
    QCheckBox* CBDotace = nullptr;
    QSpinBox* DotOd = nullptr;
    QSpinBox* DotDo = nullptr;

private:
    void spocitej(int variant, QObject* Sender = nullptr);  // the single-competition run
    void pridejTym(int tym, int soutez);
    void pridejTymySouteze(int soutez);          // every team of a competition season
    void tymyNabidky(int polozka, int& kod);    // the team sets 2..5 of the offer's matches
    void ukazMrizku(const TSerieMrizka& m);
    TSerieZobrazeni zobrazeni() const;
    bool soutezeZvlast() const;
    int minulaSezona() const;
    int hlavniSoutez() const;
    int hlavniSport() const;
    void nastavData();
    void hlidejMez();
    bool visible(QWidget* w) const;
    void vyberPredTym();
    void barvyZondal();  // the program's own colour scheme of the grid
    int posledniSloupec_ = 0;  // the column of the last heading click
};

// A radio group with its items, as the form has it.
class TRadioGroup : public QWidget {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);
    int itemIndex() const { return index_; }
    void setItemIndex(int i);  // runs the click handler
    QRadioButton* item(int i) const { return buttons_.value(i); }
    std::function<void()> onClick;

private:
    QList<QRadioButton*> buttons_;
    int index_ = 0;
};

void RegisterSerieVSeForm();
