#include "project/mdlMain.h"

#include <string_view>

#include "project/FileOptions.h"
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

namespace {

bool HasProjectExtension(const std::string &name) {
    const std::string_view extension = ProjectExtension;
    return name.size() >= extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

} // namespace

std::string StripProjectExtension(const std::string &name) {
    if (!HasProjectExtension(name))
        return name;
    std::string stripped = name.substr(0, name.size() - std::string_view(ProjectExtension).size());
    // "x.vbp.svk" shown as "x.vbp" would pass for the Visual Basic project.
    if (FileTypeOf(stripped) != ftOther)
        return name;
    return stripped;
}

std::string WithProjectExtension(const std::string &name) {
    return HasProjectExtension(name) ? name : name + ProjectExtension;
}

} // namespace Sorvane
