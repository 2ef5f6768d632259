#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QPixmap>
#include <QString>

#include "print/FontOptions.h"
#include "ui/forms/DialogPages.h"
#include "ui/forms/OptionBindings.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace Ui {
class frmPrinting;
}

namespace Sorvane {

// The "Printing Options" dialog: the page and layout settings of the current
// project, read back only when the user presses OK, and its seven styles,
// edited on working copies that OK copies back. It sets no dialog result.
//
// Keep one object for the program's run: it remembers the page that was
// showing when it last closed. Each showing loads the values afresh.
class frmPrinting : public QDialog {
    Q_OBJECT
public:
    explicit frmPrinting(QWidget *parent = nullptr);
    ~frmPrinting() override;
    frmPrinting(const frmPrinting &) = delete;
    frmPrinting &operator=(const frmPrinting &) = delete;

    // Fills every control and the working copies from the current project.
    void LoadValues();
    // Writes the controls and the working copies back into the current
    // project, only after an edit. A paper size or margin the listing cannot
    // be printed with is refused before anything is written: the user is
    // told, the box takes the focus and the result is false.
    bool SaveValues();

    void setVisible(bool visible) override;

private:
    // One swatch of the colour lists.
    struct Swatch {
        QString Key;
        QString Name;
        QPixmap Picture;
    };

    void Form_Load();
    void BuildSwatches();
    void FillColorCombo(QComboBox &combo);
    void FillFontNames();
    void FillFontCategories();
    void AddFontCategory(const std::string &name, const FontOptions &source);
    FontOptions *SelectedFontCategory();
    void ShowFontCategory();
    void MarkChanged();
    void tabs_Click();
    // Each pair of opposite margins leaves room between them on the paper,
    // or the culprit is refused.
    bool MarginsLeaveRoom();

    // The controls of every page, each page from top to bottom in keyboard
    // order, as the form lays them out.
    const DialogPages &Pages() const { return mPages; }
    // The controls of the pages General and Paper and the options they show.
    std::vector<OptionBinding<PrintOptions>> PageBindings();
    // The controls of the page Fonts and the settings of the selected style
    // they show.
    std::vector<OptionBinding<FontOptions>> FontBindings();
    void ConnectEvents();
    // The common first steps of a font event: mark, then change the selected
    // working copy unless the dialog is filling its controls.
    template <class Edit> void EditFont(Edit edit);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    std::unique_ptr<Ui::frmPrinting> ui;
    DialogPages mPages;
    bool mChanged = false;
    bool mLoading = false;
    OptionBindings<PrintOptions> mPageBindings;
    OptionBindings<FontOptions> mFontBindings;
    std::map<std::string, FontOptions> mFonts;
    int mLastTab = 0;
    std::vector<Swatch> imlColors;
};

// The dialog object of the program's run, made on first use.
frmPrinting &GetPrintingDialog();
// Lets the dialog go; the next GetPrintingDialog makes a new one.
void ReleasePrintingDialog();

} // namespace Sorvane
