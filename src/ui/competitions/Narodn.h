#pragma once
// The countries register (names, abbreviations, flags and maps) and the state picker.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
class QLabel;
class QPushButton;
namespace zui { class DataSource; }

class TNarodnosti : public TForm {
    Q_OBJECT
public:
    explicit TNarodnosti(QWidget* parent = nullptr);
    ~TNarodnosti() override;
    void FormShow() override;
    void FormDeactivate();
    void FormClose(TCloseAction& action) override;

    void BVlajkaClick();        // "Flaga ..."
    void BSmazVlajkuClick();    // its "Usuń"
    void BMapaClick();          // "Mapa ..."
    void BSmazMapuClick();      // its "Usuń"
    void BitBtn1Click();        // "OK"
    // Shows the current row's flag and map.
    void ZobrazObrazky();

    zdb::Table Narod;           // calculated JeMapa
    DataGrid* DBGrid1 = nullptr;
    zui::DataSource* DSNarod = nullptr;
    QLabel* Vlajka = nullptr;
    QLabel* Mapa = nullptr;
    QPushButton* BVlajka = nullptr;
    QPushButton* BSmazVlajku = nullptr;
    QPushButton* BMapa = nullptr;
    QPushButton* BSmazMapu = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Loads a picture file into the field of the current row (put into edit when it is not).
    void nactiObrazek(const QString& pole);
    void smazObrazek(const QString& pole);
    void obnovSeskupeni();
};

// The modal state picker over the data module's countries table.
class TFStaty : public TForm {
    Q_OBJECT
public:
    explicit TFStaty(QWidget* parent = nullptr);
    void FormShow() override;
    void Vyber();               // "Wybrać" and a double click
    bool Vybrano = false;
    DataGrid* DBGrid1 = nullptr;
    QPushButton* BVybrat = nullptr;   // "Wybrać"
    QPushButton* BZpet = nullptr;     // "Wstecz"
};

void RegisterNarodnostiForms();
