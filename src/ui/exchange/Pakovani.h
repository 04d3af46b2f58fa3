#pragma once
// TPakovaniS: the pack window. Unpack mode lists the competitions of an unpacked pack (its ranking
// ladders after them), pack mode the local seasons; the user moves them between "available" and
// "selected" and starts the run.
#include "domain/exchange/Pakovani.h"
#include "platform/ui/TForm.h"
#include "ui/exchange/ExchangeWindows.h"

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QWidget;
class TInterval;
class TDataPakovani;

class TPakovaniS : public TForm, public TPakovaniOkno {
    Q_OBJECT
public:
    explicit TPakovaniS(QWidget* parent = nullptr);
    ~TPakovaniS() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // Prepares the window and lists the competitions of the current mode.
    void Aktivuj();
    void Vypis();  // lists again
    // Moving entries between the lists.
    void PridejClick();     // ">"
    void PridejVseClick();  // ">>"
    void OdeberClick();     // "<"
    void OdeberVseClick();  // "<<"
    void SpakujClick();
    void TlacitkoClick();   // stop
    // The unpack run over the chosen competitions of the pack; its questions through the
    // identify-or-add dialog and the identification window.
    void SpustRozpakovani(const QList<TPolozkaSeznamu>& vybrane);
    // The pack run: the selected seasons packed and written to a .vys or .vsl the user names.
    void SpustZapakovani(const QList<TPolozkaSeznamu>& Souteze);
    void OtevriZapakovani(const QList<int>& Souteze = {}, bool Zebricky = false) override;
    // The chosen ladder snapshots packed and written to a .vys or .vsl the user names.
    void ZapakujSnimky(const QList<int>& Serie) override;
    // Loads the tennis players' details of a .ten archive; the number of players loaded, or -1
    // when the file is refused (the reason is shown).
    int NactiDatTen(const QString& Soubor);
    // The selected entries, in list order.
    QList<TPolozkaSeznamu> Vybrane() const;
    TDataPakovani& Data();

    // Mode and state (set by the unpack driver).
    bool Zapakovat = false;
    bool Poprve = true;
    bool MamActivate = true;
    bool Bezim = false;
    bool UkazujuZrusit = false;
    bool ChciDal = false;
    bool PridatVseNove = true, NechatZapasy = false, NechatKurzy = false, NechatSestavy = false;
    bool JsouTamHraci = false;
    double O_OdDat = 0, O_DoDat = 0;
    QString O_Soubor, TedSoubor;
    bool Prerusit = false;
    bool Rozbaleno = false;  // the last unpack run ended whole: not stopped, nothing failed
    bool MuzuNove = false, STip = false;
    int PocNov = 0, PrvniKod = 0, POsledniKod = 0;
    bool ZapKursy = true;
    std::map<int, int> SeznKancl;  // local bookmaker by pack bookmaker code
    double Rozdil = 0;             // one minute
    QString TedCas;                // "hh_mm" of creation
    QStringList LFiltr, LFiltrPouze;
    QStringList KodyNemam;  // codes missing locally (the update client clears it)
    int NovyKodLigy = 0;    // the league an incoming competition is placed in

    // The runs behind the start button (unpacking, packing); the button is enabled only when the
    // current mode's run is there.
    std::function<void(TPakovaniS&, const QList<TPolozkaSeznamu>&)> BehRozpakovani, BehZapakovani;

    QComboBox* CBSport = nullptr;
    QSpinBox* OdRoku = nullptr;
    QSpinBox* DoRoku = nullptr;
    TInterval* Interval = nullptr;
    QListWidget* DostSout = nullptr;
    QListWidget* VybrSout = nullptr;
    QLabel* LDost = nullptr;
    QLabel* LVybr = nullptr;
    QPushButton* BPridej = nullptr;
    QPushButton* BPridejVse = nullptr;
    QPushButton* BOdeber = nullptr;
    QPushButton* BOdeberVse = nullptr;
    QCheckBox* IHrace = nullptr;
    QCheckBox* CBZebricky = nullptr;
    QWidget* InfoPakovani = nullptr;
    QLabel* LInfo = nullptr;
    QProgressBar* Prubeh = nullptr;
    QPushButton* Tlacitko = nullptr;
    QPushButton* Spakuj = nullptr;
    QPushButton* BPomoc = nullptr;
    QPushButton* BZpet = nullptr;

private:
    void ObnovTlacitka();
    void Presun(QListWidget* z, QListWidget* kam, bool vse);
    TVyberSeznamu Vyber() const;
    bool zmenaRoku_ = false;
    bool plnim_ = false;
};

void RegisterPakovaniS();
