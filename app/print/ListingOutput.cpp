#include "print/ListingOutput.h"

#include <fstream>
#include <set>

namespace Sorvane {

namespace {

// The head holds the font, colour and style tables and the writer's name; a
// listing's tables take a few kilobytes.
constexpr std::streamsize HeadSize = 64 * 1024;

constexpr const char *WriterMark = "{\\*\\generator OutputKelo";

std::set<std::string> &Shown() {
    static std::set<std::string> shown;
    return shown;
}

} // namespace

bool IsOwnListing(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string head(static_cast<std::size_t>(HeadSize), '\0');
    in.read(head.data(), HeadSize);
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head.starts_with("{\\rtf1") && head.find(WriterMark) != std::string::npos;
}

bool ShownInViewer(const std::string &path) { return Shown().contains(path); }

void NoteShownInViewer(const std::string &path) { Shown().insert(path); }

} // namespace Sorvane
