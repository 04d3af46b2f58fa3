#pragma once
// The referees table window: the figures of domain/teams/Tabroz.h in a grid, sorted by one of
// them, referees or delegates.
#include "domain/teams/Tabroz.h"
#include "platform/db/Query.h"
#include "platform/ui/TForm.h"

#include <QList>
#include <QStringList>

class DataGrid;
class QAction;
class QButtonGroup;
class QCheckBox;
class QMenuBar;
class QPushButton;

inline constexpr int TabulkaRozhodcichFormNumber = 56;

class TTabulkaRozhodcich : public TForm {
    Q_OBJECT
public:
    explicit TTabulkaRozhodcich(QWidget* parent = nullptr);
    ~TTabulkaRozhodcich() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    int Nacteno = -1;   // the season the work table was computed for

    zdb::Query QRozhodci;
    QMenuBar* MainMenu1 = nullptr;
    QAction* Druk = nullptr;     // "&Druk"
    QAction* Pomoc = nullptr;    // "&Pomoc"
    QButtonGroup* Razeni = nullptr;   // "Ustawiać według"
    QCheckBox* CBDelegaci = nullptr;  // "Delegaci"
    QCheckBox* CBZLigy = nullptr;     // "Z ligi"
    QPushButton* BOK = nullptr;       // "&OK"
    DataGrid* DBGrid1 = nullptr;

    void NactiTabulku();
    void ZobrazRozhodci();
    void DrukClick();
    void DBGrid1DblClick();

private:
    void nastavSloupce();
};

void RegisterRozhodciForms();
