#pragma once
// The doubles pairs (number 54, "Deble"): a pair is made of two players of a players'
// grouping and kept as a member of a doubles grouping; new pairs are added and pairs corrected.
#include "domain/tennis/Ctyrhry.h"
#include "platform/ui/TForm.h"
#include "ui/tennis/TennisWindows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TEvidenceCtyrher : public TForm, public TCtyrhryOkno {
    Q_OBJECT
public:
    explicit TEvidenceCtyrher(QWidget* parent = nullptr);
    ~TEvidenceCtyrher() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    // The chosen players: Sesk is the grouping the groupings window chose (NazevSeskupeni).
    TClenDvojice PrvniHrac, DruhyHrac;

    QComboBox* HraciZ = nullptr;
    QListWidget* MHrac = nullptr;
    QComboBox* Seskupeni = nullptr;
    QListWidget* MPar = nullptr;
    QLineEdit* Najdi = nullptr;
    QPushButton* BNajit = nullptr;
    QLineEdit *EPrvni = nullptr, *EDruhy = nullptr;
    QLabel *TXTPrvni = nullptr, *TXTDruhy = nullptr;
    QPushButton *Pridej = nullptr, *BitBtn3 = nullptr;

    void HraciZChange();
    void SeskupeniChange();
    void BNajitClick();
    void MHracDblClick();
    void EPrvniDblClick();
    void EDruhyDblClick();
    void MParDblClick();
    void PridejClick();
    void BitBtn3Click();

private:
    void ukazSloty();
    void vyberCtyrhry();
    bool nastavuji_ = false;
};

void RegisterEvidenceCtyrher();
