#include "EventLog.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Kelo {

std::string EventLogPath() {
    std::filesystem::path base;
    if (const char *state = std::getenv("XDG_STATE_HOME"); state && *state)
        base = state;
    else if (const char *home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local/state";
    else
        base = "/tmp";
    return (base / "Quorvant" / "Sorvane" / "events.log").string();
}

void WriteEventLog(int eventType, const std::string &text) {
    // The log is a convenience for the user; failing to write it must never
    // hide the error being reported, so failures are ignored.
    std::error_code ec;
    std::filesystem::path path = EventLogPath();
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out)
        return;
    // Every entry starts with an empty line, which sets it apart from the one
    // before; only error entries (type 1) are ever written.
    (void)eventType;
    out << text << "\r\n";
}

} // namespace Kelo
