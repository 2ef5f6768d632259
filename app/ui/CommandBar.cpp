/*
 * Keeps a window's commands as tools, each wrapping one QAction, and places that same action in
 * the menu bar, toolbars and menus. A triggered action ends in ToolClick with the tool's name.
 * Hovering arrives as signals from menus and the menu bar and as events filtered from toolbar
 * buttons; both meet in Hover, which keeps a single current name. Guarded widgets have their key
 * events pass through eventFilter, which decides between the widget and the shortcuts. A tool must
 * exist, with its sub-band and group flag set, before a band adds it.
 */
#include "CommandBar.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "ErrorInfo.h"

namespace Sorvane {

namespace {

constexpr std::int32_t ShortcutDelete = 77;
// Marks a pane whose text keys stay its own.
constexpr const char *TextPane = "textPane";

QKeySequence ShortcutFor(std::int32_t code) {
    // The code counts letters from 1: code 3 gives Key_A + 2, which is Ctrl+C. A code outside both
    // cases yields an empty sequence, which takes the action's shortcut away.
    if (code >= 1 && code <= 26)
        return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + code - 1));
    if (code == ShortcutDelete)
        return QKeySequence(Qt::Key_Delete);
    return QKeySequence();
}

// Tools and bands are found by name without regard to case.
template <class T> T *FindNamed(const std::vector<std::unique_ptr<T>> &items, const QString &name) {
    for (const auto &item : items)
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

QString NameOf(const QAction *action) { return action ? action->objectName() : QString(); }

} // namespace

CommandBar::Tool::Tool(std::int32_t id, const QString &name, QAction &action)
    : mID(id), mName(name), mAction(action) {
    // NameOf reads this name back when a menu reports the action under the pointer, so it must
    // stay equal to the tool's name.
    mAction.setObjectName(name);
}

QString CommandBar::Tool::Caption() const { return mAction.text(); }

void CommandBar::Tool::Caption(const QString &text) { mAction.setText(text); }

void CommandBar::Tool::ShortcutCode(std::int32_t code) {
    mShortcutCode = code;
    mAction.setShortcut(ShortcutFor(code));
}

void CommandBar::Tool::Picture(const QIcon &picture) {
    mPicture = picture;
    mAction.setIcon(picture);
}

// Qt disables a hidden action and forgets that it was enabled, so the tool
// keeps its own state and hands it on whenever the action shows.
bool CommandBar::Tool::Enabled() const { return mEnabled; }

void CommandBar::Tool::Enabled(bool value) {
    mEnabled = value;
    mAction.setEnabled(value);
}

bool CommandBar::Tool::Visible() const { return mAction.isVisible(); }

void CommandBar::Tool::Visible(bool value) {
    mAction.setVisible(value);
    mAction.setEnabled(mEnabled);
}
bool CommandBar::Tool::Checked() const { return mAction.isChecked(); }

void CommandBar::Tool::Checked(bool value) {
    // The first call makes the tool checkable, even when value is false. From then on the click
    // handler in AddTool takes back Qt's own toggle.
    mAction.setCheckable(true);
    mAction.setChecked(value);
}

CommandBar::Appearance::Appearance(Tool &tool, QWidget &band) : mTool(tool), mBand(band) {}

void CommandBar::Appearance::BeginGroup(bool value) {
    // The flag is simply whether a separator exists, so this return prevents a second separator
    // when it is set twice and leaves the removal below with one to delete.
    if (value == BeginGroup())
        return;
    if (value) {
        mSeparator = new QAction(&mBand);
        mSeparator->setSeparator(true);
        mBand.insertAction(&mTool.Action(), mSeparator);
    } else {
        mBand.removeAction(mSeparator);
        delete mSeparator;
        mSeparator = nullptr;
    }
}

CommandBar::Band::Band(CommandBar &bar, const QString &name, BandType type, QWidget &widget)
    : mBar(bar), mName(name), mType(type), mWidget(widget) {}

