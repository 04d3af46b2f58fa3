#pragma once
// What the match list computes without its window: the season's parameters it reads and the
// texts of its cells and of its tip summary.
#include "domain/common/TipStats.h"

#include <QString>
#include <array>
#include <functional>

class Session;

// The season's parameters the list reads, from its Souteze row.
struct TSezonaSeznamu {
    int Kod = 0;
    QString Nazev;
    bool Kola = false, PlayOff = false, JenPlayOff = false, Prostredi = false, Tipovat = false;
    bool Tip0 = false, ZadatDatum = false, Prodlouzeni = false, NezadavatTenis = false;
    int Det = 0, CoZadat = 0, JeKval = 0, SoutKval = 0, KodSport = 0, Tipovani = 0;
    int Stat = 0;   // the competition's country (0 unknown)
};
// False (and the parameters empty) without open data or such a season.
bool NactiSezonuSeznamu(Session& S, int Soutez, TSezonaSeznamu& s);

// ---- cell texts (pure) -----------------------------------------------------------------------
// Part scores "(1:0, 2:2)": slots 0-11 home, 12-23 away, -1 unknown; empty when part 1 is not
// known.
QString PartScoresText(const int (&parts)[24], int castiZapasu, bool jenPrvni);
// Column 6 of a played match: ":" + away goals and the marks " P", " NP", " K", " NH".
QString AwayScoreText(int goluHoste, bool prodlouzeni, bool penalty, bool kontumace, bool neutralni,
                      bool castMode);
// "+3", "0", "-2".
QString PointsDifferenceText(int d);
// The six odds pieces of the buffer's text "1x0x2x10x02x12"; a piece starting with "0" is empty.
std::array<QString, 6> OddsPieces(const QString& kurzy);
// Odds type of a part in the part mode: part 1 type 9 (8 when both "1" and "2" of type 9 are
// below 0.1), part 2 14 (15), part 3 16, part 4 none (0). `low` tells whether the base type's
// "1" and "2" are both below 0.1.
int PartOddsType(int part, const std::function<bool(int type)>& low);
// The user's tip's odds type in the part mode, by the season's sport.
int PartUserTipType(int sport);
// Outcome of a row from its score texts: 0 none, 1 home win, 2 away win, 4 draw (extra time
// and penalties count as a draw).
int RowOutcome(const QString& homeText, const QString& awayText);

// The texts of the tip summary window.
struct TSouhrnTipuTexty {
    QString OK[2], KO[2], POK[2], PKO[2];   // [0] program, [1] user
    // Per kind "1", "10", "0", "02", "2", "12": correct, wrong, percentage.
    QString Druh[2][6][3];
    bool UzivatelViditelny = false;
};
TSouhrnTipuTexty SouhrnTipuTexty(const TTipStats& s);
