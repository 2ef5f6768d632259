#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <QAction>
#include <QMenu>
#include <QtTest>

#include "CommandBar.h"
#include "ScriptedUser.h"
#include "TempDir.h"
#include "frmMain.h"
#include "project/MRU.h"
#include "project/Project.h"
#include "project/mdlMain.h"

namespace TestSupport {

// What the program does before it makes its main window: a fresh current
// project and an empty recent-projects list (filled by the window's load).
inline void FreshProgramState() {
    auto project = std::make_shared<Sorvane::Project>();
    project->Init();
    Sorvane::SetProject(project);
    Sorvane::GetMRU() = Sorvane::MRU();
}

// A main window loaded with the command line, as Main makes it.
inline std::unique_ptr<Sorvane::frmMain> LoadMainWindow(const std::string &commandLine = {}) {
    FreshProgramState();
    auto window = std::make_unique<Sorvane::frmMain>();
    window->Form_Load(commandLine);
    return window;
}

inline std::string TreeFixtureDir() { return std::string(SORVANE_FIXTURES_DIR) + "/project/tree"; }

// The tree fixture's project document at path, naming the files in dir.
inline std::string WriteTreeProject(const std::string &dir, const std::string &path) {
    std::string text = ReadAll(TreeFixtureDir() + "/all.svk.in");
    for (std::size_t at = text.find("@DIR@"); at != std::string::npos; at = text.find("@DIR@"))
        text.replace(at, 5, dir);
    WriteAll(path, text);
    return path;
}

// A copy of the tree fixture's project document in folder, naming the
// fixture's files where they are.
inline std::string CopyTreeProject(const TempDir &folder, const std::string &name = "all.svk") {
    return WriteTreeProject(TreeFixtureDir(), folder / name);
}

// A copy of the whole tree fixture in folder (its files under "tree"), with
// a project document "all.svk" naming the copies, for tests that rewrite
// the files.
inline std::string CopyTreeFixture(const TempDir &folder) {
    const std::filesystem::path copy = folder.Path() / "tree";
    std::filesystem::copy(TreeFixtureDir(), copy, std::filesystem::copy_options::recursive);
    return WriteTreeProject(copy.string(), folder / "all.svk");
}

// What a tree window copies: the tree fixture's project document alone,
// naming the fixture's files where they are, or the files too, for tests
// that rewrite them.
enum class TreeCopy { ProjectOnly, FilesToo };

// A main window started on a copy of the tree fixture's project, with its
// own settings store and a scripted user (or one of its kind that does more).
template <class UserKind = ScriptedUser> struct TreeWindowOf {
    explicit TreeWindowOf(TreeCopy copy = TreeCopy::ProjectOnly)
        : Path(copy == TreeCopy::FilesToo ? CopyTreeFixture(Folder) : CopyTreeProject(Folder)) {}

    IsolatedSettings Settings;
    TempDir Folder;
    UserKind User;
    std::string Path;
    std::unique_ptr<Sorvane::frmMain> Window = LoadMainWindow(Path);
};
using TreeWindow = TreeWindowOf<>;

inline QAction &ToolAction(const Sorvane::frmMain &window, const char *name) {
    return window.mnu().ToolNamed(QString::fromLatin1(name)).Action();
}

inline QMenu *Menu(const Sorvane::frmMain &window, const char *band) {
    return window.findChild<QMenu *>(QString::fromLatin1(band));
}

} // namespace TestSupport
