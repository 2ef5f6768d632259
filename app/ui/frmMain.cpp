#include "frmMain.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include "CommandBar.h"
#include "ElidedLabel.h"
#include "ErrorInfo.h"
#include "EventHandler.h"
#include "Paths.h"
#include "ProgressControls.h"
#include "Registry.h"
#include "SorvaneVersion.h"
#include "mdlLibraryUI.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/Messages.h"
#include "services/Progress.h"
#include "settings/SettingsRegistry.h"

namespace Sorvane {

namespace {

constexpr const char *Section = "frmMain";

// 7620 x 5655 twips at 15 twips to the pixel.
constexpr int InitialWidth = 508;
constexpr int InitialHeight = 377;
// The tree pane's design width.
constexpr int TreePaneWidth = 170;

// The file-type pictures, in the order they are added, with their keys.
struct Picture {
    int FileType;
    const char *Resource;
};
constexpr Picture FileTypePictures[] = {
    {4, "CLASSMODULE"},  {3, "CODEMODULE"},   {8, "DESIGNER"},     {2, "FORM"},
    {9, "OTHER"},        {1, "PROJECT"},      {0, "PROJECTGROUP"}, {5, "USERCONTROL"},
    {6, "USERDOCUMENT"}, {7, "PROPERTYPAGE"},
};

QLabel *StatusPanel(const char *name, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The program's pictures are compiled in under ":/icons/", named in lower case.
QIcon frmMain::LoadResPicture(const QString &resource) {
    const QString path = QStringLiteral(":/icons/%1.svg").arg(resource.toLower());
    QIcon icon(path);
    if (!QFile::exists(path) || icon.pixmap(16, 16).isNull())
        Kelo::RaiseRuntimeError(
            326, "frmMain", "Resource with identifier '" + resource.toStdString() + "' not found");
    return icon;
}

frmMain::frmMain(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QString::fromLatin1(Section));
    CreateCommandBar();
    CreatePanes();
    CreateStatusBar();
    CreateProgressPanel();
    ConnectTree();
    ConnectPreview();
    ConnectDragAndDrop();
    ConnectHelpKey();
}

// The bar alone; its tools are built on load.
void frmMain::CreateCommandBar() {
    mMnu = new CommandBar(*this);
    mMnu->setObjectName(QStringLiteral("mnu"));
    connect(mMnu, &CommandBar::ToolClick, this, &frmMain::mnu_ToolClick);
    connect(mMnu, &CommandBar::ToolEnter, this, &frmMain::mnu_ToolEnter);
    connect(mMnu, &CommandBar::ToolLeave, this, &frmMain::mnu_ToolLeave);
}

// The project tree beside the preview, split so the user can size them.
void frmMain::CreatePanes() {
    mClient = new QWidget(this);
    setCentralWidget(mClient);
    mClient->installEventFilter(this);

    spl = new QSplitter(Qt::Horizontal, mClient);
    spl->setObjectName(QStringLiteral("spl"));
    spl->setChildrenCollapsible(false);
    tvw = new QTreeWidget(spl);
    tvw->setObjectName(QStringLiteral("tvw"));
    tvw->setHeaderHidden(true);
    tvw->setColumnCount(1);
    tvw->header()->setStretchLastSection(false);
    tvw->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    rtf = new QPlainTextEdit(spl);
    rtf->setObjectName(QStringLiteral("rtf"));
    rtf->setReadOnly(true);
    rtf->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The tree keeps its width when the window is resized; the preview takes
    // the rest.
    spl->setStretchFactor(0, 0);
    spl->setStretchFactor(1, 1);
    spl->setSizes({TreePaneWidth, InitialWidth - TreePaneWidth});
    spl->hide();
    spl->installEventFilter(this);
    mMnu->GuardShortcuts(*tvw);
    // The preview's text can be selected and copied from the keyboard too.
    rtf->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mMnu->GuardShortcutsButTextKeys(*rtf);
    connect(spl, &QSplitter::splitterMoved, this,
            [this] { mSplitterSize = spl->sizes().value(0); });
}

// The selected file's name, date and size.
void frmMain::CreateStatusBar() {
    auto *sbr = statusBar();
    sbr->setObjectName(QStringLiteral("sbr"));
    sbr->setSizeGripEnabled(true);
    // A long path leaves the date and size their places.
    mFileName = new ElidedLabel(sbr);
    mFileName->setObjectName(QStringLiteral("FileName"));
    mFileDate = StatusPanel("FileDate", sbr);
    mFileSize = StatusPanel("FileSize", sbr);
    sbr->addWidget(mFileName, 1);
    sbr->addWidget(mFileDate);
    sbr->addWidget(mFileSize);
}

// The panel a run shows over the panes, hidden until a run starts.
void frmMain::CreateProgressPanel() {
    picProgress = new QFrame(mClient);
    picProgress->setObjectName(QStringLiteral("picProgress"));
    picProgress->setFrameShape(QFrame::Panel);
    picProgress->setFrameShadow(QFrame::Raised);
    picProgress->setAutoFillBackground(true);
    lblMainProgress = new QLabel(picProgress);
    lblMainProgress->setObjectName(QStringLiteral("lblMainProgress"));
    lblMainProgress->setTextFormat(Qt::PlainText);
    lblMainProgress->setGeometry(4, 4, 300, 17);
    prgMain = new QProgressBar(picProgress);
    prgMain->setObjectName(QStringLiteral("prgMain"));
    prgMain->setGeometry(4, 25, 300, 18);
    lblSubProgress = new QLabel(picProgress);
    lblSubProgress->setObjectName(QStringLiteral("lblSubProgress"));
    lblSubProgress->setTextFormat(Qt::PlainText);
    lblSubProgress->setGeometry(4, 47, 300, 17);
    prgSub = new QProgressBar(picProgress);
    prgSub->setObjectName(QStringLiteral("prgSub"));
    prgSub->setGeometry(4, 68, 300, 18);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), picProgress);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(224, 90, 80, 25);
    // Their sizes are the design's: a caption that changes at every file
    // then asks the panel for no new layout.
    for (QLabel *label : {lblMainProgress, lblSubProgress})
        label->setFixedSize(label->size());
    picProgress->resize(312, 124);
    picProgress->hide();
    picProgress->raise();
    // Escape leaves a run as Cancel does; it is taken only while a run is on.
    mCancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    mCancelKey->setEnabled(false);
    connect(mCancelKey, &QShortcut::activated, cmdCancel, &QPushButton::click);
}

