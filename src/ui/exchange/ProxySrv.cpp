/*
 * Shows the proxy settings for editing and leaves reading the result to the caller. The
 * constructor builds the controls, keeps copies of the settings and the address, and fills the
 * controls through FormShow, so they hold their values before the window is shown. Nothing typed
 * goes back into nastaveni_: the controls themselves are the result.
 */
#include "ui/exchange/ProxySrv.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TProxy::TProxy(const TNastaveniProxy& nastaveni, const QString& url, QWidget* parent)
    : TForm(parent), nastaveni_(nastaveni), url_(url)
{
    setObjectName(QStringLiteral("Proxy"));
    setCaption(QStringLiteral("Ustaw serwer proxy"));
    auto* box = new QVBoxLayout(this);
    Pouzit = new QCheckBox(QStringLiteral("Dla podłączenia Internetu użyj serwera proxy"), this);
    Pouzit->setObjectName(QStringLiteral("Pouzit"));
    box->addWidget(Pouzit);
    auto* g = new QGridLayout;
    auto pole = [&](QLabel*& l, QLineEdit*& e, const char* jmeno, const QString& text, int radek) {
        l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("L") + QString::fromLatin1(jmeno));
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(jmeno));
        l->setBuddy(e);
        g->addWidget(l, radek, 0);
        g->addWidget(e, radek, 1);
    };
    pole(TXTServer, Server, "Server", QStringLiteral("Server"), 0);
    // The helper has just named this label "LServer"; it and the port label are renamed to match
    // their members.
    TXTServer->setObjectName(QStringLiteral("TXTServer"));
    pole(TXTPort, Port, "Port", QStringLiteral("Port"), 1);
    TXTPort->setObjectName(QStringLiteral("TXTPort"));
    Port->setText(QStringLiteral("80"));
    pole(LPxUserName, PxUserName, "PxUserName", QStringLiteral("Username"), 2);
    pole(LPxPassword, PxPassword, "PxPassword", QStringLiteral("Password"), 3);
    PxPassword->setEchoMode(QLineEdit::Password);
    pole(LURL, URL, "URL", QStringLiteral("URL"), 4);
    // The address row is filled like the others but stays hidden, so the address can still be read
    // from URL.
    LURL->hide();
    URL->hide();
    box->addLayout(g);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    box->addWidget(Button1, 0, Qt::AlignRight);
    setButtonModalResult(Button1, mrOk);
    connect(Pouzit, &QCheckBox::toggled, this, &TProxy::PouzitClick);
    resize(380, 220);
    FormCreate();
    FormShow();
}

// Writes the settings kept since construction, so a repeated call discards what was typed.
// PouzitClick is called directly because setChecked emits no toggled signal when the box already
// has that state.
void TProxy::FormShow()
{
    URL->setText(url_);
    Pouzit->setChecked(nastaveni_.Pouzit);
    Server->setText(nastaveni_.Host);
    Port->setText(QString::number(nastaveni_.Port));
    PxUserName->setText(nastaveni_.UserName);
    PxPassword->setText(nastaveni_.Password);
    PouzitClick();
}

void TProxy::PouzitClick()
{
    const bool on = Pouzit->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Server), static_cast<QWidget*>(Port), static_cast<QWidget*>(TXTServer),
                       static_cast<QWidget*>(TXTPort), static_cast<QWidget*>(PxUserName), static_cast<QWidget*>(PxPassword),
                       static_cast<QWidget*>(LPxUserName), static_cast<QWidget*>(LPxPassword)})
        w->setEnabled(on);
}
