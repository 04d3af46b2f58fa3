#pragma once
// Race series: the members of a series (competitions of a meeting or an ordinary series, or
// series of a group) and the points its scheme gives to the places of every member competition.
#include <QString>
#include <utility>
#include <vector>

class Session;

struct TSerialInfo {
    int Kod = 0;
    int Liga = 0;
    int Sport = 0;
    bool Mitink = false;
    bool Skupina = false;
    bool MaNazev = false;
};

struct TClenoveSerialu {
    std::vector<std::pair<QString, int>> Clenove;   // name, competition (or series) code
    std::vector<std::pair<QString, int>> Dostupne;
};

// The member and available lists of a series; `sezona` chooses the available competitions of
// an ordinary series.
TClenoveSerialu SeznamySerialu(Session& S, const TSerialInfo& s, int sezona);

// Adds or removes a member: a series of a group (its Nad), or a competition of an ordinary
// series (its SerialSout.db row). Removal tells whether the row was there.
void PridejClena(Session& S, const TSerialInfo& s, int clen);
bool JeClenemSerialu(Session& S, int serial, int soutez);
void OdeberClena(Session& S, const TSerialInfo& s, int clen);

// Points of the scheme's places into the places of every member competition of the series
// (Poradi.db); places without a scheme row keep theirs. One transaction; the rows changed.
int BodujSerial(Session& S, int serial, int schema);
