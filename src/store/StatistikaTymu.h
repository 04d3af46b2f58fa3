#pragma once
// The team statistics records of the season buffers: what the league-table engine computes per
// team (all, home and away blocks, runs, form, points brought in) and the buffer's team record
// that carries them. The season buffers allocate them; the standings and tipping read them.
#include <QString>
#include <cstdint>

// ---- team statistics records ------------------------------------------------------------

// One slot of a team's form ring: the result and the goals of one match.
struct TFormaZapasu {
    uint8_t Vyhra = 0;
    uint8_t Remiza = 0;
    uint8_t Prohra = 0;
    uint8_t Dali = 0;
    uint8_t Dostali = 0;
};

// One statistic block (all, home or away matches). Small integers are counted from 1 in
// declaration order: Sila is the 21st and SilaStart the 22nd.
struct StatistikaProstredi {
    int16_t PomPoradi = 0;  // scratch place of the table window
    int16_t Poradi = 0;     // place in the table of this block
    int16_t Zapasu = 0;
    int16_t Vyher = 0;      // wins in regular time
    int16_t VyherP = 0;     // wins after extra time or on penalties
    int16_t Remiz = 0;
    int16_t ProherP = 0;    // losses after extra time or on penalties
    int16_t Proher = 0;     // losses in regular time
    int16_t Bodu = 0;
    int16_t Dalsi[10] = {}; // cleared by the resets; the offer analysis gives them its own meanings
    int16_t BodyPravdy = 0; // block 0 only
    int16_t Sila = 0;
    int16_t SilaStart = 0;  // restored into Sila by every reset
    int16_t Volne1 = 0;
    int16_t Dali = 0;
    int16_t Dostali = 0;
    int16_t Volne2 = 0;
    int32_t Uspesnost = 0;
    double HodnoceniSoucty[16] = {};  // rating column k at index k - 1
    double VzajemneD = 0;
    double VzajemneH = 0;
    uint8_t TipyProgramuOK = 0;
    uint8_t TipyProgramuChyba = 0;
    uint8_t TipyUzivOK = 0;
    uint8_t TipyUzivChyba = 0;
    uint8_t UspProgramu = 0;
    uint8_t UspUziv = 0;
    // Current runs.
    uint8_t SerieVyher = 0;
    uint8_t SerieBezProhry = 0;
    uint8_t SerieRemiz = 0;
    uint8_t SerieBezRemizy = 0;
    uint8_t SerieBezVyhry = 0;
    uint8_t SerieProher = 0;
    uint8_t SerieNedostali = 0;
    uint8_t SerieNedali = 0;
    uint8_t NejdelsiSerie = 0;
    // The longest of each run, same order.
    uint8_t MaxSerieVyher = 0;
    uint8_t MaxSerieBezProhry = 0;
    uint8_t MaxSerieRemiz = 0;
    uint8_t MaxSerieBezRemizy = 0;
    uint8_t MaxSerieBezVyhry = 0;
    uint8_t MaxSerieProher = 0;
    uint8_t MaxSerieNedostali = 0;
    uint8_t MaxSerieNedali = 0;
    // Part and first-goal tables.
    uint8_t CastVyher = 0;
    uint8_t CastRemiz = 0;
    uint8_t CastProher = 0;
    uint8_t CastBodu = 0;
    uint8_t CastUspesnost = 0;
    int32_t CastDali = 0;
    int32_t CastDostali = 0;
    int32_t Divaku = 0;     // attendance sum
    int16_t PoDivaku = 0;   // cleared by the resets
    int16_t VyherPJakoRemiz = 0;
    int16_t ProherPJakoRemiz = 0;
    // Form ring of the tipping window: oldest slot (1 to 20), slots used, the slots.
    int32_t FormaZacatek = 0;
    int32_t FormaPocet = 0;
    TFormaZapasu Forma[20] = {};
    int16_t ZapasuPodLimit = 0;
    int16_t ZapasuNadLimit = 0;
    int16_t Vyher32 = 0;    // 3:2 won
    int16_t Proher23 = 0;   // 2:3 lost
};

// A team's extra table values of NaVic.db.
struct TBodyNaVic {
    int16_t Zapasu = 0;
    int16_t Vyher = 0;
    int16_t Remiz = 0;
    int16_t Proher = 0;
    int16_t Dali = 0;
    int16_t Dostali = 0;
    int16_t Bodu = 0;
    int16_t Poradi = 0;
};

struct StatistikaTymu {
    StatistikaProstredi Bil[3];  // 0 all matches, 1 home, 2 away
    TBodyNaVic BodyNaVic;
    int32_t VynutPoradi = 0;     // forced final place, 0 none
    // Points and matches as favourite or outsider, at home and away.
    int32_t FD = 0, FDZ = 0, FV = 0, FVZ = 0, OD = 0, ODZ = 0, OV = 0, OVZ = 0;
    int32_t BoduZaVyhru = 0;
};

// One team of the loaded season (TBufTymy).
struct JedenTym {
    QString Nazev;          // the name shown in this season, at most 40 characters
    int Sesk = 0;           // grouping
    int Kod = 0;
    int Poradi = 0;         // Tymy.Misto
    int Pavouk = 0;         // bracket position, Tymy.Pavouk
    int Derby = 0;
    int MinPoradi = 0, MaxPoradi = 0;
    bool ZmenaNazvu = false;  // has dated name changes
    bool NaVic = false;       // has a NaVic.db row in this season
    bool VSezone = false;
    bool VeSkupine = false;
    StatistikaTymu* Statistika = nullptr;  // owned by the buffer with the record
    JedenTym* DalsiJmeno = nullptr;        // name chain of its bucket
    JedenTym* DalsiKod = nullptr;          // code chain of its bucket
    int Narodnost = 0;
    int PomVzajemne = 0;
    int BodSkup = 0;          // points brought into the group
    bool UzVzajemne = false;
};

// ---- resets ------------------------------------------------------------------------------
// Clears one block for a new computation; the starting strength (into Sila), the longest run,
// the places, ratings, part tables and attendance stay.
void ResetStatBlock(StatistikaProstredi& B);
// Clears block 0 of a team: the values brought in from NaVic.db restored, with SkupinoveBody
// the points brought into the group added.
void VynulujStatistikuTymu(JedenTym& T, bool SkupinoveBody);
// Clears the three blocks of a team and sets its forced place from NaVic.db.
void ResetTeamStatistics(JedenTym& T, bool SkupinoveBody);
