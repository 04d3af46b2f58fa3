#pragma once
// The market summary of one match for one odds type as the odds window's analysis panel shows
// it: averages, highest and lowest odds, value marks, deviations, payouts and the stake shares
// of a sure bet. The data module's market summary writes the match's TipVse row; this reads it
// and turns it into the panel's texts.
#include <QString>
#include <functional>

class Session;

struct TOdchylkaTrhu {
    int Procent = 0;
    QString Tip;       // the outcome text
    double Kurs = 0;
    int Kancelar = 0;
};

// The summary row, by tip code (1 "1", 2 "10", 3 "0", 4 "02", 5 "2", 6 "12").
struct TSouhrnTrhu {
    double P[7] = {}, M[7] = {}, N[7] = {};
    TOdchylkaTrhu Fav, Out, Hist, HistMin;
    int MaxVynos1 = 0, KMaxVynos1 = 0;
    int MaxVynosVse = 0, KMaxV1 = 0, KMaxV0 = 0, KMaxV2 = 0;
    int Vypsano = 0;
    // The same figures from the away team's side: 1 and 2, 10 and 02 exchanged, outcome texts
    // mirrored.
    TSouhrnTrhu zrcadlo() const;
};

struct TAnalyzaTexty {
    QString LMaxOdchylka, LKO, LMaxOdchylkaV, LKOV, LMaxOdchylkaHist, LKMaxH, LMinOdchylkaHist, LKMinH;
    QString LHlad1, LHladVse, LHladVseHint, LVypsano;
    QString LPrumKurs, LMaxKursy, LMinKursy;
    bool LHladVseCervena = false;   // a sure bet
};

// What the texts need of the data: a bookmaker's name ("---" unknown), its fee in per cent, and
// its odds of a tip as the panel sees the match.
struct TAnalyzaSluzby {
    std::function<QString(int kancelar)> Jmeno;
    std::function<int(int kancelar)> Poplatek;
    std::function<double(int kancelar, int tip)> Kurs;
};

// The panel's texts of a summary already seen from the window's side.
TAnalyzaTexty TextyAnalyzy(const TSouhrnTrhu& s, bool k110, const TAnalyzaSluzby& sluzby);
// "#.##": at most two decimals, no trailing zeros.
QString FormatPodil(double v);

// Runs the market summary of the match for the odds type and reads its TipVse row. `zrcadlo`
// tells whether `kodDom` is the match's away team (the row is then returned mirrored) and
// `datum` is the match date. False (and an empty summary) when the match is unknown.
bool NactiSouhrnTrhu(Session& S, int kod, int typKursu, int kodDom, TSouhrnTrhu& s, bool& zrcadlo, double& datum);
// Everything of the panel for a match: the summary read and its texts; empty texts for an
// unknown match.
TAnalyzaTexty AnalyzaZapasu(Session& S, int kod, int typKursu, int kodDom);
