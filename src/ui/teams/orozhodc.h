#pragma once
// The matches of one referee or of one delegate, with the average mark.
#include "platform/db/Query.h"
#include "platform/ui/TForm.h"
#include "ui/teams/RozhodciSpolecne.h"

class DataGrid;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

inline constexpr int ORozhodcimFormNumber = 70;

class TORozhodcim : public TForm {
    Q_OBJECT
public:
    explicit TORozhodcim(QWidget* parent = nullptr);
    ~TORozhodcim() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    // Set by the caller; the one not wanted is -10, a code nobody has.
    int KodR = -10;
    int KodD = -10;
    QString TXTR;   // the person's name: caption and bold cells

    zdb::Query TabRiz;
    QPushButton* BDruk = nullptr;        // "Druk"
    QCheckBox* CBAktivni = nullptr;      // "Tylko z aktywnej rozgrywki"
    QCheckBox* CBDelegat = nullptr;      // "Pokaż delegata"
    QCheckBox* CBOd = nullptr;           // "Od"
    QSpinBox* SERok = nullptr;           // the year of "Od"
    QRadioButton* RBDatum = nullptr;     // "Według daty"
    QRadioButton* RBZnamka = nullptr;    // "Według ocen"
    QLabel* LPrumer = nullptr;           // the average
    DataGrid* DBGrid1 = nullptr;

    void NactiZapasy();
    void BDrukClick();
    void CBDelegatClick();

    // The texts of the calculated columns of the query's current row.
    QString TextZnamky(double znamka) const;

private:
    void nastavSloupce();
    QString jmeno(int kod) const;
    TJmenaOsob rozhodci_, delegati_;
};

// Opens the window modally for a referee (kodD -10) or a delegate (kodR -10), then frees it.
void UkazORozhodcim(int kodR, int kodD);
