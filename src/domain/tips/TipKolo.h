#pragma once
// Round tipping: every match of the loaded season within a date interval gets the program's
// prediction and tip; the list goes into the round table (TipKolo) and the came-true tips are
// counted per tip kind for the program and for the user. A plain class over the data module,
// the buffers and the standings engine; page "Kolejka" of the tipping window drives it.
#include <QHash>
#include <QString>
#include <vector>

class Session;

class TBufZapasy;
class TBufTymy;
class TVypocetTabulky;
struct JedenZapas;
namespace zdb {
class Database;
}

// The round table of a tipping window instance: "TipKolo" for the main one, "TipKolo_19" for
// the analysis one.
QString TabulkaKola(bool druheOkno);

// The outcome a result shown in the round list stands for: -1 none, 0 draw (also every result
// after extra time or on penalties), 1 home win, 2 away win.
int VysledekRadkuKola(const QString& golyDomacich, const QString& golyHosti);
// Creates the round table (or completes an older one) from its definition.
void ZajistiTabulkuKola(zdb::Database& db, const QString& tabulka);

struct TNastaveniKola {
    int Soutez = 0;
    int OdDne = 0, DoDne = 0;  // day numbers, both inclusive
    QString Tabulka = QStringLiteral("TipKolo");
    // Compute the season's standings first; false when the caller has done it already.
    bool SpocitatTabulku = true;
};

// The season's standings as the analysis needs them (the tipping window's PripravKAnalyze): a
// computation in tipping mode writing its results, into the given team buffer.
void SpocitejProAnalyzu(TVypocetTabulky& vypocet, TBufTymy& tymy, int soutez);

// Share in percent of `cast` in `celek`, quotient times 100 in long double, rounded as the
// program rounds (halves to even).
int PodilProcent(long long cast, long long celek);
// "r%" of the came-true tips of a kind; empty when the kind has no decided tip.
QString PodilText(int vyslo, int nevyslo);

// The came-true counters of a run and their texts. Kinds by index: "1", "10", "0", "02", "2";
// the program's "0" is never counted.
struct TUspesnostKola {
    static constexpr int Druhu = 5;
    int JaV[Druhu] = {}, JaN[Druhu] = {};  // the program's tips
    int VyV[Druhu] = {}, VyN[Druhu] = {};  // the user's tips
    int Radku = 0;                         // rows written
    bool Remizy = false;                   // the season tips draws: the draw rows are shown
    QString Chyba;                         // not empty: nothing was tipped (the message shown)

    // Index of a tip text among the kinds, -1 for none.
    static int Druh(const QString& tip);
    int JaVyslo() const;
    int JaNevyslo() const;
    int VyVyslo() const;
    int VyNevyslo() const;
    // Totals: the came-true share and the rest, both empty when nothing was decided.
    static QString PodilVysloText(int vyslo, int nevyslo);
    static QString PodilNevysloText(int vyslo, int nevyslo);
};

// One row of the round table.
struct TRadekKola {
    int Datum = 0;
    QString Domaci, Hoste;
    int Prognoza = 0;
    QString Tip;  // " " for none
    QString Vyslo, VasTip, VysloVam;
    bool Goly = false;  // GoluDOmaci and GoluHoste are set
    int GoluDomaci = 0;
    QString GoluHoste;
    int KodZapasu = 0, KD = 0, KH = 0;
};

class TNatipovaniKola {
public:
    TNatipovaniKola(Session& S, zdb::Database& db, TBufZapasy& zapasy, TBufTymy& tymy, TVypocetTabulky& vypocet);

    // Tips the round and rebuilds the table (one transaction); returns the counters.
    TUspesnostKola Spust(const TNastaveniKola& n);
    // The rows of the last run, in date order.
    const std::vector<TRadekKola>& Radky() const { return radky_; }

    // The counters of round rows (the program's "0" and undecided tips are not counted).
    static TUspesnostKola SpoctiUspesnost(const std::vector<TRadekKola>& radky);

    // ": n" followed by "P" after extra time or "NP" on penalties.
    static QString TextGoluHosti(int goly, bool prodlouzeni, bool penalty);
    // Team texts with the place before the match ("Gamma (7)", "- (2) Delta"), cut to 30.
    static QString TextDomacich(const QString& jmeno, const QString& misto);
    static QString TextHosti(const QString& jmeno, const QString& misto);

private:
    struct Sezona;
    void tipniZapas(const Sezona& s, JedenZapas& z);
    TRadekKola radek(const Sezona& s, const JedenZapas& z);
    void zapis(const QString& tabulka);

    Session& S;
    zdb::Database& db_;
    TBufZapasy& zapasy_;
    TBufTymy& tymy_;
    TVypocetTabulky& v_;
    std::vector<TRadekKola> radky_;
    QHash<int, QString> jmena_;  // team names of the run
};
