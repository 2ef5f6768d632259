#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EventLog.h"
#include "TempDir.h"
#include "services/BusyPointer.h"
#include "services/Progress.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"

using namespace Sorvane;

namespace {

struct FakeBar : ProgressBar {
    float MinSet = -1, MaxSet = -1, Current = -1;
    int ValueCalls = 0;
    void Min(float value) override { MinSet = value; }
    void Max(float value) override { MaxSet = value; }
    void Value(float value) override {
        Current = value;
        ++ValueCalls;
    }
};

struct FakeLabel : ProgressLabel {
    std::string Text = "(unset)";
    void Caption(const std::string &text) override { Text = text; }
};

struct FakeButton : ProgressButton {
    std::function<void()> Handler;
    void OnClick(std::function<void()> handler) override { Handler = std::move(handler); }
    void Click() {
        if (Handler)
            Handler();
    }
};

struct FakePanel : ProgressPanel {
    bool Held = false;
    void Hold(bool held) override { Held = held; }
};

// Records what the reporter asks of the window. A test can hand it one
// action to run during the next pump, the way a queued click arrives.
struct RecordingHooks : UiHooks {
    int Pumps = 0;
    std::function<void()> DuringNextPump;
    std::vector<std::string> Boxes;
    int Pointer = vbDefault;

    int MessageBox(const std::string &text, int, const std::string &, const std::string &,
                   int) override {
        Boxes.push_back(text);
        return 1;
    }
    void SetPointer(int pointer) override { Pointer = pointer; }
    void PumpMessages() override {
        ++Pumps;
        if (auto action = std::exchange(DuringNextPump, nullptr))
            action();
    }
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUiHooks(&mHooks);
        ResetBusy();
        mProgress.MainBar(&mMainBar);
        mProgress.SubBar(&mSubBar);
        mProgress.MainLabel(&mMainLabel);
        mProgress.SubLabel(&mSubLabel);
        mProgress.CancelButton(&mButton);
        mProgress.Panel(&mPanel);
        mProgress.OnStart = [this] { ++mStarts; };
        mProgress.OnStop = [this](bool &cancelled) {
            ++mStops;
            mStoppedCancelled = cancelled;
            mRunningDuringStop = mProgress.Running();
        };
    }
    void TearDown() override {
        ResetBusy();
        SetUiHooks(nullptr);
    }

    TestSupport::IsolatedSettings mSettings;
    RecordingHooks mHooks;
    FakeBar mMainBar, mSubBar;
    FakeLabel mMainLabel, mSubLabel;
    FakeButton mButton;
    FakePanel mPanel;
    int mStarts = 0, mStops = 0;
    bool mStoppedCancelled = false, mRunningDuringStop = true;
    Progress mProgress; // last, so it goes before the controls it is bound to
};

