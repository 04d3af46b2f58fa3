#pragma once
// TPakovaniDotaz: during an unpack run, asks whether an object of the pack that has no local
// counterpart is identified with an existing one or added, and whether a match whose result
// differs is changed or kept; one page per kind of object.
#include "platform/ui/TForm.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

inline constexpr int PakovaniDotazFormNumber = 139;

enum TCoPakovani { CO_NIC = 0, CO_PRIDAT = 1, CO_ZTOTOZNIT = 2, CO_PRERUSIT = 3, CO_PRIDATVSE = 4 };

class TPakovaniDotaz : public TForm {
    Q_OBJECT
public:
    // The pages, in the order of the page control.
    enum Strana { TabSeskupeni, TabLigy, TabSouteze, TabTymy, TabCasti, TabSkupiny, TabZapasy, TabZebricek, TabSout };

    explicit TPakovaniDotaz(QWidget* parent = nullptr);
    void FormShow() override;

    void Ukaz(Strana s);  // chooses the page shown
    Strana Aktivni() const;

    TCoPakovani CoBude = CO_NIC;

    QStackedWidget* PageControl1 = nullptr;
    QLabel *TXTSeskupeni = nullptr, *TXTLiga = nullptr, *TXTSoutez = nullptr, *TXTTym = nullptr, *TXTCast = nullptr,
           *TXTSkupina = nullptr, *TXTZapas = nullptr, *TXTZebricek = nullptr, *TXTSout = nullptr;
    QLabel *TXTSoutez1 = nullptr, *TXTSoutez2 = nullptr, *TXTSoutez3 = nullptr, *TXTSoutezZap = nullptr;
    // The two answer buttons of each page, in page order.
    QPushButton* Ztotoznit[9] = {};
    QPushButton* Pridat[9] = {};
    QPushButton* AktVse = nullptr;    // "Aktualizować wszystko"
    QPushButton* Prerusit = nullptr;  // "Przerwać wczytywanie"

private:
    void odpoved(TCoPakovani co);
};

void RegisterPakovaniDotaz();
