#pragma once
// The goal statistics of a competition season (matches, goals, averages, draws, the biggest
// win and the highest-scoring match, the frequency of each score) and their history year by
// year: the window over the computation of domain/standings/StatSout.
#include "domain/standings/StatSout.h"
#include "platform/ui/TForm.h"

#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class StringGrid;

inline constexpr int StatistikaSoutezeFormNumber = 78;

class TStatistikaSouteze : public TForm {
    Q_OBJECT
public:
    explicit TStatistikaSouteze(QWidget* parent = nullptr);
    ~TStatistikaSouteze() override;

    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void UkazStatistiku();
    void UkazVysledky();
    void PredchoziDalsi(int Kam);
    void SpoctiHistoriiClick();
    void TiskClick();
    void PodleClick();

    TVypocetStatistiky V;
    int Sezona = 0;       // year of the shown season
    int KodSouteze = 0;   // the shown season

    // ---- controls ----
    QToolButton *Pred = nullptr, *Za = nullptr;
    QRadioButton *PodleCetnosti = nullptr, *PodleVysledku = nullptr;
    QLabel *LZapasu = nullptr, *LGolu = nullptr, *LGoluNaZapas = nullptr, *LPrumSkore = nullptr;
    QLabel *LRemizPopis = nullptr, *LRemiz = nullptr;
    QLabel *TXTNejVit = nullptr, *TXTNejGol = nullptr;
    StringGrid* TXTVysledky = nullptr;  // the shown score list
    QWidget* PHistorie = nullptr;
    QPushButton *Button1 = nullptr, *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BSezona = nullptr;
    StringGrid* StrHistorie = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void vytvorOvladani();
    void nastavHistorii();
    int soutez() const;
    int posledniHistorie_ = -1;  // season for which the history grid was reset
};

void RegisterStatistikaSoutezeForm();
