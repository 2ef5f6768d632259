#include "project/ProjectReaders.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "CodePage.h"
#include "ErrorInfo.h"
#include "Paths.h"
#include "Text.h"

namespace Sorvane {

namespace fs = std::filesystem;

namespace {

bool IsValidUtf8(const std::string &text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        if (extra > 0 && i + extra >= text.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

bool EntryExists(const std::string &path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

std::string AnsiToUtf8(const std::string &text) {
    if (IsValidUtf8(text))
        return text;
    return Kelo::AnsiToText(text);
}

const std::string &FolderNames::Find(const std::string &folder, const std::string &name) {
    auto [listing, added] = mFolders.try_emplace(folder);
    if (added) {
        std::error_code ec;
        for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), last; !ec && it != last;
             it.increment(ec)) {
            std::string entry = it->path().filename().string();
            std::string &first = listing->second[Kelo::ToUpper(entry)];
            if (first.empty() || entry < first)
                first = std::move(entry);
        }
    }
    static const std::string none;
    const auto found = listing->second.find(Kelo::ToUpper(name));
    return found == listing->second.end() ? none : found->second;
}

std::string MatchFileCase(const std::string &path, FolderNames &names) {
    if (path.empty() || Kelo::FileExists(path))
        return path;
    std::string matched;
    std::size_t start = 0;
    if (path.front() == '/') {
        matched = "/";
        start = 1;
    }
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        std::string candidate = matched + part;
        if (part != "." && part != ".." && !EntryExists(candidate)) {
            const std::string &name = names.Find(matched, part);
            if (name.empty())
                return path;
            candidate = matched + name;
        }
        matched = candidate;
        if (end < path.size())
            matched += "/";
    }
    return Kelo::FileExists(matched) ? matched : path;
}

std::string MatchFileCase(const std::string &path) {
    FolderNames names;
    return MatchFileCase(path, names);
}

bool IsProjectDocumentText(const std::string &text, const std::vector<std::string> &ownSections) {
    if (text.find('\0') != std::string::npos)
        return false;
    bool blank = true;
    bool ours = false;
    Kelo::ForEachLine(Kelo::WithoutUtf8Mark(text), [&](std::string_view raw) {
        const std::string line = Kelo::Trim(std::string(raw));
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string name = line.substr(1, line.size() - 2);
            for (const std::string &own : ownSections)
                if (Kelo::EqualsNoCase(name, own))
                    ours = true;
        }
        if (!line.empty())
            blank = false;
        return !ours;
    });
    // An empty document is an empty project; text with none of our sections
    // is not one of ours.
    return ours || blank;
}

} // namespace Sorvane
