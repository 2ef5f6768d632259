#pragma once

#include <string>

namespace Sorvane {

// What the engines ask of the window. The window installs a Qt implementation;
// without one, nothing is shown and nothing is pumped.
class UiHooks {
public:
    virtual ~UiHooks() = default;

    // A message box: flags as the platform's (64 information, 48 exclamation,
    // 16 critical, 0x4000 Help button, 4 Yes/No, 3 Yes/No/Cancel, 1 OK/Cancel).
    // Returns the button pressed (1 OK, 2 Cancel, 6 Yes, 7 No).
    virtual int MessageBox(const std::string &text, int flags, const std::string &title,
                           const std::string &helpFile, int helpContext) {
        (void)text; (void)flags; (void)title; (void)helpFile; (void)helpContext;
        return 1;
    }
    // The application's mouse pointer (0 default, 11 hourglass).
    virtual void SetPointer(int pointer) { (void)pointer; }
    // Lets pending window events run.
    virtual void PumpMessages() {}
};

// The installed hooks (a do-nothing set when none is installed).
UiHooks &GetUiHooks();
// Installs hooks; pass nullptr to go back to the do-nothing set. The caller
// keeps ownership and must uninstall before the hooks die.
void SetUiHooks(UiHooks *hooks);

} // namespace Sorvane
