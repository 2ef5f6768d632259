// Command dispatch, command state and the project commands of the main window.
#include "frmMain.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>

#include "BusyPointer.h"
#include "CommandBar.h"
#include "Files.h"
#include "MRU.h"
#include "Progress.h"
#include "Project.h"
#include "SorvaneVersion.h"
#include "UiHooks.h"
#include "mdlError.h"
#include "mdlMain.h"

namespace Sorvane {

namespace {

QString ProductName() { return QString::fromUtf8(Version::ProductName); }

// The title bar reads "[*]" as the window's modified mark; doubled, it shows
// as written.
QString LiteralTitle(QString title) {
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

// The command of each tool, in the order the names are compared.
struct CommandRow {
    const char *Tool;
    void (*Run)(frmMain &window);
};

const CommandRow Commands[] = {
    {"mnuProjectNew", [](frmMain &w) { w.OnMnuProjectNew(); }},
    {"mnuProjectOpen", [](frmMain &w) { w.OnMnuProjectOpen(); }},
    {"mnuProjectClose", [](frmMain &w) { w.OnMnuProjectClose(); }},
    {"mnuProjectSave", [](frmMain &w) { w.OnMnuProjectSave(); }},
    {"mnuProjectSaveAs",
     [](frmMain &w) {
         bool saved = false;
         w.OnMnuProjectSaveAs(saved);
     }},
    {"mnuProjectMRU1", [](frmMain &w) { w.OnMnuProjectMRU(1); }},
    {"mnuProjectMRU2", [](frmMain &w) { w.OnMnuProjectMRU(2); }},
    {"mnuProjectMRU3", [](frmMain &w) { w.OnMnuProjectMRU(3); }},
    {"mnuProjectMRU4", [](frmMain &w) { w.OnMnuProjectMRU(4); }},
    {"mnuProjectMRU5", [](frmMain &w) { w.OnMnuProjectMRU(5); }},
    {"mnuProjectMRU6", [](frmMain &w) { w.OnMnuProjectMRU(6); }},
    {"mnuProjectMRU7", [](frmMain &w) { w.OnMnuProjectMRU(7); }},
    {"mnuProjectMRU8", [](frmMain &w) { w.OnMnuProjectMRU(8); }},
    {"mnuProjectMRU9", [](frmMain &w) { w.OnMnuProjectMRU(9); }},
    {"mnuProjectRecent", [](frmMain &w) { w.OnMnuProjectRecent(); }},
    {"mnuProjectExit", [](frmMain &w) { w.close(); }},
    {"mnuFilesAdd", [](frmMain &w) { w.OnMnuFilesAdd(); }},
    {"mnuFilesRemove", [](frmMain &w) { w.OnMnuFilesRemove(); }},
    {"mnuFilesClear", [](frmMain &w) { w.OnMnuFilesClear(); }},
    {"mnuRunPrint", [](frmMain &w) { w.OnMnuRunPrint(false); }},
    {"mnuRunPreview", [](frmMain &w) { w.OnMnuRunPrint(true); }},
    {"mnuRunFormat", [](frmMain &w) { w.OnMnuRunFormat(); }},
    {"mnuOptionsPrinting", [](frmMain &w) { w.OnMnuOptionsPrinting(); }},
    {"mnuOptionsFormatting", [](frmMain &w) { w.OnMnuOptionsFormatting(); }},
    {"mnuOptionsPreview", [](frmMain &w) { w.OnMnuOptionsPreview(); }},
    {"mnuHelpContents", [](frmMain &w) { w.OnMnuHelpContents(); }},
    {"mnuHelpAbout", [](frmMain &w) { w.OnMnuHelpAbout(); }},
};

} // namespace

// The menu titles match no row and run nothing.
void frmMain::mnu_ToolClick(const QString &name) {
    try {
        for (const CommandRow &row : Commands) {
            if (name.compare(QLatin1String(row.Tool), Qt::CaseInsensitive) == 0) {
                row.Run(*this);
                return;
            }
        }
    } catch (...) {
        ShowError();
    }
}

void frmMain::mnu_ToolEnter(const QString &name) {
    try {
        const CommandBar::Tool *tool = mnu().FindTool(name);
        mFileName->setText(tool ? tool->Description() : QString());
    } catch (...) {
        ShowError();
    }
}

void frmMain::mnu_ToolLeave(const QString &) {
    try {
        RefreshStatusBar();
    } catch (...) {
        ShowError();
    }
}

void frmMain::RefreshCommands() {
    const std::shared_ptr<Project> project = GetProject();
    const std::int32_t state = project->State();
    const bool open = state != psClosed;

    for (const auto &tool : mnu().Tools())
        tool->Enabled(true);

    if (!open)
        SplitterSize(); // remember the width it showed before it goes
    spl->setVisible(open);

    switch (state) {
    case psNew:
        setWindowTitle(LiteralTitle(QStringLiteral("[New Project] - ") + ProductName()));
        break;
    case psOpened:
        setWindowTitle(
            LiteralTitle(ShortenPath(QString::fromUtf8(StripProjectExtension(project->Name()))) +
                         QStringLiteral(" - ") + ProductName()));
        break;
    default:
        setWindowTitle(LiteralTitle(ProductName()));
        break;
    }

    RefreshStatusBar();

    const bool hasFiles = open && project->Files().Count() > 0;
    const QTreeWidgetItem *node = tvw->currentItem();
    const std::pair<const char *, bool> States[] = {
        {"mnuProjectClose", open},
        {"mnuProjectSaveAs", open},
        {"mnuFilesAdd", open},
        {"mnuOptionsPrinting", open},
        {"mnuOptionsFormatting", open},
        {"mnuOptionsPreview", open},
        {"mnuProjectSave", open && (state == psNew || project->Dirty())},
        {"mnuFilesClear", hasFiles},
        {"mnuRunPrint", hasFiles},
        {"mnuRunPreview", hasFiles},
        {"mnuRunFormat", hasFiles},
        {"mnuFilesRemove", node && !node->parent()},
    };
    for (const auto &[name, enabled] : States)
        mnu().ToolNamed(QString::fromLatin1(name)).Enabled(enabled);

    if (mProgress && mProgress->Running())
        for (const auto &tool : mnu().Tools())
            tool->Enabled(false);
}

void frmMain::QuerySaveChanges() {
    if (!GetProject()->Dirty())
        return;
    switch (GetUiHooks().MessageBox("Save changes?", vbYesNoCancel | vbQuestion | vbDefaultButton1,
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
    if (project->State() == psNew) {
        bool saved = false;
        OnMnuProjectSaveAs(saved);
        if (!saved)
            RaiseAborted();
    } else if (project->State() != psClosed) {
        // A failing save leaves the busy pointer to the error display.
        BeginBusy();
        project->Save();
        EndBusy();
    }
}

void frmMain::OnMnuProjectMRU(std::uint8_t index) { OpenProject(GetMRU().File(index)); }

// The commands below come with the windows and dialogs they need.
void frmMain::OnMnuProjectNew() {}
void frmMain::OnMnuProjectOpen() {}
void frmMain::OnMnuProjectClose() {}
void frmMain::OnMnuProjectSaveAs(bool &saved) { saved = false; }
void frmMain::OnMnuProjectRecent() {}
void frmMain::OnMnuFilesAdd() {}
void frmMain::OnMnuFilesRemove() {}
void frmMain::OnMnuFilesClear() {}
void frmMain::OnMnuOptionsPrinting() {}
void frmMain::OnMnuOptionsFormatting() {}
void frmMain::OnMnuOptionsPreview() {}
void frmMain::OnMnuHelpContents() {}
void frmMain::OnMnuHelpAbout() {}
void frmMain::RefreshTree() {}
void frmMain::RefreshPreview(bool) {}
void frmMain::DragOverFiles(const QMimeData &, std::int32_t &effect) { effect = 0; }
void frmMain::DropFiles(const QMimeData &) {}

void frmMain::RefreshStatusBar() {
    mFileName->setText(QStringLiteral("No files selected"));
    mFileDate->clear();
    mFileSize->clear();
}

} // namespace Sorvane
