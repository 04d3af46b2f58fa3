#pragma once
// A double click on a widget that has no such signal (a label) runs a handler.
#include <QEvent>
#include <QObject>
#include <functional>

namespace zui {

class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonDblClick)
            return false;
        handler_();
        return true;
    }

private:
    std::function<void()> handler_;
};

// The filter belongs to the widget and goes with it.
inline void OnDoubleClick(QObject* widget, std::function<void()> handler)
{
    widget->installEventFilter(new DoubleClickFilter(widget, std::move(handler)));
}

}  // namespace zui
