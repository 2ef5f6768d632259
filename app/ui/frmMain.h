#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

class QDragMoveEvent;
class QDropEvent;
class QFrame;
class QLabel;
class QMimeData;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QShortcut;
class QSplitter;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace Sorvane {

struct BackupToReplace;
class CommandBar;
class ElidedLabel;
class FileOptions;
class FormatOptions;
class Progress;
class ProgressControls;
class Project;

// The program's main window: the project's files as a tree beside a preview,
// every command in one command bar, and a progress panel for long runs.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Runs once before the window is first shown; commandLine is the
    // program's arguments joined by single blanks.
    void Form_Load(const std::string &commandLine);

    // The path as a menu or the title shows it: 76 characters or more
    // become "..." and the last 70.
    static QString ShortenPath(const QString &path);

    // Command state and dispatch.
    void RefreshCommands();
    void mnu_ToolClick(const QString &name);
    void mnu_ToolEnter(const QString &name);
    void mnu_ToolLeave(const QString &name);

    // Project commands.
    void OnMnuProjectNew();
    // True when a project was opened; false when the dialog was cancelled.
    bool OnMnuProjectOpen();
    void OnMnuProjectClose();
    void OnMnuProjectSave();
    void OnMnuProjectSaveAs(bool &saved);
    // True when the project was opened; false when its file is gone (the
    // user may have taken it off the list).
    bool OnMnuProjectMRU(std::uint8_t index);
    void OnMnuProjectRecent();
    // Asks about unsaved changes, then opens the document at path.
    void OpenProject(const std::string &path);
    // Asks whether to save the changes of a changed project, naming it;
    // raises "Operation Aborted" when the caller must not go on. Every
    // command that replaces the current project asks this once, first.
    void QuerySaveChanges();

    // File, run, option and help commands.
    void OnMnuFilesAdd();
    void OnMnuFilesRemove();
    void OnMnuFilesClear();
    void OnMnuRunPrint(bool preview);
    void OnMnuRunFormat();
    void OnMnuOptionsPrinting();
    void OnMnuOptionsFormatting();
    void OnMnuOptionsPreview();
    void OnMnuHelpContents();
    void OnMnuHelpAbout();

    // Closes the window and ends the program without asking anything:
    // a run under way is cancelled, unsaved changes of the project are not
    // saved, and the window's settings and the recent projects are written.
    void CloseWithoutAsking();

