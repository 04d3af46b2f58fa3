#pragma once
// The points the teams of one group bring into it (SkupTymy.Bodu).
#include "platform/ui/TForm.h"
#include "platform/db/Table.h"

class DataGrid;
class QPushButton;
namespace zui { class DataSource; class DBNavigator; }

inline constexpr int SkupBodyFormNumber = 120;

class TFSkupBody : public TForm {
    Q_OBJECT
public:
    explicit TFSkupBody(QWidget* parent = nullptr);
    ~TFSkupBody() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    int Skupina = -1;   // the group shown; set by the opener

    zdb::Table SkupTymy;
    zui::DataSource* DataSource1 = nullptr;
    DataGrid* DBGrid1 = nullptr;
    zui::DBNavigator* DBNavigator1 = nullptr;
    QPushButton* BZapsat = nullptr;   // "Zapisać"

    // Opens the table limited to the group (also when the window is never shown).
    void Otevri();
    void BZapsatClick();
};

void RegisterSkupBodyForm();
