#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "services/CoarseClock.h"

namespace Sorvane {

// The controls the reporter drives. The window implements them over its own
// widgets and keeps them alive while they are bound; the reporter never owns
// them.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void Min(float value) = 0;
    virtual void Max(float value) = 0;
    virtual void Value(float value) = 0;
};

class ProgressLabel {
public:
    virtual ~ProgressLabel() = default;
    virtual void Caption(const std::string &text) = 0;
};

class ProgressButton {
public:
    virtual ~ProgressButton() = default;
    // The handler runs on every press; an empty handler unbinds.
    virtual void OnClick(std::function<void()> handler) = 0;
};

// What the bars and labels sit on. While held, they take their new values at
// once and paint them when released, all in one go. Holding a held panel, or
// releasing a free one, does nothing.
class ProgressPanel {
public:
    virtual ~ProgressPanel() = default;
    virtual void Hold(bool held) = 0;
};

// Two-level progress of a long run (files, and steps within one file) with a
// cooperative cancel: a cancel request turns the next Notify into "Operation
// Aborted". Notify and Cancel let pending window events run, so the window
// stays responsive and its Cancel button can be pressed during the run.
//
// Calling order: MainTotal, SubTotal, Start, Notify per step, DoStop (also on
// the error path, where it does nothing once the run has stopped).
//
// With an update interval set, a step that comes sooner than the interval
// after the last update only records its values: the bars, the captions and
// the window's events wait for the next step that is due. A new main value or
// main caption (the next file) is always due, and a cancel is looked at on
// every step. The panel is painted at most once an interval: a next file that
// comes sooner sets the controls and lets events through with the panel held.
class Progress {
public:
    using Clock = CoarseClock;

    Progress() = default;
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    // Raised by Start once Running is true; the listener binds the controls.
    std::function<void()> OnStart;
    // Raised by DoStop after the run state is cleared, before the bars and
    // labels are cleared; the flag is the reporter's own cancelled flag.
    std::function<void(bool &cancelled)> OnStop;

    void Cancel();
    void CancelButton(ProgressButton *button);
    ProgressButton *CancelButton() const { return mCancelButton; }
    void DoStop();
    void MainBar(ProgressBar *bar) { mMainBar = bar; }
    ProgressBar *MainBar() const { return mMainBar; }
    void MainLabel(ProgressLabel *label) { mMainLabel = label; }
    ProgressLabel *MainLabel() const { return mMainLabel; }
    void Panel(ProgressPanel *panel) { mPanel = panel; }
    ProgressPanel *Panel() const { return mPanel; }
    void MainTotal(std::int32_t total) { mMainTotal = total; }
    std::int32_t MainTotal() const { return mMainTotal; }
    // The last main value given (0 when none since Start).
    std::int32_t MainValue() const { return mMainPosition + 1; }
    // A value below 0 leaves its level where it is; an empty caption keeps
    // the level's caption. Value k means step k of the total is starting.
    void Notify(const std::string &subCaption, std::int32_t subValue,
                const std::string &mainCaption, std::int32_t mainValue);
    bool Running() const { return mRunning; }
    void Start();
    void SubBar(ProgressBar *bar) { mSubBar = bar; }
    ProgressBar *SubBar() const { return mSubBar; }
    void SubLabel(ProgressLabel *label) { mSubLabel = label; }
    ProgressLabel *SubLabel() const { return mSubLabel; }
    void SubTotal(std::int32_t total) { mSubTotal = total; }
    std::int32_t SubTotal() const { return mSubTotal; }
    // The last sub value given (0 when none since Start).
    std::int32_t SubValue() const { return mSubPosition + 1; }

    // The shortest time between two updates of the controls; zero (the
    // default) updates them on every step.
    void UpdateInterval(std::chrono::milliseconds interval) { mUpdateInterval = interval; }
    std::chrono::milliseconds UpdateInterval() const { return mUpdateInterval; }
    // The clock the interval is measured by; the steady clock unless set.
    void Now(std::function<Clock::time_point()> now) { mNow = std::move(now); }

private:
    // What a step brings to the window: nothing yet, the controls set and
    // the events let through with the panel held, or all that and a paint.
    enum class Update { None, Held, Painted };

    void SetBar(ProgressBar *bar, double percent);
    void SetLabel(ProgressLabel *label, const std::string &text);
    Update UpdateDue(std::int32_t mainValue, const std::string &mainCaption);
    void Show();
    void HoldPanel(bool held);
    void ForgetPending();
    void AbortIfCancelled();

    ProgressLabel *mMainLabel = nullptr;
    ProgressLabel *mSubLabel = nullptr;
    ProgressBar *mMainBar = nullptr;
    ProgressBar *mSubBar = nullptr;
    ProgressButton *mCancelButton = nullptr;
    ProgressPanel *mPanel = nullptr;
    std::int32_t mMainTotal = 0;
    std::int32_t mSubTotal = 0;
    std::int32_t mMainPosition = -1;
    std::int32_t mSubPosition = -1;
    bool mCancelled = false;
    bool mRunning = false;
    // What the last steps gave that the controls do not show yet.
    std::string mPendingSubCaption;
    std::string mPendingMainCaption;
    std::string mMainCaption;
    bool mSubPending = false;
    std::chrono::milliseconds mUpdateInterval{0};
    std::function<Clock::time_point()> mNow;
    std::optional<Clock::time_point> mLastUpdate;
    std::optional<Clock::time_point> mLastPaint;
};

// Stops a run when it goes out of scope, however the scope is left.
class ProgressStop {
public:
    explicit ProgressStop(Progress &progress) : mProgress(progress) {}
    ~ProgressStop();
    ProgressStop(const ProgressStop &) = delete;
    ProgressStop &operator=(const ProgressStop &) = delete;

private:
    Progress &mProgress;
};

} // namespace Sorvane
