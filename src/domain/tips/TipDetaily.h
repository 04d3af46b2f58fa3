#pragma once
// Page "Szczególy" of the tipping window: a single player's data as the page shows it.
#include <QByteArray>
#include <QString>

class Session;

// A player's row of INFOTENI as the page shows it.
struct TUdajeHrace {
    bool Nalezen = false;
    QByteArray Fotka;
    double Narozen = 0;
    QString MistoNar;
    int Vyska = 0, Vaha = 0, Podani = 0;
    int Levak = -1;  // -1 empty, 0 "Right", 1 "Left"
};
TUdajeHrace NactiUdajeHrace(Session& S, int hrac);
// "(R) 178 cm   72 kg  (LH)  198 km/h"; `specialista` the surface-specialist code (2, 4 and 99 marked).
QString InfoHrace(const TUdajeHrace& u, int specialista);
// "* 3.5.1990, Praha"; empty when both are empty.
QString NarozeniHrace(const TUdajeHrace& u);
