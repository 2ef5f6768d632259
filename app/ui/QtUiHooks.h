#pragma once

#include <string>

#include <QString>

#include "services/UiHooks.h"

namespace Sorvane {

// The window side of what the engines ask for: message boxes, the
// application's pointer and letting pending events run.
class QtUiHooks : public UiHooks {
public:
    QtUiHooks() = default;
    ~QtUiHooks() override;
    QtUiHooks(const QtUiHooks &) = delete;
    QtUiHooks &operator=(const QtUiHooks &) = delete;

    int MessageBox(const std::string &text, int flags, const std::string &title,
                   const std::string &helpFile, int helpContext) override;
    void SetPointer(int pointer) override;
    void PumpMessages() override;
    double SpaceWidth(const std::string &fontName, double size, bool bold, bool italic) override;

    // The HTML help that stands for a help file name: the page
    // "help/<name>/index.html" in the help file's folder.
    static QString HtmlHelpPage(const std::string &helpFile);

private:
    // Whether this object has an override cursor on Qt's stack: it keeps at
    // most one there, however often the pointer changes.
    bool mOverrideActive = false;
};

} // namespace Sorvane
