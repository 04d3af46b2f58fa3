#pragma once
// The shared progress window: a caption, two texts with their bars and an interrupt button.
// Long operations show it, call Napisy, then Hodnota after each step and stop on Preruseno.
#include "store/Progress.h"
#include "platform/ui/TForm.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TUkazPrubeh : public TForm, public IProgress {
    Q_OBJECT
public:
    explicit TUkazPrubeh(QWidget* parent = nullptr);

    void FormClose(TCloseAction& action) override;

    // Shows the window modeless; under GlobalSettings.OknaNahore it stays on top and is not
    // activated, so the window the user works in keeps the focus.
    void Show();

    void Napisy(const QString& Nadpis, const QString& S1, const QString& S2, int M1, int M2);
    void Hodnota(int H1, int H2);

    // IProgress
    void setTexts(const QString& caption, const QString& text1, const QString& text2, int max1,
                  int max2) override
    {
        Napisy(caption, text1, text2, max1, max2);
    }
    void setValues(int value1, int value2) override { Hodnota(value1, value2); }
    bool interrupted() override;

    QLabel* Napis1 = nullptr;
    QLabel* Napis2 = nullptr;
    QProgressBar* Ukaz1 = nullptr;
    QProgressBar* Ukaz2 = nullptr;
    QPushButton* Prerusit = nullptr;

    bool Preruseno = false;

protected:
    void showEvent(QShowEvent* event) override;
};

// The one instance; nullptr until ProgressWindow() first makes it.
extern TUkazPrubeh* UkazPrubeh;
// The global progress window, created on first use.
TUkazPrubeh& ProgressWindow();
