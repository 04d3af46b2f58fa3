#pragma once
// The list of all transfers, newest last, editable in place.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
class QPushButton;

inline constexpr int PrestupyHracuFormNumber = 58;

class TPrestupyHracu : public TForm {
    Q_OBJECT
public:
    explicit TPrestupyHracu(QWidget* parent = nullptr);
    ~TPrestupyHracu() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void VymazatClick();   // "Usuń transfer"

    zdb::Table Prestupy;   // PRESTUPY on Idatum; calculated Hrac, Tymy
    DataGrid* Mrizka = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* Vymazat = nullptr;
    // A double click opens the player's window on its details page (installed by that window).
    static inline std::function<void(int Hrac)> OtevriHrace;

protected:
    void changeEvent(QEvent* event) override;
};

void RegisterPrestupyHracu();
