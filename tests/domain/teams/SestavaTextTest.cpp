/*
 * Checks the text form of a line-up entry in both directions: building and changing it, and
 * reading it back into fields. An entry is a name with an optional bracketed prefix for the minute
 * the player came on, followed by the mark in square brackets and the cards. The editing functions
 * take a text and return a new one, so the tests chain them. The last test joins the two
 * directions: it writes stored values as text and parses that text again.
 */
#include "domain/teams/SestavaText.h"

#include "store/PackedFields.h"

#include <gtest/gtest.h>

namespace {

TEST(SestavaText, CleaningAnEntryKeepsTheMarkAndTheUnknownPrefix)
{
    EXPECT_EQ(VycistiJmeno(QStringLiteral("(72.) Dvořák, Petr [6] (ČK 80.) ")), QStringLiteral("Dvořák, Petr [6]"));
    EXPECT_EQ(VycistiJmeno(QStringLiteral("(<) Svoboda, Karel [8]")), QStringLiteral("(<) Svoboda, Karel [8]"));
    // The yellow card's bracket is never closed here, and the cleaning has to remove it all the
    // same.
    EXPECT_EQ(VycistiJmeno(QStringLiteral("(60.) Novák, Jan [7] (ŽK 12.")), QStringLiteral("Novák, Jan [7]"));
    EXPECT_EQ(VycistiJmeno(QStringLiteral("Novák, Jan (2 ŽK)")), QStringLiteral("Novák, Jan"));
}

TEST(SestavaText, CameOnMinute)
{
    // Minute 0 on a name without a prefix marks a substitute whose minute is unknown, and that
    // mark alone makes him no starter.
    const QString bez = NastavMinutuPrichodu(QStringLiteral("Svoboda, Karel"), 0);
    EXPECT_EQ(bez, QStringLiteral("(<) Svoboda, Karel"));
    EXPECT_FALSE(JeZakladniHrac(bez));
    EXPECT_EQ(NastavMinutuPrichodu(QStringLiteral("(46.) Svoboda, Karel"), 81), QStringLiteral("(81.) Svoboda, Karel"));
    // On an entry that already has a minute the same 0 removes the prefix, which turns him back
    // into a starter.
    EXPECT_EQ(NastavMinutuPrichodu(QStringLiteral("(46.) Svoboda, Karel"), 0), QStringLiteral("Svoboda, Karel"));
    // A minute entered later replaces the unknown one.
    EXPECT_EQ(NastavMinutuPrichodu(bez, 70), QStringLiteral("(70.) Svoboda, Karel"));
}

TEST(SestavaText, CardsAndMarks)
{
    const QString jmeno = QStringLiteral("Novák, Jan");
    const QString zluta = PrepniZlutou(jmeno, false);
    // The bracket is left open, and VlozMinutuZK appends the minute to it further down.
    EXPECT_EQ(zluta, QStringLiteral("Novák, Jan (ŽK"));
    EXPECT_EQ(PrepniZlutou(zluta, false), jmeno);
    // A red card added after a yellow one goes with it.
    const QString obe = PrepniCervenou(zluta, 80);
    EXPECT_EQ(obe, QStringLiteral("Novák, Jan (ŽK (ČK 80.) "));
    EXPECT_EQ(PrepniZlutou(obe, false), jmeno);
    EXPECT_EQ(PrepniCervenou(obe, 80), zluta);
    // With true the entry gets two yellow cards in a closed bracket. A later call with false
    // removes them both; it does not go down to one.
    EXPECT_EQ(PrepniZlutou(jmeno, true), QStringLiteral("Novák, Jan (2 ŽK)"));
    EXPECT_EQ(PrepniZlutou(PrepniZlutou(jmeno, true), false), jmeno);
    EXPECT_EQ(VlozMinutuZK(zluta, 63), QStringLiteral("Novák, Jan (ŽK 63."));
    // Without a yellow card there is no place for the minute, so the text comes back unchanged.
    EXPECT_EQ(VlozMinutuZK(jmeno, 63), jmeno);
    EXPECT_EQ(NastavZnamku(QStringLiteral("Novák, Jan [6]"), QStringLiteral("8")), QStringLiteral("Novák, Jan [8]"));
    // A mark of "-" removes the square brackets too and leaves the card behind them alone.
    EXPECT_EQ(NastavZnamku(QStringLiteral("Novák, Jan [6] (ŽK"), QStringLiteral("-")), QStringLiteral("Novák, Jan (ŽK"));
}

TEST(SestavaText, StarterCount)
{
    QStringList s;
    for (int i = 0; i < 10; ++i)
        s << QStringLiteral("Hráč, %1").arg(i);
    // The spacer and the two substitutes must not be counted, which leaves 10 of the 13 lines.
    s << MezeraSestavy << QStringLiteral("(60.) Náhradník, A") << QStringLiteral("(<) Náhradník, B");
    EXPECT_EQ(TextPoctuHracu(PocetZakladnich(s)), QStringLiteral("Počet hráčů v základní sestavě: 10"));
}

TEST(SestavaText, ReadingPickerLines)
{
    // The expected fields of one line: kmin is the minute of the yellow card, 0 if not given, and
    // odesel that of the red card, -1 if not given. Marks are held doubled, so [7] is expected as
    // 14.
    struct Pripad {
        const char* text;
        bool strid;
        int prisel;
        bool zluta, dve, cervena;
        int kmin, odesel, znamka;
    };
    const Pripad pripady[] = {
        {"Novák, Jan", false, 0, false, false, false, 0, -1, 0},
        {"(58.) Novák, Jan", true, 58, false, false, false, 0, -1, 0},
        {"(<) Novák, Jan", true, NeznamaMinuta, false, false, false, 0, -1, 0},
        {"Novák, Jan (ŽK 31.)", false, 0, true, false, false, 31, -1, 0},
        {"Novák, Jan (ŽK", false, 0, true, false, false, 0, -1, 0},
        {"Novák, Jan (2 ŽK)", false, 0, false, true, false, 0, -1, 0},
        {"Novák, Jan (ČK 77)", false, 0, false, false, true, 0, 77, 0},
        {"Novák, Jan (ČK 77.) ", false, 0, false, false, true, 0, 77, 0},
        {"Novák, Jan (ČK)", false, 0, false, false, true, 0, -1, 0},
        {"(5.) Novák, Jan [7] (ŽK 12. (ČK 80.) ", true, 5, true, false, true, 12, 80, 14},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.text);
        const TRozborRadku r = RozeberRadekSestavy(QString::fromUtf8(p.text));
        EXPECT_FALSE(r.Mezera);
        EXPECT_EQ(r.Prijmeni, QStringLiteral("Novák"));
        EXPECT_EQ(r.Jmeno, QStringLiteral("Jan"));
        EXPECT_EQ(r.Stridajici, p.strid);
        EXPECT_EQ(r.Prisel, p.prisel);
        EXPECT_EQ(r.Zluta, p.zluta);
        EXPECT_EQ(r.DveZlute, p.dve);
        EXPECT_EQ(r.Cervena, p.cervena);
        EXPECT_EQ(r.KMin, p.kmin);
        EXPECT_EQ(r.Odesel, p.odesel);
        EXPECT_EQ(r.Znamka, p.znamka);
    }
    EXPECT_TRUE(RozeberRadekSestavy(MezeraSestavy).Mezera);
}

