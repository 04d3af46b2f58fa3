#pragma once
// The statistics of a ticket series (or of all series): best and worst results, averages,
// profits of recent periods, and for a date range the totals, the best day, streaks, the
// success per tip and within an odds band, and the stakes per bookmaker (written into the grid
// window of tickets per bookmaker). The figures come from SpoctiStatistikuSerie.
#include "domain/tickets/SeriesStatistics.h"
#include "platform/ui/TForm.h"

class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TSeznamTiketu;

inline constexpr int InfoOSeriiFormNumber = 35;

class TInfoOSerii : public TForm {
    Q_OBJECT
public:
    explicit TInfoOSerii(QWidget* parent = nullptr);
    ~TInfoOSerii() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    // Computes everything and fills the labels and the bookmaker grid; closes the window when
    // no ticket or no item was taken.
    void SpoctiStatistiku();
    void ZmenHesloClick();
    void DnuExit();

    // The last figures computed.
    const TStatistikaSerie& Statistika() const { return stat_; }

    QLabel* NejVyhra = nullptr;
    QLabel* NejProhra = nullptr;
    QLabel* NejKursTiketu = nullptr;
    QLabel* NejKursUTiketu = nullptr;
    QLabel* NejKursZapasu = nullptr;
    QLabel* NejKursUZapasu = nullptr;
    QLabel* NaDen = nullptr;
    QLabel* NaSDen = nullptr;
    QLabel* NaTiket = nullptr;
    QLabel* NaZapas = nullptr;
    QLabel* PoslTyden = nullptr;
    QLabel* PoslMesic = nullptr;
    QLabel* Posl3 = nullptr;
    QLabel* Poslednich = nullptr;
    QLabel* Obdobi = nullptr;
    QLabel* CVsaz = nullptr;
    QLabel* CVypl = nullptr;
    QLabel* LNejDen = nullptr;
    QLabel* LNejVsaz = nullptr;
    QLabel* LPr = nullptr;
    QLabel* LTiketyPM = nullptr;
    QLabel* UZaSebou = nullptr;
    QLabel* NZaSebou = nullptr;
    QLabel* Tipy = nullptr;
    QLabel* JakK = nullptr;
    QLabel* LVynechano = nullptr;  // protected series left out of "Wszystkie serie"

    QDateEdit* DOd = nullptr;
    QDateEdit* DDo = nullptr;
    QToolButton* BObnov = nullptr;
    QDoubleSpinBox* OdKurs = nullptr;
    QDoubleSpinBox* DoKurs = nullptr;
    QRadioButton* JSerie = nullptr;
    QRadioButton* VSerie = nullptr;
    QLineEdit* Dnu = nullptr;
    QPushButton* BPrepocitat = nullptr;
    QPushButton* BZmenHeslo = nullptr;
    QPushButton* BOK = nullptr;

    bool ZmenaDnu = false;

private:
    TSeznamTiketu* seznam() const;
    void nactiVlastnosti();
    void ulozVlastnosti();
    TStatistikaSerie stat_;
};

void RegisterInfoOSerii();
