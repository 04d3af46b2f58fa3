// The user's own tip: the keys of the fixture list.
#include "domain/tips/TipUzivatel.h"

#include <QtCore/qnamespace.h>
#include <gtest/gtest.h>

TEST(TipUzivatelRules, KeysOfTheFixtureList)
{
    struct Case { int key; const char* tip; };
    const Case cases[] = {{Qt::Key_1, "1"},  {Qt::Key_0, "0"},  {Qt::Key_2, "2"},     {Qt::Key_4, "10"},
                          {Qt::Key_5, "02"}, {Qt::Key_6, "12"}, {Qt::Key_Minus, "-"}, {Qt::Key_3, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(TipZKlavesy(c.key), QLatin1String(c.tip)) << c.key;
}
