/*
 * Checks the path of an error from being raised, through being kept and raised again, to being
 * displayed and logged. Raised errors are caught and turned into ErrorInfo values, whose number,
 * text and source are compared. A fixture replaces the message box with a recorder and gives each
 * test isolated settings, so boxes and log entries can be counted. The kept error, the help file
 * name and the hooks are shared by the whole program, which is why the fixture resets them around
 * each test.
 */
#include <gtest/gtest.h>

#include "EventLog.h"
#include "Paths.h"
#include "TempDir.h"
#include "Text.h"
#include "services/BusyPointer.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"

#include <functional>

using namespace Sorvane;
using Kelo::ErrorInfo;

namespace {

// Stands in for the user interface: it counts the boxes and holds the text, flags and title of the
// latest one, then answers at once so that no test waits for a user.
struct RecordingHooks : UiHooks {
    int Boxes = 0;
    std::string Text, Title;
    int Flags = 0;
    int MessageBox(const std::string &text, int flags, const std::string &title,
                   const std::string &, int) override {
        ++Boxes;
        Text = text;
        Flags = flags;
        Title = title;
        return 1;
    }
};

class ErrorScheme : public ::testing::Test {
protected:
    void SetUp() override {
        SetUiHooks(&mHooks);
        ClearErrorState();
    }
    void TearDown() override {
        // The hooks were registered by address, so they must be withdrawn before mHooks is
        // destroyed with the fixture.
        SetUiHooks(nullptr);
        ClearErrorState();
        ProgramErrors().HelpFile.clear();
    }
    std::string Log() const { return TestSupport::ReadAll(Kelo::EventLogPath()); }
    // Counts log entries by their "Product: " line, which each entry holds once. The search
    // resumes one character past the last hit, so it moves on and ends.
    static int Entries(const std::string &log) {
        int n = 0;
        for (std::size_t at = log.find("Product: "); at != std::string::npos;
             at = log.find("Product: ", at + 1))
            ++n;
        return n;
    }
    static ErrorInfo Caught(const std::function<void()> &raise) {
        try {
            raise();
        } catch (...) {
            // CurrentError reads the exception being handled, so it has to be called inside the
            // handler. If nothing was thrown, the caller gets an empty ErrorInfo.
            return Kelo::CurrentError();
        }
        return {};
    }

    TestSupport::IsolatedSettings mSettings;
    RecordingHooks mHooks;
};

} // namespace

