#pragma once
// The teams found by a typed name (several groupings hold it): the season entry window's choice.
#include "platform/ui/TForm.h"
#include "ui/teams/TeamWindows.h"

class QListWidget;
class QPushButton;

class TVyberTymy : public TForm, public TVyberTymyOkno {
    Q_OBJECT
public:
    explicit TVyberTymy(QWidget* parent = nullptr);
    void FormShow() override;
    QListWidget* Seznam = nullptr;
    QPushButton* BDodaj = nullptr;    // "&Dodaj"
    QPushButton* BNajit = nullptr;    // "&Znaleźć"
    QPushButton* BZadny = nullptr;    // "&Żaden"
};

void RegisterVyberTymy();
