#pragma once
// The best rated players of a round: the players of the round's matches with the three highest
// marks of their line-ups.
#include "domain/matches/NejHraci.h"
#include "platform/ui/TForm.h"

#include <QList>
#include <QStringList>

class QListWidget;
class QPushButton;

inline constexpr int NejlepsiHraciFormNumber = 73;

class TNejlepsiHraci : public TForm {
    Q_OBJECT
    // The quick round entry hands the round over through these.
    Q_PROPERTY(int Soutez MEMBER Soutez)
    Q_PROPERTY(int Kolo MEMBER Kolo)
public:
    explicit TNejlepsiHraci(QWidget* parent = nullptr);
    ~TNejlepsiHraci() override;

    void FormShow() override;

    int Soutez = 0, Kolo = 0;
    // The round's matches (the quick round entry's rows); empty: the season's matches of Kolo.
    QList<int> Zapasy;

    void Nacti();

    QListWidget* Seznam = nullptr;
    QPushButton* BOK = nullptr;
};

// Shows the best rated players modally (created for this use, freed after it).
void UkazNejlepsiHrace(int Soutez, int Kolo, const QList<int>& Zapasy = {});
