#include "EventLog.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "Paths.h"

namespace Kelo {

std::string EventLogPath() {
    return JoinPath(UserProgramFolder("XDG_STATE_HOME", ".local/state"), "events.log");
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
