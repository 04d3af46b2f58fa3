#pragma once
// The preview of a round-robin draw: the rounds as text; "Utwórz rozlosowanie" confirms.
#include "platform/ui/TForm.h"

class QListWidget;
class QPushButton;

inline constexpr int LosUkazkaFormNumber = 96;

class TLosUkazka : public TForm {
    Q_OBJECT
public:
    explicit TLosUkazka(QWidget* parent = nullptr);
    ~TLosUkazka() override;

    bool Vytvorit = false;      // the user confirmed the creation

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    QListWidget* SLos = nullptr;
    QPushButton *Prov = nullptr, *Zpet = nullptr;
};
