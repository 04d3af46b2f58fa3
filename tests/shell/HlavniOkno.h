#pragma once
// A program folder with an installed database, and a main window over it, for tests of the
// shell's windows.
#include "store/Globals.h"
#include "store/Nastaveni.h"
#include "app/Uvodni.h"

#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// For its lifetime: a fresh folder as the program and data folder with an installed database,
// its configuration path, default settings and cleared program flags; all put back afterwards.
class TestovaciSlozkaProgramu {
public:
    TestovaciSlozkaProgramu()
        : saved_{ProgramFolder, DataFolder, ConfigFilePath, QDir::currentPath()},
          settings_(GlobalSettings), colours_(GlobalColours), results_(ResultColours),
          asOf_(AsOfDateMode, AsOfDate)
    {
        ProgramClosing = false;
        FirstStartMode = false;
        CloseWithoutAsking = false;
        GlobalSettings = TNastaveni{};
        if (!dir.isValid())
            return;
        ProgramFolder = dir.path();
        ConfigFilePath = dir.path() + QStringLiteral("/Konfig/Zondal9.INI");
        SetDataFolder(dir.path());
        InstallTestDatabase(TablesFolder, TicketsFolder);
    }
    ~TestovaciSlozkaProgramu()
    {
        QDir::setCurrent(saved_[3]);
        ProgramFolder = saved_[0];
        SetDataFolder(saved_[1]);
        ConfigFilePath = saved_[2];
        GlobalSettings = settings_;
        GlobalColours = colours_;
        ResultColours = results_;
        AsOfDateMode = asOf_.first;
        AsOfDate = asOf_.second;
        ProgramClosing = false;
        CloseWithoutAsking = false;
        ztext::setDecimalSeparator(QLatin1Char(','));
    }
    TestovaciSlozkaProgramu(const TestovaciSlozkaProgramu&) = delete;
    TestovaciSlozkaProgramu& operator=(const TestovaciSlozkaProgramu&) = delete;

    QTemporaryDir dir;

private:
    QStringList saved_;
    TNastaveni settings_;
    TBarvy colours_;
    TBarvyVysledku results_;
    std::pair<bool, double> asOf_;
};

class HlavniOknoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(slozka.dir.isValid());
        uvod = std::make_unique<TUvod>();
        ASSERT_FALSE(uvod->KonecProgramu);
    }
    void TearDown() override { uvod.reset(); }

    static double day(int y, int m, int d) { return ztext::toDayNumber(QDate(y, m, d)); }

    ztext::FixedClock clock{QDateTime(QDate(2023, 9, 25), QTime(10, 0))};
    TestovaciSlozkaProgramu slozka;
    QTemporaryDir& dir = slozka.dir;
    DialogResponder responder;
    std::unique_ptr<TUvod> uvod;
};
