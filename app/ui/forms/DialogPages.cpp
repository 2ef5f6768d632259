/*
 * Gathers the controls that Tab can reach on a dialog's tab pages and chains the keyboard order
 * from them. PagesOf walks the widgets; the other functions work on its result, flattened by
 * AllControls.
 */
#include "ui/forms/DialogPages.h"

#include <QLineEdit>
#include <QObject>
#include <QTabWidget>

namespace Sorvane {

namespace {

// Follows the child list, not positions on screen, so raising or lowering a widget changes the
// result.
void CollectControls(const QWidget &container, std::vector<QWidget *> &controls) {
    for (QObject *child : container.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        if (widget->focusPolicy() & Qt::TabFocus)
            controls.push_back(widget);
        else
            CollectControls(*widget, controls);
    }
}

} // namespace

DialogPages PagesOf(const QTabWidget &tabs) {
    DialogPages pages;
    for (int page = 0; page < tabs.count(); ++page) {
        // A page without controls still gets an entry, so indexes match the tabs.
        pages.emplace_back();
        CollectControls(*tabs.widget(page), pages.back());
    }
    return pages;
}

void SetTabOrder(QTabWidget &tabs, const DialogPages &pages,
                 std::initializer_list<QWidget *> buttons) {
    std::vector<QWidget *> chain = AllControls(pages);
    chain.insert(chain.begin(), &tabs);
    chain.insert(chain.end(), buttons);
    // Each call places the second widget after the first, so the pairs must run front to back.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

std::vector<QLineEdit *> TextBoxes(const DialogPages &pages) {
    std::vector<QLineEdit *> boxes;
    for (QWidget *control : AllControls(pages))
        if (auto *box = qobject_cast<QLineEdit *>(control))
            boxes.push_back(box);
    return boxes;
}

std::vector<QWidget *> AllControls(const DialogPages &pages) {
    std::vector<QWidget *> controls;
    for (const std::vector<QWidget *> &page : pages)
        controls.insert(controls.end(), page.begin(), page.end());
    return controls;
}

} // namespace Sorvane
