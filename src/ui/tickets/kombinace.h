#pragma once
// "Utwórz grupy": the selected tips of a ticket gathered into groups by an odds range, with
// four presets kept between runs; each tip's group number becomes its group mark.
#include "platform/ui/TForm.h"

#include <array>

class QDoubleSpinBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
struct TPredvolbaSkupin;

class TFUdelatKombinace : public TForm {
    Q_OBJECT
public:
    explicit TFUdelatKombinace(QWidget* parent = nullptr);

    int Tik = 0;  // the ticket, set by the ticket window before showing

    std::array<QRadioButton*, 4> V{};
    std::array<QDoubleSpinBox*, 4> MinKurs{};
    std::array<QDoubleSpinBox*, 4> MaxKurs{};
    std::array<QSpinBox*, 4> MaxTipu{};
    QPushButton* BitBtn1 = nullptr;  // "Utwórz grupy"
    QPushButton* BitBtn2 = nullptr;  // "OK"

    // The chosen preset's values.
    TPredvolbaSkupin Predvolba() const;
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void FormClose(TCloseAction& action) override;
};
