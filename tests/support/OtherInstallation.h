#pragma once
// Another installation beside the test's own, as one that receives a pack: its own data folder
// with an installed empty database, its data module and its pack tables.
#include "domain/exchange/DataPak.h"
#include "platform/db/Database.h"
#include "store/DataVse.h"
#include "store/Session.h"

#include "support/TestData.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

struct OtherInstallation {
    QTemporaryDir dir;
    Session S;
    std::unique_ptr<TDataPakovani> pak;
    OtherInstallation()
    {
        S.Folders.Program = dir.path();
        S.Folders.SetDataFolder(dir.path());
        InstallTestDatabase(S.Folders.Tables, S.Folders.Tickets);
        S.Data = std::make_unique<TData>(S);
        S.Data->Connect(S.Folders.Tables, S.Folders.Tickets);
        QDir().mkpath(S.Folders.PackTemplate);
        pak = std::make_unique<TDataPakovani>(S);
    }
    zdb::Database& db() { return S.Data->DBZon; }
};