TEST_F(ErrorScheme, ErrorCodeTextBounds) {
    // The X form covers offsets 1 to 65534 from 0x80040201: 0x80040202 gives X1 and 0x800501FF
    // gives X65534. Offsets 0 and 65535 lie just outside and print as signed decimals, as ordinary
    // numbers such as 53 do.
    struct Case {
        std::int32_t number;
        const char *text;
    } cases[] = {
        {static_cast<std::int32_t>(0x80040201u), "-2147220991"},
        {static_cast<std::int32_t>(0x80040202u), "X1"},
        {static_cast<std::int32_t>(0x800501FFu), "X65534"},
        {static_cast<std::int32_t>(0x80050200u), "-2147155456"},
        {errOpenFailed, "X102"},
        {errOperationAborted, "X10001"},
        {53, "53"},
        {-5, "-5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Kelo::ErrorCodeText(c.number), c.text) << c.number;
}

TEST_F(ErrorScheme, RaiseErrorFillsMessageTable) {
    ErrorInfo e = Caught([] { RaiseError(errFileMissing, "/fx/a.vbp"); });
    // This is -2147220991 plus 103, which is why the same error is displayed as X103.
    EXPECT_EQ(e.Number, -2147220888);
    EXPECT_EQ(e.Description, "Couldn't open file /fx/a.vbp, it doesn't exist.");
    EXPECT_EQ(e.Source, "Sorvane");
    EXPECT_EQ(e.HelpContext, e.Number);

    e = Caught([] { RaiseError(errOutputLocked, "x.rtf"); });
    EXPECT_EQ(e.Description, "Can't create output file because x.rtf can't be deleted.");

    e = Caught([] { RaiseError(53); });
    EXPECT_EQ(e.Number, 53);
    EXPECT_EQ(e.Description, "File not found");
    EXPECT_EQ(e.HelpContext, 53);

    e = Caught([] { RaiseError(Kelo::ProgramErrorBase + 199); });
    EXPECT_EQ(e.Description, "There is no message for this error");

    e = Caught([] { RaiseError(errCustomText); });
    EXPECT_EQ(e.Source, "Sorvane Except");

    // For errCustomText the first argument is the message itself, and the placeholders are filled
    // from those after it.
    e = Caught([] { RaiseError(errCustomText, "a %1 b", "x"); });
    EXPECT_EQ(e.Description, "a x b");
}

TEST_F(ErrorScheme, PlaceholdersAreFilledInOnePass) {
    // A path that itself holds "%2" or "%1" is shown as it is.
    ErrorInfo e = Caught([] { RaiseError(errOpenFailed, "/p/100%2.vbp", "Disk %1 full"); });
    // Scanning the result a second time would replace the "%2" inside the path with the reported
    // error.
    EXPECT_EQ(e.Description, "Couldn't open file /p/100%2.vbp.  Reported error: Disk %1 full");
    // A number argument leaves its placeholder as written; "%10" is not "%1".
    EXPECT_EQ(Kelo::FormatArgs("%1 %2 %10", {Kelo::Variant(5), Kelo::Variant("b")}, 0), "%1 b %10");
}

TEST_F(ErrorScheme, ShowErrorDisplaysAndLogsOnce) {
    try {
        RaiseError(errFileMissing, "/fx/a.vbp");
    } catch (...) {
        ShowError();
    }
    EXPECT_EQ(mHooks.Boxes, 1);
    EXPECT_EQ(mHooks.Text, "Couldn't open file /fx/a.vbp, it doesn't exist.\r\n\r\nCode: X103 "
                           "Source: Sorvane\r\n\r\nPress OK to Close this message");
    EXPECT_EQ(mHooks.Flags, vbCritical);
    EXPECT_EQ(mHooks.Title, "Sorvane");

    std::string log = Log();
    EXPECT_EQ(Entries(log), 1);
    // The entry: an empty first line, then date, product, version, number, source, description.
    auto lines = Kelo::SplitLines(log);
    // Asserted, not merely expected, because the checks below index up to lines[6]. The date in
    // lines[1] changes from run to run and is not compared.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[2], "Product: Sorvane");
    EXPECT_EQ(lines[3], "Version: " + GetVersionText());
    EXPECT_EQ(lines[4], "Number: X103");
    EXPECT_EQ(lines[5], "Source: Sorvane");
    EXPECT_EQ(lines[6], "Couldn't open file /fx/a.vbp, it doesn't exist.");
}

TEST_F(ErrorScheme, HelpButtonOnlyWhenHelpFileExists) {
    TestSupport::TempDir dir;
    std::string help = dir / "SorvaneKelo.chm";
    ProgramErrors().HelpFile = help;
    // The name is set but no help exists on disk yet, so neither the button nor the hint appears.
    ShowError(Caught([] { RaiseError(errNotModule, "m.bas"); }));
    EXPECT_EQ(mHooks.Flags, vbCritical);
    EXPECT_EQ(mHooks.Text.find("Press Help"), std::string::npos);

    // Help counts as present once this index page exists; its folder is named after the .chm file
    // without the ending. The .chm file itself is never created here.
    TestSupport::WriteAll(dir / "help/SorvaneKelo/index.html", "<html></html>");
    ShowError(Caught([] { RaiseError(errNotModule, "m.bas"); }));
    EXPECT_EQ(mHooks.Flags, vbCritical | vbMsgBoxHelpButton);
    EXPECT_NE(mHooks.Text.find("\r\nPress Help for more information"), std::string::npos);
}

TEST_F(ErrorScheme, AbortAndNoErrorAreSilentButResetBusy) {
    BeginBusy();
    BeginBusy();
    // Two BeginBusy calls are open, yet one ShowError brings the count straight to 0 and restores
    // the pointer, even for an abort that shows no box.
    ShowError(Caught([] { RaiseAborted(); }));
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_EQ(CurrentPointer(), vbDefault);
    ShowError(ErrorInfo());
    EXPECT_EQ(mHooks.Boxes, 0);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Caught([] { RaiseAborted(); }).Description, "Operation Aborted");
}

TEST_F(ErrorScheme, KeepCleanUpRaiseAgain) {
    // Two keeps without a raise between: the first is logged once.
    try {
        RaiseError(errNotModule, "first.bas");
    } catch (...) {
        SaveErrorState();
    }
    try {
        RaiseError(errNotModule, "second.bas");
    } catch (...) {
        // There is one slot for a kept error. Keeping the second pushes out the first, which is
        // logged at that moment so it isn't lost; the second is not in the log yet.
        SaveErrorState();
    }
    EXPECT_EQ(Entries(Log()), 1);
    EXPECT_NE(Log().find("first.bas"), std::string::npos);

    // Raising again with no error pending raises the kept one and empties the slot.
    ErrorInfo e = Caught([] { ReRaiseError(); });
    EXPECT_NE(e.Description.find("second.bas"), std::string::npos);
    EXPECT_FALSE(ProgramErrors().mErrorKept);

    // The usual path inside a handler: the error raised again is logged once
    // by the display, not again by every later one.
    e = Caught([] {
        try {
            RaiseError(errFileMissing, "x");
        } catch (...) {
            SaveErrorState();
            ReRaiseError();
        }
    });
    EXPECT_EQ(e.Number, errFileMissing);
    ShowError(e);
    ShowError(Caught([] { RaiseError(53); }));
    // The three entries are first.bas from the start, then one for each of the two ShowError
    // calls. second.bas was raised again but never displayed, so it adds none.
    EXPECT_EQ(Entries(Log()), 3);
}

TEST_F(ErrorScheme, StandardExceptionsMapToRunTimeErrors) {
    EXPECT_EQ(Caught([] { throw std::bad_alloc(); }).Number, 7);
    EXPECT_EQ(Caught([] { Kelo::ReadFileBytes("/nonexistent/x"); }).Number, 53);
    // Each exception ended when Caught left its handler, so outside one there is no current error
    // and the number is 0.
    EXPECT_EQ(Kelo::CurrentError().Number, 0);
}
