#pragma once
// Putting a bet on the current ticket: the update of the item that already holds the same bet
// or a new item, with the bookmaker's event number, odds and group mark; the look-up of a
// match by the bookmaker's event number; the record an item carries when it is dragged away.
// The window asks its questions (series, password, new ticket) before it calls these.
#include "store/Odds.h"

#include <QString>
#include <vector>

class Session;
class TTicketStore;

// One bet as the other windows hand it over. Tip: a tip code 1..10 or 20, 0 none, negative a
// special bet whose event number is minus it. KodZapasu 0: no stored match. TypKursu 0: type 1.
struct TSazkaNaTiket {
    double Datum = 0, Cas = 0;
    int Soutez = 0;
    QString Domaci, Hoste;
    int Tip = 0;
    double Kurs = 0;
    int KodZapasu = 0, KodD = 0, KodH = 0;
    int TypKursu = 0;
};

// The group marks the kind tabs give new items: the counters of "M Komb" and "Rozpisy" and the
// letter of "M Komb" (used with the setting UkazKombPismeno).
struct TZnackySkupin {
    int SkupinaMKomb = 1;
    int SkupinaRozpisy = 1;
    QString Pismeno = QStringLiteral("A");
};
// The marks for a ticket of `polozek` items: both counters one past the items, the letter at
// that place of the alphabet ("A" for none).
TZnackySkupin ZnackyPoPolozkach(int polozek);
// The letter after `pismeno` on "M Komb" (one letter only).
QString DalsiPismeno(const QString& pismeno);

struct TPridaniVysledek {
    int Aktualizovano = 0;   // items that held the bet and were updated
    int Vlozeno = 0;         // the code of the new item (0 none)
    bool SloupecZnacek = false;  // the group-mark column is shown (tabs "M Komb", "Rozpisy")
};

// Writes the bet onto the store's current ticket (steps 5 to 8 of the addition; the tab is the
// store's AktivniDruh). Evaluates the ticket when the Session's TicketAutoEvaluate is set.
TPridaniVysledek ZapisSazkuNaTiket(TTicketStore& t, TSazkaNaTiket s, TZnackySkupin& z);
// "Rodzaj stawki": the current item takes the odds type `typ`, with the ticket's bookmaker's
// event number for it and its odds for the item's tip ("-" read as 1, "+" as 2) where they
// exist. The item is left in edit state; false when there is no item.
bool ZmenTypSazky(TTicketStore& t, int typ);

// A tip of a ticket item mirrored as a bookmaker listing the teams the other way round needs:
// "A"/"N", "M"/"H", "-"/"+", "1"/"2", "10"/"02".
QString ZrcadlenyTipPolozky(const QString& tip);

// ---- adding by the bookmaker's event number
struct TNalezUdalosti {
    std::vector<std::pair<int, int>> Zapasy;  // match code, odds type (0 the default)
    QString Varovani;    // nothing found: the warning
    QString Informace;   // more than one found: what the user is told (the first is added)
};
// Looks `code` up at the bookmaker in the week from `dnes` to `dnes` + 6: a number among the
// event numbers, else a text among the event codes of the odds types, then the same in the
// separate tennis table. Every value is bound, never spliced into the statement.
TNalezUdalosti NajdiKodUdalosti(Session& S, const QString& code, int kancelar, double dnes);
// A stored match's date and kick-off, which the matches table keeps in Central European time,
// as the user's local day and time of day, as every window shows them. A match without a
// kick-off keeps its day and no time.
void MistniZacatek(Session& S, double& datum, double& cas, bool maCas);

// The bet of a found match: its date, time, competition, teams' names, the stored tip and the
// odds of that tip at the current bookmaker for the odds type. False when the match is gone.
bool SazkaZapasu(Session& S, int zapas, int typ, TSazkaNaTiket& s);

// A line dropped from the ticket plan: "1.85 ... - 10 ..." gives odds 1.85 and tip "10" (a line
// starting with "?" odds 0). False when the match is gone.
bool SazkaZRadkuPlanu(Session& S, const QString& radek, int zapas, int typ, TSazkaNaTiket& s);

// ---- dragging an item away
struct TPretahPolozky {
    int Kod = 0;
    QString Domaci, Hoste;
    double Datum = 0, Cas = 0;
    TSkutKursy Kursy;
    int KD = 0, KH = 0;
    int Tip = 0;
    int TypKursu = 0;
};
// The record of the item the store's TabTiket stands on.
TPretahPolozky PretahPolozky(TTicketStore& t);
