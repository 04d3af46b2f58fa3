#pragma once
// The results of the last task run (window 163, "Wyniki wyszukiwania"): the tasks that found
// matches in a box, the matches of the chosen one in a grid, and the commands that reopen the
// task's result in the offer or open a found match elsewhere.
#include "platform/ui/TForm.h"
#include "ui/filters/FilterWindows.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class StringGrid;

class TFZUkolu : public TForm, public TZUkoluOkno {
    Q_OBJECT
public:
    explicit TFZUkolu(QWidget* parent = nullptr);
    ~TFZUkolu() override;

    // TZUkoluOkno
    void Vyprazdni() override;
    void Pridej(const QString& Text, int KodUkol) override;
    void Ukaz(bool Rozbalit) override;
    bool VNabidce() const override;
    QList<int> KodyUkolu() const override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void CBUkolChange();
    void NactiUkol(int Kod);
    void BFiltrClick();
    void BPrehledClick();
    void BitBtn4Click();  // "Oferta"
    void BHledaniClick();
    void BKursyClick();
    void BitBtn2Click();  // "Typy"
    void BKancelarClick();

    // The tasks of the box that found match `KodZapasu` (the offer's hint asks while CBNabidka is ticked).
    QStringList UkolyZapasu(int KodZapasu) const;

    QComboBox* CBUkol = nullptr;
    StringGrid* Zobraz = nullptr;
    QCheckBox* CBNabidka = nullptr;
    QPushButton *BFiltr = nullptr, *BPrehled = nullptr, *BitBtn4 = nullptr, *BHledani = nullptr;
    QPushButton *BKursy = nullptr, *BitBtn2 = nullptr, *BKancelar = nullptr;

private:
    int kodUkolu() const;
    // The filter editor with the current task's filter loaded; nullptr without a task or editor.
    TFiltrZapasuOkno* editorSFiltremUkolu();
    int kodZapasu() const;
};

void RegisterZUkolu();
