#pragma once
// The display of the offer without its window: the row flags of TipVse, the offer query with
// the filter's condition and one of the twenty sort orders, and the filter criteria that SQL
// cannot express, judged row by row.
#include <QString>
#include <QStringList>

class TFilterModel;
struct Session;
struct TVolbyNabidky;
namespace zdb { class Query; }

// The window's flags around a display.
struct TStavZobrazeni {
    bool NezobrZapas = false;  // true while the display runs
    bool KalkQ = true;         // false while the query is rebuilt
    bool MamStats = false;
};

struct TVysledekZobrazeni {
    bool Otevreno = false;  // the query is open on the new statement
    QString Dotaz;          // the statement sent
    QStringList Zpravy;     // what the window tells the user (a rejected statement, a damaged team list)
};

// ZobrazTipy: brings PoslZap and the heading rows up to date, opens `q` on "Select * From TipVse
// Where " + condition + order, then marks in TipVse which match rows of the shown analysis the
// query shows (Pom 2, else -2) and which of its headings have nothing under them (Pom 3).
// `OdD` is the offer's first day. A statement the database rejects leaves `q` closed, the
// flags restored and its message in Zpravy.
TVysledekZobrazeni ZobrazTipy(const TFilterModel& f, const TVolbyNabidky& v, double OdD, Session& S,
                              zdb::Query& q, TStavZobrazeni& stav);

// SkryjVysledky: which score columns the grid shows.
struct TSloupceVysledku {
    bool Skore = true;  // columns 6, 7, 8 (GoluDOmaci, ":", GoluHoste)
    bool G1 = true;     // columns 10, 11, 12 (G1D, ":", G1H)
};
TSloupceVysledku SkryjVysledky(bool Skryt, int SKursuIndex);

// PodleSouteziClick: the sort order chosen in RaditPodle and what follows from it.
struct TVolbaRazeni {
    int Poradi = 0;               // the order used (0 when the chosen one is not available)
    QString Zprava;               // information for the user, empty when none
    int AnalyzaKursu = -1;        // the checked radio button of WAnalyzaKursu, -1 none
    bool UkazAnalyzuKursu = false;  // the odds-analysis window shown, CBAnalyzovat ticked
    bool PanSout = false;         // the competition caption panel visible
};
TVolbaRazeni PodleSouteziClick(int Poradi, int AnalyzaKursu, bool Sloupec33Skryt, bool Sloupec34Skryt,
                               bool UvodVSoutezich);

// Criteria judged per offered match.
bool SplnujeVysledek(int Co, int Vysledek, int Jak, int Kolik, int GD, int GH);
struct TPosledniZapas {
    int Vysledek = -1;  // seen from the team: 1 win, 0 draw, 2 loss; -1 none
    int GD = 0, GH = 0; // the team's goals, the opponent's
    bool Doma = false;  // the team played at home
};
// The team's last played (Dalsi false) or next match around `Datum`, on any side (Kde 0), at
// home (1) or away (2), in competition `Soutez` only when it is not 0, in the match table
// `Tabulka`; the past is searched back to OdD - ZaKolikDnu.
TPosledniZapas PosledniZapas(Session& S, const QString& Tabulka, int Tym, int Soutez, int Kde, double Datum,
                             double OdD, int ZaKolikDnu, bool Dalsi);
// The player gave up a match as the away side (1:0) within the `Dni` days before `Datum`.
bool MelSkrec(Session& S, const QString& Tabulka, int Dni, int Tym, double Datum);

struct TRadekNabidky {
    int Pom = 2;
    int KodSouteze = 0, KodDom = 0, KodHos = 0;
    double Datum = 0, Cas = 0;
};
// The verdict of the criteria SQL cannot express for one match row (true when none is on).
bool SpoctiPoslZap(Session& S, const TFilterModel& f, const TVolbyNabidky& v, double OdD, const TRadekNabidky& r);
// One of those criteria is on: the display judges the rows one by one.
bool PoslZapPoRadcich(const TFilterModel& f, const TVolbyNabidky& v);
