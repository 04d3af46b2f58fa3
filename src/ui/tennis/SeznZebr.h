#pragma once
// The list of the league's ladders and the list of a ladder's dates: grids over the ladder
// window's components, so that choosing a row moves the window.
#include "platform/ui/TForm.h"

class DataGrid;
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
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
};
