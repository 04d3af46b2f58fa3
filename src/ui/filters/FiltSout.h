#pragma once
// The statistics of one filter (or archive) per competition and per team and venue, and the
// list of archived statistics. Both are made on demand and freed when closed.
#include "platform/ui/TForm.h"

#include <memory>

class DataGrid;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
namespace zdb {
class Query;
}

inline constexpr int FFiltSoutFormNumber = 63;
inline constexpr int ArchivFiltruFormNumber = 93;

class TFFiltSout final : public TForm {
    Q_OBJECT
public:
    explicit TFFiltSout(QWidget* parent = nullptr);
    ~TFFiltSout() override;

    int KodF = 0;  // code of the filter or archive shown (Filtry.db)
    QString TXTF;  // its name

    // The caption, and the query rebuilt for the kind and order chosen, and opened.
    void UdelejSQL();
    void DrukClick();
    void ZapisatClick();  // archives the statistics under a name
    void ArchivClick();
    void PomocClick();

    zdb::Query& QFiltSout() { return *dotaz_; }
    DataGrid* Mrizka = nullptr;
    QComboBox* Zobrazit = nullptr;
    QGroupBox* Radit = nullptr;
    QButtonGroup* RaditSkupina = nullptr;  // the radio group's items, by index
    QPushButton *BOK = nullptr, *BDruk = nullptr, *BZapisat = nullptr, *BArchiv = nullptr, *BPomoc = nullptr;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    std::unique_ptr<zdb::Query> dotaz_;
};

class TArchivFiltru final : public TForm {
    Q_OBJECT
public:
    explicit TArchivFiltru(QWidget* parent = nullptr);

    void NactiSeznam();  // the names of every archive
    void PokazClick();   // its statistics shown
    void UsunClick();    // the archive and its statistics deleted

    QListWidget* Seznam = nullptr;
    QPushButton *BOK = nullptr, *BUsun = nullptr, *BPokaz = nullptr;

    void FormClose(TCloseAction& action) override;
};

// Registers the factories of the two windows.
void RegisterFiltSout();
