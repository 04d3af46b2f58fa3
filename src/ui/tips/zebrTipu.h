#pragma once
// The most-tipped coming matches (TFNejviceTipovane, "FNejviceTipovane", number 159): the matches
// the tips service's users tipped most, with their counts per outcome and the outcome most of
// them chose.
#include "platform/ui/TForm.h"

#include <QString>
#include <vector>

class StringGrid;
class QPushButton;
class QSpinBox;
namespace zdb {
class Database;
}

inline constexpr int NejviceTipovaneFormNumber = 159;

struct TNejviceTipovany {
    int Zapas = 0, Soutez = 0;
    double Kdy = 0;  // the match date
    QString Dvojice;
    int Soucet = 0;
    int Pocty[6] = {};        // 1, 10, 0, 02, 2, 12
    int Nejvice = -1;         // the outcome chosen by more than each other one, -1 none
};

// The outcome index whose count is above each of the others, -1 on a tie for the highest.
int NejviceTipovany(const int (&pocty)[6]);
// The coming matches of `dni` days from `dnes` with more than two web tips, most tipped first.
std::vector<TNejviceTipovany> NajdiZapasy(zdb::Database& db, int dnes, int dni);

class TFNejviceTipovane : public TForm {
    Q_OBJECT
public:
    explicit TFNejviceTipovane(QWidget* parent = nullptr);
    ~TFNejviceTipovane() override;
    void FormShow() override;

    void NajdiZapasy();
    void BitBtn2Click();  // "Pokaz typy"
    void BitBtn3Click();  // "Analiza"
    const TNejviceTipovany* Vybrany() const;

    QSpinBox* Dni = nullptr;
    StringGrid* M = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
    std::vector<TNejviceTipovany> Radky;

protected:
    void FormClose(TCloseAction& action) override;
};

void RegisterNejviceTipovane();
