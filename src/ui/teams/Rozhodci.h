#pragma once
// The referee register: the referees of the current league (or of all leagues), their moves to
// another league, search by surname and identification of two records as one person.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
namespace zui { class DataSource; class DBNavigator; }

inline constexpr int RozhodciFormNumber = 44;

class TFRozhodci : public TForm {
    Q_OBJECT
public:
    explicit TFRozhodci(QWidget* parent = nullptr);
    ~TFRozhodci() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    bool Ztot = false;          // an identification deletes the merged record: no question
    bool Ztotoznuju = false;    // the next double-click chooses the record to merge into
    int ZTotKod = 0;
    QString ZtotPrijmeni, ZtotJmeno;

    zdb::Table Rozhodci;
    zdb::Table Ligy;
    zui::DataSource* DataSource1 = nullptr;
    zui::DataSource* DataSource2 = nullptr;
    DataGrid* DBGrid1 = nullptr;
    zui::DBNavigator* DBNavigator1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Ztotoznit = nullptr;        // "Utożsamić sędziego"
    QCheckBox* CBLiga = nullptr;         // "Tylko z aktualnej ligi"
    QCheckBox* CBAktivni = nullptr;      // "Tylko aktywne"
    QLineEdit* EHledat = nullptr;
    QPushButton* BHledat = nullptr;      // "Znajdź"
    QPushButton* BTabelka = nullptr;     // "Tabelka", hidden
    QWidget* PanPrestup = nullptr;       // the transfer panel
    QLabel* LDoLigy = nullptr;           // "Do ligi"
    DataGrid* DBGrid2 = nullptr;         // the leagues
    QPushButton* BTransfer = nullptr;    // "Transfer"

    void NastavFiltr();
    void CBLigaClick();
    void ZtotoznitClick();
    void DBGrid1DblClick();
    void BTransferClick();
    void BHledatClick();
    void BTabelkaClick();
    void Ztotozni(int a, int b);

private:
    void novyZaznam(zdb::Table& t);
    void predVymazanim(zdb::Table& t);
    int mazany_ = 0;   // the referee being deleted
};
