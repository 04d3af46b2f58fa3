#pragma once
// One sending-off or penalty of one player: player, offence, time and length.
#include "platform/ui/TForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

inline constexpr int ZadaniVyloucenychFormNumber = 91;

class TZadaniVyloucenych : public TForm {
    Q_OBJECT
public:
    explicit TZadaniVyloucenych(QWidget* parent = nullptr);
    ~TZadaniVyloucenych() override;

    void FormShow() override;

    QString Tym;
    int KodTymu = 0, KodSport = 0, Soutez = 0, KodZapasu = 0;
    double Datum = 0;
    int JeHrac = -1, JePrestupek = -1, JeCas = 0, JeDelka = 0;
    bool JeZadatCas = true;
    bool Ulozit = false;

    void NaplnPrestupky();
    void PrestupekChange();
    void CasClick();
    void BitBtn1Click();   // refused without a player or an offence
    void BitBtn2Click();

    QComboBox* Hrac = nullptr;        // "Ukarany"
    QComboBox* Prestupek = nullptr;   // "Faul"
    QComboBox* Doba = nullptr;        // "Czas kary"
    QCheckBox* Cas = nullptr;         // "Czas"
    QCheckBox* Sek = nullptr;         // "Sek."
    QWidget* PanCas = nullptr;
    QSpinBox* Minuta = nullptr;
    QSpinBox* Sekunda = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
};

void RegisterZadaniVyloucenych();
