#pragma once

#include <cstdint>
#include <string>

#include <QList>
#include <QMargins>
#include <QRect>
#include <QStringList>
#include <Qt>

class QComboBox;
class QDialog;
class QLineEdit;
class QString;
class QTabWidget;
class QWidget;

// Routines every window of the program shares.
namespace Sorvane {

// Window placement in the settings store, in the given section or, when it is
// empty, in the section named after the window (its object name). A window
// never placed before opens centred on the primary screen at two thirds of
// its size; a stored placement comes back only where the whole window, title
// bar included, lies on a screen.
void RestoreFormPlacement(QWidget &form, const std::string &section);
void SaveFormPlacement(QWidget &form, const std::string &section);

// The client rectangle of a window at its first start: two thirds of the
// screen's available area, the frame around it centred there.
QRect FirstStartPlacement(const QRect &area, const QMargins &frame);
// The client rectangle for a stored placement (the frame's left and top, and
// those plus the client size) on screens with these available areas, the
// primary first: as stored where the whole frame lies on one of them, else
// centred on the primary one, with the stored size where it fits.
QRect PlacementOnScreens(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom, const QList<QRect> &areas, const QMargins &frame);

// Dialog results: 0 for OK or Yes, 1 for Cancel or any other way of closing.
inline constexpr std::int32_t ModalOK = 0;
inline constexpr std::int32_t ModalCancel = 1;

// Moves the window so that it is centred on its owner's window, or on the
// primary screen when it has none, and lies within the screen.
void CenterForm(QWidget &form, const QWidget *owner);

// Shows the dialog modally (over owner when given), centred on its owner and
// without minimise or maximise buttons, and returns the result it stored
// through CloseModal, or 1 when it was closed any other way.
std::int32_t ShowModal(QDialog &form, QWidget *owner = nullptr);
// Stores the result and closes the dialog.
void CloseModal(QDialog &form, std::int32_t result);

// Check-box values: 0 clear, 1 ticked, 2 grey. Only 1 counts as ticked.
inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;
int BoolToCheck(bool value);
// Between our check values and Qt's states, whose order differs.
Qt::CheckState ToCheckState(int checkValue);
int ToCheckValue(Qt::CheckState state);

// The item data of the selected entry (the entry's Qt::UserRole value); 0
// when nothing is selected.
std::int32_t ComboItemData(const QComboBox &combo);
// Select the first entry whose item data (or text, ignoring case) matches;
// without a match nothing is selected.
void ComboSelectByItemData(QComboBox &combo, std::int32_t value);
void ComboSelectByText(QComboBox &combo, const QString &text);

// Enables or disables the box and gives it the matching background: the
// window colour when enabled, the button face when disabled.
void EnableTextBox(QWidget &textBox, bool enabled);
void EnableComboBox(QComboBox &combo, bool enabled);

// The installed font families, in the order the font database reports them.
QStringList GetFontNames();
// The installed family that text asking for the family prints in: the family
// itself when installed, else the one fontconfig puts in its place ("Courier
// New" gives "Liberation Mono" where the Liberation fonts are installed).
QString InstalledFamilyFor(const QString &family);

// Refuses what a dialog's text box holds: shows the page of tabs that holds
// the box, says why in an exclamation box, then leaves the box focused with
// its text selected so the user can type the value again.
void RefuseEntry(QTabWidget &tabs, QLineEdit &box, const QString &message);

} // namespace Sorvane
