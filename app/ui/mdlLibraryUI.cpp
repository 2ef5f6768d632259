#include "mdlLibraryUI.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>

#include "SettingsRegistry.h"
#include "UiHooks.h"
#include "mdlError.h"

namespace Sorvane {

namespace {

// The result of the dialog being shown; 1 until a dialog stores another.
std::int32_t mModalResult = ModalCancel;

// A window that was never placed keeps its position and takes this size.
constexpr int DefaultWidth = 500;
constexpr int DefaultHeight = 350;
// How much of a window must lie on a screen for the user to reach it.
constexpr int MinimumVisible = 32;
// Stored coordinates beyond this are damage, not a desktop.
constexpr std::int64_t CoordinateLimit = 1 << 20;

std::string SectionFor(const QWidget &form, const std::string &section) {
    return section.empty() ? form.objectName().toStdString() : section;
}

// The window's normal-state rectangle, also while it is maximized.
QRect NormalRect(const QWidget &form) {
    const QRect normal = form.normalGeometry();
    return normal.isValid() ? normal : form.geometry();
}

int Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
    return int(std::clamp(value, low, high));
}

// A default that lies a distance past a stored value, kept within the
// store's 32-bit range.
std::int32_t Beyond(std::int64_t value, int distance) {
    return Clamp(value + distance, INT32_MIN, INT32_MAX);
}

bool ReachableOnSomeScreen(const QRect &rect) {
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shown = rect.intersected(screen->availableGeometry());
        if (shown.width() >= MinimumVisible && shown.height() >= MinimumVisible)
            return true;
    }
    return false;
}

// A stored rectangle can come from a monitor that is gone or from a damaged
// store: an empty one takes the default size, and one that no screen shows
// is moved onto the primary screen, so the window never opens out of reach.
QRect UsablePlacement(std::int64_t left, std::int64_t top, std::int64_t right,
                      std::int64_t bottom) {
    const int x = Clamp(left, -CoordinateLimit, CoordinateLimit);
    const int y = Clamp(top, -CoordinateLimit, CoordinateLimit);
    int width = Clamp(right - left, 0, CoordinateLimit);
    int height = Clamp(bottom - top, 0, CoordinateLimit);
    if (width == 0 || height == 0) {
        width = DefaultWidth;
        height = DefaultHeight;
    }
    QRect rect(x, y, width, height);
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary || ReachableOnSomeScreen(rect))
        return rect;
    const QRect area = primary->availableGeometry();
    rect.setSize(rect.size().boundedTo(area.size()));
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.left() + area.width() - rect.width()));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.top() + area.height() - rect.height()));
    return rect;
}

void SetBackColour(QWidget &box, bool enabled) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base,
                     QApplication::palette().color(QPalette::Active,
                                                   enabled ? QPalette::Base : QPalette::Button));
    box.setPalette(palette);
}

} // namespace

void RestoreFormPlacement(QWidget &form, const std::string &section) {
    const std::string name = SectionFor(form, section);
    const Kelo::Registry &settings = GetSettingsRegistry();
    const QRect current = NormalRect(form);
    const std::int64_t left = settings.ReadLong(name, "Left", current.x());
    const std::int64_t top = settings.ReadLong(name, "Top", current.y());
    const std::int64_t right = settings.ReadLong(name, "Right", Beyond(left, DefaultWidth));
    const std::int64_t bottom = settings.ReadLong(name, "Bottom", Beyond(top, DefaultHeight));
    const bool maximized = settings.ReadBoolean(name, "Maximized", form.isMaximized());

    const Qt::WindowStates normal =
        form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    form.setWindowState(normal);
    form.setGeometry(UsablePlacement(left, top, right, bottom));
    if (maximized)
        form.setWindowState(normal | Qt::WindowMaximized);
}

void SaveFormPlacement(QWidget &form, const std::string &section) {
    const std::string name = SectionFor(form, section);
    Kelo::Registry &settings = GetSettingsRegistry();
    const QRect rect = NormalRect(form);
    settings.WriteLong(name, "Left", rect.x());
    settings.WriteLong(name, "Top", rect.y());
    settings.WriteLong(name, "Right", rect.x() + rect.width());
    settings.WriteLong(name, "Bottom", rect.y() + rect.height());
    settings.WriteBoolean(name, "Maximized", form.isMaximized());
}

std::int32_t ShowModal(QDialog &form, QWidget *owner) {
    mModalResult = ModalCancel;
    // The owner only lends itself for this showing: the dialog's lifetime
    // stays with whoever made it.
    QPointer<QWidget> previousParent = form.parentWidget();
    const bool reparent = owner && owner != form.parentWidget();
    if (reparent)
        form.setParent(owner, form.windowFlags());
    form.exec();
    if (reparent)
        form.setParent(previousParent, form.windowFlags());
    const std::int32_t result = mModalResult;
    mModalResult = ModalCancel;
    return result;
}

void CloseModal(QDialog &form, std::int32_t result) {
    mModalResult = result;
    form.done(result == ModalOK ? QDialog::Accepted : QDialog::Rejected);
}

int BoolToCheck(bool value) { return value ? vbChecked : vbUnchecked; }

Qt::CheckState ToCheckState(int checkValue) {
    switch (checkValue) {
    case vbChecked:
        return Qt::Checked;
    case vbGrayed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

int ToCheckValue(Qt::CheckState state) {
    switch (state) {
    case Qt::Checked:
        return vbChecked;
    case Qt::PartiallyChecked:
        return vbGrayed;
    default:
        return vbUnchecked;
    }
}

std::int32_t ComboItemData(const QComboBox &combo) {
    const int index = combo.currentIndex();
    return index < 0 ? 0 : combo.itemData(index).toInt();
}

void ComboSelectByItemData(QComboBox &combo, std::int32_t value) {
    combo.setCurrentIndex(-1);
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemData(i).toInt() == value) {
            combo.setCurrentIndex(i);
            return;
        }
    }
}

void ComboSelectByText(QComboBox &combo, const QString &text) {
    combo.setCurrentIndex(-1);
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            combo.setCurrentIndex(i);
            return;
        }
    }
}

void EnableTextBox(QWidget &textBox, bool enabled) {
    textBox.setEnabled(enabled);
    SetBackColour(textBox, enabled);
}

void EnableComboBox(QComboBox &combo, bool enabled) {
    combo.setEnabled(enabled);
    SetBackColour(combo, enabled);
}

QStringList GetFontNames() { return QFontDatabase::families(); }

void RefuseEntry(QTabWidget &tabs, QLineEdit &box, const QString &message) {
    for (int page = 0; page < tabs.count(); ++page) {
        if (tabs.widget(page)->isAncestorOf(&box))
            tabs.setCurrentIndex(page);
    }
    GetUiHooks().MessageBox(message.toStdString(), vbExclamation, ProgramErrors().Title, "", 0);
    box.setFocus(Qt::OtherFocusReason);
    box.selectAll();
}

} // namespace Sorvane
