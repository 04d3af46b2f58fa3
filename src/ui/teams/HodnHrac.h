#pragma once
// The rating kinds a season records (players or teams): adding them from the sport's catalogue,
// removing unused ones and entering the whole-season values.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/teams/TeamWindows.h"

class DataGrid;
class QLabel;
class QPushButton;
namespace zui { class DataSource; class DBNavigator; }

class THodnoceniHracu : public TForm, public THodnoceniHracuOkno {
    Q_OBJECT
public:
    explicit THodnoceniHracu(QWidget* parent = nullptr);
    ~THodnoceniHracu() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void NactiSloupce();
    void PridejClick();     // "Dodaj ocenę"
    void OdeberClick();     // "Odebrać ocenę"
    void CelaSezonaClick(); // "Wpisać dane z całego sezonu"
    // Adds the kinds to the season (those it has already are skipped); one transaction.
    void PridejDruhy(const QList<int>& kody);
    // Refuses (Vyj) or asks before deleting the current kind; true when it was deleted.
    bool OdeberDruh();

    zdb::Table STabHrac;
    zui::DataSource* DSSTabHrac = nullptr;
    QLabel* Napis = nullptr;
    DataGrid* Mrizka = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    QPushButton *BPridej = nullptr, *BOdeber = nullptr, *BCelaSezona = nullptr, *BOK = nullptr;

private:
    int ceho() const { return ZobrHrace ? 1 : 2; }
};

void RegisterHodnoceniHracu();
