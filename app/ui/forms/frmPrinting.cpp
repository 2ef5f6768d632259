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

#include "Launcher.h"
#include "mdlLibraryUI.h"
#include "print/PrintOptions.h"
#include "project/Project.h"
#include "project/mdlMain.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"
#include "txtAutoSelect.h"
#include "ui/forms/NumberText.h"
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

// The box's number, or defaultValue when its text is not a number.
double BoxValue(const QLineEdit &box, double defaultValue) {
    double value = defaultValue;
    return ReadNumber(box.text(), value) ? value : defaultValue;
}

// What the box holds as typed: text that is no number gives NaN, which no
// range takes, so it is refused with the box's range like any other value
// out of it.
double TypedValue(const QLineEdit &box) {
    return BoxValue(box, std::numeric_limits<double>::quiet_NaN());
}

void SelectByKey(QComboBox &combo, const QString &key) {
    combo.setCurrentIndex(combo.findData(key));
}

// Sets the loading flag for a scope and puts back what it was.
class LoadingScope {
public:
    explicit LoadingScope(bool &flag) : mFlag(flag), mWas(flag) { mFlag = true; }
    ~LoadingScope() { mFlag = mWas; }
    LoadingScope(const LoadingScope &) = delete;
    LoadingScope &operator=(const LoadingScope &) = delete;

private:
    bool &mFlag;
    bool mWas;
};

} // namespace

frmPrinting::frmPrinting(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::frmPrinting>()) {
    LoadingScope loading(mLoading);
    ui->setupUi(this);
    for (const LineSpacingEntry &entry : LineSpacings)
        ui->cboLineSpacing->addItem(QString::fromLatin1(entry.Text));
    FillList(*ui->cboLineNumbering, LineNumberings);
    FillList(*ui->cboProcedureSeparator, ProcedureSeparators);
    FillList(*ui->cboUnderline, UnderlineKinds);
    BuildSwatches();
    FillColorCombo(*ui->icboColor);
    FillColorCombo(*ui->icboBackColor);
    for (QLineEdit *box :
         {ui->txtPaperWidth, ui->txtPaperHeight, ui->txtMarginLeft, ui->txtMarginRight,
          ui->txtMarginBottom, ui->txtMarginTop, ui->txtSize}) {
        (new txtAutoSelect(this))->Init(*box);
    }
    ConnectEvents();
}

frmPrinting::~frmPrinting() = default;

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
        LoadingScope loading(mLoading);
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

void frmPrinting::ShowFontName(const QString &name) {
    QComboBox &box = *ui->cboFont;
    // The stand-in entry of the style shown before goes.
    for (int i = box.count() - 1; i >= 0; --i) {
        if (box.itemText(i) != box.itemData(i).toString())
            box.removeItem(i);
    }
    ComboSelectByText(box, name);
    if (box.currentIndex() >= 0 || name.isEmpty())
        return;
    // A family that is not installed still shows, with the installed family
    // that prints in its place, so the user can tell what will print.
    int row = 0;
    while (row < box.count() && box.itemText(row).compare(name, Qt::CaseInsensitive) < 0)
        ++row;
    box.insertItem(row, name + QStringLiteral(" \u2192 ") + InstalledFamilyFor(name), name);
    box.setCurrentIndex(row);
}

void frmPrinting::LoadValues() {
    LoadingScope loading(mLoading);
    const int selectedStyle = std::max(0, ui->lstFonts->currentRow());
    const PrintOptions &options = GetProject()->PrintOptions();

    ui->chkKeepProceduresTogether->setCheckState(
        ToCheckState(BoolToCheck(options.KeepProceduresTogether())));
    ui->chkFormat->setCheckState(ToCheckState(BoolToCheck(options.Format())));
    for (int i = 0; i < int(std::size(LineSpacings)); ++i) {
        if (LineSpacings[i].Value == options.LineSpacing())
            ui->cboLineSpacing->setCurrentIndex(i);
    }
    ComboSelectByItemData(*ui->cboLineNumbering, options.LineNumbering());
    ComboSelectByItemData(*ui->cboProcedureSeparator, options.ProcedureSeparator());

    ui->txtPaperWidth->setText(NumberText(options.PaperWidth()));
    ui->txtPaperHeight->setText(NumberText(options.PaperHeight()));
    ui->txtMarginTop->setText(NumberText(options.MarginTop()));
    ui->txtMarginBottom->setText(NumberText(options.MarginBottom()));
    ui->txtMarginLeft->setText(NumberText(options.MarginLeft()));
    ui->txtMarginRight->setText(NumberText(options.MarginRight()));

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
    LoadingScope loading(mLoading);
    const FontOptions *font = SelectedFontCategory();
    if (!font)
        return;
    // A value the lists have no entry for (an underline kind written by
    // hand) leaves that list empty and the value as it is; the other
    // controls are still filled.
    ShowFontName(QString::fromStdString(font->Name()));
    ComboSelectByItemData(*ui->cboUnderline, font->Underline());
    SelectByKey(*ui->icboColor, ColorKey(font->Color()));
    SelectByKey(*ui->icboBackColor, ColorKey(font->BackColor()));
    ui->txtSize->setText(NumberText(font->Size()));
    const std::pair<QCheckBox *, bool> checks[] = {
        {ui->chkBold, font->Bold()},
        {ui->chkItalic, font->Italic()},
        {ui->chkStrikethrough, font->Strikethrough()},
        {ui->chkSmallCaps, font->Smallcaps()},
        {ui->chkAllCaps, font->AllCaps()},
        {ui->chkShadow, font->Shadow()},
        {ui->chkOutline, font->Outline()},
        {ui->chkEmboss, font->Emboss()},
        {ui->chkEngrave, font->Engrave()},
    };
    for (const auto &[box, value] : checks)
        box->setCheckState(ToCheckState(BoolToCheck(value)));
}

