#pragma once
// Points a team brings into a season's table, or the seeding of a tournament's players and
// their places in the draw bracket.
#include "platform/ui/TForm.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QString>
#include <QStringList>
#include <vector>

class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QWidget;
class StringGrid;

// ---- the bracket and the grid as plain data ------------------------------------------------

struct TPolePavouka {
    QString Text;
    int Kod = 0;   // team code; 0 an empty row
    bool operator==(const TPolePavouka&) const = default;
};
using TPavouk = std::vector<TPolePavouka>;

inline const QString OddelovacPavouka = QStringLiteral("--------------------");
inline bool JeOddelovacPavouka(int row) { return (row + 1) % 3 == 0; }

// The smallest of 2, 4, ..., 256 not below n (256 above 128; 2 for n of 2 or less).
int VelikostPavouka(int n);
// An empty bracket: pairs of player rows with a separator between pairs; a single empty row
// for fewer than 4 players.
TPavouk VytvorPavouka(int hracu);

struct TTymSezony {
    int Kod = 0;
    QString Jmeno;
    int VychSilaV = 0;   // 1000 + bracket row, 0 not placed
};
// Places the stored positions: player rows emptied, then every team with a stored row on it
// when that row is empty, its name leaving `seznam`.
void NactiPavouka(TPavouk& pavouk, const std::vector<TTymSezony>& tymy, TPavouk& seznam);

bool JeHrac(const TPavouk& p, int row);            // a player row inside the bracket
bool JeObsazeny(const TPavouk& p, int row);        // a player row with a name
// Where a double click in the list puts a player: the first empty player row after the last
// filled one (0 in an empty bracket); -1 when there is none.
int CilZeSeznamu(const TPavouk& p);
// The arrows, "+" and "-" at the current row. A separator row acts as the row above it.
void PosunNahoru(TPavouk& p, int row);
void PosunDolu(TPavouk& p, int row);
void VlozMisto(TPavouk& p, int row);
void OdeberMisto(TPavouk& p, int row);

// Trims every cell outside column 0 (rows from 1; the trimmed text stays) and checks it: an
// integer, or upper-cased beginning with "WC", "LL" or "Q", or containing "BYE".
bool ZkontrolujBunky(std::vector<QStringList>& radky);
// The seeding code of a cell: a seed number, 900 Q, 901 WC, 902 LL; `bye` for "BYE".
int KodNasazeni(const QString& text, bool& bye);
// A row of the points grid that stores nothing (every value cell empty or "0").
bool PrazdneBody(const QStringList& radek);

// ---- the window --------------------------------------------------------------------------

class TZadaniBodu : public TForm, public TZadaniBoduOkno {
    Q_OBJECT
public:
    explicit TZadaniBodu(QWidget* parent = nullptr);
    ~TZadaniBodu() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    bool PtejSe = true;
    int ProKolikHracu = 0;
    std::vector<TTymSezony> Tymy;   // the season's teams in name order
    TPavouk Pavouk;                 // ZobrPavouk's rows
    TPavouk Volni;                  // Seznam's rows

    StringGrid* Mrizka = nullptr;
    QWidget* PanelPavouka = nullptr;
    QWidget* PanelHracu = nullptr;
    QListWidget* ZobrPavouk = nullptr;
    QListWidget* Seznam = nullptr;
    QSpinBox* Graczy = nullptr;
    QPushButton* BZapsat = nullptr;     // "Zapisać"
    QPushButton* BZrusit = nullptr;     // "Usuń"
    QPushButton* BVynulovat = nullptr;  // "Wyzerować"
    QPushButton* BSpocti = nullptr;     // seed count
    QPushButton* BNahoru = nullptr;
    QPushButton* BDolu = nullptr;
    QPushButton* BPlus = nullptr;
    QPushButton* BMinus = nullptr;
    QPushButton* BNovy = nullptr;       // a new empty bracket
    QMenu* PopupPavouk = nullptr;       // "Usuń"

    // Fills the grid, the list and the bracket (the show handler's work).
    void Nacti();
    bool Zapis();                 // "Zapisać"; false when the cells were refused
    void BVynulovatClick();
    void MrizkaDblClick(int col, int row);
    void BSpoctiClick();
    void MSmazatPavoukaClick();
    void SeznamDblClick();
    void BNahoruClick();
    void BDoluClick();
    void BPlusClick();
    void BMinusClick();
    void VytvorNovyPavouk();     // VytvorPavouka with the question
    // The end of a drag: from the list (fromRow -1 for the list's current item) or a bracket
    // row onto a bracket row, or a bracket row onto the list (toRow -1).
    bool Pretahni(bool zeSeznamu, int fromRow, int toRow);

    // Shows Pavouk and Volni again.
    void zobrazPavouka();

private:
    void ulozBody();
    void ulozNasazeni();
    std::vector<QStringList> bunky() const;
};

void RegisterZadaniBodu();
