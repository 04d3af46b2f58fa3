/*
 * Builds a small dialog with two buttons and runs it as a blocking question inside a placement.
 * KontrolaVedleOkna fills the fields first and shows the dialog after, because FormShow picks the
 * wording from Typ, Vsadit and Online. It then polls Vysledek until that leaves 0. The buttons
 * store their answer before they call Close, and FormClose turns an answer that is still 0 into
 * -1, so closing the dialog in another way also ends the wait.
 */
#include "ui/web/kontrolaTiketu.h"

#include "platform/ui/WaitCursor.h"
#include "ui/web/wwwin.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TFKontrolaTiketu::TFKontrolaTiketu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FKontrolaTiketu"));
    setWindowFlag(Qt::Tool);
    setCaption(QStringLiteral("Kontrola kuponu"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 6, 8, 6);
    L1 = new QLabel(QStringLiteral("Zkontrolujte prosím tiket a vsaďte jej"), this);
    L1->setObjectName(QStringLiteral("L1"));
    L2 = new QLabel(QStringLiteral("v sousedním okně na webu Fortuny."), this);
    L2->setObjectName(QStringLiteral("L2"));
    L3 = new QLabel(QStringLiteral("Tiket bude vsazen online!"), this);
    L3->setObjectName(QStringLiteral("L3"));
    QFont bold = L3->font();
    bold.setBold(true);
    L3->setFont(bold);
    JakTik = new QLabel(this);
    JakTik->setObjectName(QStringLiteral("JakTik"));
    JakTik->setToolTip(QStringLiteral("Toto bylo odesíláno z Zondalu"));
    JakTik->setWordWrap(false);
    BOK = new QPushButton(QStringLiteral("Następny kupon"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BitBtn2 = new QPushButton(QStringLiteral("Anuluj"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QLabel* l : {L1, L2, L3, JakTik})
        v->addWidget(l);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BOK);
    b->addWidget(BitBtn2);
    v->addLayout(b);
    v->setSizeConstraint(QLayout::SetFixedSize);   // sized to its contents
    setMinimumSize(310, 80);
    connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    setCancelButton(BitBtn2);
    FormCreate();
}

void TFKontrolaTiketu::FormShow()
{
    BOK->setText(Vsadit ? QStringLiteral("Vsadit") : QStringLiteral("Další tiket"));
    Vysledek = 0;
    const QString vlevo = QStringLiteral("Zkontrolujte tiket a vsaďte v levém okně.");
    // An empty text also wipes the line set in the constructor, which announces an online
    // placement.
    const QString online = Online ? QStringLiteral("Tiket bude vsazen online!") : QString();
    // Types 1, 2 and 4 differ only in the first line. Type 3 clears the other two, even with
    // Online set, and another value leaves the labels as they are.
    switch (Typ) {
    case 1:
        L1->setText(QStringLiteral("Na tiketu chybí zápas!"));
        L2->setText(vlevo);
        L3->setText(online);
        break;
    case 2:
        L1->setText(QStringLiteral("Celkový KURS tiketu se liší od Zondalu."));
        L2->setText(vlevo);
        L3->setText(online);
        break;
    case 4:
        L1->clear();
        L2->setText(vlevo);
        L3->setText(online);
        break;
    case 3:
        L1->setText(QStringLiteral("Zkontrolujte prosím vklad na tiketu!"));
        L2->clear();
        L3->clear();
        break;
    default:
        break;
    }
    // The new texts change the size, and the clamping below needs the final width and height.
    adjustSize();
    // Kept on the screen.
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        int x = this->x(), y = this->y();
        // With a right edge of 1919, a dialog 310 wide at x 1700 would reach 2010, so x becomes
        // 1609. The left and top edges win in the final move when the dialog is larger than the
        // screen.
        if (x + width() > r.right())
            x = r.right() - width();
        if (y + height() > r.bottom())
            y = r.bottom() - height();
        move(std::max(x, r.left()), std::max(y, r.top()));
    }
}

void TFKontrolaTiketu::FormClose(TCloseAction& action)
{
    if (Vysledek == 0)
        Vysledek = -1;
    action = caHide;
}

void TFKontrolaTiketu::BOKClick()
{
    Vysledek = 1;
    Close();
}

void TFKontrolaTiketu::BitBtn2Click()
{
    Vysledek = -1;
    Close();
}

bool KontrolaVedleOkna(TWWWInfo* okno, int Typ, const QString& JakTik, bool Vsadit, bool Online)
{
    QPointer<TWWWInfo> w = okno;
    if (!w)
        return false;
    QPointer<TFKontrolaTiketu> d = new TFKontrolaTiketu;
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->Typ = Typ;
    // The summary's lines end with carriage returns; the label breaks lines at line feeds.
    d->JakTik->setText(QString(JakTik).replace(u'\r', u'\n').trimmed());
    // Placed before Show, since FormShow starts from this position when it moves the dialog back
    // onto the screen.
    d->move(w->x() + w->width(), w->y());
    d->Vysledek = 0;
    d->Online = Online;
    d->Vsadit = Vsadit;
    // Through this pointer the web window's FormClose closes and deletes the dialog while the loop
    // below runs; d is a QPointer for that reason, and a null d counts as a cancel.
    w->KontrolaTiketu = d;
    d->Show();
    SetDefaultCursor();
    // A value of 2 keeps the wait going just as 0 does. The short sleep keeps the loop from using
    // a whole processor core.
    while (d && (d->Vysledek == 0 || d->Vysledek == 2)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    SetWaitCursor();
    const bool potvrzeno = d && d->Vysledek == 1;
    if (d)
        d->deleteLater();
    return potvrzeno;
}
