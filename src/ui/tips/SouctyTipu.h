#pragma once
// The 22-column summaries of user tips (tips by team, the summary per competition): a name and
// seven groups of hits, misses and share, with a footer of totals. Rows are found by their code
// through a hash; the grid shows them and sorts the data rows with the footer kept last.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class StringGrid;
namespace zdb {
class Database;
}

inline constexpr int SkupinSouctu = 7;  // group 0: all tips, 1..6 the kinds or sides
inline const QString PatickaSouctu = QStringLiteral("--- celkem ---");

struct TSoucetTipu {
    int Kod = 0;     // team or competition
    QString Nazev;
    int Sezona = 0;  // season of the last tip counted
    std::array<int, SkupinSouctu> Plus{}, Minus{};
};

class TSouctyTipu {
public:
    // The row of a code, added with the name `nazev` gives when it is new.
    TSoucetTipu& Radek(int kod, const std::function<QString(int)>& nazev);
    const std::vector<TSoucetTipu>& Radky() const { return radky_; }
    std::vector<TSoucetTipu>& Radky() { return radky_; }
    // After counting: group 0 from `celkem` (applied to each row), the side or kind groups
    // cleared for rows whose season `maProstredi` says has no home and away, then rows sorted
    // by their share descending (rows without tips last).
    void Dokonci(const std::function<void(TSoucetTipu&)>& celkem, const std::function<bool(int sezona)>& maProstredi);
    TSoucetTipu Paticka() const;

private:
    std::vector<TSoucetTipu> radky_;
    QHash<int, int> index_;
};

// Whether a season tells home from away (true for a season that is not found), read once per season.
std::function<bool(int sezona)> ProstrediSezon(zdb::Database& db);
// The last day counted: `doKdy`, or the as-of date when that mode is on and the date is earlier.
double HorniMezTipu(double doKdy);

// The wait cursor for the life of a computation.
struct TCekaciKurzor {
    TCekaciKurzor();
    ~TCekaciKurzor();
    TCekaciKurzor(const TCekaciKurzor&) = delete;
    TCekaciKurzor& operator=(const TCekaciKurzor&) = delete;
};

// The match list (number 31) on a season made current in the main window, with the matches whose
// user tip came true or not, of one team (empty name: of all teams). Nothing while the list is
// not registered or the season is 0.
void UkazTipyVSeznamu(int sezona, const QString& tym, int kodTymu);

// round(plus * 100 / (plus + minus)) with halves to even, "" with no tips.
QString PodilTipu(int plus, int minus);
// Header, data rows (one empty when there are none) and footer into the grid; column 0 keeps
// the code as object, column 3 the season.
void VyplnSoucty(StringGrid& g, const QStringList& hlavicky, const TSouctyTipu& s);
// Widths, alignments and the header-click sort of such a grid.
void PripravMrizkuSouctu(StringGrid& g);
