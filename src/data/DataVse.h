#pragma once
#include "common/PointsAndSets.h"
#include <map>
// The data module: the database connection, one cursor per shared table and index, the four
// query components, the module's state fields and table events, and the match detail record.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QObject>
#include <QString>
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

class TData : public QObject {
public:
    explicit TData(QObject* parent = nullptr);   // DataCreate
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
    QString DatMinDet;
    int VkladUdalost = 0, UdalostDomaci = 0, UdalostAKU = 0;
    double DatDoAkt = 0;
    bool JenHladinu = false;
    bool DoTab = false;
    bool NeSoutBF = false;
    bool ZmenTab = false;
    bool NeSkup = false;

    // Values the module's new-record handlers take from windows that are not built here:
    // the current season of the competitions window and the sport of the offences window.
    // Unset providers leave the field empty.
    std::function<int()> AktualniSoutezSoutezi;
    std::function<int()> SportPrestupku;

    // Hooks for the handlers that use shared lookups (season title before post, defaults of a
    // new part, the ladder's player name); installed by their own unit.
    std::function<void(zdb::Table&)> SoutezeBeforePost;
    std::function<void(zdb::Table&)> TabCastiNewRecord;
    std::function<void(zdb::Table&)> TabZebricekCalcFields;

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
    void VyplnCasti(class QComboBox* Kam, int Soutez);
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

// Flushes and closes the cursors (the event-number tables back on their primary index) and
// closes the queries; failures are swallowed. The steps of closing a window's tables.
void CloseTablesAndQueries(const std::vector<zdb::Table*>& tables, const std::vector<zdb::Query*>& queries);

// The one data module, created by the main window (and by tests).
extern TData* Data;
