#include "ui/forms/frmFormatting.h"

#include <initializer_list>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>

#include "ErrorInfo.h"
#include "Launcher.h"
#include "Numbers.h"
#include "format/FormatOptions.h"
#include "mdlLibraryUI.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"
#include "txtAutoSelect.h"
#include "ui/forms/NumberText.h"
#include "ui_frmFormatting.h"

namespace Sorvane {

namespace {

FormatOptions &Options() { return GetProject()->FormatOptions(); }

// The run-time error for a control array asked for an element it lacks.
constexpr std::int32_t errControlArrayElement = 340;

// Selects the button whose id is value. A value without a button (only a
// hand-edited document holds one) leaves no button of the group selected,
// so that the value survives unless the user picks one.
void SelectMode(QButtonGroup &group, std::int32_t value) {
    if (QAbstractButton *button = group.button(value)) {
        button->setChecked(true);
        return;
    }
    group.setExclusive(false);
    for (QAbstractButton *button : group.buttons())
        button->setChecked(false);
    group.setExclusive(true);
}

void ShowCheck(QCheckBox &box, bool value) { box.setCheckState(ToCheckState(BoolToCheck(value))); }

} // namespace

frmFormatting::frmFormatting(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::frmFormatting>()) {
    ui->setupUi(this);
    mBlankLine = {
        ui->chkBlankLine_0,  ui->chkBlankLine_1,  ui->chkBlankLine_2,  ui->chkBlankLine_3,
        ui->chkBlankLine_4,  ui->chkBlankLine_5,  ui->chkBlankLine_6,  ui->chkBlankLine_7,
        ui->chkBlankLine_8,  ui->chkBlankLine_9,  ui->chkBlankLine_10, ui->chkBlankLine_11,
        ui->chkBlankLine_12, ui->chkBlankLine_13, ui->chkBlankLine_14, ui->chkBlankLine_15,
        ui->chkBlankLine_16, ui->chkBlankLine_17, ui->chkBlankLine_18, ui->chkBlankLine_19,
        ui->chkBlankLine_20, ui->chkBlankLine_21, ui->chkBlankLine_22, ui->chkBlankLine_23,
        ui->chkBlankLine_24, ui->chkBlankLine_25, ui->chkBlankLine_26, ui->chkBlankLine_27,
        ui->chkBlankLine_28, ui->chkBlankLine_29,
    };
    FillCombos();
    MakeGroups();
    ConnectControls();
    SetTabOrder();
}

frmFormatting::~frmFormatting() = default;

std::vector<frmFormatting::SwitchBox> frmFormatting::Switches() const {
    return {
        {ui->chkFixTypeDeclaration, &FormatOptions::FixTypeDeclarations,
         &FormatOptions::FixTypeDeclarations},
        {ui->chkFixDeclarationGlobal, &FormatOptions::FixDeclarationGlobal,
         &FormatOptions::FixDeclarationGlobal},
        {ui->chkFixNext, &FormatOptions::RemoveNextVariable, &FormatOptions::RemoveNextVariable},
        {ui->chkFixSplitDim, &FormatOptions::SplitDim, &FormatOptions::SplitDim},
        {ui->chkSplitConst, &FormatOptions::SplitConst, &FormatOptions::SplitConst},
        {ui->chkSplitLabels, &FormatOptions::SplitLabel, &FormatOptions::SplitLabel},
        {ui->chkSplitStatement, &FormatOptions::SplitStatement, &FormatOptions::SplitStatement},
        {ui->chkRemoveLineNumbers, &FormatOptions::RemoveLineNumbers,
         &FormatOptions::RemoveLineNumbers},
        {ui->chkSimpleIf, &FormatOptions::SimpleIf, &FormatOptions::SimpleIf},
        {ui->chkAddOptionExplicit, &FormatOptions::AddOptionExplicit,
         &FormatOptions::AddOptionExplicit},
    };
}

void frmFormatting::FillCombos() {
    ui->cboIndentationSelect->addItem(QStringLiteral("Align Case with Select"), caAlignWithSelect);
    ui->cboIndentationSelect->addItem(QStringLiteral("Indent Case"), caIndent);
    ui->cboIndentationSelect->addItem(QStringLiteral("Indent Case 1/2"), caIndentHalf);
    ui->cboIndentationIf->addItem(QStringLiteral("Align Else with If"), eaAlignWithIf);
    ui->cboIndentationIf->addItem(QStringLiteral("Indent Else"), eaIndent);
    ui->cboIndentationIf->addItem(QStringLiteral("Indent Else 1/2"), eaIndentHalf);
}

void frmFormatting::MakeGroups() {
    // A group's ids are the mode values its buttons stand for.
    auto makeGroup = [this](std::initializer_list<QRadioButton *> buttons) {
        auto *group = new QButtonGroup(this);
        int id = 0;
        for (QRadioButton *button : buttons)
            group->addButton(button, id++);
        return group;
    };
    mCommentsInline =
        makeGroup({ui->optCommentsInline_0, ui->optCommentsInline_1, ui->optCommentsInline_2,
                   ui->optCommentsInline_3, ui->optCommentsInline_4});
    mCommentsSingle =
        makeGroup({ui->optCommentsSingle_0, ui->optCommentsSingle_1, ui->optCommentsSingle_2,
                   ui->optCommentsSingle_3, ui->optCommentsSingle_4});
    mContinuation = makeGroup({ui->optLinesContinuation_0, ui->optLinesContinuation_1});
}

std::vector<QWidget *> frmFormatting::PageControls() const {
    std::vector<QWidget *> controls = {
        // Comments
        ui->optCommentsInline_3, ui->optCommentsInline_4, ui->txtCommentsInlineColumn,
        ui->optCommentsInline_0, ui->optCommentsInline_1, ui->optCommentsInline_2,
        ui->optCommentsSingle_3, ui->optCommentsSingle_4, ui->optCommentsSingle_1,
        ui->optCommentsSingle_2, ui->optCommentsSingle_0, ui->txtCommentsSingleColumn,
        // Indentation
        ui->chkIndent, ui->txtIndentation, ui->cboIndentationSelect, ui->cboIndentationIf,
        ui->chkIndentationExceptionDim, ui->chkIndentationExceptionConst,
        ui->chkIndentationExceptionOnError, ui->chkIndentationExceptionPoundIf,
        // Lines & Spacing
        ui->optLinesContinuation_0, ui->optLinesContinuation_1, ui->chkLinesContinuation,
        ui->txtLinesContinuation, ui->chkLinesLimit, ui->txtLinesLimit};
    controls.insert(controls.end(), mBlankLine.begin(), mBlankLine.end());
    controls.insert(controls.end(),
                    {// Other
                     ui->chkFixTypeDeclaration, ui->chkFixDeclarationGlobal, ui->chkFixNext,
                     ui->chkFixSplitDim, ui->chkSplitConst, ui->chkSplitStatement, ui->chkSimpleIf,
                     ui->chkSplitLabels, ui->chkRemoveLineNumbers, ui->chkAddOptionExplicit,
                     // Backup
                     ui->chkBackup, ui->txtBackupSuffix, ui->txtBackupPrefix});
    return controls;
}

void frmFormatting::ConnectControls() {
    // Every event of a control counts as a change, also one raised while
    // loading: LoadValues clears the mark at its end.
    for (QButtonGroup *group : {mCommentsInline, mCommentsSingle, mContinuation})
        connect(group, &QButtonGroup::idToggled, this, &frmFormatting::MarkChanged);
    for (QWidget *control : PageControls()) {
        if (auto *box = qobject_cast<QCheckBox *>(control)) {
            connect(box, &QCheckBox::stateChanged, this, &frmFormatting::MarkChanged);
        } else if (auto *text = qobject_cast<QLineEdit *>(control)) {
            connect(text, &QLineEdit::textChanged, this, &frmFormatting::MarkChanged);
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            connect(combo, &QComboBox::currentIndexChanged, this, &frmFormatting::MarkChanged);
            // Choosing the entry already shown is a change too.
            connect(combo, &QComboBox::activated, this, &frmFormatting::MarkChanged);
        }
    }

    connect(ui->tabs, &QTabWidget::currentChanged, this,
            [this] { Handle([this] { tabs_Click(); }); });
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmFormatting::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmFormatting::cmdHelp_Click);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &frmFormatting::cmdHelp_Click);
}

