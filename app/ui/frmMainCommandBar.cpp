// The window's tools, built once from the table of commands, the bands they
// appear in, the dispatch of their clicks and the states that follow the
// project and a run.
#include "frmMain.h"

#include <limits>

#include <QLabel>
#include <QShortcut>
#include <QSplitter>
#include <QTreeWidget>

#include "CommandBar.h"
#include "ElidedLabel.h"
#include "ErrorInfo.h"
#include "EventHandler.h"
#include "MainCommands.h"
#include "Paths.h"
#include "SorvaneVersion.h"
#include "mdlLibraryUI.h"
#include "project/Files.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/Progress.h"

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

QString ProductName() { return QString::fromUtf8(Version::ProductName); }

// The title bar reads "[*]" as the window's modified mark; doubled, it shows
// as written.
QString LiteralTitle(QString title) {
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

// The title bar's text for the project in this state.
QString WindowTitle(const Project &project, std::int32_t state) {
    switch (state) {
    case psNew:
        return LiteralTitle(QStringLiteral("[New Project] - ") + ProductName());
    case psOpened: {
        // A document named only ".svk" keeps its name: without it the title
        // would show the folder.
        std::string shown = StripProjectExtension(project.Name());
        if (Kelo::GetFileName(shown).empty())
            shown = project.Name();
        return LiteralTitle(frmMain::ShortenPath(QString::fromUtf8(shown)) + QStringLiteral(" - ") +
                            ProductName());
    }
    default:
        return LiteralTitle(ProductName());
    }
}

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

// A menu title, or a name that is no tool, runs nothing.
void frmMain::mnu_ToolClick(const QString &name) {
    Handle([&] {
        for (const CommandRow &row : MainCommands()) {
            if (row.Run && name.compare(QLatin1String(row.Name), Qt::CaseInsensitive) == 0) {
                row.Run(*this);
                return;
            }
        }
    });
}

void frmMain::mnu_ToolEnter(const QString &name) {
    Handle([&] {
        const CommandBar::Tool *tool = mnu().FindTool(name);
        mFileName->FullText(tool ? tool->Description() : QString());
    });
}

void frmMain::mnu_ToolLeave(const QString &) {
    Handle([this] { RefreshStatusBar(); });
}

void frmMain::RefreshCommands() {
    const std::shared_ptr<Project> project = GetProject();
    const std::int32_t state = project->State();
    const bool open = state != psClosed;

    if (!open)
        SplitterSize(); // remember the width it showed before it goes
    spl->setVisible(open);
    setWindowTitle(WindowTitle(*project, state));
    RefreshStatusBar();

    // The tree stays filled but hidden while no project is open.
    const QTreeWidgetItem *node = tvw->currentItem();
    CommandState now;
    now.Open = open;
    now.Unsaved = open && (state == psNew || project->Dirty());
    now.HasFiles = open && project->Files().Count() > 0;
    now.TopFileSelected = open && node && !node->parent();
    // Nothing can start during a run, nor can the tree change what it acts on.
    const bool running = mProgress && mProgress->Running();
    for (const CommandRow &row : MainCommands())
        mnu()
            .ToolNamed(CommandName(row.Id))
            .Enabled(!running && (!row.EnabledWhen || now.*row.EnabledWhen));
    tvw->setEnabled(!running);
    mCancelKey->setEnabled(running);
}

} // namespace Sorvane
