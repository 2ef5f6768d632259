#include "txtAutoSelect.h"

#include <QFocusEvent>
#include <QLineEdit>

#include "EventHandler.h"
#include "mdlLibraryUI.h"

namespace Sorvane {

void txtAutoSelect::Init(QLineEdit &textBox) {
    if (mTextBox)
        mTextBox->removeEventFilter(this);
    mTextBox = &textBox;
    mMouseDown = false;
    textBox.installEventFilter(this);
}

bool txtAutoSelect::eventFilter(QObject *watched, QEvent *event) {
    if (watched != mTextBox)
        return QObject::eventFilter(watched, event);
    Handle([&] {
        switch (event->type()) {
        case QEvent::FocusIn:
            // The focus arrives before the press that caused it, so the
            // reason tells a click apart as well as the button state does.
            if (!mMouseDown && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
                if (auto *textBox = qobject_cast<QLineEdit *>(watched))
                    textBox->selectAll();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            mMouseDown = true;
            break;
        case QEvent::MouseButtonRelease:
            mMouseDown = false;
            break;
        default:
            break;
        }
    });
    return false;
}

} // namespace Sorvane
