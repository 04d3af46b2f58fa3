#pragma once
// The derby group window (the members of one grouping sharing a derby number) and the stables
// register of one sport.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
class QListWidget;
class QPushButton;
namespace zui { class DataSource; class DBNavigator; }

class TFDerby : public TForm {
    Q_OBJECT
public:
    explicit TFDerby(QWidget* parent = nullptr);
    ~TFDerby() override;
    void FormClose(TCloseAction& action) override;

    // Lists the members of the grouping with the derby number (sorted by name).
    void ZobrazDerby(int Seskupeni, int Derby);
    void SpeedButton1Click();   // left arrow: one number down (not below 1)
    void SpeedButton2Click();   // right arrow: one number up, back when it has no members

    int Sesk = 0;
    int Der = 0;
    QListWidget* Seznam = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // "OK"
};

class TFStaj : public TForm {
    Q_OBJECT
public:
    explicit TFStaj(QWidget* parent = nullptr);
    void FormShow() override { FormActivate(); }
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    int TedSport = 0;
    zdb::Table Staje;
    DataGrid* DBGrid1 = nullptr;
    zui::DataSource* DSStaje = nullptr;
    zui::DBNavigator* DBNavigator1 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // "OK"
};

void RegisterDerbyForm();
