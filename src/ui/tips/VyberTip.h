#pragma once
// TFVyberTip ("Wybierz typowanie dla rozgrywek"): gives one tip setting to every season of a
// sport, a league, a competition, or to one season.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
class QLabel;
class QPushButton;

class TFVyberTip : public TForm {
    Q_OBJECT
public:
    explicit TFVyberTip(QWidget* parent = nullptr);
    ~TFVyberTip() override;

    int KodSport = 0;
    int KNast = 0;
    QString Nast;

    // Sets the setting on the seasons the button stands for, after the question; returns the
    // seasons changed (0 when declined or none met the condition).
    int BitBtn1Click();
    int BitBtn2Click();
    int BitBtn3Click();
    int BitBtn4Click();

    zdb::Table TabSport, TabLiga, TabSout, TabSoutez;
    DataGrid *GridLigy = nullptr, *GridSout = nullptr, *Mrizka = nullptr;
    QLabel* LNast = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    int prirad(const QString& otazka, const QString& podminka, int hodnota);
    void ligaZmenena();
    void soutZmenena();
    bool propojeno_ = false;  // the grids' row changes are connected
};

// Installs the sport window's hook that shows the dialog modally.
void RegisterVyberTip();
