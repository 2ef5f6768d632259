/*
 * Completes typing in a combo box by filtering the key presses of its line edit. Init attaches the
 * filter, eventFilter picks out keys that type a plain character, and AutoComplete writes the
 * whole text itself; its true result keeps the edit from inserting the character again.
 */
#include "cboAutoComplete.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace Sorvane {

void cboAutoComplete::Init(QComboBox &combo) {
    if (mEdit)
        mEdit->removeEventFilter(this);
    mcbo = &combo;
    // Null when the box is not editable, and then nothing is filtered. A box given another line
    // edit needs Init again.
    mEdit = combo.lineEdit();
    if (mEdit)
        mEdit->installEventFilter(this);
}

bool cboAutoComplete::eventFilter(QObject *watched, QEvent *event) {
    if (watched != mEdit || event->type() != QEvent::KeyPress || !mcbo)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    // Backspace, control keys and keys that type nothing keep their own work.
    if (key->key() == Qt::Key_Backspace || text.isEmpty() || !text.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return QObject::eventFilter(watched, event);
    return AutoComplete(text);
}

bool cboAutoComplete::AutoComplete(const QString &typed) {
    QLineEdit *edit = mcbo->lineEdit();
    const QString text = edit->text();
    // With "Red" in the list, typing r leaves "red" with "ed" selected; e then finds start 1 and
    // length 2, so entered is "re" and only "d" stays selected.
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    // Completion only at the end of the text.
    if (start + length != text.size())
        return false;
    const QString entered = text.left(start) + typed;
    const int n = static_cast<int>(entered.size());
    for (int i = 0; i < mcbo->count(); ++i) {
        const QString entry = mcbo->itemText(i);
        // The first match in list order wins, and the typed letters keep their case.
        if (entry.left(n).compare(entered, Qt::CaseInsensitive) == 0) {
            const QString completed = entered + entry.mid(n);
            edit->setText(completed);
            edit->setSelection(n, static_cast<int>(completed.size()) - n);
            return true;
        }
    }
    edit->setText(entered);
    edit->setCursorPosition(n);
    return true;
}

} // namespace Sorvane
