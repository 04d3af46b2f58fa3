#pragma once
// The web tips of one match (TFWebTipy, "FWebTipy", number 157): a small tool window kept on top
// with one line per outcome the tips service's users chose (count, share, current odds) and
// under each outcome the tipsters with their strength and comment.
#include "platform/ui/TForm.h"
#include "ui/exchange/ExchangeWindows.h"

#include <QString>

class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The share of `count` in `sum` in per cent, rounded to the nearest, halves to even.
int WebTipPodil(int count, int sum);
// The line of an outcome: label, count, share and the odds when above 0.5.
QString WebTipVysledek(const QString& tip, int count, int sum, double odds);
// The line of a tipster: nickname, strength part and comment part.
QString WebTipTipujici(const QString& nick, int hodn, const QString& koment);
// The order of two outcome lines: negative when `a` comes first.
int WebTipPorovnej(const QString& a, const QString& b);

class TFWebTipy : public TForm, public TWebTipyOkno {
    Q_OBJECT
public:
    explicit TFWebTipy(QWidget* parent = nullptr);
    ~TFWebTipy() override;

    void Zobraz(int Zapas) override;
    void BTipujiciClick();
    void BSledovaniClick();
    void SpeedButton1Click();
    void SPrijateDblClick(QTreeWidgetItem* item);

    int KodZapasu = 0;
    QTreeWidget* SPrijate = nullptr;
    QToolButton* BTipujici = nullptr;   // "Pokaż typerów"
    QToolButton* BSledovani = nullptr;  // "Tylko ulubieni"
    QPushButton* SpeedButton1 = nullptr;  // "Update"

protected:
    void FormClose(TCloseAction& action) override;
};

void RegisterWebTipy();
