#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QDialog>

#include "ui/forms/DialogPages.h"
#include "ui/forms/OptionBindings.h"

class QButtonGroup;
class QCheckBox;
class QShowEvent;

namespace Ui {
class frmFormatting;
}

namespace Sorvane {

class FormatOptions;
class txtAutoSelect;

// The dialog in which the user edits the open project's formatting options.
// OK writes the controls back, but only when a control was touched, and
// closes with the result 0; Cancel, Esc and the close box write nothing.
// Every showing loads the controls afresh; the object itself lives for the
// program run, so the dialog reopens on the page it was closed on.
class frmFormatting : public QDialog {
    Q_OBJECT
public:
    // The dialog's topic in the program's help.
    static constexpr int HelpContext = 1002;

    explicit frmFormatting(QWidget *parent = nullptr);
    ~frmFormatting() override;

    // Fills every control from the current project's options, then clears
    // the changed mark.
    void LoadValues();
    // When a control was touched, writes every control into the current
    // project's options. A number or backup-name box that holds what its
    // option cannot take is refused first: the user is told, that box gets the focus, nothing
    // is written and the result is false.
    bool SaveValues();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    // Reports a stored mode that no button of its group stands for (only a
    // hand-edited document holds one). The dialog is filled by then, and the
    // value stays stored unless the user picks a button.
    void ReportModeWithoutButton() const;
    void MarkChanged();
    void RefreshEnabled();
    void tabs_Click();
    void cmdOK_Click();
    void cmdHelp_Click();

    // The controls of every page, each page from top to bottom in keyboard
    // order, as the form lays them out.
    const DialogPages &Pages() const { return mPages; }
    // Every control and the option it shows, in the order they are loaded,
    // checked and saved.
    std::vector<OptionBinding<FormatOptions>> Bindings();
    void FillCombos();
    void MakeGroups();
    void ConnectControls();

    std::unique_ptr<Ui::frmFormatting> ui;
    DialogPages mPages;
    QButtonGroup *mCommentsInline = nullptr;
    QButtonGroup *mCommentsSingle = nullptr;
    QButtonGroup *mContinuation = nullptr;
    std::array<QCheckBox *, 30> mBlankLine{};
    // One per text box, made at the first showing.
    std::vector<txtAutoSelect *> mAutoSelect;
    OptionBindings<FormatOptions> mBindings;
    bool mChanged = false;
    int mLastTab = 0;
};

// The program's one formatting dialog, made on first use; it lives until the
// application ends.
frmFormatting &GetFormattingDialog();
// Lets the dialog go; the next GetFormattingDialog makes a new one.
void ReleaseFormattingDialog();

} // namespace Sorvane
