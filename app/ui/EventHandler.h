#pragma once

#include <functional>

namespace Sorvane {

// Runs one event handler: whatever it raises ends in the common error display,
// so the window that sent the event stays usable. True when it ran without an
// error.
bool Handle(const std::function<void()> &handler);

} // namespace Sorvane
