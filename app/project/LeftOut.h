#pragma once

#include <string>
#include <vector>

namespace Sorvane {

// Why a reading of the tree left a file out.
enum LeftOutReason {
    LeftOutMissing,    // no file at the path
    LeftOutTooLarge,   // over MaxFileSize
    LeftOutUnreadable, // a group or project that could not be read to its end
    LeftOutFolder,     // a folder, not a file
};

struct LeftOutFile {
    std::string Path;
    LeftOutReason Reason = LeftOutMissing;
    // The reading error's own text, for an unreadable group or project.
    std::string Detail;
    // An entry of the project document itself: the next save no longer
    // names it, so it leaves the project for good.
    bool Dropped = false;
};

// What happened to one file: "<path> not found", "<path> is larger than the
// 1,048,576-byte limit", "<path> is a folder, not a file", or the reading
// error's own text.
std::string LeftOutText(const LeftOutFile &file);

// The one notice of a reading that left files out: each file and why (the
// first few of a long list, and how many there are), and that they were left
// out of this project while the files themselves are unchanged; entries of
// the project document come first, told that saving removes them.
std::string LeftOutNotice(const std::vector<LeftOutFile> &files);

} // namespace Sorvane
