// The editor's application reaches the offer through its interface, as the flags ask.
#include "ui/filters/FilterWindows.h"
#include "ui/offer/OfferWindows.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Applies a filter window to a recording double that is both a QWidget and the offer's interface,
// so one object shows the order of the calls as well as the visibility. Each case sets the two
// flags on a fresh filter window, calls PouzijNaNabidku and compares the recorded names with the
// expected chain. SpoctiZapasy records nothing and returns 7, so the 7 expected from
// PouzijNaNabidku is that count passed through.
class NabidkaZaznam final : public QWidget, public TTipyNaVikendOkno {
public:
    double OdD() const override { return 0; }
    void ZobrazTipy() override { volani << QStringLiteral("ZobrazTipy"); }
    void VyprazdniVybraneSouteze() override { volani << QStringLiteral("Vyprazdni"); }
    bool Inicializuj() override
    {
        // With zamceno set this returns false, and the expected chain then gains VyplnTipy before
        // ZobrazMrizku.
        volani << QStringLiteral("Inicializuj");
        return !zamceno;
    }
    void VyplnTipy() override { volani << QStringLiteral("VyplnTipy"); }
    int SpoctiZapasy() override { return 7; }
    void ZobrazMrizku() override { volani << QStringLiteral("ZobrazMrizku"); }
    QStringList volani;
    bool zamceno = false;
};

class FiltrOkno final : public TFiltrZapasuOkno {};

}  // namespace

TEST(PouzijNaNabidku, TheFlagsChooseTheChainAndAHiddenOfferIsShownUnlessSilent)
{
    const struct {
        bool znovu, souteze, zamceno;
        QStringList volani;
    } cases[] = {
        {false, false, false, {"ZobrazTipy", "ZobrazMrizku"}},
        {true, true, false, {"Vyprazdni", "Inicializuj", "ZobrazMrizku"}},
        {true, true, true, {"Vyprazdni", "Inicializuj", "VyplnTipy", "ZobrazMrizku"}},
        {true, false, false, {"VyplnTipy", "ZobrazMrizku"}},
    };
    for (const auto& c : cases) {
        NabidkaZaznam n;
        n.zamceno = c.zamceno;
        FiltrOkno f;
        f.NastavZnovuTipovat(c.znovu);
        f.NastavZmenitSouteze(c.souteze);
        EXPECT_EQ(PouzijNaNabidku(f, n, false), 7);
        EXPECT_TRUE(n.isVisible());
        EXPECT_EQ(n.volani, c.volani);
        // Applying uses the flag up: three of the cases set it, yet it must read false afterwards.
        EXPECT_FALSE(f.ZnovuTipovat());
        EXPECT_TRUE(f.MelJsemFiltr());
        EXPECT_TRUE(f.ActiveFilter().MelJsemFiltr);  // one flag, in the model
    }
    NabidkaZaznam n;
    FiltrOkno f;
    EXPECT_EQ(PouzijNaNabidku(f, n, true), 7);
    EXPECT_FALSE(n.isVisible());
    EXPECT_EQ(n.volani, (QStringList{"ZobrazTipy", "ZobrazMrizku"}));
}
