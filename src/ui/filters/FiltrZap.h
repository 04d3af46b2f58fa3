#pragma once
// The match filter editor: the filter menu grouped by filter groups, the criterion pages bound
// to the active filter model, applying the filter to the offer, saving and deleting filters and
// storing what an applied filter achieved. Made once under its registry number and kept;
// closing only hides it, and it works unshown (task runs).
#include "platform/ui/TForm.h"
#include "ui/filters/FilterWindows.h"

#include <QStringList>

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;
class TFiltrZapStranky;
class TTipyNaVikendOkno;

// A namespace of its own: the tipping window's match filter values are a TFiltrZapasu too.
namespace filtry {

class TFiltrZapasu final : public TForm, public TFiltrZapasuOkno {
    Q_OBJECT
public:
    explicit TFiltrZapasu(QWidget* parent = nullptr);
    ~TFiltrZapasu() override;

    // The section other windows use.
    bool Viditelny() const override { return isVisible(); }
    int Pouzij() override;
    void Nahraj(const QString& Co) override;
    void NactiFiltry() override;
    void UlozVyslFiltru() override;

    int NactiSoubor(const QString& TXT);  // Nahraj, and the save dialog's name preset; 1
    void FiltrClick(QAction* Polozka);
    void SmazFiltr(int Kod);              // the statistics rows of a filter code
    void ZobrazNazevFiltru();
    void PovolTenis();
    void ZvyrazniZalozky();
    QString JakyFiltr() const { return ActiveFilter().JakyFiltr; }

    // The tool bar.
    void ToolButton1Click();  // "Użyj"
    void ToolButton5Click();  // "Podsum."
    void ToolButton2Click();  // "Wsz."
    void ToolButton4Click();  // "Zapisać"
    void ToolButton7Click();  // "Usuń"
    void ToolButton6Click();  // "Pomoc"
    void ToolButton3Click();  // "Przegląd"

    QToolButton* BFiltr = nullptr;
    QMenu* MFiltry = nullptr;
    TFiltrZapStranky* Stranky = nullptr;
    QTabWidget* PC = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton *ToolButton1 = nullptr, *ToolButton5 = nullptr, *ToolButton2 = nullptr, *ToolButton4 = nullptr,
                *ToolButton7 = nullptr, *ToolButton6 = nullptr, *ToolButton3 = nullptr;
    // The hidden sorted lists (letter case ignored): filters outside every group, the groups,
    // the names of one group while the menu is built.
    QStringList LVsechnyF, LSkupinyF, LTedSkupina;
    QString UlozitSoubor;  // the save dialog Ulozit's file name
    bool Zmenseno = false;

    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(TCloseAction& action) override;

private:
    TTipyNaVikendOkno* nabidka() const;
    QString slozka() const;
    void obsluhaOffer(const TFilterReaction& r);
    void ulozVysledkyKdyzTreba();
};

}  // namespace filtry

// Registers the editor's factory under its registry number.
void RegisterFiltrZapasu();
