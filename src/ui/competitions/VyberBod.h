#pragma once
// The scheme chooser of a race series.
#include "platform/ui/TForm.h"

class DataGrid;
class QPushButton;

class TFVyberBodovani : public TForm {
    Q_OBJECT
public:
    explicit TFVyberBodovani(QWidget* parent = nullptr);
    ~TFVyberBodovani() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    int Vybrano = -1;   // the chosen scheme's code; 0 no scheme; -1 cancelled

    DataGrid* Mrizka = nullptr;
    QPushButton* BVybrat = nullptr;    // "Wybrać"
    QPushButton* BZadne = nullptr;     // "Żadne"
    QPushButton* BZpet = nullptr;      // "Wstecz"
    QPushButton* BOpravit = nullptr;   // "Poprawić ..."

    void Otevri();   // the activation's work: the schemes table on its primary index
    void BVybratClick();
    void BZadneClick();
    void BZpetClick();
    void BOpravitClick();
};
