#pragma once
// The placements that put each item straight on a bookmaker's slip, as data: the members of
// each family with their window, start page, clearing, item calls, waits, stake and caption,
// and the small computations the members need to build their calls (outcome codes, offer
// positions, odds in hundredths, selection and market ids). Nothing here touches a window: the
// placement window runs the steps.
#include "domain/web/WebSazeni.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

class Session;

// ---- steps ----------------------------------------------------------------------------------
// One step of a placement. Texts may hold the item's values by name in braces ("{id}"); in
// addresses the values are percent-encoded, in scripts they stand bare (they passed the
// identifier check).
struct TKrokVsazeni {
    enum Druh {
        Adresa,   // navigate to the site + Text (a path)
        Skript,   // run Text as a "javascript:" address
        Ramec,    // tell the frame NazevRamce to navigate to the site + Text (written as it is)
        Nastav,   // the document path Text ("a.b.c"): its "value" := {vklad}
        Volej,    // the document path Text called without arguments
        Pauza,    // only the wait
    };
    Druh Co = Adresa;
    QString Text;
    double Cekej = 0;      // WaitScaled(Cekej)
    bool Stranka = true;   // then the page wait
    bool Restart = false;  // page-loaded flag cleared and time-out started before
    bool Ignoruj = false;  // a failure of the step is ignored
    QString NazevRamce;   // the frame of a Ramec step
    bool JenAuto = false;  // only with the setting AutoVsadit (a submit of the site's form)
};
using THodnoty = QList<QPair<QString, QString>>;
// The text of a step with the values put in; `adresa`: the values are percent-encoded.
QString VyplnKrok(const QString& sablona, const THodnoty& hodnoty, bool adresa);

// A host of the placements: the rows of the shared host table, and the sites only a placement
// visits (their defaults are placeholders; the settings override them the same way).
std::optional<TWebKancelare> HostVsazeni(Session& S, const QString& nazev);

// ---- direct slip calls --------------------------------------------------------------------
enum class TPrimyClen { Milenium, Betway, Chance, DoxxBet, VictoryTip, STS, TotoMix, WorldBet, Bet365 };
struct TPrimeVsazeni {
    TPrimyClen Clen = TPrimyClen::Milenium;
    QString Nazev;            // caption and host row
    QString Metoda;
    bool OtevritPrvni = false;  // the window opens before the walk, else at the first item with its id
    int Sirka = 0, Vyska = 0; // 0: no size
    enum Kdy { Nikdy, PredStartem, PoStartu } Velikost = Nikdy;
    enum Citac { Zadny, Opakuj, JednouKdyzVic } Vyprazdneni = Zadny;  // the clearing by a counter
    QList<TKrokVsazeni> Vyprazdni;  // run by the counter's rule, before the start page
    QList<TKrokVsazeni> Start;      // start page and clearing of the slip
    QList<TKrokVsazeni> PredPrvni;  // before the first item that has its id
    QList<TKrokVsazeni> Polozka;    // per item
    QList<TKrokVsazeni> Vklad;      // after the walk when an item was sent
    enum Konec { KdyzOtevreno, Vzdy, Zavrit } Titulek = KdyzOtevreno;
};
const QList<TPrimeVsazeni>& PrimaVsazeni();
const TPrimeVsazeni* PrimeVsazeniMetody(const QString& metoda);

// The counters of items put on a slip stop at this value.
inline constexpr int MaxPolozekNaKuponu = 99;

// A tip's outcome at Victory Tip, STS and WorldBet (column and label); empty when the site
// has none for it.
struct TVysledekTipu {
    QString VictoryTip, Sts, WorldBetSloupec, WorldBetPopis;
};
TVysledekTipu VysledekTipu(const QString& tip);

// The odds as WorldBet takes them: x 100, rounded to a whole number, halves to even.
qint64 WorldBetKurs(double kurs);
// Bet365's selection text: ID1 followed by K12, every "!" replaced by ID (unless ID holds one).
QString Bet365Vyber(const QString& id1, const QString& k12, const QString& id);
// Bet365's bet id with "f=" + event + "#fp=" put after its first "#" (in front without one).
QString Bet365Sazka(const QString& betId, const QString& event);

// STS's offer file: the event number of each non-empty line (the text before its first "|"), in
// order, so an event's position is its index. A line whose number is no whole number gives an
// error naming the line.
struct TStsNabidka {
    QList<qint64> Udalosti;
    QString Chyba;
};
TStsNabidka NactiStsNabidku(const QString& text);

// ---- one script call per item -------------------------------------------------------------
enum class TJednoClen { BetClic, Nike, VixBet, Ladbrokes, Startip, Boyle, WillHill };
struct TJednoVolani {
    TJednoClen Clen = TJednoClen::BetClic;
    QString Nazev;
    QString Metoda;
    bool Velikost860 = false;      // 860 x 600 and a silent browser; else the form's size, silence untouched
    QString Start;            // path of the start page ("/": the home page)
    double StartCekej = 0;
    double StartPauza = 0;    // a further wait without the page wait
    QList<TKrokVsazeni> PoNavsteve;   // before the items when the site was visited in this run
    QList<TKrokVsazeni> PrvniNavsteva;  // before the items on the first visit
    QList<TKrokVsazeni> PredVzdy;     // before the items in every run
    bool Typ1 = false;        // the ids of bet type 1 whatever the item's type
    QList<TKrokVsazeni> Polozka;
    QList<TKrokVsazeni> Po;   // after the items
};
const QList<TJednoVolani>& JednoVolaniVsazeni();
const TJednoVolani* JednoVolaniMetody(const QString& metoda);

// Nike's outcome code of a tip; empty when it has none.
QString NikeVysledek(const QString& tip);
// Vixbet's slip type by the ticket kind: "System" (1), "Group" (2), else "Simple".
QString VixbetTypTiketu(int typTiketu);
// Startip's item id and tip id from the bet id ("I9/T4"; without "/" the tip id is empty).
QPair<QString, QString> StartipPolozka(const QString& betId);

// ---- event pages ----------------------------------------------------------------------------
// Gamebookers: the bet id after its first "@"; sport and league of the IDK row's ID ("s#l").
QString GbSazka(const QString& betId);
QPair<QString, QString> GbSportLiga(const QString& id);
// Whether a match of that date and time (day numbers) has begun at `ted`.
bool GbZacal(double datum, double cas, double ted);
// Tipos: the prefix of "i" + event + "-" + bet id by which the outcome's element is sought
// (up to the last "_" before its first "."; empty when there is none), and the element id
// found in the page's HTML.
QString TiposPredpona(const QString& event, const QString& betId);
QString TiposPrvek(const QString& html, const QString& event, const QString& betId);

// ---- market pages -------------------------------------------------------------------------
// Stan James's selection id: the bet id without its last and third-last characters; nullopt
// for ids shorter than three characters.
std::optional<QString> StanJamesVyber(const QString& betId);
// The market argument of the AddOne call: the market id's first n - 3 characters and the
// selection id's character at position n - 1 (1-based); nullopt when either is too short.
std::optional<QString> StanJamesTrh(const QString& marketId, const QString& selection);

// Bet24: the site's tip, the market number (+1 for the double chances) and the option.
QString Bet24Tip(const QString& tip);
bool Bet24DvojitaSance(const QString& tip);
struct TBet24Volba {
    QString Moznost;   // empty: the plain game click
    QString Tip;       // the site's tip, or the bet id for bet types 7 and 52
};
TBet24Volba Bet24Volba(int typSazky, const QString& tip, const QString& betId);
// The odds with a decimal point ("0.00").
QString Bet24Kurs(double kurs);
