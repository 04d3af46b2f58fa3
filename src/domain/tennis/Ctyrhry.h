#pragma once
// Doubles pairs: a member row of a doubles grouping named after its two players, and its
// Ctyrhry.DB row naming them.
#include <QString>
#include <utility>
#include <vector>

class Session;

// One chosen player of a pair: code (-1 none), short name ("Alfa P.") and full name.
struct TClenDvojice {
    int Kod = -1;
    QString Kratke, Plne;
    bool prazdny() const { return Kod <= 0; }
};

// A player by his code (short and full name from TYMSESK.DB; an unknown code gives empty names).
TClenDvojice ClenDvojice(Session& S, int kod);

// Whether `a` comes after `b` when the letters a to z count as capitals, character by
// character by code (the order of a new pair's name).
bool PoVelkych(const QString& a, const QString& b);
// The same with small and capital letters apart (the order of a corrected pair).
bool PoKodech(const QString& a, const QString& b);

// The code of the pair of the two players in either order, 0 when none.
int NajdiDvojici(Session& S, int hrac1, int hrac2);

// Groupings with their codes, sorted by name: doubles groupings, or players' ones (not doubles).
std::vector<std::pair<QString, int>> SkupinyDvojic(Session& S, bool ctyrhry);
// The members of a grouping in name order.
std::vector<std::pair<QString, int>> ClenoveSkupiny(Session& S, int seskupeni);

enum class TPridaniDvojice { Pridana, Neuplna, Existuje };
// Adds the pair to the doubles grouping: the slots are put in alphabetical order first; both
// rows are written in one transaction. `kod` gets the new member's code, or the existing pair's
// with Existuje.
TPridaniDvojice PridejDvojici(Session& S, int seskupeni, TClenDvojice& prvni, TClenDvojice& druhy, int& kod);
// The name of a pair row: "first / second".
QString NazevDvojice(const TClenDvojice& prvni, const TClenDvojice& druhy);
// Stores the two players as the pair `kodDvojky` (its Ctyrhry.DB row appended when missing) and
// renames its member row, in one transaction.
void OpravDvojici(Session& S, int kodDvojky, const TClenDvojice& prvni, const TClenDvojice& druhy);
