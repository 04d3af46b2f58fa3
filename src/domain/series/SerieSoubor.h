#pragma once
// The series file: the team list as a sequence of 1913-byte records without header, integers
// little-endian, goal lines -2..30 only. Installations exchange these files, so the layout is
// fixed byte for byte.
#include "store/SerieTypes.h"

#include <QString>

inline constexpr int SerieZaznamBajtu = 1913;

// The record as the file holds it; `out` has SerieZaznamBajtu bytes.
void SerieZaznamDoBajtu(const TTymSerieZaznam& r, char* out);
// The record from its file bytes; the fields the file does not hold are 0.
void SerieZaznamZBajtu(const char* in, TTymSerieZaznam& r);

// The file name without folder and extension: the group code or "p" and the sport, then "_",
// then "x" when non-league competitions are left out, else "a".
QString SerieJmenoSouboru(int skupina, int sport, bool vynechatPohary);
// The full path: the folder, "s", the name, ".zdl".
QString SerieCesta(const QString& slozka, const QString& jmeno);

// Writes the list in key order; false with a message when the file cannot be written.
bool UlozSerie(TTymSerie& list, const QString& cesta, QString& chyba);

struct TSerieNacteni {
    bool Nacteno = false;    // the file existed and was read (maybe in part)
    int Zaznamu = 0;         // records put into the list
    QString Chyba;           // empty when the whole file was read
};
// Empties the list and reads the file into it. A missing file changes nothing. A file cut inside
// a record keeps the records before it and says which file is damaged; a key already in the list
// ends the loading with "Key violation !".
TSerieNacteni NactiSerie(TTymSerie& list, const QString& cesta);
