// The run commands of the main window (Format, Print, Preview) and the
// progress panel that shows a run while nothing else can start.
#include "frmMain.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "ProgressControls.h"
#include "ProgressLayout.h"
#include "format/FormatOptions.h"
#include "frmBackupFormat.h"
#include "mdlLibrary.h"
#include "mdlLibraryUI.h"
#include "project/BusyPointer.h"
#include "project/FileOptions.h"
#include "project/Progress.h"
#include "project/Project.h"
#include "project/ProjectReaders.h"
#include "project/UiHooks.h"
#include "project/mdlError.h"
#include "project/mdlMain.h"

namespace Sorvane {

namespace {

// The files a format run rewrites: Visual Basic sources only. Any other file a
// project names (a script, a settings file) stays in the tree untouched.
std::vector<std::string> SourceFiles(const std::vector<std::string> &files) {
    std::vector<std::string> sources;
    for (const std::string &file : files) {
        const std::int32_t type = FileTypeOf(file);
        if (type >= ftForm && type <= ftDesigner)
            sources.push_back(file);
    }
    return sources;
}

TwipSize DesignSize(const QWidget &control) {
    return {PixelsToTwips(control.width()), PixelsToTwips(control.height())};
}

void Place(QWidget &control, const TwipPoint &place) {
    control.move(TwipsToPixels(place.Left), TwipsToPixels(place.Top));
}

} // namespace

void frmMain::OnMnuRunFormat() {
    // Held for the whole run: a project replaced while the run lets events
    // through must not vanish under the loop.
    const std::shared_ptr<Project> project = GetProject();
    try {
        const std::vector<std::string> files = SourceFiles(project->AllFiles());
        if (!ConfirmOutsideFiles(project->Name(), files))
            return;
        if (project->FormatOptions().Backup() && !ConfirmBackups(project->FormatOptions(), files))
            return;
        const BusyScope busy;
        mProgress->MainTotal(static_cast<std::int32_t>(files.size()));
        mProgress->SubTotal(0);
        mProgress->Start();
        std::int32_t n = 0;
        for (const std::string &file : files) {
            mProgress->Notify("", -1, Kelo::GetFileName(file), ++n);
            project->RunFormat(file, "", *mProgress);
        }
        mProgress->DoStop();
        RefreshPreview(true);
    } catch (...) {
        SaveErrorState();
        mProgress->DoStop();
        // Files formatted before the stop show as they now are.
        RefreshPreview(true);
        ReRaiseError();
    }
}

bool frmMain::ConfirmOutsideFiles(const std::string &document,
                                  const std::vector<std::string> &files) {
    if (document.empty())
        return true;
    const std::string folder = Kelo::CanonicalPath(Kelo::GetFolder(document)) + "/";
    std::vector<std::string> outside;
    // Canonical paths are spelled exactly: a folder named in another case is
    // another folder.
    for (const std::string &file : files)
        if (Kelo::CanonicalPath(file).rfind(folder, 0) != 0)
            outside.push_back(file);
    if (outside.empty())
        return true;
    // A project may share modules from a sibling folder; a line in a project
    // file may as well point anywhere on the disk.
    constexpr std::size_t Named = 5;
    std::string text = std::to_string(outside.size()) + (outside.size() == 1 ? " file" : " files") +
                       " outside the folder of the project document will be reformatted:\n";
    for (std::size_t i = 0; i < outside.size() && i < Named; ++i)
        text += "\n" + outside[i];
    if (outside.size() > Named)
        text += "\n... and " + std::to_string(outside.size() - Named) + " more";
    text += "\n\nDo you wish to reformat them?";
    return GetUiHooks().MessageBox(text, vbYesNo | vbQuestion | vbDefaultButton2,
                                   ProgramErrors().Title, {}, 0) == vbYes;
}

bool frmMain::ConfirmBackups(const FormatOptions &options, const std::vector<std::string> &files) {
    frmBackupFormat form(this);
    for (const std::string &file : files) {
        const std::string backup = options.MakeBackupName(file);
        if (Kelo::FileExists(backup))
            form.AddRow(file, backup);
    }
    if (form.lvw().topLevelItemCount() == 0)
        return true;
    return ShowModal(form, this) == ModalOK;
}

void frmMain::OnMnuRunPrint(bool preview) {
    // Held for the whole run, as the format run holds it.
    const std::shared_ptr<Project> project = GetProject();
    const BusyScope busy;
    project->RunPrint(preview, *mProgress);
}

void frmMain::mProgress_OnStart() {
    if (!mProgressControls)
        mProgressControls = std::make_unique<ProgressControls>(
            *lblMainProgress, *prgMain, *lblSubProgress, *prgSub, *cmdCancel);
    mProgressControls->Bind(*mProgress);

    const ProgressDesign design{DesignSize(*lblMainProgress), DesignSize(*prgMain),
                                DesignSize(*lblSubProgress), DesignSize(*prgSub),
                                DesignSize(*cmdCancel)};
    const ProgressPlaces places = ProgressLayout(design, mProgress->MainTotal() != 0);
    Place(*lblMainProgress, places.MainLabel);
    Place(*prgMain, places.MainBar);
    Place(*lblSubProgress, places.SubLabel);
    Place(*prgSub, places.SubBar);
    Place(*cmdCancel, places.CancelButton);
    lblMainProgress->setVisible(places.MainVisible);
    prgMain->setVisible(places.MainVisible);
    picProgress->resize(TwipsToPixels(places.Panel.Width), TwipsToPixels(places.Panel.Height));

    CenterProgressPanel();
    RefreshCommands();
    // A preview asked for just before the run waits for its end: it would
    // reformat inside the run.
    mPreviewPending = tmrTvw->isActive();
    tmrTvw->stop();
    SaveMousePointer();
    picProgress->show();
    picProgress->raise();
}

void frmMain::mProgress_OnStop() {
    picProgress->hide();
    RefreshCommands();
    RestoreMousePointer();
    if (mPreviewPending)
        tmrTvw->start();
    mPreviewPending = false;
}

void frmMain::CenterProgressPanel() {
    const TwipPoint place =
        CenterPanel({PixelsToTwips(mClient->width()), PixelsToTwips(mClient->height())},
                    {PixelsToTwips(picProgress->width()), PixelsToTwips(picProgress->height())});
    Place(*picProgress, place);
}

} // namespace Sorvane
