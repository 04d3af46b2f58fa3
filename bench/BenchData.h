#pragma once
// An installed data folder in a temporary directory, with the data module connected to it.
#include "data/DataSchema.h"
#include "data/DataVse.h"
#include "shell/Globals.h"

#include <QTemporaryDir>

struct BenchDataFolder {
    QTemporaryDir dir;
    TData data;

    BenchDataFolder()
    {
        const QString tables = dir.path() + QStringLiteral("/Data");
        const QString tickets = dir.path() + QStringLiteral("/TIKETY");
        InstallDatabase(tables, tickets);
        Data = &data;
        data.Connect(tables, tickets);
        SetDataFolder(dir.path());
    }
    ~BenchDataFolder()
    {
        if (Data == &data)
            Data = nullptr;
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;
};
