#pragma once
// The new-ladder dialog: a name, a sport and a league of that sport.
#include "platform/ui/TForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

inline constexpr int NovyZebrFormNumber = 84;

class TNovyZebr : public TForm {
    Q_OBJECT
public:
    explicit TNovyZebr(QWidget* parent = nullptr);
    QLineEdit* Nazev = nullptr;
    QComboBox* Sport = nullptr;
    QComboBox* Liga = nullptr;
    QPushButton* Vytvorit = nullptr;
    QPushButton* Zpet = nullptr;
    bool Vytvor = false;  // "Utwórz" with a name given

    void NactiLigy();
    int KodLigy() const;
    void VytvoritClick();
};
