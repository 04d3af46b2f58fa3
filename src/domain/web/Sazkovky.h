#pragma once
// Opening a match at a bookmaker's site, as data: for each opener (Betfair, BetAtHome, ...) the
// window it wants and the steps it runs in the web-page window (addresses, waits, page scripts).
// The window code runs the steps; nothing here touches a window.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Session;

// One step of an opener.
struct TKrokOtevreni {
    enum Druh {
        Adresa,    // navigate to Text (a full address)
        Skript,    // run the page script Text (as a "javascript:" address)
        Cekej,     // WaitScaled(Desetiny)
        Stranka,   // wait for the page
        Restart,   // page-loaded flag cleared and the time-out started (when the window is number 60)
    };
    Druh Co = Adresa;
    QString Text;
    double Desetiny = 0;
    bool operator==(const TKrokOtevreni&) const = default;
};

struct TPlanOtevreni {
    QString Clen;               // the opener: "Betfair", "BetAtHome", ...
    QString Titul;              // caption while loading; a window whose caption holds it is reused
    QString Konec;              // caption at the end (empty: the caption stays)
    int Sirka = 0, Vyska = 0;   // size of a new window
    bool VelikostVzdy = false;  // the size is set on a reused window too
    bool Kurzor = false;        // the wait cursor shows meanwhile
    bool JenOkno = false;       // only the window is found or made, nothing else happens
    QString Banner, BannerOdkaz;
    bool RestartVzdy = false;   // the first reset does not ask whether the window is number 60
    bool DoxxDomu = false;      // the plan visits DoxxBet's home page (the run's first visit)
    QList<TKrokOtevreni> Kroky;
};

// The names of the 24 openers, in the order of the link table.
const QStringList& JmenaOtviracu();

// The plan of opener `clen` for the identifiers `id` (as the link table passes them). `slovensky`:
// the system language is Slovak (bwin's pages); `doxxPrvni`: DoxxBet's home page has not been
// visited in this run. nullopt: unknown opener, an identifier that fails the identifier check,
// or Chance without an event number (nothing at all happens).
std::optional<TPlanOtevreni> PlanOtevreni(Session& S, const QString& clen, const QStringList& id, bool slovensky,
                                          bool doxxPrvni);

// The script that sends a frame of the page (by its name) to an address.
QString SkriptAdresaRamce(const QString& ramec, const QString& adresa);

// ---- Fortuna's ticket -------------------------------------------------------------------------
// The country site of a ticket's bookmaker: "SK" anywhere in the name gives the Slovak site,
// else "HR" the Croatian, else "PL" the Polish, else the Czech one.
struct TFortunaTiket {
    QString Pripona;   // "", " SK", " HR", " PL"
    QString Kancelar;  // the host row: "Fortuna", "Fortuna SK", ...
    QString Tiket;     // the ticket page path
    QString Vymaz;     // the path that clears the site's ticket
};
TFortunaTiket FortunaTiket(const QString& kancelar);
// The add-bet address's parameter "value": the site wants it on every add; its meaning is the
// site's.
inline constexpr const char* FortunaAddBetValue = "1.80";
