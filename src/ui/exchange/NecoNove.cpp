/*
 * Shows a red notice about an update and waits for an answer, or for a countdown of Odpocet
 * seconds whose end counts as consent. Nacist drives it: it shows the window, starts the
 * one-second timer Casek and pumps events until Odpovez records an answer or the window
 * disappears. Souhlas, JeKonec and Sek carry the state between the timer, the buttons and that
 * loop. FormShow resets them, as a JeKonec left true from an earlier round would end the wait at
 * once.
 */
#include "ui/exchange/NecoNove.h"

#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFNecoNove::TFNecoNove(Session& S, QWidget* parent) : TForm(parent), S_(S)
{
    setObjectName(QStringLiteral("FNecoNove"));
    setCaption(QStringLiteral("Update"));
    setAutoFillBackground(true);
    // The selectors go by object name, so the red background and white text are lost if the name
    // set above changes.
    setStyleSheet(QStringLiteral("#FNecoNove { background-color: #c00000; } #FNecoNove QLabel { color: white; }"));
    auto* l = new QVBoxLayout(this);
    LTXT = new QLabel(this);
    LTXT->setObjectName(QStringLiteral("LTXT"));
    LTXT->setAlignment(Qt::AlignCenter);
    LTXT->setWordWrap(true);
    QFont f = LTXT->font();
    f.setBold(true);
    LTXT->setFont(f);
    l->addWidget(LTXT, 1);
    KolikS = new QLabel(this);
    KolikS->setObjectName(QStringLiteral("KolikS"));
    KolikS->setAlignment(Qt::AlignCenter);
    l->addWidget(KolikS);
    NaKonte = new QLabel(this);
    NaKonte->setObjectName(QStringLiteral("NaKonte"));
    l->addWidget(NaKonte);
    auto* b = new QHBoxLayout;
    const auto tlacitko = [this, b](QPushButton*& p, const char* jmeno, const QString& text) {
        p = new QPushButton(text, this);
        p->setObjectName(QString::fromLatin1(jmeno));
        b->addWidget(p);
    };
    tlacitko(BitBtn1, "BitBtn1", QStringLiteral("Wczytaj"));
    tlacitko(BitBtn2, "BitBtn2", QStringLiteral("Zostaw"));
    tlacitko(BitBtn3, "BitBtn3", QStringLiteral("Ustaw."));
    BitBtn3->setToolTip(QStringLiteral("Nastaw aktualizacje automatyczne"));
    l->addLayout(b);
    Casek = new QTimer(this);
    Casek->setObjectName(QStringLiteral("Casek"));
    Casek->setInterval(1000);
    connect(Casek, &QTimer::timeout, this, &TFNecoNove::CasekTimer);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Odpovez(true); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Odpovez(false); });
    // The schedule dialog has no code of its own: "Ustaw." declines.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Odpovez(false); });
    resize(380, 170);
    FormCreate();
}

void TFNecoNove::FormShow()
{
    FormActivate();
    Souhlas = false;
    JeKonec = false;
    Sek = 0;
    NaKonte->clear();
    KolikS->setText(QString::number(Odpocet) + QStringLiteral(" sec ..."));
}

void TFNecoNove::FormActivate()
{
    if (S_.Settings.OknaNahore)
        raise();
}

void TFNecoNove::FormClose(TCloseAction& action)
{
    // Left running, the timer would reach the end of the countdown after closing and record
    // consent through Odpovez(true).
    Casek->stop();
    action = caHide;
}

void TFNecoNove::CasekTimer()
{
    ++Sek;
    // Sek is already raised here: the first tick shows 19, the twentieth shows 0 and accepts.
    KolikS->setText(QString::number(Odpocet - Sek) + QStringLiteral(" sec ..."));
    if (Sek >= Odpocet)
        Odpovez(true);
}

void TFNecoNove::Odpovez(bool Ano)
{
    Casek->stop();
    Souhlas = Ano;
    JeKonec = true;
}

bool TFNecoNove::Nacist()
{
    if (S_.Settings.NeptatSeAutomat)
        return true;
    // On top of all windows without taking the focus; the flags are set while it is hidden.
    if (!isVisible()) {
        setWindowFlag(Qt::WindowStaysOnTopHint, S_.Settings.OknaNahore);
        setAttribute(Qt::WA_ShowWithoutActivating, S_.Settings.OknaNahore);
    }
    show();
    Casek->start();
    // WaitForMoreEvents sleeps until an event arrives, and the running timer provides one each
    // second. Closing the window without an answer ends the loop through isVisible.
    while (!JeKonec && isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Casek->stop();
    Close();
    // JeKonec stays false when the window was closed without an answer, so that case counts as a
    // refusal.
    return Souhlas && JeKonec;
}
