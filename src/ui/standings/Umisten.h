#pragma once
// A team's placings over the seasons of its competition (or of every league), or the winner of
// every season: gathered into UMISTENI.DB, shown in a chosen order, totalled, the best place
// and play-off result marked, and drawn on a scale of the competitions' levels.
#include "domain/standings/Umisten.h"
#include "platform/db/Query.h"
#include "platform/ui/TForm.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class DataGrid;

inline constexpr int UmisteniFormNumber = 28;

// Totals of the listed rows and the counts of the play-off results.
struct TUmist {
    int Zapasu = 0, Vyher = 0, Remiz = 0, Proher = 0, Bodu = 0;
    int Vitez = 0, Finale = 0, Semifinale = 0, Ctvrtfinale = 0, Osmifinale = 0, Kolo4 = 0, Kolo3 = 0, Kolo2 = 0,
        Kolo1 = 0, Predkolo = 0;
};

class TUmisteni : public TForm {
    Q_OBJECT
public:
    explicit TUmisteni(QWidget* parent = nullptr);
    ~TUmisteni() override;

    void FormActivate() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    void NaplnTymyUmisteni();
    void SestavUmisteni();
    void UkazUmisteni();
    QString NazevSezony(int Kod) const;

    void CBTymChange();
    void VitezoveClick();
    void ZLigyClick();
    void PlayOffClick();
    void DatumyClick();
    void InforClick();
    void TlGrafClick();
    void Button2Click();
    QString TitulekTisku() const;

    QComboBox* CBTym = nullptr;
    QCheckBox* Vitezove = nullptr;
    QCheckBox* ZLigy = nullptr;
    QCheckBox* PlayOff = nullptr;
    QCheckBox* Datumy = nullptr;
    QComboBox* RaditPodle = nullptr;
    QCheckBox* CBOdSez = nullptr;
    QSpinBox* OdSez = nullptr;
    QGroupBox* Povrchy = nullptr;
    QListWidget* SPov = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Infor = nullptr;
    QPushButton* TlGraf = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    DataGrid* Mrizka = nullptr;
    zdb::Query Dotaz;

    TUmist Umist;
    int Nejlepsi = 9999, NejlepsiUroven = 999, NejlepsiP = 9999;
    int MinSOut = 0;
    bool JeRemiza = false, ZmenaTymu = true, Nemen = false;
    bool Tenis = false, JenPlayOffSezona = false, JenPlayOffSport = false;

private:
    int soutez() const;
    int vybranyTym() const;
    void nastavSloupce();
};

void RegisterUmisteniForm();
