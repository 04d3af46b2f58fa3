#pragma once
#include "store/PointsAndSets.h"
#include "store/Lookups.h"
#include <map>
// The data module: the database connection, one cursor per shared table and index, the four
// query components, the module's state fields and table events, and the match detail record.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QObject>

class Session;
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The unpacked low byte of Zapasy.Det.
struct TDetZapas {
    bool Neutralni = false;   // neutral ground
    bool Kontumace = false;   // walkover or forfeit
    bool Odlozeno = false;    // postponed
    bool Rozehrano = false;   // started, not finished
    int SpravnyTip = 0;       // tip that counts as correct whatever the score: 0, 1, 3 or 5
};

// A tennis player's form: [0] over the 200 days before a date, [1] over the last 60 of them.
struct TUspPovrch {
    int Celkem[2] = {0, 0};   // wins
    int Povrch[2] = {0, 0};   // wins on the surface
    int ZCelkem[2] = {0, 0};  // matches
    int ZPovrch[2] = {0, 0};  // matches on the surface
};

// The mutual balance of two players; Povrch: wins of the first and of the second on the surface.
struct TBilS {
    int Dom = 0, Rem = 0, Hos = 0;
    int Povrch[2] = {0, 0};
};

// The parameters of the tennis tip (NastTip.DB).
struct TParTenisu {
    double TVU = 0, TVUP = 0, TB = 0, TBP = 0;  // weights (the stored percentages / 100)
    double TMaxPom = 0;                         // ratio when one side has no wins
    double TMinZap = 0;                         // matches needed for a ratio to count
    int T1 = 0;                                 // score beyond which a tip is given
};

// The combinator's recount of a system ticket: it loads the ticket with the one variant of
// the ticket's kind and leaves the system's profit in the ticket's Tikety.ZISK.
class TKombinatorVypocet {
public:
    virtual ~TKombinatorVypocet() = default;
    int CisloTiketu = 0;
    bool Rozpis = false, Sift = false, SuperSift = false, Falc = false, Maxik = false;
    virtual void Nacti() = 0;
    virtual void Spocti() = 0;
};

class TData : public QObject {
public:
    explicit TData(Session& s, QObject* parent = nullptr);   // DataCreate

    Session& S;  // the Session whose folders, settings and choice the methods read
    ~TData() override;                           // DataDestroy

    // Opening the database is the main window's task: the tables folder (alias Zondal2Data)
    // and the tickets folder (alias Zondal2Tikety). Missing tables and columns are added; a
    // file that is not a database raises zdb::DbError (NotADatabase) naming it.
    void Connect(const QString& tablesFolder, const QString& ticketsFolder);
    void Disconnect();
    bool Connected() const { return DBZon.isOpen(); }

    // ---- database components ----
    zdb::Database DBZon;      // the data folder
    zdb::Database DBTikety;   // the tickets folder

    // ---- structure tables ----
    zdb::Table TabSporty, TabLigy, TabLigySeskupeni, Souteze, SoutPom, SoutPom1, TabSout;
    zdb::Table TabCasti, TabCastiPom, TabSkupiny, TSkup1, TabSkupTymy, TSkupTymy1, SkupSout;
    zdb::Table TabSeskupen, TabTymySes, TTS, TabTymy, TabTymyLig, TabNar, TabPovrchy, TabPosty;
    zdb::Table TabAkce, TabSety, TabTresty, TabTZran, TabHodn, TabLBody, TabBodovani, TabSerial;
    zdb::Table TabSerSout, TabStaje, TabPodobn, TabSeznPod, Dupl, TabRozp, TabRozpIKod, TabPrekl;
    zdb::Table TabZmenN, TabDiar, TabOdkazy, TabAktual, TabUkol, TabKomentar, TabFiltry;
    zdb::Table TabExport, TenDot;

    // ---- matches and people ----
    zdb::Table TabZapasy, TabZap, XTabZapas, TabZapISP, TabZapH;
    zdb::Table TabStrel, TabSest, TabVylouceni, TabRizeno, TabRozsir;
    zdb::Table TabCtyrhry, PomCtyrhry, TabCtyrhry1, TabHraci, TabHraciX, TabHrali, TabHrali1;
    zdb::Table TabPrestupy, InfoHrac, TabTen, TabRozhodci, TabDelegati, TabRep, XTabKadr;
    zdb::Table TabSestKola, TabSeznVysl, TabTabHrac, TabSTabHrac, Zmeny;

