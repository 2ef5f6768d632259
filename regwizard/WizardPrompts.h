#pragma once

#include <QString>

class QWidget;

namespace RegisterKelo {

enum class PromptIcon { None, Information, Exclamation };

// The wizard's message boxes go through this, so tests see each one.
class WizardPrompts {
public:
    virtual ~WizardPrompts() = default;
    // A box with an OK button, owned by the given window, shown until closed.
    virtual void Message(QWidget *owner, const QString &text, const QString &caption,
                         PromptIcon icon) = 0;
};

class QtWizardPrompts final : public WizardPrompts {
public:
    void Message(QWidget *owner, const QString &text, const QString &caption,
                 PromptIcon icon) override;
};

} // namespace RegisterKelo
