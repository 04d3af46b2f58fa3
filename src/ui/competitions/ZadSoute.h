#pragma once
// The competitions and seasons editor window; the season rows' rules and the teams of a season
// are in domain/competitions/ZadSouteTymy.h.
#include "domain/competitions/ZadSouteTymy.h"
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class DataGrid;
class Session;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class QCheckBox;
class QPushButton;
class QSpinBox;
namespace zui { class DataSource; }

// Deletes a season after the user confirmed it (the question says how many matches it holds);
// a refusal raises Vyj "Soutěž nebyla smazána" and deletes nothing.
void VymazSoutezSeDotazem(Session& S, int KodSouteze);

// ---- the editor window -----------------------------------------------------------------------

inline constexpr int ZadaniSoutesiFormNumber = 13;

class TZadaniSoutezi : public TForm {
    Q_OBJECT
public:
    explicit TZadaniSoutezi(QWidget* parent = nullptr);
    ~TZadaniSoutezi() override;

    void FormShow() override;
    void FormActivate() override;
    void FormDeactivate();
    void FormClose(TCloseAction& action) override;

    // Positions the window on the main window's current season and shows everything again.
    void PrejdiNaSoutez();
    void ZobrazSeskupeni();
    void ZobrazTymyVSeskupeni();
    // Limits the seasons to the chosen sport and years (or the meeting, or all).
    void OmezSouteze();
    // Shows the current season: its grouping, labels, teams.
    void ZobrazSoutez();
    // Rebuilds the teams list of the current season.
    void NactiTymy();
    int KodSouteze() const;   // the current season, 0 none

    // ---- state ----
    TSeasonRuleFlags Pravidla;   // Nemenit, NeK
    bool LokalD = false;
    bool Poprve = true;
    bool ZmenaVNecem = false;
    bool NSoutez = false;
    bool ZmenenaSoutez = false, ZmenaOd = false, ZmenaDo = false;
    QString SoutBuffer;
    bool UmozniPrekresleni = false;
    TSeznamTymu Tymy;            // the teams list (TymyNasazene = Tymy.Nasazene, VolneMisto)
    int KodSkupiny = -1;
    QString SeskBuffer;
    int VybranyTym = -1;
    bool Pridej = false;
    QStringList NalezeneTymy, NalezeneSesk;
    enum class Omezeni { Roky, Vse, Mitink } Filtr = Omezeni::Roky;
    // The unpacking of a pack file (ZadSouteRozbal.cpp).
    bool UzMam = false;          // UzMamSoubor is the file; no open dialog
    QString UzMamSoubor;
    bool NeukazujSeznam = false; // with RychlaAktualizace: no approval dialog
    bool ChybaAkt = false;       // a pack table's indexes could not be made
    bool JsouTamHraci = false;

    // Unpacks one pack file (.vys, .vsl or .ten) into the pack tables and hands them to the pack
    // window. `OdJinud`: called from outside this window, whose seasons stay as they are. True
    // when the file is loaded: a quick unpack ran whole, or the tennis details were read; false
    // when it was refused, cancelled, stopped or failed, or waits in the pack window for the
    // user's choice.
    bool RozpakujSouteze(bool OdJinud);

    // ---- tables ----
    zdb::Table Souteze;   // calculated N: the display name
    zdb::Table Seskupen;
    zdb::Table TymSesk;   // ISeskup

