#pragma once
// The competitions and seasons editor: the rules every writer of a season row follows, the
// teams of a season (plain functions and the bracket list), and the editor window.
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

// ---- season rows -----------------------------------------------------------------------------

// Flags of the season table's owner that switch the rules off.
struct TSeasonRuleFlags {
    bool Nemenit = false;  // the grid is being repositioned by code: no rules, no capture
    bool NeK = false;      // no name check
};

// The rules of a post, in order: a play-off-only season has a play-off, a seeded sport's
// bracket size is even, the computed table, bracket and order are dropped, and UpravaKdy is
// not earlier than `now` less one day.
void SeasonPostRules(zdb::Table& souteze, double now);
// A season with a year needs a name: raises zdb::Abort (no dialog; the row stays in edit).
void CheckSeasonName(zdb::Table& souteze);
// Puts the before-post and after-post handlers on a seasons table: the name check, the rules,
// the data module's title, then after the post the change hook, a rename recorded once as an
// alternative name (Dupl kind 3) and the main window's seasons refreshed. `flags` may be null.
void InstallSeasonRules(zdb::Table& souteze, const TSeasonRuleFlags* flags);

// ---- teams of a season ---------------------------------------------------------------------

// Makes the grouping member a team of the season: its Tymy.DB row (strengths 0; with a bracket
// line, VychSilaV = 1000 + line), its league membership and its JeVSoutezi mark. Returns the
// line given (0 without one), or -1 when the member is a team of the season already.
int PridejTymDoSouteze(int season, int member, int line = -1);
// Takes the team out of the season (its row and its rows in the season's groups) and clears
// its mark. A team with matches in the season stays: the user is told and false returned.
bool OdeberTymZeSouteze(int season, int member);
// Copies the teams of the same competition's season a year before. Refused with a message
// when the season has teams; returns how many were copied.
int TymyZMinuleSezony(int season);

// The teams list of the editor: one line per team, or in bracket mode the first round of the
// draw with a separator line after every match.
struct TRadekSeznamu {
    QString Text;
    int Kod = 0;  // team (member) code; 0 an empty line
};

class TSeznamTymu {
public:
    bool Nasazene = false;   // bracket mode (the season's sport seeds its players)
    int VolneMisto = 0;      // where the next team goes
    std::vector<TRadekSeznamu> Radky;

    static bool JeOddelovac(int line) { return line % 3 == 2; }
    static int RadkuPavouku(int places) { return places + places / 2 - 1; }
    int count() const { return int(Radky.size()); }
    bool jeTym(int line) const;            // a team line (not a separator) inside the list
    int obsazenych() const;                // lines with a team
    int radekTymu(int kod) const;          // -1 when not listed
    // The next empty team line from VolneMisto (wrapping once), -1 when there is none.
    int dalsiVolne();
    // What the count label shows.
    QString popisPoctu() const;
    // Outside bracket mode the lines go in name order.
    void seradit();
};

// Fills the list for the season (bracket size from DelkaSouteze, placed teams on their lines,
// the others on the next free lines). Season 0 gives an empty list.
void NactiTymySouteze(int season, TSeznamTymu& list);
// Swaps two bracket lines (a drop of `from` on team line `to`) and stores the two teams' lines.
// Nothing for a separator, a line outside the list or the same line.
bool ProhodRadkyPavouku(int season, TSeznamTymu& list, int from, int to);
// Stores a team's bracket line (VychSilaV = 1000 + line).
void UlozRadekTymu(int season, int team, int line);

// Members of the sport's groupings whose names begin with `text` (accents and case aside):
// names, and the names of their groupings in the same order.
void NajdiTymy(const QString& text, int sport, QStringList& tymy, QStringList& seskupeni);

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
    void zobrazSeznam();
    void obnovPocet();
    void nactiSkupiny();
    void nactiTymySkupiny();
    void upravTlacitka();
    int vybranySport() const;
    int vybraneSeskupeni();
    void posunNaSoutez(int kod);
    bool zapisSoutez();
    void spustModalne(QWidget* w);   // w is a TForm
    void vyprazdniBuffery();
    int clenVGridu();
};

void RegisterZadaniSoutezi();
