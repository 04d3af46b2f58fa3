#pragma once
// A named push button added to a row of buttons and connected to a window's handler.
#include <QBoxLayout>
#include <QPushButton>

namespace zui {

template <class Window>
QPushButton* AddPushButton(Window* window, QBoxLayout* row, const char* name, const QString& text,
                           void (Window::*handler)())
{
    auto* b = new QPushButton(text, window);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, window, handler);
    return b;
}

}  // namespace zui
