#include "ui/forms/frmPrinting.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include "EventHandler.h"
#include "FlagScope.h"
#include "KeptDialog.h"
#include "Launcher.h"
#include "mdlLibraryUI.h"
#include "print/PrintOptions.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"
#include "txtAutoSelect.h"
#include "ui/forms/NumberText.h"
#include "ui/forms/OptionBindings.h"
#include "ui_frmPrinting.h"

namespace Sorvane {

namespace {

constexpr int HelpTopic = 1001;

// The largest page side the document library can hold: 32,767 twips.
constexpr double MaxPaperSide = 22.75;
// Above this a font size is taken for a typing slip, not a size.
constexpr double MaxFontSize = 999;

constexpr QSize SwatchSize(30, 7);

// The sixteen colours a style may use, in the order the colour lists show them.
struct SwatchColor {
    std::int32_t Value;
    const char *Name;
};
constexpr SwatchColor SwatchColors[] = {
    {0, "Black"},           {8388608, "Dark Blue"}, {32768, "Dark Green"},
    {8421376, "Dark Cyan"}, {128, "Dark Red"},      {8388736, "Dark Magenta"},
    {33924, "Dark Yellow"}, {12632256, "Gray"},     {8421504, "Dark Gray"},
    {16711680, "Blue"},     {65280, "Green"},       {16776960, "Cyan"},
    {255, "Red"},           {16711935, "Magenta"},  {65535, "Yellow"},
    {16777215, "White"},
};

struct LineSpacingEntry {
    const char *Text;
    double Value;
};
constexpr LineSpacingEntry LineSpacings[] = {
    {"1 (single)", 1}, {"1.5", 1.5}, {"2 (double)", 2}, {"3 (triple)", 3}, {"4", 4}, {"5", 5},
};

struct ListEntry {
    const char *Text;
    std::int32_t Data;
};
constexpr ListEntry LineNumberings[] = {
    {"None", plnNone},
    {"Page", plnRestartEachPage},
    {"Module", plnRestartEachSection},
    {"All", plnContinuous},
};
constexpr ListEntry ProcedureSeparators[] = {
    {"None", ppsNone},
    {"Line", ppsLine},
    {"Page", ppsNewPage},
};
constexpr ListEntry UnderlineKinds[] = {
    {"None", puNone},     {"Single", puSingle},    {"Words", puWordsOnly},
    {"Double", puDouble}, {"Dotted", puDotted},    {"Thick", puThick},
    {"Dash", puDash},     {"Dot Dash", puDotDash}, {"Dot Dot Dash", puDotDotDash},
    {"Wave", puWave},
};

template <std::size_t N> void FillList(QComboBox &combo, const ListEntry (&entries)[N]) {
    for (const ListEntry &entry : entries)
        combo.addItem(QString::fromLatin1(entry.Text), entry.Data);
}

QString ColorKey(std::int32_t value) { return QStringLiteral("C%1").arg(value); }

QColor SwatchColour(std::int32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// What the box holds as typed: text that is no number gives NaN, which no
// range takes, so it is refused with the box's range like any other value
// out of it.
double TypedValue(const QLineEdit &box) {
    double value = std::numeric_limits<double>::quiet_NaN();
    ReadNumber(box.text(), value);
    return value;
}

// The font list's entries each hold the family they stand for. A family that
// is not installed still shows, with the installed family that prints in its
// place, so the user can tell what will print.
void ShowFamily(QComboBox &box, const QString &name) {
    // The stand-in entry of the style shown before goes.
    for (int i = box.count() - 1; i >= 0; --i) {
        if (box.itemText(i) != box.itemData(i).toString())
            box.removeItem(i);
    }
    ComboSelectByText(box, name);
    if (box.currentIndex() >= 0 || name.isEmpty())
        return;
    int row = 0;
    while (row < box.count() && box.itemText(row).compare(name, Qt::CaseInsensitive) < 0)
        ++row;
    box.insertItem(row, name + QStringLiteral(" \u2192 ") + InstalledFamilyFor(name), name);
    box.setCurrentIndex(row);
}

BoundControl<std::string> FamilyList(QComboBox &box) {
    return {
        &box,
        [&box](const std::string &name) { ShowFamily(box, QString::fromStdString(name)); },
        [&box]() -> std::optional<std::string> {
            if (box.currentIndex() < 0)
                return std::nullopt;
            return box.currentData().toString().toStdString();
        },
    };
}

// A colour list, whose entries' keys name their colours.
BoundControl<std::int32_t> ColorList(QComboBox &combo) {
    return {
        &combo,
        [&combo](std::int32_t value) { combo.setCurrentIndex(combo.findData(ColorKey(value))); },
        [&combo]() -> std::optional<std::int32_t> {
            if (combo.currentIndex() < 0)
                return std::nullopt;
            return combo.currentData().toString().mid(1).toInt();
        },
    };
}

// The line spacing list, whose entries stand for LineSpacings in order. A
// value without an entry leaves the list as it is.
BoundControl<double> LineSpacingList(QComboBox &combo) {
    return {
        &combo,
        [&combo](double value) {
            for (int i = 0; i < int(std::size(LineSpacings)); ++i) {
                if (LineSpacings[i].Value == value)
                    combo.setCurrentIndex(i);
            }
        },
        [&combo]() -> std::optional<double> {
            const int entry = combo.currentIndex();
            if (entry < 0)
                return std::nullopt;
            return LineSpacings[entry].Value;
        },
    };
}

} // namespace

frmPrinting::frmPrinting(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::frmPrinting>()) {
    const Kelo::FlagScope loading(mLoading);
    ui->setupUi(this);
    mPages = PagesOf(*ui->tabs);
    for (const LineSpacingEntry &entry : LineSpacings)
        ui->cboLineSpacing->addItem(QString::fromLatin1(entry.Text));
    FillList(*ui->cboLineNumbering, LineNumberings);
    FillList(*ui->cboProcedureSeparator, ProcedureSeparators);
    FillList(*ui->cboUnderline, UnderlineKinds);
    BuildSwatches();
    FillColorCombo(*ui->icboColor);
    FillColorCombo(*ui->icboBackColor);
    for (QLineEdit *box : TextBoxes(Pages()))
        (new txtAutoSelect(this))->Init(*box);
    mPageBindings = OptionBindings<PrintOptions>(PageBindings());
    mFontBindings = OptionBindings<FontOptions>(FontBindings());
    ConnectEvents();
    SetTabOrder(*ui->tabs, Pages(), {ui->cmdOK, ui->cmdCancel, ui->cmdHelp});
}

frmPrinting::~frmPrinting() = default;

std::vector<OptionBinding<PrintOptions>> frmPrinting::PageBindings() {
    using P = PrintOptions;
    QTabWidget &tabs = *ui->tabs;
    return {
        Bind(CheckBox(*ui->chkKeepProceduresTogether), &P::KeepProceduresTogether,
             &P::KeepProceduresTogether),
        Bind(CheckBox(*ui->chkFormat), &P::Format, &P::Format),
        Bind(LineSpacingList(*ui->cboLineSpacing), &P::LineSpacing, &P::LineSpacing),
        Bind(EntryData(*ui->cboLineNumbering), &P::LineNumbering, &P::LineNumbering),
        Bind(EntryData(*ui->cboProcedureSeparator), &P::ProcedureSeparator, &P::ProcedureSeparator),
        Bind(Decimal(*ui->txtPaperHeight, tabs, MaxPaperSide, *ui->lblPaperHeight), &P::PaperHeight,
             &P::PaperHeight),
        Bind(Decimal(*ui->txtPaperWidth, tabs, MaxPaperSide, *ui->lblPaperWidth), &P::PaperWidth,
             &P::PaperWidth),
        // The margins are checked in pairs against the paper: MarginsLeaveRoom.
        Bind(Decimal(*ui->txtMarginTop), &P::MarginTop, &P::MarginTop),
        Bind(Decimal(*ui->txtMarginBottom), &P::MarginBottom, &P::MarginBottom),
        Bind(Decimal(*ui->txtMarginLeft), &P::MarginLeft, &P::MarginLeft),
        Bind(Decimal(*ui->txtMarginRight), &P::MarginRight, &P::MarginRight),
    };
}

std::vector<OptionBinding<FontOptions>> frmPrinting::FontBindings() {
    using F = FontOptions;
    return {
        Bind(FamilyList(*ui->cboFont), &F::Name, &F::Name),
        // A size of nothing or beyond any page is a slip on the way to the
        // number meant ("0" on the way to "0.5"): the style keeps its last
        // good one until OK refuses the box.
        Bind(Decimal(*ui->txtSize, *ui->tabs, MaxFontSize, *ui->lblSize), &F::Size, &F::Size),
        Bind(ColorList(*ui->icboColor), &F::Color, &F::Color),
        Bind(ColorList(*ui->icboBackColor), &F::BackColor, &F::BackColor),
        Bind(EntryData(*ui->cboUnderline), &F::Underline, &F::Underline),
        Bind(CheckBox(*ui->chkBold), &F::Bold, &F::Bold),
        Bind(CheckBox(*ui->chkItalic), &F::Italic, &F::Italic),
        Bind(CheckBox(*ui->chkStrikethrough), &F::Strikethrough, &F::Strikethrough),
        Bind(CheckBox(*ui->chkSmallCaps), &F::Smallcaps, &F::Smallcaps).ChangingOthers(),
        Bind(CheckBox(*ui->chkAllCaps), &F::AllCaps, &F::AllCaps).ChangingOthers(),
        Bind(CheckBox(*ui->chkShadow), &F::Shadow, &F::Shadow).ChangingOthers(),
        Bind(CheckBox(*ui->chkOutline), &F::Outline, &F::Outline).ChangingOthers(),
        Bind(CheckBox(*ui->chkEmboss), &F::Emboss, &F::Emboss).ChangingOthers(),
        Bind(CheckBox(*ui->chkEngrave), &F::Engrave, &F::Engrave).ChangingOthers(),
    };
}

void frmPrinting::setVisible(bool visible) {
    if (visible && !isVisible()) {
        Handle([this] { Form_Load(); });
        // Centre on the owner at every showing, wherever it was left last time.
        setAttribute(Qt::WA_Moved, false);
    }
    QDialog::setVisible(visible);
}

void frmPrinting::Form_Load() {
    {
        // Each showing starts from empty lists, as a newly loaded window does.
        const Kelo::FlagScope loading(mLoading);
        ui->lstFonts->clear();
        ui->cboLineSpacing->setCurrentIndex(-1);
        ui->tabs->setCurrentIndex(mLastTab);
        FillFontNames();
    }
    LoadValues();
    tabs_Click();
}

void frmPrinting::BuildSwatches() {
    imlColors.clear();
    for (const SwatchColor &color : SwatchColors) {
        QPixmap picture(SwatchSize);
        picture.fill(SwatchColour(color.Value));
        imlColors.push_back({ColorKey(color.Value), QString::fromLatin1(color.Name), picture});
    }
}

void frmPrinting::FillColorCombo(QComboBox &combo) {
    combo.clear();
    combo.setIconSize(SwatchSize);
    for (const Swatch &swatch : imlColors)
        combo.addItem(QIcon(swatch.Picture), swatch.Name, swatch.Key);
}

void frmPrinting::FillFontNames() {
    QStringList names = GetFontNames();
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    ui->cboFont->clear();
    // Each entry holds the family it stands for; only a stand-in entry's
    // text says more.
    for (const QString &name : names)
        ui->cboFont->addItem(name, name);
}

void frmPrinting::LoadValues() {
    const Kelo::FlagScope loading(mLoading);
    const int selectedStyle = std::max(0, ui->lstFonts->currentRow());
    mPageBindings.Load(GetProject()->PrintOptions());
    FillFontCategories();
    ui->lstFonts->setCurrentRow(selectedStyle);
    mChanged = false;
}

void frmPrinting::FillFontCategories() {
    mFonts.clear();
    ui->lstFonts->clear();
    PrintOptions &options = GetProject()->PrintOptions();
    for (const ListingStyle &style : PrintOptions::Styles)
        AddFontCategory(style.Name, options.Style(style));
}

void frmPrinting::AddFontCategory(const std::string &name, const FontOptions &source) {
    FontOptions copy;
    copy.Init({});
    copy.CopyFrom(source);
    mFonts.insert_or_assign(name, copy);
    ui->lstFonts->addItem(QString::fromStdString(name));
}

FontOptions *frmPrinting::SelectedFontCategory() {
    const QListWidgetItem *item = ui->lstFonts->currentItem();
    if (!item)
        return nullptr;
    const auto found = mFonts.find(item->text().toStdString());
    return found == mFonts.end() ? nullptr : &found->second;
}

void frmPrinting::ShowFontCategory() {
    const Kelo::FlagScope loading(mLoading);
    const FontOptions *font = SelectedFontCategory();
    if (!font)
        return;
    // A value the lists have no entry for (an underline kind written by
    // hand) leaves that list empty and the value as it is; the other
    // controls are still filled.
    mFontBindings.Load(*font);
}

void frmPrinting::MarkChanged() {
    if (!mLoading)
        mChanged = true;
}

void frmPrinting::tabs_Click() {
    // Tab moves only among the controls of the page that shows.
    const DialogPages &pages = Pages();
    const int showing = ui->tabs->currentIndex();
    for (int page = 0; page < int(pages.size()); ++page) {
        for (QWidget *control : pages[std::size_t(page)]) {
            const int policy = control->focusPolicy();
            control->setFocusPolicy(
                Qt::FocusPolicy(page == showing ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
        }
    }
    mLastTab = showing;
}

void frmPrinting::ConnectEvents() {
    mPageBindings.Watch(*this, [this](const auto &) { Handle([this] { MarkChanged(); }); });
    mFontBindings.Watch(*this, [this](const OptionBinding<FontOptions> &row) {
        Handle([&] {
            EditFont([&](FontOptions &font) {
                row.Store(font);
                // Switching an effect on can switch others off; show that at once.
                if (row.ChangesOthers)
                    ShowFontCategory();
            });
        });
    });

    connect(ui->lstFonts, &QListWidget::currentRowChanged, this,
            [this] { Handle([this] { ShowFontCategory(); }); });
    connect(ui->tabs, &QTabWidget::currentChanged, this,
            [this] { Handle([this] { tabs_Click(); }); });

    connect(ui->cmdOK, &QPushButton::clicked, this, [this] { Handle([this] { cmdOK_Click(); }); });
    connect(ui->cmdCancel, &QPushButton::clicked, this,
            [this] { Handle([this] { cmdCancel_Click(); }); });
    connect(ui->cmdHelp, &QPushButton::clicked, this,
            [this] { Handle([this] { cmdHelp_Click(); }); });
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { Handle([this] { cmdHelp_Click(); }); });
}

template <class Edit> void frmPrinting::EditFont(Edit edit) {
    MarkChanged();
    if (mLoading)
        return;
    if (FontOptions *font = SelectedFontCategory())
        edit(*font);
}

bool frmPrinting::MarginsLeaveRoom() {
    const double height = TypedValue(*ui->txtPaperHeight);
    const double width = TypedValue(*ui->txtPaperWidth);
    // Each pair of opposite margins must leave room for text between them.
    struct Margins {
        QLineEdit *First;
        QLineEdit *Second;
        const QLabel *FirstCaption;
        const QLabel *SecondCaption;
        const QLabel *SideCaption;
        double Side;
        double FirstValue;
        double SecondValue;
    };
    const Margins pairs[] = {
        {ui->txtMarginTop, ui->txtMarginBottom, ui->lblMarginTop, ui->lblMarginBottom,
         ui->lblPaperHeight, height, TypedValue(*ui->txtMarginTop),
         TypedValue(*ui->txtMarginBottom)},
        {ui->txtMarginLeft, ui->txtMarginRight, ui->lblMarginLeft, ui->lblMarginRight,
         ui->lblPaperWidth, width, TypedValue(*ui->txtMarginLeft), TypedValue(*ui->txtMarginRight)},
    };
    for (const Margins &pair : pairs) {
        QLineEdit *culprit = nullptr;
        if (!(pair.FirstValue >= 0))
            culprit = pair.First;
        else if (!(pair.SecondValue >= 0))
            culprit = pair.Second;
        else if (!(pair.FirstValue + pair.SecondValue < pair.Side))
            culprit = pair.SecondValue > pair.FirstValue ? pair.Second : pair.First;
        if (!culprit)
            continue;
        const QString own =
            (culprit == pair.First ? pair.FirstCaption : pair.SecondCaption)->text();
        const QString message = QStringLiteral("\"%1\" takes a number from 0, and \"%2\" plus "
                                               "\"%3\" must be less than the %4, %5.")
                                    .arg(own, pair.FirstCaption->text(), pair.SecondCaption->text(),
                                         pair.SideCaption->text().toLower(), NumberText(pair.Side));
        RefuseEntry(*ui->tabs, *culprit, message);
        return false;
    }
    return true;
}

bool frmPrinting::SaveValues() {
    if (!mChanged)
        return true;
    // The paper sides, the margins against them, then the font size: all
    // before anything is written.
    if (!mPageBindings.Check() || !MarginsLeaveRoom() || !mFontBindings.Check())
        return false;
    PrintOptions &options = GetProject()->PrintOptions();
    mPageBindings.Store(options);

    for (const ListingStyle &style : PrintOptions::Styles)
        if (const auto copy = mFonts.find(style.Name); copy != mFonts.end())
            options.Style(style).CopyFrom(copy->second);
    return true;
}

void frmPrinting::cmdOK_Click() {
    if (SaveValues())
        close();
}

void frmPrinting::cmdCancel_Click() { close(); }

void frmPrinting::cmdHelp_Click() {
    Handle([] { ShowHelp(ProgramErrors().HelpFile, HelpTopic); });
}

frmPrinting &GetPrintingDialog() { return KeptDialog<frmPrinting>::Get(); }

void ReleasePrintingDialog() { KeptDialog<frmPrinting>::Release(); }

} // namespace Sorvane
