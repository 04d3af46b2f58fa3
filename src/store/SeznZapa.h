#pragma once
// The matches of one competition season in memory (TBufZapasy), chained by code, date, round,
// team and loading order, with the season's date and round bounds; and the write-back of the
// program tips that the tipping engine changed.
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

class Session;

// One buffered match.
struct JedenZapas {
    int Domaci = 0, Hoste = 0;
    uint16_t GolD = 0, GolH = 0;
    uint8_t BodD = 0, BodH = 0;          // points of the result under the season's scheme
    int DCSila = 0, DDSila = 0, HCSila = 0, HVSila = 0;  // filled by the standings engine
    int OMisto = 0;                      // place decided by a played match of stage -5
    int Kolo = 0;                        // round; negative: play-off stage
    bool Neutralni = false, Kontumace = false, Odlozeno = false;
    int SpravnyTip = 0;                  // tip that counts as correct whatever the score
    TDBCast Cast;
    TDBTip Tipy;
    TDBVysledek Vysledek;
    int Datum = 0;                       // local date (day number)
    double Cas = 0;                      // time of day
    JedenZapas* DalsiZapVPoradi = nullptr;  // loading order
    JedenZapas* Souper = nullptr;        // the twin in the away team's bucket, or itself
    JedenZapas* DalsiKod = nullptr;
    JedenZapas* DalsiDatum = nullptr;
    JedenZapas* DalsiTym = nullptr;
    JedenZapas* PredTym = nullptr;
    JedenZapas* DalsiKolo = nullptr;
    int Prognoza = 0;
    int PrognC = 0, PrognDV = 0;         // work values of the tipping engine
    int KodZapasu = 0;
    bool Simulace = false;
    bool Zmenen = false;                 // the program's tip changed, still to be written back
    bool DalsiKursy = false;             // further odds exist for the match
    QString Sety;                        // set scores, at most 46 characters
    QString Kurzy;                       // odds "1x0x2x10x02x12", at most 32 characters
    QString Pozn;
};

// The outcome of a match for the home side (the standings engine keeps it in a byte: 0..4).
enum JakSeHraje : uint8_t { VYHRA, VYHRAP, REMIZA, PROHRAP, PROHRA };

class TBufZapasy {
public:
    static constexpr int PocetPrihradek = 100;
    static constexpr int DelkaSetu = 46;
    static constexpr int DelkaKurzu = 32;

    // One bucket: heads of the code, date, team and round chains, and their ends.
    struct TPrihradka {
        JedenZapas* Kod = nullptr;
        JedenZapas* Datum = nullptr;
        JedenZapas* Tym = nullptr;
        JedenZapas* Kolo = nullptr;
        JedenZapas* PosledniKod = nullptr;
        JedenZapas* PosledniDatum = nullptr;
        JedenZapas* PosledniTym = nullptr;
        JedenZapas* PosledniKolo = nullptr;
    };

    explicit TBufZapasy(Session& s);
    Session& S;
    ~TBufZapasy();
    TBufZapasy(const TBufZapasy&) = delete;
    TBufZapasy& operator=(const TBufZapasy&) = delete;

    // ---- fields ----
    std::array<TPrihradka, PocetPrihradek + 1> TabProZapasy;  // buckets 1..100; 0 unused
    int JakouChciCast = 0;        // season part whose play-off bounds are wanted
    int ZapMinDatum = 0, ZapMaxDatum = 0;          // played matches
    int ZapMaxDatumNeod = 0, ZapMinDatumNeod = 0;  // all loaded matches
    int ZapKonecPl = 0, ZapZacatekPl = 0;          // last and first play-off stage or round
    int ZapMinKolo = 0, ZapMaxKolo = 0;            // played matches
    int ZapMaxKoloDve = 0;
    int ZapMinuleKolo = 0;
    int ZapMaxKoloN = 0;
    int ZapMinKlPl = 0, ZapMaxKlPl = 0;
    int NaSetu = 0;
    int NactenoZapasu = 0;
    int NactenoZapOd = 0;
    int NactenyZapasyZeSouteze = -1;
    bool JenVCasti = true;
    // The Session's count of committed writes of matches when the season was loaded: a later
    // announcement of matches drops only a buffer loaded before those writes.
    quint64 ZapisyPriNacteni = 0;

    // ---- methods ----
    void VynulujZapMinAMax();
    void ZrusZapasy();

    static int VratIndexDatumu(int Datum);  // (day of month x month) mod 100 + 1
    static int VratIndexKodu(int Kod);      // (Kod mod 100) + 1; 0 for a negative code
    static int VratIndexKola(int Kolo);     // (|Kolo| mod 100) + 1

    JedenZapas* VratPrvniZKod(int Kod) const;
    JedenZapas* VratPrvniZdatum(int Datum) const;
    JedenZapas* VratPrvniZKolo(int Kolo) const;
    JedenZapas* VratPrvniZTym(int Tym) const;
    JedenZapas* VratZapasPodleKodu(int Kod) const;
    // First match in loading order (nil when none).
    JedenZapas* PrvniZapas() const { return prvni_; }

    void NactiZapasy(int KodS, TBufZapasy* BZ = nullptr);
    void NactiZapasyK(int KodS, TBufZapasy* BZ = nullptr);
    static JakSeHraje VysledekZapasu(const JedenZapas* Zapas);
    void ZapisTipyDoSouboru(int KodS);

private:
    // A played row whose outcome code had to be computed, written back after the walk.
    struct Oprava {
        JedenZapas* zapas;
        uint8_t vysledek;
        int det;
    };
    JedenZapas* novy();
    void zarad(JedenZapas* z);
    void nactiZTabulky(int KodS);
    void nactiTipyUzivatele(const QHash<int, JedenZapas*>& podleKodu, int typKurzu, int minKod, int maxKod);
    void nactiKurzy(const QHash<int, JedenZapas*>& podleKodu, const QString& tabulka, int KodS, int typKurzu);
    void opravVysledky(const std::vector<Oprava>& opravy, int typKurzu);
    void kopiruj(const TBufZapasy& BZ);
    void dokonci();
    TBodySouteze body_;
    int dnes_ = 0;
    std::deque<JedenZapas> zaznamy_;
    JedenZapas* prvni_ = nullptr;
    JedenZapas* posledni_ = nullptr;
    int bezPrihradky_ = 0;  // matches skipped for a team without a bucket in this load
};

// The Session's instance: Session::Matches, made by CreateBuffers.

// Written by the loader, read by the standings engine (there called CastPoslednihoZapasu
// and ZapasyBezCasti): the part of the last played match met, and whether a played match
// outside play-off and parts was met.
// Earliest day of a changed program tip, -1 when none (TipyZmenenyOd of the standings engine);
// set by the match analysis, read and reset by TBufZapasy::ZapisTipyDoSouboru.