// Reads the tool's sub-band and group flag once, at this moment. Changing either on the tool later
// does not alter an appearance already added. An unknown tool name raises error 5 through
// ToolNamed.
CommandBar::Appearance &CommandBar::Band::Add(const QString &toolName) {
    Tool &tool = mBar.ToolNamed(toolName);
    QAction &action = tool.Action();
    // MenuFor creates the menu if need be, so a menu title can be added before the band that fills
    // its menu; AddBand later picks up the same menu.
    if (mType == ddBTMenuBar && !tool.SubBand().isEmpty())
        action.setMenu(&mBar.MenuFor(tool.SubBand()));
    mWidget.addAction(&action);
    // A toolbar has no hovered signal, so its buttons are watched one by one. The toolName
    // property tells eventFilter which tool a button stands for.
    if (auto *toolbar = qobject_cast<QToolBar *>(&mWidget)) {
        if (QWidget *button = toolbar->widgetForAction(&action)) {
            button->setProperty("toolName", tool.Name());
            button->installEventFilter(&mBar);
        }
    }
    mAppearances.push_back(std::make_unique<Appearance>(tool, mWidget));
    // This must follow addAction: the separator is inserted before the tool's action, and Qt would
    // put it at the end if that action were not yet in the widget.
    mAppearances.back()->BeginGroup(tool.BeginGroup());
    return *mAppearances.back();
}

CommandBar::CommandBar(QMainWindow &window) : QObject(&window), mWindow(window) {}

CommandBar::~CommandBar() = default;

CommandBar::Tool &CommandBar::AddTool(std::int32_t id, const QString &name) {
    // The lookup ignores case, so "Open" and "open" collide. The check comes before the action is
    // created, so a refused name leaves nothing behind in the window.
    if (FindTool(name))
        Kelo::RaiseRuntimeError(Kelo::errDuplicateKey, "CommandBar");
    auto *action = new QAction(&mWindow);
    // The window carries every tool, so each shortcut works wherever the
    // focus is, whether or not a menu shows the tool.
    mWindow.addAction(action);
    // A tool's check mark is its command's to set: the click Qt already
    // counted as a toggle is taken back before the command runs.
    connect(action, &QAction::triggered, this, [this, name, action](bool checked) {
        // Clicking a checked tool arrives here with checked false, and setChecked(true) restores
        // the mark. setChecked does not emit triggered, so the handler is not entered again.
        if (action->isCheckable())
            action->setChecked(!checked);
        emit ToolClick(name);
    });
    // Tools are held by pointer so that the references given out here, and those kept by
    // appearances, stay valid as the vector grows.
    mTools.push_back(std::make_unique<Tool>(id, name, *action));
    return *mTools.back();
}

CommandBar::Tool *CommandBar::FindTool(const QString &name) const {
    return FindNamed(mTools, name);
}

CommandBar::Tool &CommandBar::ToolNamed(const QString &name) const {
    Tool *tool = FindTool(name);
    if (!tool)
        Kelo::RaiseRuntimeError(5, "CommandBar", "No tool named " + name.toStdString());
    return *tool;
}

CommandBar::Band &CommandBar::AddBand(const QString &name, BandType type) {
    QWidget *widget = nullptr;
    switch (type) {
    case ddBTMenuBar:
        widget = mWindow.menuBar();
        break;
    case ddBTNormal: {
        auto *toolbar = mWindow.addToolBar(name);
        toolbar->setObjectName(name);
        toolbar->setMovable(false);
        toolbar->setIconSize(QSize(16, 16));
        widget = toolbar;
        break;
    }
    case ddBTPopup:
        widget = &MenuFor(name);
        break;
    }
    // Toolbars are left out because Band::Add watches each of their buttons instead.
    if (type != ddBTNormal)
        WatchHover(*widget);
    mBands.push_back(std::make_unique<Band>(*this, name, type, *widget));
    return *mBands.back();
}

CommandBar::Band *CommandBar::FindBand(const QString &name) const {
    return FindNamed(mBands, name);
}

void CommandBar::PopupBand(const QString &name, QPoint position) {
    Band *band = FindBand(name);
    // A missing band, a toolbar or the menu bar all end as a null menu, and the call then does
    // nothing.
    auto *menu = band ? qobject_cast<QMenu *>(&band->Widget()) : nullptr;
    if (!menu)
        return;
    // popup returns at once without waiting for a choice; the chosen tool is reported later
    // through ToolClick.
    menu->popup(position == QPoint(-1, -1) ? QCursor::pos() : position);
}

