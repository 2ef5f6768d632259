#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>

class QAction;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QWidget;

namespace Sorvane {

// The window's menus and buttons: a set of tools (one command each) shown in
// bands (the menu bar, a toolbar, drop-down and pop-up menus). A tool's
// enabled, visible and checked states hold for every place it appears in,
// because every appearance shows the tool's one QAction.
class CommandBar : public QObject {
    Q_OBJECT
public:
    enum BandType : std::int32_t {
        ddBTNormal = 0,  // toolbar
        ddBTMenuBar = 1, // menu bar
        ddBTPopup = 2,   // drop-down or pop-up menu
    };

    class Tool {
    public:
        Tool(std::int32_t id, const QString &name, QAction &action);

        std::int32_t ID() const { return mID; }
        const QString &Name() const { return mName; }
        QString Caption() const;
        void Caption(const QString &text);
        const QString &Description() const { return mDescription; }
        void Description(const QString &text) { mDescription = text; }
        // 1 to 26 are Ctrl+A to Ctrl+Z, 77 is Del.
        std::int32_t ShortcutCode() const { return mShortcutCode; }
        void ShortcutCode(std::int32_t code);
        bool BeginGroup() const { return mBeginGroup; }
        void BeginGroup(bool value) { mBeginGroup = value; }
        const QIcon &Picture() const { return mPicture; }
        void Picture(const QIcon &picture);
        const QString &SubBand() const { return mSubBand; }
        void SubBand(const QString &name) { mSubBand = name; }
        bool Enabled() const;
        void Enabled(bool value);
        bool Visible() const;
        void Visible(bool value);
        bool Checked() const;
        void Checked(bool value);

        QAction &Action() const { return mAction; }

    private:
        std::int32_t mID;
        QString mName;
        QString mDescription;
        std::int32_t mShortcutCode = 0;
        bool mBeginGroup = false;
        QIcon mPicture;
        QString mSubBand;
        bool mEnabled = true;
        QAction &mAction;
    };

    // One place a tool appears in a band. Its group flag starts as the
    // tool's and may differ from it; a separator stands before it when set.
    class Appearance {
    public:
        Appearance(Tool &tool, QWidget &band);
        Tool &Of() const { return mTool; }
        bool BeginGroup() const { return mSeparator != nullptr; }
        void BeginGroup(bool value);

    private:
        Tool &mTool;
        QWidget &mBand;
        QAction *mSeparator = nullptr;
    };

    class Band {
    public:
        Band(CommandBar &bar, const QString &name, BandType type, QWidget &widget);
        const QString &Name() const { return mName; }
        BandType Type() const { return mType; }
        // Appends the named tool at the end of the band.
        Appearance &Add(const QString &toolName);
        const std::vector<std::unique_ptr<Appearance>> &Appearances() const { return mAppearances; }
        QWidget &Widget() const { return mWidget; }

    private:
        CommandBar &mBar;
        QString mName;
        BandType mType;
        QWidget &mWidget;
        std::vector<std::unique_ptr<Appearance>> mAppearances;
    };

    explicit CommandBar(QMainWindow &window);
    ~CommandBar() override;

    Tool &AddTool(std::int32_t id, const QString &name);
    // The tool of that name, found without regard to case; nullptr when none.
    Tool *FindTool(const QString &name) const;
    // As FindTool, for a tool that must exist (error 5 otherwise).
    Tool &ToolNamed(const QString &name) const;
    const std::vector<std::unique_ptr<Tool>> &Tools() const { return mTools; }

    Band &AddBand(const QString &name, BandType type);
    Band *FindBand(const QString &name) const;

    // Shows a drop-down band as a pop-up menu at a global position, or at the
    // pointer when the position is (-1, -1).
    void PopupBand(const QString &name, QPoint position);

    // Lets the tools' shortcuts win over the widget's own bindings of the
    // same keys (select all, delete) while it has the focus.
    void GuardShortcuts(QWidget &widget);
    // For a pane of text: the platform's text keys (select all, copy, delete
    // and the like) act on its text while it has the focus; every other tool
    // shortcut still wins over the pane.
    void GuardShortcutsButTextKeys(QWidget &widget);

signals:
    void ToolClick(const QString &name);
    void ToolEnter(const QString &name);
    void ToolLeave(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenu &MenuFor(const QString &bandName);
    void Hover(const QString &name);
    void WatchHover(QWidget &widget);
    bool IsToolShortcut(const QKeyEvent &key) const;
    static bool IsTextKey(const QKeyEvent &key);

    QMainWindow &mWindow;
    std::vector<std::unique_ptr<Tool>> mTools;
    std::vector<std::unique_ptr<Band>> mBands;
    std::map<QString, QMenu *> mMenus;
    QString mHovered;
};

} // namespace Sorvane
