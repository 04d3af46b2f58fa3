#pragma once
// The program date: the dialog that sets the day after which results are hidden, and what
// changing it does to the windows that show computed results.
#include "platform/ui/TForm.h"
#include "ui/matches/MatchWindows.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Form registry numbers of the windows closed when the program date changes: the two tipping
// windows, the match list and the bracket window.
inline constexpr int OknaVypoctenychVysledku[] = {18, 19, SeznamZapasuFormNumber, 0};

// The main window's caption: the program name, with " - výsledky k " and the date while the
// program date is in force.
QString TitulekProgramu();

class TFDnesniDatum : public TForm {
    Q_OBJECT
public:
    explicit TFDnesniDatum(QWidget* parent = nullptr);

    QGroupBox* DnesniDat = nullptr;      // radio group "Nastaw „dzisiejszą” date"
    QButtonGroup* DnesniDatItems = nullptr;
    QRadioButton* DnesniDat0 = nullptr;  // "Pokaż wszystkie wyniki"
    QRadioButton* DnesniDat1 = nullptr;  // "Nie pokazuj wyniki po dacie"
    QDateEdit* JakyDatum = nullptr;
    QLabel* LJakyDatum = nullptr;
    QPushButton* BitBtn1 = nullptr;      // "OK"
    QPushButton* BitBtn2 = nullptr;      // "Wstecz"

    // The radio group's selected item; selecting another one runs DnesniDatClick.
    int ItemIndex() const;
    void setItemIndex(int index);

    void FormShow() override;
    void FormActivate() override;
    // A change of the selection: the match buffer is emptied and the windows of computed
    // results are closed, even when the dialog is cancelled afterwards.
    void DnesniDatClick();

private:
    void ukazDatum();
};

// The main window's button BNacti: the dialog, the new program date and, when the date moved
// forward, the user-tips summary of the days skipped.
void ZvolProgramoveDatum();
