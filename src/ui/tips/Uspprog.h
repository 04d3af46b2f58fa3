#pragma once
// The window TUspesnostPrognoz that shows the success of predictions and tips over the offer
// window's shown matches, and the counters of the program's statistics pass.
#include "domain/tips/Uspprog.h"
#include "platform/ui/TForm.h"

#include <QString>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class StringGrid;

// The statistics store of the offer window (one for the program).
extern TStatistikyNabidky StatistikyNabidky;

// ---------------------------------------------------------------- the window

inline constexpr int UspesnostPrognozFormNumber = 37;

class TUspesnostPrognoz : public TForm {
    Q_OBJECT
public:
    explicit TUspesnostPrognoz(QWidget* parent = nullptr);
    ~TUspesnostPrognoz() override;

    TDruhTabulky Druh = TDruhTabulky::PROG;
    bool TedNavrat = false, OmezeniKursy = false, JedenKurs = false;
    QString TXTKurs;

    StringGrid* Seznam = nullptr;
    QPushButton *BCasem = nullptr, *BTydny = nullptr, *BitBtn1 = nullptr, *Button1 = nullptr, *BGraf = nullptr;
    QComboBox *CBNavr = nullptr, *CBTipy = nullptr, *CBPodleKursu = nullptr;
    QCheckBox* CBAbsolutne = nullptr;
    QMenu* MKur = nullptr;

    // Display methods (the offer window calls them after its statistics pass).
    void ZobrazPrognozy();
    void ZobrazProgVysl();
    void ZobrazVysleKurzy();
    void ZobrazMojeKurzy();
    void ZobrazUzKurzy();
    void ZobrazDatumyP();
    void ZobrazVysledkyD();
    void ZobrazNavratnost();
    void ZobrazNavratnostKousek(const QString& TXT, int JakyKurs);

    // Handlers, public so that tests drive them as the controls do.
    void CBPodleKursuChange();
    void CBAbsolutneClick();
    void CBNavrChange();
    void Zmnitkrokkursu1Click();
    void Button1Click();
    void BGrafClick();
    void SeznamDblClick(int sloupec, int radek);
    void BCasemClick(bool mesice);
    void SeradPodle(int sloupec);
    QString SeznamGridHint(int sloupec, int radek) const;
    bool JeTucna(int sloupec, int radek) const;
    // The bucket stored with a row (-1: none).
    int ObjektRadku(int radek) const;

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    void zobraz(const TTabulkaUspesnosti& t);
    void velikostSloupcu();
    TZdrojTipu zdroj() const;
    TMiraNavratnosti mira() const;
    void ulozVolby() const;
    void nactiVolby();
    bool pevnyPravy_ = true, paticka_ = false;
    QStringList hlavicka_;
};

// The window of the last command and the period breakdown (the two form variables).
extern TUspesnostPrognoz* UspesnostPrognoz;
extern TUspesnostPrognoz* UspesnostPrognozObdobi;
// A new success window for a command of the offer window (registry 37 marked).
TUspesnostPrognoz* VytvorUspesnostPrognoz();
void RegisterUspesnostPrognozForm();
