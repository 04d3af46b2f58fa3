#pragma once
// Records of the result-series engine: per team (or team and competition) and per competition,
// for each kind of series the count of matches that met it, the current run and the longest run,
// per view (0 all matches, 1 home, 2 away).
//
// The team record is stored byte for byte by the series window's series file, so its fields,
// their order and their sizes are fixed (checked below). Its counters are bytes that stop at 255.
// The competition record sums whole competitions: its counters are 32-bit and never clamped.
#include "store/SortList.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <type_traits>

#pragma pack(push, 1)

// Count, current run, longest run for each of the three views: element 3v + c.
template <class C>
struct TPoleSerieT {
    C B[9];
    C count(int v) const { return B[3 * v]; }
    C run(int v) const { return B[3 * v + 1]; }
    C longest(int v) const { return B[3 * v + 2]; }
};

// Part series: 24 elements per view; for index k 1..6 the count at 24v+k-1, the current run at
// 24v+k+5, the longest run at 24v+k+11; 24v+18..24v+23 unused. k 1..4 are the parts, 5 and 6 the
// halves of a four-part match.
template <class C>
struct TPoleSerieCastT {
    C B[72];
    C count(int v, int k) const { return B[24 * v + k - 1]; }
    C run(int v, int k) const { return B[24 * v + k + 5]; }
    C longest(int v, int k) const { return B[24 * v + k + 11]; }
};

// Goal lines -2..300, indexed by the line itself.
template <class C>
struct TGolovaRadaT {
    static constexpr int Low = -2;
    static constexpr int High = 300;
    TPoleSerieT<C> L[High - Low + 1];
    TPoleSerieT<C>& operator[](int n) { return L[n - Low]; }
    const TPoleSerieT<C>& operator[](int n) const { return L[n - Low]; }
};

using TPoleSerie = TPoleSerieT<uint8_t>;
using TPoleSerieCast = TPoleSerieCastT<uint8_t>;
// Element 7v + j: j 0 the analysed score, 1..4 the parts, 5 and 6 the halves of a four-part match.
using TPoleDaliDostali = int32_t[21];

// Every field after the key, in the order of the series file's record.
#define ZONDAL_SERIE_POLE(C)                                                                   \
    int32_t Zapasu[3];                                                                         \
    TPoleDaliDostali Dali;                                                                     \
    TPoleDaliDostali Dostali;                                                                  \
    TPoleSerieT<C> Sudy, Lichy, Vyher, Remiz, Proher, VyherP, ProherP, NeVyher, NeRemiz,       \
        NeProher, DaliGol, DostaliGol, NeDaliGol, NeDostaliGol, G12, G34, G56;                 \
    TGolovaRadaT<C> PresneG, PodGolu, NadGolu;                                                 \
    TPoleSerieT<C> PrvniGol, H01, H02, H10, H20, HV1, HP1;                                     \
    int32_t ChybiCastiHry[3];                                                                  \
    int32_t ChybiStrelci[3];                                                                   \
    TPoleSerieT<C> Dvojita1, Dvojita0, Dvojita2, DvojitaNe1, DvojitaNe0, DvojitaNe2;           \
    TPoleSerieCastT<C> CastVyhra, CastRemiza, CastProhra, CastNeVyhra, CastNeRemiza,           \
        CastNeProhra;                                                                          \
    TPoleSerieT<C> PolDD, PolDR, PolDH, PolRD, PolRR, PolRH, PolHD, PolHR, PolHH;              \
    TPoleSerieT<C> PZDD, PZDR, PZDH, PZRD, PZRR, PZRH, PZHD, PZHR, PZHH;                       \
    uint8_t z_z

// One team (or team and competition).
struct TTymSerieZaznam {
    using Counter = uint8_t;
    int32_t Kod;
    int32_t Soutez;
    ZONDAL_SERIE_POLE(uint8_t);
};

// One competition: the sums of its teams.
struct TTymSerieSoutezZaznam {
    using Counter = int32_t;
    int32_t Soutez;
    int32_t Kod;
    ZONDAL_SERIE_POLE(int32_t);
};

#pragma pack(pop)

