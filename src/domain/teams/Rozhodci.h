#pragma once
// The referee register's rules: identifying two referee records as one person, deleting a
// referee and the code of a new one. Each question to the user has a check step here that
// says what to ask, and a do step that the window runs after the answer.
#include <QString>

class Session;

// Before referee `b` is merged into `a`: refused when they are one record; otherwise the
// names to ask about ("surname, first name").
struct TKontrolaZtotozneni {
    bool SeSebou = false;
    QString Ponechany;   // a
    QString Nahrazeny;   // b
};
TKontrolaZtotozneni KontrolaZtotozneniRozhodcich(Session& S, int a, int b);
// Every officials reference to referee `b` moves to `a` and `b` is deleted, in one transaction.
// False (nothing done) when the two are one record.
bool ZtotozniRozhodci(Session& S, int a, int b);

// Before a referee is deleted: his name as the question says it ("first name surname").
QString RozhodciKVymazani(Session& S, int kod);
// A deleted referee's codes are cleared in the officials rows; rows left without a main
// referee are removed.
void VymazRozhodcihoZeZapasu(Session& S, int kod);

// Officials rows refer to referees by code: a new one takes the next free code.
int DalsiKodRozhodciho(Session& S);
