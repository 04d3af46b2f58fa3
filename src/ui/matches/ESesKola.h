#pragma once
// The editor of a round's team: the season's players on the left, the ordered line-up with
// gaps on the right; moved by double click, Enter or dragging, saved to SestKola.db.
#include "platform/ui/TForm.h"

#include <QHash>
#include <QString>

class QListWidget;
class QListWidgetItem;
class QPushButton;

inline constexpr int ESestavaKolaFormNumber = 71;

class TESestavaKola : public TForm {
    Q_OBJECT
public:
    explicit TESestavaKola(QWidget* parent = nullptr);
    ~TESestavaKola() override;

    void FormShow() override;

    int Soutez = 0, Kolo = 0;
    double Datum = 0;
    bool Ulozeno = false;

    void Nacti();                            // both lists
    void DostHraciVyber(int radek);          // double click / Enter: to the end of the line-up
    void VybrHraciVyber(int radek);          // double click / Enter: out of the line-up
    void PretahniDoSestavy(int z, int pred); // dragged in before row `pred` (-1: at the end)
    void PretahniVSestave(int z, int na);    // moved within the line-up (-1: to the end)
    void PridejMezeru();                     // ">" and the space bar
    void ZapisClick();                       // "Zapisać": saves, closes
    void ZpetClick();                        // "Wstecz"

    QListWidget* DostHraci = nullptr;   // the season's players, sorted
    QListWidget* VybrHraci = nullptr;   // the line-up
    QPushButton* BMezera = nullptr;     // ">"
    QPushButton* BZapis = nullptr;      // "Zapisać"
    QPushButton* BZpet = nullptr;       // "Wstecz"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pridejDostupneho(const QString& text, int kod);
    QHash<int, QString> dostupni_;   // every current player of the season's teams: his item text
};
