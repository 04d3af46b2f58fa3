#pragma once
// Deleting seasons in bulk ("Výběr soutěží k smazání", form 107): the seasons of a sport and a
// span of years on the left, the chosen ones on the right, deleted with everything that belongs
// to them and, when asked, kept out of later packs through the unpack filter. The load mode of
// an add-on data set is not built: no command of the program opens it.
#include "platform/ui/TForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

inline constexpr int InstSoutezeFormNumber = 107;

class TInstSouteze : public TForm {
    Q_OBJECT
public:
    explicit TInstSouteze(QWidget* parent = nullptr);

    void FormShow() override;

    bool Doplnit = false;   // the load mode; only the delete mode is built
    bool Vymazano = false;  // a deletion was started
    bool Zmena = false;     // a year box changed since the list was filled
    QString Adr;

    QComboBox* CBSport = nullptr;
    QSpinBox* OdRoku = nullptr;
    QSpinBox* DoRoku = nullptr;
    QLabel* LDostupne = nullptr;
    QLabel* LVybrane = nullptr;
    QListWidget* Dostupne = nullptr;
    QListWidget* Vybrane = nullptr;
    QPushButton* BVyber = nullptr;
    QPushButton* BVyberVse = nullptr;
    QPushButton* BOdeber = nullptr;
    QPushButton* BOdeberVse = nullptr;
    QPlainTextEdit* Poznamka = nullptr;
    QPushButton* BVymazat = nullptr;
    QCheckBox* CBDoFiltru = nullptr;

    void NaplnSeznam();
    void BVyberClick();
    void BVyberVseClick();
    void BOdeberClick();
    void BOdeberVseClick();
    void BVymazatClick();
    // Moves one item to the other list (double click, drag).
    void Presun(QListWidgetItem* item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void presun(QListWidget* z, QListWidget* kam, bool jenVybrane);
    void rozmisti();
};

void RegisterInstSoutezeForm();
// The main window's "delete competitions": the window in delete mode, then the program ends.
void VymazatSouteze();
