/*
 * Ties the general error scheme to this program by passing it one component, which holds the
 * product details, the message table and the kept error. Code raises errors by number through the
 * wrappers here; a catch block may keep the error, clean up and raise it again, or end the matter
 * with ShowError. ShowError logs the error, drops the kept one and puts up a message box through
 * the window's hooks.
 */
#include "services/mdlError.h"

#include "Paths.h"
#include "SorvaneVersion.h"
#include "services/BusyPointer.h"
#include "services/UiHooks.h"

namespace Sorvane {

Kelo::ErrorComponent &ProgramErrors() {
    // Built once, on the first call, and returned by reference after that. The kept error lives in
    // this object, so SaveErrorState and a later ReRaiseError must reach the same one.
    static Kelo::ErrorComponent component = [] {
        Kelo::ErrorComponent c;
        c.ProductName = Version::ProductName;
        c.Title = Version::Title;
        c.Major = Version::Major;
        c.Minor = Version::Minor;
        c.Revision = Version::Revision;
        // Each key is the offset that the matching err constant in the header adds to
        // Kelo::ProgramErrorBase, so errNotModule goes with 104. A new error needs both the
        // constant and an entry here, and its raisers must pass arguments in the order of %1 and
        // %2.
        c.Messages = {
            {101, "The file '%1' does not appear to be %2 project."},
            {102, "Couldn't open file %1.  Reported error: %2"},
            {103, "Couldn't open file %1, it doesn't exist."},
            {104, "The file %1 does not appear to be a Visual Basic module."},
            {105, "Backup file names cannot be the same as the name of the file being backed up."},
            {106, "Can't create output file because %1 can't be deleted."},
            {107, "The file %1 would be larger than the %2-byte limit once reformatted; it is "
                  "left as it was."},
            {108, "The file %1 is in use by another program or is being formatted; it is left "
                  "as it was."},
            {109, "The file %1 was changed while it was being formatted; it is left as it was, "
                  "and so is its backup."},
            {110, "The file %1 belongs to another user; formatting it would make it yours, so "
                  "it is left as it was."},
            {112, "The backup %1 \"%2\" was refused: a backup %1 cannot hold \"/\" or "
                  "\"\\\", since a file's backup is kept in the file's own folder."},
            {113, "The file %1 is UTF-16 text, which Visual Basic does not read as a module; "
                  "it is left as it was."},
            {114, "The file %1 is read-only; it is left as it was."},
            {115, "The backup of %1 would replace %2, which is itself a source of the project; "
                  "%1 is left as it was."},
            {116, "The file %1 holds a NUL byte, which no Visual Basic module holds; it is left "
                  "as it was."},
        };
        return c;
    }();
    return component;
}

void RaiseError(std::int32_t number, const std::vector<Kelo::Variant> &args) {
    Kelo::RaiseError(ProgramErrors(), number, args);
}

void RaiseAborted() {
    // Thrown with its own text, since the number is not one of the table's. ShowError recognises
    // this number and stays silent.
    throw Kelo::ErrorInfo(errOperationAborted, ProgramErrors().ProductName, "Operation Aborted");
}

void SaveErrorState() { Kelo::SaveErrorState(ProgramErrors()); }

void ReRaiseError() { Kelo::ReRaiseError(ProgramErrors()); }

void ClearErrorState() { Kelo::ClearErrorState(ProgramErrors()); }

void ShowError() { ShowError(Kelo::CurrentError()); }

void ShowError(const Kelo::ErrorInfo &error) {
    // This comes before the early return so that a cancelled run, which shows no box, still gets
    // its pointer reset.
    ResetBusy();
    if (error.Number == 0 || error.Number == errOperationAborted)
        return;
    Kelo::ErrorComponent &component = ProgramErrors();
    // A system error raised below the program names no source: it came
    // from this program all the same.
    Kelo::ErrorInfo shown = error;
    if (shown.Source.empty())
        shown.Source = component.ProductName;
    Kelo::LogError(component, false, shown);
    // A kept cause is logged once, with the error it led to.
    ClearErrorState();
    // Help is offered only when the file exists and a topic is given; a context of 0 counts as no
    // topic.
    bool hasHelp = Kelo::HelpFileExists(error.HelpFile) && error.HelpContext != 0;
    std::string text = error.Description + "\r\n\r\nCode: " + Kelo::ErrorCodeText(error.Number) +
                       " Source: " + shown.Source + "\r\n\r\nPress OK to Close this message";
    // An error, not a notice: the box says so before its text is read.
    int flags = vbCritical;
    if (hasHelp) {
        text += "\r\nPress Help for more information";
        flags |= vbMsgBoxHelpButton;
    }
    GetUiHooks().MessageBox(text, flags, component.Title, error.HelpFile, error.HelpContext);
}

void LogError(bool skipCurrent) {
    Kelo::LogError(ProgramErrors(), skipCurrent, Kelo::CurrentError());
}

void LogSavedError() { Kelo::LogSavedError(ProgramErrors()); }

std::string GetVersionText() { return Kelo::GetVersionText(ProgramErrors()); }

} // namespace Sorvane
