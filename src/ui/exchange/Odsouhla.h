#pragma once
// TOdsouhlasRozp: shows what a pack holds (file, competitions, date range) and how the unpack
// treats existing data; reads the pack's header.
#include "platform/ui/TForm.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;

inline constexpr int OdsouhlasRozpFormNumber = 8;

class TOdsouhlasRozp : public TForm {
    Q_OBJECT
public:
    explicit TOdsouhlasRozp(QWidget* parent = nullptr);
    void FormShow() override;
    void FormActivate() override;

    // Reads the header of Soubor into the dialog. False (and the unpack button disabled) with
    // Chyba holding the message for an unreadable or foreign file; the caller shows it.
    bool OdsouhlasRozpakovani();
    // Hands the choices to the pack window and closes with OK (only when MuzuRozp).
    void TlRozpClick();
    // Quick mode: not shown; the header read and the choices handed over at once. True when the
    // pack may be unpacked.
    bool RychlePotvrzeni(bool PridatVseNove);
    // Whether the driver goes on: the unpack button enabled and the header read.
    bool MuzeRozbalit() const;

    QString Soubor;
    bool JsouTamHraci = false;
    double OdDat = 0, DoDat = 0;
    bool MuzuRozp = false;
    qint64 ZacatekSouboru = 0;
    QString Chyba;

    QLabel* LabSoubor = nullptr;
    QListWidget* Souteze = nullptr;
    QLabel* Omezit = nullptr;
    QLabel* OdD = nullptr;
    QLabel* DoD = nullptr;
    QGroupBox* Zapasy = nullptr;   // "Twoje typy"
    QRadioButton* ZapasyNechat = nullptr;
    QRadioButton* ZapasyPrepsat = nullptr;
    QGroupBox* Kurzy = nullptr;    // hidden
    QRadioButton* KurzyPrepsat = nullptr;
    QRadioButton* KurzyNechat = nullptr;
    QGroupBox* Sestavy = nullptr;  // hidden
    QRadioButton* SestavyPrepsat = nullptr;
    QRadioButton* SestavyNechat = nullptr;
    QCheckBox* VseNove = nullptr;
    QCheckBox* Rychle = nullptr;
    QCheckBox* PouzitFiltr = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* TlRozp = nullptr;
    QPushButton* Nech = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

void RegisterOdsouhlasRozp();
