#pragma once
// The register of the current league's match delegates.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
namespace zui { class DataSource; class DBNavigator; }

inline constexpr int DelegatiFormNumber = 102;

class TFDelegati : public TForm {
    Q_OBJECT
public:
    explicit TFDelegati(QWidget* parent = nullptr);
    ~TFDelegati() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    zdb::Table Delegati;
    zui::DataSource* DataSource1 = nullptr;
    DataGrid* DBGrid1 = nullptr;
    zui::DBNavigator* DBNavigator1 = nullptr;

    // The delegates of the current season's league.
    void NactiDelegaty();
    void DBGrid1DblClick();
};
