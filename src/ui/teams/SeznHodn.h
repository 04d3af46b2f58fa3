#pragma once
// A sport's catalogue of rating kinds for players or teams; several kinds can be picked.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
class QPushButton;
namespace zui { class DataSource; class DBNavigator; }

inline constexpr int SeznamHodnoceniFormNumber = 111;

class TSeznamHodnoceni : public TForm {
    Q_OBJECT
public:
    explicit TSeznamHodnoceni(QWidget* parent = nullptr);
    ~TSeznamHodnoceni() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    int KodSport = 0;
    bool Hrace = true;    // player kinds (else team kinds)
    bool Ulozit = false;

    // Codes (Hodn.Kod) of the selected rows; the current row when nothing is selected.
    QList<int> VybraneKody();
    // Refuses (Vyj) deleting a kind a season uses.
    void KontrolaSmazani();

    zdb::Table Hodn;
    zui::DataSource* DSHodn = nullptr;
    DataGrid* Mrizka = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BZpet = nullptr;   // "Wstecz"
};

void RegisterSeznamHodnoceni();
