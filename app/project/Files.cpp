#include "project/Files.h"

#include "ErrorInfo.h"
#include "SorvaneVersion.h"
#include "UiHooks.h"
#include "mdlLibrary.h"
#include "project/FileOptions.h"
#include "project/Project.h"

namespace Sorvane {

void Files::Init(const std::shared_ptr<Sorvane::Project> &project,
                 const std::shared_ptr<FileOptions> &parent) {
    mProject.Object(project);
    mParent.Object(parent);
}

void Files::Changed() const { RequiredProject()->Changed(); }

std::shared_ptr<FileOptions> Files::Add(const std::string &path) {
    if (!Kelo::FileExists(path)) {
        GetUiHooks().MessageBox(path + " not found, it will be removed from the project next "
                                       "time you save.",
                                vbInformation, Version::Title, {}, 0);
        return nullptr;
    }
    for (const auto &node : mNodes)
        if (Kelo::EqualsNoCase(node->Name(), path))
            return node;

    auto node = std::make_shared<FileOptions>();
    {
        Sorvane::Project::TreeReading reading(*RequiredProject());
        node->Init(mProject.Object(), mParent.Object(), path);
    }

    const std::string fileName = Kelo::ToUpper(Kelo::GetFileName(path));
    auto at = mNodes.begin();
    while (at != mNodes.end() && Kelo::ToUpper(Kelo::GetFileName((*at)->Name())) < fileName)
        ++at;
    mNodes.insert(at, node);
    Changed();
    return node;
}

std::shared_ptr<FileOptions> Files::ByName(const std::string &name) const {
    for (const auto &node : mNodes)
        if (node->Name() == name)
            return node;
    return nullptr;
}

void Files::Clear() {
    mNodes.clear();
    Changed();
}

bool Files::Exists(const std::string &name) const {
    for (const auto &node : mNodes)
        if (Kelo::EqualsNoCase(node->Name(), name))
            return true;
    return false;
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
    return mNodes[index - 1];
}

void Files::Remove(std::int32_t index) {
    if (index < 1 || index > Count())
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    mNodes.erase(mNodes.begin() + (index - 1));
    Changed();
}

void Files::Remove(const std::string &key) {
    for (auto at = mNodes.begin(); at != mNodes.end(); ++at) {
        if (Kelo::EqualsNoCase((*at)->Name(), key)) {
            mNodes.erase(at);
            Changed();
            return;
        }
    }
    Kelo::RaiseRuntimeError(Kelo::errInvalidCall);
}

bool Files::RemoveByKey(const std::string &key) {
    for (std::int32_t index = 1; index <= Count(); ++index) {
        const auto node = mNodes[index - 1];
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
