#pragma once
// The most-tipped coming matches (TFNejviceTipovane, "FNejviceTipovane", number 159): the matches
// the tips service's users tipped most, with their counts per outcome and the outcome most of
// them chose.
#include "domain/tips/zebrTipu.h"
#include "platform/ui/TForm.h"

#include <QString>
#include <vector>

class StringGrid;
class QPushButton;
class QSpinBox;

inline constexpr int NejviceTipovaneFormNumber = 159;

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
