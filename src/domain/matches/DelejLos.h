#pragma once
// The round-robin schedule after the Berger tables: which numbers meet in which round, the
// home-day moves of the dates and the teams' own kick-off times, as plain functions that the
// preview and the creation share.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class TUkladaniZapasu;

// A time of day typed as "h:nn" or "h:nn:ss"; false when it is none.
bool CasZTextu(const QString& text, double& cas);

// A time of day as "h:nn".
QString CasHNN(double cas);

// Folds x into 1..k (k itself for a multiple of k).
int CisloVKruhu(int x, int k);

// The pairings (home number, away number) of round index i (1-based) of a Berger schedule of
// n numbers (n even), `mamKol` rounds per cycle: cycles alternate the venues.
QVector<QPair<int, int>> BergerovoKolo(int n, int mamKol, int i);

// Home day: 1 Sunday .. 7 Saturday, 0 none. The date moves one day towards the home day when
// it falls the day after or the day before it.
double DatumDleDomacihoDne(double datum, int domaciDen, bool* posunuto = nullptr);

// One numbered team of the draw.
struct TTymLosu {
    int Kod = 0;
    QString Jmeno;
    int Cislo = 0;      // 1..Tymu; 0 takes no part
    int Den = 0;        // home day, 0 none
    QString Cas;        // own kick-off time "h:nn", empty none
};

// What the round dates dialog holds.
struct TKolaLosu {
    int MamKol = 0;             // rounds of one cycle (odd)
    int Kol = 0;                // rounds in all
    int VytvoritOd = 1;         // first round index produced
    bool MuzuCas = false;       // the season records kick-off times
    QVector<double> Datumy;     // index 1..Kol (element 0 unused)
    QVector<int> Kola;
    QVector<QString> Casy;
};

// One line of the schedule: a match, or the team meeting the bye (Hoste 0, Volno true).
struct TZapasLosu {
    int Index = 0;              // round index
    int Kolo = 0;               // round number written
    int Domaci = 0, Hoste = 0;  // team codes
    QString JmenoDomaci, JmenoHoste;
    double Datum = 0;
    bool Posunuto = false;      // the home day moved the date
    QString Cas;                // time text of the match, empty none
    bool VlastniCas = false;    // the home team's own time
    bool Volno = false;
    bool PlayOff = false;       // written into the match
};

// The numbers must be 1..Tymu, each once, with at most 256 teams and 150 rounds; otherwise
// false (the caller shows "Jsou špatně přiřazena čísla týmům!").
bool CislaLosuPlatna(const QVector<TTymLosu>& tymy, int kol);

// The schedule of the produced rounds (index >= VytvoritOd) in round order.
QVector<TZapasLosu> SestavBergera(const QVector<TTymLosu>& tymy, const TKolaLosu& kola);

// The preview's lines: per produced round a header, its matches (moved date "d.m., ", own time
// "h:nn, " in front) and the bye's " - nehraje", then an empty line.
QStringList NahledLosu(const QVector<TZapasLosu>& zapasy, const TKolaLosu& kola);

// Appends the matches (the bye skipped) to the season through the rules in bulk mode, all in
// one transaction; on a failure nothing stays and the error passes on. Returns the count.
int VytvorZapasyLosu(TUkladaniZapasu& u, int soutez, const QVector<TZapasLosu>& zapasy);
