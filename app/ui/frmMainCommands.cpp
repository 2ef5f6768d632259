// Command dispatch, command state and the project commands of the main window.
#include "frmMain.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>

#include "CommandBar.h"
#include "FileDialog.h"
#include "MainCommands.h"
#include "SorvaneVersion.h"
#include "mdlLibrary.h"
#include "mdlLibraryUI.h"
#include "project/BusyPointer.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/MRU.h"
#include "project/Progress.h"
#include "project/Project.h"
#include "project/SettingsRegistry.h"
#include "project/UiHooks.h"
#include "project/mdlError.h"
#include "project/mdlMain.h"

namespace Sorvane {

namespace {

QString ProductName() { return QString::fromUtf8(Version::ProductName); }

// The window's section in the settings store, and the project document's type.
constexpr const char *Section = "frmMain";
constexpr const char *ProjectExtension = ".svk";

// The title bar reads "[*]" as the window's modified mark; doubled, it shows
// as written.
QString LiteralTitle(QString title) {
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

// What the Open and Save As dialogs share: one file, the project documents
// (described as the product name and kind) or all files, starting in the
// folder either dialog last chose.
void ProjectDialog(FileDialog &dlg, const std::string &kind) {
    dlg.Init();
    dlg.Filters().push_back(std::string(Version::ProductName) + kind + " (*" + ProjectExtension +
                            ")|*" + ProjectExtension);
    dlg.Filters().push_back("All Files (*.*)|*.*");
    dlg.Directory(GetSettingsRegistry().ReadString(Section, "OpenDialog", ""));
    dlg.HideReadOnly(true);
    dlg.MultiSelect(false);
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
        mFileName->setText(tool ? tool->Description() : QString());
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
}

namespace {

// The question names the project it is about: the user may have forgotten
// which one is open by the time another is chosen.
std::string SaveChangesQuestion(const Project &project) {
    if (project.Name().empty())
        return "Save changes to the new project?";
    return "Save changes to \"" + Kelo::GetFileName(project.Name()) + "\"?";
}

} // namespace

void frmMain::QuerySaveChanges() {
    const std::shared_ptr<Project> project = GetProject();
    if (!project->Dirty())
        return;
    switch (GetUiHooks().MessageBox(SaveChangesQuestion(*project),
                                    vbYesNoCancel | vbQuestion | vbDefaultButton1,
                                    ProgramErrors().Title, {}, 0)) {
    case vbYes:
        OnMnuProjectSave();
        break;
    case vbNo:
        break;
    default:
        RaiseAborted();
    }
}

void frmMain::OpenProject(const std::string &path) {
    QuerySaveChanges();
    LoadProject(path);
}

// Asks nothing: every command that gets here has asked its one question
// before it did anything else.
void frmMain::LoadProject(const std::string &path) {
    // A Visual Basic group, project or module is no project document (Save
    // would write over it): it goes into a new project, as a drop puts it.
    if (FileTypeOf(path) != ftOther && !Project::IsProjectDocument(path)) {
        StartNewProject();
        GetProject()->Files().Add(path);
        RefreshTree();
        RefreshCommands();
        return;
    }
    auto project = std::make_shared<Project>();
    project->Init();
    project->OpenFile(path);
    SetProject(project);
    AttachProject(GetProject());
    GetMRU().AddFile(path);
    RefreshMRUMenu();
    tvw->clear();
    RefreshTree();
    RefreshCommands();
}

void frmMain::OnMnuProjectSave() {
    const std::shared_ptr<Project> project = GetProject();
    const std::int32_t state = project->State();
    // A file that is not a project document (replaced since it was opened) is
    // written over only under a name the user confirms.
    const bool replaced = state == psOpened && Kelo::FileExists(project->Name()) &&
                          !Project::IsProjectDocument(project->Name());
    if (state == psNew || replaced) {
        bool saved = false;
        OnMnuProjectSaveAs(saved);
        if (!saved)
            RaiseAborted();
    } else if (state != psClosed) {
        // A failing save leaves the busy pointer to the error display.
        BeginBusy();
        project->Save();
        EndBusy();
    }
}

void frmMain::OnMnuProjectNew() {
    QuerySaveChanges();
    StartNewProject();
}

void frmMain::StartNewProject() {
    // The new object becomes current only once it is whole.
    auto project = std::make_shared<Project>();
    project->Init();
    project->NewFile();
    SetProject(project);
    AttachProject(GetProject());
    tvw->clear();
    ClearPreview();
    RefreshCommands();
}

void frmMain::OnMnuProjectOpen() {
    QuerySaveChanges();
    FileDialog dlg;
    ProjectDialog(dlg, " Projects");
    dlg.FileMustExist(true);
    dlg.Title(std::string("Open ") + Version::ProductName + " Project");
    if (!dlg.ShowOpen())
        return;
    LoadProject(dlg.Directory() + dlg.FileName());
    GetSettingsRegistry().WriteString(Section, "OpenDialog", dlg.Directory());
}

void frmMain::OnMnuProjectClose() {
    QuerySaveChanges();
    GetProject()->CloseFile();
}

void frmMain::OnMnuProjectSaveAs(bool &saved) {
    const std::shared_ptr<Project> project = GetProject();
    FileDialog dlg;
    ProjectDialog(dlg, " Project");
    dlg.FileMustExist(false);
    dlg.FileName(project->Name().empty() ? std::string("New Project") : project->Name());
    dlg.OverwritePrompt(true);
    dlg.DefaultExt(std::string(ProjectExtension).substr(1));
    dlg.Title(std::string("Save ") + Version::ProductName + " Project As");
    if (!dlg.ShowSave()) {
        saved = false;
        return;
    }
    // A failing save leaves the busy pointer to the error display.
    BeginBusy();
    const std::string previous = project->Name();
    project->Name(dlg.Directory() + dlg.FileName());
    try {
        project->Save();
    } catch (...) {
        // Nothing was written under the new name, so the project keeps its old one.
        project->Name(previous);
        throw;
    }
    GetMRU().AddFile(project->Name());
    RefreshMRUMenu();
    RefreshCommands();
    GetSettingsRegistry().WriteString(Section, "OpenDialog", dlg.Directory());
    saved = true;
    EndBusy();
}

} // namespace Sorvane
