#pragma once
// The officials menu: the referee register, the referees table and the delegates register.
#include "platform/ui/TForm.h"

class QPushButton;

inline constexpr int RozhodciDelegatiFormNumber = 101;

class TRozhodciDelegati : public TForm {
    Q_OBJECT
public:
    explicit TRozhodciDelegati(QWidget* parent = nullptr);
    ~TRozhodciDelegati() override;

    void FormClose(TCloseAction& action) override;

    QPushButton* BRozhodci = nullptr;   // "Wpisz sędziów"
    QPushButton* BTabulka = nullptr;    // "Tabelka sędziów"
    QPushButton* BDelegati = nullptr;   // "Wpisz delegatów"
    QPushButton* BZpet = nullptr;       // "Wstecz"
};
