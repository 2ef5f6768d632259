#include <cerrno>
#include <cstdlib>
#include <string>

#include "Document.h"
#include "ErrorInfo.h"
#include "LibraryErrors.h"
#include "Viewer/RunViewer.h"
#include "Viewer/Spawn.h"

namespace OutputKelo::Impl {

namespace {

// The office program: the one OUTPUTKELO_SOFFICE names (a missing one fails
// when it is started), else soffice from PATH.
std::string OfficeProgram() {
    if (const char *named = std::getenv("OUTPUTKELO_SOFFICE"); named && *named)
        return named;
    std::string found = FindProgram("soffice");
    if (found.empty())
        RaiseFileError(ENOENT, "soffice");
    return found;
}

} // namespace

void ViewWithWord2000(Document &document, bool print) {
    std::string program = OfficeProgram();
    const std::string &file = document.ActualFileName();
    if (print) {
        int status = RunAndWait(program, {"--headless", "-p", file});
        if (status != 0)
            Kelo::RaiseRuntimeError(Kelo::errInvalidCall, LibraryComponent().ProductName,
                                    "Printing with " + program + " ended with status " +
                                        std::to_string(status) + ".");
    } else {
        StartDetached(program, {"--view", file});
    }
    document.ViewerStarted(program, 0);
}

} // namespace OutputKelo::Impl
