#pragma once
// The list of the league's ladders and the list of a ladder's dates: grids over the ladder
// window's components, so that choosing a row moves the window.
#include "platform/ui/TForm.h"

class DataGrid;
class QAction;
namespace zdb { class Table; }

inline constexpr int SezZebrFormNumber = 82;
inline constexpr int SezDatuFormNumber = 83;

class TSezZebr : public TForm {
    Q_OBJECT
public:
    TSezZebr(zdb::Table& zebricky, QWidget* parent = nullptr);
    DataGrid* Mrizka = nullptr;
    void FormShow() override;

protected:
    void changeEvent(QEvent* event) override;
};

class TSezDatu : public TForm {
    Q_OBJECT
public:
    TSezDatu(zdb::Table& snimky, QWidget* parent = nullptr);
    DataGrid* Mrizka = nullptr;
    QAction* Spakovat = nullptr;  // pop-up "Spakować wybrane"
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    // The snapshots (Serie) of the chosen rows, the current one when none is chosen.
    QList<int> VybraneSnimky() const;
    // Hands the chosen snapshots to the pack window.
    void SpakovatClick();
};
