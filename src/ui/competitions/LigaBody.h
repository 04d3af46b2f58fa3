#pragma once
// Scoring schemes: the points a competitor gets for each final place in one event of a series.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
class QComboBox;
class QPushButton;
namespace zui { class DataSource; class DBNavigator; }

class TFBodyLiga : public TForm {
    Q_OBJECT
public:
    explicit TFBodyLiga(QWidget* parent = nullptr);
    ~TFBodyLiga() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    zdb::Table LBody;                    // LigaBody.DB, ranged on the chosen scheme
    zui::DataSource* DSBody = nullptr;
    QComboBox* CBBodovani = nullptr;     // the scheme names (sorted), codes as their data
    DataGrid* Mrizka = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    QPushButton* BNove = nullptr;        // "Nowe"
    QPushButton* BSmazat = nullptr;      // "Usuń"

    int Vybrane() const;                 // the chosen scheme's code, 0 none
    void NaplnSeznam();                  // the list of schemes, the first chosen
    void CBBodovaniChange();
    // A new points row of the chosen scheme; refused with a message without one.
    bool NovyRadek();
    void BNoveClick();
    void BSmazatClick();
};
