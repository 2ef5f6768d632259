// The Options menu: the printing and formatting options dialogs and the
// formatted preview switch.
#include "frmMain.h"

#include "CommandBar.h"
#include "MainCommands.h"
#include "mdlLibraryUI.h"
#include "ui/forms/frmFormatting.h"
#include "ui/forms/frmPrinting.h"

namespace Sorvane {

void frmMain::OnMnuOptionsPrinting() { ShowModal(GetPrintingDialog(), this); }

void frmMain::OnMnuOptionsFormatting() {
    if (ShowModal(GetFormattingDialog(), this) == ModalOK &&
        mnu().ToolNamed(CommandName(Command::OptionsPreview)).Checked())
        RefreshPreview(true);
}

void frmMain::OnMnuOptionsPreview() {
    CommandBar::Tool &preview = mnu().ToolNamed(CommandName(Command::OptionsPreview));
    preview.Checked(!preview.Checked());
    RefreshPreview(true);
}

void frmMain::ReleaseOptionDialogs() {
    ReleaseFormattingDialog();
    ReleasePrintingDialog();
}

} // namespace Sorvane
