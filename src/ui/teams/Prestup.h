#pragma once
// The transfer dialog: a player moves (or is loaned) from a source club to a target club.
#include "platform/ui/TForm.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QPushButton;

class TFPrestup : public TForm {
    Q_OBJECT
public:
    explicit TFPrestup(QWidget* parent = nullptr);
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void ZvolOdkud();     // double click on the source: the team picker
    void ZvolKam();       // double click on the target
    void BitBtn1Click();  // "Wpisać transfer"

    int Hrac = 0;
    int OdTym = 0;
    int KamTym = 0;
    bool Zapsat = false;

    QLabel* LOdkud = nullptr;   // "Skąd:"
    QLabel* TOdkud = nullptr;   // source name, code in the tag property
    QLabel* LKam = nullptr;     // "Gdzie:"
    QLabel* TKam = nullptr;
    QDateEdit* DPrestupu = nullptr;
    QSpinBox* Castka = nullptr;
    QSpinBox* Doba = nullptr;
    QCheckBox* Hostovani = nullptr;
    QCheckBox* Odejit = nullptr;
    QPushButton* BitBtn1 = nullptr;   // "Wpisać transfer"
    QPushButton* BitBtn2 = nullptr;   // "Wstecz"
    // The team picker the source and target labels open (a test may answer it).
    std::function<QWidget*()> VytvorVyber;

private:
    void nastavTym(QLabel* l, int kod, bool cil);
    void zvol(QLabel* l, int& tym, bool cil, int puvSesk);
};
