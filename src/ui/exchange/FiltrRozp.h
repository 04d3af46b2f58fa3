#pragma once
// TFiltrRozpakovani: edits the two unpack filter files, the exclusion list and the "only" list.
#include "platform/ui/TForm.h"

class QListWidget;
class QPushButton;
class QRadioButton;

inline constexpr int FiltrRozpakovaniFormNumber = 109;

class TFiltrRozpakovani : public TForm {
    Q_OBJECT
public:
    explicit TFiltrRozpakovani(QWidget* parent = nullptr);
    void FormShow() override;
    // Loads the chosen file into the list (edits not saved are dropped).
    void NactiSeznam();
    void ZapisClick();
    void DodajClick();
    void UsunClick();

    QListWidget* SSout = nullptr;
    QRadioButton* NeNacitat = nullptr;  // "NIE wczytuj tych dyscyplin"
    QRadioButton* Pouze = nullptr;      // "Wczytaj TYLKO te rozgrywki"
    QPushButton* BOK = nullptr;
    QPushButton* BDodaj = nullptr;
    QPushButton* BZapisat = nullptr;
    QPushButton* BUsunac = nullptr;
};

void RegisterFiltrRozpakovani();
