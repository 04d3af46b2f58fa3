/*
 * These tests cover the small window with the day's ticket totals: its money format, its placement
 * on the screen, its labels and what happens on closing. The first two are checked through free
 * functions with plain values, the rest on a real window. Closing it reports to the ticket list
 * through the form registry, where a stub stands in for the list.
 */
#include "ui/shell/dnes.h"

#include "ui/FormRegistry.h"
#include "platform/text/Text.h"
#include "ui/tickets/TicketWindows.h"

#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(DnesniTest, MoneyFormat)
{
    // The decimal separator is shared by the whole program, so it is put back at the end for the
    // tests that follow.
    const QChar saved = ztext::decimalSeparator();
    ztext::setDecimalSeparator(u'.');
    EXPECT_EQ(FormatPenezDne(1234567.3), QStringLiteral("1 234 567.3"));
    EXPECT_EQ(FormatPenezDne(50), QStringLiteral("50.0"));
    // 120.25 is exact in binary, a true half: it rounds away from zero to -120.3, where rounding
    // to even would give -120.2.
    EXPECT_EQ(FormatPenezDne(-120.25), QStringLiteral("-120.3"));
    ztext::setDecimalSeparator(saved);
}

TEST(DnesniTest, PlacementKeepsTheWindowOnTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    // QRect::right() is left + width - 1, so a width of 130 ending at column 1919 starts at 1790.
    // The 200 asked for is not kept.
    const QRect beyond = UmisteniDnesni(QRect(5000, -40, 200, 300), TDnesni::MinimalniSirka, screen);
    EXPECT_EQ(beyond.right(), screen.right());
    EXPECT_EQ(beyond.top(), 0);
    EXPECT_EQ(beyond.width(), 130);

    const QRect negative = UmisteniDnesni(QRect(-300, 100, 95, 300), TDnesni::MinimalniSirka, screen);
    EXPECT_EQ(negative.topLeft(), QPoint(0, 100));
    const QRect low = UmisteniDnesni(QRect(100, 1075, 95, 300), TDnesni::MinimalniSirka, screen);
    EXPECT_EQ(low.bottom(), screen.bottom());
    // Even at 95 wide this would reach column 1999, yet it isn't moved: overhanging on the right
    // is not enough to trigger a correction.
    const QRect inside = UmisteniDnesni(QRect(1905, 500, 95, 300), TDnesni::MinimalniSirka, screen);
    EXPECT_EQ(inside.left(), 1905);   // within 10 pixels of the edge it stays
}

// Must be a QWidget for the registry to hold it, and a TSeznamTiketuOkno to receive the call. The
// flag starts true, so false can only come from NastavBDnes.
class TicketListStub : public QWidget, public TSeznamTiketuOkno {
public:
    void NastavBDnes(bool checked) override { bdnes = checked; }
    bool bdnes = true;
};

TEST(DnesniTest, LabelsAndClosingUnchecksTheTicketListItem)
{
    TDnesni okno;
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Dzisiaj"));
    for (const char* name : {"Tiketu", "TiketuVyslo", "TiketuNevyslo", "TiketuZbyva", "Tipu", "TipuVyslo",
                             "TipuNevyslo", "TipuZbyva", "Vsazeno", "ZbyvaKC", "Vyhra", "Zisk"})
        EXPECT_TRUE(okno.findChild<QLabel*>(QLatin1String(name))) << name;
    QStringList captions;
    // Value labels are found by object name; the unnamed ones are the captions.
    for (QLabel* l : okno.findChildren<QLabel*>())
        if (l->objectName().isEmpty())
            captions.append(l->text());
    EXPECT_EQ(captions.count(QStringLiteral("Pozostało :")), 3);
    EXPECT_TRUE(captions.contains(QStringLiteral("Kuponów :")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Zysk :")));

    // Moved before it is shown, so the corrected position proves that showing applies the
    // placement.
    okno.move(5000, -40);
    okno.show();
    const QRect screen = okno.screen()->geometry();
    EXPECT_EQ(okno.geometry().right(), screen.right());
    EXPECT_EQ(okno.geometry().top(), screen.top());
    EXPECT_GE(okno.width(), 130);

    auto* stub = new TicketListStub;
    RegisterFormFactory(SeznamTiketuFormNumber, [stub] { return stub; });
    // Registering a factory creates nothing; EnsureForm makes the stub the existing form that
    // closing will look up.
    ASSERT_EQ(EnsureForm(SeznamTiketuFormNumber), stub);
    okno.close();
    EXPECT_FALSE(stub->bdnes);
    delete stub;
    // The factory captured a pointer to the stub just deleted, so it is replaced with an empty
    // one.
    RegisterFormFactory(SeznamTiketuFormNumber, {});
}

}  // namespace
