#pragma once
// The team of a round: the players chosen for one round of a season (SestKola.db), drawn on
// the sport's pitch with the number of times each has been chosen so far.
#include "domain/matches/SestKola.h"
#include "ui/FormRegistry.h"
#include "platform/ui/TForm.h"

#include <QList>
#include <QString>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

inline constexpr int SestavaKolaFormNumber = 72;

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