    CommandBar &mnu() const { return *mMnu; }
    Sorvane::Progress &Progress() const { return *mProgress; }
    // A map of icons (named after a control): the tree's file-type pictures,
    // keyed "I0" to "I9".
    const std::map<QString, QIcon> &iml() const { return mIml; }

signals:
    // The preview pane has just loaded the file at path (once per real load).
    void PreviewLoaded(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QIcon LoadResPicture(const QString &resource);
    // What the constructor makes, in order.
    void CreateCommandBar();
    void CreatePanes();
    void CreateStatusBar();
    void CreateProgressPanel();

    void BuildCommandBar();
    // Keeps the window large enough for every menu title and its panes.
    void SetMinimumSize();
    std::int32_t NextToolID();
    void LoadPictures();
    // Makes a new, empty project the current one, asking nothing.
    void StartNewProject();
    // Makes the document at path the current project, asking nothing.
    void LoadProject(const std::string &path);
    // The one step that makes a whole project the current one: the window
    // hears its changes, the tree shows its files afresh, and title and
    // commands follow it.
    void UseProject(std::shared_ptr<Project> project);
    void AttachProject(std::shared_ptr<Project> project);
    void DetachProject();
    void mProject_OnChanged();
    void mProgress_OnStart();
    void mProgress_OnStop();

    void Form_Resize();
    // True keeps the window open.
    bool Form_QueryUnload();
    void Form_Unload();
    void CenterProgressPanel();

    void LoadSplitter();
    void PlaceSplitter();
    std::int32_t SplitterSize();
    void LoadMRU();
    void SaveMRU();
    // After every change of the recent-projects list: written at once, so a
    // logout loses nothing, and the menu follows.
    void MRUChanged();
    void RefreshMRUMenu();

    void RefreshTree();
    void RefreshPreview(bool force);
    void RefreshStatusBar();

    // The project tree, the preview and drops of files.
    void ConnectTree();
    void ConnectPreview();
    void ConnectDragAndDrop();
    void ConnectHelpKey();
    void DragOver(QDragMoveEvent &drag);
    void Drop(QDropEvent &drop);
    // Whether a change of the file list refreshes the preview at once or
    // leaves it to the tree's timer.
    enum class PreviewRefresh { Now, ByTimer };
    // What follows every change of the file list: the tree catches up, the
    // node with currentKey (when given) becomes current, the preview
    // follows, then the command states.
    void FilesChanged(PreviewRefresh preview, const QString &currentKey = QString());
    // The tree's nodes by key, while RefreshTree brings the tree in line.
    using NodeIndex = QHash<QString, QTreeWidgetItem *>;
    void AddFileNode(const FileOptions &file, QTreeWidgetItem *parent, NodeIndex &index);
    void AddChildFileNodes(const FileOptions &file, QTreeWidgetItem &node, NodeIndex &index);
    QString AddFilesToProject(const QString &folder, const QStringList &names);
    void tvw_NodeClick();
    void tvw_MouseUp(Qt::MouseButton button);
    void tvw_KeyPopup();
    void tmrTvw_Timer();
    // Empties the preview and forgets which file it showed.
    void ClearPreview();
    void ShowHelpContents();
    void ReleaseOptionDialogs();
    bool CanDropFiles(const QMimeData &mime) const;
    // The drop effect: 1 to copy, 0 for none.
    void DragOverFiles(const QMimeData &mime, std::int32_t &effect);
    void DropFiles(const QMimeData &mime);

    // The run commands and the progress panel.
    // True when formatting may go on: the user agreed to replace the
    // backups that exist.
    bool ConfirmBackups(const std::vector<BackupToReplace> &backups);

    // Declared before the reporter, which lets go of the controls when it goes.
    std::unique_ptr<ProgressControls> mProgressControls;
    std::unique_ptr<Sorvane::Progress> mProgress;
    // The project whose change notice the window hears: the current one,
    // set by UseProject alone. Commands reach the current project through
    // GetProject, the program's one handle on it.
    std::shared_ptr<Project> mProject;
    int mProjectListener = 0;
    std::int32_t mToolID = 0;
    // The tree pane's width: what was loaded, then what the splitter last
    // showed, so a splitter never shown in this run keeps its size.
    std::int32_t mSplitterSize = 0;
    bool mSplitterPlaced = false;
    bool mUnloaded = false;
    // The path of the file the preview last loaded, and the text it shows.
    QString mPreviewFile;
    QString mPreviewText;
    // True while the preview formats a file.
    bool mPreviewing = false;

    CommandBar *mMnu;
    QWidget *mClient;
    QSplitter *spl;
    QTreeWidget *tvw;
    // The preview: plain text, whatever its control's name says.
    QPlainTextEdit *rtf;
    ElidedLabel *mFileName;
    QLabel *mFileDate;
    QLabel *mFileSize;
    QTimer *tmrTvw;
    QFrame *picProgress;
    QLabel *lblMainProgress;
    QProgressBar *prgMain;
    QLabel *lblSubProgress;
    QProgressBar *prgSub;
    QPushButton *cmdCancel;
    std::map<QString, QIcon> mIml;
    // A preview asked for before a run, held until the run ends.
    bool mPreviewPending = false;
    // Escape, as the progress panel's Cancel while a run is active.
    QShortcut *mCancelKey = nullptr;
    // The control that had the keyboard before the run disabled the tree;
    // it gets it back when the run ends.
    QPointer<QWidget> mFocusBeforeRun;
};

} // namespace Sorvane
