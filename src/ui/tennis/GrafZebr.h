#pragma once
// A player's rank and points over the snapshots of a ladder: two area series, one shown at a
// time (the pop-up menu switches them); ranks on an inverted axis, so rank 1 is at the top.
#include "platform/ui/TForm.h"

#include <functional>

class QAction;
class QAreaSeries;
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;
class QCategoryAxis;

inline constexpr int GrafZebricekFormNumber = 85;

class TGrafZebricek : public TForm {
    Q_OBJECT
public:
    explicit TGrafZebricek(QWidget* parent = nullptr);
    void FormClose(TCloseAction& action) override;

    QChartView* Graf = nullptr;
    QLineSeries* Poradi = nullptr;  // "Rank.": the values
    QLineSeries* Body = nullptr;    // "Punkty"
    QAreaSeries* SerPoradi = nullptr;
    QAreaSeries* SerBody = nullptr;
    QAction* MPoradi = nullptr;
    QAction* MBody = nullptr;
    QAction* MDruk = nullptr;
    QValueAxis* OsaY = nullptr;
    QCategoryAxis* OsaX = nullptr;

    void Vymaz();
    void PridejBod(const QString& popisPoradi, int poradi, const QString& popisBodu, double body);
    // Shows the ranks (true) or the points; the axis fits the values shown.
    void UkazPoradi(bool poradi);
    bool ZobrazenoPoradi() const;
    void PrizpusobOsu();
    // "Druk": the chart in landscape on the printer, or into the PDF file `Pdf` when given.
    bool Tisk(const QString& Pdf = {});
    int PocetBodu() const;

    std::function<void()> PriZavreni;

private:
    QStringList popisyPoradi_, popisyBodu_;
    void popisyOsy();
};
