#include "WizardPrompts.h"

#include <QMessageBox>

namespace RegisterKelo {

void QtWizardPrompts::Message(QWidget *owner, const QString &text, const QString &caption,
                              PromptIcon icon) {
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    if (icon == PromptIcon::Information)
        shown = QMessageBox::Information;
    else if (icon == PromptIcon::Exclamation)
        shown = QMessageBox::Warning;
    QMessageBox box(shown, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

} // namespace RegisterKelo
