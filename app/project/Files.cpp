#include "project/Files.h"

#include <algorithm>

#include <sys/stat.h>

#include "ErrorInfo.h"
#include "SorvaneVersion.h"
#include "mdlLibrary.h"
#include "project/FileOptions.h"
#include "project/LeftOut.h"
#include "project/Project.h"
#include "project/UiHooks.h"

namespace Sorvane {

void Files::Init(const std::shared_ptr<Sorvane::Project> &project,
                 const std::shared_ptr<FileOptions> &parent) {
    mProject.Object(project);
    mParent.Object(parent);
}

void Files::Changed() const { RequiredProject()->Changed(); }

std::shared_ptr<FileOptions> Files::Add(const std::string &path) {
    // One look at the file answers whether it is there, its size and which
    // file it is: a document of many entries pays for it once per entry.
    struct stat found {};
    if (::stat(path.c_str(), &found) != 0 || !S_ISREG(found.st_mode)) {
        const LeftOutFile missing{path, LeftOutMissing, {}};
        if (!RequiredProject()->LeaveOut(missing))
            GetUiHooks().MessageBox(LeftOutNotice({missing}), vbInformation, Version::Title, {}, 0);
        return nullptr;
    }
    const std::string upperName = Kelo::ToUpper(path);
    if (const auto known = mByName.find(upperName); known != mByName.end())
        return known->second;

    auto node = std::make_shared<FileOptions>();
    {
        Sorvane::Project::TreeReading reading(*RequiredProject());
        node->Init(mProject.Object(), mParent.Object(), path, found);
        reading.Finish();
    }

    // Before the first node whose file name sorts at or after the new one.
    // Documents mostly list their files in order, so the end is tried first.
    const std::string fileName = Kelo::ToUpper(Kelo::GetFileName(path));
    const auto sortName = [](const std::shared_ptr<FileOptions> &item) {
        return Kelo::ToUpper(Kelo::GetFileName(item->Name()));
    };
    const auto at = mNodes.empty() || sortName(mNodes.back()) < fileName
                        ? mNodes.end()
                        : std::lower_bound(mNodes.begin(), mNodes.end(), fileName,
                                           [&sortName](const std::shared_ptr<FileOptions> &item,
                                                       const std::string &name) {
                                               return sortName(item) < name;
                                           });
    mNodes.insert(at, node);
    mByName.emplace(upperName, node);
    Changed();
    return node;
}

std::shared_ptr<FileOptions> Files::ByName(const std::string &name) const {
    for (const auto &node : mNodes)
        if (node->Name() == name)
            return node;
    return nullptr;
}

void Files::Erase(Nodes::iterator at) {
    mByName.erase(Kelo::ToUpper((*at)->Name()));
    mNodes.erase(at);
}

void Files::Clear() {
    mNodes.clear();
    mByName.clear();
    Changed();
}

bool Files::Exists(const std::string &name) const {
    return mByName.count(Kelo::ToUpper(name)) != 0;
}

bool Files::HasKey(const std::string &key) const {
    for (const auto &node : mNodes)
        if (node->Key() == key || node->Files().HasKey(key))
            return true;
    return false;
}

std::shared_ptr<FileOptions> Files::Items(std::int32_t index) const {
    if (index < 1 || index > Count())
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    return mNodes[static_cast<std::size_t>(index - 1)];
}

void Files::Remove(std::int32_t index) {
    if (index < 1 || index > Count())
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    Erase(mNodes.begin() + (index - 1));
    Changed();
}

void Files::Remove(const std::string &key) {
    for (auto at = mNodes.begin(); at != mNodes.end(); ++at) {
        if (Kelo::EqualsNoCase((*at)->Name(), key)) {
            Erase(at);
            Changed();
            return;
        }
    }
    Kelo::RaiseRuntimeError(Kelo::errInvalidCall);
}

bool Files::RemoveByKey(const std::string &key) {
    for (std::int32_t index = 1; index <= Count(); ++index) {
        const auto node = mNodes[static_cast<std::size_t>(index - 1)];
        if (node->Key() == key) {
            Remove(index);
            Changed();
            return true;
        }
        if (node->Files().RemoveByKey(key)) {
            Changed();
            return true;
        }
    }
    return false;
}

} // namespace Sorvane