    // ---- standings, ladders, odds, tips ----
    zdb::Table TabSeznTab, TabTabDat, TabPorTym, TabPTym, TabPoradi, TabNaVic, TabSoutSpoc;
    zdb::Table TabNejStrel, TabSerie, TabZebrDat, PomZebrDat, TabZebricek, PomZebricek;
    zdb::Table TabSezZebr, TabSpecs, TabKancelare, TabTypK, TabKursy, TabKurzy1, TabStKursy;
    zdb::Table TabNKursy, TabKursZap, OldKursZap, TabCisUd, OldCislaUd, TabCU, OldCisUd;
    zdb::Table TabSpK, OldSpKurs, SpKN, SpKS, IDK, TabUzTipy, TabNastTip, TabTipV, TabUspSout;
    zdb::Table WebTipy, WebUser, TabSablony, TabZapTip, TabUlozene;

    // ---- tickets (tickets folder) ----
    zdb::Table TabTikSer, TabXTikety, TabTik, TabVsazeno;

    // ---- queries ----
    zdb::Query Q;       // statement runner: DELETE and UPDATE of the data methods
    zdb::Query Q1, Q2, Dotaz;

    // ---- public state ----
    int SpecA = 0, SpecR = 0, SpecU = 0;
    bool ChciTXT = false;
    bool NeSpec = false;
    int MaxVynos1 = 0, MaxVynosVse = 0, KMaxV1 = 0, KMaxV0 = 0, KMaxV2 = 0, KMaxVynos1 = 0;
    double VynosVse = 0;   // MaxVynosVse before rounding to a whole percent
    QString DatMinDet;
    int VkladUdalost = 0, UdalostDomaci = 0, UdalostAKU = 0;
    double DatDoAkt = 0;
    bool JenHladinu = false;
    bool DoTab = false;
    bool NeSoutBF = false;
    bool ZmenTab = false;
    bool NeSkup = false;

    // The handlers that use shared lookups: the season title before a post, the defaults of a
    // new part (its season asked of the competitions window through the Navigator), the
    // ladder's player name.
    void SoutezeBeforePost(zdb::Table& t);
    void TabCastiNewRecord(zdb::Table& t);
    void TabZebricekCalcFields(zdb::Table& t);
    // Why a post of a shared cursor was last refused (empty: none was); the window that posted
    // shows it.
    QString Odmitnuti;

    // Every table component of the module, in declaration order.
    const std::vector<zdb::Table*>& Tables() const { return tables_; }
    std::vector<zdb::Query*> Queries() { return {&Q, &Q1, &Q2, &Dotaz}; }

    // Makes the cached changes of every open table owned by `Kde` durable; a pending edit is
    // not posted. Nothing happens for nullptr. Errors of the layer are passed on.
    void SaveDataInForm(QObject* Kde);

    // Match details (low byte of Zapasy.Det).
    void ZiskejDetZapasu(int DZ, TDetZapas& DetZap) const;
    int UlozDetZapasu(const TDetZapas& DetZap) const;
    QString VratTXTDetZapasu(const TDetZapas& DetZap) const;

    // Methods that have no effect in this system; callers rely on exactly this.
    void ZapisZmenu(int Soutez, int Zapas, bool Udaj, bool Kurs, bool Pridano, bool Vymazano,
                    bool ZmenaCasu, bool ZmenaVysledek, double PuvodneKdy);
    bool BylaZmenaZapasu(int Soutez, int Zapas, double Kdy);
    bool BylaZmenaVSoutezi(int Soutez, double Kdy);
    QString VratSportKodPismeneCZE(int Kod, int Jazyk);
    QString VratTymCZE(int Kod, int Jazyk);
    QString VratSoutezCZE(int Kod, int Jazyk);
    QString VratSkupinuCZE(int Kod, int Jazyk);
    void VymazDuplicitniZapasy();

    // Display names (the get-text handlers of Kancelare.Kancelar and TypKurz.TypKurzu).
    static QString ZobrazenyNazevKancelare(const QString& ulozeny);
    static QString ZobrazenyTypKurzu(const QString& ulozeny);

