// The main window's one table of commands: the command bar is built from it,
// clicks are dispatched through it, and the enabled states are read from it.
#include "MainCommands.h"

#include <iterator>

#include "frmMain.h"

namespace Sorvane {

namespace {

// Shortcut codes: 1 to 26 are Ctrl+A to Ctrl+Z, 77 is Del.
constexpr int CtrlA = 1, CtrlN = 14, CtrlO = 15, CtrlP = 16, CtrlS = 19, Del = 77;

// When a command is enabled.
constexpr bool CommandState::*Always = nullptr;
constexpr bool CommandState::*Open = &CommandState::Open;
constexpr bool CommandState::*Unsaved = &CommandState::Unsaved;
constexpr bool CommandState::*HasFiles = &CommandState::HasFiles;
constexpr bool CommandState::*TopFileSelected = &CommandState::TopFileSelected;

// A menu title runs nothing.
constexpr void (*MenuTitle)(frmMain &) = nullptr;

constexpr CommandRow Commands[] = {
    {Command::ProjectMenu, "mnuProject", "&Project", nullptr, 0, false, false, MenuTitle, Always},
    {Command::ProjectNew, "mnuProjectNew", "&New", "Create a new project.", CtrlN, false, true,
     [](frmMain &w) { w.OnMnuProjectNew(); }, Always},
    {Command::ProjectOpen, "mnuProjectOpen", "&Open...", "Open an existing project.", CtrlO, false,
     true, [](frmMain &w) { w.OnMnuProjectOpen(); }, Always},
    {Command::ProjectClose, "mnuProjectClose", "&Close", "Close the current project.", 0, false,
     false, [](frmMain &w) { w.OnMnuProjectClose(); }, Open},
    {Command::ProjectSave, "mnuProjectSave", "&Save", "Save the current project.", CtrlS, true,
     true, [](frmMain &w) { w.OnMnuProjectSave(); }, Unsaved},
    {Command::ProjectSaveAs, "mnuProjectSaveAs", "&Save As...", nullptr, 0, false, false,
     [](frmMain &w) {
         bool saved = false;
         w.OnMnuProjectSaveAs(saved);
     },
     Open},
    {Command::ProjectMRU1, "mnuProjectMRU1", nullptr, "Open this project.", 0, true, false,
     [](frmMain &w) { w.OnMnuProjectMRU(1); }, Always},
    {Command::ProjectMRU2, "mnuProjectMRU2", nullptr, "Open this project.", 0, false, false,
     [](frmMain &w) { w.OnMnuProjectMRU(2); }, Always},
    {Command::ProjectMRU3, "mnuProjectMRU3", nullptr, "Open this project.", 0, false, false,
     [](frmMain &w) { w.OnMnuProjectMRU(3); }, Always},
    {Command::ProjectMRU4, "mnuProjectMRU4", nullptr, "Open this project.", 0, false, false,
     [](frmMain &w) { w.OnMnuProjectMRU(4); }, Always},
    {Command::ProjectMRU5, "mnuProjectMRU5", nullptr, "Open this project.", 0, false, false,
     [](frmMain &w) { w.OnMnuProjectMRU(5); }, Always},
    {Command::ProjectMRU6, "mnuProjectMRU6", nullptr, "Open this project.", 0, false, false,
     [](frmMain &w) { w.OnMnuProjectMRU(6); }, Always},
    {Command::ProjectMRU7, "mnuProjectMRU7", nullptr, "Open this project.", 0, false, false,
     [](frmMain &w) { w.OnMnuProjectMRU(7); }, Always},
    {Command::ProjectMRU8, "mnuProjectMRU8", nullptr, "Open this project.", 0, false, false,
     [](frmMain &w) { w.OnMnuProjectMRU(8); }, Always},
    {Command::ProjectMRU9, "mnuProjectMRU9", nullptr, "Open this project.", 0, false, false,
     [](frmMain &w) { w.OnMnuProjectMRU(9); }, Always},
    {Command::ProjectRecent, "mnuProjectRecent", "Other &Recent Files...", "Open a recent project.",
     0, false, false, [](frmMain &w) { w.OnMnuProjectRecent(); }, Always},
    {Command::ProjectExit, "mnuProjectExit", "E&xit", "Exit the program.", 0, true, false,
     [](frmMain &w) { w.close(); }, Always},

    {Command::FilesMenu, "mnuFiles", "&Files", nullptr, 0, false, false, MenuTitle, Always},
    {Command::FilesAdd, "mnuFilesAdd", "&Add...", "Add files to the project.", CtrlA, false, true,
     [](frmMain &w) { w.OnMnuFilesAdd(); }, Open},
    {Command::FilesRemove, "mnuFilesRemove", "&Remove", "Remove the current file from the project.",
     Del, false, true, [](frmMain &w) { w.OnMnuFilesRemove(); }, TopFileSelected},
    {Command::FilesClear, "mnuFilesClear", "&Clear", "Remove all files from the project.", 0, false,
     false, [](frmMain &w) { w.OnMnuFilesClear(); }, HasFiles},

    {Command::RunMenu, "mnuRun", "&Run", nullptr, 0, false, false, MenuTitle, Always},
    {Command::RunPrint, "mnuRunPrint", "&Print...", "Print all project code.", CtrlP, false, true,
     [](frmMain &w) { w.OnMnuRunPrint(false); }, HasFiles},
    {Command::RunPreview, "mnuRunPreview", "Pre&view", "Preview all project code.", 0, false, true,
     [](frmMain &w) { w.OnMnuRunPrint(true); }, HasFiles},
    {Command::RunFormat, "mnuRunFormat", "&Format", "Format all project code.", 0, true, true,
     [](frmMain &w) { w.OnMnuRunFormat(); }, HasFiles},

    {Command::OptionsMenu, "mnuOptions", "&Options", nullptr, 0, false, false, MenuTitle, Always},
    {Command::OptionsPrinting, "mnuOptionsPrinting", "&Printing...", "Select printing options.", 0,
     false, false, [](frmMain &w) { w.OnMnuOptionsPrinting(); }, Open},
    {Command::OptionsFormatting, "mnuOptionsFormatting", "&Formatting...",
     "Select formatting options", 0, false, false, [](frmMain &w) { w.OnMnuOptionsFormatting(); },
     Open},
    {Command::OptionsPreview, "mnuOptionsPreview", "Pre&view Formatting",
     "Preview formatting options in window.", 0, true, true,
     [](frmMain &w) { w.OnMnuOptionsPreview(); }, Open},

    {Command::HelpMenu, "mnuHelp", "&Help", nullptr, 0, false, false, MenuTitle, Always},
    {Command::HelpContents, "mnuHelpContents", "&Contents...", "Help contents.", 0, false, true,
     [](frmMain &w) { w.OnMnuHelpContents(); }, Always},
    {Command::HelpAbout, "mnuHelpAbout", "&About...", nullptr, 0, true, false,
     [](frmMain &w) { w.OnMnuHelpAbout(); }, Always},
};

constexpr bool InCommandOrder() {
    for (std::size_t i = 0; i < std::size(Commands); ++i)
        if (static_cast<std::size_t>(Commands[i].Id) != i)
            return false;
    return true;
}
static_assert(InCommandOrder(), "a command's row stands at its Command's place");
static_assert(std::size(Commands) == static_cast<std::size_t>(Command::HelpAbout) + 1);

} // namespace

std::span<const CommandRow> MainCommands() { return Commands; }

QString CommandName(Command id) {
    return QString::fromLatin1(Commands[static_cast<std::size_t>(id)].Name);
}

Command ProjectMRU(int n) {
    return static_cast<Command>(static_cast<int>(Command::ProjectMRU1) + n - 1);
}

} // namespace Sorvane
