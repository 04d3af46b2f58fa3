#pragma once
// The competitions register of one league: add, rename, delete, state, qualification, merge,
// the seasons of a competition, and the choice of one competition for the caller.
#include "domain/competitions/VyberSout.h"
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QString>

class DataGrid;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
namespace zui { class DataSource; class DBNavigator; }

class TFVyberSouteze : public TForm, public TFVyberSoutezeOkno {
    Q_OBJECT
public:
    explicit TFVyberSouteze(QWidget* parent = nullptr);
    ~TFVyberSouteze() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    int Ztot = 0;         // the first competition of a merge, 0 none
    QString TXTZtot;

    zdb::Table TabS;      // Sout.db, ranged on the league
    zui::DataSource* DSSout = nullptr;
    DataGrid* Mrizka = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    QLineEdit* ENajit = nullptr;
    QPushButton* BNajit = nullptr;     // "Znajdź"
    QPushButton* BSezony = nullptr;    // "Sezony"
    QPushButton* BZtot = nullptr;      // "Utożsamić"
    QPushButton* Nal = nullptr;        // "OK"
    QPushButton* BZpet = nullptr;      // "Wstecz"
    QMenu* Popup = nullptr;
    QAction* MStat = nullptr;          // "Wybierz państwo"
    QAction* VKval = nullptr;          // "Create qualificiation"

    void Otevri();        // the show handler's work
    void NalClick();
    void MrizkaDblClick();
    // The navigator's insert: asks the new competition's name and adds it as the current one;
    // false when cancelled, empty or taken in the league.
    bool PridejSoutez();
    void BNajitClick();
    void BSezonyClick();
    void BZtotClick();
    void VKvalClick();
    // "Wybierz państwo": the state picker, modal; a picked country's abbreviation is the state.
    void MStatClick();
    // Sets the current competition's state (the state picker's answer).
    void NastavStat(const QString& zkratka);
    int Aktualni();       // the current competition's code, 0 none

private:
    QString staryNazev_;  // the name before the post being written
    int staryKod_ = 0;
};

void RegisterVyberSouteze();
