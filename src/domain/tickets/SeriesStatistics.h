#pragma once
// The figures of the statistics of a ticket series (or of all series) and the running profit of
// the profit chart, computed from the ticket tables without a window: the windows fill the
// settings from their controls and show what these return.
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Session;

// ---------------------------------------------------------------- the series statistics

struct TNastaveniStatistiky {
    int Serie = 0;              // the current series ("Tylko 1 seria")
    bool VsechnySerie = false;  // "Wszystkie serie": every ticket whose series is not 0
    QSet<int> Vynechat;         // series left out of "Wszystkie serie" (password not given)
    double Dnes = 0;            // today (whole day)
    double Od = 0, Do = 0;      // the range, whole days, both included
    double OdKurs = 1.0, DoKurs = 1.3;
    int Dnu = 10;               // the days of "Zysk za ostatnie ... dni"
};

// One row of the stakes and profits per bookmaker (StatKanc), in the order of appending.
struct TStatKanc {
    int KodS = 0;
    QString Kancl;
    double Vsazeno = 0, Zisk = 0;
};

// The tips counted per won and lost item, in this order.
inline const std::array<const char*, 6> TipyStatistiky = {"1", "10", "0", "02", "2", "12"};

struct TStatistikaSerie {
    // All taken tickets.
    int Tiketu = 0;
    int Udalosti = 0;        // total of POCETUDALOSTI
    int DnuTiketu = 0;       // days with tickets (a change of date between walked tickets)
    int PolozekCelkem = 0;   // items of the taken tickets
    double PrvniDatum = 0, PosledniDatum = 0;
    double NejDrivejsi = 0, NejpozdejsiDatum = 0;  // earliest and latest ticket date
    double NejVyhra = 0, NejProhra = 0;
    double NejKursTiketu = 1, NejKursUTiketu = 1, NejKursZapasu = 1, NejKursUZapasu = 1;
    double Zisk = 0;
    double PoslTyden = 0, PoslMesic = 0, Posl3 = 0, Poslednich = 0;
    // The range.
    double Obdobi = 0, CVsaz = 0, CVypl = 0;
    double NejDen = 0, NejDenDatum = 0;    // the best day's profit and date
    double NejVsaz = 0, NejVsazDatum = 0;  // the day with the highest cost
    int Ziskovych = 0, Ztratovych = 0;
    int UZaSebou = 0, NZaSebou = 0;
    int PasmoVyhra = 0, PasmoProhra = 0;
    std::array<int, 6> TipVyhra{}, TipProhra{};  // by TipyStatistiky
    std::vector<TStatKanc> StatKanc;
    int VynechanoSerii = 0;  // protected series left out of "Wszystkie serie"

    // No ticket, or the taken tickets have no items: the window closes.
    bool Prazdna() const { return Tiketu == 0 || PolozekCelkem == 0; }
};

TStatistikaSerie SpoctiStatistikuSerie(Session& S, const TNastaveniStatistiky& n);

// The texts of the window's labels.
struct TTextyStatistiky {
    QString NejVyhra, NejProhra, NejKursTiketu, NejKursUTiketu, NejKursZapasu, NejKursUZapasu;
    QString NaDen, NaSDen, NaTiket, NaZapas, PoslTyden, PoslMesic, Posl3, Poslednich;
    QString Obdobi, CVsaz, CVypl, LNejDen, LNejVsaz, LPr, LTiketyPM, UZaSebou, NZaSebou, Tipy, JakK;
};
TTextyStatistiky TextyStatistiky(const TStatistikaSerie& s);

// won + lost as "won/lost (p%)" parts: the share rounded with halves to even.
int PodilProcent(int vyhra, int prohra);
// The text of `Tipy` (a carriage return between the simple and the double tips).
QString TextTipu(const TStatistikaSerie& s);
// The text of the odds band: empty when nothing was counted.
QString TextPasma(int vyhra, int prohra);
// "### ### ###.0" and "### ### ###.00" amounts of the labels.
QString CastkaStatistiky(double x);
QString KursStatistiky(double x);
// A row of the bookmaker grid: the name, the staked amount and the profit ("### ### ###").
QStringList RadekStatKanc(const TStatKanc& r);

// ---------------------------------------------------------------- the profit chart

struct TBodGrafu {
    double Datum = 0;
    double Zisk = 0;        // the running profit up to and including the day
    QString Popis;          // the short date
    QString Radek;          // the list line: the amount, " - ", the date
};
// The running profit of a series' tickets day by day in ISeDatum order; with `omezit` only the
// tickets whose whole day lies from `od` to `do` (both included). Always at least one point (the
// zero date and 0 when no ticket was taken).
std::vector<TBodGrafu> BodyGrafu(Session& S, int serie, bool omezit, double od, double do_);
