/*
 * Runs the dialog that edits the open project's formatting options. The constructor fills the
 * lists and makes the button groups, then builds the table of binding rows that ties each control
 * to its option, and last connects the signals. Each showing reloads the controls through
 * Form_Load and clears mChanged; any edit sets the mark again and refreshes which controls are
 * enabled. OK checks all rows before it stores the first one, and does neither when the mark is
 * clear. The options are fetched from the project at each use, so no reference to them is kept
 * between calls.
 */
#include "ui/forms/frmFormatting.h"

#include <initializer_list>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>

#include "ErrorInfo.h"
#include "EventHandler.h"
#include "KeptDialog.h"
#include "Launcher.h"
#include "format/FormatOptions.h"
#include "mdlLibraryUI.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"
#include "txtAutoSelect.h"
#include "ui_frmFormatting.h"

namespace Sorvane {

namespace {

// The dialog can outlive a project, so the options are looked up on each call. A project must be
// open by the time the dialog is shown, as loading comes through here.
FormatOptions &Options() { return GetProject()->FormatOptions(); }

// The run-time error for a control array asked for an element it lacks.
constexpr std::int32_t errControlArrayElement = 340;

} // namespace

// CustomizeWindowHint turns off the default title bar set, which is why the title and the close
// button are asked for by name.
frmFormatting::frmFormatting(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::frmFormatting>()) {
    ui->setupUi(this);
    // The position in this array is the index handed to InsertBlankLine, so the order must stay as
    // it is: chkBlankLine_7 shows and writes setting 7.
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
    mPages = PagesOf(*ui->tabs);
    FillCombos();
    // Has to come before Bindings, which dereferences the three group pointers; they are null
    // until now.
    MakeGroups();
    // The rows must be final before ConnectControls, because Watch keeps references to the rows
    // inside mBindings.
    mBindings = OptionBindings<FormatOptions>(Bindings());
    ConnectControls();
    SetTabOrder(*ui->tabs, Pages(), {ui->cmdOK, ui->cmdCancel, ui->cmdHelp});
}

// Defined here, where Ui::frmFormatting is a complete type, as the unique_ptr needs that to delete
// it.
frmFormatting::~frmFormatting() = default;

// Reader and writer of an option share one name, so &F::Indent appears twice in a row and the
// parameter types of Bind pick the right overload. The order of the rows decides which refused box
// is reported first and in what order the options are written.
std::vector<OptionBinding<FormatOptions>> frmFormatting::Bindings() {
    using F = FormatOptions;
    QTabWidget &tabs = *ui->tabs;
    std::vector<OptionBinding<F>> rows = {
        Bind(Buttons(*mCommentsInline), &F::CommentsInline, &F::CommentsInline),
        Bind(Buttons(*mCommentsSingle), &F::CommentsSingle, &F::CommentsSingle),
        Bind(WholeNumber(*ui->txtCommentsInlineColumn, tabs,
                         {.Limit = F::MaxCommentsColumn,
                          .Caption = QStringLiteral("In Line: Start at same position"),
                          .TextCountsAsZero = true}),
             &F::CommentsInlineColumn, &F::CommentsInlineColumn),
        Bind(WholeNumber(*ui->txtCommentsSingleColumn, tabs,
                         {.Limit = F::MaxCommentsColumn,
                          .Caption = QStringLiteral("Single Line: Start at same position"),
                          .TextCountsAsZero = true}),
             &F::CommentsSingleColumn, &F::CommentsSingleColumn),
        Bind(WholeNumber(*ui->txtIndentation, tabs,
                         {.Limit = F::MaxIndentSize,
                          .Caption = QStringLiteral("Auto Indent: spaces per structure"),
                          .NegativeShowsAsZero = true}),
             &F::IndentSize, &F::IndentSize),
        Bind(CheckBox(*ui->chkIndent), &F::Indent, &F::Indent),
        Bind(EntryData(*ui->cboIndentationSelect), &F::SelectCaseAlign, &F::SelectCaseAlign),
        Bind(EntryData(*ui->cboIndentationIf), &F::ElseAlign, &F::ElseAlign),
        Bind(CheckBox(*ui->chkIndentationExceptionDim), &F::NoIndentDim, &F::NoIndentDim),
        Bind(CheckBox(*ui->chkIndentationExceptionConst), &F::NoIndentConst, &F::NoIndentConst),
        Bind(CheckBox(*ui->chkIndentationExceptionOnError), &F::NoIndentOnError,
             &F::NoIndentOnError),
        Bind(CheckBox(*ui->chkIndentationExceptionPoundIf), &F::NoIndentPoundIf,
             &F::NoIndentPoundIf),
        Bind(Buttons(*mContinuation), &F::Continuation, &F::Continuation),
        // With "Add if longer than" clear the box's text is not used at all:
        // the size is written once, as -1, without first passing through the
        // box's number.
        Bind(WholeNumber(*ui->txtLinesContinuation, tabs,
                         {.Limit = std::numeric_limits<std::int32_t>::max(),
                          .Caption = QStringLiteral("Add if longer than"),
                          .NegativeShowsAsZero = true,
                          .UsedWhen = ui->chkLinesContinuation,
                          .Unused = -1}),
             &F::ContinuationSize, &F::ContinuationSize),
        Bind(CheckBox(*ui->chkLinesContinuation), &F::ContinuationAdd, &F::ContinuationAdd),
        Bind(WholeNumber(*ui->txtLinesLimit, tabs,
                         {.Limit = F::MaxBlankLineLimitCount,
                          .Caption = QStringLiteral("Limit blank lines: Max"),
                          .NegativeShowsAsZero = true}),
             &F::BlankLineLimitCount, &F::BlankLineLimitCount),
        Bind(CheckBox(*ui->chkLinesLimit), &F::BlankLineLimit, &F::BlankLineLimit),
    };
    // InsertBlankLineCount must not exceed the 30 entries of mBlankLine. The index is captured by
    // value because the functions outlive the loop. Options is named explicitly in Bind since it
    // cannot be deduced from lambdas; the value type comes from CheckBox.
    for (std::int32_t i = 0; i < F::InsertBlankLineCount; ++i)
        rows.push_back(Bind<F>(
            CheckBox(*mBlankLine[std::size_t(i)]),
            [i](const F &options) { return options.InsertBlankLine(i); },
            [i](F &options, bool value) { options.InsertBlankLine(i, value); }));
    rows.insert(
        rows.end(),
        {
            // The page "Other".
            Bind(CheckBox(*ui->chkFixTypeDeclaration), &F::FixTypeDeclarations,
                 &F::FixTypeDeclarations),
            Bind(CheckBox(*ui->chkFixDeclarationGlobal), &F::FixDeclarationGlobal,
                 &F::FixDeclarationGlobal),
            Bind(CheckBox(*ui->chkFixNext), &F::RemoveNextVariable, &F::RemoveNextVariable),
            Bind(CheckBox(*ui->chkFixSplitDim), &F::SplitDim, &F::SplitDim),
            Bind(CheckBox(*ui->chkSplitConst), &F::SplitConst, &F::SplitConst),
            Bind(CheckBox(*ui->chkSplitLabels), &F::SplitLabel, &F::SplitLabel),
            Bind(CheckBox(*ui->chkSplitStatement), &F::SplitStatement, &F::SplitStatement),
            Bind(CheckBox(*ui->chkRemoveLineNumbers), &F::RemoveLineNumbers, &F::RemoveLineNumbers),
            Bind(CheckBox(*ui->chkSimpleIf), &F::SimpleIf, &F::SimpleIf),
            Bind(CheckBox(*ui->chkAddOptionExplicit), &F::AddOptionExplicit, &F::AddOptionExplicit),
            Bind(CheckBox(*ui->chkBackup), &F::Backup, &F::Backup),
            // A backup prefix or suffix with a folder in it is refused as a
            // number box is, and so are backups without either: each would
            // take the place of its own file, which the next format run
            // refuses far from here.
            Bind(Text(*ui->txtBackupPrefix, tabs,
                      [this](const std::string &text) {
                          // This runs before anything is stored, so the other half of the rule is
                          // read from the controls and not from the options. Only the prefix row
                          // tests for both boxes being empty, so that refusal puts the focus on
                          // the prefix box. With backups ticked, an empty prefix passes the test
                          // as soon as the suffix box holds text.
                          F::CheckBackupNamePart("prefix", text);
                          if (Ticked(*ui->chkBackup) && text.empty() &&
                              ui->txtBackupSuffix->text().isEmpty())
                              RaiseError(errBackupSameName);
                      }),
                 &F::BackupPrefix, &F::BackupPrefix),
            Bind(Text(*ui->txtBackupSuffix, tabs,
                      [](const std::string &text) { F::CheckBackupNamePart("suffix", text); }),
                 &F::BackupSuffix, &F::BackupSuffix),
        });
    return rows;
}

// The second argument is the item data, which EntryData selects by and reads back. An entry can be
// moved or reworded without changing what is stored, as long as it keeps its data. The lists must
// be filled before the first load, or there is nothing to select.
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
        // The dialog owns the group as its parent, so the raw group pointers in the members stay
        // valid as long as the dialog does.
        auto *group = new QButtonGroup(this);
        int id = 0;
        // The id is the position in the list, counted from 0: optCommentsInline_3 gets 3. Ids are
        // given explicitly because Qt's automatic ones are negative, and Buttons reads a negative
        // id as nothing selected.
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

// Call this once, after mBindings has its final rows; a second call would connect each signal
// again.
void frmFormatting::ConnectControls() {
    // Every event of a control counts as a change, also one raised while
    // loading: LoadValues clears the mark at its end.
    mBindings.Watch(*this, [this](const auto &) { MarkChanged(); });
    // Choosing the entry already shown is a change too.
    for (QWidget *control : AllControls(Pages()))
        if (auto *combo = qobject_cast<QComboBox *>(control))
            connect(combo, &QComboBox::activated, this, &frmFormatting::MarkChanged);

    connect(ui->tabs, &QTabWidget::currentChanged, this,
            [this] { Handle([this] { tabs_Click(); }); });
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmFormatting::cmdOK_Click);
    // Cancel needs no undo: edits stay in the controls until OK, and the next showing loads over
    // them.
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmFormatting::cmdHelp_Click);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &frmFormatting::cmdHelp_Click);
}

