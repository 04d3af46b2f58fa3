/*
 * Declares a form that owns its table and binds the grid and navigator to it through one data
 * source.
 */
#pragma once
// The offences register of one sport (TRESTY.DB): names and usual lengths of penalties.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
class QPushButton;
namespace zui { class DataSource; class DBNavigator; }

inline constexpr int SeznamPrestupkuFormNumber = 77;

class TSeznamPrestupku : public TForm {
    Q_OBJECT
public:
    explicit TSeznamPrestupku(QWidget* parent = nullptr);
    ~TSeznamPrestupku() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    // Set before FormShow; it selects the rows and is written into new ones.
    int KodSport = 0;

    zdb::Table Tresty;
    zui::DataSource* DSTresty = nullptr;
    DataGrid* Mrizka = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    QPushButton* BOK = nullptr;
};
