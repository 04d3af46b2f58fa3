#pragma once
// Reading a bookmaker's bet slip back from its page and the plain values of the placements that
// check it (bwin, Fortuna, Sazka, Bet-At-Home, SportingBet, Unibet, Synot Tip): item counts,
// total odds, the codes found, the tip columns and the group choices of system tickets.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Where `marker` ends in `line`, letter case and the quotes inside tags ignored (the engine
// writes `<span class="x">` where the old browser wrote `<SPAN class=x>`); -1 when absent.
qsizetype ZnackaKonec(const QString& line, const QString& marker);
inline bool MaZnacku(const QString& line, const QString& marker) { return ZnackaKonec(line, marker) >= 0; }
// The line with the quotes inside its tags removed (letter case kept).
QString BezUvozovekVeZnackach(const QString& line);
// A whole number written alone (blanks around it allowed); nullopt otherwise.
std::optional<int> CeleCislo(const QString& text);

// ---- the slip check -------------------------------------------------------------------------
// The markers of a slip and how its total odds are read from it.
struct TZnackySlipu {
    QString Polozka;          // every line holding it is one item on the slip
    QStringList Kurs;         // a line holding one of them gives the total odds
    enum TJak {
        Posledni,             // the 20 characters after the marker; a later line wins
        Soucin,               // the same, multiplied (starting at 1): one price per item
        ZaZobackem,           // the 20 characters after the line's first ">", trimmed
    } Jak = Posledni;
    bool StopPriPrvnim = false;  // reading stops once an item and odds of at least 1 are read
};
struct TSlip {
    int Polozek = 0;
    double Kurs = 0;
};
TSlip PrectiSlip(const QStringList& lines, const TZnackySlipu& z);
// The markers of a bookmaker's slip: "bwin", "Sazka", "Bet-At-Home", "SportingBet", "Unibet".
TZnackySlipu ZnackySlipu(const QString& kancelar);

// Synot Tip's slip: which of the expected event codes stand on it, whether the site asks for a
// phone number, and its total odds (0 when not shown). An empty expected code counts as found.
struct TSynotSlip {
    bool VseNalezeno = true;
    bool Telefon = false;
    double Kurs = 0;
    QStringList Chybi;   // the expected codes not found
};
TSynotSlip PrectiSynotSlip(const QStringList& lines, const QStringList& kody);
// At most this many items go to Synot Tip in one placement.
inline constexpr int SynotMaxPolozek = 99;
// The group radio of a system ticket's item at Synot Tip: "typ_skupiny_2" when a group ticket's
// item has the mark of the item before (same group), else "typ_skupiny_1" (a new group); empty
// for the other kinds.
QString SynotSkupina(int typTiketu, const QString& znacka, const QString& predchozi);
// The national number out of a phone number of the form "+420........." (from its fifth
// character on, at most 200 characters).
QString SynotTelefon(const QString& cislo);

// ---- values the placements send ---------------------------------------------------------------
// Odds as the sites take them: "0.00" with a decimal point.
QString KursSTeckou(double kurs);
// The key of a correct score in the special odds: home goals x 100 + away goals, from a tip of
// two whole numbers joined by `oddelovac` ("3:1" -> 301); nullopt when it is not such a tip.
std::optional<int> KodSkore(const QString& tip, QChar oddelovac);
// The bookmaker's event identifier of a special-odds row ("event/bet"): before the first "/".
// The bet identifier: after it.
void RozdelIDK(const QString& idk, QString& udalost, QString& sazka);

// Bet-At-Home: the column of the IDK row, the side and the code of a tip; nullopt for a tip the
// site's table does not list.
struct TBetAtHomeTip {
    QString Sloupec;   // "K1", "K0", ...
    int Strana = 0;
    QString Kod;       // "1", "X", "1X", ...
};
std::optional<TBetAtHomeTip> BetAtHomeTip(const QString& tip);
// The language parameter of Bet-At-Home's entry page.
inline QString BetAtHomeJazyk(bool slovensky) { return slovensky ? QStringLiteral("lang=SK") : QStringLiteral("lang=CS"); }

// The group selectors of a system ticket's items at Fortuna. Items in ticket order, every item
// to send; the n-th (from 1) owns form element 2 x n. Items without a bet are passed by.
struct TFortunaPolozka {
    bool MaSazku = false;
    bool Banker = false;
    QString Znacka;
};
struct TFortunaVolba {
    int Prvek = 0;
    int Index = 0;   // -1: the selector's last option (a banker)
};
struct TFortunaSkupiny {
    QList<TFortunaVolba> Volby;
    int Skupin = 0;   // the number of groups (the stake fields filled)
    int Rezim = -1;   // the ticket mode's index; -1 for kinds without one
};
TFortunaSkupiny FortunaSkupiny(int typTiketu, const QList<TFortunaPolozka>& polozky);
