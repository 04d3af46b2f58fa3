#pragma once
// The groupings editor's work on the data: seasons of a member, inactive players, derby groups,
// the derby list file, the checks of a member's deletion and its satellite rows. The questions
// and messages stay with the editor: the checks return the text to tell.
#include <QString>

class Session;
namespace zdb { class Table; }

// The first existing season the member is entered in: true with its name.
bool NajdiVSoutezichTym(Session& S, int KodTymu, bool Zamen, const QString& Zamena, QString& TXTSoutez);

// Marks every member of the cursor's rows (as ranged and filtered) active when one of its
// seasons started less than `mesicu` x 30 days before `dnes`, else inactive. Returns how many
// rows were written.
int OznacNeaktivni(Session& S, zdb::Table& clenove, int mesicu, double dnes);

// Members of one nationality get one derby number: the number of the first member of that
// nationality (in the cursor's order) that had one, else one more than the highest number.
// Members without a nationality keep theirs.
void DerbyZNarodnosti(zdb::Table& clenove);

// Writes every derby group of every grouping to the file: "-" TAB grouping name before the
// first numbered member of a grouping, then number TAB name; Windows-1250 with CR LF.
// False (with the reason in `chyba`) when the file cannot be written.
bool UlozDerby(Session& S, const QString& soubor, QString* chyba = nullptr);
QString SouborDerby(Session& S);   // derby.der in the data folder

// The check step of a member's deletion: what still holds the member (a season it is entered
// in, a stored table, the ranking ladder) as the text to tell the user; empty when nothing does.
QString PrekazkaSmazaniClena(Session& S, int kod, const QString& jmeno);
// The first pair (by code) the player is in as `pole` ("Prvni" or "Druhy"); 0 when none.
int DvojiceHrace(Session& S, int kod, const char* pole);
// Deletes the pair's member row and its pair row, in one transaction.
void SmazDvojici(Session& S, int dvojka);

// The member's satellite rows: its pair row (a grouping of pairs), its former names and its
// player details. Failures are ignored.
void SmazNavaznostiClena(Session& S, int kod, bool ctyrhry);
