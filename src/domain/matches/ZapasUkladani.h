#pragma once
// The write rules of the match tables as the match entry applies them to its cursor: defaults
// of a new match, filling it from the strip's selections, the checks and derived fields before
// a post, the work after it, deletion with the match's satellite rows, reset to not played,
// swapping the sides and the season's summary row. No widgets: the window fills a
// TEditaceZapasu from its strip and calls these rules; other writers (draws, new rounds) append
// in the bulk mode, where none of the per-match work runs.
#include "store/DataVse.h"

#include <QString>
#include <functional>

class Session;

namespace zdb { class Field; class Table; }

// The season being entered, read once from its Souteze row.
struct TSezonaZapasu {
    int Kod = 0;
    QString Nazev;
    int Sport = 0;
    int Sezona = 0;           // year
    int Liga = 0;
    bool ZadatDatum = false;  // match dates are entered
    bool Kola = false;        // matches have round numbers
    bool PlayOff = false;
    bool JenPlayOff = false;  // every match is a play-off match
    bool VickratZaDen = false;
    bool Prodlouzeni = false;
    bool Tip0 = false;
    bool Tipovat = false;
    bool SpoctenaTabulka = false;
    bool NezadavatTenis = false;
    int CoZadat = 0;          // RecordedItemsBits
    int Det = 0;              // SeasonOptionBits
    int JeKval = 0;           // match format
    int Tipovani = 0;
    double CasZac = 0;        // usual kick-off time
    bool MaCasti = false;     // the season is divided into parts (Casti.db rows)
    bool Tenis = false;       // the sport is tennis
    bool Sety = false;        // set scores are entered (sport in sets, not NezadavatTenis)

    // From the row the seasons table stands on (an empty record without a row).
    static TSezonaZapasu ZRadku(Session& S, zdb::Table& souteze);
};

// What the editing strip holds for the current match.
struct TEditaceZapasu {
    int KodDom = 0, KodHos = 0;   // teams chosen in the two lists, 0 none
    double DatumVyberu = 0;       // the date picker
    int Cast = 0;                 // part chosen in the part list
    bool Rozlosovani = false;     // "Wpisz rozlosowanie": new matches are not played
    QString UzTip = QStringLiteral(" ");  // the user's tip list
    bool UzTipZmenen = false;

    // Set scores (the set panel).
    bool SetyZobrazeny = false;   // the set panel is shown
    bool SetyZmeneny = false;     // a set box or a retirement box was changed
    QString SetD[5], SetH[5];
    bool SkrD = false, SkrH = false;

    // Blob: place number and note; written only when the window loaded them.
    bool BlobNacten = false;
    int Misto = 0;
    QString Poznamka;

    // Period results (home, away per period edit Pol1..Pol4).
    bool CastiZmeneny = false;
    bool CastiZaskrtnuto = false;
    int Pol[4][2] = {};

    QString Divaku;               // attendance edit
    bool VyslPPZobrazeno = false; // the extra results box is shown
    QString VyslPP;
    bool CisloUdZmeneno = false;
    QString CisloUd;
    int Kancelar = 0;             // the main window's current bookmaker

    // Clears what belongs to one match (before a new one).
    void VycistiZapas();
};

class TUkladaniZapasu {
public:
    // Normal: every rule runs. Hromadny (the original's NeNovy): another operation appends
    // matches; defaults and the work around posting are skipped. Tichy (DopisujuKola): the
    // table is being opened or bulk-written; posting handlers do nothing.
    enum class Rezim { Normalni, Hromadny, Tichy };

    TUkladaniZapasu(Session& S, zdb::Table& zapasy);
    ~TUkladaniZapasu();
    TUkladaniZapasu(const TUkladaniZapasu&) = delete;
    TUkladaniZapasu& operator=(const TUkladaniZapasu&) = delete;

    Session& S;  // whose data the rules read and write
    zdb::Table& Zapasy() { return z_; }
    TSezonaZapasu Sezona;
    TEditaceZapasu E;
    Rezim Mod = Rezim::Normalni;

    // Window state the rules keep (names of the window's fields).
    int MinKolo = 1;
    double MinDat = 0;
    bool MinPlayOff = false;
    bool Editace = false;
    bool ByloEditovano = false;
    bool Nedefinuj = false;
    bool MaSeDefinovat = false;
    bool KodNula = false;
    bool Neodehraj = false;
    bool Neuvadej = false;
    bool MuzuTip = false;         // the season's table is computed: program tips are written
    bool PtatSeNaSmazani = true;
    int TedProhozeno = 0;
    double Casek = 0;             // kick-off time offered to a new match
    // The goal check after the last post: empty when the goals fit (the status panel then
    // shows the restriction again).
    QString StavGolu;