    // ---- structure lookups and name identification ----
    // Sports, countries, surfaces, positions (lists: text with the code of each item).
    void NactiSporty(struct TCodedList& Kam, bool IVsechny);
    QString VratZkratkuStatu(int Nar);
    QString VratStat(int Nar);
    int VratIDStatu(const QString& Stat);
    QString VratPovrch(int Kod);
    QString VratZPovrchu(int Kod);
    void NactiPovrchy(struct TCodedList& Kam);
    QString VratPost(int Kod);
    QString VratPostZ(int Kod);
    void NactiPosty(int Sport, bool Pozice, struct TCodedList& Kam);
    // Stables, race series, points schemes.
    QString VratStaj(int Kod);
    QString VratSerial(int Kod);
    QString VratBodovani(int Kod);
    bool JeVSerialu(int KS);
    // Ranking ladders. TabZebricekTag 1 switches the ladder's calculated player name off.
    void OmezDatumZebr(int Kod);
    void OmezDatumZebrOd(int Kod, double OdKdy);
    void OmezZebricek();
    QString ZebTen(int Liga, int Kdo, QString& H);
    int TabZebricekTag = 0;
    // Tennis players and doubles pairs.
    QString VratTymSesk1(int Kod);
    QString VratDvojici(int KodTymu);
    bool VratDvojiciNarodnost(int KodTymu, int& N1, int& N2);
    QString VratDvojiciSPor(int Zebr, int KodTymu, double Datum);
    void ObnovCtyrhry();
    // Parts of a season, teams of a grouping.
    int VratKodDalsiCasti(int Soutez);
    void VyplnCasti(TCodedList& Kam, int Soutez);  // the parts of a season, code of each: Kod
    void NajdiNovyTym(int Seskupeni, const QString& Tym, int& NovyKodVSesk);
    // Diary, filters, translation.
    bool DiarJeNeco(double Datum, bool JdiPred);
    int VratKodFiltru(const QString& TXT);
    QString VratVJazyku(const QString& Co);
    QString VratSoutTedJaz(const QString& TXT);
    // Alternative names (Dupl.DB) and the master code map (Rozp.db).
    void NovyDupl(int Co, const QString& Nazev, int Kod1, int Kod2, bool MuzePuv);
    // On failure Nazev is unchanged, the context codes come back as given and the object's
    // codes are 0.
    bool NajdiDupl(int Co, QString& Nazev, const QString& KN, int& Kod1, int& Kod2, bool Prelozit);
    bool NajdiDupl30(int Co, QString& Nazev, const QString& KN, int& Kod1, int& Kod2);
    QString VratPuvodniNazev(int Co, const QString& Sem, int Kod1, int Kod2);
    void SkoukniDupl();
    int PakHlavniKod(int Co, int Kod);
    int PakMujKod(int Co, int Kod);
    // Installs the handlers that use the shared lookups (season title, new part, ladder name).
    void ConnectLookupHandlers();

    // ---- team and match result lookups ----
    // Positions TabZapasy on the match (IKod; in tennis mode codes above 799,999,999 live in
    // ZapasT). False for codes of 0 or less and for unknown matches.
    bool JdiNaZapas(int KodZapasu);
    // Teams and goals of a played match dated up to the as-of date.
    bool VratGolyZapasu(double Datum, int KodSout, int KodZapasu, int& KD, int& KH, int& GD, int& GH);
    // A team's table place at a date: VratPoradiTymu of the standings (domain/standings/PoradiKDatu).
    QString VratPoradiTymuK(int Soutez, int KodTymu);  // final place; "-" before the table is stored
    int NejlepsiUmisteni(int Soutez, int Tym);          // best ladder place, 11000 none
    QString VratCisloLigy(int KodTymu, int Sezona);     // "I." to "V.", "-"
    bool BylVLepsiSoutezi(int Liga, int Sezona, int Tym, int Uroven);
    bool TymVeSkupine(int Skupina, int Tym);
    QString VratSkupinu(int KodSkupiny);
    // 1 home, 2 away, 0 none or undecided, -1 unknown.
    int KdoPrvniGol(int Zapas);
    // Goal windows run from the first second of minute OdMin to minute DoMin second 0.
    // TedNed and MaxNed are the current and longest times without conceding (time-code units).
    int PocetGoluDostTym(double Datum, int Soutez, int Zapas, int Tym, bool CelyZ, int OdMin, int DoMin,
                         int& TedNed, int& MaxNed, bool& Vyhral);
    int PocetGoluDaliKdy(double Datum, int Soutez, int Zapas, int OdMin, int DoMin, int Tym);
    void ZapisNedostal(double Datum, int Soutez, int Zapas, int Tym, int OdMin, int DoMin, int& TedNed,
                       int& MaxNed);
    // Top scorer of a season (kept in NejStrel.DB until the season's UpravaKdy changes).
    int NejStrelec(int Soutez, int& Golu);
    void ZapisNejStrel(int Soutez);
    // Wins needed in a play-off series of the round; remembered until the match table is written.
    int NaKolikZapasu(int Soutez, int Kolo, int XMisto);
    // The state ("2:1") and the earlier matches of the play-off series of a match.
    void VratStavPlayOff(int Soutez, int Zapas, QString& Stav, QString& Minule);

