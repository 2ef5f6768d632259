#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Sorvane {

class frmMain;

// The program's entry: the help file, the first project, the settings, then
// the main window, loaded with the command line and shown without waiting.
// Returns the window, or nothing when start-up failed (the failure has been
// shown).
std::unique_ptr<frmMain> Main(const std::string &commandLine);

// Runs the whole program: the application object, the window's hooks, Main
// and the event loop. starting, when given, runs once the application object
// and the hooks are there, before Main makes the window (whose load may
// already show the recent-projects chooser).
int RunProgram(int &argc, char **argv, const std::function<void()> &starting = {});

} // namespace Sorvane
