#include "Viewer/RunViewer.h"

#include "Document.h"
#include "LibraryRoutines.h"

namespace OutputKelo::Impl {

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
