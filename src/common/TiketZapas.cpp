#include "common/TiketZapas.h"

#include <QMimeData>

TTiketZapas DraggedMatch;

QMimeData* DraggedMatchMime()
{
    auto* m = new QMimeData;
    m->setData(DraggedMatchMimeType, QByteArray::number(DraggedMatch.Kod));
    return m;
}