    // ---- match navigation and mutual matches ----
    int PredchoziZapas(int Tym, int Datum);  // the team's last match before the day, -1 none
    int DalsiZapas(int Tym, int Datum);      // its first match after the day, -1 none
    // Both teams' last matches of the 50 days before the match (BublZap lines each).
    void VratPosl3Zapasy(int KodZap, QString& MinD, QString& MinH);
    // The last mutual match before the moment: 1 Dom won, 2 Hos won, 0 drawn or decided after
    // extra time, -1 none. Doma: 1 only Dom at home, 2 only Hos at home, 0 both.
    int NajdiPosledniSpolu(int Dom, int Hos, int Soutez, int InfoSoutez, int Doma, double Datum, double Cas,
                           int& GD, int& GH, int& KodZap);
    QString VratTXTPoslSpolu(int Dom, int Hos, int Soutez, int Doma, double Datum, double Cas, bool ProUvodni,
                             int& KodZap);
    void ZapasZKCK(int KodZapasu, int Dom, int Hos, int& DZK, int& HZK, int& DCK, int& HCK);
    void ZapasZKCKTXT(int KodZapasu, int Dom, int Hos, QString& DZK, QString& DCK, QString& HZK, QString& HCK);

    // ---- players, transfers, penalties and actions ----
    QString VratHrace(int Kod, bool Jmeno);       // -2 "vlastní gól"; unknown "Hráč nenalezen !"
    QString VratHraceATym(int Kod, bool Jmeno);   // with the present club; remembers one answer
    QString VratPostHrace(int Kod);
    bool NaHraceKdy(int Hrac, int Tym, double OdKdy, double DoKdy);
    void NactiHraceTymu(int Tym, double OdKdy, double DoKdy, TCodedList& Kam, bool ZHrali, bool Pozice);
    // A transfer or loan; all its steps are written or none. Shows nothing on failure.
    void UdelejPrestup(int Hrac, int Odkud, int Kam, double Datum, int ZaKolik, int NaKolik, bool Hostovani,
                       bool Odejit);
    int KdeHralHrac(int Hrac, double Kdy);
    void UkonciHraceSoup(int Hrac);
    void VymazHrace(int Kod);
    bool JeLevak(int KodHrace);
    bool NeniNasazeni(int KodSouteze, int KodTymu, int Jake);
    void VyplnVyloucene(TCodedList& Kam, const QString& Dom, const QString& Hos, int KDom, int KHos, double Datum,
                        int Soutez, int KodZapasu);
    QString VratTrest(int Kod);  // "?" unknown
    void SmazVylouceni(int Kod, double Datum, int Soutez, int KodZapasu);
    bool NajdiVylouceni(int Kod, double Datum, int Soutez, int KodZapasu);
    void NactiPrestupky(TCodedList& Kam, int KodSport);
    // Packed action codes: (second - 7) * 8 + first.
    int DalsiKodAkce(int KodSport);
    QString VratAkci(int KodSport, int Kod, bool Zobr);
    QString VratObeAkce(int KodSport, int Kod);
    QString VratObeAkceNeZ(int KodSport, int Kod);
    int VratKodAkce(int KodSport, const QString& Akce, bool Druha);
    void UlozAkci(int KodSport, const QString& Akce, int Kod);
    QString VratNazevHodnoceni(int Co);
    QString VratZkratkuHodnoceni(int Co);
    bool VratPrumerHodnoceni(int Co);
    bool VratBrankarHodnoceni(int Co);
    bool VratVzestHodnoceni(int Co);
    int JdiNaHodnS(int Soutez, int Ceho, int Co);
    QString VratZran(int Kod);