void frmFormatting::showEvent(QShowEvent *event) {
    // A spontaneous event comes from the window system, as when a minimised window is restored.
    // Loading then would throw away the user's unsaved edits.
    if (!event->spontaneous())
        Form_Load();
    QDialog::showEvent(event);
}

// Prepares one showing. The page is restored first, then the controls are loaded, and the focus
// stops are set after that because they depend on which buttons are selected.
void frmFormatting::Form_Load() {
    Handle([&] {
        ui->tabs->setCurrentIndex(mLastTab);
        const std::vector<QLineEdit *> boxes = TextBoxes(Pages());
        mAutoSelect.resize(boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // resize fills new places with null, which marks the helpers still to be made; later
            // showings reuse the existing ones and run Init on them again.
            if (!mAutoSelect[i])
                mAutoSelect[i] = new txtAutoSelect(this);
            mAutoSelect[i]->Init(*boxes[i]);
        }
        LoadValues();
        // Called directly because setCurrentIndex sends no signal when the page is already
        // current, and because the load may have changed the selected buttons.
        tabs_Click();
        RefreshEnabled();
        // Each showing starts at the top of the keyboard order, never on the
        // button that closed it last time, so Enter means OK.
        ui->tabs->setFocus(Qt::OtherFocusReason);
        // Comes last because an error raised here leaves the rest of the block; by now the dialog
        // is loaded and usable.
        ReportModeWithoutButton();
    });
}

