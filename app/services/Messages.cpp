#include "services/Messages.h"

#include <array>

#include "services/mdlError.h"

namespace Sorvane {

namespace {

// The answers of each button set, in the order its buttons stand.
constexpr std::array<std::array<int, 3>, 6> Answers = {{
    {vbOK, 0, 0},
    {vbOK, vbCancel, 0},
    {vbAbort, vbRetry, vbIgnore},
    {vbYes, vbNo, vbCancel},
    {vbYes, vbNo, 0},
    {vbRetry, vbCancel, 0},
}};

// The style's default-button part for the button that gives answer.
int DefaultButton(int buttons, int answer) {
    const std::size_t set = static_cast<std::size_t>(buttons & vbButtonsMask);
    if (set >= Answers.size())
        return vbDefaultButton1;
    constexpr std::array<int, 3> places = {vbDefaultButton1, vbDefaultButton2, vbDefaultButton3};
    for (std::size_t place = 0; place < places.size(); ++place)
        if (Answers[set][place] == answer)
            return places[place];
    return vbDefaultButton1;
}

} // namespace

void Tell(const std::string &text, int icon) {
    GetUiHooks().MessageBox(text, vbOKOnly | icon, ProgramErrors().Title, {}, 0);
}

int Ask(const std::string &text, int buttons, int defaultAnswer) {
    const int style = (buttons & ~vbIconMask) | vbQuestion;
    return GetUiHooks().MessageBox(text, style | DefaultButton(buttons, defaultAnswer),
                                   ProgramErrors().Title, {}, 0);
}

} // namespace Sorvane
