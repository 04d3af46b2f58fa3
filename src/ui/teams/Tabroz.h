#pragma once
// The referees table: per referee (or per delegate) of a season, or of all seasons of its league
// and label, the matches officiated, the marks, how the matches ended and the cards shown.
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

// Computes the figures of the officials of the seasons into TABROZ, emptied first, in one
// transaction. Each season's cards come from its own card columns of the players' tables, or
// from the line-ups when it has none.
void SpoctiTabulkuRozhodcich(zdb::Database& db, const QList<int>& souteze);

// The seasons the table covers: the season alone, or with `zLigy` every season of its league
// and label.
QList<int> SoutezeTabulkyRozhodcich(zdb::Database& db, int soutez, bool zLigy);

// The sort items of "Ustawiać według" and the order each one gives (empty: by name).
const QStringList& RazeniRozhodcich();
QString PoradiRozhodcich(int polozka);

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
