/*
 * Carries the ending signals out of signal context through a socket pair: the handler writes one
 * byte, the notifier wakes the loop, and Read drains the pair and calls the stored function. The
 * pair and the former actions are file-wide because a C handler gets no object, so two EndSignals
 * must never live at once.
 */
#include "EndSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace Sorvane {

namespace {

constexpr std::array<int, 2> Handled = {SIGTERM, SIGHUP};
// The pair's ends: the handler writes to [0], the loop reads [1].
int Pair[2] = {-1, -1};
struct sigaction Former[Handled.size()];

extern "C" void WriteSignal(int signal) {
    // write may change errno while the interrupted code is about to read it.
    const int saved = errno;
    const char number = static_cast<char>(signal);
    // A full pair already holds a wake-up the loop will read.
    [[maybe_unused]] const ssize_t written = ::write(Pair[0], &number, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals(std::function<void()> ending) : mEnding(std::move(ending)) {
    // Non-blocking ends keep the handler from waiting on a full pair and let Read's loop stop at
    // an empty one. On failure no notifier exists, which tells the destructor that nothing was
    // installed.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, Pair) != 0)
        return;
    mNotifier = std::make_unique<QSocketNotifier>(Pair[1], QSocketNotifier::Read);
    connect(mNotifier.get(), &QSocketNotifier::activated, this, &EndSignals::Read);
    struct sigaction action {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Handled.size(); ++i)
        ::sigaction(Handled[i], &action, &Former[i]);
}

EndSignals::~EndSignals() {
    if (!mNotifier)
        return;
    // The handlers go before the descriptors close, so no signal writes to a closed or reused one.
    for (std::size_t i = 0; i < Handled.size(); ++i)
        ::sigaction(Handled[i], &Former[i], nullptr);
    mNotifier.reset();
    ::close(Pair[0]);
    ::close(Pair[1]);
    Pair[0] = Pair[1] = -1;
}

void EndSignals::Read() {
    char numbers[16];
    bool any = false;
    // Several waiting signals end in one call.
    while (::read(Pair[1], numbers, sizeof numbers) > 0)
        any = true;
    if (any && mEnding)
        mEnding();
}

} // namespace Sorvane
