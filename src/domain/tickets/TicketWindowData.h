#pragma once
// What the ticket window shows and changes beyond the store's rules: the series tree with its
// filters and node texts, the commands on the items (group marks, tips of several items, the
// swap of home and away), the copy of a ticket in memory and the message of the evaluation of
// all tickets. No widgets; the window shows what these return.
#include <QString>
#include <vector>

class Session;
class TKombinatorVypocet;
class TTicketStore;
namespace zdb {
class Database;
class Table;
}

// ---- the series tree
enum class TFiltrStromu { Vse, Otevrene, Vyhrane, Prohrane };  // "wszystko", "?", "+", "-"

struct TNastaveniStromu {
    TFiltrStromu Filtr = TFiltrStromu::Vse;
    bool ZobrazVse = false;   // no limit of days
    int TikZobr = 30;         // days of tickets shown (below 10 counts as 10)
    bool Poznamky = false;    // "Notatka w spisie kuponów"
    double Dnes = 0;
};
struct TUzelTiketu {
    int Kod = 0;
    QString Text;
};
struct TUzelSerie {
    int Kod = 0;
    QString Text;
    std::vector<TUzelTiketu> Tikety;
};

// Whether a ticket is listed under the filter and the limit of days.
bool TiketVeStromu(int pocet, int vyslo, int nevyslo, double zisk, double datum, const TNastaveniStromu& n);
// The note suffix of a ticket's node: a blank and the trimmed note when notes are shown and the
// note holds more than one byte.
QString PoznamkaDoStromu(const QString& poznamka, bool poznamky);
// "d.m.", the rounded profit when above 0.2 either way, the note suffix.
QString TextUzluTiketu(double datum, double zisk, const QString& poznamka, bool poznamky);
// The series in table order with their tickets by date, two statements in all.
std::vector<TUzelSerie> StromTiketu(zdb::Database& tikety, const TNastaveniStromu& n);
// The total odds as the ticket list shows them: empty below 10.
QString KursVSeznamu(double kurs);
// The tab that shows the group-mark column: "Rozpisy", "M Komb", "Falc", "Super szift".
bool UkazatOznaceniZap(int druhZalozky);

// ---- commands on items (by item codes, KODUDALOSTI)
// "Przesuń do grupy": the typed text as the group mark (two characters, one digit as two on
// kinds 2 and 9). Codes not found are skipped. Returns the items changed.
int PresunDoSkupiny(TTicketStore& t, const std::vector<int>& polozky, const QString& skupina);
// "Usuń zaznaczenie grup u spotkań": every item of the current ticket loses its group mark.
int SmazZnackySkupin(TTicketStore& t);
// "Zadat typ": the tip of each listed item.
int NastavTipPolozek(TTicketStore& t, const std::vector<int>& polozky, const QString& tip);
// The Send marks before the tip groups are made: only the listed items of the ticket are marked.
void OznacKOdeslani(TTicketStore& t, const std::vector<int>& polozky);
// "Gospodarze x goście" on the item the store's TabTiket stands on: names, team codes and the
// tip ("1"/"2", "10"/"02") exchanged; odds and event number stay.
bool ProhodDomaciHoste(TTicketStore& t);
// The states of "Zaznacz jako trafione / NIEtrafione / nierozegrane" on the listed items.
int NastavStavPolozek(TTicketStore& t, const std::vector<int>& polozky, const QString& stav);

// ---- the evaluation of all tickets
struct TVyhodnoceniVsech {
    bool Ok = false;
    QString Zprava;   // the information, or the error when the evaluation failed
};
// System tickets are recounted by `kombinator` (left as they are without one).
TVyhodnoceniVsech VyhodnotVsechnyTikety(Session& S, TKombinatorVypocet* kombinator);
QString ZpravaVyhodnoceni(int kolikAno, int kolikNe, int tiketuAno, int tiketuNe, double zisk);

// ---- the copy of a ticket in memory ("Zapisz", "Wybierz")
struct TJedenZapas {
    QString CisloUdalosti;  // at most 5 characters
    int Soutez = 0;
    double Datum = 0, Cas = 0;
    QString Domaci, Hoste, PGolu, OznaceniZap;
    QString Tip;            // at most 2 characters
    double Kurs = 0;
    QString Stav;
    int KodZapasu = 0;
    bool Konstanta = false;
    int OdAKO = 0, TK = 0, KodD = 0, KodH = 0;
};
struct TPametTiketu {
    bool Ulozen = false;
    int Kod = 0;
    double Datum = 0;
    std::vector<TJedenZapas> Zapasy;
};
// Copies the current ticket with its items.
TPametTiketu UlozDoPameti(TTicketStore& t);
// The question before the copy is inserted.
QString OtazkaVlozeniZPameti(const TPametTiketu& p);
// Inserts the copy into the current series as a new ticket with its items (group marks as two
// digits); nothing when the copied ticket no longer exists. Returns the new ticket's code (0).
int VlozZPameti(TTicketStore& t, const TPametTiketu& p);

// ---- computed item fields
struct TVypoctenaPolozka {
    QString TextSoutez;  // the line under the grid
    QString TT;          // the odds type's name and the bet's detail (types above 1)
    int Prognoza = 0;    // the match's prediction in the item's orientation
    bool Komentar = false;  // the user's tip of the match and type has a comment ("!")
};
// The fields of the item the cursor `p` stands on, for a ticket at bookmaker `kancelar`.
TVypoctenaPolozka VypoctiPolozku(Session& S, zdb::Table& p, int kancelar);
// The played match `z` stands on in the item's orientation: " h:a" with the extra-time and
// penalties marks, then the part scores in brackets, or the set scores when no part is known.
QString VysledekPolozky(Session& S, zdb::Table& z, int soutez, bool obracene);

// ---- the comment on a tip ("Komentarz do typów")
struct TKomentarTipu {
    bool Ok = false;     // the item has a comment (a match and odds type 0 or 1)
    int Zapas = 0, U = 0, Hodn = 0;
    QString Tip, Koment;
    bool NeOdeslat = false;
};
// Stores the item's tip as the user's tip of its match when it differs (mirrored when the stored
// tip has the teams the other way round) and returns what the user-tip window shows.
TKomentarTipu KomentarKTipu(Session& S, zdb::Table& polozka);
