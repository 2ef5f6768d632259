#pragma once

#include <initializer_list>
#include <vector>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace Sorvane {

// The controls of an option dialog's pages, page by page, each from top to
// bottom in the order the keyboard reaches them: the one list in which a
// dialog names its controls for the keyboard. The tab order and the text
// boxes that select their text on entry both come from it.
using DialogPages = std::vector<std::vector<QWidget *>>;

// Chains the keyboard order: the tab bar, every page's controls, then the
// buttons. Qt leaves the controls of the pages not showing out by itself.
void SetTabOrder(QTabWidget &tabs, const DialogPages &pages,
                 std::initializer_list<QWidget *> buttons);

// The text boxes of the pages, in keyboard order.
std::vector<QLineEdit *> TextBoxes(const DialogPages &pages);

// Every control of the pages, in keyboard order.
std::vector<QWidget *> AllControls(const DialogPages &pages);

} // namespace Sorvane
