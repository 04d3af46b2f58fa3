#pragma once
// Answers of the print dialog for window tests.
#include "ui/common/PredTisk.h"

#include <QComboBox>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

// The print dialog sends to the printer (the recording printer of the test target).
inline std::function<int(QWidget*)> PrintToPrinter()
{
    return [](QWidget* w) {
        auto* d = qobject_cast<TPredTiskem*>(w);
        EXPECT_NE(d, nullptr);
        if (d) {
            d->KamJdu->setCurrentIndex(KamTiskarna);
            d->BitBtn2->click();
        }
        return 0;
    };
}
