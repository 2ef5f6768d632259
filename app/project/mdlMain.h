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
// Name without a trailing ".svk" (exact letter case).
std::string StripProjectExtension(const std::string &name);

} // namespace Sorvane
