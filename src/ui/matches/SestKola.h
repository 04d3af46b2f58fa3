#pragma once
// The team of a round: the players chosen for one round of a season (SestKola.db), drawn on
// the sport's pitch with the number of times each has been chosen so far.
#include "ui/FormRegistry.h"
#include "platform/ui/TForm.h"

#include <QList>
#include <QString>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
namespace zdb { class Database; }

inline constexpr int SestavaKolaFormNumber = 72;

// The gap item of a round's line-up list ("Luka w składzie").
QString MezeraSestavyKola();

// One item of a round's line-up: the player's "surname, first name" (with "(nx)" when counted)
// and code; a gap item has code 0.
struct TPolozkaSestavyKola {
    QString Text;
    int Hrac = 0;
    bool operator==(const TPolozkaSestavyKola&) const = default;
};

// The stored line-up of the round in position order, one gap item where positions skip.
// SPoctem: each name followed by "(n" + "x)", n = 1 + the player's rows in earlier rounds of
// the season.
QList<TPolozkaSestavyKola> NactiSestavuKola(zdb::Database& db, int Soutez, int Kolo, bool SPoctem);

// Replaces the round's rows by the items (position = the item's place in the list, from 1;
// gap items are not stored), in one transaction.
void UlozSestavuKola(zdb::Database& db, int Soutez, int Kolo, double Datum, const QList<TPolozkaSestavyKola>& Polozky);

// The season takes its player ratings from the daily paper.
bool HodnoceniZDeniku(int Soutez);
// "Sestava <round>.kola", with " podle Sportu" when the season takes ratings from the daily.
QString TitulekSestavyKola(int Soutez, int Kolo);

class TSestavaKola : public TForm {
    Q_OBJECT
    // The quick round entry hands the round over through these.
    Q_PROPERTY(int Soutez MEMBER Soutez)
    Q_PROPERTY(int Kolo MEMBER Kolo)
    Q_PROPERTY(double Datum MEMBER Datum)
public:
    explicit TSestavaKola(QWidget* parent = nullptr);
    ~TSestavaKola() override;

    void FormShow() override;

    int Soutez = 0, Kolo = 0;
    double Datum = 0;

    // Loads the pitch picture and draws the round's line-up on it.
    void Nacti();
    void ZobrazSestavu();
    void WpisClick();   // "Wpisz": the editor, then the line-up again

    QLabel* ObrHriste = nullptr;
    QListWidget* Seznam = nullptr;   // hidden: the line-up's items
    QPushButton* BWpis = nullptr;    // "Wpisz"
    QPushButton* BOK = nullptr;      // "OK"
};

// A window made for one use through its registry factory (directly when none is registered).
template <class T> std::unique_ptr<T> NoveOkno(int cislo)
{
    T* okno = dynamic_cast<T*>(CreateFormAnew(cislo));
    return std::unique_ptr<T>(okno ? okno : new T);
}

// Shows the team of the round modally (created for this use, freed after it).
void UkazSestavuKola(int Soutez, int Kolo, double Datum);

// Registers the team of the round (72), its editor (71) and the best rated players (73).
void RegisterSestavaKolaForms();
