// The project tree, the preview pane, the status bar, drops of files, and the
// file, option and help commands of the main window.
#include "frmMain.h"

#include <cstdio>
#include <functional>
#include <iterator>

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "CodePage.h"
#include "CommandBar.h"
#include "ErrorInfo.h"
#include "FileDialog.h"
#include "Launcher.h"
#include "MainCommands.h"
#include "Registry.h"
#include "format/forms/frmFormatting.h"
#include "frmAbout.h"
#include "mdlComCtrl.h"
#include "mdlLibrary.h"
#include "mdlLibraryUI.h"
#include "print/forms/frmPrinting.h"
#include "project/BusyPointer.h"
#include "project/FileOptions.h"
#include "project/Files.h"
#include "project/Progress.h"
#include "project/Project.h"
#include "project/SettingsRegistry.h"
#include "project/UiHooks.h"
#include "project/mdlError.h"
#include "project/mdlMain.h"

namespace Sorvane {

namespace {

constexpr const char *Section = "frmMain";
// How long a new selection settles before the preview shows it, in ms.
constexpr int PreviewInterval = 250;
// A node's full path, beside its key.
constexpr int NodeTagRole = NodeKeyRole + 1;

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
constexpr int DefaultAddFilter = 2;

QString FromUtf8(const std::string &text) { return QString::fromUtf8(text); }

// A tree node whose siblings stand in order of their text without regard to
// case (Qt's own order puts every capital first).
class FileNode : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override {
        return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
    }
};

// Hands one object's events to a function first; true from it eats them.
class EventHook : public QObject {
public:
    EventHook(QObject &watched, std::function<bool(QEvent &)> handler)
        : QObject(&watched), mHandler(std::move(handler)) {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return mHandler(*event); }

private:
    std::function<bool(QEvent &)> mHandler;
};

QStringList LocalFiles(const QMimeData &data) {
    QStringList paths;
    if (data.hasUrls())
        for (const QUrl &url : data.urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
    return paths;
}

// Lines end at CR LF, LF or a lone CR, as the file was typed; each shows as
// one line break.
QString PreviewText(const std::string &bytes) {
    QString text = FromUtf8(Kelo::AnsiToText(bytes));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QFont PreviewFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

} // namespace

void frmMain::ConnectFileViews() {
    ConnectTree();
    rtf->setFont(PreviewFont());
    ConnectDragAndDrop();
    ConnectHelpKey();
}

void frmMain::ConnectTree() {
    // A new selection shows in the preview once the selection has settled.
    tmrTvw = new QTimer(this);
    tmrTvw->setObjectName(QStringLiteral("tmrTvw"));
    tmrTvw->setSingleShot(true);
    tmrTvw->setInterval(PreviewInterval);
    connect(tmrTvw, &QTimer::timeout, this, &frmMain::tmrTvw_Timer);
    connect(tvw, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // The focus alone makes a node current without selecting it; the
        // node the commands act on is always the one shown selected.
        if (current && !current->isSelected())
            current->setSelected(true);
        tvw_NodeClick();
    });
    // A click on the node already selected changes nothing, but counts too.
    connect(tvw, &QTreeWidget::itemClicked, this, [this] { tvw_NodeClick(); });
    // The right button shows the pop-up and leaves the selection as it is.
    tvw->setContextMenuPolicy(Qt::PreventContextMenu);
    new EventHook(*tvw->viewport(), [this](QEvent &event) {
        switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent &>(event).button() == Qt::RightButton;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent &>(event).button() == Qt::RightButton) {
                tvw_MouseUp(Qt::RightButton);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    });
}

// Files dropped on the window or the tree are added; a project document alone
// is opened. The preview takes no drops of its own.
void frmMain::ConnectDragAndDrop() {
    rtf->setAcceptDrops(false);
    setAcceptDrops(true);
    tvw->setAcceptDrops(true);
    tvw->viewport()->setAcceptDrops(true);
    const auto dragAndDrop = [this](QEvent &event) {
        switch (event.type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            DragOver(static_cast<QDragMoveEvent &>(event));
            return true;
        case QEvent::Drop:
            Drop(static_cast<QDropEvent &>(event));
            return true;
        default:
            return false;
        }
    };
    new EventHook(*this, dragAndDrop);
    new EventHook(*tvw->viewport(), dragAndDrop);
}

void frmMain::DragOver(QDragMoveEvent &drag) {
    std::int32_t effect = 0;
    // No drop while a run works on the project.
    if (!(mProgress && mProgress->Running()))
        DragOverFiles(*drag.mimeData(), effect);
    if (effect == 0) {
        drag.setDropAction(Qt::IgnoreAction);
        drag.ignore();
    } else {
        drag.setDropAction(Qt::CopyAction);
        drag.accept();
    }
}

void frmMain::Drop(QDropEvent &drop) {
    if (mProgress && mProgress->Running()) {
        drop.ignore();
        return;
    }
    drop.setDropAction(Qt::CopyAction);
    drop.accept();
    Handle([&] { DropFiles(*drop.mimeData()); });
}

void frmMain::ConnectHelpKey() {
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { Handle([this] { ShowHelpContents(); }); });
}

