#pragma once
// The season picker: a filtered list of seasons, one of which (or none) the user picks.
#include "platform/db/Query.h"
#include "platform/ui/TForm.h"

#include <QString>

class DataGrid;
class QPushButton;

class TVyberSouteze : public TForm {
    Q_OBJECT
public:
    explicit TVyberSouteze(QWidget* parent = nullptr);
    ~TVyberSouteze() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    // Set by the caller.
    int VSport = 0;   // 0 any sport
    int VLiga = 0;    // 0 or less any league
    int VOd = 0, VDo = 0;
    int Kval = 0;     // 0 no condition, 1 qualifications only, 2 no qualifications
    QString KJake;    // the name to start at (with Kval > 0)
    // Results.
    bool Vybrano = false;
    int VKod = 0;

    zdb::Query Dotaz;
    DataGrid* Mrizka = nullptr;
    QPushButton* BVybrat = nullptr;   // "Wybrać"
    QPushButton* BNic = nullptr;      // "Nic"
    QPushButton* BZpet = nullptr;     // "Wstecz"

    // Runs the filter and moves to KJake (the show handler's work).
    void Otevri();
    void BVybratClick();
    void BNicClick();
    void BZpetClick();
};
