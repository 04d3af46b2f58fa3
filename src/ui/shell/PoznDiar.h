#pragma once
// The note of the day: at start the latest diary note on or before today that has not been
// shown; "OK" steps to the previous unseen one.
#include "platform/ui/TForm.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

inline constexpr int DiarPoznamkaFormNumber = 65;

class TDiarPoznamka : public TForm {
    Q_OBJECT
public:
    explicit TDiarPoznamka(QWidget* parent = nullptr);

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    // Shows the current row of the diary table.
    void NactiAktualni();

    double Datum = 0;   // the day of the note shown

    QLabel* LDatum = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QCheckBox* CBZobrazeno = nullptr;   // "Nie pokazuj więcej tej notatki"
    QPushButton* BOK = nullptr;
    QPushButton* BDiar = nullptr;       // "Notatnik"

    void BOKClick();
    void BDiarClick();
    void CBZobrazenoClick(bool checked);

private:
    void oznacZobrazeno(bool zobrazeno);
};

// Registers the note window's factory with the form registry.
void RegisterDiarPoznamkaForm();
// The main window's start: shows the note window on the latest unseen note on or before
// today. Returns whether there was one.
bool UkazPoznamkuDiare();
