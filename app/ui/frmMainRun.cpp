// The run commands of the main window (Format, Print, Preview) and the
// progress panel that shows a run while nothing else can start.
#include "frmMain.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "ProgressControls.h"
#include "ProgressLayout.h"
#include "frmBackupFormat.h"
#include "mdlLibraryUI.h"
#include "project/FormatRun.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/BusyPointer.h"
#include "services/Progress.h"
#include "services/mdlError.h"

namespace Sorvane {

namespace {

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
        const BusyScope busy;
        project->RunFormatAll(*mProgress, [this](const std::vector<BackupToReplace> &backups) {
            return ConfirmBackups(backups);
        });
        RefreshPreview(true);
    } catch (...) {
        SaveErrorState();
        // Files formatted before the stop show as they now are.
        RefreshPreview(true);
        ReRaiseError();
    }
}

bool frmMain::ConfirmBackups(const std::vector<BackupToReplace> &backups) {
    frmBackupFormat form(this);
    for (const BackupToReplace &backup : backups)
        form.AddRow(backup.File, backup.Backup);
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
        mProgressControls =
            std::make_unique<ProgressControls>(mProgress->UpdateInterval(), *lblMainProgress,
                                               *prgMain, *lblSubProgress, *prgSub, *cmdCancel);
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
    // Kept before the tree is disabled, which moves the keyboard elsewhere.
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        mFocusBeforeRun = focus;
    // A preview asked for just before the run waits for its end: it would
    // reformat inside the run.
    mPreviewPending = tmrTvw->isActive();
    tmrTvw->stop();
    SaveMousePointer();
    picProgress->show();
    picProgress->raise();
    // The keyboard goes to Cancel before the tree is greyed: left to itself
    // it would land in the preview pane, which would be redrawn whole for
    // taking it and again for giving it back.
    cmdCancel->setFocus(Qt::OtherFocusReason);
    RefreshCommands();
}

void frmMain::mProgress_OnStop() {
    picProgress->hide();
    RefreshCommands();
    if (mFocusBeforeRun && mFocusBeforeRun->isEnabled() && mFocusBeforeRun->isVisible())
        mFocusBeforeRun->setFocus(Qt::OtherFocusReason);
    mFocusBeforeRun.clear();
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
