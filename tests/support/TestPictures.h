#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// Pictures of windows that tests take for a developer to look at. ZONDAL_TEST_PICTURES names a
// folder to keep them in; without it they go into a folder of the test program's own, removed
// when it ends, so that two runs never write over each other's pictures or leave them behind.
inline QString TestPicturesAsked()
{
    return qEnvironmentVariable("ZONDAL_TEST_PICTURES");
}

inline QString TestPicture(const QString& name)
{
    static const QString folder = [] {
        if (const QString asked = TestPicturesAsked(); !asked.isEmpty()) {
            QDir().mkpath(asked);
            return asked;
        }
        static QTemporaryDir own;
        return own.path();
    }();
    return folder + QLatin1Char('/') + name;
}
