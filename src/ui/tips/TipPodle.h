#pragma once
// The criteria window ("Wybierz spotkanie"): one criterion per page by which the tipping
// windows narrow the past matches their balances count. It keeps the values and tells the
// tipping windows to apply them; the engine and the match lists do the filtering.
#include "platform/ui/TForm.h"
#include "domain/tips/TipBilance.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TTipovani;

inline constexpr int TipPodleFormNumber = 138;

class TFTipPodle : public TForm {
    Q_OBJECT
public:
    explicit TFTipPodle(QWidget* parent = nullptr);

    QTabWidget* Stranky = nullptr;
    QWidget *PBranek = nullptr, *RBranek = nullptr, *Cast = nullptr, *StrDatum = nullptr, *StrKurs = nullptr,
            *StrUmisteni = nullptr, *Str1Gol = nullptr, *Strelec = nullptr;
    QComboBox *BJak = nullptr, *VOd = nullptr, *VDo = nullptr, *KJak = nullptr, *KKurs = nullptr, *StrelecKdo = nullptr;
    QSpinBox *BOd = nullptr, *BRozOd = nullptr, *BRozDo = nullptr, *HCast = nullptr, *MistoOd = nullptr,
             *MistoDo = nullptr;
    QDoubleSpinBox* EK = nullptr;
    QRadioButton *RozDomaci = nullptr, *RozVybrany = nullptr, *G1Dali = nullptr, *G1Dostali = nullptr,
                 *CBStrelecDomaci = nullptr, *CBStrelecHoste = nullptr;
    QLabel* Pol = nullptr;
    QPushButton *SpeedButton1[5] = {}, *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton7 = nullptr,
                *SpeedButton8 = nullptr;

    // The window's values as the engine reads them (Aktivni left to the tipping window).
    TKriteria Kriteria() const;

    // Handlers (public so that tests drive them as the controls do).
    void Uplatni();              // SpeedButton1Click, SpeedButton5Click, SpeedButton8Click
    void UplatniMisto();         // SpeedButton7Click
    void Ted();                  // "Teraz"
    void VOdChange();
    void VDoChange();
    void EKNahoru();
    void EKDolu();
    void ZobrazStrelce();        // on page "Strzelec": each tipping window fills StrelecKdo

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    void ulozHodnoty() const;
    void nactiHodnoty();
};

// Called on each existing tipping window (18, then 19).
void ProKazdeTipovani(const std::function<void(TTipovani&)>& co);
void RegisterTipPodleForm();