TEST(SestavaText, StoredRowsReadBackAsTheSameEntry)
{
    uint8_t k = 0;
    SetYellowCard(k);
    SetPlayerMark(k, 12);
    // The 31 belongs to the yellow card. The 90 is not written, because there is no red card yet.
    EXPECT_EQ(PriponaSestavy(k, 31, 90), QStringLiteral(" [6] (ŽK 31.)"));
    // Cards and mark share one byte, so adding the red card must leave the yellow one and the mark
    // 12 in place.
    SetRedCard(k);
    const QString t = PredponaSestavy(58) + QStringLiteral("Novák, Jan") + PriponaSestavy(k, 0, 77);
    // A yellow card with minute 0 is written without a minute, and the red card's minute without a
    // dot; the parser takes it with or without one.
    EXPECT_EQ(t, QStringLiteral("(58.) Novák, Jan [6] (ŽK) (ČK 77)"));
    const TRozborRadku r = RozeberRadekSestavy(t);
    EXPECT_EQ(r.Prisel, 58);
    EXPECT_EQ(r.Znamka, 12);
    EXPECT_TRUE(r.Zluta);
    EXPECT_EQ(r.Odesel, 77);
    uint8_t dve = 0;
    SetTwoYellows(dve);
    EXPECT_EQ(PriponaSestavy(dve, 20, 90), QStringLiteral(" (2 ŽK)"));
    EXPECT_EQ(PredponaSestavy(NeznamaMinuta), QStringLiteral("(<) "));
    EXPECT_EQ(PredponaSestavy(0), QString());
}

}  // namespace
