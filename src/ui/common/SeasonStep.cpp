/*
 * Makes one of the two season buttons; the parent widget owns it, and the caller connects its
 * click.
 */
#include "ui/common/SeasonStep.h"

#include <QToolButton>

QToolButton* SeasonStepButton(QWidget* parent, bool next)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(next ? QStringLiteral("Za") : QStringLiteral("Pred"));
    b->setText(next ? QStringLiteral(">") : QStringLiteral("<"));
    b->setToolTip(next ? QStringLiteral("Następny sezon") : QStringLiteral("Ostatni sezon"));
    return b;
}
