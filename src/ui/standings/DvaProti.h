#pragma once
// Two teams of a pair against one common opponent: the home team's matches with the opponent
// on the left, the away team's on the right, with results, ladder ranks and surfaces.
#include "platform/ui/TForm.h"
#include "ui/standings/StandingsWindows.h"

class QPushButton;
class StringGrid;

class TFDvaProti : public TForm, public TFDvaProtiOkno {
    Q_OBJECT
public:
    explicit TFDvaProti(QWidget* parent = nullptr);

    void Nacti() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    // Opens the odds and details of the selected row's match.
    void Detail(StringGrid& G);

    StringGrid* GD = nullptr;
    StringGrid* GH = nullptr;
    QPushButton* BDetailD = nullptr;
    QPushButton* BDetailH = nullptr;

private:
    void napln(StringGrid& G, int Tym, int Souper);
};

void RegisterDvaProtiForm();
