#pragma once
// Evaluation of a ticket and its profit, the change of a ticket's bookmaker, the settling of
// the day's tickets, won or lost tickets without items, the stake of a series bet, the best
// odds of a ticket across bookmakers and the three totals (day, series, all tickets). Every
// function works on a TTicketStore and returns what the window shows; none asks or tells the
// user.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class Session;
class TTicketStore;

// The system sheet's evaluation of a kind-9 ticket (its window reads the ticket and writes its
// stake and profit into it).
class TRozpisVypocet {
public:
    virtual ~TRozpisVypocet() = default;
    int CisloTiketu = 0;
    // Only the ticket's results are written: the stake, the fee part and the items' places stay
    // as they are (the recount that follows a change of the ticket's kind).
    bool JenVysledky = false;
    virtual void Nacti() = 0;
};

// The two guards of the evaluation: set while the combinator evaluates a system ticket for
// SpoctiTiket, and while the ticket window closes, builds its tree or clears group marks; with
// the overrides of the next bet. One set per Session.
struct TTicketFlags {
    bool TicketEvaluationRunning = false;
    bool TicketWindowBusy = false;
    // Each bet put on a ticket ends with an evaluation; a batch clears it and evaluates once.
    bool TicketAutoEvaluate = true;
    // The combinator's recount that follows a change of the ticket's kind writes only the
    // ticket's results: the stake and the items stay as the user left them.
    bool KombinatorJenVysledky = false;
    // Overrides of the next bet put on a ticket, set by its caller around the call: a tip text
    // and an event number used when the bookmaker has none (the main window's TipTiket and
    // CisloUdTiket).
    QString TipTiket, CisloUdTiket;
};
TTicketFlags& TicketFlags(Session& S);

// What an evaluation leaves for the window.
struct TVysledekTiketu {
    bool Spocteno = false;  // the ticket was counted (false: a guard, kind 7, no items mode)
    bool Ulozeno = false;   // the counts and the profit were stored
    int Pocet = 0, Vyslo = 0, Nevyslo = 0;
    double Kurs = 0, Zisk = 0, MP = 0;
    QString AKU;            // "3 AKU" or empty
    QString Poplatek;       // the fee label: "+ 16.0" or empty
    QString PotZisk;        // "Pot.zisk : 384.00", empty for system tickets
    bool NaVic = false;     // the potential-win panel is shown
    QString Zprava;         // what the window must tell (a store that failed, a missing service)
};

// Evaluates the current ticket of the store. With `Editovat` the total odds, counts and profit
// are stored in one transaction (a failure rolls back and is reported in Zprava naming the
// ticket); without it only the labels are computed.
TVysledekTiketu SpoctiTiket(TTicketStore& t, bool Editovat);
// The fee label and the potential win of the current ticket as stored.
void UkazPotencialniZisk(TTicketStore& t, TVysledekTiketu& v);

// Gives the current ticket the bookmaker `Jakou` (nothing for 0 or less). With `Polozky` every
// item is read again at that bookmaker: teams and tip mirrored where the bookmaker lists the
// match the other way round, odds and event numbers renewed. Returns the bookmaker's name as
// the ticket shows it ("---" unknown, "???" nameless).
QString ZmenKancl(TTicketStore& t, int Jakou, bool Polozky);

// "Seria w tej sp.bukmach.": every ticket of the current series with another bookmaker gets
// the current ticket's bookmaker (and the fee part of the save rule), in one transaction; the
// window has asked first. Returns the number of tickets changed.
int SeriiDoKancelare(TTicketStore& t);

// Settles the items of every ticket of the current series placed on the current ticket's day
// against the stored matches, then evaluates the current ticket.
TVysledekTiketu TlDopln(TTicketStore& t);

// Profit of the current ticket without items (not stored until the next save): won (not for
// kind 7) and lost.
void Trafiony(TTicketStore& t);
void Nietrafiony(TTicketStore& t);

// The stake of a series bet on the current ticket (exactly one item): `jmeno` a team of that
// item, or empty for all. Ok false with Chyba when it cannot be computed.
struct TVkladSerie {
    bool Ok = false;
    QString Chyba;
    double Vklad = 0;      // the stake to place
    double Prubezne = 0;   // the current run
    double Celkem = 0;     // the total of the series
    QString Otazka;        // the question to confirm Vklad with
};
TVkladSerie VkladSerie(TTicketStore& t, const QString& jmeno, int cil);
// The team names the "Dom" and "Hos" buttons take (the current ticket's only item).
QString JmenoSerie(TTicketStore& t, bool domaci);

// The products of the current ticket's odds at every shown bookmaker, best first.
std::vector<std::pair<double, QString>> NejlepsiKurzy(TTicketStore& t);
QString NejlepsiKurzyText(const std::vector<std::pair<double, QString>>& kurzy);

// The twelve figures of a summary window.
struct TSouctyTiketu {
    int Tiketu = 0, TiketuVyslo = 0, TiketuNevyslo = 0;
    int Tipu = 0, TipuVyslo = 0, TipuNevyslo = 0;
    double Vsazeno = 0, ZbyvaKC = 0, Vyhra = 0, Zisk = 0;
    int TiketuZbyva() const { return Tiketu - TiketuVyslo - TiketuNevyslo; }
    int TipuZbyva() const { return Tipu - TipuVyslo - TipuNevyslo; }
    // The labels Tiketu, TiketuZbyva, TiketuVyslo, TiketuNevyslo, Tipu, TipuZbyva, TipuVyslo,
    // TipuNevyslo, Vsazeno, ZbyvaKC, Vyhra, Zisk in this order.
    QStringList Texty() const;
};
// An amount of the summaries: "### ### ###.0" without the blanks before the first digit, and
// with a zero before the decimal separator of an amount below one ("0,5", not ",5").
QString CastkaSouctu(double castka);
// An amount in a pattern with blanks between the digit groups ("### ### ###"), without the
// blanks before the first digit, also after a minus sign; an amount below one keeps its zero.
QString CastkaVeVzoru(const QString& vzor, double castka);

// The tickets of the current ticket's day in the current series, of the current series and
// of all series (without kind 7, never evaluated, and without tickets whose series is gone).
// All three count alike: a settled ticket returned its profit plus its cost (the stake with
// the fee), an open ticket's cost is still in play, so Vyhra - (Vsazeno - ZbyvaKC) = Zisk.
TSouctyTiketu SouctyDne(TTicketStore& t);
TSouctyTiketu SouctySerie(TTicketStore& t);
TSouctyTiketu SouctyVsech(Session& S);
// "Zisk celkem: " and the series' profit, for the "W sumie" panel.
QString ZiskCelkemText(const TSouctyTiketu& s);
