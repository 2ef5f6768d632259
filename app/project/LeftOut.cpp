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
    case LeftOutFolder:
        return file.Path + " is a folder, not a file";
    case LeftOutMissing:
        break;
    }
    return file.Path + " not found";
}

namespace {

// The files of one part of the notice, the first few of a long list.
std::string FileList(const std::vector<const LeftOutFile *> &files) {
    std::string text;
    for (std::size_t i = 0; i < files.size() && i < NamedFiles; ++i)
        text += "\n" + LeftOutText(*files[i]);
    if (files.size() > NamedFiles)
        text += "\n... and " + Grouped(files.size() - NamedFiles) + " more.";
    return text;
}

// Entries of the document: saving the project writes them no more.
std::string DroppedPart(const std::vector<const LeftOutFile *> &files) {
    if (files.size() == 1)
        return LeftOutText(*files.front()) +
               ", it will be removed from the project next time you save.";
    return "These " + Grouped(files.size()) +
           " entries of the project will be removed from the project next time you save:\n" +
           FileList(files);
}

// What the entries are: a dropped folder is no "file" to the user.
std::string Kind(const std::vector<const LeftOutFile *> &files) {
    std::size_t folders = 0;
    for (const LeftOutFile *file : files)
        folders += file->Reason == LeftOutFolder ? 1 : 0;
    if (folders == 0)
        return files.size() == 1 ? "file" : "files";
    if (folders == files.size())
        return files.size() == 1 ? "folder" : "folders";
    return "files and folders";
}

// Members of groups and projects: only this project leaves them out; neither
// the files nor the group or project that names them is changed on disk.
std::string LeftOutPart(const std::vector<const LeftOutFile *> &files) {
    const std::string kind = Kind(files);
    if (files.size() == 1)
        return LeftOutText(*files.front()) + ".\n\nThe " + kind +
               " was left out of this project; the " + kind + " itself is unchanged.";
    return "These " + Grouped(files.size()) + " " + kind + " were left out of this project; the " +
           kind + " themselves are unchanged:\n" + FileList(files);
}

} // namespace

std::string LeftOutNotice(const std::vector<LeftOutFile> &files) {
    std::vector<const LeftOutFile *> dropped;
    std::vector<const LeftOutFile *> leftOut;
    for (const LeftOutFile &file : files)
        (file.Dropped ? dropped : leftOut).push_back(&file);
    std::string text;
    if (!dropped.empty())
        text = DroppedPart(dropped);
    if (!leftOut.empty())
        text += (text.empty() ? "" : "\n\n") + LeftOutPart(leftOut);
    return text;
}

} // namespace Sorvane
