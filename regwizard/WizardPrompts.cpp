#include "WizardPrompts.h"

#include <QMessageBox>

namespace RegisterKelo {

void QtWizardPrompts::Message(QWidget *owner, const QString &text, const QString &caption,
                              PromptIcon icon) {
    QMessageBox box(icon == PromptIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    caption, text, QMessageBox::Ok, owner);
    box.exec();
}

} // namespace RegisterKelo
