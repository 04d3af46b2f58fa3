#pragma once
// Find a team by part of its name in every grouping and show its last match before now and
// its next match, with their odds and buttons to the odds, the tips and the league table.
#include "platform/ui/TForm.h"

class QComboBox;
class QLabel;
class QPushButton;

inline constexpr int NajitFormNumber = 165;

class TFNajit : public TForm {
    Q_OBJECT
public:
    explicit TFNajit(QWidget* parent = nullptr);
    ~TFNajit() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    // Fills the found list: every team whose name contains the text, in any letter case, once
    // per grouping; the text is matched literally (a quote or "%" is just a character).
    void NajdiTym(const QString& Tym);
    // Fills both match blocks for the team.
    void NajdiOTymu(int Kod);
    void BPClick();
    void BDClick();

    QComboBox *CBSport = nullptr, *CBTym = nullptr, *CBVybrane = nullptr;
    QPushButton *BP = nullptr, *BD = nullptr;
    // [0] next ("Następny:"), [1] previous ("Poprzedni:").
    struct TBlok {
        QLabel* Nadpis = nullptr;   // LDalsi / LMinule: tag = home team code
        QLabel* Zapas = nullptr;    // TXTDalsi / TXTMinule: tag = match code
        QLabel* Soutez = nullptr;   // TXTDS / TXTPS: tag = competition code
        QLabel* Kurzy = nullptr;    // LKD / LKP
        QPushButton *BKurzy = nullptr, *BTypy = nullptr, *BTabulka = nullptr;
    } Blok[2];

private:
    void vyplnBlok(TBlok& b, int zapas);
};

void RegisterNajitForm();
