#include "project/mdlMain.h"

#include "project/MRU.h"
#include "project/Project.h"
#include "project/Settings.h"

namespace Sorvane {

namespace {

std::shared_ptr<Project> &CurrentProject() {
    static std::shared_ptr<Project> project;
    return project;
}

} // namespace

std::shared_ptr<Project> GetProject() {
    auto &project = CurrentProject();
    if (!project)
        project = std::make_shared<Project>();
    return project;
}

void SetProject(std::shared_ptr<Project> project) { CurrentProject() = std::move(project); }

Settings &GetSettings() {
    static Settings settings;
    return settings;
}

MRU &GetMRU() {
    static MRU mru;
    return mru;
}

void SaveSettings() { GetSettings().Save(); }

std::string StripProjectExtension(const std::string &name) {
    const std::string extension = ".svk";
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        return name.substr(0, name.size() - extension.size());
    return name;
}

} // namespace Sorvane
