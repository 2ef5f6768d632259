#pragma once

#include <string>

namespace Sorvane {

// Message-box styles: one button set, plus one icon, plus one default button,
// plus the Help flag.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 0x100;
inline constexpr int vbDefaultButton3 = 0x200;
inline constexpr int vbMsgBoxHelpButton = 0x4000;

// The parts of a style.
inline constexpr int vbButtonsMask = 0x7;
inline constexpr int vbIconMask = 0x70;
inline constexpr int vbDefaultButtonMask = 0x300;

// The button a message box returns.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// What the engines ask of the window. The window installs a Qt implementation;
// without one, nothing is shown and nothing is pumped.
class UiHooks {
public:
    virtual ~UiHooks() = default;

    // A message box in one of the styles above; returns the button pressed
    // (vbOK, vbCancel, vbYes, vbNo, ...).
    virtual int MessageBox(const std::string &text, int flags, const std::string &title,
                           const std::string &helpFile, int helpContext) {
        (void)text;
        (void)flags;
        (void)title;
        (void)helpFile;
        (void)helpContext;
        return vbOK;
    }
    // The application's mouse pointer (0 default, 11 hourglass).
    virtual void SetPointer(int pointer) { (void)pointer; }
    // Lets pending window events run.
    virtual void PumpMessages() {}
    // The width of one blank in inches, in the font as a printer would print
    // it. Without a window: 0.6 em, the advance of the monospaced fonts the
    // listing uses by default.
    virtual double SpaceWidth(const std::string &fontName, double size, bool bold, bool italic) {
        (void)fontName;
        (void)bold;
        (void)italic;
        return 0.6 * size / 72.0;
    }
};

// The installed hooks (a do-nothing set when none is installed).
UiHooks &GetUiHooks();
// Installs hooks; pass nullptr to go back to the do-nothing set. The caller
// keeps ownership and must uninstall before the hooks die.
void SetUiHooks(UiHooks *hooks);

} // namespace Sorvane
