#pragma once
// The tournament info window (number 81): winners of the past editions and the seeded
// players' success per round of the chosen edition.
#include "domain/tennis/OTurnaji.h"
#include "platform/ui/TForm.h"
#include "ui/tennis/TennisWindows.h"

class QListWidget;
class QPushButton;
class QChartView;
class QChart;
class QBarSeries;

class TInfoOTurnaji : public TForm, public TInfoOTurnajiOkno {
    Q_OBJECT
public:
    explicit TInfoOTurnaji(QWidget* parent = nullptr);
    void Zobraz() override;
    // Opened other than by the main window's table button, it shows the current season.
    void FormShow() override;
    void BNasazeniClick();
    void BitBtn1Click();

    QListWidget* Vitezove = nullptr;
    QChartView* UspNasazeni = nullptr;
    QBarSeries* SUsp = nullptr;
    QPushButton *BitBtn1 = nullptr, *BNasazeni = nullptr, *Pomoc = nullptr;
    std::vector<TUspechKola> Sloupce;  // the bars shown

private:
    // Widens the window to the chart's labels, within the screen.
    void rozsirNaGraf();
    int soutez_ = 0;
};

void RegisterInfoOTurnaji();
