#include "services/Progress.h"

#include <utility>

#include "Numbers.h"
#include "services/UiHooks.h"
#include "services/mdlError.h"

namespace Sorvane {

namespace {

constexpr const char *CanceledText = "Canceled...";

// The share of a level in percent. A level without steps counts as not begun
// until a later step is reached, then as complete, so a total of 0 never
// divides.
double Percent(std::int32_t position, std::int32_t total) {
    if (total <= 0)
        return position <= 0 ? 0.0 : 100.0;
    return static_cast<double>(position) / total * 100.0;
}

} // namespace

Progress::~Progress() {
    if (mCancelButton)
        mCancelButton->OnClick({});
}

void Progress::CancelButton(ProgressButton *button) {
    if (button == mCancelButton)
        return;
    if (mCancelButton)
        mCancelButton->OnClick({});
    mCancelButton = button;
    if (mCancelButton)
        mCancelButton->OnClick([this] { mCancelled = true; });
}

void Progress::Start() {
    mRunning = true;
    if (OnStart)
        OnStart();
    mMainPosition = -1;
    mSubPosition = -1;
    mCancelled = false;
    ForgetPending();
    for (ProgressBar *bar : {mMainBar, mSubBar}) {
        if (bar) {
            bar->Min(0.0f);
            bar->Max(100.0f);
        }
    }
}

void Progress::Notify(const std::string &subCaption, std::int32_t subValue,
                      const std::string &mainCaption, std::int32_t mainValue) {
    if (!mRunning) {
        GetUiHooks().PumpMessages();
        return;
    }
    // Looked at on every step: a press of Cancel ends the run at the next.
    AbortIfCancelled();
    const Update update = UpdateDue(mainValue, mainCaption);

    if (subValue >= 0) {
        mSubPosition = subValue - 1;
        mSubPending = true;
    }
    if (!subCaption.empty())
        mPendingSubCaption = subCaption;
    if (mainValue >= 0)
        mMainPosition = mainValue - 1;
    if (!mainCaption.empty()) {
        mPendingMainCaption = mainCaption;
        mMainCaption = mainCaption;
    }
    if (update == Update::None)
        return;
    HoldPanel(update == Update::Held);
    Show();
    // Once a step: the events that came during the work before it, and the
    // paint of what it shows. A press of Cancel among them ends the run here,
    // before the step's work.
    GetUiHooks().PumpMessages();
    AbortIfCancelled();
}

Progress::Update Progress::UpdateDue(std::int32_t mainValue, const std::string &mainCaption) {
    if (mUpdateInterval.count() <= 0)
        return Update::Painted;
    const Clock::time_point now = mNow ? mNow() : Clock::now();
    const bool nextFile = (mainValue >= 0 && mainValue - 1 != mMainPosition) ||
                          (!mainCaption.empty() && mainCaption != mMainCaption);
    if (!nextFile && mLastUpdate && now - *mLastUpdate < mUpdateInterval)
        return Update::None;
    mLastUpdate = now;
    // Painting the panel at every file of a run of small files would cost
    // more than formatting them.
    if (mLastPaint && now - *mLastPaint < mUpdateInterval)
        return Update::Held;
    mLastPaint = now;
    return Update::Painted;
}

void Progress::Show() {
    // The main bar adds the share of the sub level given since the last
    // update; a step without a sub value counts the main position alone.
    double subPercent = 0.0;
    if (mSubPending) {
        subPercent = Percent(mSubPosition, mSubTotal);
        SetBar(mSubBar, subPercent);
        mSubPending = false;
    }
    if (!mPendingSubCaption.empty())
        SetLabel(mSubLabel, std::exchange(mPendingSubCaption, {}));
    if (mMainTotal > 0) {
        const double whole = Kelo::RoundHalfEven(Percent(mMainPosition, mMainTotal));
        SetBar(mMainBar, Kelo::RoundHalfEven(whole + subPercent / mMainTotal));
    }
    if (!mPendingMainCaption.empty())
        SetLabel(mMainLabel, std::exchange(mPendingMainCaption, {}));
}

void Progress::HoldPanel(bool held) {
    if (mPanel)
        mPanel->Hold(held);
}

void Progress::ForgetPending() {
    mPendingSubCaption.clear();
    mPendingMainCaption.clear();
    mMainCaption.clear();
    mSubPending = false;
    mLastUpdate.reset();
    mLastPaint.reset();
}

void Progress::AbortIfCancelled() {
    if (mCancelled) {
        DoStop();
        RaiseAborted();
    }
}

ProgressStop::~ProgressStop() {
    try {
        mProgress.DoStop();
    } catch (...) {
        // A window that fails to clear its bars must not replace the error
        // that may be leaving the scope; the run is stopped either way.
    }
}

void Progress::DoStop() {
    if (!mRunning)
        return;
    mMainTotal = 0;
    mSubTotal = 0;
    mRunning = false;
    mMainPosition = -1;
    mSubPosition = -1;
    ForgetPending();
    // Let go before the listener, whatever it does: a panel left held would
    // never paint again.
    HoldPanel(false);
    if (OnStop)
        OnStop(mCancelled);
    for (ProgressBar *bar : {mSubBar, mMainBar}) {
        if (bar)
            bar->Value(0.0f);
    }
    SetLabel(mSubLabel, "");
    SetLabel(mMainLabel, "");
}

void Progress::Cancel() {
    mCancelled = true;
    HoldPanel(false);
    SetLabel(mMainTotal != 0 ? mMainLabel : mSubLabel, CanceledText);
    GetUiHooks().PumpMessages();
}

void Progress::SetBar(ProgressBar *bar, double percent) {
    // A value beyond its total, or a main level not yet begun, falls outside
    // the bar's range and leaves the bar as it is.
    if (bar && percent >= 0.0 && percent <= 100.0)
        bar->Value(static_cast<float>(percent));
}

void Progress::SetLabel(ProgressLabel *label, const std::string &text) {
    if (label)
        label->Caption(text);
}

} // namespace Sorvane
