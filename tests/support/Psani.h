#pragma once
// Keys as the user types them, sent straight to a control (the offscreen platform has no
// keyboard): each goes through the control's and its window's event filters.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

// A key pressed in `w`, with the text it types (none for Enter, arrows and the like).
inline void StiskniKlavesu(QWidget* w, int key, const QString& text = {})
{
    QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &k);
}

// Typed into a line edit over what it held, character by character; an empty text clears it.
inline void NapisDoPole(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        StiskniKlavesu(e, Qt::Key_Delete);
    for (QChar c : text)
        StiskniKlavesu(e, 0, QString(c));
}
