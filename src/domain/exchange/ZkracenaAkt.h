#pragma once
// The short update run: the service's change list, the results and offer archives, their import,
// the follow-up complete update, the recomputation and the ticket evaluation. The run shows
// nothing itself: it reports through a progress interface and asks the program around it for
// downloads, the complete update and the recomputation through hooks.
#include "domain/exchange/ChybySite.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class Session;

// The state of update runs that the main window, the pack readers and the update window share
// (S.Cache<TStavAktualizace>()).
struct TStavAktualizace {
    QStringList ChciNacist;              // competitions chosen for the pack readers
    QStringList CoAkt;                   // "V": the results archive came in this run
    bool ProvedPrepocet = false;         // the results import asks for re-tipping and tables
    bool TedNepocitat = false;           // the follow-up runs: the update window skips its recomputation
    bool CompleteUpdateRunning = false;  // keeps a second follow-up from starting inside the first
    bool NactenaAkt = false;             // an update was loaded and not yet recomputed
};

// The members an update archive may bring; nothing else is extracted.
bool JeClenAktualizace(const QString& Jmeno);
// Largest member extracted from an update archive.
inline constexpr qint64 MaxClenAktualizace = 512LL * 1024 * 1024;
// Extracts the expected members of an update archive into `Slozka`; false when the archive
// cannot be read, holds an unsafe or oversized member or unpacks to more than its limit (then
// nothing of it stays). `Chyba` gets why, for the progress window (in Polish).
bool RozbalAktualizaci(const QString& Archiv, const QString& Slozka, QString* Chyba = nullptr);

// The results archive resultsN.dat of the download folder, extracted and imported: the matches
// updated, or -1 when it could not be extracted or holds no results file, or another file in its
// place (`Chyba` says why). NoveZaznamy grows by records of unknown matches. `Souteze` (when
// given) gains the competitions where unknown records were met, `Odmitnute` the records refused
// for a date out of range, `Vadne` the number of records passed over as impossible.
int NactiVysledkyAktualizace(Session& S, int& NoveZaznamy, bool& ProvedPrepocet, QSet<int>* Souteze = nullptr,
                             QStringList* Odmitnute = nullptr, QString* Chyba = nullptr, int* Vadne = nullptr);
// The offer archive book_<Cislo>.dat extracted and imported (with its bet identifiers): the odds
// snapshots added, or -1 when it could not be extracted or holds no offer file, or another file
// in its place (`Chyba` says why). `JenKancelare` limits the bookmakers whose odds are stored.
int NactiNabidkuAktualizace(Session& S, int Cislo, int& NoveZaznamy, int SK, const QSet<int>* JenKancelare = nullptr,
                            QSet<int>* Souteze = nullptr, QStringList* Odmitnute = nullptr, QString* Chyba = nullptr,
                            int* Vadne = nullptr);
// The names of competitions (season codes), sorted; unknown codes are left out.
QStringList NazvySoutezi(Session& S, const QSet<int>& Souteze);

// The progress window of the run (TPrubehAkt), as the run drives it.
class TPrubehAktualizace {
public:
    virtual ~TPrubehAktualizace() = default;
    // Stop cleared, "Kompletna aktualizacja" disabled, the counters "0", no message, no bookmakers.
    virtual void Vynuluj() = 0;
    virtual void CoTed(const QString& Text) = 0;
    virtual void Ukaz() = 0;
    virtual void Zavri() = 0;
    virtual bool Stopka() const = 0;
    virtual void Vysledky(const QString& Text) = 0;  // matches updated, or "Chyba"
    virtual void Kurzy(int Pocet) = 0;
    virtual void Zaznamy(int Pocet) = 0;
    virtual void Zprava(const QString& Text) = 0;
    virtual void PovolKompletni() = 0;
    virtual void PridejKancelar(const QString& Text) = 0;
    // The competitions where the imports met unknown records (added to those shown).
    virtual void PridejSouteze(const QStringList& Nazvy) {}
    // The records the imports refused (added to those shown).
    virtual void PridejOdmitnute(const QStringList& Zaznamy) {}
    virtual void Zpracuj() {}  // pending messages
};

// What the run asks of the program around it. Unset hooks are skipped.
struct TKrokyAktualizace {
    // Downloads an address of the service into a file (the download window's guarded download).
    std::function<bool(const QString& Adresa, const QString& Kam)> Stahni;
    // Why the last download failed, for the user (in Polish); unset: a failed connection.
    std::function<QString()> DuvodChyby;
    // Step 1's window parts: the main window stops refreshing, the pack window forgets its missing codes.
    std::function<void()> Zacni;
    // Every end of the run: the main window refreshes again.
    std::function<void()> Skonci;
    // The download window's automatic complete update of the last `Dni` days.
    std::function<void(int Dni)> KompletniAktualizace;
    // Re-tipping and recomputation of the tables.
    std::function<void(TPrubehAktualizace& P)> Prepocet;
    // Evaluation of the user's tickets (the caller skips it while the ticket window shows).
    std::function<void()> VyhodnotTikety;
    // The main window's views after a whole run (competition changed, offer grid back, tray icon).
    std::function<void()> Dokonceno;
};

class TZkracenaAktualizace {
public:
    TZkracenaAktualizace(Session& S, TPrubehAktualizace& P, TKrokyAktualizace K);
    // With Vynutit the results archive is fetched even when the change list shows nothing new.
    void Spust(bool Vynutit);
    // The offer half alone for the bookmakers in `Kancelare`.
    void SpustKurzy(const QSet<int>& Kancelare);

    int NoveZaznamy = 0;
    int KurzuCelkem = 0;

private:
    bool stahni(const QString& Co, const QString& Cesta, const QString& Soubor);
    // What went wrong in the run so far, one line a cause (empty when nothing did).
    QString chyby() const;
    Session& S_;
    TPrubehAktualizace& P_;
    TKrokyAktualizace K_;
    TChybyStahovani nestazeno_;
    QStringList nenacteno_;
};

// The bookmakers chosen on the settings' "Update" page, found by name in Kancelare.
QSet<int> KancelareProUpdate(Session& S);
// Whether a bookmaker's name answers to one of the choices of the "Update" page (Pinnacle,
// Synot, Fortuna CZ/SK/PL/HR, Chance) that are ticked.
bool KancelarProUpdate(const Session& S, const QString& Nazev);
