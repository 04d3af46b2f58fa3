#pragma once
// The settings of the surface-specialist count: the two thresholds of the ratio of clay wins to
// other wins, and whether the marks come with the packs.
#include "platform/ui/TForm.h"

class QDoubleSpinBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TFSpecialiste : public TForm {
    Q_OBJECT
public:
    explicit TFSpecialiste(QWidget* parent = nullptr);
    void FormShow() override;

    QDoubleSpinBox* KRychly = nullptr;
    QDoubleSpinBox* KAntuka = nullptr;
    QGroupBox* RBNacitat = nullptr;
    QRadioButton* RBNacitat0 = nullptr;  // "Wczytuj przy aktualizacji wyników"
    QRadioButton* RBNacitat1 = nullptr;  // "Wybierz tylko przy zliczaniu"
    QPushButton* BOK = nullptr;
    QPushButton* BZpet = nullptr;

    void BOKClick();
};

// Shows the window modally (the main window's menu item); it frees itself.
void UkazNastaveniSpecialistu(QWidget* parent);
