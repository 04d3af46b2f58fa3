#pragma once
// The bracket's layout: cells (position, text, tag, colour, hint) and connectors computed from
// the model without any widget, in screen pixels at scale 1. The window's screen painter moves
// its reusable labels to the cells; the paper painter writes them at a scale. The write-only
// pass computes the bracket positions and returns no cell.
#include "domain/tennis/PavoucekModel.h"

#include <QString>
#include <functional>
#include <vector>

struct TBunkaPavouka {
    int x = 0, y = 0;
    QString Text;
    int Tag = 0;          // team code, minus the match code for a result, 0 empty
    int Uzel = 0;         // tree node of a team cell (0 for a result)
    QString Hint;         // date of a result
    bool Slot = false;    // a first-round slot of the seeding draw (draggable)
    bool Vysledek = false;
    int Barva = -1;       // colour of the players of the competition's country, -1 black
};

// A connector from the slot line (x1, y1) to the column edge x2 and the middle of the tie y2.
struct TSpojnice {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TNastaveniPavouka {
    int Vyska = 16, Sirka = 150, S1K = 0;  // Vyska: the first drawn column's row pitch at least
    bool BDomaci = false;
    int TDomaci = 0;
    bool PlnaKolo = false;
    bool Nar = true;        // names with nationality ("Narodowości")
    bool Par = false;       // full pair names
    bool NaZapasy = false;  // result cells by matches or sets won
    bool ZKurzy = false;    // odds before tennis results
    int Zebr = -1;          // ladder whose ranks follow the names
    bool JenZapsat = false; // write-only
    double MeritkoY = 1;
    // Rounds shown: kept (the same competition and part as last time) with the user's value.
    bool ZachovatKola = false;
    int ZobrazKol = 0, ZobrazMax = 0;
};

struct TRozvrhPavouka {
    std::vector<TBunkaPavouka> Bunky;
    std::vector<TSpojnice> Cary;
    bool BezTymu = false;  // nothing drawn
    QString Zprava;        // "Nebyly odehrány žádné zápasy" and the like
    bool Nasazeni = false;
    int ZobrazKol = 0, ZobrazMax = 0;  // the rounds-shown spin edit after the drawing
    int Vyska = 0, Sirka = 0;          // extent of the visible cells
};

extern const QString ZpravaBezZapasu;
extern const QString ZpravaBezPlayOff;

// Loads the competition m.PKodSouteze (teams and the matches of part m.Cast) and lays the
// bracket out; writes the positions when they are computed.
TRozvrhPavouka VykresliPavouka(TPavoukModel& m, const TNastaveniPavouka& n);

// Moves the columns of `r` apart where one is narrower than its widest cell (measured by
// `sirka`) and the connector line closing it on the right.
void RozsirSloupce(TRozvrhPavouka& r, const std::function<int(const TBunkaPavouka&)>& sirka);

// The write-only pass of a season: its positions computed and written, ZapsanPavouk set.
// False when the season has no teams.
bool ZapisPavoukSezony(Session& S, int soutez);
