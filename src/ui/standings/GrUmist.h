#pragma once
// A team's placings over the seasons on one vertical scale made of its competitions' levels:
// level 1 on top, each level as many places as its largest season, the axis labelled by the
// place within the level, level names turned along the left edge and double lines between
// the levels.
#include "platform/ui/TForm.h"

#include <array>

class QChart;
class QChartView;
class QLineSeries;
class QMenu;

inline constexpr int GrafUmisteniFormNumber = 92;

class TGrafUmisteni : public TForm {
    Q_OBJECT
public:
    explicit TGrafUmisteni(QWidget* parent = nullptr);

    void FormClose(TCloseAction& action) override;

    // Levels cleared, the comparison lines emptied and switched off.
    void Vycisti();
    // A season of `Uroven` (1..10) with `Tymu` teams; the first name met names the level.
    void PridejUroven(int Uroven, int Tymu, const QString& Soutez);
    bool MaUrovne() const;
    // One placing, labelled by the season's year.
    void PridejBod(int Sezona, int Uroven, int Misto);
    // Axis over all levels, the caption, ready to show.
    void Dokonci(const QString& Titulek);

    // The position of a place on the scale: the place plus the places of the levels above.
    int VratMisto(int Uroven, int Misto) const;
    // The left axis label of a position: the place within its level.
    QString PopisekOsy(int Hodnota) const;
    // Prints the chart in landscape (into `Pdf` when given).
    bool Tisk(const QString& Pdf = {});

    QChart* Graf = nullptr;
    QChartView* Pohled = nullptr;
    QLineSeries* Ser = nullptr;
    QLineSeries* Ser1 = nullptr;
    QLineSeries* Ser2 = nullptr;
    QMenu* Menu = nullptr;
    int Soutezi = 0;
    std::array<QString, 11> TXTSouteze;
    std::array<int, 11> Pocty{};
};

// Draws a chart on one landscape page of the system printer (or into `Pdf`), as lines and
// text: a widget rendered at the printer's resolution would be one page-sized picture.
bool TiskniNaSirku(QChartView* Co, const QString& Pdf = {});
