#pragma once

#include <cstdint>
#include <string>

#include "FileReplacement.h"

namespace Sorvane {

// A file as this program last read or wrote it: its name, the identity of
// the file under it, its size, the time of its last change and a print of
// its bytes. A save compares the file now under the name with it, so that
// another program's change (written in place, or a new file renamed over it)
// is never written over unasked: the print catches one that keeps the size
// and puts the time back (a copy that keeps times, or a disk whose times are
// coarse).
struct DocumentStamp {
    std::string Path;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    // -1: no file under the name.
    std::int64_t Size = -1;
    std::int64_t Seconds = 0;
    std::int64_t Nanoseconds = 0;
    // What the file held when it was read or written (the caller adds it).
    Kelo::Fingerprint Print;

    // The file under path now, links followed.
    static DocumentStamp Of(const std::string &path);
    // The file held open under path, with the print of its bytes.
    static DocumentStamp Of(const std::string &path, const Kelo::HeldFile &held);
    bool Exists() const { return Size >= 0; }
    bool operator==(const DocumentStamp &) const = default;
};

} // namespace Sorvane
