#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorInfo.h"
#include "TempDir.h"
#include "project/Project.h"
#include "services/UiHooks.h"

namespace TestSupport {

// Records every message box the engines show, and answers Answer.
class RecordingHooks : public Sorvane::UiHooks {
public:
    RecordingHooks() { Sorvane::SetUiHooks(this); }
    ~RecordingHooks() override { Sorvane::SetUiHooks(nullptr); }
    RecordingHooks(const RecordingHooks &) = delete;
    RecordingHooks &operator=(const RecordingHooks &) = delete;

    int MessageBox(const std::string &text, int flags, const std::string &title,
                   const std::string &, int) override {
        Texts.push_back(text);
        Flags.push_back(flags);
        Titles.push_back(title);
        return Answer;
    }

    int Answer = Sorvane::vbOK;
    std::vector<std::string> Texts;
    std::vector<int> Flags;
    std::vector<std::string> Titles;
};

// A project as the main window builds one: held by a shared pointer, Init run.
inline std::shared_ptr<Sorvane::Project> NewProject() {
    auto project = std::make_shared<Sorvane::Project>();
    project->Init();
    return project;
}

// A new project saved as the document at path, as New and then Save As
// leave it.
inline std::shared_ptr<Sorvane::Project> SavedNewProject(const std::string &path) {
    auto project = NewProject();
    project->NewFile();
    project->Name(path);
    project->Save();
    return project;
}

// Counts a project's change events and remembers the state each one saw.
class ChangeCounter {
public:
    explicit ChangeCounter(Sorvane::Project &project) : mProject(project) {
        mId = project.AddOnChanged([this] { States.push_back(mProject.State()); });
    }
    ~ChangeCounter() { mProject.RemoveOnChanged(mId); }
    ChangeCounter(const ChangeCounter &) = delete;
    ChangeCounter &operator=(const ChangeCounter &) = delete;

    int Count() const { return static_cast<int>(States.size()); }
    void Clear() { States.clear(); }

    std::vector<std::int32_t> States;

private:
    Sorvane::Project &mProject;
    int mId = 0;
};

// The number of the error a call raises; 0 when it raises none.
inline std::int32_t ErrorNumberOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const Kelo::ErrorInfo &error) {
        return error.Number;
    }
    return 0;
}

// The error a call raises; number 0 when it raises none.
inline Kelo::ErrorInfo ErrorOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const Kelo::ErrorInfo &error) {
        return error;
    }
    return {};
}

inline std::filesystem::path ProjectFixture(const std::string &name) {
    return std::filesystem::path(SORVANE_FIXTURES_DIR) / "project" / name;
}

// Copies a fixture folder into dir and returns where it went.
inline std::string CopyFixture(const std::string &name, const TempDir &dir) {
    const std::filesystem::path target = dir.Path() / name;
    std::filesystem::copy(ProjectFixture(name), target, std::filesystem::copy_options::recursive);
    return target.string();
}

inline std::string Replace(std::string text, const std::string &from, const std::string &to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace TestSupport