    // ---- tennis ----
    void NactiParTenisu();  // from the current row of TabNastTip
    // The program's tip for a tennis match: the score (positive favours Dom) and Tip 1, 5 or 0.
    // Unknown players give 0 and leave Tip alone.
    int TipniTenis(int Liga, int KodZap, int Dom, int Hos, double Dat, int KPovrch, uint8_t& Tip);
    void VratProcHrace(int Hrac, int KodZap, double Datum, int Pov, TUspPovrch& UspP);
    void VratBilSpolu(int Dom, int Hos, int KodZap, double Dat, int Pov, TBilS& BilS);
    QString VratVyslPenalt(int KodZap);
    QString VratVyslPP(int KodZap);
    void VratPrvniSet(int KodZapasu, int& PGD, int& PGH);  // -1, -1 when not available
    // Classifies every player of the played matches of the leagues' seasons as a surface
    // specialist (TYMSESK.Spec); returns the report of the counts for the user.
    QString Specialiste(const QList<int>& Ligy);
    QString VratSpecialistu(int Kod);
    QString VratSpec(int Kod, bool Zavorka, bool Mezera);
    QString TXTTenSpec(int i);
    QString CTSpec(int Kod);
    TParTenisu ParTenisu;

private:
    TTableStamp zapasRow_;  // the match row JdiNaZapas found last
    struct TPametHrace {
        bool platne = false;
        int kod = 0;
        bool jmeno = false;
        QString text;
        TTableStamp hraci, tymy;
    } pametHrace_;
    struct TPametSerie {
        bool platne = false;
        int soutez = 0, kolo = 0, misto = 0, odpoved = 0;
        TTableStamp stamp;
    } pametSerie_;

public:

    // What the place lookup keeps of the last season asked.
    struct TPametPoradi {
        int soutez = -1;
        bool kola = false;
        bool jenZebricek = false;
        double minDatum = 0;
        bool tabulkyUlozeny = false;
        int zebrSoutez = -1;  // the season whose ladder `zebr` is (-1 none looked up)
        int zebr = -1;
        // The stored table last looked up: the one of day `snapDen` before round `snapKolo`
        // (the season's `soutez`), found while the stored tables' change stamp was `snapStamp`;
        // 0 when there is none. Both teams of a match, and the matches of a day, ask for it.
        double snapDen = -1;
        int snapKolo = 0;
        quint64 snapStamp = 0;
        int snapKod = 0;
        int posledniKod = 0;  // the stored table the last place came from (0: none, a ladder)
    };
    TPametPoradi PametPoradi;

    // ---- odds storage and bookmakers (DataOdds.cpp) ----
    QString VratKancelar(int Kod);          // "---" when unknown
    bool JdiNaKancelar(int Kod);            // TabKancelare positioned on the bookmaker
    QString VratTypK(int Kod);              // display name; 0 = the default type
    QString VratTypKPure(int Kod);          // the stored name
    bool JeTypKDef(int Kod);
    // The bookmaker's event number or code of a match (empty when none); sets UdalostDomaci,
    // UdalostAKU, VkladUdalost and LastEventDetail.
    QString VratCisloUd(int Zapas, int Kancl, int TypK, double Datum);
    void ZapisCisloUd(int Zapas, int Kancl, int TypK, const QString& Cislo);
    // The bookmaker's identifier of a tip for on-line betting; Kod returns the event's.
    QString VratIDK(int Zapas, int Domaci, int Kancl, int Sazka, const QString& Tip, QString& Kod);
    // Special odds of the current bookmaker for matches not yet played (cached while NeSpec).
    bool JsouSpecKursy();
    // Special offers of the current bookmaker from today on; the marks tell whether some are of
    // the chosen sport and of the current competition.
    bool JsouSpN(bool Komplet, bool* SportMark = nullptr, bool* SoutezMark = nullptr);
    // Deletes the match's odds links, event numbers and special odds in one transaction;
    // false (and nothing deleted) on failure.
    bool VymazKurzyAKody(int KodZapasu);
    // Mirrors the match's odds and open ticket items after home and away were exchanged, in
    // one transaction. Returns the number of links that could not be mirrored (left as they were).
    int ProhodKurs(int Zapas);
    // The answers go to the Session's Changes: specialOddsChecked (the main window's
    // MSpecialniSazky), specialOffersChecked (MSazkySport, MSazkySoutez, MDalsiSazky) and,
    // after an exchange of home and away, ticketsChanged (the tickets window's items).