frmMain::~frmMain() {
    // The tree's last signals, sent while it goes, find no window to answer.
    disconnect(tvw, nullptr, this, nullptr);
    DetachProject();
}

void frmMain::Form_Load(const std::string &commandLine) {
    Handle([&] {
        setWindowTitle(QString::fromUtf8(Version::ProductName));
        mProgress = std::make_unique<Sorvane::Progress>();
        mProgress->OnStart = [this] { mProgress_OnStart(); };
        mProgress->OnStop = [this](bool &) { mProgress_OnStop(); };
        // The panel is painted about 10 times a second, soon enough for the
        // eye, and Cancel is heard at every file: painting it more often
        // costs a run of small files more than its files.
        mProgress->UpdateInterval(std::chrono::milliseconds(100));
        BuildCommandBar();
        SetMinimumSize();
        LoadPictures();
        resize(InitialWidth, InitialHeight);
        AttachProject(GetProject());
        RestoreFormPlacement(*this, "");
        LoadSplitter();
        LoadMRU();
        // Made absolute, so the recent-projects entry works from any folder.
        if (Kelo::FileExists(commandLine)) {
            OpenProject(std::filesystem::absolute(commandLine).lexically_normal().string());
        } else {
            // A project on a drive that has gone away is said to be missing
            // before the chooser offers the others.
            std::error_code ec;
            if (std::filesystem::is_directory(commandLine, ec))
                Tell(commandLine + " is a folder, not a project document.", vbCritical);
            else if (!commandLine.empty())
                Tell("The project " + commandLine + " was not found.", vbCritical);
            OnMnuProjectRecent();
        }
    });
    // Whatever failed above, the window opens laid out and with commands
    // that match its project.
    Form_Resize();
    Handle([this] { RefreshCommands(); });
}

