#pragma once
// The table of a series of events (a race series, a tour, a meeting): the points of every
// event summed per participant or per stable, optionally for one discipline, or the podium of
// every event. Match-based events get their final rankings from their tables first.
#include "domain/standings/TabSerialu.h"
#include "platform/ui/TForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class StringGrid;

inline constexpr int TabSerialuFormNumber = 123;

class TFTabSerialu : public TForm {
    Q_OBJECT
    Q_PROPERTY(int TedSoutez MEMBER TedSoutez)
public:
    explicit TFTabSerialu(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void NaplnSerialy();
    void NaplnDiscipliny();
    // Rebuilds the rankings of the series' match-based events (one transaction).
    void ObnovPoradiZapasu();
    // The classification statement and its values for the chosen series and discipline.
    QString SqlKlasifikace(QVariantList& Hodnoty) const;
    void Skalkul();
    void UkazViteze();
    void BitBtn2Click();
    void MrizDblClick(StringGrid* Mriz, int Radek);

    int Serial() const;
    int Disciplina() const;

    int TedSoutez = 0;  // the season the window was opened for (0: the main window's)
    int MinSout = -1;

    QComboBox* CBSerial = nullptr;
    QComboBox* Discipliny = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QTabWidget* Stranky = nullptr;
    StringGrid* MPor = nullptr;
    StringGrid* MVit = nullptr;
    QSpinBox* Kolik = nullptr;
    QCheckBox* CBStaje = nullptr;

private:
    int soutez() const;
    TVolbySerialu volby() const;
    bool nemen_ = false;
};

void RegisterTabSerialuForm();