    // Hooks to the window and the program. Unset hooks do nothing unless said otherwise.
    std::function<void()> ObnovVyber;        // refresh the grid, re-select the team lists
    std::function<void()> VycistiKurzy;      // odds boxes and event number emptied (odds deleted)
    std::function<void()> ProhozenoVOkne;    // the strip's own controls follow a swap
    std::function<void()> NastavUvod;        // the main window refreshes itself
    std::function<void()> PoSmazani;         // after a deletion (date picker, details)
    std::function<void()> PoOpusteni;        // the season was left: the table and match list follow
    // The window tells the user (kind 0 information, 1 warning); unset: the Session's Changes
    // report it as a problem found.
    std::function<void(const QString& text, int kind)> Zprava;
    // The window asks a yes/no question; unset: nobody to ask, the answer is no.
    std::function<bool(const QString& otazka)> Potvrd;
    // The program's tip of a match (default: the standings engine); returns the tip code.
    std::function<int(int Soutez, int KodZapasu, double Datum, bool& Vyslo)> ProgramovyTip;
    // After a post that changed only a buffered match of that date: the tip computation stays.
    std::function<void(int Soutez, double Datum)> ZachovejTipy;

    // Installs the handlers on the cursor (done by the constructor) and removes them.
    void Pripoj();

    // Appends `kolik` unplayed matches of season `soutez` in one transaction under the bulk
    // rules; `vypln(t, i)` fills the rest of the i-th row. Returns the rows written; on a
    // failure nothing is written and the error goes on.
    int PridejHromadne(int soutez, int kolik, const std::function<void(zdb::Table&, int)>& vypln);
    void Odpoj();

    // Posts the current row with everything after it in one transaction. False when the row
    // was dropped or refused (it stays in edit state after a check failed); silent check
    // failures raise Vyj after setting the main window's NedelejVyjimku.
    bool Uloz();
    // Deletes the current match and its satellite rows in one transaction (asks first);
    // false when not deleted.
    bool Smaz();

    void DoplnZapasZVyberu();
    void OznacZmenu();
    void OznacNeodehrany();
    void ProhodTymy();
    // Season summary into the seasons table's current row (the season's row).
    void AktualizujSoutez(zdb::Table& souteze);
    // Leaving the window after changes: summary, stale flags, match buffer dropped, tables
    // recomputed when next shown.
    void Opust(zdb::Table& souteze);

    // Writes the detail flags into the row (puts it into edit state).
    void UlozDetZapasu(bool Prodlouzeni, bool NaPenalty, const TDetZapas& det);
    // Writes the match's period results, attendance and extra results from E.
    void UlozCasti(int KodZapasu);
    void UlozDivaky(int KodZapasu);
    void UlozVyslPP(int KodZapasu);

    // Season of the current cursor: the Tymy row of a team exists.
    bool TymVSezone(int KodTymu) const;

private:
    void NovyZaznam(zdb::Table& t);
    void PredUlozenim(zdb::Table& t);
    void PoUlozeni(zdb::Table& t);
    void PredSmazanim(zdb::Table& t);
    void UlozSety(zdb::Table& t);
    void ZapisBlob(zdb::Table& t);
    void KontrolaGolu(zdb::Table& t);
    [[noreturn]] void TichaChyba(const QString& text);
    void zprava(const QString& text, int kind);
    bool aktivni() const { return Mod == Rezim::Normalni; }

    zdb::Table& z_;
    double predZmenouDatum_ = -1;  // the stored date of the row being posted; -1 new row
    bool zmenaData_ = false;
    bool uzTipPoUlozeni_ = false;
};

// A score typed into the strip: empty (no score) or a whole number of 0 or more that the field
// holds. Anything else ("-3", "2.5", "½", a number too large) is refused with the field's own
// message "'x' není platná hodnota pole ..." (zdb::DbError) and the field keeps its value.
void ZapisSkore(zdb::Field& pole, const QString& text);

// Deletes what hangs on a match (goals, line-ups, sendings-off, extra results, officials,
// values) before the match row itself goes; the caller holds the transaction.
void SmazPrislusenstviZapasu(Session& S, int Soutez, int KodZapasu, int KodDom, int KodHos);
