#pragma once
// The search tasks (window 164, "Szukaj w ofercie"): the table Ukol shown as a column of
// 45-pixel panels, one task each, with the filter, competition list, odds kind and bookmaker
// chosen by clicking their texts; the group restriction, the totals of the active tasks'
// weights, the mark commands, and the runs through the main window's task runner.
#include "platform/ui/TForm.h"
#include "ui/filters/FilterWindows.h"

#include <QList>
#include <QStringList>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
namespace zdb {
class Table;
}
namespace zui {
class DataSource;
class DBNavigator;
}

// One task as a panel shows it.
struct TUkolPanelu {
    int KodUkol = 0;
    QString ID, Filtr, Souteze, TXTTyp, TXTKancelar;
    int TypK = 1, Kancelar = 0;
    bool Chci = false, SKursy = false;
};

class TFUkoly : public TForm, public TUkolyOkno {
    Q_OBJECT
public:
    static constexpr int VyskaPanelu = 45;

    explicit TFUkoly(QWidget* parent = nullptr);
    ~TFUkoly() override;

    // TUkolyOkno
    TVyberUkolu Vyber() const override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    void CBSkupinyClick();
    void VyberSkupinu(const QString& nazev);  // an item of MSkupiny
    void VyberFiltr(const QString& nazev);     // an item of MFiltry
    void VyberSouteze();                       // DBText2
    void VyberTypK();                          // DBText3
    void VyberKancelar();                      // DBText4
    void NovyUkol();                           // the navigator's insert
    void OznaczonyClick();
    void VszClick();
    // The mark commands: every shown task's Chci set by `chci`.
    void Oznac(const std::function<bool(const TUkolPanelu&)>& chci);
    void Soucty();
    void Zobraz();  // panels refilled from the table

    // The tasks shown (after the group restriction) and the current one.
    QList<TUkolPanelu> Ukoly;
    int Aktualni = -1;
    const TUkolPanelu* AktualniUkol() const;
    bool JdiNa(int KodUkol);

    QStringList LFiltry;  // the group's filters
    // Where the runs go; the main window's task runner unless a test sets another.
    std::function<void(int)> Spust;

    QWidget* DBG = nullptr;
    zui::DataSource* DSUkol = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    QPushButton *BOznaczony = nullptr, *BWsz = nullptr, *BGrupy = nullptr;
    QToolButton *BMenu = nullptr, *BSkupiny = nullptr;
    QMenu *M = nullptr, *MSkupiny = nullptr, *MFiltry = nullptr;
    QLabel *LCelkem = nullptr, *LVaha = nullptr;
    QCheckBox* CBSkupiny = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Panel {
        QFrame* ram = nullptr;
        QLineEdit* ID = nullptr;
        QLabel *DBText1 = nullptr, *DBText2 = nullptr, *DBText3 = nullptr, *DBText4 = nullptr;
        QCheckBox *Chci = nullptr, *SKursy = nullptr;
    };
    void postavPanely();
    void naplnMFiltry(const QStringList& nazvy);
    void naplnMSkupiny();
    void nactiUkoly();
    void nastavFiltrTabulky();
    bool uloz(const std::function<void(zdb::Table&)>& zmena);
    void vyberPanel(int i);
    QList<Panel> panely_;
    int horni_ = 0;
    bool plnim_ = false;
};

// The main window's task runner, set at start (-1: every active task).
inline std::function<void(int)> SpustHledani;

void RegisterUkoly();
