#pragma once

#include "OutputKelo/Enums.h"

namespace OutputKelo::Impl {

class Document;

// Hands the finished file to the viewer chosen: checks the choice (range
// name "Viewer"), forgets the last launch, then takes the road of the choice.
// Returns the viewer used; the error of a failed road passes to the caller.
okViewer RunViewer(Document &document, okViewer program, bool print);

// The automatic choice: the office program, then the older office program,
// then the key store's viewer; okErrNoViewer when none of them starts.
okViewer ViewAuto(Document &document, bool print);

// The office program named by OUTPUTKELO_SOFFICE, else soffice from PATH:
// shows the file without waiting, or prints it and waits for the program,
// whose exit status must be 0.
void ViewWithWord2000(Document &document, bool print);

// The older office program, which no Linux system has: run-time error 429.
void ViewWithWord97(Document &document, bool print);

// The viewer command of the key store: split into arguments, "%1" replaced by
// the file, started without waiting. It cannot print: okErrNoViewer.
void ViewWithWordViewer(Document &document, bool print);

} // namespace OutputKelo::Impl
