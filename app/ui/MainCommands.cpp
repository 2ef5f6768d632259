// The main window's one table of commands: the command bar is built from it,
// clicks are dispatched through it, and the enabled states are read from it.
#include "MainCommands.h"

#include <iterator>

#include "frmMain.h"

namespace Sorvane {

namespace {

// Shortcut codes: 1 to 26 are Ctrl+A to Ctrl+Z, 77 is Del.
constexpr int CtrlA = 1, CtrlN = 14, CtrlO = 15, CtrlP = 16, CtrlS = 19, Del = 77;

// When a command is enabled; a row without one is always enabled.
constexpr bool CommandState::*Open = &CommandState::Open;
// These constants are pointers to members, not values: a row names the flag it follows, and a
// reader applies the pointer to a CommandState at hand, as in state.*row.EnabledWhen. The table
// can therefore be built at compile time while the states change at run time. Save alone follows
// this flag; Save As and Close follow Open, so an unchanged project can still be stored under
// another name or closed.
constexpr bool CommandState::*Unsaved = &CommandState::Unsaved;
// Followed by the rows that work on the project's files: Clear, Print, Preview and Format. The
// option rows follow Open instead, so an empty project can be set up before any file is added.
constexpr bool CommandState::*HasFiles = &CommandState::HasFiles;
// Followed by Remove alone. It is narrower than HasFiles: a project may have files while the
// selected node is not one of those at the top level.
constexpr bool CommandState::*TopFileSelected = &CommandState::TopFileSelected;

// A menu title is a row without Run.
constexpr CommandRow Commands[] = {
    {.Id = Command::ProjectMenu, .Name = "mnuProject", .Caption = "&Project"},
    {.Id = Command::ProjectNew,
     .Name = "mnuProjectNew",
     .Caption = "&New",
     .Description = "Create a new project.",
     .Shortcut = CtrlN,
     .Picture = true,
     .Run = [](frmMain &w) { w.OnMnuProjectNew(); }},
    {.Id = Command::ProjectOpen,
     .Name = "mnuProjectOpen",
     .Caption = "&Open...",
     .Description = "Open an existing project.",
     .Shortcut = CtrlO,
     .Picture = true,
     .Run = [](frmMain &w) { w.OnMnuProjectOpen(); }},
    {.Id = Command::ProjectClose,
     .Name = "mnuProjectClose",
     .Caption = "&Close",
     .Description = "Close the current project.",
     .Run = [](frmMain &w) { w.OnMnuProjectClose(); },
     .EnabledWhen = Open},
    {.Id = Command::ProjectSave,
     .Name = "mnuProjectSave",
     .Caption = "&Save",
     .Description = "Save the current project.",
     .Shortcut = CtrlS,
     .BeginGroup = true,
     .Picture = true,
     .Run = [](frmMain &w) { w.OnMnuProjectSave(); },
     .EnabledWhen = Unsaved},
    {.Id = Command::ProjectSaveAs,
     .Name = "mnuProjectSaveAs",
     .Caption = "Save &As...",
     .Run =
         [](frmMain &w) {
             // The call reports through its argument whether the project was saved. Nothing
             // follows the menu click that depends on the answer, so the variable is only there to
             // be passed and is then dropped.
             bool saved = false;
             w.OnMnuProjectSaveAs(saved);
         },
     .EnabledWhen = Open},
    {.Id = Command::ProjectMRU1,
     .Name = "mnuProjectMRU1",
     .Description = "Open this project.",
     .BeginGroup = true,
     .Run = [](frmMain &w) { w.OnMnuProjectMRU(1); }},
    {.Id = Command::ProjectMRU2,
     .Name = "mnuProjectMRU2",
     .Description = "Open this project.",
     .Run = [](frmMain &w) { w.OnMnuProjectMRU(2); }},
    {.Id = Command::ProjectMRU3,
     .Name = "mnuProjectMRU3",
     .Description = "Open this project.",
     .Run = [](frmMain &w) { w.OnMnuProjectMRU(3); }},
    {.Id = Command::ProjectMRU4,
     .Name = "mnuProjectMRU4",
     .Description = "Open this project.",
     .Run = [](frmMain &w) { w.OnMnuProjectMRU(4); }},
    {.Id = Command::ProjectMRU5,
     .Name = "mnuProjectMRU5",
     .Description = "Open this project.",
     .Run = [](frmMain &w) { w.OnMnuProjectMRU(5); }},
    {.Id = Command::ProjectMRU6,
     .Name = "mnuProjectMRU6",
     .Description = "Open this project.",
     .Run = [](frmMain &w) { w.OnMnuProjectMRU(6); }},
    {.Id = Command::ProjectMRU7,
     .Name = "mnuProjectMRU7",
     .Description = "Open this project.",
     .Run = [](frmMain &w) { w.OnMnuProjectMRU(7); }},
    {.Id = Command::ProjectMRU8,
     .Name = "mnuProjectMRU8",
     .Description = "Open this project.",
     .Run = [](frmMain &w) { w.OnMnuProjectMRU(8); }},
    {.Id = Command::ProjectMRU9,
     .Name = "mnuProjectMRU9",
     .Description = "Open this project.",
     .Run = [](frmMain &w) { w.OnMnuProjectMRU(9); }},
    {.Id = Command::ProjectRecent,
     .Name = "mnuProjectRecent",
     .Caption = "Other &Recent Files...",
     .Description = "Open a recent project.",
     .Run = [](frmMain &w) { w.OnMnuProjectRecent(); }},
    {.Id = Command::ProjectExit,
     .Name = "mnuProjectExit",
     .Caption = "E&xit",
     .Description = "Exit the program.",
     .BeginGroup = true,
     .Run = [](frmMain &w) { w.close(); }},

    {.Id = Command::FilesMenu, .Name = "mnuFiles", .Caption = "&Files"},
    {.Id = Command::FilesAdd,
     .Name = "mnuFilesAdd",
     .Caption = "&Add...",
     .Description = "Add files to the project.",
     .Shortcut = CtrlA,
     .Picture = true,
     .Run = [](frmMain &w) { w.OnMnuFilesAdd(); },
     .EnabledWhen = Open},
    {.Id = Command::FilesRemove,
     .Name = "mnuFilesRemove",
     .Caption = "&Remove",
     .Description = "Remove the current file from the project.",
     .Shortcut = Del,
     .Picture = true,
     .Run = [](frmMain &w) { w.OnMnuFilesRemove(); },
     .EnabledWhen = TopFileSelected},
    {.Id = Command::FilesClear,
     .Name = "mnuFilesClear",
     .Caption = "&Clear",
     .Description = "Remove all files from the project.",
     .Run = [](frmMain &w) { w.OnMnuFilesClear(); },
     .EnabledWhen = HasFiles},

    {.Id = Command::RunMenu, .Name = "mnuRun", .Caption = "&Run"},
    {.Id = Command::RunPrint,
     .Name = "mnuRunPrint",
     .Caption = "&Print...",
     .Description = "Print all project code.",
     .Shortcut = CtrlP,
     .Picture = true,
     .Run = [](frmMain &w) { w.OnMnuRunPrint(false); },
     .EnabledWhen = HasFiles},
    {.Id = Command::RunPreview,
     .Name = "mnuRunPreview",
     .Caption = "Pre&view",
     .Description = "Preview all project code.",
     .Picture = true,
     .Run = [](frmMain &w) { w.OnMnuRunPrint(true); },
     .EnabledWhen = HasFiles},
    {.Id = Command::RunFormat,
     .Name = "mnuRunFormat",
     .Caption = "&Format",
     .Description = "Format all project code.",
     .BeginGroup = true,
     .Picture = true,
     .Run = [](frmMain &w) { w.OnMnuRunFormat(); },
     .EnabledWhen = HasFiles},

    {.Id = Command::OptionsMenu, .Name = "mnuOptions", .Caption = "&Options"},
    {.Id = Command::OptionsPrinting,
     .Name = "mnuOptionsPrinting",
     .Caption = "&Printing...",
     .Description = "Select printing options.",
     .Run = [](frmMain &w) { w.OnMnuOptionsPrinting(); },
     .EnabledWhen = Open},
    {.Id = Command::OptionsFormatting,
     .Name = "mnuOptionsFormatting",
     .Caption = "&Formatting...",
     .Description = "Select formatting options",
     .Run = [](frmMain &w) { w.OnMnuOptionsFormatting(); },
     .EnabledWhen = Open},
    {.Id = Command::OptionsPreview,
     .Name = "mnuOptionsPreview",
     .Caption = "Pre&view Formatting",
     .Description = "Preview formatting options in window.",
     .BeginGroup = true,
     .Picture = true,
     .Run = [](frmMain &w) { w.OnMnuOptionsPreview(); },
     .EnabledWhen = Open},

    {.Id = Command::HelpMenu, .Name = "mnuHelp", .Caption = "&Help"},
    {.Id = Command::HelpContents,
     .Name = "mnuHelpContents",
     .Caption = "&Contents...",
     .Description = "Help contents.",
     .Picture = true,
     .Run = [](frmMain &w) { w.OnMnuHelpContents(); }},
    {.Id = Command::HelpAbout,
     .Name = "mnuHelpAbout",
     .Caption = "&About...",
     .BeginGroup = true,
     .Run = [](frmMain &w) { w.OnMnuHelpAbout(); }},
};

// Compares each row's Id with its index while compiling. CommandName uses a Command directly as an
// index, so a row out of place would silently give another command's name. FilesMenu, for example,
// has the value 17 and must be the eighteenth row. A new command therefore needs its enumerator
// and its row at the same place in both lists.
constexpr bool InCommandOrder() {
    for (std::size_t i = 0; i < std::size(Commands); ++i)
        if (static_cast<std::size_t>(Commands[i].Id) != i)
            return false;
    return true;
}
// Catches swapped, repeated or skipped rows in the middle of the table. Rows missing at the end
// pass this check, since those that remain still match their indexes; the count below covers that
// case.
static_assert(InCommandOrder(), "a command's row stands at its Command's place");
// HelpAbout has the value 31, so the table must have 32 rows. This holds the table to the
// enumeration only as long as HelpAbout is the last enumerator: a command added after it has to
// take its place in this line.
static_assert(std::size(Commands) == static_cast<std::size_t>(Command::HelpAbout) + 1);

} // namespace

// The span looks straight into the constant table, which lasts for the whole run, so callers may
// keep it and the pointers in its rows. An element's index is its Command's value.
std::span<const CommandRow> MainCommands() { return Commands; }

// The lookup is a plain index with no search and no range check, resting on the two assertions
// above: FilesAdd is 18, and row 18 holds "mnuFilesAdd". The id must be one of the enumerators.
// The names are plain ASCII, so reading them as Latin-1 loses nothing.
QString CommandName(Command id) {
    return QString::fromLatin1(Commands[static_cast<std::size_t>(id)].Name);
}

// Counts on from ProjectMRU1, so the nine enumerators must stay together and in rising order.
// ProjectMRU1 is 6, so n = 3 gives 6 + 3 - 1 = 8, which is ProjectMRU3, whose row runs
// OnMnuProjectMRU(3). The caller keeps n within 1 to 9, as nothing is checked here: 0 would give
// ProjectSaveAs and 10 ProjectRecent.
Command ProjectMRU(int n) {
    return static_cast<Command>(static_cast<int>(Command::ProjectMRU1) + n - 1);
}

} // namespace Sorvane
