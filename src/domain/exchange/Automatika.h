#pragma once
// The automatic update scheduler: from the user's schedule and the dates of old_changes.dat it
// decides whether anything is due, and offers a new short update. What it shows and runs goes
// through hooks, so the decision is tested with a fixed clock.
#include <QString>
#include <functional>

class IniFile;
class Session;
struct TNastaveni;

// Dates of section "Naposledy" of old_changes.dat, with the defaults of the update log.
struct TDatumyAktualizaci {
    double Zkracena = 0, Rozlosovani = 0, NVerze = 0, NTymu = 0, Detaily = 0, Soupisky = 0, PosledniStazeni = 0,
           Zpravy = 0, DenniX = 0, MesicniX = 0;
    int KolikZkracenych = 0;
};
// Missing dates are `prvni` ("DenniX" and "MesicniX": `posledni`), the Kdy of the first and last
// row of the update log.
TDatumyAktualizaci NactiDatumyAktualizaci(const IniFile& stare, double prvni, double posledni);
// The Kdy of the first and last row of the update log Aktual (0 when it has none).
void KrajniAktualizace(Session& S, double& prvni, double& posledni);

struct TCoJeNaRade {
    bool Due = false;    // something of the schedule is due
    bool Short = false;  // the short update is due
};
TCoJeNaRade CoJeNaRade(const TNastaveni& g, const TDatumyAktualizaci& d, double ted);
// Whether a published short update (the "Short" moment of changes.dat) is offered: later than the
// last short load by 0.000001 day at least and not within 5 minutes of the last complete update.
bool NabidnoutZkracenou(double Short, double Zkracena, double DenniX);

// What the scheduler asks of the program around it.
struct TKrokyAutomatiky {
    std::function<bool()> Konci;                       // the program is closing
    std::function<bool()> AutomatBezi;                 // the download window runs in automatic mode
    std::function<bool()> StahniZmeny;                 // changes.dat downloaded
    std::function<void(const QString& Adresa)> UkazNovinky;  // the news page
    std::function<bool(const QString& Text)> Nacist;   // the notice asks; true to load
    std::function<void()> ZjistiUpdates;               // the short update (not forced)
    std::function<void()> PoNacteni;                   // the progress window closed, the status bar told
    // The monthly update's file ("When"/"MonthFile" of changes.dat) for the download window's
    // automatic mode (TUvod.MesicSoubor).
    std::function<void(const QString& Soubor)> MesicniSoubor;
};

// TUvod.Automatika: true when a new short update was accepted and loaded; then LimitAktualizace
// is two minutes on and Sleduju set.
bool Automatika(Session& S, const TKrokyAutomatiky& K, double& LimitAktualizace, bool& Sleduju);
