#pragma once
// A main window over a fresh installed data folder, for tests of the windows that reach it.
#include "shell/Globals.h"
#include "shell/Nastaveni.h"
#include "shell/Uvodni.h"

#include "platform/text/Text.h"
#include "platform/ui/Clock.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class HlavniOknoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = {ProgramFolder, DataFolder, ConfigFilePath, QDir::currentPath()};
        savedSettings = GlobalSettings;
        savedColours = GlobalColours;
        savedResults = ResultColours;
        savedAsOf = {AsOfDateMode, AsOfDate};
        ProgramClosing = false;
        FirstStartMode = false;
        GlobalSettings = TNastaveni{};
        ProgramFolder = dir.path();
        ConfigFilePath = dir.path() + QStringLiteral("/Konfig/Zondal9.INI");
        SetDataFolder(dir.path());
        InstallTestDatabase(TablesFolder, TicketsFolder);
        uvod = std::make_unique<TUvod>();
        ASSERT_FALSE(uvod->KonecProgramu);
    }
    void TearDown() override
    {
        uvod.reset();
        QDir::setCurrent(saved[3]);
        ProgramFolder = saved[0];
        SetDataFolder(saved[1]);
        ConfigFilePath = saved[2];
        GlobalSettings = savedSettings;
        GlobalColours = savedColours;
        ResultColours = savedResults;
        AsOfDateMode = savedAsOf.first;
        AsOfDate = savedAsOf.second;
        ProgramClosing = false;
        ztext::setDecimalSeparator(QLatin1Char(','));
    }

    static double day(int y, int m, int d) { return zui::toDayNumber(QDate(y, m, d)); }

    zui::FixedClock clock{QDateTime(QDate(2023, 9, 25), QTime(10, 0))};
    QTemporaryDir dir;
    QStringList saved;
    TNastaveni savedSettings;
    TBarvy savedColours;
    TBarvyVysledku savedResults;
    std::pair<bool, double> savedAsOf;
    DialogResponder responder;
    std::unique_ptr<TUvod> uvod;
};
