#pragma once
// The cancel box: a small borderless box on top with one button. Printing shows it while a
// paper job runs; other long runs show it the same way and read Zruseno between steps.
#include "store/Progress.h"
#include "platform/ui/TForm.h"

class QLabel;
class QPushButton;

class TZrusit : public TForm, public IProgress {
    Q_OBJECT
public:
    explicit TZrusit(QWidget* parent = nullptr);

    void FormShow() override;
    void FormActivate() override;

    // Shows the box modeless with the button's caption and the text, Zruseno cleared.
    void Ukaz(const QString& tlacitko, const QString& napis);
    void TlacitkoClick();

    // IProgress: the text goes into the box; the bars are not shown.
    void setTexts(const QString& caption, const QString& text1, const QString& text2, int max1,
                  int max2) override;
    void setValues(int value1, int value2) override {}
    bool interrupted() override;

    QLabel* Napis = nullptr;
    QPushButton* Tlacitko = nullptr;
    QLabel* Ted = nullptr;

    bool Zruseno = false;
    bool ZrusitStahovani = false;

private:
    void placeOnTop();
};

// The one instance; nullptr until CancelBox() first makes it.
extern TZrusit* Zrusit;
TZrusit& CancelBox();