static_assert(sizeof(TPoleSerie) == 9);
static_assert(sizeof(TPoleSerieCast) == 72);
static_assert(sizeof(TPoleDaliDostali) == 84);
static_assert(sizeof(TGolovaRadaT<uint8_t>) == 303 * 9);
static_assert(std::is_standard_layout_v<TTymSerieZaznam>);
static_assert(std::is_trivially_copyable_v<TTymSerieZaznam>);
static_assert(std::is_standard_layout_v<TTymSerieSoutezZaznam>);

// The layout the series file and the key definitions rely on.
static_assert(offsetof(TTymSerieZaznam, Kod) == 0);
static_assert(offsetof(TTymSerieZaznam, Soutez) == 4);
static_assert(offsetof(TTymSerieZaznam, Zapasu) == 8);
static_assert(offsetof(TTymSerieZaznam, Dali) == 20);
static_assert(offsetof(TTymSerieZaznam, Dostali) == 104);
static_assert(offsetof(TTymSerieZaznam, Sudy) == 188);
static_assert(offsetof(TTymSerieZaznam, Lichy) == 197);
static_assert(offsetof(TTymSerieZaznam, Vyher) == 206);
static_assert(offsetof(TTymSerieZaznam, Remiz) == 215);
static_assert(offsetof(TTymSerieZaznam, Proher) == 224);
static_assert(offsetof(TTymSerieZaznam, VyherP) == 233);
static_assert(offsetof(TTymSerieZaznam, ProherP) == 242);
static_assert(offsetof(TTymSerieZaznam, NeVyher) == 251);
static_assert(offsetof(TTymSerieZaznam, NeRemiz) == 260);
static_assert(offsetof(TTymSerieZaznam, NeProher) == 269);
static_assert(offsetof(TTymSerieZaznam, DaliGol) == 278);
static_assert(offsetof(TTymSerieZaznam, DostaliGol) == 287);
static_assert(offsetof(TTymSerieZaznam, NeDaliGol) == 296);
static_assert(offsetof(TTymSerieZaznam, NeDostaliGol) == 305);
static_assert(offsetof(TTymSerieZaznam, G12) == 314);
static_assert(offsetof(TTymSerieZaznam, G34) == 323);
static_assert(offsetof(TTymSerieZaznam, G56) == 332);
static_assert(offsetof(TTymSerieZaznam, PresneG) == 341);
static_assert(offsetof(TTymSerieZaznam, PodGolu) == 3068);
static_assert(offsetof(TTymSerieZaznam, NadGolu) == 5795);
static_assert(offsetof(TTymSerieZaznam, PrvniGol) == 8522);
static_assert(offsetof(TTymSerieZaznam, H01) == 8531);
static_assert(offsetof(TTymSerieZaznam, H02) == 8540);
static_assert(offsetof(TTymSerieZaznam, H10) == 8549);
static_assert(offsetof(TTymSerieZaznam, H20) == 8558);
static_assert(offsetof(TTymSerieZaznam, HV1) == 8567);
static_assert(offsetof(TTymSerieZaznam, HP1) == 8576);
static_assert(offsetof(TTymSerieZaznam, ChybiCastiHry) == 8585);
static_assert(offsetof(TTymSerieZaznam, ChybiStrelci) == 8597);
static_assert(offsetof(TTymSerieZaznam, Dvojita1) == 8609);
static_assert(offsetof(TTymSerieZaznam, DvojitaNe2) == 8654);
static_assert(offsetof(TTymSerieZaznam, CastVyhra) == 8663);
static_assert(offsetof(TTymSerieZaznam, CastRemiza) == 8735);
static_assert(offsetof(TTymSerieZaznam, CastProhra) == 8807);
static_assert(offsetof(TTymSerieZaznam, CastNeVyhra) == 8879);
static_assert(offsetof(TTymSerieZaznam, CastNeRemiza) == 8951);
static_assert(offsetof(TTymSerieZaznam, CastNeProhra) == 9023);
static_assert(offsetof(TTymSerieZaznam, PolDD) == 9095);
static_assert(offsetof(TTymSerieZaznam, PolHH) == 9167);
static_assert(offsetof(TTymSerieZaznam, PZDD) == 9176);
static_assert(offsetof(TTymSerieZaznam, PZHH) == 9248);
static_assert(offsetof(TTymSerieZaznam, z_z) == 9257);
static_assert(offsetof(TTymSerieSoutezZaznam, Soutez) == 0);
static_assert(offsetof(TTymSerieSoutezZaznam, Kod) == 4);
static_assert(offsetof(TTymSerieSoutezZaznam, Zapasu) == 8);

