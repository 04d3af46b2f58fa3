#pragma once
// The bookmaker register (number 119, modal): every bookmaker with its fee, whether it is
// shown, updated, counted and analysed, whether the user bets with it and its country; the
// grid is filtered by country and the bookmakers are put in order here.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

class DataGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
struct TFiltrKancelari;


class TFKancelar : public TForm {
    Q_OBJECT
public:
    explicit TFKancelar(QWidget* parent = nullptr);
    ~TFKancelar() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void NastavFiltr();
    bool JeStatZobrazen(const QString& Stat);
    void NastavStaty();

    void SpeedButton5Click();   // up
    void SpeedButton6Click();   // down
    void BitBtn1Click();        // "Zmniejsz pliki"
    void BitBtn2Click();        // "Wszystkie uaktywnij"
    void BitBtn4Click();        // "Wszystkie usuń"
    // The hidden panel's check boxes follow the current row; a click writes the flag.
    void DBEdit1Change();
    void PrepniPriznak(const QString& pole, bool invertovat, QCheckBox* box);

    TFiltrKancelari filtr() const;

    zdb::Table TabKancelare;
    DataGrid* DBG = nullptr;
    QToolButton *BCZE = nullptr, *BSVK = nullptr, *BPOL = nullptr, *BWEB = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    QToolButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;
    QCheckBox* CBNezobrazit = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Panel2 = nullptr;
    QCheckBox *CBSkryt = nullptr, *CBNeaktualizovat = nullptr, *CBNepocitat = nullptr, *CBNeanalyzovat = nullptr;
    QLineEdit* DBEdit1 = nullptr;

private:
    void ulozVlastnosti();
    void obnov();
};

void RegisterKancelarForm();
