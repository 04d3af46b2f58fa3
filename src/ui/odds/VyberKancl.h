#pragma once
// Two small modal pickers: a bookmaker (not one the caller already shows) and an odds type.
#include "platform/ui/TForm.h"

#include <array>

class QListWidget;
class QPushButton;

inline constexpr int KancelareFormNumber = 119;

class TFVyberKancl : public TForm {
    Q_OBJECT
public:
    explicit TFVyberKancl(QWidget* parent = nullptr);
    ~TFVyberKancl() override;

    void FormShow() override;
    // The shown bookmakers in the register's order, without those in Nesmim.
    void NactiKancelare();
    void BitBtn1Click();   // OK
    void BitBtn3Click();   // Cancel
    void BitBtn2Click();   // the bookmaker register
    void BitBtn4Click();   // the selected bookmaker's home page
    void SeznamKDblClick();

    std::array<int, 600> Nesmim{};   // codes the caller shows already
    int Vybrano = 0;

    QListWidget* SeznamK = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn2 = nullptr;
};
