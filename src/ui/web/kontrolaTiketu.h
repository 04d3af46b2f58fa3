#pragma once
// The check dialog of a placement: stands beside the web window and tells the user what to check
// on the bookmaker's ticket before placing it; the placement polls Vysledek.
#include "platform/ui/TForm.h"

class QLabel;
class QPushButton;
class TWWWInfo;

class TFKontrolaTiketu : public TForm {
    Q_OBJECT
public:
    explicit TFKontrolaTiketu(QWidget* parent = nullptr);

    QLabel* L1 = nullptr;
    QLabel* L2 = nullptr;
    QLabel* L3 = nullptr;
    QLabel* JakTik = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BitBtn2 = nullptr;

    int Vysledek = 0;     // 0 open, 1 confirmed, -1 cancelled
    int Typ = 0;          // 1 a match missing, 2 total odds differ, 3 check the stake, 4 check the ticket
    bool Vsadit = true;   // the confirm button reads "Vsadit", else "Další tiket"
    bool Online = false;  // placed online without a further confirmation

    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void BOKClick();
    void BitBtn2Click();
};

// Shows the check dialog beside the web window (its left edge at the window's right edge) and
// waits for the user, processing events; true when the user confirmed. `Vsadit` and `Online`
// as the dialog's fields. The window being closed meanwhile counts as a cancel.
bool KontrolaVedleOkna(TWWWInfo* okno, int Typ, const QString& JakTik, bool Vsadit, bool Online);
