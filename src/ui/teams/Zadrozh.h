#pragma once
// The officials of one match: main referee(s), assistants, delegate and the mark.
#include "platform/ui/TForm.h"
#include "ui/teams/TeamWindows.h"

class QComboBox;
class QLabel;
class QPushButton;

class TZadaniRozhodcich : public TForm, public TZadaniRozhodcichOkno {
    Q_OBJECT
public:
    explicit TZadaniRozhodcich(QWidget* parent = nullptr);
    ~TZadaniRozhodcich() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    QLabel *LHlavni = nullptr, *LHlavni2 = nullptr, *LPrvni = nullptr, *LDruhy = nullptr;
    QLabel *LDelegat = nullptr, *LZnamka = nullptr;
    QComboBox* Hlavni = nullptr;    // "Główna"
    QComboBox* Hlavni2 = nullptr;   // "2.główne"
    QComboBox* Prvni = nullptr;     // "1.asyst"
    QComboBox* Druhy = nullptr;     // "2.asyst"
    QComboBox* CBDel = nullptr;     // "Delegat"
    QComboBox* Znamka = nullptr;    // "Ocena"
    QPushButton* BOK = nullptr;
    QPushButton* BCancel = nullptr;

    // Each person item carries the person's code as its data.
    void NaplnRozhodci(QComboBox* seznam, bool hlavni);
    void NaplnDelegaty();
    void NactiRozhodci();
    void UlozRozhodci();
    int KodRozhodciho(QComboBox* seznam);
    void BOKClick();
    void BCancelClick();

private:
    int liga() const;
};
