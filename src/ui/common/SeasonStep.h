#pragma once
// The "<" and ">" tool buttons (objects "Pred" and "Za") that step a window to the previous or
// the next season of its league.
class QToolButton;
class QWidget;

QToolButton* SeasonStepButton(QWidget* parent, bool next);
