#include <gtest/gtest.h>

#include <string>

#include "services/Messages.h"
#include "services/mdlError.h"

using namespace Sorvane;

namespace {

// Answers every box with Answer and keeps what the last one showed.
struct AnsweringHooks : UiHooks {
    AnsweringHooks() { SetUiHooks(this); }
    ~AnsweringHooks() override { SetUiHooks(nullptr); }
    AnsweringHooks(const AnsweringHooks &) = delete;
    AnsweringHooks &operator=(const AnsweringHooks &) = delete;
    int MessageBox(const std::string &text, int flags, const std::string &title,
                   const std::string &helpFile, int helpContext) override {
        Text = text;
        Flags = flags;
        Title = title;
        HelpFile = helpFile;
        HelpContext = helpContext;
        return Answer;
    }
    int Answer = vbOK;
    std::string Text, Title, HelpFile;
    int Flags = -1, HelpContext = -1;
};

} // namespace

TEST(Messages, TellShowsTheTextUnderTheProgramsTitleWithOnlyAnOkButton) {
    AnsweringHooks hooks;
    Tell("Done.");
    EXPECT_EQ("Done.", hooks.Text);
    EXPECT_EQ(vbOKOnly | vbInformation, hooks.Flags);
    EXPECT_EQ(ProgramErrors().Title, hooks.Title);
    EXPECT_EQ("", hooks.HelpFile);
    EXPECT_EQ(0, hooks.HelpContext);
    Tell("Careful.", vbExclamation);
    EXPECT_EQ(vbOKOnly | vbExclamation, hooks.Flags);
}

// The box opens on the button that gives the default answer, wherever that
// button stands in its set; the answer comes back as the user gave it.
TEST(Messages, AskOpensOnTheDefaultAnswersButton) {
    const struct {
        int Buttons;
        int Default;
        int DefaultButton;
    } cases[] = {
        {vbYesNo | vbQuestion, vbYes, vbDefaultButton1},
        {vbYesNo | vbQuestion, vbNo, vbDefaultButton2},
        {vbYesNoCancel | vbQuestion, vbCancel, vbDefaultButton3},
        {vbYesNoCancel | vbExclamation, vbNo, vbDefaultButton2},
        {vbOKCancel, vbCancel, vbDefaultButton2},
        {vbAbortRetryIgnore, vbIgnore, vbDefaultButton3},
        {vbRetryCancel, vbRetry, vbDefaultButton1},
    };
    AnsweringHooks hooks;
    for (const auto &c : cases) {
        hooks.Answer = c.Default == vbCancel ? vbCancel : vbNo;
        EXPECT_EQ(hooks.Answer, Ask("Sure?", c.Buttons, c.Default));
        // Whatever icon the caller named, a question shows the question icon.
        EXPECT_EQ((c.Buttons & ~vbIconMask) | vbQuestion | c.DefaultButton, hooks.Flags)
            << c.Buttons << " " << c.Default;
        EXPECT_EQ(ProgramErrors().Title, hooks.Title);
        EXPECT_EQ("", hooks.HelpFile);
    }
}
