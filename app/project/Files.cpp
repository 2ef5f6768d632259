#include "project/Files.h"

#include <algorithm>

#include <sys/stat.h>

#include "ErrorInfo.h"
#include "Paths.h"
#include "Text.h"
#include "project/FileOptions.h"
#include "project/LeftOut.h"
#include "project/Project.h"
#include "services/Messages.h"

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
    const bool there = ::stat(path.c_str(), &found) == 0;
    if (!there || !S_ISREG(found.st_mode)) {
        const bool folder = there && S_ISDIR(found.st_mode);
        const LeftOutFile missing{path, folder ? LeftOutFolder : LeftOutMissing, {}};
        if (!RequiredProject()->LeaveOut(missing, !Parent()))
            Tell(LeftOutNotice({missing}));
        return nullptr;
    }
    return Add(path, found);
}

std::shared_ptr<FileOptions> Files::Add(const std::string &path, const struct stat &found) {
    const std::string upperName = Kelo::ToUpper(path);
    if (const auto known = mByName.find(upperName); known != mByName.end())
        return known->second;

    auto node = std::make_shared<FileOptions>();
    try {
        Sorvane::Project::TreeReading reading(*RequiredProject());
        node->Init(mProject.Object(), mParent.Object(), path, found);
        reading.Finish();
    } catch (const Kelo::ErrorInfo &error) {
        // A member too large or unreadable leaves the rest of what names it
        // open; the reading under way names it in its notice.
        if (!RequiredProject()->LeaveOutFailedMember(path, error, !Parent()))
            throw;
        return nullptr;
    }

    // Documents mostly list their files in order: such a node goes at the end
    // at once; any other waits for Sort.
    std::string sortName = Kelo::GetFileName(upperName);
    if (mUnsorted.empty() && (mSortNames.empty() || mSortNames.back() < sortName)) {
        mNodes.push_back(node);
        mSortNames.push_back(std::move(sortName));
    } else {
        mUnsorted.push_back({std::move(sortName), node});
    }
    mByName.emplace(upperName, node);
    Changed();
    return node;
}

void Files::Sort() const {
    if (mUnsorted.empty())
        return;
    // A node goes before every node of the same file name added before it, as
    // it did when each one was put in its place as it came: the latest first.
    std::reverse(mUnsorted.begin(), mUnsorted.end());
    std::stable_sort(mUnsorted.begin(), mUnsorted.end(),
                     [](const Unsorted &a, const Unsorted &b) { return a.SortName < b.SortName; });
    Nodes nodes;
    std::vector<std::string> sortNames;
    nodes.reserve(mNodes.size() + mUnsorted.size());
    sortNames.reserve(nodes.capacity());
    std::size_t sorted = 0;
    for (Unsorted &later : mUnsorted) {
        for (; sorted < mNodes.size() && mSortNames[sorted] < later.SortName; ++sorted) {
            nodes.push_back(std::move(mNodes[sorted]));
            sortNames.push_back(std::move(mSortNames[sorted]));
        }
        nodes.push_back(std::move(later.Node));
        sortNames.push_back(std::move(later.SortName));
    }
    for (; sorted < mNodes.size(); ++sorted) {
        nodes.push_back(std::move(mNodes[sorted]));
        sortNames.push_back(std::move(mSortNames[sorted]));
    }
    mNodes = std::move(nodes);
    mSortNames = std::move(sortNames);
    mUnsorted.clear();
}

std::shared_ptr<FileOptions> Files::ByName(const std::string &name) const {
    for (const auto &node : *this)
        if (node->Name() == name)
            return node;
    return nullptr;
}

void Files::Erase(Nodes::iterator at) {
    mByName.erase(Kelo::ToUpper((*at)->Name()));
    mSortNames.erase(mSortNames.begin() + (at - mNodes.begin()));
    mNodes.erase(at);
}

void Files::Clear() {
    mNodes.clear();
    mSortNames.clear();
    mUnsorted.clear();
    mByName.clear();
    Changed();
}

bool Files::Exists(const std::string &name) const {
    return mByName.count(Kelo::ToUpper(name)) != 0;
}

bool Files::HasKey(const std::string &key) const {
    for (const auto &node : *this)
        if (node->Key() == key || node->Files().HasKey(key))
            return true;
    return false;
}

std::shared_ptr<FileOptions> Files::Items(std::int32_t index) const {
    if (index < 1 || index > Count())
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    Sort();
    return mNodes[static_cast<std::size_t>(index - 1)];
}

void Files::Remove(std::int32_t index) {
    if (index < 1 || index > Count())
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    Sort();
    Erase(mNodes.begin() + (index - 1));
    Changed();
}

void Files::Remove(const std::string &key) {
    Sort();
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
        const auto node = Items(index);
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
