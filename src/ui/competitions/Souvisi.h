#pragma once
// Competition filters: named sets of related competitions of one sport.
#include "platform/db/Query.h"
#include "platform/ui/TForm.h"

#include <QList>

class DataGrid;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

inline constexpr int SouvisiFormNumber = 116;

class TFSouvisi : public TForm {
    Q_OBJECT
public:
    explicit TFSouvisi(QWidget* parent = nullptr);
    ~TFSouvisi() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    bool NeEditZ = false;

    zdb::Query QPodobn;
    QComboBox* CBSport = nullptr;
    QComboBox* CBVybr = nullptr;          // filters: +code shown, -code hidden
    QPushButton* BNovy = nullptr;         // "+"
    QPushButton* BEdit = nullptr;         // "E"
    QPushButton* BSmazat = nullptr;       // "-"
    QCheckBox* CBZobrazit = nullptr;      // "Pokaż"
    QListWidget* SeznSout = nullptr;      // "Dostępne rozgrywki"
    DataGrid* Cleny = nullptr;            // "Wybrane zawody"
    QPushButton* BPridej = nullptr;       // the add arrow
    QPushButton* BOdeber = nullptr;       // the remove arrow
    QCheckBox* PodleLig = nullptr;        // "Według lig"

    int Sport() const;
    int Filtr() const;                    // the chosen filter's code, 0 none
    void NaplnFiltry();
    void ZobrazClenyFiltru();
    void NaplnDostupne();
    void PridejDoFiltru();
    // Removes the given member records (all when empty and `vse`).
    void OdeberZFiltru(bool vse = false);
    void BNovyClick();
    void BEditClick();
    void BSmazatClick();
    void CBZobrazitClick();
};

void RegisterSouvisi();
