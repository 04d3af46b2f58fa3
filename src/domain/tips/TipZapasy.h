#pragma once
// The tipping window's gathered matches: every match of the home team, the away team, one
// opponent, or the pair's mutual matches, filtered as the window's controls say, written into
// the window instance's work table (Dom, Hos, Souper, Spolu) in date order with a season
// header row before each run of one season's rows. No widgets here: the window fills the
// settings struct from its controls.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <vector>

class Session;

namespace zdb { class Database; }

// The round with the kick-off band: +21000 for 14:00 to 18:59, +31000 from 19:00.
int KoloSCasem(int kolo, double cas);
int KoloBezCasu(int kolo);
// The tennis round filter: jak 0 ">=", 1 "=", 2 "<="; index of "1. kolejka" .. "Finał".
bool TenisKoloVyhovuje(int jak, int index, int kolo);

// Every value of the window's controls the gathering and the query filters read.
struct TFiltrZapasu {
    int Sport = 0;                 // the window's season's sport (its match table)
    int Soutez = 0;                // the window's season
    int LigaOkna = 0;              // its league (international mode)
    int SoutOkna = 0;              // its competition (Sout), for "Więcej sezon"
    double DoDatumu = 0;           // the fixture list's date
    int Neodehranych = 14;         // days after DoDatumu still gathered
    double Dnes = 0;               // the working today
    bool OdSezony = true;          // "Ogran."
    double OdData = 0, DoData = 0;
    // The date criterion of the criteria window (its page "Datum" under "Wybór").
    bool MesiceKriteria = false;
    int MesicOd = 1, MesicDo = 12;
    // Seasons and competitions lists.
    bool ShrnutiViditelne = false, Zakazovat = false;
    QSet<int> VybraneSezony;
    bool SSezMaPolozky = false;
    bool ShrSoutViditelne = false, ZakazovatP = false;
    QSet<int> VybraneSkupiny;      // SSouv items chosen (group codes)
    bool SSouvMaPolozky = false;
    bool VicSezon = false;         // "Więcej sezon"
    bool JenPlayOff = false;       // "Tylko play-off"
    // The tennis panel and its choices.
    bool TenisPanel = false;
    bool Levaci = false;
    bool SpecU = true, SpecA = true, SpecR = true;
    int Skrece = 0;                // 0 all, 1 without retirements, 2 only retirements
    bool TenKoloZap = false;
    int JakTenKolo = 0, TenKolo = 0;
    bool JeDotace = false;
    int DotaceOd = 0, DotaceDo = 0;
    bool NeKvalifikace = false, VynechatBG = false;
    bool VsechnyPovrchy = true;    // every item of SPov (SSPov for the pair) checked
    QSet<int> Povrchy;             // the checked surface codes
    // The opponent list.
    bool Nefiltrovat = false;
    double VychDatum = 0;
    // The pair.
    int ProstrediSpolu = 0;        // 0 all, 1 at the home team's, 2 at the away team's, -1 hidden
    bool Mezinarodne = false, DVsechnyTymy = true, HVsechnyTymy = true;
    bool NeRok = false;            // "Nieograniczyć od roku"
};

bool DatumVyhovuje(const TFiltrZapasu& f, double datum);

// One row of a work table.
struct TRadekZapasu {
    int Kod = 0;
    int Pom = 2;                   // 1 season header, 2 match
    double Datum = 0;
    int Kolo = 0;
    bool MaKolo = false;
    int Soutez = 0, D = 0, H = 0;
    int GD = -1, GH = -1;
    bool Odehrano = false;
    int Vysledek = 0;
    int KodZapasu = 0;
    bool PlayOff = false;
    QString Tip, TipVy;
    bool Vyslo = false, VysloVy = false;
    int Det = 0;
    QByteArray Koment;
    int Prognoza = -9898;
    bool operator==(const TRadekZapasu&) const = default;
};

class TSberZapasu {
public:
    // `pripona` names this window instance's copies of the work tables ("" the main one).
    TSberZapasu(Session& S, zdb::Database& db, const QString& pripona = {});

    TFiltrZapasu Filtr;
    // Seasons met by the last header pass (SSez: name, code) and their competition groups (SSouv).
    QList<QPair<QString, int>> SSez, SSouv;

    // Mode 1 Dom, 0 Hos, 2 Souper.
    void NaplnZapasyTymu(int tym, int rezim);
    void NaplnZapasySpolu(int domaci, int hoste);
    // The rows of a work table in reading order.
    std::vector<TRadekZapasu> Radky(const QString& tabulka) const;
    void Radky(const QString& tabulka, std::vector<TRadekZapasu>& out) const;
    QString Tabulka(const QString& zaklad) const;  // the instance's name of Dom, Hos, Spolu, Souper

    bool SoutezVybrana(int soutez);
    void PridejSezonu(const QString& nazev, int soutez);
    int StatTymu(int tym);

private:
    struct TSezona {
        bool nactena = false;
        bool kola = false;
        int povrch = 0, sout = 0, dotace = 0, jeKval = 0, soutKval = 0, liga = 0;
        QString nazev;
    };
    const TSezona& sezona(int kod);
    bool filtrTymu(const TRadekZapasu& r, int souper, int rezim, const QString& nazevSezony);
    void nacti(const QString& podminka, const QList<int>& klice, double horni, std::vector<TRadekZapasu>& out);
    // Writes vse_ in date order with the header rows.
    void zapis(const QString& tabulka);
    QString tabulkaZapasu() const;

    Session& S;
    zdb::Database& db_;
    QString pripona_;
    QHash<int, TSezona> sezony_;
    QHash<int, bool> levaci_;
    QHash<int, int> spec_;
    QSet<QString> overene_;
    std::vector<TRadekZapasu> nactene_, vse_, zapsane_;
    // What this instance last wrote into each work table, with the schema it wrote under: a
    // refill that gathers the same rows leaves the table as it is, and its rows are read
    // from here.
    struct TZapsano {
        std::vector<TRadekZapasu> radky;
        quint64 schema = 0;
    };
    QHash<QString, TZapsano> posledni_;
    bool tabulkaJakoZapsana(const QString& tabulka) const;
};
