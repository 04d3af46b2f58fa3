#pragma once
// The lines of the ticket plan and their writing onto a ticket. A line reads
// "1.85 - 10 - Home-Away" (odds, tip, names), "? - ? - Home-Away" without a tip, and starts with
// "_" for a special bet (odds type 2 or more). No widgets: the plan window keeps the lines.
#include <QString>
#include <vector>

class Session;
class TTicketStore;

// The tip text of a line: the four characters two after the first "-", cut before the next
// "-", trimmed.
QString TipRadku(const QString& radek);
// The odds at the start of a line (a leading "_" skipped); 0 for "?" or no number.
double KursRadku(const QString& radek);
// The names part: the text after the second "-", leading blanks dropped.
QString JmenaRadku(const QString& radek);
// "1.85 - 10 - " + names, or "? - 10 - " + names for odds 0.
QString TextRadku(double kurs, int tip, const QString& jmena);

struct TRadekPlanu {
    QString Text;
    int Kod = 0;        // the match code
    int TypKursu = 0;   // the odds type recorded for the line's match
};

// Appends every line whose match is not yet on the store's current ticket as an item (group
// mark = its position, two digits). A line's tip is read in the match's own order; an item
// whose bookmaker lists the match the other way round gets the teams exchanged and the tip
// mirrored. A line that fails is left out and the next follows. Returns the number of items
// written.
struct TZapisPlanu {
    int Zapsano = 0;
    int Chyb = 0;
};
TZapisPlanu ZapisPlanNaTiket(TTicketStore& t, const std::vector<TRadekPlanu>& radky);

// The product of the lines' odds at one bookmaker; 0 when a line has no odds above 1.0001.
double KursPlanuUKancelare(Session& S, const std::vector<TRadekPlanu>& radky, int kancelar, double dnes);

struct TKursKancelare {
    int Kod = 0;
    QString Nazev;
    double Kurs = 0;
};
// Every shown bookmaker of the register (at most 150) whose product is above 1.0001, the
// highest first (equal products keep the register's order).
std::vector<TKursKancelare> KurzyVsechKancelari(Session& S, const std::vector<TRadekPlanu>& radky, double dnes);
