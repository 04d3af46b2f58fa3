#pragma once
// What the odds window of one match shows and stores: every bookmaker's odds rows with their
// history and change marks, event numbers and links to the bookmakers' pages, the special bets
// of one bookmaker, the odds typed in by hand and their deletion, and the lists of the two
// pickers (bookmaker, odds type). The window fills its grids from these rows; nothing here
// shows anything.
#include "store/Odds.h"

#include <QString>
#include <array>
#include <vector>

class Session;

// Hidden integers of an odds row (the grid's cell objects of columns 0 to 6).
enum TViceKursuObjekt {
    okKancelar = 0,   // bookmaker code
    okTyp = 1,        // odds type code
    okKurs = 2,       // Kursy.Kod of the row's odds; 0 for a row typed in and not stored
    okPoradi = 3,     // Kancelare.Poradi * 1000 + Kod
    okHistorie = 4,   // 1 for a history row, 0 for the current odds
    okObraceno = 5,   // 5 when the bookmaker lists the teams the other way round, else 1
    okCas = 6,        // the link's time stamp * 1000
};

// One row of the odds grid: column 0 the bookmaker's text, columns 1 to 6 the odds (in the order
// of OddsColumnTip), column 7 the change marks.
struct TViceKursuRadek {
    std::array<QString, 8> Text;
    std::array<qint64, 7> Objekt{};
    bool prazdny() const;
};

// The type filter of the window's menu.
enum class TFiltrTypu { Vse, Konecne, Typ };

struct TViceKursuNastaveni {
    int Zapas = 0;
    int DomaciTym = 0;         // the side shown; 0: the match's home team
    bool JednaSazkovka = false;
    int Sazkovka = 0;          // the bookmaker of the one-bookmaker window
    TFiltrTypu Filtr = TFiltrTypu::Vse;
    int TedTyp = 0;            // the type of TFiltrTypu::Typ
    bool Historie = false;     // every posting, not only the current odds
    bool Odkazy = true;        // links to the bookmakers' pages
    bool Kurz12 = true;        // column 6 (outcome 12) shown
    bool K110 = false;         // odds order 1, 10, 0, 02, 2, 12 (else 1, 0, 2, 10, 02, 12)
    int AktKancelar = 0;       // the main window's current bookmaker, marked "* "
};

struct TViceKursuZapasu {
    bool Nalezen = false;      // false: unknown match, the window stays as it was
    QString TXT;               // the shown team - the other team
    int JakyTym = 0;
    bool ProhTip = false;      // the shown team is not the home team
    bool Obracene = false;     // the away team is the shown one
    QString Domaci, Hoste;     // names as shown
    int KodDom = 0, KodHos = 0;
    double Datum = 0, Cas = 0;
    bool Archiv = false;       // the odds came from the archive
    std::vector<TViceKursuRadek> Radky;  // the data rows, at least one (empty when no odds)
    bool RemizySloupce = false;          // some row has odds of 10, 0 or 02
    bool SpecK = false;                  // special odds exist for the match
};

// Tip code (1 1, 2 10, 3 0, 4 02, 5 2, 6 12) of odds column 1..6 in the order K110 chooses.
int OddsColumnTip(bool k110, int column);
// The marks of `current` against `previous`: one character per outcome 1, 10, 0, 02, 2, 12,
// "+" rose, "-" fell, " " unchanged; empty unless both have odds of 1 or 2 above 0.1.
QString ZmenyKursu(const TSkutKursy& previous, const TSkutKursy& current);
// Score swap of a bookmaker's text that lists the teams the other way round.
QString ProhodSkore(const QString& text);
// The anchor target of a linked cell; empty when the bookmaker's cells never link.
QString CilOdkazu(const QString& kancelar, bool historie);
// Odds of a cell text: markup and the sign dropped, "abc" and an empty text read 0.
double KursZTextu(const QString& text);
// The cell text of odds: "0.00"-formatted value, empty for odds that would show "1.00" or less,
// wrapped in the anchor.
QString TextKursu(double kurs, const QString& anchor);

TViceKursuZapasu NactiKursyZapasu(Session& S, const TViceKursuNastaveni& n);

// ---- manual entry and deletion ----
enum class TUlozeniKursu { Ulozeno, BezeZmeny, Vysoke };
// Stores a row's six odds (tip order) as a new posting now: a stored row (`kursKod` > 0) only
// when some value moved by more than 0.009; a new row always. Odds whose 1 and 2 are both 3.00
// or more are refused.
TUlozeniKursu UlozKursy(Session& S, int zapas, int kancelar, int typ, int kursKod, const TSkutKursy& kursy);
// Removes every link of (match, bookmaker, type) to the odds row, archive included; the number
// of links removed. The Kursy row stays (others may share it).
int SmazKursy(Session& S, int zapas, int kancelar, int typ, int kursKod);
// The six odds of a Kursy row; zeros when it is missing.
TSkutKursy KursyRadku(Session& S, int kursKod);

// ---- special odds of a match at a bookmaker ----
struct TSpecRadek {
    QString Tip, Udalost, Kurs, Kod;   // grid columns 0 to 3
    int TipCislo = 0, Poradi = 0, Typ = 0;
};
struct TSpecialniKursyZapasu {
    std::vector<std::pair<QString, int>> Kancelare;   // bookmakers of the match's special bets
    int Kancl = 0;                                     // the bookmaker listed
    bool Prohod = false;                               // it lists the away team as home
    std::vector<TSpecRadek> Radky;                     // sorted by type, tip, posting
    QString CisloUd;                                   // the common event code, else empty
};
TSpecialniKursyZapasu NactiSpecialniKursy(Session& S, int zapas, int kancl);
// Whether the match has special bets (at `kancl`, or at any bookmaker for 0), current or archived.
bool MaSpecialniKursy(Session& S, int zapas, int kancl, bool archivToo);

// ---- pickers ----
// Bookmakers not hidden, in Poradi order, display names, without the codes in `nesmim`.
std::vector<std::pair<QString, int>> SeznamKancelari(Session& S, const std::vector<int>& nesmim);
struct TTypKursuVolba { int Kod = 0; bool Def = false; QString Nazev; };
// Odds types that are not special, in key order; `vychozi` the default row, else the last.
std::vector<TTypKursuVolba> SeznamTypuKursu(Session& S, int* vychozi = nullptr);
