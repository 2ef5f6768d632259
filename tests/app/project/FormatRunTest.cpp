#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProjectTestSupport.h"
#include "project/Files.h"
#include "project/FormatRun.h"
#include "project/Project.h"
#include "services/UiHooks.h"

using namespace TestSupport;
using Sorvane::ChooseFilesToFormat;
namespace fs = std::filesystem;

namespace {

// A Visual Basic project in work/app that names a form below it, a module
// in a sibling folder and one in an unrelated folder, and a file that is no
// source.
struct SpreadProject {
    TempDir Dir;
    RecordingHooks Hooks;
    std::string Vbp = Dir / "work/app/App.vbp";
    std::string Main = Dir / "work/app/Main.bas";
    std::string Form = Dir / "work/app/forms/Form1.frm";
    // As the project names them, and where they are.
    std::string Shared = Dir / "work/app/../shared/Shared.bas";
    std::string Keep = Dir / "work/app/../../someone-else/Keep.bas";
    std::string SharedFound = Dir / "work/shared/Shared.bas";
    std::string KeepFound = Dir / "someone-else/Keep.bas";

    SpreadProject() {
        for (const std::string &file : {Main, Form, SharedFound, KeepFound}) {
            fs::create_directories(fs::path(file).parent_path());
            WriteAll(file, "x = 1\r\n");
        }
        WriteAll(Dir / "work/app/README.txt", "notes\r\n");
        WriteAll(Vbp, "Type=Exe\r\nModule=Main; Main.bas\r\nForm=forms\\Form1.frm\r\n"
                      "Module=Shared; ..\\shared\\Shared.bas\r\n"
                      "Module=Keep; ..\\..\\someone-else\\Keep.bas\r\n"
                      "RelatedDoc=README.txt\r\n");
    }
};

} // namespace

// Without a document, a project's own files are those in the folder tree of
// each file added at its top; the others are named in one question, whose
// No formats only the files inside.
TEST(FormatRun, AnUnnamedProjectAsksAboutFilesOutsideTheFoldersOfItsFiles) {
    struct Case {
        int Answer;
        std::optional<std::vector<std::string>> Formats;
    };
    SpreadProject p;
    // In the order of the tree, members by file name.
    const std::vector<std::string> all = {p.Form, p.Keep, p.Main, p.Shared};
    const Case cases[] = {
        {Sorvane::vbYes, all},
        {Sorvane::vbNo, std::vector<std::string>{p.Form, p.Main}},
        {Sorvane::vbCancel, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Answer);
        auto project = NewProject();
        project->NewFile();
        project->Files().Add(p.Vbp);
        ASSERT_EQ(Sorvane::SourcesToFormat(*project), all);
        p.Hooks.Texts.clear();
        p.Hooks.Answer = c.Answer;
        const auto files = ChooseFilesToFormat(*project);
        EXPECT_EQ(files, c.Formats);
        ASSERT_EQ(p.Hooks.Texts.size(), 1u);
        const std::string &text = p.Hooks.Texts[0];
        EXPECT_TRUE(text.starts_with("2 files outside the folders of the files added")) << text;
        EXPECT_NE(text.find(p.SharedFound), std::string::npos) << text;
        EXPECT_NE(text.find(p.KeepFound), std::string::npos) << text;
        EXPECT_EQ(text.find(p.Main), std::string::npos) << text;
        EXPECT_EQ(p.Hooks.Flags[0] & Sorvane::vbButtonsMask, Sorvane::vbYesNoCancel);
    }
}

// With a document, its folder's tree is the project's; a module added on its
// own at the top brings no folder of its own.
TEST(FormatRun, ADocumentsFolderTreeHoldsTheProjectsOwnFiles) {
    SpreadProject p;
    auto project = NewProject();
    project->NewFile();
    project->Files().Add(p.Vbp);
    project->Files().Add(p.Keep);
    project->Name(p.Dir / "work/all.svk");
    p.Hooks.Answer = Sorvane::vbNo;
    EXPECT_EQ(ChooseFilesToFormat(*project), (std::vector<std::string>{p.Form, p.Main, p.Shared}));
    ASSERT_EQ(p.Hooks.Texts.size(), 1u);
    EXPECT_TRUE(p.Hooks.Texts[0].starts_with("1 file outside the folder of the project document"))
        << p.Hooks.Texts[0];
    EXPECT_NE(p.Hooks.Texts[0].find("\n\nYes: reformat it too.\n"), std::string::npos)
        << p.Hooks.Texts[0];

    // Everything inside: no question.
    project->Name(p.Dir / "all.svk");
    p.Hooks.Texts.clear();
    EXPECT_EQ(ChooseFilesToFormat(*project),
              (std::vector<std::string>{p.Form, p.Keep, p.Main, p.Shared}));
    EXPECT_TRUE(p.Hooks.Texts.empty());
}
