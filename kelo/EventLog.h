#pragma once

#include <string>

namespace Kelo {

// The application event log: entries appended to
// $XDG_STATE_HOME/Quorvant/Sorvane/events.log (default ~/.local/state/...).
std::string EventLogPath();
// Appends one entry of the given event type (1 = error).
void WriteEventLog(int eventType, const std::string &text);

} // namespace Kelo
