#pragma once

#include <string>

#include "services/UiHooks.h"

// The program's message boxes: each under the program's title, without a
// help page. (The error display shows its own, with the error's help page.)
namespace Sorvane {

// Tells the user text, with an OK button and icon: vbInformation for a
// notice, vbCritical for a failure, vbExclamation for a warning, 0 for none.
void Tell(const std::string &text, int icon = vbInformation);

// Asks the user text with buttons, one of the button sets (vbYesNo, ...).
// Every question shows the question icon, whatever icon buttons names. The
// box opens on defaultAnswer (vbYes, vbNo, vbCancel, ...), the button Enter
// presses. Returns the answer.
int Ask(const std::string &text, int buttons, int defaultAnswer);

} // namespace Sorvane
