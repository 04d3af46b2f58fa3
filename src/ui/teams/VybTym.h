#pragma once
// One team of the loaded season (the whole-season player ratings ask for it).
#include "platform/ui/TForm.h"

class QListWidget;
class QPushButton;

inline constexpr int VyberTymFormNumber = 127;

class TVyberTym : public TForm {
    Q_OBJECT
public:
    explicit TVyberTym(QWidget* parent = nullptr);
    void FormShow() override;
    void OKClick();

    QString Nadpis;        // caption, set by the caller
    bool Vyplnit = false;  // fill the list from the teams buffer
    bool Ulozit = false;   // a team was chosen
    int Kod = 0;
    QString Nazev;

    QListWidget* Seznam = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BZpet = nullptr;   // "Wstecz"
};

void RegisterVyberTym();
