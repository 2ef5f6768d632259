#include "Document.h"
#include "ErrorInfo.h"
#include "LibraryErrors.h"
#include "Viewer/RunViewer.h"

namespace OutputKelo::Impl {

okViewer ViewAuto(Document &document, bool print) {
    struct Road {
        void (*Launch)(Document &, bool);
        okViewer Result;
    };
    static constexpr Road Roads[] = {{ViewWithWord2000, okViewerWord2000},
                                     {ViewWithWord97, okViewerWord97},
                                     {ViewWithWordViewer, okViewerWordView97}};
    for (const Road &road : Roads) {
        // A road whose viewer is missing or cannot start hands over to the
        // next; only the last failure reaches the caller, as "no viewer". A
        // viewer that was found and failed (ViewerFailed) ends the choice.
        try {
            road.Launch(document, print);
            return road.Result;
        } catch (const Kelo::ErrorInfo &) {
        }
    }
    RaiseLibraryError(okErrNoViewer);
}

} // namespace OutputKelo::Impl
