#pragma once

#include <initializer_list>
#include <vector>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace Sorvane {

// The controls of an option dialog's pages, page by page, each from top to
// bottom in the order the keyboard reaches them. The tab order and the text
// boxes that select their text on entry both come from it.
using DialogPages = std::vector<std::vector<QWidget *>>;

// The controls of each page of tabs in the order the form lays them out, top
// to bottom: a dialog's code names a control only where it binds it to its
// option. A control is a widget the Tab key can reach (labels and frames are
// not), taken whole, without the parts it is made of. Read before anything
// changes the controls' focus policies.
DialogPages PagesOf(const QTabWidget &tabs);

// Chains the keyboard order: the tab bar, every page's controls, then the
// buttons. Qt leaves the controls of the pages not showing out by itself.
void SetTabOrder(QTabWidget &tabs, const DialogPages &pages,
                 std::initializer_list<QWidget *> buttons);

// The text boxes of the pages, in keyboard order.
std::vector<QLineEdit *> TextBoxes(const DialogPages &pages);

// Every control of the pages, in keyboard order.
std::vector<QWidget *> AllControls(const DialogPages &pages);

} // namespace Sorvane
