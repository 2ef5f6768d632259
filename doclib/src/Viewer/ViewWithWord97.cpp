#include "Document.h"
#include "LibraryErrors.h"
#include "Viewer/RunViewer.h"

namespace OutputKelo::Impl {

namespace {

// The run-time error of an object that cannot be created.
constexpr std::int32_t errCannotCreateObject = 429;

} // namespace

void ViewWithWord97(Document &, bool) { RaiseLibraryRuntimeError(errCannotCreateObject); }

} // namespace OutputKelo::Impl
