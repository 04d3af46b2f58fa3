#pragma once
// The draw bracket of a tournament and the points grid as plain data: the bracket's rows, the
// moves of the points window's arrows and "+"/"-", and the checks of the grid's cells.
#include <QString>
#include <QStringList>
#include <vector>

// ---- the bracket and the grid as plain data ------------------------------------------------

struct TPolePavouka {
    QString Text;
    int Kod = 0;   // team code; 0 an empty row
    bool operator==(const TPolePavouka&) const = default;
};
using TPavoukBodu = std::vector<TPolePavouka>;

inline const QString OddelovacPavouka = QStringLiteral("--------------------");
inline bool JeOddelovacPavouka(int row) { return (row + 1) % 3 == 0; }

// The smallest of 2, 4, ..., 256 not below n (256 above 128; 2 for n of 2 or less).
int VelikostPavouka(int n);
// An empty bracket: pairs of player rows with a separator between pairs; a single empty row
// for fewer than 4 players.
TPavoukBodu VytvorPavouka(int hracu);

struct TTymSezony {
    int Kod = 0;
    QString Jmeno;
    int VychSilaV = 0;   // 1000 + bracket row, 0 not placed
};
// Places the stored positions: player rows emptied, then every team with a stored row on it
// when that row is empty, its name leaving `seznam`.
void NactiPavouka(TPavoukBodu& pavouk, const std::vector<TTymSezony>& tymy, TPavoukBodu& seznam);

bool JeHrac(const TPavoukBodu& p, int row);            // a player row inside the bracket
bool JeObsazeny(const TPavoukBodu& p, int row);        // a player row with a name
// Where a double click in the list puts a player: the first empty player row after the last
// filled one (0 in an empty bracket); -1 when there is none.
int CilZeSeznamu(const TPavoukBodu& p);
// The arrows, "+" and "-" at the current row. A separator row acts as the row above it.
void PosunNahoru(TPavoukBodu& p, int row);
void PosunDolu(TPavoukBodu& p, int row);
void VlozMisto(TPavoukBodu& p, int row);
void OdeberMisto(TPavoukBodu& p, int row);

// Trims every cell outside column 0 (rows from 1; the trimmed text stays) and checks it: an
// integer, or upper-cased beginning with "WC", "LL" or "Q", or containing "BYE".
bool ZkontrolujBunky(std::vector<QStringList>& radky);
// The seeding code of a cell: a seed number, 900 Q, 901 WC, 902 LL; `bye` for "BYE".
int KodNasazeni(const QString& text, bool& bye);
// A row of the points grid that stores nothing (every value cell empty or "0").
bool PrazdneBody(const QStringList& radek);
