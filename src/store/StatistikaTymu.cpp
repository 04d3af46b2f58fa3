/*
 * Puts a team's statistic blocks back to their starting state before the table is computed again.
 * ResetTeamStatistics runs the whole sequence: it clears block 0, lays the values brought in from
 * NaVic.db over it through VynulujStatistikuTymu, then clears the home and away blocks. The order
 * matters, because ResetStatBlock would wipe the brought-in counts if it ran on block 0
 * afterwards.
 */
#include "store/StatistikaTymu.h"

#include <algorithm>

void ResetStatBlock(StatistikaProstredi& B)
{
    // What must survive is held in locals, since the whole block is replaced below. A new field
    // that has to outlive a reset needs both a save here and a restore after it.
    const int16_t sila = B.SilaStart;
    const uint8_t nejdelsi = B.NejdelsiSerie;
    const int16_t pomPoradi = B.PomPoradi, poradi = B.Poradi;
    const int16_t pravdy = B.BodyPravdy, volne1 = B.Volne1, volne2 = B.Volne2;
    const uint8_t uspP = B.UspProgramu, uspU = B.UspUziv;
    double hodnoceni[16];
    std::copy(std::begin(B.HodnoceniSoucty), std::end(B.HodnoceniSoucty), hodnoceni);
    const uint8_t casti[5] = {B.CastVyher, B.CastRemiz, B.CastProher, B.CastBodu, B.CastUspesnost};
    const int32_t castDali = B.CastDali, castDostali = B.CastDostali, divaku = B.Divaku;
    B = StatistikaProstredi{};
    B.SilaStart = sila;
    B.Sila = sila;
    B.NejdelsiSerie = nejdelsi;
    B.PomPoradi = pomPoradi;
    B.Poradi = poradi;
    B.BodyPravdy = pravdy;
    B.Volne1 = volne1;
    B.Volne2 = volne2;
    B.UspProgramu = uspP;
    B.UspUziv = uspU;
    std::copy(std::begin(hodnoceni), std::end(hodnoceni), B.HodnoceniSoucty);
    B.CastVyher = casti[0];
    B.CastRemiz = casti[1];
    B.CastProher = casti[2];
    B.CastBodu = casti[3];
    B.CastUspesnost = casti[4];
    B.CastDali = castDali;
    B.CastDostali = castDostali;
    B.Divaku = divaku;
    // Form slots are numbered from 1, so the default 0 would name no slot.
    B.FormaZacatek = 1;
    B.FormaPocet = 0;
}

void VynulujStatistikuTymu(JedenTym& T, bool SkupinoveBody)
{
    // Statistika must not be null here; ResetTeamStatistics tests it before calling.
    StatistikaTymu& s = *T.Statistika;
    StatistikaProstredi& B = s.Bil[0];
    if (T.NaVic) {
        const TBodyNaVic& n = s.BodyNaVic;
        B.Zapasu = n.Zapasu;
        B.Vyher = n.Vyher;
        B.Remiz = n.Remiz;
        B.Proher = n.Proher;
        B.Dali = n.Dali;
        B.Dostali = n.Dostali;
        B.Bodu = n.Bodu;
        // A place of 0 means none was brought in, and the block keeps its earlier place.
        if (n.Poradi > 0)
            B.Poradi = n.Poradi;
        // TBodyNaVic has no extra-time counts, so these start at zero.
        B.VyherP = B.ProherP = 0;
        std::fill(B.Dalsi, B.Dalsi + 8, 0);
    } else {
        B.Zapasu = B.Vyher = B.VyherP = B.Remiz = B.ProherP = B.Proher = B.Bodu = 0;
        B.Dali = B.Dostali = 0;
    }
    B.VyherPJakoRemiz = B.ProherPJakoRemiz = 0;
    B.ZapasuPodLimit = B.ZapasuNadLimit = B.Vyher32 = B.Proher23 = 0;
    B.PoDivaku = 0;
    // Added after both branches: 10 points brought in and BodSkup 6 give 16, without a NaVic row
    // 6.
    if (SkupinoveBody)
        B.Bodu = static_cast<int16_t>(B.Bodu + T.BodSkup);
    B.SerieVyher = B.SerieBezProhry = B.SerieRemiz = B.SerieBezRemizy = B.SerieBezVyhry = B.SerieProher = 0;
    B.SerieNedostali = B.SerieNedali = 0;
    B.MaxSerieVyher = B.MaxSerieBezProhry = B.MaxSerieRemiz = B.MaxSerieBezRemizy = 0;
    B.MaxSerieBezVyhry = B.MaxSerieProher = B.MaxSerieNedostali = B.MaxSerieNedali = 0;
    B.TipyProgramuOK = B.TipyProgramuChyba = B.TipyUzivOK = B.TipyUzivChyba = 0;
    B.Uspesnost = 0;
    B.VzajemneD = B.VzajemneH = 0;
    B.Sila = B.SilaStart;
}

void ResetTeamStatistics(JedenTym& T, bool SkupinoveBody)
{
    if (!T.Statistika)
        return;
    StatistikaTymu& s = *T.Statistika;
    ResetStatBlock(s.Bil[0]);
    VynulujStatistikuTymu(T, SkupinoveBody);
    ResetStatBlock(s.Bil[1]);
    ResetStatBlock(s.Bil[2]);
    s.VynutPoradi = T.NaVic && s.BodyNaVic.Poradi > 0 ? s.BodyNaVic.Poradi : 0;
}
