#pragma once

#include <functional>
#include <utility>

#include <QEvent>
#include <QObject>

namespace Sorvane {

// Hands one object's events to a function first; true from it eats them. The
// hook is the watched object's child and goes with it.
class EventHook : public QObject {
public:
    EventHook(QObject &watched, std::function<bool(QEvent &)> handler)
        : QObject(&watched), mHandler(std::move(handler)) {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return mHandler(*event); }

private:
    std::function<bool(QEvent &)> mHandler;
};

} // namespace Sorvane
