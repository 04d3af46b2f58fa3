#include "EmptyHint.h"

#include <QEvent>
#include <QPalette>
#include <QStackedWidget>

EmptyHint::EmptyHint(QWidget* over)
    : QLabel(over)
{
    setObjectName(QStringLiteral("PrazdnyStav"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMargin(24);
    setAutoFillBackground(true);
    // The area's own background, the text dimmed as a hint is, never a colour of the data.
    QPalette p = over->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
    setPalette(p);
    over->installEventFilter(this);
    setGeometry(over->rect());
    // A page stack raises the page it turns to: the hint stays on top.
    if (auto* stoh = qobject_cast<QStackedWidget*>(over))
        connect(stoh, &QStackedWidget::currentChanged, this, [this] {
            if (!isHidden())
                raise();
        });
    hide();
}

void EmptyHint::setHint(const QString& text)
{
    setText(text);
    setVisible(!text.isEmpty());
    if (!text.isEmpty()) {
        setGeometry(parentWidget()->rect());
        raise();
    }
}

bool EmptyHint::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QLabel::eventFilter(o, e);
}
