#pragma once
// Tennis detail data from a .ten archive: players' details, club facts and web links of teams
// merged into the main database for the players and teams it can identify; and the
// identification of a pack's nationalities, which unpacking needs as well.
#include <QString>

class IProgress;
class TData;
class TDataPakovani;

// Loads the .ten archive `Soubor`. Returns the number of players whose details or nationality
// changed, or -1 with nothing changed when the file is refused (`Chyba` says why): it is no
// archive, holds anything but pack table files, holds none of the tables the load merges
// (infoteni with PAKTYMSE, Infotym, odkazy), cannot be extracted, would unpack to more than its
// limit, or a table in it is damaged. A stop asked through `prubeh` keeps the players merged so
// far; club facts and links are loaded all the same.
int NactiDatTen(TData& D, TDataPakovani& P, const QString& Soubor, IProgress& prubeh, QString* Chyba = nullptr);

// Every nationality of the pack (PNarod) is found by name in NAROD or added there; the pack
// row's NovyKod becomes the local code when it differs.
void ZtotozniNarodnosti(TData& D, TDataPakovani& P);
// The local nationality of a pack nationality code.
int NovaNarodnost(TDataPakovani& P, int PakKod);
