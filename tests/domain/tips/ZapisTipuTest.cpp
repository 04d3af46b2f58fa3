// The user's tip as a forum item.
#include "domain/tips/uZapisTipu.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(ZapisTipuRules, ForumItemText)
{
    // One character over the limit: of 51 letters the item keeps 50 and puts three dots before the
    // closing quote.
    const QString koment = QString(51, QLatin1Char('x'));
    // Risk 2 and odds 1.40 are both given, so the risk mark stands between the two ends checked
    // below.
    const QString s = TextTipuProForum(ztext::toDayNumber(QDate(2024, 4, 12)), QStringLiteral("Alfa"), QStringLiteral("Beta"),
                                       QStringLiteral("02"), 1.40, 2, koment);
    // The separator is asked for, not written as a comma, so the check holds under either setting.
    EXPECT_TRUE(s.startsWith(QStringLiteral("(12.4.) Alfa - Beta ... 02 (1") + ztext::decimalSeparator() + QStringLiteral("40)")))
        << s.toStdString();
    EXPECT_TRUE(s.endsWith(QStringLiteral("  \"") + QString(50, QLatin1Char('x')) + QStringLiteral("...\"")));
    // The risk part over 1..5: 3 adds nothing.
    const char* const rizika[6] = {"", " <-2>", " <-1>", "", " <+1>", " <+2>"};
    // Odds 0 and an empty comment leave out their parts, brackets and quotes included, so the
    // whole text can be compared.
    for (int h = 1; h <= 5; ++h)
        EXPECT_EQ(TextTipuProForum(ztext::toDayNumber(QDate(2024, 3, 5)), QStringLiteral("A"), QStringLiteral("B"),
                                   QStringLiteral("1"), 0, h, {}),
                  QStringLiteral("(5.3.) A - B ... 1") + QLatin1String(rizika[h]))
            << h;
}

TEST(ZapisTipuRules, ForumItemShowsOddsWithTheProgramsSeparator)
{
    // The separator is shared by the whole program, so it is put back at the end; otherwise later
    // tests would run with the point.
    const QChar saved = ztext::decimalSeparator();
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        ztext::setDecimalSeparator(sep);
        EXPECT_EQ(TextTipuProForum(ztext::toDayNumber(QDate(2024, 4, 12)), QStringLiteral("Alfa"), QStringLiteral("Beta"),
                                   QStringLiteral("2"), 2.5, 3, {}),
                  QStringLiteral("(12.4.) Alfa - Beta ... 2 (2") + sep + QStringLiteral("50)"));
    }
    ztext::setDecimalSeparator(saved);
}
