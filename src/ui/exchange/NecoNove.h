#pragma once
// TFNecoNove ("Update"): the notice of a new short update found by the scheduler. It loads the
// update after a countdown of 20 seconds unless the user declines.
#include "platform/ui/TForm.h"

class QLabel;
class QPushButton;
class QTimer;
class Session;

class TFNecoNove : public TForm {
    Q_OBJECT
public:
    explicit TFNecoNove(Session& S, QWidget* parent = nullptr);
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    QLabel* LTXT = nullptr;
    QLabel* KolikS = nullptr;
    QLabel* NaKonte = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Wczytaj"
    QPushButton* BitBtn2 = nullptr;  // "Zostaw"
    QPushButton* BitBtn3 = nullptr;  // "Ustaw."
    QTimer* Casek = nullptr;
    bool Souhlas = false;
    bool JeKonec = false;
    int Sek = 0;
    static constexpr int Odpocet = 20;

    // Asks (shown without a modal loop, waiting for the answer); true to load. Without asking
    // when the settings say so.
    bool Nacist();
    void CasekTimer();
    void Odpovez(bool Ano);

private:
    Session& S_;
};
