#include "Viewer/RunViewer.h"

#include <chrono>
#include <sys/wait.h>

#include "Document.h"
#include "LibraryErrors.h"
#include "LibraryRoutines.h"
#include "Paths.h"
#include "Viewer/Spawn.h"

namespace OutputKelo::Impl {

namespace {

// How long a viewer is watched after its start. A viewer that fails (no
// display, a broken installation) ends well within it; one that hands the
// file to a copy already running ends within it with status 0.
constexpr std::chrono::milliseconds ViewerWatch{1500};

} // namespace

pid_t StartViewer(const Document &document, const std::string &program,
                  const std::vector<std::string> &args) {
    DetachedStart started = StartDetached(program, args, ViewerWatch);
    if (started.Ended && !(WIFEXITED(*started.Ended) && WEXITSTATUS(*started.Ended) == 0)) {
        try {
            const std::string &file = document.ActualFileName();
            RaiseLibraryError(okErrViewerFailed,
                              {program, EndText(*started.Ended), file, Kelo::GetFileName(file)});
        } catch (...) {
            throw ViewerFailed{std::current_exception()};
        }
    }
    return started.ProcessId;
}

okViewer RunViewer(Document &document, okViewer program, bool print) {
    ValidateRange(program, 1, 4, "Viewer");
    document.ViewerStarted({}, 0);
    try {
        switch (program) {
        case okViewerAuto:
            return ViewAuto(document, print);
        case okViewerWord97:
            ViewWithWord97(document, print);
            break;
        case okViewerWord2000:
            ViewWithWord2000(document, print);
            break;
        case okViewerWordView97:
            ViewWithWordViewer(document, print);
            break;
        }
    } catch (const ViewerFailed &failed) {
        std::rethrow_exception(failed.Error);
    }
    return program;
}

} // namespace OutputKelo::Impl
