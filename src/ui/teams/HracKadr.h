#pragma once
// The squad-membership editor: the dates of one HRALI row, or its deletion.
#include "platform/ui/TForm.h"

class QDateEdit;
class QLabel;
class QPushButton;
namespace zdb { class Table; }
namespace zui { class DataSource; }

class THracVKadru : public TForm {
    Q_OBJECT
public:
    // `hrali`: a cursor standing on the membership (the data module's HRALI table by default).
    explicit THracVKadru(zdb::Table* hrali = nullptr, QWidget* parent = nullptr);
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void OKClick();
    void ZpetClick();     // "Wstecz": the date edits are dropped
    void SmazatClick();   // "Usuń"
    void DoOdClick();     // the picker's date into Kdy
    void DoDoClick();     // the picker's date into DoKdy

    bool Zmena = false;
    zdb::Table* Hrali = nullptr;
    QLabel* LTym = nullptr;
    QLabel* LHrac = nullptr;
    QDateEdit* Od = nullptr;
    QDateEdit* Do = nullptr;
    QDateEdit* Ulozeno = nullptr;
    QPushButton* BOd = nullptr;
    QPushButton* BDo = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BZpet = nullptr;
    QPushButton* BSmazat = nullptr;
    zui::DataSource* DSHrali = nullptr;

private:
    void vlozDatum(const char* pole);
};
