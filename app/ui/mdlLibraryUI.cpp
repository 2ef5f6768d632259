#include "mdlLibraryUI.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>

#include "services/Messages.h"
#include "settings/SettingsRegistry.h"

namespace Sorvane {

namespace {

// The result of the dialog being shown; 1 until a dialog stores another.
std::int32_t mModalResult = ModalCancel;

// Stored coordinates beyond this are damage, not a desktop.
constexpr std::int64_t CoordinateLimit = 1 << 20;

std::string SectionFor(const QWidget &form, const std::string &section) {
    return section.empty() ? form.objectName().toStdString() : section;
}

// What the window manager adds around the client area; nothing is known
// before the window is first shown.
QMargins FrameMargins(const QWidget &form) {
    const QRect frame = form.frameGeometry();
    const QRect client = form.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

// The normal-state client rectangle, also while the window is maximized.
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

QList<QRect> AvailableAreas() {
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return areas;
}

QRect CentredIn(const QRect &area, QSize size, const QMargins &frame) {
    const QSize outer = size.grownBy(frame);
    return QRect(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2, size.width(), size.height());
}

} // namespace

QRect FirstStartPlacement(const QRect &area, const QMargins &frame) {
    return CentredIn(area, QSize(area.width() * 2 / 3, area.height() * 2 / 3), frame);
}

QRect PlacementOnScreens(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom, const QList<QRect> &areas, const QMargins &frame) {
    if (areas.isEmpty())
        return QRect(0, 0, 0, 0);
    const std::int64_t width = right - left;
    const std::int64_t height = bottom - top;
    const bool sane = width > 0 && height > 0 && width <= CoordinateLimit &&
                      height <= CoordinateLimit && std::abs(left) <= CoordinateLimit &&
                      std::abs(top) <= CoordinateLimit;
    if (!sane)
        return FirstStartPlacement(areas.front(), frame);
    const QRect stored(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                       static_cast<int>(height));
    // The frame starts at the stored position, the title bar at its top.
    const QRect outer(stored.topLeft(), stored.size().grownBy(frame));
    for (const QRect &area : areas) {
        if (area.contains(outer))
            return stored;
    }
    // Off every screen (a monitor that is gone, a title bar out of reach):
    // the same size on the primary screen when it fits there.
    const QRect &primary = areas.front();
    if (primary.size().boundedTo(outer.size()) == outer.size())
        return CentredIn(primary, stored.size(), frame);
    return FirstStartPlacement(primary, frame);
}

namespace {

void SetBackColour(QWidget &box, bool enabled) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base,
                     QApplication::palette().color(QPalette::Active,
                                                   enabled ? QPalette::Base : QPalette::Button));
    box.setPalette(palette);
}

} // namespace

// Left and Top are where the frame starts, so the title bar comes back where
// the user left it. Right and Bottom add the client area's size, the part
// the window manager does not draw, so the window does not grow by its frame
// on every start.
void RestoreFormPlacement(QWidget &form, const std::string &section) {
    const std::string name = SectionFor(form, section);
    const Kelo::Registry &settings = GetSettingsRegistry();
    const QList<QRect> areas = AvailableAreas();
    const QMargins frame = FrameMargins(form);
    // Never placed: centred, two thirds of the screen.
    const QRect first = areas.isEmpty() ? NormalRect(form) : FirstStartPlacement(areas[0], frame);
    const std::int64_t left = settings.ReadLong(name, "Left", first.x());
    const std::int64_t top = settings.ReadLong(name, "Top", first.y());
    const std::int64_t right = settings.ReadLong(name, "Right", Beyond(left, first.width()));
    const std::int64_t bottom = settings.ReadLong(name, "Bottom", Beyond(top, first.height()));
    const bool maximized = settings.ReadBoolean(name, "Maximized", form.isMaximized());

    const Qt::WindowStates normal =
        form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    form.setWindowState(normal);
    const QRect placed =
        areas.isEmpty() ? first : PlacementOnScreens(left, top, right, bottom, areas, frame);
    form.move(placed.topLeft());
    form.resize(placed.size());
    if (maximized)
        form.setWindowState(normal | Qt::WindowMaximized);
}

void SaveFormPlacement(QWidget &form, const std::string &section) {
    const std::string name = SectionFor(form, section);
    Kelo::Registry &settings = GetSettingsRegistry();
    const QRect client = NormalRect(form);
    const QMargins frame = FrameMargins(form);
    const QPoint start(client.x() - frame.left(), client.y() - frame.top());
    settings.WriteLong(name, "Left", start.x());
    settings.WriteLong(name, "Top", start.y());
    settings.WriteLong(name, "Right", start.x() + client.width());
    settings.WriteLong(name, "Bottom", start.y() + client.height());
    settings.WriteBoolean(name, "Maximized", form.isMaximized());
}

void CenterForm(QWidget &form, const QWidget *owner) {
    if (!form.testAttribute(Qt::WA_Resized))
        form.adjustSize();
    QRect over;
    if (owner)
        over = owner->window()->frameGeometry();
    else if (const QScreen *primary = QGuiApplication::primaryScreen())
        over = primary->availableGeometry();
    if (!over.isValid())
        return;
    // A dialog shown for the first time, or made anew by a change of owner,
    // has no frame yet; the owner's is the best guess of the one it gets.
    QMargins frame = FrameMargins(form);
    if (frame.isNull() && owner)
        frame = FrameMargins(*owner->window());
    const QSize outer = form.size().grownBy(frame);
    QPoint start(over.center().x() - outer.width() / 2, over.center().y() - outer.height() / 2);
    // An owner near a screen's edge must not push the dialog off it.
    if (const QScreen *screen = QGuiApplication::screenAt(over.center())) {
        const QRect area = screen->availableGeometry();
        start.setX(std::clamp(start.x(), area.left(),
                              std::max(area.left(), area.right() + 1 - outer.width())));
        start.setY(std::clamp(start.y(), area.top(),
                              std::max(area.top(), area.bottom() + 1 - outer.height())));
    }
    // Placed by its client area, which does not depend on whether Qt knows
    // the frame yet: moving by the frame's corner put a dialog shown again
    // a title bar higher or lower than the time before.
    form.setGeometry(QRect(start + QPoint(frame.left(), frame.top()), form.size()));
}

std::int32_t ShowModal(QDialog &form, QWidget *owner) {
    mModalResult = ModalCancel;
    // A dialog is answered, not minimised or maximised: its title bar keeps
    // only the close button.
    const Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // The owner only lends itself for this showing: the dialog's lifetime
    // stays with whoever made it.
    QPointer<QWidget> previousParent = form.parentWidget();
    const bool reparent = owner && owner != form.parentWidget();
    if (reparent || form.windowFlags() != flags)
        form.setParent(owner ? owner : form.parentWidget(), flags);
    CenterForm(form, owner ? owner : form.parentWidget());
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

QString InstalledFamilyFor(const QString &family) { return QFontInfo(QFont(family)).family(); }

void RefuseEntry(QTabWidget &tabs, QLineEdit &box, const QString &message) {
    for (int page = 0; page < tabs.count(); ++page) {
        if (tabs.widget(page)->isAncestorOf(&box))
            tabs.setCurrentIndex(page);
    }
    Tell(message.toStdString(), vbExclamation);
    box.setFocus(Qt::OtherFocusReason);
    box.selectAll();
}

} // namespace Sorvane
