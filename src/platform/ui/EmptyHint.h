#pragma once
// What a window shows where it has nothing to show: a short hint over the area (a grid's
// viewport, a page stack) covering it whole, so no zero or blank row passes for data.
#include <QLabel>

class EmptyHint final : public QLabel {
    Q_OBJECT
public:
    // Lives as a child of `over` and follows its size.
    explicit EmptyHint(QWidget* over);

    // An empty text hides the hint and uncovers the area.
    void setHint(const QString& text);
    bool shown() const { return !isHidden(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
