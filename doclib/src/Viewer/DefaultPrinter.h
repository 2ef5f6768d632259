#pragma once

#include "Viewer/Spawn.h"

namespace OutputKelo::Impl {

// Whether a print has somewhere to go: the printing service's default
// destination. Asked as the service's own clients ask: LPDEST, then PRINTER
// (other than "lp", which the service passes over), then "lpstat -d" in the
// C locale, waited for under the rules given. With no way to ask, there is
// no printer.
bool HasDefaultPrinter(const WaitRules &rules);

class Document;

// The rules a print waits under: the document's print time limit, with its
// wait hook running.
WaitRules PrintWaitRules(const Document &document);

// Raises okErrNoPrinter unless the system has a default printer, asked under
// the document's print wait rules.
void RequirePrinter(const Document &document);

} // namespace OutputKelo::Impl
