// Real projects formatted in place through the test driver, as the Format
// command does it: every file formats, the folder holds nothing more than it
// should, the files' headers and the bytes the run does not mean to change
// come back as they were, and a second run changes nothing.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Corpus.h"
#include "Paths.h"
#include "TempDir.h"
#include "Text.h"
#include "VbSource.h"
#include "format/LineReader.h"

using TestSupport::ReadAll;
using TestSupport::TempDir;
using TestSupport::WriteAll;
namespace fs = std::filesystem;

namespace {

// Where the text has a line end that the source has nowhere, or no line end
// after its last line; empty when every line ends as lines of the source do.
std::string ForeignLineEnd(const std::string &bytes, const std::string &source) {
    const Sorvane::RawText original = Sorvane::ReadRawLines(source);
    const Sorvane::RawText result = Sorvane::ReadRawLines(bytes);
    std::string known = original.Ends;
    known += static_cast<char>(original.Form.Usual);
    for (std::size_t i = 0; i < result.Ends.size(); ++i) {
        if (result.Ends[i] == static_cast<char>(Sorvane::NoLineEnd))
            return "no line end after the last line";
        if (known.find(result.Ends[i]) == std::string::npos)
            return "another line end than the source's on line " + std::to_string(i + 1);
    }
    return {};
}

// The bytes above 127, in the order they stand.
std::string HighBytes(const std::string &bytes) {
    std::string high;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 127)
            high += c;
    return high;
}

std::string Quote(const std::string &text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Formats the files in place through the driver, with the options of a
// project document when one is named; returns its exit status and fills
// errors with what it reported.
int RunDriver(const std::vector<std::string> &files, const std::string &svk,
              const fs::path &errorFile, std::string &errors) {
    std::string command = Quote(FORMAT_DRIVER);
    if (!svk.empty())
        command += " --svk " + Quote(svk);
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

std::set<std::string> Listing(const fs::path &folder) {
    std::set<std::string> names;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        names.insert(entry.path().string());
    return names;
}

// A writable copy of the shared corpus in a temporary folder.
class CorpusCopy {
public:
    CorpusCopy() {
        const fs::path corpus = TestSupport::CorpusFolder();
        if (!TestSupport::HaveCorpus())
            return;
        mRoot = mDir.Path() / "corpus";
        fs::copy(corpus, mRoot, fs::copy_options::recursive);
        // The corpus is read-only; the copies are a user's own, writable files.
        fs::permissions(mRoot, fs::perms::owner_all, fs::perm_options::add);
        for (const auto &entry : fs::recursive_directory_iterator(mRoot)) {
            fs::permissions(entry.path(),
                            entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_write,
                            fs::perm_options::add);
            if (entry.is_regular_file() && TestSupport::IsVbSourceFile(entry.path())) {
                mFiles.push_back(entry.path().string());
                mOriginals[entry.path().string()] = ReadAll(entry.path());
            }
        }
        std::sort(mFiles.begin(), mFiles.end());
    }

    bool Exists() const { return !mRoot.empty(); }
    const TempDir &Dir() const { return mDir; }
    const fs::path &Root() const { return mRoot; }
    const std::vector<std::string> &Files() const { return mFiles; }
    const std::string &Original(const std::string &file) const { return mOriginals.at(file); }

private:
    TempDir mDir;
    fs::path mRoot;
    std::vector<std::string> mFiles;
    std::map<std::string, std::string> mOriginals;
};

struct RunExpectations {
    // The options' project document; the defaults when empty.
    std::string Svk;
    // The run keeps a backup of every file under its "bak" name.
    bool Backups = true;
    // The rewrites move comments after the statements they follow, so only
    // the set of the bytes above 127 is kept, not their order.
    bool HighBytesInOrder = true;
    // The options split statements onto lines of their own, so the corpus
    // comes out longer: the options were read.
    bool AddsLines = false;
};

// Formats the whole copy twice and checks what each run leaves.
void FormatCorpusTwice(const CorpusCopy &copy, const RunExpectations &expect) {
    std::set<std::string> expectedNames = Listing(copy.Root());

    std::string errors;
    ASSERT_EQ(0, RunDriver(copy.Files(), expect.Svk, copy.Dir().Path() / "errors1.txt", errors))
        << errors;
    // A file the run changes gets a backup; one already as the options want
    // it is left as it is, with none.
    if (expect.Backups)
        for (const std::string &file : copy.Files())
            if (ReadAll(file) != copy.Original(file))
                expectedNames.insert(BackupName(file));
    EXPECT_EQ(expectedNames, Listing(copy.Root())) << "a temporary file or a stray name is left";

    std::map<std::string, std::string> formatted;
    std::size_t linesBefore = 0;
    std::size_t linesAfter = 0;
    for (const std::string &file : copy.Files()) {
        SCOPED_TRACE(file);
        const std::string &original = copy.Original(file);
        const std::string &result = formatted[file] = ReadAll(file);
        linesBefore += Kelo::SplitLines(original).size();
        linesAfter += Kelo::SplitLines(result).size();
        EXPECT_EQ(TestSupport::VbHeader(original), TestSupport::VbHeader(result));
        EXPECT_EQ("", ForeignLineEnd(result, original));
        std::string highBefore = HighBytes(original);
        std::string highAfter = HighBytes(result);
        if (!expect.HighBytesInOrder) {
            std::sort(highBefore.begin(), highBefore.end());
            std::sort(highAfter.begin(), highAfter.end());
        }
        EXPECT_EQ(highBefore, highAfter) << "bytes above 127 changed";
        if (expect.Backups && result != original) {
            EXPECT_EQ(original, ReadAll(BackupName(file)));
        }
    }
    if (expect.AddsLines) {
        EXPECT_GT(linesAfter, linesBefore);
    }

    ASSERT_EQ(0, RunDriver(copy.Files(), expect.Svk, copy.Dir().Path() / "errors2.txt", errors))
        << errors;
    EXPECT_EQ(expectedNames, Listing(copy.Root()));
    int changed = 0;
    for (const std::string &file : copy.Files()) {
        if (ReadAll(file) != formatted[file]) {
            ADD_FAILURE() << "a second run changed " << file;
            if (++changed == 5)
                break;
        }
    }
}

} // namespace

TEST(Corpus, EveryFileFormatsSafelyAndSettles) {
    CorpusCopy copy;
    SKIP_WITHOUT_CORPUS();
    ASSERT_FALSE(copy.Files().empty());
    FormatCorpusTwice(copy, {});
}

// The statement rewrites and the splitting of statements and labels, all on,
// without backups.
TEST(Corpus, EveryFileFormatsSafelyAndSettlesWithTheRewritesOn) {
    CorpusCopy copy;
    SKIP_WITHOUT_CORPUS();
    ASSERT_FALSE(copy.Files().empty());
    const std::string svk = copy.Dir() / "rewrites.svk";
    WriteAll(svk, "[Format]\r\n"
                  "Split Dim=1\r\n"
                  "Split Const=1\r\n"
                  "Fix Type Declarations=1\r\n"
                  "Remove Next Variable=1\r\n"
                  "Fix Declaration Global=1\r\n"
                  "Split Simple If=1\r\n"
                  "Split Statement=1\r\n"
                  "Split Label=1\r\n"
                  "Backup=0\r\n");
    FormatCorpusTwice(copy, {svk, false, false, true});
}
