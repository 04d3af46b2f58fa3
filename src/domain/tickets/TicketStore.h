#pragma once
// The ticket window's tables as one object per window: the series, the ticket list with a
// second cursor for totals, the items of the current ticket with a second cursor for look-ups
// and cascades, the window's flags and the rules that run when a series, a ticket or an item
// is created, saved or deleted. No widgets: the window drives it and shows what it returns;
// tests and the other subsystems use it headless.
//
// A refused operation is silent: a table event vetoes the post or delete with zdb::Abort (the
// post or remove then returns false); a refused command sets the Session's NedelejVyjimku and
// raises Vyj, whose text the program's exception handler then does not show.
#include "platform/db/Table.h"

#include <QString>
#include <functional>

class Session;
class TKombinatorVypocet;
class TRozpisVypocet;

// Ticket kinds (Tikety.TypTiketu).
enum TDruhTiketu : int {
    DruhAku = 0,          // accumulator
    DruhKombinator = 1,
    DruhMaxiKombi = 2,
    DruhRozpis = 3,       // system sheet of several tips per match
    DruhSift = 4,
    DruhSuperSift = 5,
    DruhSerie = 6,        // series bet, evaluated like an accumulator
    DruhNehodnoceny = 7,  // never evaluated
    DruhFalc = 8,
    DruhKatalog = 9       // a system of the catalogue (RK)
};

// A system kind that the combinator (or, for kind 9, the system sheet) evaluates.
bool SystemovyDruh(int druh);

class TTicketStore {
public:
    explicit TTicketStore(Session& S);
    ~TTicketStore();
    TTicketStore(const TTicketStore&) = delete;
    TTicketStore& operator=(const TTicketStore&) = delete;

    Session& S;

    // TIKSERIE twice, Tikety on ISeDatum twice, TikZapas: the current ticket's items and a
    // second cursor on ITiket.
    zdb::Table SerieTik, TSer, TabSeznamTiketu, SeznamTik, TabTiket, PridatZap;

    // Window flags.
    bool NovaSerie = false;          // a series is being created
    bool NemenTiket = false;         // ticket changes do not refresh the items
    bool Nevlozeno = false;          // the new series was not inserted
    bool NeptejSe = false;           // delete a series without asking
    bool NepocitatTiket = false;     // item saves do not evaluate the ticket
    bool NeposilejSemZnovu = false;  // the ticket save comes from the evaluation
    bool SpravneHeslo = false;       // the current series' password was given
    bool DelamStrom = false;         // the tree is being built or selected by code
    bool KalkTiket = false;          // calculated item fields are computed
    // The ticket is saved for a new kind from the kind tabs: its recount stores the results of
    // that kind and keeps the stake, the fee part and the items as the user left them.
    bool ZmenaDruhu = false;

    int AktivniDruh = DruhAku;       // the kind of the active kind tab (the window sets it)
    bool RezimSeznam = false;        // list mode: new tickets are bare stake and profit records
    int SkupinaRozpisu = 1;          // the system sheet's group counter

    // Services of other windows (nullptr while their window is not registered).
    TKombinatorVypocet* Kombinator = nullptr;
    std::function<bool()> KombinatorViditelny;  // the combinator is shown: the user works in it
    TRozpisVypocet* Rozpis = nullptr;           // the system sheet of a kind-9 ticket
    // Called after a ticket is saved or deleted and after a new series: the window refreshes
    // its three totals.
    std::function<void()> ObnovSoucty;

    // Opens the tables (the item index ITiket is rebuilt when it cannot be searched). Called by
    // the constructor when the data module is connected.
    void Otevri();
    void Zavri();

    // The current series and ticket (0 none).
    int KodSerie();
    int KodTiketu();
    // Makes a series current: the ticket list becomes its range; false when it is not stored.
    bool VyberSerii(int kodSerie);
    // Makes a ticket of the current list current and its items the item range.
    bool VyberTiket(int kodTiketu);
    // Applies the item range of the current ticket again.
    void ObnovPolozky();

    // A new series with its first ticket, in one transaction; the window has asked for the
    // name and the optional password first ("Wstecz" there means no call). Returns the code.
    int NovaSerieTiketu(const QString& nazev, const QString& heslo = QString());
    // A new ticket of the current series with its defaults, saved; refused silently without a
    // series. Returns its code.
    int PridejTiket();
    // Appends an item to the current ticket (its defaults set, not saved); refused silently
    // when there is no ticket. A ticket still being inserted is saved first.
    void PridejPolozku();
    // Writes the item's tip (the item cursor in edit state) with the change rule: the state is
    // cleared and, unless it is a special bet, the odds are read again at the ticket's bookmaker.
    void ZmenTip(const QString& tip);

    // Cancels the edit of the current ticket; the settings remember its series and code as the
    // ones shown last (TikSer, TikTik) so that the window can select it again.
    void ZrusUpravuTiketu();

    // Deletes the current ticket with all its items in one transaction; the window has asked
    // "Opravdu chcete vymazat tento tiket ?" first.
    bool SmazTiket();
    // Deletes a series with its tickets and their items in one transaction; on a failure
    // nothing is deleted and the error goes on.
    bool SmazSerii(int kodSerie);
    // The question the window asks before a series is deleted.
    QString OtazkaSmazaniSerie(int kodSerie);

    // Series passwords: a salted record in TIKSERIE.HesloZaznam, a marker in Heslo (empty
    // means open). An empty text removes the password.
    void NastavHeslo(int kodSerie, const QString& heslo);
    // True for an open series and for the right password; a clear password of older data is
    // replaced by a record when it is given right. Sets SpravneHeslo for the current series.
    bool OverHeslo(int kodSerie, const QString& heslo);
    bool MaHeslo(int kodSerie);

    // The fee part the save rule gives the current ticket (the stored one for tickets of
    // 1.1.2001 or earlier, for bookmakers not in the register and for a save of the kind tabs).
    double MPPredUlozenim(zdb::Table& t);

private:
    void pripoj();
    void opravIndexITiket();
    [[noreturn]] void tichaChyba(const QString& text);
    void tiketNovy(zdb::Table& t);
    void tiketPredUlozenim(zdb::Table& t);
    void tiketPoUlozeni(zdb::Table& t);
    void polozkaNova(zdb::Table& t);
    void polozkaPredUlozenim(zdb::Table& t);
    void polozkaPoZmene(zdb::Table& t);
    int druhTiketu();
    QString nazevKancelare();
};
