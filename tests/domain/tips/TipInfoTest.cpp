// Page "Seria, notatki": the series lines and the characters a note cannot store.
#include "domain/common/TeamBalance.h"
#include "domain/tips/TipInfo.h"
#include "store/PackedFields.h"

#include <gtest/gtest.h>

namespace {

// A record after the results, oldest first ('W' win, 'L' loss, 'D' draw, 'P' win after extra time).
TBilanceTymu zaznam(const char* vysledky)
{
    TBilanceProstredi b;
    ResetBilanceProstredi(b);
    for (const char* c = vysledky; *c; ++c) {
        ++b[0].Zapasu;
        TPriznakyZapasu f{};
        const int v = *c == 'W' ? 1 : *c == 'L' ? 2 : *c == 'D' ? 4 : 1 | 8;
        CountResultHome(b[0], UnpackResult(v), f);
        PushBalanceWindows(b[0], f);
    }
    FindBestSeries(b);
    return b[0];
}

}  // namespace

TEST(TipSerie, RunsThatWentOnAndRunsThatEnded)
{
    // Not lost: earlier runs 4, 3, 1, 3, each ended by a loss, and a current run of 3.
    const TBilanceTymu b = zaznam("WWWWLWWWLWLWWWLWWW");
    EXPECT_EQ(TextSerie(b, false), QStringList({QStringLiteral("Po sérii 3 výher: 1x výhra, 2x nevýhra"),
                                               QStringLiteral("Po sérii 3 neproher: 1x neprohra, 2x prohra")}));
    // Wins 3, 2, 1, 2, 5 then a current run of 2.
    const QStringList s = TextSerie(zaznam("WWWLWWLWLWWLWWWWWLWW"), false);
    EXPECT_EQ(s.value(0), QStringLiteral("Po sérii 2 výher: 2x výhra, 2x nevýhra"));
    // The only run is the current one.
    EXPECT_EQ(TextSerie(zaznam("LWW"), false).value(0), QStringLiteral("Po sérii 2 výher: dosud nenastalo"));
    EXPECT_EQ(TextSerie(zaznam("WW"), false).value(0), QStringLiteral("Po sérii 2 výher: dosud nenastalo"));
    // Draw flags only with draws; a win after extra time is a draw, not a win.
    EXPECT_EQ(TextSerie(zaznam("WP"), false), QStringList({QStringLiteral("Po sérii 2 neproher: dosud nenastalo"),
                                                          QStringLiteral("Po sérii 1 nevýher: dosud nenastalo")}));
    const QStringList remizy = TextSerie(zaznam("WP"), true);
    EXPECT_EQ(remizy.size(), 3);
    EXPECT_EQ(remizy.value(2), QStringLiteral("Po sérii 1 remíz: dosud nenastalo"));
}

TEST(TipSerie, CharactersWindows1250CannotHold)
{
    EXPECT_EQ(ZnakyMimoCp1250(QStringLiteral("Žluťoučký kůň")), QString());
    EXPECT_EQ(ZnakyMimoCp1250(QStringLiteral("Łódź € ☃ ☃ ✓")), QStringLiteral("☃✓"));
}
