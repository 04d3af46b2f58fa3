#include "common/FormRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

std::array<uint8_t, (PocetFormularu + 7) / 8> CreatedForms{};

namespace {
inline bool inRange(int n) { return n >= 0 && n < PocetFormularu; }
}  // namespace

bool FormularVytvoren(int n)
{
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
    form->move(s.left() + s.width() / 2 - f.width() / 2, s.top() + s.height() / 2 - f.height() / 2);
}