    // ---- market summary of a match's odds (DataMarket.cpp) ----
    // The match table (TabZapasy) stands on the match. Writes the match's TipVse row unless
    // JenHladinu; leaves the payout figures in MaxVynos1, KMaxVynos1, MaxVynosVse, KMaxV*.
    void KursyNaZapas(int TypKursu, int KodZapasu, double Datum);

    // ---- competition methods (seasons, Sout.db, part scores, qualifiers) ----
    // Brings Sout.db up to date with the seasons: a season's base name is its title without a
    // trailing season text; an existing (league, base name) row keeps its code and columns.
    void UdelejSout();
    QString VratSout(int Kod);                 // name of the Sout.db row; empty when unknown
    void VymazPolocasy(int Zapas);             // ROZSIR rows of kinds "1", "A" and "B"
    void UlozPolocas(int Zapas);               // part scores (kind "1") from the goal times
    bool JdiNaTipSouteze(int SoutezTip);       // positions TabNastTip on the setting
    // Deleting a season: the question to ask first (how many matches it holds), then the
    // deletion with everything that hangs on the season, in one transaction.
    QString OtazkaSmazaniSouteze(int KodSouteze);
    void VymazSoutez(int KodSouteze);
    void VymazKSoutezi(int Kod);               // the season's rows of the satellite tables
    void OznacKvalifikanty();                  // entry markers 900/902 of qualifiers
    void Vynuluj(struct TTymSerie& Co);        // zeroes the current record's counters
    void VynulujSoutez(struct TTymSerieSoutez& Co);
    void SmazAnalyzu(int ID);                  // a saved offer analysis and its rows
    // A deleted season is announced by the Session's Changes (seasonDeleted, seasonsChanged).
    // The tip setting of a sport and setting, with the sport's match format (NactiNastaveniTipu).
    void NactiNastaveniTipu(int Sport, int Tipovani);

    // ---- result-series engine ----
    // The series window's Sport: the goal lines kept up to date run from JakaJeMezPod() - 1 to
    // JakaJeMezNad(). Set by the window and by every run.
    int SerieSport = 0;
    static int JakaJeMezPod(int Sport);
    static int JakaJeMezNad(int Sport);
    int JakaJeMezPod() const { return JakaJeMezPod(SerieSport); }
    int JakaJeMezNad() const { return JakaJeMezNad(SerieSport); }
    // Counts the result series into TeamSeriesList (see SerieTypes.h for the window's settings).
    struct TSerieVysledek SpoctiVyslSouteze(const struct TSerieParams& Okno, int JakaPrvniCast,
                                            bool PrvniCast, bool JednaSoutez, int KodSouteze,
                                            int MezGolu, int MezGoluH, int MinulaSezona, int OdDat,
                                            int DoDat, bool JenHand, bool ProdlJakoRemiza,
                                            bool NeNeLigy, bool Gamy);
    void PresunTymSerieSoutez();               // sums TeamSeriesList per competition
    // Positions TeamSeriesList on the team's record (with SoutezeZvlast: in that competition).
    bool JeTamTym(bool SoutezeZvlast, int Tym, int Soutez);
    // The parameters of the last run, for the handicap-only refresh; kept while the module lives.
    struct {
        bool Platne = false;
        int JakaPrvniCast = -1;  // clamped to 1..4
        bool PrvniCast = false;
        int KodSouteze = 0;
        int MezGoluH = 0;
    } SeriePosledni;

    // ---- settlement of a bet (DataSettle.cpp) ----
    // "A" won (refunds and part wins too), "N" lost, empty not settled. VratVysl: the match's
    // result code in the bet's orientation (basic type only); NovyKurs: -1 keep the item's odds,
    // else the effective odds to store. Moves TabZapasy, Souteze and TabRozsir.
    QString ZkontrolujZapas(int Kancl, int Soutez, double Datum, int KodZapasu, int KodDom, int KodHos,
                            const QString& Tip, int& VratVysl, int TypT, const QString& PGolu, double& NovyKurs);
    // CisUd.Detail of the match, bookmaker and odds type; empty when none.
    QString VratDetailSazky(int Zapas, int Kancl, int TypT);

