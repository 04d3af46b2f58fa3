#pragma once
// The match restriction dialog: a date interval and a round interval that the league table or
// the match list takes over on "Zastosuj". It stores nothing; the opener fills the boxes.
#include "platform/ui/TForm.h"
#include "ui/matches/MatchWindows.h"

class QPushButton;
class TInterval;
class TKola;

class TVyberZapasu : public TForm, public TVyberZapasuOkno {
    Q_OBJECT
public:
    explicit TVyberZapasu(QWidget* parent = nullptr);
    ~TVyberZapasu() override;

    TInterval* OmezeniDatumem() override { return OmezeniDatumemBox; }
    TKola* OmezeniKol() override { return OmezeniKolBox; }
    void Aplikuj() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void KonecClick();     // "&Zastosuj"
    void BitBtn1Click();   // "&Zamknąć"

    TInterval* OmezeniDatumemBox = nullptr;
    TKola* OmezeniKolBox = nullptr;
    QPushButton* Konec = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

void RegisterVyberZapasuForm();
