// The Project menu: New, Open, Close, Save and Save As, the one question
// before a project is replaced, and the one step that makes a project current.
#include "frmMain.h"

#include <cerrno>

#include <QTreeWidget>

#include "ErrorInfo.h"
#include "FileDialog.h"
#include "Paths.h"
#include "SorvaneVersion.h"
#include "mdlLibraryUI.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/MRU.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/BusyPointer.h"
#include "services/Messages.h"
#include "services/mdlError.h"
#include "settings/SettingsRegistry.h"

namespace Sorvane {

namespace {

// The window's section in the settings store.
constexpr const char *Section = "frmMain";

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

// The question names the project it is about: the user may have forgotten
// which one is open by the time another is chosen.
std::string SaveChangesQuestion(const Project &project) {
    if (project.Name().empty())
        return "Save changes to the new project?";
    return "Save changes to \"" + Kelo::GetFileName(project.Name()) + "\"?";
}

} // namespace

// Enter alone keeps everything as it is: it neither writes the project over
// nor drops its changes.
void frmMain::QuerySaveChanges() {
    const std::shared_ptr<Project> project = GetProject();
    if (!project->Dirty())
        return;
    switch (Ask(SaveChangesQuestion(*project), vbYesNoCancel | vbQuestion, vbCancel)) {
    case vbYes:
        OnMnuProjectSave();
        break;
    case vbNo:
        break;
    default:
        RaiseAborted();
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
    ClearPreview();
    UseProject(std::move(project));
}

bool frmMain::OnMnuProjectOpen() {
    QuerySaveChanges();
    FileDialog dlg;
    ProjectDialog(dlg, " Projects");
    dlg.FileMustExist(true);
    dlg.Title(std::string("Open ") + Version::ProductName + " Project");
    if (!dlg.ShowOpen())
        return false;
    LoadProject(dlg.Directory() + dlg.FileName());
    GetSettingsRegistry().WriteString(Section, "OpenDialog", dlg.Directory());
    return true;
}

void frmMain::OpenProject(const std::string &path) {
    // Named, since a drop or a link may bring a path the user never read;
    // nothing is asked about a project that cannot be opened.
    if (!Kelo::FileExists(path))
        throw Kelo::ErrnoError(ENOENT, path);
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
        FilesChanged(PreviewRefresh::ByTimer);
        return;
    }
    auto project = std::make_shared<Project>();
    project->Init();
    project->OpenFile(path);
    UseProject(std::move(project));
    GetMRU().AddFile(path);
    MRUChanged();
}

void frmMain::UseProject(std::shared_ptr<Project> project) {
    SetProject(project);
    AttachProject(std::move(project));
    tvw->clear();
    RefreshTree();
    RefreshCommands();
}

void frmMain::OnMnuProjectClose() {
    QuerySaveChanges();
    GetProject()->CloseFile();
}

void frmMain::OnMnuProjectSave() {
    const std::shared_ptr<Project> project = GetProject();
    const std::int32_t state = project->State();
    // A file that is not a project document (replaced since it was opened) is
    // written over only under a name the user confirms.
    const bool replaced = state == psOpened && Kelo::FileExists(project->Name()) &&
                          !Project::IsProjectDocument(project->Name());
    if (replaced)
        // Said first: a Save As dialog out of nowhere would look like a fault.
        Tell(Kelo::GetFileName(project->Name()) + " is no longer a " + Version::ProductName +
             " project document: another file has replaced it since the "
             "project was opened. Choose a name to save the project under.");
    if (state == psNew || replaced) {
        bool saved = false;
        OnMnuProjectSaveAs(saved);
        if (!saved)
            RaiseAborted();
    } else if (state != psClosed) {
        const BusyScope busy;
        project->Save();
    }
}

void frmMain::OnMnuProjectSaveAs(bool &saved) {
    const std::shared_ptr<Project> project = GetProject();
    FileDialog dlg;
    ProjectDialog(dlg, " Project");
    dlg.FileMustExist(false);
    dlg.FileName(project->Name().empty() ? std::string("New Project") : project->Name());
    // The name is asked about once it has its ".svk": the dialog would ask
    // about the name as typed, which may be the Visual Basic project itself.
    dlg.OverwritePrompt(false);
    dlg.Title(std::string("Save ") + Version::ProductName + " Project As");
    saved = false;
    if (!dlg.ShowSave())
        return;
    const std::string path = WithProjectExtension(dlg.Directory() + dlg.FileName());
    // Another kind of file there is refused by Save itself.
    if (Project::IsProjectDocument(path) &&
        Ask(Kelo::GetFileName(path) + " already exists.\nDo you want to replace it?",
            vbYesNo | vbQuestion, vbNo) != vbYes)
        return;
    const BusyScope busy;
    const std::string previous = project->Name();
    project->Name(path);
    try {
        project->Save();
    } catch (...) {
        // Nothing was written under the new name, so the project keeps its old one.
        project->Name(previous);
        throw;
    }
    // The save's own change notice has brought title and commands up to date.
    GetMRU().AddFile(project->Name());
    MRUChanged();
    GetSettingsRegistry().WriteString(Section, "OpenDialog", dlg.Directory());
    saved = true;
}

} // namespace Sorvane
