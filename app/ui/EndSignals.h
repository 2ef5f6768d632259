#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QSocketNotifier;

namespace Sorvane {

// Turns SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) into a
// call of ending on the event loop. The handler only writes the signal's
// number into a socket pair; a notifier on its other end reads it in the
// loop, where anything may run. One at a time: the handlers go, and the
// signals take their former course, with the object.
class EndSignals : public QObject {
public:
    explicit EndSignals(std::function<void()> ending);
    ~EndSignals() override;
    EndSignals(const EndSignals &) = delete;
    EndSignals &operator=(const EndSignals &) = delete;

private:
    void Read();

    std::function<void()> mEnding;
    std::unique_ptr<QSocketNotifier> mNotifier;
};

} // namespace Sorvane
