#pragma once
// The totals windows beside the ticket window: of the current series ("W sumie") and of all
// series ("Wsz."). The ticket window fills their twelve labels; closing one unchecks its own
// menu item of the ticket window.
#include "platform/ui/TForm.h"

#include <QStringList>

class QLabel;

inline constexpr int TikCelkemFormNumber = 143;
inline constexpr int TikVsechnyFormNumber = 144;

// The layout both windows share: three panels of captions and right-aligned labels.
class TTikSoucty : public TForm {
    Q_OBJECT
public:
    explicit TTikSoucty(QWidget* parent = nullptr);

    // Tiketu, TiketuZbyva, TiketuVyslo, TiketuNevyslo, Tipu, TipuZbyva, TipuVyslo, TipuNevyslo,
    // Vsazeno, ZbyvaKC, Vyhra, Zisk in this order.
    void Napln(const QStringList& texty);

    static constexpr int MinimalniSirka = 130;

    QLabel* Tiketu = nullptr;
    QLabel* TiketuZbyva = nullptr;
    QLabel* TiketuVyslo = nullptr;
    QLabel* TiketuNevyslo = nullptr;
    QLabel* Tipu = nullptr;
    QLabel* TipuZbyva = nullptr;
    QLabel* TipuVyslo = nullptr;
    QLabel* TipuNevyslo = nullptr;
    QLabel* Vsazeno = nullptr;
    QLabel* ZbyvaKC = nullptr;
    QLabel* Vyhra = nullptr;
    QLabel* Zisk = nullptr;
};

class TTikCelkem : public TTikSoucty {
    Q_OBJECT
public:
    explicit TTikCelkem(QWidget* parent = nullptr);
    ~TTikCelkem() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
};

class TTikVsechny : public TTikSoucty {
    Q_OBJECT
public:
    explicit TTikVsechny(QWidget* parent = nullptr);
    ~TTikVsechny() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
};

void RegisterTikSoucty();
