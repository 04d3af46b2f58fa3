#pragma once
// The race series of a league ("Zawody"): names, kind and season of each series, its member
// competitions (or series of a group), and the points scheme written into their places.
#include "domain/tennis/Serialy.h"
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;
namespace zui { class DataSource; class DBNavigator; }

class TFSerialy : public TForm {
    Q_OBJECT
public:
    explicit TFSerialy(QWidget* parent = nullptr);
    ~TFSerialy() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    int TedLiga = 0, TedSport = 0;
    bool DleSportu = false;

    zdb::Table Serial;
    DataGrid* Mrizka = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    zui::DataSource* DSSerial = nullptr;
    QCheckBox *Mit = nullptr, *CBSez = nullptr;
    QSpinBox* Sezona = nullptr;
    QDateEdit* Datum = nullptr;
    QLabel* LDatum = nullptr;
    QWidget* Panel = nullptr;        // "Wybrane zawody" with the lists
    QListWidget *VSout = nullptr, *DSout = nullptr;
    QSpinBox* Sez = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BPridat = nullptr, *BOdebrat = nullptr;

    void NaplnSeznamy();
    void Pridej();       // the available entry under the cursor becomes a member
    void Odeber();       // the member under the cursor is removed
    void BitBtn2Click(); // "Punktacja"
    TSerialInfo Info();

private:
    void novy(zdb::Table& t);
    void predUlozenim(zdb::Table& t);
    void predSmazanim(zdb::Table& t);
    int sezonaTed() const;
    qint64 radek_ = -2;
};

// Installs the window as the series hook of the league and standings windows.
void RegisterSerialy();
