#pragma once
// Tipping window tests: own team and match buffers, the window factories registered, the
// competitions table the windows open on; every window and factory gone afterwards.
#include "ui/FormRegistry.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Table.h"
#include "store/Nastaveni.h"
#include "support/OddsData.h"
#include "ui/tips/Tip.h"
#include "store/Session.h"

class TipOknoTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        savedTeams_ = Ses().Teams;
        savedMatches_ = Ses().Matches;
        Ses().Teams = &tymy_;
        Ses().Matches = &zapasy_;
        RegisterTipovaniForms();
        souteze.setDatabase(&db());
        souteze.setTableName(QStringLiteral("Souteze"));
    }
    void TearDown() override
    {
        zavriOkno(TipovaniFormNumber);
        zavriOkno(Tipovani2FormNumber);
        souteze.close();
        Ses().Teams = savedTeams_;
        Ses().Matches = savedMatches_;
        Ses().Settings = TNastaveni();
        OddsTest::TearDown();
    }
    static void zavriOkno(int n)
    {
        delete ExistingForm(n);
        OdznacFormular(n);
        RegisterFormFactory(n, {});
    }

    TBufTymy tymy_{Ses()};
    TBufZapasy zapasy_{Ses()};
    TBufTymy* savedTeams_ = nullptr;
    TBufZapasy* savedMatches_ = nullptr;
    zdb::Table souteze;
};
