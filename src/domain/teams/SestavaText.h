#pragma once
// The text of one line-up entry, as the line-up picker shows it, match entry reads it back into
// SESTAVY rows and the line-up memo prints it. Every reader and writer of that text goes
// through these functions, so the two sides cannot drift apart.
//
// An entry: ["(" minute ".) " | "(<) "] surname ", " first name, then in the order added
// " [mark]", " (ŽK[ minute.][)]" or " (2 ŽK)", " (ČK[ minute][.])[ ]". A gap line is ">      ".
#include <QString>
#include <QStringList>
#include <vector>

namespace zdb { class Database; }

inline const QString MezeraSestavy = QStringLiteral(">      ");
inline const QString ZnackaZK = QStringLiteral(" (ŽK");
inline const QString Znacka2ZK = QStringLiteral(" (2 ŽK)");
inline const QString ZnackaCK = QStringLiteral(" (ČK");

// Came-on minute of an entry whose minute was not entered.
inline constexpr int NeznamaMinuta = 255;

bool JeMezeraSestavy(const QString& text);   // a gap line (starts with ">")
bool JeZakladniHrac(const QString& text);    // begins neither with "(" nor with ">"
int PocetZakladnich(const QStringList& texty);
QString TextPoctuHracu(int pocet);           // "Počet hráčů v základní sestavě: n"

// The entry's text back to the player's name: prefix, cards and trailing digits and blanks go;
// a bracketed mark and the prefix "(<) " stay.
QString VycistiJmeno(QString text);
// "Min": the came-on prefix for `minuta`; 0 keeps an entry that had a prefix without one and
// gives an entry that had none the prefix "(<) ".
QString NastavMinutuPrichodu(const QString& text, int minuta);
// One (or two) yellow cards on, or every yellow marker and what follows it off.
QString PrepniZlutou(const QString& text, bool dve);
QString PrepniCervenou(const QString& text, int minuta);
// " minute." right after " (ŽK"; unchanged without a yellow card.
QString VlozMinutuZK(const QString& text, int minuta);
// The mark item ("10".."1") replaces the entry's mark; "-" only removes it.
QString NastavZnamku(const QString& text, const QString& polozka);

// ---- SESTAVY rows ---------------------------------------------------------------------------

// "(58.) ", "(<) " for an unknown minute, empty for a starter (0).
QString PredponaSestavy(int prisel);
// Mark and cards after the name as a loaded entry shows them (at most 20 characters).
// `odesel`: the leaving minute, shown with a red card when it is a real minute.
QString PriponaSestavy(int karty, int kMin, int odesel);

// What a picker line stands for.
struct TRozborRadku {
    bool Mezera = false;
    bool Stridajici = false;  // came on
    int Prisel = 0;           // came-on minute, NeznamaMinuta when not entered
    QString Prijmeni, Jmeno;
    int Znamka = 0;           // the mark doubled (SESTAVY.Karty's mark value)
    bool Zluta = false, DveZlute = false, Cervena = false;
    int KMin = 0;             // yellow card minute, 0 none
    int Odesel = -1;          // leaving minute from the red card, -1 none
};
TRozborRadku RozeberRadekSestavy(const QString& text);

// One row of a team's stored line-up, in position order; gap lines stand where positions skip.
struct TPolozkaSestavy {
    bool Mezera = false;
    int Hrac = 0;
    int Pozice = 0;
    QString Prijmeni, Jmeno;
    int Prisel = 0, Odesel = 0;  // high and low byte of Cas
    int Karty = 0, KMin = 0;
    int X = 0, Y = 0;            // pitch place, 0 0 none
    int ZaKoho = 0;
    bool NalezenHrac = false;    // the code is in HRACI
    QString Nazev() const;       // "surname, first name"
    QString Predpona() const { return PredponaSestavy(Prisel); }
    QString Pripona() const { return PriponaSestavy(Karty, KMin, Odesel); }
    QString Text() const { return Mezera ? MezeraSestavy : Predpona() + Nazev() + Pripona(); }
};
// One range read of the match's rows of the team joined with the players' names.
std::vector<TPolozkaSestavy> NactiSestavuTymu(zdb::Database& db, int zapas, int tym);