void CommandBar::GuardShortcuts(QWidget &widget) { widget.installEventFilter(this); }

void CommandBar::GuardShortcutsButTextKeys(QWidget &widget) {
    widget.setProperty(TextPane, true);
    GuardShortcuts(widget);
}

// Gives one menu per band name, whichever of Band::Add and AddBand asks first. The map compares
// names by exact case, unlike FindNamed, so a tool's sub-band must be spelled just as the band is.
// The window owns the menus.
QMenu &CommandBar::MenuFor(const QString &bandName) {
    auto found = mMenus.find(bandName);
    if (found != mMenus.end())
        return *found->second;
    auto *menu = new QMenu(&mWindow);
    menu->setObjectName(bandName);
    // Qt then hides leading, trailing and doubled separators, so a group whose tools are all
    // hidden leaves no stray line.
    menu->setSeparatorsCollapsible(true);
    mMenus.emplace(bandName, menu);
    return *menu;
}

void CommandBar::WatchHover(QWidget &widget) {
    if (auto *menu = qobject_cast<QMenu *>(&widget)) {
        connect(menu, &QMenu::hovered, this, [this](QAction *action) { Hover(NameOf(action)); });
        connect(menu, &QMenu::aboutToHide, this, [this] { Hover(QString()); });
    } else if (auto *menuBar = qobject_cast<QMenuBar *>(&widget)) {
        connect(menuBar, &QMenuBar::hovered, this,
                [this](QAction *action) { Hover(NameOf(action)); });
        // The hovered signal tells only of arriving on a title; the filter supplies the Leave and
        // FocusOut events that end the hover.
        menuBar->installEventFilter(this);
    }
}

// The pointer moved onto a tool (or off every tool, for an empty name).
void CommandBar::Hover(const QString &name) {
    // Repeated reports of the same tool stop here, so each ToolEnter is matched by one ToolLeave
    // before the next. Moving from Open to Save emits ToolLeave for Open, then ToolEnter for Save.
    if (name == mHovered)
        return;
    const QString left = mHovered;
    mHovered = name;
    if (!left.isEmpty())
        emit ToolLeave(left);
    if (!name.isEmpty())
        emit ToolEnter(name);
}

// A disabled or hidden tool does not claim its key, which then stays with the focused widget.
bool CommandBar::IsToolShortcut(const QKeyEvent &key) const {
    const QKeySequence pressed(key.keyCombination());
    for (const auto &tool : mTools) {
        const QAction &action = tool->Action();
        if (!action.shortcut().isEmpty() && action.shortcut() == pressed && action.isEnabled() &&
            action.isVisible())
            return true;
    }
    return false;
}

// The keys a user expects to work on the text under the cursor.
bool CommandBar::IsTextKey(const QKeyEvent &key) {
    for (const QKeySequence::StandardKey text :
         {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
          QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Delete}) {
        if (key.matches(text))
            return true;
    }
    return false;
}

// Qt sends ShortcutOverride to the focused widget before it tries shortcuts: accepted, the key is
// delivered as an ordinary press; ignored, the shortcut may fire. Returning true keeps the widget
// from seeing the event and changing that answer.
bool CommandBar::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taking the override keeps a text key in its pane; refusing it hands
        // the key to the window's shortcuts.
        if (watched->property(TextPane).toBool() && IsTextKey(static_cast<QKeyEvent &>(*event))) {
            event->accept();
            return true;
        }
        // This test must come after the text-key one. If Ctrl+A is also a tool's shortcut, a text
        // pane keeps it, while a widget under plain GuardShortcuts gives it up here.
        if (IsToolShortcut(static_cast<QKeyEvent &>(*event))) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::Enter:
        // Watched widgets without the property, such as the menu bar, report arrivals by signal,
        // so their Enter events are passed over.
        if (QVariant name = watched->property("toolName"); name.isValid())
            Hover(name.toString());
        break;
    case QEvent::Leave:
        if (watched->property("toolName").isValid() || qobject_cast<QMenuBar *>(watched))
            Hover(QString());
        break;
    case QEvent::FocusOut:
        // The keyboard has left the menu bar (Escape, or a command chosen):
        // no menu title is pointed at any more.
        if (qobject_cast<QMenuBar *>(watched))
            Hover(QString());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Sorvane
