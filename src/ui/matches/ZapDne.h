#pragma once
// Two small windows over single matches: the coming matches with fresh special odds of the
// current bookmaker, and the free-text note of one match.
#include "store/PackedFields.h"
#include "platform/ui/TForm.h"

class QPlainTextEdit;
class QPushButton;
class StringGrid;

inline constexpr int ZapDneFormNumber = 133;

class TFZapDne : public TForm {
    Q_OBJECT
public:
    explicit TFZapDne(QWidget* parent = nullptr);
    ~TFZapDne() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    // Fills the list from the special odds of the last six days (one statement).
    void NactiZapasyDne();
    void SeznamKDblClick();

    StringGrid* SeznamK = nullptr;
};

class TFZapPozn : public TForm {
    Q_OBJECT
public:
    explicit TFZapPozn(QWidget* parent = nullptr);
    ~TFZapPozn() override;

    // Shows the note of the match; a match in neither match table closes the window.
    void UkazPoznamku(int Zapas);
    void BitBtn1Click();   // save and close
    void BitBtn2Click();   // close

    int MamZapas = 0;
    TVyslTenis VyslTenis;
    int Misto = 0;
    QPlainTextEdit* M = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

private:
    bool najdi(int Zapas);
};

// The notes window lives for the whole run (made at start).
extern TFZapPozn* FZapPozn;

void RegisterZapDneForm();
