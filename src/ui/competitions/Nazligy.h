#pragma once
// The leagues register: the leagues of a sport, added, renamed, given a state and a grouping,
// and deleted when nothing refers to them.
#include "domain/competitions/Nazligy.h"
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QString>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace zui { class DataSource; class DBNavigator; class DBLookupComboBinder; }

class TNazevLigy : public TForm, public TNazevLigyOkno {
    Q_OBJECT
public:
    explicit TNazevLigy(QWidget* parent = nullptr);
    ~TNazevLigy() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    bool Novy = false;
    bool Pridavam = false;

    zdb::Table TabLigy;   // LIGY.DB; calculated St and Sesk
    zui::DataSource* DSLigy = nullptr;
    QLineEdit* TXTNazev = nullptr;
    QPushButton* Pridat = nullptr;      // "Dodaj"
    QComboBox* CBSporty = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    DataGrid* Mrizka = nullptr;
    QComboBox* LCSesk = nullptr;
    QComboBox* LCStat = nullptr;
    QLabel* LStat = nullptr;            // "Państwo"
    QCheckBox* KeSportu = nullptr;      // "Tylko do wybranego sportu"
    QPushButton* BZawody = nullptr;     // "Zawody"
    QPushButton* BRozgr = nullptr;      // "Rozgr."
    QPushButton* BVybrat = nullptr;     // "OK", shown for a choice
    QPushButton* BZpet = nullptr;       // "Wstecz", shown for a choice

    int VybranySport() const;
    void FiltrujLigy();
    void FiltrujSeskupeni();
    // Adds the typed league; false (with the reason shown) when refused.
    bool PridatClick();
    // The navigator's delete: asks, checks, deletes.
    bool Smazat();
    void BZawodyClick();
    void BRozgrClick();
    // The current league is the choice (Vybrano, Liga) and the window closes.
    void BVybratClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    zui::DBLookupComboBinder* seskBinder_ = nullptr;
    zui::DBLookupComboBinder* statBinder_ = nullptr;
    int seskSport_ = -1;
};

void RegisterNazevLigy();
