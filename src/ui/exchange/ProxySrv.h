#pragma once
// TProxy: the proxy server dialog of the download window.
#include "domain/exchange/IntAkt.h"
#include "platform/ui/TForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TProxy : public TForm {
    Q_OBJECT
public:
    // Shows `nastaveni` and the service address `url`; the caller reads the controls afterwards.
    TProxy(const TNastaveniProxy& nastaveni, const QString& url, QWidget* parent = nullptr);
    void FormShow() override;
    void PouzitClick();

    QCheckBox* Pouzit = nullptr;
    QLabel* TXTServer = nullptr;
    QLineEdit* Server = nullptr;
    QLabel* TXTPort = nullptr;
    QLineEdit* Port = nullptr;
    QLabel* LPxUserName = nullptr;
    QLineEdit* PxUserName = nullptr;
    QLabel* LPxPassword = nullptr;
    QLineEdit* PxPassword = nullptr;
    QLabel* LURL = nullptr;
    QLineEdit* URL = nullptr;
    QPushButton* Button1 = nullptr;

private:
    TNastaveniProxy nastaveni_;
    QString url_;
};