void frmPrinting::MarkChanged() {
    if (!mLoading)
        mChanged = true;
}

void frmPrinting::tabs_Click() {
    // Tab moves only among the controls of the page that shows.
    const std::vector<QWidget *> pages[] = {
        {ui->chkKeepProceduresTogether, ui->chkFormat, ui->cboLineSpacing, ui->cboLineNumbering,
         ui->cboProcedureSeparator},
        {ui->txtPaperHeight, ui->txtPaperWidth, ui->txtMarginBottom, ui->txtMarginLeft,
         ui->txtMarginRight, ui->txtMarginTop},
        {ui->lstFonts, ui->cboFont, ui->txtSize, ui->icboColor, ui->icboBackColor, ui->cboUnderline,
         ui->chkBold, ui->chkItalic, ui->chkStrikethrough, ui->chkSmallCaps, ui->chkAllCaps,
         ui->chkShadow, ui->chkOutline, ui->chkEmboss, ui->chkEngrave},
    };
    const int showing = ui->tabs->currentIndex();
    for (int page = 0; page < int(std::size(pages)); ++page) {
        for (QWidget *control : pages[page]) {
            const int policy = control->focusPolicy();
            control->setFocusPolicy(
                Qt::FocusPolicy(page == showing ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
        }
    }
    mLastTab = showing;
}

void frmPrinting::ConnectEvents() {
    const auto mark = [this] { Handle([this] { MarkChanged(); }); };
    connect(ui->chkKeepProceduresTogether, &QCheckBox::toggled, this, mark);
    connect(ui->chkFormat, &QCheckBox::toggled, this, mark);
    for (QComboBox *combo : {ui->cboLineSpacing, ui->cboLineNumbering, ui->cboProcedureSeparator})
        connect(combo, &QComboBox::currentIndexChanged, this, mark);
    for (QLineEdit *box : {ui->txtPaperWidth, ui->txtPaperHeight, ui->txtMarginTop,
                           ui->txtMarginBottom, ui->txtMarginLeft, ui->txtMarginRight})
        connect(box, &QLineEdit::textChanged, this, mark);

    connect(ui->cboFont, &QComboBox::currentIndexChanged, this,
            [this] { Handle([this] { cboFont_Click(); }); });
    connect(ui->cboUnderline, &QComboBox::currentIndexChanged, this,
            [this] { Handle([this] { cboUnderline_Click(); }); });
    connect(ui->icboColor, &QComboBox::currentIndexChanged, this,
            [this] { Handle([this] { icboColor_Click(); }); });
    connect(ui->icboBackColor, &QComboBox::currentIndexChanged, this,
            [this] { Handle([this] { icboBackColor_Click(); }); });
    connect(ui->txtSize, &QLineEdit::textChanged, this,
            [this] { Handle([this] { txtSize_Change(); }); });
    ConnectFontCheck(*ui->chkBold, &FontOptions::Bold, false);
    ConnectFontCheck(*ui->chkItalic, &FontOptions::Italic, false);
    ConnectFontCheck(*ui->chkStrikethrough, &FontOptions::Strikethrough, false);
    ConnectFontCheck(*ui->chkSmallCaps, &FontOptions::Smallcaps, true);
    ConnectFontCheck(*ui->chkAllCaps, &FontOptions::AllCaps, true);
    ConnectFontCheck(*ui->chkShadow, &FontOptions::Shadow, true);
    ConnectFontCheck(*ui->chkOutline, &FontOptions::Outline, true);
    ConnectFontCheck(*ui->chkEmboss, &FontOptions::Emboss, true);
    ConnectFontCheck(*ui->chkEngrave, &FontOptions::Engrave, true);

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

void frmPrinting::ConnectFontCheck(QCheckBox &box, void (FontOptions::*writer)(bool),
                                   bool showExclusions) {
    connect(&box, &QCheckBox::toggled, this, [this, &box, writer, showExclusions] {
        Handle([&] {
            EditFont([&](FontOptions &font) {
                (font.*writer)(box.checkState() == Qt::Checked);
                // Switching an effect on can switch others off; show that at once.
                if (showExclusions)
                    ShowFontCategory();
            });
        });
    });
}

template <class Edit> void frmPrinting::EditFont(Edit edit) {
    MarkChanged();
    if (mLoading)
        return;
    if (FontOptions *font = SelectedFontCategory())
        edit(*font);
}

void frmPrinting::cboFont_Click() {
    EditFont([this](FontOptions &font) {
        if (ui->cboFont->currentIndex() >= 0)
            font.Name(ui->cboFont->currentData().toString().toStdString());
    });
}

void frmPrinting::cboUnderline_Click() {
    EditFont([this](FontOptions &font) { font.Underline(ComboItemData(*ui->cboUnderline)); });
}

void frmPrinting::icboColor_Click() {
    EditFont([this](FontOptions &font) {
        if (ui->icboColor->currentIndex() >= 0)
            font.Color(ui->icboColor->currentData().toString().mid(1).toInt());
    });
}

void frmPrinting::icboBackColor_Click() {
    EditFont([this](FontOptions &font) {
        if (ui->icboBackColor->currentIndex() >= 0)
            font.BackColor(ui->icboBackColor->currentData().toString().mid(1).toInt());
    });
}

void frmPrinting::txtSize_Change() {
    EditFont([this](FontOptions &font) {
        // A size of nothing or beyond any page is a slip on the way to the
        // number meant ("0" on the way to "0.5"): keep the last good one.
        double size = 0;
        if (ReadNumber(ui->txtSize->text(), size) && size > 0 && size <= MaxFontSize)
            font.Size(size);
    });
}

bool frmPrinting::RefusePaperValue(QLineEdit &box, const QString &message) {
    RefuseEntry(*ui->tabs, box, message);
    return false;
}

bool frmPrinting::PaperValuesPrintable() {
    const double height = TypedValue(*ui->txtPaperHeight);
    const double width = TypedValue(*ui->txtPaperWidth);
    const QString sideRange = QStringLiteral("\"%1\" takes a number above 0 and up to %2.");
    if (!(height > 0 && height <= MaxPaperSide))
        return RefusePaperValue(*ui->txtPaperHeight, sideRange.arg(ui->lblPaperHeight->text(),
                                                                   NumberText(MaxPaperSide)));
    if (!(width > 0 && width <= MaxPaperSide))
        return RefusePaperValue(*ui->txtPaperWidth,
                                sideRange.arg(ui->lblPaperWidth->text(), NumberText(MaxPaperSide)));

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
        return RefusePaperValue(*culprit, message);
    }
    return true;
}

bool frmPrinting::FontSizeValid() {
    double size = 0;
    if (!ui->txtSize->isEnabled() ||
        (ReadNumber(ui->txtSize->text(), size) && size > 0 && size <= MaxFontSize))
        return true;
    // The font keeps its last good size; the user is told why the typed one
    // was not taken, as the paper boxes tell.
    RefuseEntry(*ui->tabs, *ui->txtSize,
                QStringLiteral("\"%1\" takes a number above 0 and up to %2.")
                    .arg(ui->lblSize->text(), NumberText(MaxFontSize)));
    return false;
}

bool frmPrinting::SaveValues() {
    if (!mChanged)
        return true;
    if (!PaperValuesPrintable() || !FontSizeValid())
        return false;
    PrintOptions &options = GetProject()->PrintOptions();
    options.KeepProceduresTogether(ui->chkKeepProceduresTogether->checkState() == Qt::Checked);
    options.Format(ui->chkFormat->checkState() == Qt::Checked);
    const int spacing = ui->cboLineSpacing->currentIndex();
    if (spacing >= 0)
        options.LineSpacing(LineSpacings[spacing].Value);
    options.LineNumbering(ComboItemData(*ui->cboLineNumbering));
    options.ProcedureSeparator(ComboItemData(*ui->cboProcedureSeparator));
    options.PaperWidth(BoxValue(*ui->txtPaperWidth, options.PaperWidth()));
    options.PaperHeight(BoxValue(*ui->txtPaperHeight, options.PaperHeight()));
    options.MarginBottom(BoxValue(*ui->txtMarginBottom, options.MarginBottom()));
    options.MarginTop(BoxValue(*ui->txtMarginTop, options.MarginTop()));
    options.MarginRight(BoxValue(*ui->txtMarginRight, options.MarginRight()));
    options.MarginLeft(BoxValue(*ui->txtMarginLeft, options.MarginLeft()));

    for (int row = 0; row < ui->lstFonts->count(); ++row) {
        const std::string name = ui->lstFonts->item(row)->text().toStdString();
        const auto copy = mFonts.find(name);
        for (const ListingStyle &style : PrintOptions::Styles) {
            if (name == style.Name && copy != mFonts.end())
                options.Style(style).CopyFrom(copy->second);
        }
    }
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
