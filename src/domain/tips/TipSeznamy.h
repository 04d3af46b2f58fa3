#pragma once
// What one row of the tipping window's match lists shows (a competition heading, or a match
// line with date, round, teams, score, odds and tips and their colours) as a pure function of
// the row and its list's context, with the per-row lookups cached until the list or a filter
// changes; and the run of home or away matches the map follows.
#include "store/PackedFields.h"
#include "domain/tips/TipBilance.h"
#include "domain/tips/TipLos.h"

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class Session;

enum class TSeznam { MDom, MHos, MSpolu, MSoup };

// Lookups of one row, each asked once per match until Vycisti() (a repaint reads the cache).
class TZdrojeSeznamu {
public:
    explicit TZdrojeSeznamu(Session& S) : S(S) {}
    virtual ~TZdrojeSeznamu() = default;
    void Vycisti();
    TPopisKontext Popis;  // how the window labels teams
    int Liga = 0;         // the league of the window's loaded season: its ladder gives places

    QString PopisTymu(int tym);
    // " (n)" behind (za) or "(n) " in front of a name; empty without a place.
    QString TextPoradi(const TRadekZapasu& r, int tym, bool za);
    double Kurz(const TRadekZapasu& r, int tip);
    QString UzTip(int zapas, bool& vyslo);
    QString Nadpis(int soutez, double datum);
    bool Derby(int d, int h);
    // The note text and set scores of the row's blob.
    QString Poznamka(const TRadekZapasu& r);
    QString Sety(const TRadekZapasu& r, int sport);
    int MistoVBlobu(const TRadekZapasu& r);

protected:
    Session& S;  // whose data the program's own lookups read
    // The program's own lookups; tests replace them.
    virtual QString popisTymu(int tym);
    virtual QString textPoradi(const TRadekZapasu& r, int tym, bool za);
    virtual double kurz(const TRadekZapasu& r, int tip);
    virtual QString uzTip(int zapas, bool& vyslo);
    virtual QString nadpis(int soutez, double datum);
    virtual bool derby(int d, int h);

private:
    struct TBlob {
        TVyslTenis sety{};
        QString poznamka;
        int misto = 0;
    };
    const TBlob& blob(const TRadekZapasu& r);
    QHash<int, QString> popisy_, nadpisy_;
    QHash<QString, QString> poradi_;
    QHash<qint64, double> kurzy_;
    QHash<int, QPair<QString, bool>> uzTipy_;
    QHash<qint64, bool> derby_;
    QHash<int, TBlob> bloby_;
};

struct TKontextSeznamu {
    TSeznam Seznam = TSeznam::MDom;
    int Tym = 0;                    // the chosen team (JakySouper for MSoup)
    QString TextTymu;               // its box's text (empty: no teams text)
    // MSpolu: whether the pair's home team stands at home in a row; unset: D is Tym.
    std::function<bool(const TRadekZapasu&)> TymDoma;
    int Sport = 0;
    bool JsouTuSety = false;
    bool ZTipy = true;
    const TKriteria* Kriteria = nullptr;
    TZdrojeSeznamu* Zdroje = nullptr;
};

// Colours in the program's encoding (red + 256 green + 65536 blue); -1 keeps the grid's own.
struct TVzhledRadku {
    bool Nadpis = false;
    QString Text;                   // heading
    QString Poznamka;               // "* " when the blob holds a note
    QString Datum, Kolo, Tymy, Skore;
    QString Kurzy[3];
    bool KurzTucne[3] = {false, false, false};
    QString Tip, TipVy;
    bool TymDoma = false;
    bool CastiRezim = false;
    bool Kriterium = false;         // meets the criteria window's criterion
    int Styl = 0;                   // result from the chosen team: 1 won, 0 drawn, -1 lost, 2 none
    bool Tucne = false, Kurziva = false;
    int Pozadi = -1, Barva = -1;
    int BarvaStylu = -1;            // text colour of the result style
    int TipStav = 0, TipVyStav = 0; // 1 came true, 2 wrong, 0 as the row
    int Vysledek = 0;               // outcome tip code (1, 3, 5), 0 none
};

// The row as its list shows it; `vybrany` is a selected cell (the row keeps the selection colours).
TVzhledRadku VzhledRadku(Session& S, const TRadekZapasu& r, const TKontextSeznamu& k, bool vybrany = false);

// The opponents of a team's run of home (doma) or away matches in a team list, found from
// row `od` forward and then back to the run's start, in list order; heading rows belong to
// the run.
std::vector<int> SouperiTrasy(const std::vector<TRadekZapasu>& radky, int od, int tym, bool doma);
