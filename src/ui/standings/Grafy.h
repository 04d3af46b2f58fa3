#pragma once
// The season charts: one team's (or every team's) course through the main window's season:
// strength, points, points per match, whether it scored, tip success, its place after each
// stored table and the goals by minute interval. Most curves come from the league-table
// engine through the chart sink; the goals by minute are counted here (also for the tipping
// window's chart); the success tables of the tipping windows show their bars here.
#include "platform/ui/TForm.h"
#include "ui/standings/StandingsWindows.h"
#include "domain/standings/PoradiVypocet.h"

#include <QStringList>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QChart;
class QLineEdit;
class QLineSeries;
class QBarSeries;
class QBarSet;
class QButtonGroup;
class QChartView;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;
class TBufTymy;

class TGraf : public TForm, public TGrafyOkno {
    Q_OBJECT
public:
    enum TypGrafu { GSila, GBody, GZapasy, GGoly, GPoradi, GTipy, GDalG };

    explicit TGraf(QWidget* parent = nullptr);
    ~TGraf() override;

    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void Inicializuj();
    void UkazGraf();
    void PrepniSerie();
    void NastavPopisy();
    // Goals scored and conceded per minute interval of the season into a chart (also the
    // tipping window's); Tym "Celkem" is every team; KodSouteze 0 is this window's season.
    // False: nothing drawn.
    bool GrafCasuGolu(QChart* GrafSily, int KodTymu, const QString& Tym, QLineEdit* Minuta, QAbstractButton* Celkem,
                      QAbstractButton* Doma, QAbstractButton* Venku, QLineSeries* SCelkem, QLineSeries* SDoma,
                      QLineSeries* SVenku, int KodSouteze = 0) override;
    void UkazPrubehTymu(int KodTymu, const QString& Tym) override;
    void UkazSloupce(const QStringList& Tituly,
                     const std::vector<std::vector<std::pair<QString, double>>>& Rady) override;

    void TypGrafuClick(int Typ);
    void ProstrediClick(QToolButton* Tlacitko);
    void CBTymChange();
    void MinutaExit();
    void CaryClick();
    void SloupceClick();
    void PopisClick(QAction* Polozka);
    // Prints the chart in landscape (into `Pdf` when given).
    bool Tisk1Click(const QString& Pdf = {});

    int Typ() const;
    int Soutez() const;
    // The bottom axis label of point i of the tips chart.
    static QString PopisekTipu(int i);
    // The label of a shown point of a series (the engine's text, the interval, the tip).
    QString PopisBodu(QLineSeries* Serie, int i) const;

    QChart* GrafSily = nullptr;
    QChartView* Pohled = nullptr;
    QLineSeries *SCelkem = nullptr, *SDoma = nullptr, *SVenku = nullptr;
    QBarSeries* Sloupce = nullptr;
    QBarSet *BCelkem = nullptr, *BDoma = nullptr, *BVenku = nullptr;
    QWidget* Dolni = nullptr;
    QWidget* Zobrazeni = nullptr;
    QLineEdit* Minuta = nullptr;
    QLabel* LMinuta = nullptr;
    QToolButton *Celkem = nullptr, *Doma = nullptr, *Venku = nullptr;
    QToolButton *BSila = nullptr, *BBody = nullptr, *BZapasy = nullptr, *BGoly = nullptr, *BPoradi = nullptr,
                *BTipy = nullptr, *BDalG = nullptr;
    QButtonGroup* Typy = nullptr;
    QComboBox* CBTym = nullptr;
    QToolButton* BitBtn1 = nullptr;
    QToolButton* BitBtn2 = nullptr;
    QMenu* Menu = nullptr;
    QAction *Cary = nullptr, *ASloupce = nullptr, *BezPopisu = nullptr, *Kratce = nullptr, *Detailne = nullptr,
            *Tisk1 = nullptr;

    int MinSoutez = 0;
    bool nemen = false, ZmenaCasu = false;
    int KodTymu = 0;
    // The texts of the points: per line series, the engine's label of each point.
    std::vector<QStringList> Popisy{3};
    // The main window's season; unset: the neighbours' hook.
    int KodS = 0;

private:
    // The series, lines or bars, the team list and the interval field of a chart type.
    void nastavTyp(int t);
    void nastavOsy(bool Kategorie);
    void rozsahOsy();
    void naplnSloupce();
    QLineSeries* serie(int i) const;
    std::unique_ptr<TBufTymy> tymy_;
    TGrafVystup vystup_;
    bool sloupceZvenku_ = false;  // the bars of UkazSloupce are shown
};

void RegisterGrafyForm();
