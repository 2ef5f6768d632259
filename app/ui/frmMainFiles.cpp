// The Files menu: Add, Remove and Clear, and what follows every change of
// the file list.
#include "frmMain.h"

#include <iterator>

#include <QTimer>
#include <QTreeWidget>

#include "FileDialog.h"
#include "Registry.h"
#include "mdlComCtrl.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/BusyPointer.h"
#include "services/Messages.h"
#include "settings/SettingsRegistry.h"

namespace Sorvane {

namespace {

constexpr const char *Section = "frmMain";

// The Add dialog's filter rows, in the order the stored index counts them.
const char *const AddFilters[] = {
    "Visual Basic Files|*.vbg;*.vbp;*.frm;*.bas;*.cls;*.ctl;*.dob;*.pag;*.dsr",
    "Project Files|*.vbg;*.vbp",
    "Module Files|*.frm;*.bas;*.cls;*.ctl;*.dob;*.pag;*.dsr",
    "Project Groups (*.vbg)|*.vbg",
    "Projects (*.vbp)|*.vbp",
    "Forms (*.frm)|*.frm",
    "Code Modules (*.bas)|*.bas",
    "Class Modules (*.cls)|*.cls",
    "User Controls (*.ctl)|*.ctl",
    "User Documents (*.dob)|*.dob",
    "Property Pages (*.pag)|*.pag",
    "Designer Modules (*.dsr)|*.dsr",
    "All Files (*.*)|*.*",
};
constexpr int AddFilterCount = static_cast<int>(std::size(AddFilters));
// Every kind of Visual Basic file: a first Add shows modules as well as
// groups and projects.
constexpr int DefaultAddFilter = 1;

QString FromUtf8(const std::string &text) { return QString::fromUtf8(text); }

} // namespace

void frmMain::OnMnuFilesAdd() {
    Kelo::Registry &settings = GetSettingsRegistry();
    FileDialog dlg;
    dlg.Init();
    dlg.MultiSelect(true);
    dlg.Title("Add Files to Project");
    for (const char *row : AddFilters)
        dlg.Filters().emplace_back(row);
    std::int32_t index = settings.ReadLong(Section, "AddDialogIndex", DefaultAddFilter);
    // A stored index that names no row opens on the default one.
    if (index < 1 || index > AddFilterCount)
        index = DefaultAddFilter;
    dlg.FilterIndex(index);
    dlg.Directory(settings.ReadString(Section, "AddDialog", ""));
    if (!dlg.ShowOpen())
        return;

    const BusyScope busy;
    QStringList names;
    for (const std::string &name : dlg.FileNames())
        names << FromUtf8(name);
    FilesChanged(PreviewRefresh::Now, AddFilesToProject(FromUtf8(dlg.Directory()), names));
    settings.WriteString(Section, "AddDialog", dlg.Directory());
    settings.WriteLong(Section, "AddDialogIndex", dlg.FilterIndex());
}

void frmMain::OnMnuFilesRemove() {
    const QTreeWidgetItem *node = tvw->currentItem();
    if (!node)
        return;
    // A whole entry of the project (and all it brings) goes only when the
    // user says so: one stray Del and a Save would drop it for good.
    if (!node->parent() && Ask("Do you wish to remove " + node->text(0).toStdString() +
                                   " from the project?\n\nThe file itself is not deleted.",
                               vbYesNo | vbQuestion, vbNo) != vbYes)
        return;
    const std::string key = NodeKey(*node).toStdString();
    const BusyScope busy;
    GetProject()->Files().RemoveByKey(key);
    // The tree's timer brings the preview to the node that is current now.
    FilesChanged(PreviewRefresh::ByTimer);
}

void frmMain::OnMnuFilesClear() {
    if (Ask("Do you wish to remove all files?", vbYesNo | vbQuestion, vbNo) != vbYes)
        return;
    const BusyScope busy;
    GetProject()->Files().Clear();
    FilesChanged(PreviewRefresh::Now);
}

// Every name is added, even after one that gave no node; the first that did
// gives the key.
QString frmMain::AddFilesToProject(const QString &folder, const QStringList &names) {
    QString first;
    for (const QString &name : names) {
        const auto node = GetProject()->Files().Add((folder + name).toStdString());
        if (first.isEmpty() && node)
            first = FromUtf8(node->Key());
    }
    return first;
}

void frmMain::FilesChanged(PreviewRefresh preview, const QString &currentKey) {
    RefreshTree();
    if (QTreeWidgetItem *node = currentKey.isEmpty() ? nullptr : TreeFindNode(*tvw, currentKey))
        tvw->setCurrentItem(node);
    if (preview == PreviewRefresh::Now) {
        RefreshPreview(false);
        // The tree's timer would load the same file again.
        tmrTvw->stop();
    }
    RefreshCommands();
}

} // namespace Sorvane
