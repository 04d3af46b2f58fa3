#pragma once
// The cup round window: one row per possible pair of the season's teams, a round for all of
// them and optionally the return legs; after writing it is ready for the next round.
#include "platform/ui/TForm.h"

#include <QSet>
#include <QVector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QScrollArea;
class QWidget;
class TSpinButton;
class TUkladaniZapasu;

// The round code of a round text: the stage names, else a number of 0 or more; anything
// else 0.
int KodKolaZNazvu(const QString& text);

class TFRozlosovani : public TForm {
    Q_OBJECT
public:
    // Writes through the match entry's rules (bulk mode) into its season.
    explicit TFRozlosovani(TUkladaniZapasu& ukladani, QWidget* parent = nullptr);

    double Datum = 0;       // common date of the round
    double OdvDatum = 0;    // date of the return legs
    int Kolo = 1;
    int OdvKolo = 1;
    int Interval = 7;       // days to the next round
    int PocetTymu = 0;
    int PocetZapasu = 0;

    void FormShow() override;
    void NastavDatumyPoharu();
    void VytvorRadkyPoharu();
    // Writes the rows with both teams (and their return legs) in one transaction and prepares
    // the next round. Returns the matches written.
    int VytvorKoloPoharu();
    void ObnovSeznamy();    // every list offers its own team, the free ones and the empty item

    QVector<QComboBox*> D, H;
    QVector<QDateEdit*> Dat;
    QDateEdit* DatumVse = nullptr;
    QComboBox* CBKolo = nullptr;
    QCheckBox* CBOdv = nullptr;
    QDateEdit* DatumOdv = nullptr;
    QComboBox* KoloOdv = nullptr;
    QDateEdit* DatDalsi = nullptr;
    QPushButton* BitBtn1 = nullptr;   // "Utwórz"
    QPushButton* BitBtn2 = nullptr;   // "Wstecz"
    QScrollArea* ScrollPan = nullptr;
    QComboBox* CBX = nullptr;         // every team of the season (hidden)

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    static constexpr int MaxRadku = 900;
    TUkladaniZapasu& u_;
    QSet<QComboBox*> zmenene_;   // team lists changed since they last lost the focus
    bool plnim_ = false;
};