TEST_F(ProgressTest, ScriptedRunReportsBothLevels) {
    mProgress.MainTotal(4);
    mProgress.SubTotal(10);
    mProgress.Start();
    EXPECT_EQ(mStarts, 1);
    EXPECT_TRUE(mProgress.Running());
    EXPECT_EQ(mMainBar.MinSet, 0.0f);
    EXPECT_EQ(mMainBar.MaxSet, 100.0f);
    EXPECT_EQ(mSubBar.MaxSet, 100.0f);
    EXPECT_EQ(mProgress.MainValue(), 0);

    struct Step {
        const char *subCaption;
        int subValue;
        const char *mainCaption;
        int mainValue;
        float subBar, mainBar;
        const char *subLabel, *mainLabel;
    };
    const Step steps[] = {
        // 25 + 50 / 4 = 37.5, rounded to the even 38.
        {"Formatting...", 6, "a.bas", 2, 50.0f, 38.0f, "Formatting...", "a.bas"},
        // No new values: the main bar comes from the main position alone.
        {"", -1, "", -1, 50.0f, 25.0f, "Formatting...", "a.bas"},
        // 25 + 30 / 4 = 32.5 rounds down to the even 32.
        {"", 4, "", -1, 30.0f, 32.0f, "Formatting...", "a.bas"},
        {"Step", 11, "b.bas", 4, 100.0f, 100.0f, "Step", "b.bas"},
        // Beyond the totals: both bars stay where they were.
        {"", 12, "", 6, 100.0f, 100.0f, "Step", "b.bas"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(std::string(step.subCaption) + "/" + std::to_string(step.subValue) + "/" +
                     std::to_string(step.mainValue));
        mProgress.Notify(step.subCaption, step.subValue, step.mainCaption, step.mainValue);
        EXPECT_FLOAT_EQ(mSubBar.Current, step.subBar);
        EXPECT_FLOAT_EQ(mMainBar.Current, step.mainBar);
        EXPECT_EQ(mSubLabel.Text, step.subLabel);
        EXPECT_EQ(mMainLabel.Text, step.mainLabel);
    }
    EXPECT_EQ(mProgress.MainValue(), 6);
    EXPECT_EQ(mProgress.SubValue(), 12);

    mProgress.DoStop();
    EXPECT_EQ(mStops, 1);
    EXPECT_FALSE(mStoppedCancelled);
    EXPECT_FALSE(mRunningDuringStop);
    EXPECT_EQ(mProgress.MainTotal(), 0);
    EXPECT_EQ(mProgress.SubTotal(), 0);
    EXPECT_EQ(mMainBar.Current, 0.0f);
    EXPECT_EQ(mSubBar.Current, 0.0f);
    EXPECT_EQ(mMainLabel.Text, "");
    EXPECT_EQ(mSubLabel.Text, "");

    mProgress.DoStop();
    EXPECT_EQ(mStops, 1);
}

// With an update interval the steps between two updates are only recorded;
// the next file shows at once, with the panel held until the interval is
// over, and a cancel is seen on any step. A step that updates lets events
// run once.
TEST_F(ProgressTest, WithAnIntervalStepsBetweenUpdatesAreOnlyRecorded) {
    Progress::Clock::time_point now{};
    mProgress.Now([&now] { return now; });
    mProgress.UpdateInterval(std::chrono::milliseconds(40));
    mProgress.MainTotal(2);
    mProgress.SubTotal(10);
    mProgress.Start();
    mProgress.Notify("", -1, "a.bas", 1);
    EXPECT_EQ(mMainLabel.Text, "a.bas");
    EXPECT_FALSE(mPanel.Held);
    const int pumps = mHooks.Pumps;

    now += std::chrono::milliseconds(39);
    mProgress.Notify("Step", 5, "", -1);
    EXPECT_EQ(mHooks.Pumps, pumps);
    EXPECT_EQ(mProgress.SubValue(), 5);
    EXPECT_EQ(mSubBar.ValueCalls, 0);
    EXPECT_EQ(mSubLabel.Text, "(unset)");

    // Due: what was recorded shows, the sub level's share in the main bar.
    now += std::chrono::milliseconds(1);
    mProgress.Notify("", -1, "", -1);
    EXPECT_EQ(mHooks.Pumps, pumps + 1);
    EXPECT_FLOAT_EQ(mSubBar.Current, 40.0f);
    EXPECT_EQ(mSubLabel.Text, "Step");
    EXPECT_FLOAT_EQ(mMainBar.Current, 20.0f);
    EXPECT_FALSE(mPanel.Held);

    // The next file, sooner than the interval after that paint.
    mProgress.Notify("", -1, "b.bas", 2);
    EXPECT_EQ(mHooks.Pumps, pumps + 2);
    EXPECT_EQ(mMainLabel.Text, "b.bas");
    EXPECT_FLOAT_EQ(mMainBar.Current, 50.0f);
    EXPECT_TRUE(mPanel.Held);

    now += std::chrono::milliseconds(40);
    mProgress.Notify("", 2, "", -1);
    EXPECT_FALSE(mPanel.Held);
    mProgress.Notify("", -1, "c.bas", 3);
    EXPECT_TRUE(mPanel.Held);

    // A cancel let in by the step's own events ends the run at that step,
    // and a stopped run lets its panel go.
    mHooks.DuringNextPump = [this] { mButton.Click(); };
    EXPECT_THROW(mProgress.Notify("", -1, "d.bas", 4), Kelo::ErrorInfo);
    EXPECT_EQ(mStops, 1);
    EXPECT_TRUE(mStoppedCancelled);
    EXPECT_FALSE(mPanel.Held);
}

TEST_F(ProgressTest, MainPercentRoundsHalvesToEven) {
    const std::pair<int, float> cases[] = {{1, 0.0f}, {2, 2.0f}, {3, 2.0f}, {4, 4.0f}};
    for (auto [mainValue, expected] : cases) {
        SCOPED_TRACE(mainValue);
        mProgress.MainTotal(100);
        mProgress.SubTotal(10);
        mProgress.Start();
        mProgress.Notify("", 6, "", mainValue); // whole percent + 50 / 100
        EXPECT_FLOAT_EQ(mMainBar.Current, expected);
        mProgress.DoStop();
    }
}

TEST_F(ProgressTest, WithoutMainLevelOnlyTheSubLevelMoves) {
    mProgress.SubTotal(3);
    mProgress.Start();
    mProgress.Notify("x", 2, "main", 1);
    EXPECT_EQ(mMainBar.ValueCalls, 0);
    EXPECT_NEAR(mSubBar.Current, 33.333f, 0.001f); // not rounded
    EXPECT_EQ(mMainLabel.Text, "main");

    mProgress.Cancel();
    EXPECT_EQ(mSubLabel.Text, "Canceled...");
    EXPECT_EQ(mMainLabel.Text, "main");
}

TEST_F(ProgressTest, CancelWithMainLevelShowsOnMainLabel) {
    mProgress.MainTotal(2);
    mProgress.Start();
    const int pumps = mHooks.Pumps;
    mProgress.Cancel();
    EXPECT_EQ(mMainLabel.Text, "Canceled...");
    EXPECT_EQ(mHooks.Pumps, pumps + 1);
}

TEST_F(ProgressTest, NotifyWhileIdleOnlyPumps) {
    mProgress.MainTotal(4);
    mProgress.SubTotal(4);
    mProgress.Notify("sub", 2, "main", 2);
    EXPECT_EQ(mHooks.Pumps, 1);
    EXPECT_EQ(mMainBar.ValueCalls + mSubBar.ValueCalls, 0);
    EXPECT_EQ(mSubLabel.Text, "(unset)");
    EXPECT_EQ(mProgress.MainValue(), 0);
}

TEST_F(ProgressTest, SubTotalZeroShowsEmptyOrFullWithoutError) {
    mProgress.MainTotal(2);
    mProgress.Start();
    ASSERT_NO_THROW(mProgress.Notify("", 1, "", 1));
    EXPECT_EQ(mSubBar.Current, 0.0f);
    EXPECT_EQ(mMainBar.Current, 0.0f);
    ASSERT_NO_THROW(mProgress.Notify("", 3, "", 1));
    EXPECT_EQ(mSubBar.Current, 100.0f);
    EXPECT_EQ(mMainBar.Current, 50.0f);
}

TEST_F(ProgressTest, CancelClickedDuringNotifyAbortsTheRunSilently) {
    mProgress.MainTotal(3);
    mProgress.SubTotal(5);
    mProgress.Start();
    mProgress.Notify("", 2, "", 1);

    mHooks.DuringNextPump = [this] { mButton.Click(); };
    Kelo::ErrorInfo caught;
    try {
        mProgress.Notify("", 3, "", 1);
        FAIL() << "Notify after a cancel must raise";
    } catch (const Kelo::ErrorInfo &error) {
        caught = error;
        ShowError();
    }
    EXPECT_EQ(caught.Number, errOperationAborted);
    EXPECT_EQ(caught.Description, "Operation Aborted");
    EXPECT_EQ(mStops, 1);
    EXPECT_TRUE(mStoppedCancelled);
    EXPECT_FALSE(mProgress.Running());
    EXPECT_EQ(mMainBar.Current, 0.0f);
    EXPECT_EQ(mSubLabel.Text, "");

    // The error display neither shows nor logs the user's cancel.
    EXPECT_TRUE(mHooks.Boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(Kelo::EventLogPath()));

    // The caller's clean-up stops again: nothing more happens.
    mProgress.DoStop();
    EXPECT_EQ(mStops, 1);
}

TEST_F(ProgressTest, CancelWhileIdleIsForgottenByStart) {
    mProgress.Cancel();
    mButton.Click();
    mProgress.SubTotal(2);
    mProgress.Start();
    EXPECT_NO_THROW(mProgress.Notify("", 1, "", -1));
    EXPECT_TRUE(mProgress.Running());
}

// The window shows the normal pointer during a run so Cancel can be used, and
// the commands around the run hold the busy pointer; a cancel deep inside
// nested busy steps must leave neither the hourglass nor a second stop behind.
TEST_F(ProgressTest, CancelInsideNestedBusyStepsUnwindsCleanly) {
    mProgress.OnStart = [this] {
        ++mStarts;
        SaveMousePointer();
    };
    mProgress.OnStop = [this](bool &) {
        ++mStops;
        RestoreMousePointer();
    };
    BeginBusy(); // the command
    try {
        BusyScope run;
        mProgress.SubTotal(10);
        mProgress.Start();
        EXPECT_EQ(mHooks.Pointer, vbDefault);
        try {
            BusyScope file;
            mHooks.DuringNextPump = [this] { mButton.Click(); };
            mProgress.Notify("", 1, "", -1);
        } catch (...) {
            mProgress.DoStop();
            throw;
        }
        FAIL() << "the cancel did not abort";
    } catch (...) {
        ShowError();
    }
    EndBusy(); // the command's own end
    EXPECT_EQ(mStops, 1);
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_EQ(mHooks.Pointer, vbDefault);
    EXPECT_TRUE(mHooks.Boxes.empty());
}

TEST_F(ProgressTest, BusyPointerNests) {
    BeginBusy();
    BeginBusy();
    EndBusy();
    EXPECT_EQ(mHooks.Pointer, vbHourglass);
    EndBusy();
    EXPECT_EQ(mHooks.Pointer, vbDefault);
    mHooks.Pointer = -1;
    EndBusy();
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_EQ(mHooks.Pointer, vbDefault);
}

TEST_F(ProgressTest, ButtonIsUnboundWhenReplacedOrWhenTheReporterGoes) {
    FakeButton other;
    mProgress.CancelButton(&other);
    EXPECT_FALSE(mButton.Handler);
    ASSERT_TRUE(other.Handler);
    {
        Progress shortLived;
        shortLived.CancelButton(&mButton);
        ASSERT_TRUE(mButton.Handler);
    }
    EXPECT_FALSE(mButton.Handler);
    mProgress.CancelButton(nullptr);
    EXPECT_FALSE(other.Handler);
}

} // namespace
