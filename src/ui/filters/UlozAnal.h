#pragma once
// The saved analyses (window 150, "Analizy"): the list of frozen offer runs with save, activate,
// most frequent and the deletes; and the grid of the most frequent matches (TFZFiltru), made
// at start and kept. Both reach the offer window through TNabidkaAnalyzy.
#include "domain/filters/UlozAnal.h"
#include "domain/filters/VsechFiltry.h"
#include "platform/ui/TForm.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class DataGrid;
class QLabel;
class QPushButton;
class QSpinBox;
namespace zdb {
class Query;
}
namespace zui {
class DataSource;
class DBNavigator;
}

inline constexpr int UlozeneAnalyzyFormNumber = 150;

// The offer window (22) and its filter as the saved analyses, the batch run and the task
// results drive them.
class TNabidkaAnalyzy : public TNabidkaFiltru {
public:
    QString SeznamSoutezi() const override { return Souteze(false); }
    virtual QString Filtr() const = 0;                     // the applied filter's name; empty when not applied
    virtual QString Souteze(bool jenPouzity) const = 0;    // the competition list's caption
    virtual QVariant TypK() const = 0;                     // the odds kind chosen
    virtual void NastavObdobi(double od, double doDne) = 0;
    // The filter `nazev` (without ".flt") loaded when its file is there; true when it was.
    virtual bool NahrajFiltr(const QString& nazev) = 0;
    virtual void VyberSeznam(const QString& nazev) = 0;   // put on the list button and read
    virtual void VyberTypK(int typK) = 0;                 // an unknown kind leaves the box
    virtual void PouzitFiltr(bool pouzit) = 0;
    // The filter applied to the offer's current rows, without a new analysis.
    virtual int PouzijNaRadky() = 0;
    // VybranaAnalyza := kod; the query reopened, the odds columns refreshed, the window shown.
    virtual void Zobraz(int kod) = 0;
    virtual void SloupceVka(bool ukazat) { (void)ukazat; }  // the columns "cm D" and "cm H"
};
// The offer window's adapter; nullptr while window 22 is not registered.
std::unique_ptr<TNabidkaAnalyzy> NabidkaAnalyzy();
// Tests put a double here.
inline std::function<std::unique_ptr<TNabidkaAnalyzy>()> VytvorNabidkuAnalyzy;

// An analysis reopened in the offer: its rows in place of the offer's, its range, filter,
// list, the odds kind when `typK`; returns whether a row has VkaD or VkaH above 0.
bool OtevriAnalyzu(TNabidkaAnalyzy& nabidka, const TZaznamAnalyzy& a, bool typK);

class TFZFiltru;

class TFUlozeneAnalyzy : public TForm {
    Q_OBJECT
public:
    explicit TFUlozeneAnalyzy(QWidget* parent = nullptr);
    ~TFUlozeneAnalyzy() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    void BUlozitClick();
    void BaktClick();
    void BSmazatClick();
    void BitBtn1Click();
    void BSmazVseClick();
    void BOznacitClick();
    void BNejcastejiClick();

    // The restriction of the last most-frequent query: its lines and the codes chosen.
    QStringList S;
    int PocetS = 1;
    QList<int> VybraneKody;

    DataGrid* Mrizka = nullptr;
    zui::DataSource* DSUlozene = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    QPushButton *BUlozit = nullptr, *Bakt = nullptr, *BOznacit = nullptr, *BNejcasteji = nullptr;
    QPushButton *BSmazat = nullptr, *BSmazVse = nullptr, *BitBtn1 = nullptr;
    QSpinBox* EStarsi = nullptr;

private:
    int kodAktualni() const;
    void obnov();
};

class TFZFiltru : public TForm {
    Q_OBJECT
public:
    explicit TFZFiltru(QWidget* parent = nullptr);
    ~TFZFiltru() override;

    // The query for the range and the analyses chosen (none: all), opened and shown.
    void Zobraz(double od, double doDne, const QList<int>& kody);
    // The hint of the current row: the competition, then the analyses that found the match.
    QString Napoveda() const;
    void BitBtn1Click();  // "Do typów"
    void FormClose(TCloseAction& action) override;

    std::unique_ptr<zdb::Query> Q;
    DataGrid* Mrizka = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

private:
    QList<int> kody_;
};
// The window made at start and kept.
TFZFiltru& ZFiltru();

void RegisterUlozAnal();
