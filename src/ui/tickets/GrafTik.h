#pragma once
// The profit chart of the current ticket series: the running profit day by day, optionally
// within a date range, with one list line per point. The ticket window draws it (ZobrazGraf).
#include "domain/tickets/SeriesStatistics.h"
#include "platform/ui/TForm.h"

#include <QString>
#include <vector>

class QCheckBox;
class QChart;
class QChartView;
class QDateEdit;
class QLineSeries;
class QListWidget;
class QToolButton;

inline constexpr int GrafTiketuFormNumber = 118;

class TFGrafTiketu : public TForm {
    Q_OBJECT
public:
    explicit TFGrafTiketu(QWidget* parent = nullptr);
    ~TFGrafTiketu() override;

    void FormClose(TCloseAction& action) override;

    // Draws the points and fills the list; the caption names the series.
    void Zobraz(const std::vector<TBodGrafu>& body, const QString& nazevSerie);

    void SpeedButton1Click();
    void CBOmezClick();
    void OdDChange();
    void DoDChange();

    QChart* Graf = nullptr;
    QChartView* Pohled = nullptr;
    QLineSeries* Ser = nullptr;
    QCheckBox* CBOmez = nullptr;
    QDateEdit* OdD = nullptr;
    QDateEdit* DoD = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QListWidget* Seznam = nullptr;

private:
    void ulozVlastnosti();
    void rozmistiPopisky();
    std::vector<QString> popisky_;   // the day of each point
    int krokPopisku_ = 0;            // every how many points a day is written
};

void RegisterGrafTiketu();
