#pragma once
// A progress report for tests: remembers what a computation reported and stops it on request.
#include "store/Progress.h"

#include <QStringList>

class FakeProgress final : public IProgress {
public:
    void setTexts(const QString& caption, const QString& text1, const QString& text2, int max1,
                  int max2) override
    {
        texts << caption + QLatin1Char('|') + text1 + QLatin1Char('|') + text2;
        maximum1 = max1;
        maximum2 = max2;
    }
    void setValues(int value1, int value2) override
    {
        if (value1 != -1)
            this->value1 = value1;
        if (value2 != -1)
            this->value2 = value2;
        ++steps;
    }
    bool interrupted() override { return ++asked > stopAfter; }

    QStringList texts;      // "caption|text1|text2" per setTexts
    int maximum1 = 0, maximum2 = 0;
    int value1 = 0, value2 = 0;
    int steps = 0;          // setValues calls
    int asked = 0;          // interrupted() calls
    int stopAfter = 1 << 30;   // interrupted() answers true from call stopAfter + 1 on
};
