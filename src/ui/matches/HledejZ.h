#pragma once
// The go-to dialog: a date or a round (play-off rounds by their stage names). The caller sets
// the fields, caption, prompt and button text, runs it modally and reads the choice back.
#include "platform/ui/TForm.h"

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Two small arrow buttons stacked (the VCL spin button): top raises, bottom lowers.
class TSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit TSpinButton(QWidget* parent = nullptr);
    QToolButton* Top = nullptr;
    QToolButton* Bottom = nullptr;
signals:
    void topClick();
    void bottomClick();
};

inline constexpr int JdiNaFormNumber = 4;

class TJdiNa : public TForm {
    Q_OBJECT
public:
    explicit TJdiNa(QWidget* parent = nullptr);

    double Datum = 0;     // whole days on return
    int Kolo = 0;         // 0 and below: play-off stages
    bool PlayOff = false; // the round may go down to -6
    bool JeKolo = false;  // a round may be chosen
    bool JeDatum = false; // a date may be chosen

    void FormShow() override;
    void FormActivate() override;
    void FormDeactivate();
    void MenicKolDownClick();
    void MenicKolUpClick();
    void TXTKoloExit();
    void RxSpinButton1BottomClick();
    void RxSpinButton1TopClick();

    QGroupBox* Nadpis = nullptr;
    QRadioButton* JdiDatum = nullptr;
    QRadioButton* JdiKolo = nullptr;
    QDateEdit* TXTDatum = nullptr;
    TSpinButton* RxSpinButton1 = nullptr;
    QLineEdit* TXTKolo = nullptr;
    TSpinButton* MenicKol = nullptr;
    QPushButton* Tlacitko = nullptr;   // "&Znajdź"
    QPushButton* BitBtn3 = nullptr;    // "&Wstecz"

    // The go-to dialog of the registry, made on first use and kept.
    static TJdiNa* Instance();

    // Runs it modally; the choice is read back as when the window is left.
    int Spust();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ukazKolo();
    bool plnim_ = false;
};

void RegisterJdiNaForm();
