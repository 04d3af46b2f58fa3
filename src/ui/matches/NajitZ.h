#pragma once
// The find-match dialog of the match entry, made for one use.
#include "platform/ui/TForm.h"

class QComboBox;
class QPushButton;

// The find-match dialog: two team lists; Najit tells whether the user asked to search.
class TNajitZapas : public TForm {
    Q_OBJECT
public:
    explicit TNajitZapas(QWidget* parent = nullptr);
    bool Najit = false;
    void FormActivate() override;
    QComboBox* Domaci = nullptr;
    QComboBox* Hoste = nullptr;
    QPushButton* Hledat = nullptr;    // "Szukaj"
    QPushButton* BitBtn1 = nullptr;   // "Wstecz"
};

