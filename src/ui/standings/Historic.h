#pragma once
// The all-time table of a competition: the stored final tables of its seasons summed per team
// into Historie.db (total, home, away) and shown in a chosen order. Seasons without a stored
// table are computed and stored on the way, on buffers of the build's own, so the main
// window's season stays as it is.
#include "platform/db/Query.h"
#include "platform/ui/TForm.h"

#include <array>
#include <cstdint>

class IProgress;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class DataGrid;
namespace zdb {
class Database;
}

inline constexpr int HistorickaTabulkaFormNumber = 27;

// One team while the seasons are summed; 100 chains by team code.
struct TTymVHistorii {
    // Per block (total, home, away), in this order.
    enum { Dali, Dostali, Nepouzito, Zapasu, Bodu, Vyher, Remiz, Proher, VyherP, ProherP, Pocet };
    int Bil[3][Pocet] = {};
    int ZeSeskupeni = 0;
    int Kod = 0;
    QString Tym;
    TTymVHistorii* Dalsi = nullptr;
};

// Which seasons the build takes: those of the league, unless Vsechny only of the competition
// series Sout, of one surface (tennis, -1 all), within the years when OmezRoky.
struct TVolbyHistorie {
    int Liga = 0, Sout = 0;
    bool Vsechny = false;
    int Povrch = -1;
    bool OmezRoky = false;
    int OdRoku = 2000, DoRoku = 2010;
    bool HistPlay = false;  // seasons computed anew count their play-off
};

struct TVysledekHistorie {
    int Sezon = 0;             // seasons taken
    int Spocteno = 0;          // of them computed and stored on the way
    int Zastaralych = 0;       // stored tables found lacking a team, marked for recomputing
    int MinRok = 2100, MaxRok = 1800;
    bool Preruseno = false;
};

// Rebuilds Historie.db; the rows gathered before a cancel are written all the same.
TVysledekHistorie SpoctiHistorii(zdb::Database& db, const TVolbyHistorie& V, IProgress& progress);

// Success in per cent of a block: wins (also after extra time) and half the draws, rounded
// half to even; 0 without matches.
int UspesnostHistorie(int Zapasu, int Vyher, int VyherP, int Remiz);

// Marks the stored tables of seasons with a play-off (not play-off-only) as not computed.
void ZneplatniSezonySPlayOff(zdb::Database& db);

class THistorickaTabulka : public TForm {
    Q_OBJECT
public:
    explicit THistorickaTabulka(QWidget* parent = nullptr);
    ~THistorickaTabulka() override;

    void FormActivate() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    void SpoctiHistorickouTabulku();
    void UkazHistorickouTabulku();
    void NactiSeskupeniHistorie();
    void RaditPodleChange();
    void ZLigyClick();
    void OmezClick();
    void BitBtn2Click();
    void CBPlayOffClick();
    void SeskupeniClick();
    void BitBtn1Click();
    // The print header for the chosen order, block and surface.
    QString TitulekTisku() const;

    QComboBox* RaditPodle = nullptr;
    QComboBox* Pocitat = nullptr;
    QCheckBox* ZLigy = nullptr;
    QLabel* LPovrchy = nullptr;
    QComboBox* Povrchy = nullptr;
    QGroupBox* ORoky = nullptr;
    QCheckBox* Omez = nullptr;
    QSpinBox* OdRoku = nullptr;
    QSpinBox* DoRoku = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QCheckBox* CBPlayOff = nullptr;
    QCheckBox* Seskupeni = nullptr;
    QComboBox* Seskup = nullptr;
    QPushButton* BitBtn1 = nullptr;
    DataGrid* Mrizka = nullptr;
    zdb::Query Dotaz;

    bool Prodlouzeni = false, Prostredi = false, Remiza = false, Neukazuj = false;
    bool ZmenaOd = false, ZmenaDo = false;
    bool Tenis = false;
    // The progress of the build; unset: the cancel box.
    IProgress* Prubeh = nullptr;
    TVysledekHistorie Posledni;

private:
    int soutez() const;
    TVolbyHistorie volby() const;
    void nastavSloupce();
    void ulozVolby() const;
};

void RegisterHistorickaTabulkaForm();
// The competition name of the last build (cleared when the program ends).
void ZapomenPosledniHistorii();
