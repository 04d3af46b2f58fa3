#pragma once
// The tip groups (TZmenaSablony, "ZmenaSablony", number 148): the named groups of the user's own
// tips, the current one drawn bold, adding, deleting with the group's tips, making current.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
class QComboBox;
class QLabel;
class QPushButton;
namespace zdb {
class Database;
}

inline constexpr int ZmenaSablonyFormNumber = 148;

// Tips of a group (one COUNT).
int PocetTipuSkupiny(zdb::Database& db, int skupina);
// Deletes a group with its tips in one transaction; a sent tip's deletion is recorded for the
// tips service first (a failure there keeps everything and raises Vyj). Returns the tips deleted.
int SmazSkupinuTipu(zdb::Database& db, int skupina);

// Fills a list of tip groups (name, object ID) in table order and selects the group `vyber`, the
// first one when it is not there.
void NactiSkupinyTipu(QComboBox& seznam, int vyber);

class TZmenaSablony : public TForm {
    Q_OBJECT
public:
    explicit TZmenaSablony(QWidget* parent = nullptr);
    ~TZmenaSablony() override;
    void FormShow() override;

    void SpoctiTipySkupiny();
    void BitBtn1Click();  // "Dodaj"
    void BitBtn2Click();  // "Usuń"
    void BitBtn5Click();  // "Wybrać"
    void BitBtn4Click();  // "Bilans"
    int IDPodKurzorem() const;

    zdb::Table TabSkT;
    DataGrid* Mrizka = nullptr;
    QLabel* LKolik = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr;

protected:
    void FormClose(TCloseAction& action) override;

private:
    bool propojeno_ = false;  // the grid's row changes are connected
};

void RegisterZmenaSablony();