    // ---- ticket evaluation and bet details (DataTickets.cpp) ----
    // Settles every open ticket item and recounts each ticket that changed; a system ticket's
    // profit is recounted by `Kombinator` (left as it is without one). A ticket whose recount
    // fails is left as it was before and counted in TiketuChyba; Chyba then says which tickets
    // and the first failure's message (empty when every recount went through).
    void VyhodnotitTikety(int& KolikAno, int& KolikNe, int& TiketuAno, int& TiketuNe, double& ZiskCelkem,
                          int& TiketuChyba, QString& Chyba, class TKombinatorVypocet* Kombinator = nullptr);
    double MenaVyhra(double Castka, int Kancelar);  // a win rounded in the bookmaker's currency
    // The text about the nearest open ticket item and its hint; Serie -1 when none is near.
    QString NejblizsiNaTiketu(int& Serie, int& Tiket, QString& Hint);
    QString VratPrekladSazky(int TypSazky);  // display text of an odds type

    // ---- user tips and the tips-service upload list (DataUserTips.cpp) ----
    // The tip of user 0 (current template, TK 0 = the default odds type); " " when none, and
    // then Vysel is left as it was.
    QString UzTip(int Zapas, int TK, bool& Vysel);
    // Stores a tip with its evaluation; an empty or blank tip withdraws it. A sent tip's
    // withdrawal is recorded in delete.tmp first: when that fails the row stays and Vyj is
    // raised. VyhodnotVsechnySablony re-evaluates every row of the match instead.
    void ZapisUzTip(int Zapas, int TK, const QString& Tip, int Vysl, bool Odehrano, int DZ,
                    bool VyhodnotVsechnySablony);
    // Mirrors the tips of a match whose home and away sides were exchanged.
    void ProhodUzTip(int KZ);
    // The default NastTip set of a sport (doubles sets for leagues 2722 and 2723).
    int VratDefTipovani(int Sport, int Liga);
    // What one upload carries, so that only an accepted upload marks rows as sent.
    struct TTipyKOdeslani {
        QByteArray Smazani;  // the pending deletions read from delete.tmp
        struct Klic { int U, Sablona, Zapas, Sazka; };
        std::vector<Klic> Radky;
    };
    // The game entries of an upload, pending deletions first; changes nothing. Raises Vyj when
    // delete.tmp exists but cannot be read.
    QString VratTipyXML(TTipyKOdeslani* Odeslane = nullptr);
    // After the service accepted the upload: the listed rows are marked sent and the sent
    // deletions are taken out of delete.tmp (entries added since stay).
    void PotvrdOdeslaniTipu(const TTipyKOdeslani& Odeslane);

private:
    void setup(zdb::Table& t, zdb::Database& db, const char* table, const char* index = nullptr);
    void installHandlers();
    void DataDestroy();
    const TSetCodes& setCodesOfSport(int sport);

    std::vector<zdb::Table*> tables_;
    // Set codes per sport, read once from Sety and again after Sety was written.
    std::map<int, TSetCodes> setCodes_;
    quint64 setCodesStamp_ = ~0ull;
};

// A squad membership [Kdy, DoKdyClenstvi] counts for the period [OdKdy, DoKdy]; an empty
// end (0) is an open membership.
bool MembershipOverlaps(double Kdy, double DoKdyClenstvi, double OdKdy, double DoKdy);

// Flushes and closes the cursors (the event-number tables back on their primary index) and
// closes the queries; failures are swallowed. The steps of closing a window's tables.
void CloseTablesAndQueries(const std::vector<zdb::Table*>& tables, const std::vector<zdb::Query*>& queries);

// The one data module, created by the main window (and by tests).

// Detail of the event code found last by TData::VratCisloUd (the line of a goal-line bet).

// Settles a tip of the basic odds type against the row TabZapasy stands on: "A", "N", or empty
// when that match is not played or lies after the as-of date.
QString SettleBasicBet(Session& S, const QString& Tip, const QString& PGolu);
// Caption of the main window's tickets button, the nearest-item text when no item is near.
inline constexpr const char* TiketyButtonCaption = "Kupony";

// One game element of the tips-service upload. Deletion entries close without the blank
// before the slash.
QString TipGameEntry(int id, int comp, int h, int a, int bteam, const QString& bet, const QString& com,
                     const QString& sila, bool deletion);
// Appends the deletion entry of a withdrawn sent tip to delete.tmp in the data root
// (Windows-1250, no separators). Raises Vyj when the file cannot be written.
void AppendTipDeletion(Session& S, int id, int comp, int h, int a);
QString TipDeletionFile(Session& S);
