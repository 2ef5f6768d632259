#pragma once

#include <cstdint>
#include <span>

#include <QString>

namespace Sorvane {

class frmMain;

// Every tool of the main window, in the order the tools are made.
enum class Command : std::uint8_t {
    ProjectMenu,
    ProjectNew,
    ProjectOpen,
    ProjectClose,
    ProjectSave,
    ProjectSaveAs,
    ProjectMRU1,
    ProjectMRU2,
    ProjectMRU3,
    ProjectMRU4,
    ProjectMRU5,
    ProjectMRU6,
    ProjectMRU7,
    ProjectMRU8,
    ProjectMRU9,
    ProjectRecent,
    ProjectExit,
    FilesMenu,
    FilesAdd,
    FilesRemove,
    FilesClear,
    RunMenu,
    RunPrint,
    RunPreview,
    RunFormat,
    OptionsMenu,
    OptionsPrinting,
    OptionsFormatting,
    OptionsPreview,
    HelpMenu,
    HelpContents,
    HelpAbout,
};

// What the commands' enabled states follow, outside a run.
struct CommandState {
    // A project is open, saved or new.
    bool Open = false;
    // Open, and new or changed since it was last saved.
    bool Unsaved = false;
    // Open with at least one file.
    bool HasFiles = false;
    // Open, and the selected node is a file at the project's top level.
    bool TopFileSelected = false;
};

// One command: its tool, and what it runs and when. Rows name their fields;
// a field a row leaves out takes the default below.
struct CommandRow {
    Command Id;
    const char *Name;
    // Null for the recent projects, whose captions are their paths.
    const char *Caption = nullptr;
    // Null for none, or for About, whose description names the product.
    const char *Description = nullptr;
    // 1 to 26 are Ctrl+A to Ctrl+Z, 77 is Del; 0 for none.
    int Shortcut = 0;
    bool BeginGroup = false;
    // A picture named after the tool.
    bool Picture = false;
    // Null for a menu title, which runs nothing and drops down the band
    // named after it.
    void (*Run)(frmMain &window) = nullptr;
    // The state that enables it; null for always.
    bool CommandState::*EnabledWhen = nullptr;
};

// The commands, in the order of Command.
std::span<const CommandRow> MainCommands();
QString CommandName(Command id);
// The tool of the nth recent project, 1 to 9.
Command ProjectMRU(int n);

// The pop-up band the project tree shows on a right click.
inline constexpr const char *TreePopupBand = "mnuTvwPopup";

} // namespace Sorvane