// ---- hit and miss --------------------------------------------------------------------------
// A hit adds 1 to the count and the current run and raises the longest run to the current one;
// a miss ends the current run. Byte counters stop at 255 instead of wrapping.

template <class C>
inline void SeriesAdd(C& c)
{
    if constexpr (sizeof(C) == 1) {
        if (c < 255)
            ++c;
    } else {
        ++c;
    }
}

template <class C>
inline void SeriesHit(TPoleSerieT<C>& s, int v)
{
    C* p = s.B + 3 * v;
    SeriesAdd(p[0]);
    SeriesAdd(p[1]);
    if (p[1] > p[2])
        p[2] = p[1];
}

template <class C>
inline void SeriesMiss(TPoleSerieT<C>& s, int v)
{
    s.B[3 * v + 1] = 0;
}

template <class C>
inline void SeriesCount(TPoleSerieT<C>& s, int v, bool hit)
{
    if (hit)
        SeriesHit(s, v);
    else
        SeriesMiss(s, v);
}

template <class C>
inline void PartSeriesHit(TPoleSerieCastT<C>& s, int v, int k)
{
    C* p = s.B + 24 * v;
    SeriesAdd(p[k - 1]);
    SeriesAdd(p[k + 5]);
    if (p[k + 5] > p[k + 11])
        p[k + 11] = p[k + 5];
}

template <class C>
inline void PartSeriesMiss(TPoleSerieCastT<C>& s, int v, int k)
{
    s.B[24 * v + k + 5] = 0;
}

// ---- the two record lists --------------------------------------------------------------------

// Keyed by Kod, or by Kod and Soutez (one record per team and competition).
struct TTymSerie : TSortList, TTymSerieZaznam {
    explicit TTymSerie(bool soutezeZvlast)
        : TTymSerieZaznam{}
    {
        TTymSerieZaznam& r = *this;
        Define(&r, soutezeZvlast ? static_cast<const void*>(&r.Zapasu) : &r.Soutez, &r.z_z);
    }
    bool SoutezeZvlast() const { return KeySize() == 8; }
    TTymSerieZaznam& Zaznam() { return *this; }
};

// Keyed by Soutez.
struct TTymSerieSoutez : TSortList, TTymSerieSoutezZaznam {
    TTymSerieSoutez()
        : TTymSerieSoutezZaznam{}
    {
        TTymSerieSoutezZaznam& r = *this;
        Define(&r, &r.Kod, &r.z_z);
    }
    TTymSerieSoutezZaznam& Zaznam() { return *this; }
};

// What the engine reads of the series window; the window fills it before a run.
struct TSerieParams {
    // "Po rozgrywkach": one record per team and competition when checked and visible.
    bool BDoJedneChecked = false;
    bool BDoJedneVisible = false;
    int CBRezim = 0;             // item index; 3 = several competitions
    int CBZeVsech = 0;           // item index; 0 none, 1 the selected match, 2+ team sets of the offer
    bool CBZeVsechVisible = false;
    int CBSouv = 0;              // item index of the related competition groups; 0 none
    bool DvaTymy = false;        // two chosen teams
    int Tym1 = 0;
    int Tym2 = 0;
    int Sport = 0;               // the window's sport: the range of goal lines
    // The tennis bar: when visible its eight items restrict tennis runs (clay, hard, indoor,
    // grass, qualifications, main draws, singles, doubles).
    bool BarNastaveniVisible = false;
    bool CBNastaveni[8] = {};
    bool CBDotace = false;       // prize-money range DotOd..DotDo
    int DotOd = 0;
    int DotDo = 0;
    bool CBViceGolu = false;     // halves compared by their goal sums
    int SoutezeKodSport = 0;     // sport of the season selected in the main window
    class IProgress* Prubeh = nullptr;  // progress of a run over all competitions; may be null
};

// What the engine writes back to the window.
struct TSerieVysledek {
    int KolikDni = -1;           // 50 when a long tennis run was shortened; -1 unchanged
    QString Caption;             // the window's new caption; empty: unchanged
    bool Preruseno = false;      // the user stopped the run
};

// The team list the series window shows and the engine fills, and the per-competition sums;
// created on first use, freed by the series window.