void frmFormatting::SetTabOrder() {
    // The tab bar, each page from top to bottom, then the buttons. Qt leaves
    // the hidden pages out of the chain by itself.
    std::vector<QWidget *> chain = PageControls();
    chain.insert(chain.begin(), ui->tabs);
    chain.insert(chain.end(), {ui->cmdOK, ui->cmdCancel, ui->cmdHelp});
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void frmFormatting::showEvent(QShowEvent *event) {
    if (!event->spontaneous())
        Form_Load();
    QDialog::showEvent(event);
}

void frmFormatting::Form_Load() {
    Handle([&] {
        ui->tabs->setCurrentIndex(mLastTab);
        QLineEdit *boxes[] = {ui->txtCommentsInlineColumn, ui->txtCommentsSingleColumn,
                              ui->txtIndentation,          ui->txtLinesContinuation,
                              ui->txtLinesLimit,           ui->txtBackupPrefix,
                              ui->txtBackupSuffix};
        for (std::size_t i = 0; i < mAutoSelect.size(); ++i) {
            if (!mAutoSelect[i])
                mAutoSelect[i] = new txtAutoSelect(this);
            mAutoSelect[i]->Init(*boxes[i]);
        }
        LoadValues();
        tabs_Click();
        RefreshEnabled();
        // Each showing starts at the top of the keyboard order, never on the
        // button that closed it last time, so Enter means OK.
        ui->tabs->setFocus(Qt::OtherFocusReason);
        ReportModeWithoutButton();
    });
}

void frmFormatting::ReportModeWithoutButton() const {
    const FormatOptions &options = Options();
    const std::tuple<const char *, const QButtonGroup *, std::int32_t> modes[] = {
        {"optCommentsInline", mCommentsInline, options.CommentsInline()},
        {"optCommentsSingle", mCommentsSingle, options.CommentsSingle()},
        {"optLinesContinuation", mContinuation, options.Continuation()},
    };
    for (const auto &[name, group, value] : modes)
        if (!group->button(value))
            Kelo::RaiseRuntimeError(errControlArrayElement, "frmFormatting",
                                    std::string("Control array element '") + name + "(" +
                                        std::to_string(value) + ")' doesn't exist");
}

void frmFormatting::LoadValues() {
    const FormatOptions &options = Options();
    SelectMode(*mCommentsInline, options.CommentsInline());
    SelectMode(*mCommentsSingle, options.CommentsSingle());
    ui->txtCommentsSingleColumn->setText(QString::number(options.CommentsSingleColumn()));
    ui->txtCommentsInlineColumn->setText(QString::number(options.CommentsInlineColumn()));
    ui->txtIndentation->setText(QString::number(Kelo::MaxLong(0, options.IndentSize())));
    ShowCheck(*ui->chkIndent, options.Indent());
    ComboSelectByItemData(*ui->cboIndentationSelect, options.SelectCaseAlign());
    ComboSelectByItemData(*ui->cboIndentationIf, options.ElseAlign());
    ShowCheck(*ui->chkIndentationExceptionDim, options.NoIndentDim());
    ShowCheck(*ui->chkIndentationExceptionConst, options.NoIndentConst());
    ShowCheck(*ui->chkIndentationExceptionOnError, options.NoIndentOnError());
    ShowCheck(*ui->chkIndentationExceptionPoundIf, options.NoIndentPoundIf());
    SelectMode(*mContinuation, options.Continuation());
    ShowCheck(*ui->chkLinesContinuation, options.ContinuationAdd());
    ui->txtLinesContinuation->setText(
        QString::number(Kelo::MaxLong(0, options.ContinuationSize())));
    ShowCheck(*ui->chkLinesLimit, options.BlankLineLimit());
    ui->txtLinesLimit->setText(QString::number(Kelo::MaxLong(0, options.BlankLineLimitCount())));
    for (std::size_t i = 0; i < mBlankLine.size(); ++i)
        ShowCheck(*mBlankLine[i], options.InsertBlankLine(std::int32_t(i)));
    for (const SwitchBox &entry : Switches())
        ShowCheck(*entry.Box, (options.*entry.Read)());
    ShowCheck(*ui->chkBackup, options.Backup());
    ui->txtBackupPrefix->setText(QString::fromStdString(options.BackupPrefix()));
    ui->txtBackupSuffix->setText(QString::fromStdString(options.BackupSuffix()));
    mChanged = false;
    RefreshEnabled();
}

bool frmFormatting::SaveValues() {
    if (!mChanged)
        return true;
    // Every number is read before the first option is written, so a refused
    // box leaves the options as they were.
    NumberValues numbers;
    if (!ReadNumberBoxes(numbers) || !CheckBackupBoxes())
        return false;

    FormatOptions &options = Options();
    // No selected button (a value the dialog has no button for) keeps the
    // stored mode.
    auto storeMode = [](const QButtonGroup &group, std::int32_t stored) {
        return group.checkedId() < 0 ? stored : group.checkedId();
    };
    options.CommentsInline(storeMode(*mCommentsInline, options.CommentsInline()));
    options.CommentsSingle(storeMode(*mCommentsSingle, options.CommentsSingle()));
    options.CommentsInlineColumn(numbers.CommentsInlineColumn);
    options.CommentsSingleColumn(numbers.CommentsSingleColumn);
    options.IndentSize(numbers.IndentSize);
    options.Indent(Ticked(*ui->chkIndent));
    options.SelectCaseAlign(ComboItemData(*ui->cboIndentationSelect));
    options.ElseAlign(ComboItemData(*ui->cboIndentationIf));
    options.NoIndentDim(Ticked(*ui->chkIndentationExceptionDim));
    options.NoIndentConst(Ticked(*ui->chkIndentationExceptionConst));
    options.NoIndentOnError(Ticked(*ui->chkIndentationExceptionOnError));
    options.NoIndentPoundIf(Ticked(*ui->chkIndentationExceptionPoundIf));
    options.Continuation(storeMode(*mContinuation, options.Continuation()));
    // The size is written once, as its final value: a clear "Add if longer
    // than" stores -1 without first passing through the box's number.
    options.ContinuationSize(numbers.ContinuationSize);
    options.ContinuationAdd(Ticked(*ui->chkLinesContinuation));
    options.BlankLineLimitCount(numbers.BlankLineLimitCount);
    options.BlankLineLimit(Ticked(*ui->chkLinesLimit));
    for (std::size_t i = 0; i < mBlankLine.size(); ++i)
        options.InsertBlankLine(std::int32_t(i), Ticked(*mBlankLine[i]));
    for (const SwitchBox &entry : Switches())
        (options.*entry.Write)(Ticked(*entry.Box));
    options.Backup(Ticked(*ui->chkBackup));
    options.BackupPrefix(ui->txtBackupPrefix->text().toStdString());
    options.BackupSuffix(ui->txtBackupSuffix->text().toStdString());
    return true;
}

bool frmFormatting::ReadNumberBoxes(NumberValues &values) {
    if (!ReadNumberBox(*ui->txtCommentsInlineColumn, FormatOptions::MaxCommentsColumn, true,
                       QStringLiteral("In Line: Start at same position"),
                       values.CommentsInlineColumn) ||
        !ReadNumberBox(*ui->txtCommentsSingleColumn, FormatOptions::MaxCommentsColumn, true,
                       QStringLiteral("Single Line: Start at same position"),
                       values.CommentsSingleColumn) ||
        !ReadNumberBox(*ui->txtIndentation, FormatOptions::MaxIndentSize, false,
                       QStringLiteral("Auto Indent: spaces per structure"), values.IndentSize))
        return false;
    // With "Add if longer than" clear the box's text is not used at all.
    if (ToCheckValue(ui->chkLinesContinuation->checkState()) == vbUnchecked)
        values.ContinuationSize = -1;
    else if (!ReadNumberBox(*ui->txtLinesContinuation, std::numeric_limits<std::int32_t>::max(),
                            false, QStringLiteral("Add if longer than"), values.ContinuationSize))
        return false;
    return ReadNumberBox(*ui->txtLinesLimit, FormatOptions::MaxBlankLineLimitCount, false,
                         QStringLiteral("Limit blank lines: Max"), values.BlankLineLimitCount);
}

bool frmFormatting::ReadNumberBox(QLineEdit &box, std::int32_t limit, bool textCountsAsZero,
                                  const QString &caption, std::int32_t &value) {
    switch (ReadWholeNumber(box.text(), value)) {
    case WholeNumberRead::Number:
        break;
    case WholeNumberRead::NotNumber:
        if (!textCountsAsZero) {
            Refuse(box, caption, limit);
            return false;
        }
        value = 0;
        break;
    case WholeNumberRead::Overflow:
        Refuse(box, caption, limit);
        return false;
    }
    // A negative number counts as 0.
    value = Kelo::MaxLong(0, value);
    if (value > limit) {
        Refuse(box, caption, limit);
        return false;
    }
    return true;
}

bool frmFormatting::CheckBackupBoxes() {
    const std::pair<QLineEdit *, const char *> boxes[] = {{ui->txtBackupPrefix, "prefix"},
                                                          {ui->txtBackupSuffix, "suffix"}};
    for (const auto &[box, part] : boxes) {
        try {
            FormatOptions::CheckBackupNamePart(part, box->text().toStdString());
        } catch (const Kelo::ErrorInfo &error) {
            RefuseEntry(*ui->tabs, *box, QString::fromStdString(error.Description));
            return false;
        }
    }
    return true;
}

void frmFormatting::Refuse(QLineEdit &box, const QString &caption, std::int32_t limit) {
    const QString text = QStringLiteral("\"%1\" takes a whole number from 0 to %2.")
                             .arg(caption, QLocale().toString(limit));
    RefuseEntry(*ui->tabs, box, text);
}

bool frmFormatting::Ticked(const QCheckBox &box) const {
    return ToCheckValue(box.checkState()) == vbChecked;
}

void frmFormatting::MarkChanged() {
    mChanged = true;
    RefreshEnabled();
}

void frmFormatting::RefreshEnabled() {
    EnableTextBox(*ui->txtCommentsInlineColumn,
                  !ui->optCommentsInline_3->isChecked() && !ui->optCommentsInline_4->isChecked());
    EnableTextBox(*ui->txtCommentsSingleColumn, ui->optCommentsSingle_0->isChecked());
    const bool indent = Ticked(*ui->chkIndent);
    EnableTextBox(*ui->txtIndentation, indent);
    EnableComboBox(*ui->cboIndentationIf, indent);
    EnableComboBox(*ui->cboIndentationSelect, indent);
    for (QCheckBox *box : {ui->chkIndentationExceptionConst, ui->chkIndentationExceptionDim,
                           ui->chkIndentationExceptionOnError, ui->chkIndentationExceptionPoundIf})
        box->setEnabled(indent);
    EnableTextBox(*ui->txtLinesLimit, Ticked(*ui->chkLinesLimit));
    EnableTextBox(*ui->txtLinesContinuation, Ticked(*ui->chkLinesContinuation));
    const bool backup = Ticked(*ui->chkBackup);
    EnableTextBox(*ui->txtBackupPrefix, backup);
    EnableTextBox(*ui->txtBackupSuffix, backup);
}

void frmFormatting::tabs_Click() {
    // Tab reaches an option group only at its selected button, or at its
    // top button when none is selected; the other buttons still take a click
    // and the arrow keys. Hidden pages are out of the chain already.
    const std::vector<QWidget *> controls = PageControls();
    for (const QButtonGroup *group : {mCommentsInline, mCommentsSingle, mContinuation}) {
        QAbstractButton *stop = group->checkedButton();
        for (auto control = controls.begin(); !stop && control != controls.end(); ++control) {
            auto *button = qobject_cast<QAbstractButton *>(*control);
            if (button && button->group() == group)
                stop = button;
        }
        for (QAbstractButton *button : group->buttons())
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    mLastTab = ui->tabs->currentIndex();
}

void frmFormatting::cmdOK_Click() {
    Handle([&] {
        if (SaveValues())
            CloseModal(*this, ModalOK);
    });
}

void frmFormatting::cmdHelp_Click() {
    Handle([this] { ShowHelp(ProgramErrors().HelpFile, HelpContext); });
}

frmFormatting &GetFormattingDialog() { return KeptDialog<frmFormatting>::Get(); }

void ReleaseFormattingDialog() { KeptDialog<frmFormatting>::Release(); }

} // namespace Sorvane