// Compares the stored values, not the selection on screen, with the ids of each group. The first
// mode without a button raises the error, so a second bad one is not reported in the same showing.
void frmFormatting::ReportModeWithoutButton() const {
    const FormatOptions &options = Options();
    const std::tuple<const char *, const QButtonGroup *, std::int32_t> modes[] = {
        {"optCommentsInline", mCommentsInline, options.CommentsInline()},
        {"optCommentsSingle", mCommentsSingle, options.CommentsSingle()},
        {"optLinesContinuation", mContinuation, options.Continuation()},
    };
    // The comment groups have ids 0 to 4, so a stored CommentsInline of 7 finds no button and the
    // text names optCommentsInline(7).
    for (const auto &[name, group, value] : modes)
        if (!group->button(value))
            Kelo::RaiseRuntimeError(errControlArrayElement, "frmFormatting",
                                    std::string("Control array element '") + name + "(" +
                                        std::to_string(value) + ")' doesn't exist");
}

void frmFormatting::LoadValues() {
    mBindings.Load(Options());
    // Must follow the load: controls that change their value while loading send signals that run
    // MarkChanged.
    mChanged = false;
    // A control that already held the loaded value sends no signal, so the enabled states cannot
    // be left to MarkChanged alone.
    RefreshEnabled();
}

