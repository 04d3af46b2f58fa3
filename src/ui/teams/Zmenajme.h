#pragma once
// The names a team bore in past periods; closing records the current one for identification.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
class QLabel;
namespace zui { class DataSource; class DBNavigator; }

inline constexpr int JineNazvyFormNumber = 52;

class TJineNazvy : public TForm {
    Q_OBJECT
public:
    explicit TJineNazvy(QWidget* parent = nullptr);
    ~TJineNazvy() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    int KodTymu = 0;
    QString Tym;

    zdb::Table TabZmeny;   // ZMENJMEN, the team's rows
    QLabel* TXTTym = nullptr;
    DataGrid* Mrizka = nullptr;
    zui::DataSource* DSZmeny = nullptr;
    zui::DBNavigator* Navigator = nullptr;

private:
    void zahod();   // a refused row is discarded, not left in the edit

protected:
    void changeEvent(QEvent* event) override;
};

void RegisterJineNazvy();
