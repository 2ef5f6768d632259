#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "mdlLibrary.h"

using TestSupport::ReadAll;
using TestSupport::TempDir;
namespace fs = std::filesystem;

namespace {

bool IsSourceFile(const fs::path &path) {
    static const std::vector<std::string> extensions = {".frm", ".bas", ".cls", ".ctl",
                                                        ".dob", ".pag", ".dsr"};
    std::string extension = Kelo::ToLower(path.extension().string());
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

std::string TrimmedLeft(const std::string &line) {
    std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : line.substr(first);
}

// The header of a source file, found without the formatter's help: the
// VERSION and Object lines, the designer description from its first Begin to
// the matching End, and the Attribute lines after them.
std::vector<std::string> Header(const std::string &bytes) {
    std::vector<std::string> header;
    int depth = 0;
    for (const std::string &line : Kelo::SplitLines(bytes)) {
        std::string code = TrimmedLeft(line);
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

std::string Quote(const std::string &text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Formats the files in place through the driver; returns its exit status and
// fills errors with what it reported.
int RunDriver(const std::vector<std::string> &files, const fs::path &errorFile,
              std::string &errors) {
    std::string command = Quote(FORMAT_DRIVER);
    for (const std::string &file : files)
        command += " " + Quote(file);
    command += " 2>" + Quote(errorFile.string());
    int status = std::system(command.c_str());
    errors = ReadAll(errorFile);
    return status;
}

std::string BackupName(const std::string &file) {
    std::string extension = Kelo::GetExtension(file);
    return file.substr(0, file.size() - extension.size()) + "bak" + extension;
}

} // namespace

TEST(Corpus, EveryFileFormatsSafelyAndSettles) {
    const fs::path corpus = SORVANE_CORPUS_DIR;
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    TempDir dir;
    const fs::path copy = dir.Path() / "corpus";
    fs::copy(corpus, copy, fs::copy_options::recursive);
    // The corpus is read-only; the copies are a user's own, writable files.
    fs::permissions(copy, fs::perms::owner_all, fs::perm_options::add);
    for (const auto &entry : fs::recursive_directory_iterator(copy))
        fs::permissions(entry.path(),
                        entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_write,
                        fs::perm_options::add);

    std::vector<std::string> files;
    std::map<std::string, std::string> originals;
    for (const auto &entry : fs::recursive_directory_iterator(copy)) {
        if (entry.is_regular_file() && IsSourceFile(entry.path())) {
            files.push_back(entry.path().string());
            originals[entry.path().string()] = ReadAll(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    std::string errors;
    ASSERT_EQ(0, RunDriver(files, dir.Path() / "errors1.txt", errors)) << errors;

    std::map<std::string, std::string> formatted;
    for (const std::string &file : files) {
        SCOPED_TRACE(file);
        formatted[file] = ReadAll(file);
        EXPECT_EQ(Header(originals[file]), Header(formatted[file]));
        EXPECT_EQ(originals[file], ReadAll(BackupName(file)));
    }
    for (const auto &entry : fs::recursive_directory_iterator(copy))
        EXPECT_FALSE(Kelo::StartsWith(entry.path().filename().string(), "~svk"))
            << "left behind: " << entry.path();

    ASSERT_EQ(0, RunDriver(files, dir.Path() / "errors2.txt", errors)) << errors;
    int changed = 0;
    for (const std::string &file : files) {
        if (ReadAll(file) != formatted[file]) {
            ADD_FAILURE() << "a second run changed " << file;
            if (++changed == 5)
                break;
        }
    }
}