// A true result means the dialog may close, whether or not anything was written.
bool frmFormatting::SaveValues() {
    // Skipping an untouched dialog keeps stored values that the controls show differently. An
    // IndentSize of -2 shows as 0 and stays -2 here, but once any control is touched, storing
    // writes the 0.
    if (!mChanged)
        return true;
    // Every box is checked before the first option is written, so a refused
    // box leaves the options as they were.
    if (!mBindings.Check())
        return false;
    // Writes all rows, not just the touched ones. The mark stays set until the next LoadValues, so
    // saving twice without a load writes twice.
    mBindings.Store(Options());
    return true;
}

// Also runs in the middle of a load, when some controls still hold old values; the refresh at the
// end of LoadValues settles the enabled states.
void frmFormatting::MarkChanged() {
    mChanged = true;
    RefreshEnabled();
}

// Works from what the controls show, not from the stored options, so it follows edits before they
// are saved. Disabling a control does not take it out of saving: its row still checks and writes
// what it holds.
void frmFormatting::RefreshEnabled() {
    // The inline column is open for modes 0, 1 and 2, the single-line column for mode 0 alone.
    // With no button selected the inline box is therefore enabled and the single-line box is not.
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
    // The same check box is UsedWhen in this box's row, so while the box is disabled its text is
    // ignored and -1 is stored.
    EnableTextBox(*ui->txtLinesContinuation, Ticked(*ui->chkLinesContinuation));
    const bool backup = Ticked(*ui->chkBackup);
    EnableTextBox(*ui->txtBackupPrefix, backup);
    EnableTextBox(*ui->txtBackupSuffix, backup);
}

// Sets the keyboard stop of each option group and remembers the page for the next showing.
// Form_Load calls it too, after the values are loaded.
void frmFormatting::tabs_Click() {
    // Tab reaches an option group only at its selected button, or at its
    // top button when none is selected; the other buttons still take a click
    // and the arrow keys. Hidden pages are out of the chain already.
    const std::vector<QWidget *> controls = AllControls(Pages());
    for (const QButtonGroup *group : {mCommentsInline, mCommentsSingle, mContinuation}) {
        QAbstractButton *stop = group->checkedButton();
        // Runs only when no button is selected. The controls come in keyboard order, so the first
        // one that belongs to the group becomes the stop; the cast gives null for controls that
        // are not buttons.
        for (auto control = controls.begin(); !stop && control != controls.end(); ++control) {
            auto *button = qobject_cast<QAbstractButton *>(*control);
            if (button && button->group() == group)
                stop = button;
        }
        // StrongFocus accepts both Tab and a click, ClickFocus a click alone, so Tab meets one
        // button per group.
        for (QAbstractButton *button : group->buttons())
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    mLastTab = ui->tabs->currentIndex();
}

void frmFormatting::cmdOK_Click() {
    Handle([&] {
        // After a refusal the dialog stays open with the focus on the refused box, and the user
        // can correct it and press OK again.
        if (SaveValues())
            CloseModal(*this, ModalOK);
    });
}

void frmFormatting::cmdHelp_Click() {
    Handle([this] { ShowHelp(ProgramErrors().HelpFile, HelpContext); });
}

// Do not keep the reference across ReleaseFormattingDialog: the next call here makes a new dialog,
// which starts again on the first page.
frmFormatting &GetFormattingDialog() { return KeptDialog<frmFormatting>::Get(); }

void ReleaseFormattingDialog() { KeptDialog<frmFormatting>::Release(); }

} // namespace Sorvane
