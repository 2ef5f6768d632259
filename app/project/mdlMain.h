#pragma once

#include <memory>
#include <string>

namespace Sorvane {

class MRU;
class Project;
class Settings;

// The current project, created on first use without Init.
std::shared_ptr<Project> GetProject();
// Makes project the current one; the previous one is released here.
void SetProject(std::shared_ptr<Project> project);
// The settings object, created on first use.
Settings &GetSettings();
// The recent-projects list, created on first use.
MRU &GetMRU();
// GetSettings().Save(); the main window calls it when it unloads.
void SaveSettings();
// The ending of every name a project document is written under.
inline constexpr const char *ProjectExtension = ".svk";
// Name without a trailing ".svk" (exact letter case), unless what is left
// would read as a Visual Basic file's name ("x.vbp.svk" stays whole).
std::string StripProjectExtension(const std::string &name);
// The name a project document is written under: name itself when it ends in
// ".svk" (exact letter case), else name with ".svk" added, so that a typed
// "Sample.vbp" never names the project it came from.
std::string WithProjectExtension(const std::string &name);

} // namespace Sorvane
