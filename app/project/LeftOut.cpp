#include "project/LeftOut.h"

#include "Numbers.h"
#include "project/FileOptions.h"

namespace Sorvane {

namespace {

// A notice names this many files at most: a document whose folder has gone
// may list thousands.
constexpr std::size_t NamedFiles = 10;

// 1048576 as "1,048,576".
std::string Grouped(std::uintmax_t number) { return Kelo::GroupDigits(number); }

} // namespace

std::string LeftOutText(const LeftOutFile &file) {
    switch (file.Reason) {
    case LeftOutTooLarge:
        return file.Path + " is larger than the " + Grouped(MaxFileSize) + "-byte limit";
    case LeftOutUnreadable:
        return file.Detail.empty() ? file.Path + " could not be read" : file.Detail;
    case LeftOutMissing:
        break;
    }
    return file.Path + " not found";
}

std::string LeftOutNotice(const std::vector<LeftOutFile> &files) {
    // Only this project leaves them out: neither the files nor the group or
    // project that names them is changed on disk.
    if (files.size() == 1)
        return LeftOutText(files.front()) +
               ".\n\nThe file was left out of this project; the file itself is unchanged.";
    std::string text = "These " + Grouped(files.size()) +
                       " files were left out of this project; the files themselves are "
                       "unchanged:\n";
    for (std::size_t i = 0; i < files.size() && i < NamedFiles; ++i)
        text += "\n" + LeftOutText(files[i]);
    if (files.size() > NamedFiles)
        text += "\n... and " + Grouped(files.size() - NamedFiles) + " more.";
    return text;
}

} // namespace Sorvane
