/*
 * Opens the Visual Basic projects and groups found under the corpus folder and checks that the
 * members they name on disk appear in the tree. MembersOnDisk reads the member lines separately
 * from the project readers, and InTree then looks for those paths among the opened node's
 * children. Paths are compared as files on disk, because the two sides may spell one file
 * differently. The test is skipped when there is no corpus.
 */
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Corpus.h"
#include "ErrorInfo.h"
#include "Paths.h"
#include "ProjectTestSupport.h"
#include "Text.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/Project.h"
#include "project/ProjectReaders.h"
#include "services/mdlError.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

// True when both paths name one existing file, whatever their spelling.
bool IsSameFile(const std::string &a, const std::string &b) {
    // With an error code, equivalent reports a path it cannot resolve instead of throwing, and
    // such a pair counts as different.
    std::error_code ec;
    bool same = std::filesystem::equivalent(a, b, ec);
    return !ec && same;
}

bool HasExtension(const fs::path &path, const char *extension) {
    return Kelo::EqualsNoCase(path.extension().string(), extension);
}

// The member files a group or project names that exist on disk, found with
// plain string work of the test's own: "\" to "/", relative to the file's
// folder, then a search without regard to case.
std::vector<std::string> MembersOnDisk(const fs::path &file) {
    const bool group = HasExtension(file, ".vbg");
    const std::vector<std::string> prefixes =
        group
            ? std::vector<std::string>{"Project=", "StartupProject="}
            : std::vector<std::string>{"Form=",         "Module=",   "Class=",       "UserControl=",
                                       "PropertyPage=", "Designer=", "UserDocument="};
    std::vector<std::string> members;
    for (const std::string &raw : Kelo::SplitLines(Kelo::ReadFileBytes(file.string()))) {
        const std::string line = Kelo::Trim(raw);
        for (const std::string &prefix : prefixes) {
            if (!Kelo::StartsWith(line, prefix))
                continue;
            std::string value = line.substr(line.find('=') + 1);
            if (!group) {
                // A line such as "Module=M; m.bas" has the path after the semicolon, while
                // "Form=A.frm" has it right after the equals sign.
                if (value.find(';') != std::string::npos)
                    value = line.substr(line.find(';') + 1);
                value = Kelo::Trim(value);
            }
            for (char &c : value)
                if (c == '\\')
                    c = '/';
            const std::string path =
                Sorvane::MatchFileCase((file.parent_path() / Sorvane::AnsiToUtf8(value)).string());
            // A file that names itself is not expected as its own member.
            if (Kelo::FileExists(path) && !IsSameFile(path, file.string()))
                members.push_back(path);
            break;
        }
    }
    return members;
}

bool InTree(const Sorvane::Files &files, const std::string &path) {
    // Looks at direct children only, which is enough because MembersOnDisk lists just what the one
    // file names.
    for (const auto &node : files)
        if (IsSameFile(node->Name(), path))
            return true;
    return false;
}

} // namespace

TEST(ProjectCorpus, EveryMemberOnDiskIsInTheTree) {
    SKIP_WITHOUT_CORPUS();
    const fs::path corpus = TestSupport::CorpusFolder();

    RecordingHooks hooks;
    int opened = 0;
    int members = 0;
    for (const auto &entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() ||
            !(HasExtension(entry.path(), ".vbp") || HasExtension(entry.path(), ".vbg")))
            continue;
        SCOPED_TRACE(entry.path().string());
        auto project = NewProject();
        std::shared_ptr<Sorvane::FileOptions> node;
        try {
            node = project->Files().Add(entry.path().string());
        } catch (const Kelo::ErrorInfo &error) {
            // Only a file over the size limit may stop a corpus project.
            EXPECT_TRUE(error.Number == Sorvane::errNotModule ||
                        error.Number == Sorvane::errOpenFailed)
                << error.Description;
            EXPECT_NE(error.Description.find("does not appear to be a Visual Basic module"),
                      std::string::npos)
                << error.Description;
            // A refused file is not counted as opened, and its members are not looked for.
            continue;
        }
        ASSERT_NE(node, nullptr);
        ++opened;
        for (const std::string &member : MembersOnDisk(entry.path())) {
            EXPECT_TRUE(InTree(node->Files(), member)) << member;
            ++members;
        }
        // Every source file of the tree is listed once.
        EXPECT_LE(project->AllFiles().size(), project->AllFileNames().size());
    }
    EXPECT_GT(opened, 0);
    // Guards against a test that passes because MembersOnDisk found nothing to check: there must
    // be more members than opened files.
    EXPECT_GT(members, opened);
    std::cout << opened << " groups and projects, " << members << " members\n";
    // The hooks cover the whole walk, so one message from any of the opened projects fails here.
    EXPECT_TRUE(hooks.Texts.empty());
}
