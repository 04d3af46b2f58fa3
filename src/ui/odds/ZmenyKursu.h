#pragma once
// The odds-change finder: bookmakers whose basic odds of a coming match rose or fell by more
// than a chosen percentage since first posted or within the last hours; "Rozpisz" breaks one
// match down by bookmaker.
#include "ui/odds/Skener.h"

class QAction;
class QMenu;
class QRadioButton;
class QSpinBox;

class TFZmenyKursu : public TSkener {
    Q_OBJECT
public:
    explicit TFZmenyKursu(QWidget* parent = nullptr);

    void BitBtn3Click();
    void MenuClick();
    void MrizkaDblClickCell(int row, int col);
    TZmenyKursuNastaveni Nastaveni() const;

    bool Rozepsat = false;
    int JakyRozepsat = 0;

    QSpinBox* Procent = nullptr;
    QRadioButton *CBOdVypsani = nullptr, *CBOdStavu = nullptr;
    QSpinBox* StavKdy = nullptr;
    QCheckBox *CBNavyseni = nullptr, *CBSnizeni = nullptr;
    QCheckBox *K1 = nullptr, *K10 = nullptr, *K0 = nullptr, *K02 = nullptr, *K2 = nullptr, *K12 = nullptr;
    QPushButton *BitBtn3 = nullptr, *Menu = nullptr;
    QMenu* PM = nullptr;
    QAction *Kursyjednkancele1 = nullptr, *Vechnykursy1 = nullptr, *Oknotipy1 = nullptr, *N1 = nullptr,
            *MPoradi = nullptr, *MJediny = nullptr;

protected:
    std::vector<TSkenerRadek> Skenuj(IProgress* p) override;
    int DomaciTym(int zapas) const override;
};

void RegisterZmenyKursu();