void frmMain::SetMinimumSize() {
    // Narrower, the menu bar folds titles away; lower, the panes go.
    constexpr int MinimumClientHeight = 120;
    int height =
        menuBar()->sizeHint().height() + statusBar()->sizeHint().height() + MinimumClientHeight;
    for (const QToolBar *toolbar : findChildren<QToolBar *>())
        height += toolbar->sizeHint().height();
    setMinimumSize(menuBar()->sizeHint().width(), height);
}

void frmMain::LoadPictures() {
    for (const Picture &picture : FileTypePictures)
        mIml[QStringLiteral("I%1").arg(picture.FileType)] =
            LoadResPicture(QString::fromLatin1(picture.Resource));
    tvw->setIconSize(QSize(16, 16));
}

void frmMain::LoadSplitter() {
    const double design = TreePaneWidth;
    double size = GetSettingsRegistry().ReadDouble(Section, "Splitter", design);
    // A stored value that is no usable width (not finite, negative, or too
    // large to be a width) keeps the design width.
    if (!std::isfinite(size) || size < 0 || size > 1e6)
        size = design;
    mSplitterSize = static_cast<std::int32_t>(static_cast<float>(size));
    mSplitterPlaced = false;
    PlaceSplitter();
}

// The splitter takes the loaded width once it has a width of its own to
// share; until then Qt would scale the panes to its placeholder size.
void frmMain::PlaceSplitter() {
    if (mSplitterPlaced || !spl->isVisible() || spl->width() <= mSplitterSize)
        return;
    spl->setSizes({mSplitterSize, spl->width() - mSplitterSize - spl->handleWidth()});
    mSplitterPlaced = true;
}

std::int32_t frmMain::SplitterSize() {
    if (spl->isVisible() && mSplitterPlaced)
        mSplitterSize = spl->sizes().value(0, mSplitterSize);
    return mSplitterSize;
}

bool frmMain::eventFilter(QObject *watched, QEvent *event) {
    if (watched == mClient && event->type() == QEvent::Resize)
        Form_Resize();
    else if (watched == spl && event->type() == QEvent::Show)
        PlaceSplitter();
    return QMainWindow::eventFilter(watched, event);
}

// The status bar shows the panels, never Qt's status tips.
bool frmMain::event(QEvent *event) {
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

void frmMain::Form_Resize() {
    // The central widget already leaves out the command bar and the status bar.
    spl->setGeometry(0, 0, mClient->width(), mClient->height());
    PlaceSplitter();
    CenterProgressPanel();
}

void frmMain::closeEvent(QCloseEvent *event) {
    if (mUnloaded) {
        event->accept();
        return;
    }
    if (Form_QueryUnload()) {
        event->ignore();
        return;
    }
    Form_Unload();
    mUnloaded = true;
    event->accept();
}

void frmMain::CloseWithoutAsking() {
    // The run stops at its next step; the files it finished stay finished.
    if (mProgress && mProgress->Running())
        mProgress->Cancel();
    if (!mUnloaded) {
        Form_Unload();
        mUnloaded = true;
    }
    // Every loop ends, a question's too (with its Cancel or No), and the
    // program's own end follows once the run has let go.
    QCoreApplication::exit(0);
}

bool frmMain::Form_QueryUnload() {
    // No close during a run: the files it works on would be left half done.
    if (mProgress && mProgress->Running()) {
        Tell("The window cannot close while a run is under way. Press Cancel "
             "(or Esc) to stop the run, then close the window.");
        return true;
    }
    return !Handle([this] { QuerySaveChanges(); });
}

void frmMain::Form_Unload() {
    Handle([this] {
        SaveFormPlacement(*this, "");
        GetSettingsRegistry().WriteDouble(Section, "Splitter", SplitterSize());
        SaveMRU();
        SaveSettings();
        ReleaseOptionDialogs();
    });
}

void frmMain::AttachProject(std::shared_ptr<Project> project) {
    DetachProject();
    mProject = std::move(project);
    if (mProject)
        mProjectListener = mProject->AddOnChanged([this] { mProject_OnChanged(); });
}

void frmMain::DetachProject() {
    if (mProject)
        mProject->RemoveOnChanged(mProjectListener);
    mProject.reset();
}

void frmMain::mProject_OnChanged() {
    Handle([this] { RefreshCommands(); });
}

} // namespace Sorvane
