#pragma once
// The program as a user meets it over three German first-division seasons: the seasons of 2022
// to 2024 made ready as entries through the program leave them, the program started over that
// data folder through its own start-up, its main window shown on the last season. For the tests
// that open the program's windows over real data; `Zaklad` is the fixture it builds on.
#include "support/TestData.h"
#include "support/TestPaths.h"
#include "../../bench/GermanResults.h"
#include "NemeckeSezony.h"
#include "OknaProgramu.h"

#include "app/Start.h"
#include "app/Uvodni.h"
#include "platform/text/Clock.h"
#include "platform/web/WebView.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/Tisk.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <gtest/gtest.h>
#include <memory>

template <class Zaklad>
class NemeckyProgramTest : public Zaklad {
protected:
    void SetUp() override
    {
        Zaklad::SetUp();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        TData*& data = this->data;
        GermanImport imp;
        const QString csv = NemeckeSezony(this->folder(), 2022);
        ASSERT_FALSE(csv.isEmpty());
        imp.loadCsv(*data, csv);
        imp.prepareLeagueTables(*data, 26);
        ASSERT_EQ(imp.seasonCodes.size(), 3u);
        sezona = imp.seasons.at({2024, 1});
        starsi = imp.seasons.at({2022, 1});
        zdb::Database& db = data->DBZon;
        db.exec(QStringLiteral("INSERT OR IGNORE INTO LIGY (\"Kod ligy\", Liga, KodSportu) VALUES (1, '1. Bundesliga', 301)"));
        db.exec(QStringLiteral("UPDATE Souteze SET Tipovat = 1, Tip0 = 1, Prostredi = 1, Sout = 1, ZadatDatum = 1"));
        // Teams entered through the program are active (the tipping window lists only those),
        db.exec(QStringLiteral("UPDATE TYMSESK SET Aktivni = 1"));
        // and competitions entered there take their sport's default tip setting.
        db.exec(QStringLiteral("UPDATE Souteze SET Tipovani = (SELECT min(Kod) FROM NastTip WHERE Sport = 301)"));
        // The program's date falls in the last season: its later rounds are not played yet.
        db.exec(QStringLiteral("UPDATE Zapasy SET Odehrano = 0, GoluDomaci = NULL, GoluHoste = NULL, Vysledek = NULL "
                               "WHERE Datum > ?"),
                {ztext::toDayNumber(Dnes)});
        pridejData();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        savedConfig_ = Ses().Folders.ConfigFile;
        savedSettings_ = Ses().Settings;
        zweb::setEngineEnabled(false);
        start_ = std::make_unique<ProgramStart>(this->folder());
        ASSERT_EQ(start_->Prepare(), ProgramStart::Outcome::NormalStart);
        Ses().Data = nullptr;
        data = nullptr;
        uvod = start_->CreateMainWindow();
        ASSERT_TRUE(uvod);
        data = Ses().Data.get();
        uvod->show();
        vyplnObrazovku(uvod.get());
        uvod->PrejdiNaSoutezKod(sezona);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        EndPrintJob();
        ZavriOknaRegistru();
        uvod.reset();
        this->data = nullptr;
        zweb::setEngineEnabled(true);
        Ses().Settings = savedSettings_;
        Ses().Folders.ConfigFile = savedConfig_;
        Ses().Run.Closing = false;
        Zaklad::TearDown();
    }

    // What a test adds to the data folder before the program starts over it.
    virtual void pridejData() {}

    // The largest size that keeps the window's frame on the screen.
    static void vyplnObrazovku(QWidget* okno)
    {
        const QRect obrazovka = okno->screen()->availableGeometry();
        const QSize ramecek = okno->frameGeometry().size() - okno->size();
        okno->move(obrazovka.topLeft());
        okno->resize(std::min(obrazovka.width() - ramecek.width(), okno->maximumWidth()),
                     std::min(obrazovka.height() - ramecek.height(), okno->maximumHeight()));
    }

    // The program's date: the last season's later rounds are still to come.
    static inline const QDate Dnes{2025, 3, 3};

    std::unique_ptr<ProgramStart> start_;
    std::unique_ptr<TUvod> uvod;
    int sezona = 0;
    int starsi = 0;   // emptied where a test needs a season without matches

private:
    QString savedConfig_;
    TNastaveni savedSettings_;
};
