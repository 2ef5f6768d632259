#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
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
    // The values of the five number boxes, read before anything is written.
    struct NumberValues {
        std::int32_t CommentsInlineColumn = 0;
        std::int32_t CommentsSingleColumn = 0;
        std::int32_t IndentSize = 0;
        std::int32_t ContinuationSize = 0;
        std::int32_t BlankLineLimitCount = 0;
    };

    // A check box of the page "Other" and the switch it shows.
    struct SwitchBox {
        QCheckBox *Box;
        bool (FormatOptions::*Read)() const;
        void (FormatOptions::*Write)(bool);
    };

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

    // The controls of every page, each page from top to bottom.
    std::vector<QWidget *> PageControls() const;
    // The page "Other", in the order its switches are loaded and saved.
    std::vector<SwitchBox> Switches() const;
    void FillCombos();
    void MakeGroups();
    void ConnectControls();
    void SetTabOrder();
    bool ReadNumberBoxes(NumberValues &values);
    bool ReadNumberBox(QLineEdit &box, std::int32_t limit, bool textCountsAsZero,
                       const QString &caption, std::int32_t &value);
    void Refuse(QLineEdit &box, const QString &caption, std::int32_t limit);
    // A backup prefix or suffix with a folder in it is refused as a number
    // box is.
    bool CheckBackupBoxes();
    bool Ticked(const QCheckBox &box) const;

    std::unique_ptr<Ui::frmFormatting> ui;
    QButtonGroup *mCommentsInline = nullptr;
    QButtonGroup *mCommentsSingle = nullptr;
    QButtonGroup *mContinuation = nullptr;
    std::array<QCheckBox *, 30> mBlankLine{};
    // One per text box, made at the first showing.
    std::array<txtAutoSelect *, 7> mAutoSelect{};
    bool mChanged = false;
    int mLastTab = 0;
};

// The program's one formatting dialog, made on first use; it lives until the
// application ends.
frmFormatting &GetFormattingDialog();
// Lets the dialog go; the next GetFormattingDialog makes a new one.
void ReleaseFormattingDialog();

} // namespace Sorvane