    // ---- controls ----
    QComboBox* CBSporty = nullptr;
    QSpinBox* OdRoku = nullptr;
    QSpinBox* DoRoku = nullptr;
    DataGrid* GSout = nullptr;
    QMenu* PopupSout = nullptr;
    QAction* MVse = nullptr;      // "Wsz."
    QAction* MMitink = nullptr;   // "1 mityng"
    QPushButton* BPridat = nullptr;     // "Dodaj nową"
    QPushButton* BSmazat = nullptr;     // "Usuń"
    QPushButton* BParametry = nullptr;  // "Parametry rozgrywki"
    QPushButton* BBody = nullptr;       // "Punkty"
    QLabel* LLiga = nullptr;
    QLabel* LSout = nullptr;
    QLineEdit* DBNazev = nullptr;       // KNazvu
    QCheckBox* DBSchovat = nullptr;     // "Schować": Nezobrazit
    QComboBox* Seskupeni = nullptr;
    QPushButton* BSeskupeni = nullptr;  // "Edytować zespoły zestawienia"
    DataGrid* DBGSesk = nullptr;
    QListWidget* TymyVSout = nullptr;
    QLabel* LPocet = nullptr;
    QPushButton* BPridej = nullptr;     // include
    QPushButton* BPridejVse = nullptr;  // include all
    QPushButton* BOdeber = nullptr;     // exclude
    QPushButton* BOdeberVse = nullptr;  // exclude all
    QPushButton* BNovy = nullptr;       // "+"
    QSpinBox* KHracu = nullptr;         // DelkaSouteze
    QPushButton* BRozmer = nullptr;     // "Zmień rozmiar drabinki"
    QLineEdit* NajTym = nullptr;
    QPushButton* BNajdi = nullptr;      // "Znajdź ..."
    QPushButton* BMinula = nullptr;     // "Z ostatniego sezonu"
    QWidget* PanelSkupin = nullptr;
    QPushButton* BSkupiny = nullptr;    // "Pokaż grupy sezonów"
    QComboBox* CBSkupiny = nullptr;
    QListWidget* TymySkupiny = nullptr;
    QPushButton* BSkupBody = nullptr;   // "Punkty" of the group
    zui::DataSource* DSSouteze = nullptr;

    // ---- handlers ----
    void CBSportyChange();
    void OdRokuExit();
    void DoRokuExit();
    void MVseClick();
    void MMitinkClick();
    void BPridatClick();
    void BSmazatClick();
    void BParametryClick();
    void BBodyClick();
    void BSeskupeniClick();
    void LSoutDblClick();
    void SeskupeniChange();
    void BPridejClick();
    void BPridejVseClick();
    void BOdeberClick();
    void BOdeberVseClick();
    void BNovyClick();
    void BRozmerClick();
    void BNajdiClick();
    void BMinulaClick();
    void BSkupinyClick();
    void CBSkupinyChange();
    void BSkupBodyClick();
    void TymySkupinyDblClick(QListWidgetItem* item);
    void TymyVSoutDblClick(int line);
    void DBGSeskDblClick();
    // A drop of line `from` on line `to` of the teams list.
    void TymyVSoutDragDrop(int from, int to);
    // Incremental searches; return whether the key was used.
    bool GSoutKey(int key, Qt::KeyboardModifiers mods, const QString& text);
    bool DBGSeskKey(int key, Qt::KeyboardModifiers mods, const QString& text);
    // Moves the seasons grid to the season a typed prefix names.
    void HledejSoutez(const QString& prefix);

    // The member becomes a team of the season, or leaves it when it is one.
    void PridejClena(int member);
    void OdeberRadek(int line);
    // The next free bracket line; grows the bracket when there is none.
    int VolnyRadek();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void vytvorOvladace();
    void omezRoky(QSpinBox* edited, int value);
    void zaradTym(int member, int line);   // onto the list (a bracket line, or the end)
    bool odeberTym(int member);            // out of the season; a refusal is told to the user
    void zobrazSeznam();
    void obnovPocet();
    void nactiSkupiny();
    void nactiTymySkupiny();
    void upravTlacitka();
    int vybranySport() const;
    int vybraneSeskupeni();
    void posunNaSoutez(int kod);
    bool zapisSoutez();
    // Appends a season row filled by `vypln` and posts it; false (nothing added) when `vypln`
    // refuses or the post fails, whose error is shown.
    bool pridejRadek(const std::function<bool()>& vypln);
    // "Dodaj nową" with no season to copy: league and competition chosen, the season made.
    void pridejPrvniSezonu();
    int vyberLigu();              // the leagues register for a choice; 0 none
    int vyberSoutez(int liga);    // the competitions register for a choice; 0 none
    void ukazNovouSezonu(int kod, int rok, int sport);
    void spustModalne(QWidget* w);   // w is a TForm
    void vyprazdniBuffery();
    int clenVGridu();
};

void RegisterZadaniSoutezi();
