// The window's tools and bands, built once from the tables below.
#include "frmMain.h"

#include <limits>

#include "CommandBar.h"
#include "ErrorInfo.h"
#include "SorvaneVersion.h"

namespace Sorvane {

namespace {

// Shortcut codes: 1 to 26 are Ctrl+A to Ctrl+Z, 77 is Del.
constexpr int CtrlA = 1, CtrlN = 14, CtrlO = 15, CtrlP = 16, CtrlS = 19, Del = 77;

struct ToolRow {
    const char *Name;
    const char *Caption;
    const char *Description;
    int Shortcut;
    bool BeginGroup;
    bool Picture;
    const char *SubBand;
};

// About's description ends in the product name and is filled in below.
constexpr ToolRow Tools[] = {
    {"mnuProject", "&Project", nullptr, 0, false, false, "mnuProject"},
    {"mnuProjectNew", "&New", "Create a new project.", CtrlN, false, true, nullptr},
    {"mnuProjectOpen", "&Open...", "Open an existing project.", CtrlO, false, true, nullptr},
    {"mnuProjectClose", "&Close", "Close the current project.", 0, false, false, nullptr},
    {"mnuProjectSave", "&Save", "Save the current project.", CtrlS, true, true, nullptr},
    {"mnuProjectSaveAs", "&Save As...", nullptr, 0, false, false, nullptr},
    {"mnuProjectMRU1", nullptr, "Open this project.", 0, true, false, nullptr},
    {"mnuProjectMRU2", nullptr, "Open this project.", 0, false, false, nullptr},
    {"mnuProjectMRU3", nullptr, "Open this project.", 0, false, false, nullptr},
    {"mnuProjectMRU4", nullptr, "Open this project.", 0, false, false, nullptr},
    {"mnuProjectMRU5", nullptr, "Open this project.", 0, false, false, nullptr},
    {"mnuProjectMRU6", nullptr, "Open this project.", 0, false, false, nullptr},
    {"mnuProjectMRU7", nullptr, "Open this project.", 0, false, false, nullptr},
    {"mnuProjectMRU8", nullptr, "Open this project.", 0, false, false, nullptr},
    {"mnuProjectMRU9", nullptr, "Open this project.", 0, false, false, nullptr},
    {"mnuProjectRecent", "Other &Recent Files...", "Open a recent project.", 0, false, false,
     nullptr},
    {"mnuProjectExit", "E&xit", "Exit the program.", 0, true, false, nullptr},
    {"mnuFiles", "&Files", nullptr, 0, false, false, "mnuFiles"},
    {"mnuFilesAdd", "&Add...", "Add files to the project.", CtrlA, false, true, nullptr},
    {"mnuFilesRemove", "&Remove", "Remove the current file from the project.", Del, false, true,
     nullptr},
    {"mnuFilesClear", "&Clear", "Remove all files from the project.", 0, false, false, nullptr},
    {"mnuRun", "&Run", nullptr, 0, false, false, "mnuRun"},
    {"mnuRunPrint", "&Print...", "Print all project code.", CtrlP, false, true, nullptr},
    {"mnuRunPreview", "Pre&view", "Preview all project code.", 0, false, true, nullptr},
    {"mnuRunFormat", "&Format", "Format all project code.", 0, true, true, nullptr},
    {"mnuOptions", "&Options", nullptr, 0, false, false, "mnuOptions"},
    {"mnuOptionsPrinting", "&Printing...", "Select printing options.", 0, false, false, nullptr},
    {"mnuOptionsFormatting", "&Formatting...", "Select formatting options", 0, false, false,
     nullptr},
    {"mnuOptionsPreview", "Pre&view Formatting", "Preview formatting options in window.", 0, true,
     true, nullptr},
    {"mnuHelp", "&Help", nullptr, 0, false, false, "mnuHelp"},
    {"mnuHelpContents", "&Contents...", "Help contents.", 0, false, true, nullptr},
    {"mnuHelpAbout", "&About...", nullptr, 0, true, false, nullptr},
};

// An appearance; Group says where it differs from the tool's own flag.
enum class Group { Tool, On, Off };
struct Appearance {
    const char *Tool;
    Group BeginGroup = Group::Tool;
};

struct BandRow {
    const char *Name;
    CommandBar::BandType Type;
    std::initializer_list<Appearance> Appearances;
};

const BandRow Bands[] = {
    {"Main",
     CommandBar::ddBTMenuBar,
     {{"mnuProject"}, {"mnuFiles"}, {"mnuRun"}, {"mnuOptions"}, {"mnuHelp"}}},
    {"Toolbar",
     CommandBar::ddBTNormal,
     {{"mnuProjectNew"},
      {"mnuProjectOpen"},
      {"mnuProjectSave", Group::Off},
      {"mnuFilesAdd", Group::On},
      {"mnuFilesRemove"},
      {"mnuRunPrint", Group::On},
      {"mnuRunPreview"},
      {"mnuRunFormat", Group::Off},
      {"mnuOptionsPreview"},
      {"mnuHelpContents", Group::On}}},
    {"mnuProject",
     CommandBar::ddBTPopup,
     {{"mnuProjectNew"},
      {"mnuProjectOpen"},
      {"mnuProjectClose"},
      {"mnuProjectSave"},
      {"mnuProjectSaveAs"},
      {"mnuProjectMRU1"},
      {"mnuProjectMRU2"},
      {"mnuProjectMRU3"},
      {"mnuProjectMRU4"},
      {"mnuProjectMRU5"},
      {"mnuProjectMRU6"},
      {"mnuProjectMRU7"},
      {"mnuProjectMRU8"},
      {"mnuProjectMRU9"},
      {"mnuProjectRecent"},
      {"mnuProjectExit"}}},
    {"mnuFiles", CommandBar::ddBTPopup, {{"mnuFilesAdd"}, {"mnuFilesRemove"}, {"mnuFilesClear"}}},
    {"mnuRun", CommandBar::ddBTPopup, {{"mnuRunPrint"}, {"mnuRunPreview"}, {"mnuRunFormat"}}},
    {"mnuOptions",
     CommandBar::ddBTPopup,
     {{"mnuOptionsPrinting"}, {"mnuOptionsFormatting"}, {"mnuOptionsPreview"}}},
    {"mnuHelp", CommandBar::ddBTPopup, {{"mnuHelpContents"}, {"mnuHelpAbout"}}},
    {"mnuTvwPopup",
     CommandBar::ddBTPopup,
     {{"mnuFilesAdd"}, {"mnuFilesRemove"}, {"mnuOptionsPreview"}}},
};

QString Text(const char *text) { return text ? QString::fromUtf8(text) : QString(); }

} // namespace

std::int32_t frmMain::NextToolID() {
    if (mToolID == std::numeric_limits<std::int32_t>::max())
        Kelo::RaiseRuntimeError(6, "frmMain");
    return ++mToolID;
}

void frmMain::BuildCommandBar() {
    for (const ToolRow &row : Tools) {
        CommandBar::Tool &tool = mnu().AddTool(NextToolID(), Text(row.Name));
        if (row.Caption)
            tool.Caption(Text(row.Caption));
        if (row.Shortcut)
            tool.ShortcutCode(row.Shortcut);
        if (row.BeginGroup)
            tool.BeginGroup(true);
        if (row.Picture)
            tool.Picture(LoadResPicture(tool.Name()));
        if (row.Description)
            tool.Description(Text(row.Description));
        if (row.SubBand)
            tool.SubBand(Text(row.SubBand));
    }
    mnu()
        .ToolNamed(QStringLiteral("mnuHelpAbout"))
        .Description(QStringLiteral("About ") + QString::fromUtf8(Version::ProductName));

    for (const BandRow &row : Bands) {
        CommandBar::Band &band = mnu().AddBand(Text(row.Name), row.Type);
        for (const Appearance &appearance : row.Appearances) {
            CommandBar::Appearance &added = band.Add(Text(appearance.Tool));
            if (appearance.BeginGroup != Group::Tool)
                added.BeginGroup(appearance.BeginGroup == Group::On);
        }
    }
}

} // namespace Sorvane