// Tree

void frmMain::RefreshTree() {
    Files &files = GetProject()->Files();
    // Keys are noted first: a node removed with its parent is gone by its turn.
    QStringList stale;
    for (QTreeWidgetItemIterator it(tvw); *it; ++it)
        if (!files.HasKey(NodeKey(**it).toStdString()))
            stale << NodeKey(**it);
    for (const QString &key : stale)
        TreeRemoveNode(*tvw, key);
    for (const auto &entry : files) {
        if (!TreeNodeExists(*tvw, FromUtf8(entry->Key())))
            AddFileNode(*entry, nullptr);
        else
            AddChildFileNodes(*entry);
    }
    tvw->sortItems(0, Qt::AscendingOrder);
    tmrTvw->start();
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

void frmMain::AddFileNode(const FileOptions &file, QTreeWidgetItem *parent) {
    auto *node = parent ? new FileNode(parent) : new FileNode(tvw);
    node->setText(0, FromUtf8(Kelo::GetFileName(file.Name())));
    node->setData(0, NodeKeyRole, FromUtf8(file.Key()));
    node->setData(0, NodeTagRole, FromUtf8(file.Name()));
    const auto picture = mIml.find(QStringLiteral("I%1").arg(file.FileType()));
    if (picture != mIml.end())
        node->setIcon(0, picture->second);
    AddChildFileNodes(file);
}

void frmMain::AddChildFileNodes(const FileOptions &file) {
    for (const auto &entry : file.Files()) {
        if (TreeNodeExists(*tvw, FromUtf8(entry->Key())))
            continue;
        // Looked up afresh: no node is held across changes of the tree.
        AddFileNode(*entry, TreeFindNode(*tvw, FromUtf8(file.Key())));
    }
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

void frmMain::tvw_NodeClick() {
    Handle([&] {
        tmrTvw->start();
        RefreshCommands();
    });
}

void frmMain::tvw_MouseUp(Qt::MouseButton button) {
    Handle([&] {
        if (button == Qt::RightButton)
            mnu().PopupBand(QString::fromLatin1(TreePopupBand), QPoint(-1, -1));
    });
}

void frmMain::tmrTvw_Timer() {
    Handle([&] {
        tmrTvw->stop();
        // A formatted preview pumps events; the next one waits for it.
        if (mPreviewing) {
            tmrTvw->start();
            return;
        }
        // Nor may a preview reformat inside a run: it follows the run's end.
        if (mProgress && mProgress->Running()) {
            mPreviewPending = true;
            return;
        }
        // Choosing the node again shows the file as it now is on disk.
        RefreshPreview(true);
    });
}

// Preview

void frmMain::ClearPreview() {
    rtf->clear();
    mPreviewFile.clear();
}

void frmMain::RefreshPreview(bool force) {
    BeginBusy();
    const QTreeWidgetItem *node = tvw->currentItem();
    const QString path = node ? node->data(0, NodeTagRole).toString() : QString();
    if (!force && path.compare(mPreviewFile, Qt::CaseInsensitive) == 0) {
        EndBusy();
        return;
    }
    mPreviewFile = path;
    if (!Kelo::FileExists(path.toStdString())) {
        ClearPreview();
        EndBusy();
        return;
    }
    try {
        rtf->setFont(PreviewFont());
        rtf->clear();
        std::string bytes;
        if (!mnu().ToolNamed(CommandName(Command::OptionsPreview)).Checked()) {
            bytes = Kelo::ReadFileBytes(path.toStdString());
        } else {
            const std::string temp = Kelo::CreateTempFile("", "~svk");
            mPreviewing = true;
            GetProject()->RunFormat(path.toStdString(), temp, *mProgress);
            mPreviewing = false;
            bytes = Kelo::ReadFileBytes(temp);
            std::remove(temp.c_str());
        }
        rtf->setPlainText(PreviewText(bytes));
        emit PreviewLoaded(path);
    } catch (...) {
        mPreviewing = false;
        const Kelo::ErrorInfo error = Kelo::CurrentError();
        SaveErrorState();
        ResetBusy();
        rtf->setPlainText(FromUtf8(error.Description));
        return;
    }
    EndBusy();
}

void frmMain::RefreshStatusBar() {
    const QTreeWidgetItem *node = tvw->currentItem();
    QString path;
    if (!node) {
        mFileName->setText(QStringLiteral("No files selected"));
    } else {
        path = node->data(0, NodeTagRole).toString();
        mFileName->setText(path);
    }
    if (!Kelo::FileExists(path.toStdString())) {
        mFileDate->clear();
        mFileSize->clear();
        return;
    }
    const QFileInfo file(path);
    const QLocale locale;
    mFileDate->setText(locale.toString(file.lastModified(), QLocale::ShortFormat));
    mFileSize->setText(locale.toString(static_cast<double>(file.size()) / 1024.0, 'f', 2) +
                       QStringLiteral(" k"));
}

// File commands

void frmMain::OnMnuFilesAdd() {
    Kelo::Registry &settings = GetSettingsRegistry();
    FileDialog dlg;
    dlg.Init();
    dlg.MultiSelect(true);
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

    BeginBusy();
    QStringList names;
    for (const std::string &name : dlg.FileNames())
        names << FromUtf8(name);
    FilesChanged(PreviewRefresh::Now, AddFilesToProject(FromUtf8(dlg.Directory()), names));
    settings.WriteString(Section, "AddDialog", dlg.Directory());
    settings.WriteLong(Section, "AddDialogIndex", dlg.FilterIndex());
    EndBusy();
}

void frmMain::OnMnuFilesRemove() {
    const QTreeWidgetItem *node = tvw->currentItem();
    if (!node)
        return;
    const std::string key = NodeKey(*node).toStdString();
    BeginBusy();
    GetProject()->Files().RemoveByKey(key);
    // The tree's timer brings the preview to the node that is current now.
    FilesChanged(PreviewRefresh::ByTimer);
    EndBusy();
}

void frmMain::OnMnuFilesClear() {
    if (GetUiHooks().MessageBox("Do you wish to remove all files?",
                                vbYesNo | vbQuestion | vbDefaultButton2, ProgramErrors().Title, {},
                                0) != vbYes)
        return;
    BeginBusy();
    GetProject()->Files().Clear();
    FilesChanged(PreviewRefresh::Now);
    EndBusy();
}

// Option commands

void frmMain::OnMnuOptionsFormatting() {
    if (ShowModal(GetFormattingDialog(), this) == ModalOK &&
        mnu().ToolNamed(CommandName(Command::OptionsPreview)).Checked())
        RefreshPreview(true);
}

void frmMain::OnMnuOptionsPrinting() { ShowModal(GetPrintingDialog(), this); }

void frmMain::OnMnuOptionsPreview() {
    CommandBar::Tool &preview = mnu().ToolNamed(CommandName(Command::OptionsPreview));
    preview.Checked(!preview.Checked());
    RefreshPreview(true);
}

void frmMain::ReleaseOptionDialogs() {
    ReleaseFormattingDialog();
    ReleasePrintingDialog();
}

// Help

void frmMain::OnMnuHelpContents() { ShowHelpContents(); }

void frmMain::ShowHelpContents() {
    const std::string &helpFile = ProgramErrors().HelpFile;
    const QUrl page = HelpPageUrl(helpFile, 0);
    const std::string path = page.toLocalFile().toStdString();
    std::string message;
    if (!Kelo::HelpFileExists(helpFile))
        message = "The help page " + path + " cannot be opened: it was not found.";
    else if (!GetLauncher().OpenUrl(page))
        // The desktop had nothing to show web pages with; the page itself is
        // there for any program the user has.
        message = "No program to show web pages was found. To read the help, open this page "
                  "by hand:\n\n" +
                  path;
    else
        return;
    GetUiHooks().MessageBox(message, vbOKOnly | vbExclamation, ProgramErrors().Title, {}, 0);
}

void frmMain::OnMnuHelpAbout() {
    frmAbout about(this);
    ShowModal(about, this);
}

// Drag and drop

bool frmMain::CanDropFiles(const QMimeData &mime) const { return !LocalFiles(mime).isEmpty(); }

void frmMain::DragOverFiles(const QMimeData &mime, std::int32_t &effect) {
    effect = CanDropFiles(mime) ? 1 : 0;
}

void frmMain::DropFiles(const QMimeData &mime) {
    const QStringList paths = LocalFiles(mime);
    if (paths.size() == 1 &&
        paths.first().right(4).compare(QLatin1String(".svk"), Qt::CaseInsensitive) == 0) {
        OpenProject(paths.first().toStdString());
        return;
    }
    if (paths.isEmpty())
        return;
    const std::shared_ptr<Project> project = GetProject();
    if (project->State() != psClosed)
        for (const QString &path : paths)
            project->Files().Add(path.toStdString());
    FilesChanged(PreviewRefresh::Now);
}

} // namespace Sorvane
