#pragma once

#include <cstdint>
#include <string>

namespace Sorvane {

// A file as this program last read or wrote it: its name, the identity of
// the file under it, its size and the time of its last change. A save
// compares the file now under the name with it, so that another program's
// change (written in place, or a new file renamed over it) is never written
// over unasked.
struct DocumentStamp {
    std::string Path;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    // -1: no file under the name.
    std::int64_t Size = -1;
    std::int64_t Seconds = 0;
    std::int64_t Nanoseconds = 0;

    // The file under path now, links followed.
    static DocumentStamp Of(const std::string &path);
    bool Exists() const { return Size >= 0; }
    bool operator==(const DocumentStamp &) const = default;
};

} // namespace Sorvane
