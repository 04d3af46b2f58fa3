#pragma once
// The value-bet finder: final-result odds of single bookmakers above the match's fair odds by
// more than a chosen percentage, with "Na kupon" for the selected row.
#include "ui/odds/Skener.h"

class QDoubleSpinBox;
class QSpinBox;

class TFValueBet : public TSkener {
    Q_OBJECT
public:
    explicit TFValueBet(QWidget* parent = nullptr);

    // "Na kupon": the selected row onto the current ticket; nothing for the empty row.
    void BitBtn3Click();
    void MrizkaDblClickCell(int row, int col);
    TValueBetNastaveni Nastaveni() const;

    QSpinBox* Procent = nullptr;
    QCheckBox* CBKurs = nullptr;
    QDoubleSpinBox *KursOd = nullptr, *KursDo = nullptr;
    QPushButton* BitBtn3 = nullptr;

protected:
    std::vector<TSkenerRadek> Skenuj(IProgress* p) override;
};

void RegisterValueBet();
