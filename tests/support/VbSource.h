#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "mdlLibrary.h"

// Reading Visual Basic source files in tests without the formatter's help, so
// that what the formatter made of them can be judged independently.
namespace TestSupport {

inline bool IsVbSourceFile(const std::filesystem::path &path) {
    static const std::vector<std::string> extensions = {".frm", ".bas", ".cls", ".ctl",
                                                        ".dob", ".pag", ".dsr"};
    std::string extension = Kelo::ToLower(path.extension().string());
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// Every source file under a folder, in a fixed order.
inline std::vector<std::filesystem::path> VbSourceFiles(const std::filesystem::path &folder) {
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && IsVbSourceFile(entry.path()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The header of a source file: the VERSION and Object lines, the designer
// description from its first Begin to the matching End, and the Attribute
// lines after them.
inline std::vector<std::string> VbHeader(const std::string &bytes) {
    auto trimmedLeft = [](const std::string &line) {
        std::size_t first = line.find_first_not_of(" \t");
        return first == std::string::npos ? std::string() : line.substr(first);
    };
    std::vector<std::string> header;
    int depth = 0;
    for (const std::string &line : Kelo::SplitLines(bytes)) {
        std::string code = trimmedLeft(line);
        bool begin = Kelo::StartsWith(code + " ", "BEGIN ");
        if (depth > 0) {
            if (Kelo::EqualsNoCase(Kelo::Trim(code), "END"))
                --depth;
            else if (begin)
                ++depth;
        } else if (begin) {
            ++depth;
        } else if (!Kelo::StartsWith(code, "VERSION ") && !Kelo::StartsWith(code, "Object = ") &&
                   !Kelo::StartsWith(code, "Attribute ")) {
            break;
        }
        header.push_back(line);
    }
    return header;
}

} // namespace TestSupport
