/*
 * Hands out windows by number: factories make them, weak pointers find the live ones, and a bitmap
 * holds the marks. EnsureForm reuses a live window or falls through to CreateFormAnew, which
 * stores and marks the new one and ties unmarking to its destruction. A factory must be registered
 * before the first request, which otherwise yields null.
 */
#include "ui/FormRegistry.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

std::array<uint8_t, (PocetFormularu + 7) / 8> CreatedForms{};

namespace {
inline bool inRange(int n) { return n >= 0 && n < PocetFormularu; }

// Built on first call, so registration also works from another unit's static initialisers.
std::array<FormFactory, PocetFormularu>& factories()
{
    static std::array<FormFactory, PocetFormularu> f;
    return f;
}

std::array<QPointer<QWidget>, PocetFormularu>& instances()
{
    static std::array<QPointer<QWidget>, PocetFormularu> w;
    return w;
}
}  // namespace

bool FormularVytvoren(int n)
{
    // Number 10 is bit 2 of byte 1.
    return inRange(n) && (CreatedForms[n / 8] & (1u << (n % 8))) != 0;
}

bool FormularNevytvoren(int n)
{
    return !FormularVytvoren(n);
}

void OznacFormular(int n)
{
    if (inRange(n))
        CreatedForms[n / 8] |= static_cast<uint8_t>(1u << (n % 8));
}

void OdznacFormular(int n)
{
    if (inRange(n))
        CreatedForms[n / 8] &= static_cast<uint8_t>(~(1u << (n % 8)));
}

void CenterFormOnScreen(QWidget* form)
{
    if (!form)
        return;
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const QSize f = form->frameGeometry().size();
    // Adding the screen's origin matters on a second monitor: left 1920, width 1920 and frame
    // width 800 give x = 2480.
    form->move(s.left() + s.width() / 2 - f.width() / 2, s.top() + s.height() / 2 - f.height() / 2);
}

void RegisterFormFactory(int n, FormFactory factory)
{
    if (inRange(n))
        factories()[n] = std::move(factory);
}

bool FormFactoryRegistered(int n)
{
    return inRange(n) && static_cast<bool>(factories()[n]);
}

QWidget* ExistingForm(int n)
{
    return inRange(n) ? instances()[n].data() : nullptr;
}

QWidget* EnsureForm(int n)
{
    if (!inRange(n))
        return nullptr;
    // The live pointer decides, not the mark, which is set again in case it was cleared meanwhile.
    if (QWidget* w = instances()[n].data()) {
        OznacFormular(n);
        return w;
    }
    return CreateFormAnew(n);
}

QWidget* CreateFormAnew(int n)
{
    if (!inRange(n))
        return nullptr;
    if (!factories()[n])
        return nullptr;
    QWidget* w = factories()[n]();
    if (!w)
        return nullptr;
    instances()[n] = w;
    OznacFormular(n);
    // A freed window clears its number, so the next request makes a new one.
    // A window replaced by a newer one leaves the mark to it.
    QObject::connect(w, &QObject::destroyed, [n, w] {
        // Already null if w was the stored window; w itself is only compared, never dereferenced.
        QWidget* ted = instances()[n].data();
        if (!ted || ted == w)
            OdznacFormular(n);
    });
    return w;
}
