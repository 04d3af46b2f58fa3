#pragma once
// The overview of seasons: per season its winner and runner-up or its top and bottom places,
// the top scorer and the best players of each players table; either one competition over
// its past seasons or every competition of the league in one year.
#include "store/SortList.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class Session;

// What the overview reads of a season's row in Souteze.
struct TSezonaPrehledu {
    bool nalezena = false;
    QString nazev;
    int liga = 0, sout = 0, sezona = 0, predSout = 0, uroven = 0, sport = 0, kPovrch = 0;
    int postup = 0, uefa = 0, sestup = 0, baraz = 0;
    bool jePohar = false, neZapasy = false, playOff = false, jenPlayOff = false;
    double maxDatum = 0;
};
TSezonaPrehledu NactiSezonuPrehledu(Session& S, int Kod);

// The players of one players table while its best value is sought. Key: Kod.
struct TNejHrac : TSortList {
    int32_t Kod = 0;
    int32_t Tym = 0;  // team of the player's last counted row
    double Pocet = 0;
    uint8_t z_z = 0;
    TNejHrac() { Define(&Kod, &Tym, &z_z); }
};

class TPrehledSezon {
public:
    explicit TPrehledSezon(Session& S) : S(S) {}

    // The lines of the season `Soutez` and of the earlier seasons of its series, or with
    // JedenRok those of every competition of its league in the year Rok (cups first, then
    // the leagues by level, level 0 last).
    void Sestav(int Soutez, bool JedenRok, int Rok);

    Session& S;
    // The lines as built; the first character of each is its style ("~", "@", "!", "#").
    QStringList Radky;
    QString Titulek;  // the window's caption for them (empty: left as it is)
    bool JeTenis = false;

private:
    void PrehledPohar(int Kod);
    void PrehledLigy(int Kod);
    bool VitezAFinalista(int Kod);
    void PoradiLigy(int Kod);
    void NejlepsiStrelecSezony(int Kod);
    void NejlepsiHraciSezony(int Kod);
    void NovyRadek() { Radky << QString(); }
    void pridej(const QString& radek);
    QString jmenoNaZacatku(int Kod, int Tym) const;
    TNejHrac hraci_;
};
