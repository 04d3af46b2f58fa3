/*
 * Maps a key to a tip text through one switch: keys 4, 5 and 6 give the two-character tips 10, 02
 * and 12, an unlisted key a null string.
 */
#include "domain/tips/TipUzivatel.h"

#include <QtCore/qnamespace.h>

QString TipZKlavesy(int klavesa)
{
    switch (klavesa) {
    case Qt::Key_1: return QStringLiteral("1");
    case Qt::Key_0: return QStringLiteral("0");
    case Qt::Key_2: return QStringLiteral("2");
    case Qt::Key_4: return QStringLiteral("10");
    case Qt::Key_5: return QStringLiteral("02");
    case Qt::Key_6: return QStringLiteral("12");
    case Qt::Key_Minus: return QStringLiteral("-");
    default: return {};
    }
}
