#pragma once

#include <exception>
#include <string>
#include <sys/types.h>
#include <vector>

#include "OutputKelo/Enums.h"

namespace OutputKelo::Impl {

class Document;

// The failure of a viewer that was found: no printer for it, a print that
// failed or outlasted its limit, a wait the client ended. The automatic
// choice passes it on rather than trying the next viewer, and RunViewer
// raises the error inside to the caller.
struct ViewerFailed {
    std::exception_ptr Error;
};

// Starts a viewer of the document's finished file without waiting for it,
// and watches it for a moment: one that ends at once with an error status or
// by a signal showed nothing, and fails as a found viewer does
// (okErrViewerFailed, naming the program, how it ended and the file, which
// stays). One that cannot be started raises as StartDetached does. Returns
// its process id.
pid_t StartViewer(const Document &document, const std::string &program,
                  const std::vector<std::string> &args);

// Hands the finished file to the viewer chosen: checks the choice (range
// name "Viewer"), forgets the last launch, then takes the road of the choice.
// Returns the viewer used; the error of a failed road passes to the caller.
okViewer RunViewer(Document &document, okViewer program, bool print);

// The automatic choice: the office program, then the older office program,
// then the key store's viewer; okErrNoViewer when none of them starts.
okViewer ViewAuto(Document &document, bool print);

// The office program named by OUTPUTKELO_SOFFICE, else soffice from PATH:
// shows the file without waiting, or, when the system has a default printer,
// prints it and waits for the program (up to the document's time limit,
// running its wait hook), whose exit status must be 0.
void ViewWithWord2000(Document &document, bool print);

// The older office program, which no Linux system has: run-time error 429.
void ViewWithWord97(Document &document, bool print);

// The viewer command of the key store: split into arguments, "%1" replaced by
// the file, started without waiting. It cannot print: okErrNoViewer.
void ViewWithWordViewer(Document &document, bool print);

} // namespace OutputKelo::Impl
