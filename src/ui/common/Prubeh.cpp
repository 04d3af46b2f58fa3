/*
 * Displays the progress of a long operation that runs on the GUI thread. Napisy starts a new run
 * by resetting the flag, texts and bars, Hodnota moves the bars, and interrupted lets pending
 * clicks through and reports them. The button does no more than set Preruseno, so the operation
 * has to ask for it and stop by itself. One window is shared and is hidden rather than destroyed
 * on closing.
 */
#include "ui/common/Prubeh.h"

#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TUkazPrubeh* UkazPrubeh = nullptr;

TUkazPrubeh& ProgressWindow()
{
    if (!UkazPrubeh) {
        UkazPrubeh = new TUkazPrubeh;
        // Clears the pointer if the window is ever destroyed, so the next call creates a new one
        // instead of returning a dangling reference.
        QObject::connect(UkazPrubeh, &QObject::destroyed, [] { UkazPrubeh = nullptr; });
    }
    return *UkazPrubeh;
}

TUkazPrubeh::TUkazPrubeh(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("UkazPrubeh"));
    setCaption(QStringLiteral("Przebieg"));
    // The window type is a value within a mask, not a single bit, so the old type is cleared
    // before Tool is put in.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    setMinimumWidth(360);

    auto* layout = new QVBoxLayout(this);
    auto label = [&](QLabel*& l, const char* name) {
        l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    };
    auto bar = [&](QProgressBar*& b, const char* name) {
        b = new QProgressBar(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setTextVisible(false);
        b->setRange(0, 100);
        b->setValue(0);
        layout->addWidget(b);
    };
    label(Napis1, "Napis1");
    bar(Ukaz1, "Ukaz1");
    label(Napis2, "Napis2");
    bar(Ukaz2, "Ukaz2");
    Napis2->hide();

    Prerusit = new QPushButton(QStringLiteral("Przerwać"), this);
    Prerusit->setObjectName(QStringLiteral("Prerusit"));
    Prerusit->setAutoDefault(false);
    Prerusit->hide();
    layout->addWidget(Prerusit, 0, Qt::AlignHCenter);
    connect(Prerusit, &QPushButton::clicked, this, [this] { Preruseno = true; });

    FormCreate();
}

void TUkazPrubeh::FormClose(TCloseAction& action)
{
    // The button is hidden again so that the next operation does not inherit it.
    Prerusit->hide();
    action = caHide;
}

void TUkazPrubeh::Show()
{
    const bool onTop = Ses().Settings.OknaNahore;
    // Qt hides a visible window when its flags are set, so they are changed only while it is not
    // shown.
    if (!isVisible()) {
        Qt::WindowFlags flags = (windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool;
        flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
        setWindowFlags(flags);
        setAttribute(Qt::WA_ShowWithoutActivating, onTop);
    }
    show();
    if (!onTop) {
        raise();
        activateWindow();
    }
}

void TUkazPrubeh::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, for example on restoring a minimised window,
    // and must not move it. The size is settled first because centring uses it.
    if (!event->spontaneous()) {
        adjustSize();
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    TForm::showEvent(event);
}

void TUkazPrubeh::Napisy(const QString& Nadpis, const QString& S1, const QString& S2, int M1, int M2)
{
    Preruseno = false;
    setCaption(Nadpis);
    Napis1->setText(S1);
    Napis2->setText(S2);
    const bool second = !S2.isEmpty();
    Napis2->setVisible(second);
    Ukaz2->setVisible(second);
    Ukaz1->setValue(0);
    Ukaz2->setValue(0);
    // QProgressBar shows a busy bar for a 0..0 range; a hidden bar needs no range.
    Ukaz1->setRange(0, qMax(M1, 1));
    Ukaz2->setRange(0, qMax(M2, 1));
    if (M1 <= 0)
        Ukaz1->hide();
    else
        Ukaz1->show();
    // The second bar needs both a text and a positive maximum: an empty S2 has already hidden it
    // above.
    if (M2 <= 0)
        Ukaz2->hide();
    // Lets the window paint before the caller starts work that blocks the event loop.
    QCoreApplication::processEvents();
}

void TUkazPrubeh::Hodnota(int H1, int H2)
{
    // Positions beyond a bar's range stick at its end, as the platform's bars did.
    if (H1 != -1 && H1 != Ukaz1->value())
        Ukaz1->setValue(qBound(Ukaz1->minimum(), H1, Ukaz1->maximum()));
    if (H2 != -1)
        Ukaz2->setValue(qBound(Ukaz2->minimum(), H2, Ukaz2->maximum()));
}

bool TUkazPrubeh::interrupted()
{
    // Without this the click would stay queued while the operation runs, and the flag would not
    // change.
    QCoreApplication::processEvents();
    return Preruseno;
}
