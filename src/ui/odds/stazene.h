#pragma once
// The withdrawn odds: links whose odds a bookmaker withdrew before the start, for the matches
// of a date range, of one bookmaker and of one sport or competition on demand.
#include "ui/odds/Skener.h"

class TFStazeneKursy : public TSkener {
    Q_OBJECT
public:
    explicit TFStazeneKursy(QWidget* parent = nullptr);

    void FormShow() override;
    void MrizkaDblClickCell(int row, int col);
    TStazeneNastaveni Nastaveni() const;

    QComboBox* CBJake = nullptr;

protected:
    std::vector<TSkenerRadek> Skenuj(IProgress* p) override;
    int RadiciSloupec() const override { return -1; }   // the scan sorts and blanks repeats
};

void RegisterStazeneKursy();
