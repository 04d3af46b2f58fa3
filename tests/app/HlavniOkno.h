/*
 * Gives each test a real main window over a throwaway program folder. TestovaciSlozkaProgramu
 * redirects the current Session in its constructor and restores it in its destructor;
 * HlavniOknoTest holds one as a member, so the Session is ready before SetUp creates TUvod. The
 * clock stands at 25 September 2023, 10:00, which lets tests compare dates exactly.
 */
#pragma once
// A program folder with an installed database, and a main window over it, for tests of the
// shell's windows.
#include "store/Session.h"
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
        : saved_{Ses().Folders.Program, Ses().Folders.Data, Ses().Folders.ConfigFile, QDir::currentPath()},
          settings_(Ses().Settings), colours_(Ses().Colours), results_(Ses().ResultColours),
          asOf_(Ses().AsOfDateMode, Ses().AsOfDate)
    {
        Ses().Run.Closing = false;
        Ses().Run.FirstStart = false;
        Ses().Run.CloseWithoutAsking = false;
        Ses().Settings = TNastaveni{};
        // The fixture's SetUp reports the invalid folder; here the Session's folders just stay as
        // they were.
        if (!dir.isValid())
            return;
        Ses().Folders.Program = dir.path();
        Ses().Folders.ConfigFile = dir.path() + QStringLiteral("/Konfig/Zondal9.INI");
        Ses().Folders.SetDataFolder(dir.path());
        InstallTestDatabase(Ses().Folders.Tables, Ses().Folders.Tickets);
    }
    ~TestovaciSlozkaProgramu()
    {
        // Leaves the temporary folder first, as the member dir deletes it right after this body.
        // The indexes follow the order in the constructor: program, data, configuration file,
        // working directory.
        QDir::setCurrent(saved_[3]);
        Ses().Folders.Program = saved_[0];
        Ses().Folders.SetDataFolder(saved_[1]);
        Ses().Folders.ConfigFile = saved_[2];
        Ses().Settings = settings_;
        Ses().Colours = colours_;
        Ses().ResultColours = results_;
        Ses().AsOfDateMode = asOf_.first;
        Ses().AsOfDate = asOf_.second;
        Ses().Run.Closing = false;
        Ses().Run.CloseWithoutAsking = false;
        // Set back to the comma, since tests change this separator, which lies outside the
        // Session.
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
    // The window goes while the folder, the clock and the responder still exist.
    void TearDown() override { uvod.reset(); }

    static double day(int y, int m, int d) { return ztext::toDayNumber(QDate(y, m, d)); }

    ztext::FixedClock clock{QDateTime(QDate(2023, 9, 25), QTime(10, 0))};
    TestovaciSlozkaProgramu slozka;
    // A shorthand for tests; it must stay declared after slozka, to which it refers.
    QTemporaryDir& dir = slozka.dir;
    DialogResponder responder;
    std::unique_ptr<TUvod> uvod;
};
