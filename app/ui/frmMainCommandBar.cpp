// The window's tools, built once from the table of commands, and the bands
// they appear in.
#include "frmMain.h"

#include <limits>

#include "CommandBar.h"
#include "ErrorInfo.h"
#include "MainCommands.h"
#include "SorvaneVersion.h"

namespace Sorvane {

namespace {

// An appearance; Group says where it differs from the tool's own flag.
enum class Group { Tool, On, Off };
struct Appearance {
    Command Tool;
    Group BeginGroup = Group::Tool;
};

// A band is named as written or, for a menu's drop-down, after its title.
struct BandRow {
    const char *Name;
    Command Menu;
    CommandBar::BandType Type;
    std::initializer_list<Appearance> Appearances;
};

const BandRow Bands[] = {
    {"Main",
     {},
     CommandBar::ddBTMenuBar,
     {{Command::ProjectMenu},
      {Command::FilesMenu},
      {Command::RunMenu},
      {Command::OptionsMenu},
      {Command::HelpMenu}}},
    {"Toolbar",
     {},
     CommandBar::ddBTNormal,
     {{Command::ProjectNew},
      {Command::ProjectOpen},
      {Command::ProjectSave, Group::Off},
      {Command::FilesAdd, Group::On},
      {Command::FilesRemove},
      {Command::RunPrint, Group::On},
      {Command::RunPreview},
      {Command::RunFormat, Group::Off},
      {Command::OptionsPreview},
      {Command::HelpContents, Group::On}}},
    {nullptr,
     Command::ProjectMenu,
     CommandBar::ddBTPopup,
     {{Command::ProjectNew},
      {Command::ProjectOpen},
      {Command::ProjectClose},
      {Command::ProjectSave},
      {Command::ProjectSaveAs},
      {Command::ProjectMRU1},
      {Command::ProjectMRU2},
      {Command::ProjectMRU3},
      {Command::ProjectMRU4},
      {Command::ProjectMRU5},
      {Command::ProjectMRU6},
      {Command::ProjectMRU7},
      {Command::ProjectMRU8},
      {Command::ProjectMRU9},
      {Command::ProjectRecent},
      {Command::ProjectExit}}},
    {nullptr,
     Command::FilesMenu,
     CommandBar::ddBTPopup,
     {{Command::FilesAdd}, {Command::FilesRemove}, {Command::FilesClear}}},
    {nullptr,
     Command::RunMenu,
     CommandBar::ddBTPopup,
     {{Command::RunPrint}, {Command::RunPreview}, {Command::RunFormat}}},
    {nullptr,
     Command::OptionsMenu,
     CommandBar::ddBTPopup,
     {{Command::OptionsPrinting}, {Command::OptionsFormatting}, {Command::OptionsPreview}}},
    {nullptr,
     Command::HelpMenu,
     CommandBar::ddBTPopup,
     {{Command::HelpContents}, {Command::HelpAbout}}},
    {TreePopupBand,
     {},
     CommandBar::ddBTPopup,
     {{Command::FilesAdd}, {Command::FilesRemove}, {Command::OptionsPreview}}},
};

QString Text(const char *text) { return text ? QString::fromUtf8(text) : QString(); }

} // namespace

std::int32_t frmMain::NextToolID() {
    if (mToolID == std::numeric_limits<std::int32_t>::max())
        Kelo::RaiseRuntimeError(6, "frmMain");
    return ++mToolID;
}

void frmMain::BuildCommandBar() {
    for (const CommandRow &row : MainCommands()) {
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
        if (!row.Run)
            tool.SubBand(tool.Name());
    }
    mnu()
        .ToolNamed(CommandName(Command::HelpAbout))
        .Description(QStringLiteral("About ") + QString::fromUtf8(Version::ProductName));

    for (const BandRow &row : Bands) {
        CommandBar::Band &band =
            mnu().AddBand(row.Name ? Text(row.Name) : CommandName(row.Menu), row.Type);
        for (const Appearance &appearance : row.Appearances) {
            CommandBar::Appearance &added = band.Add(CommandName(appearance.Tool));
            if (appearance.BeginGroup != Group::Tool)
                added.BeginGroup(appearance.BeginGroup == Group::On);
        }
    }
}

} // namespace Sorvane
