#include "project/Progress.h"

#include "Numbers.h"
#include "project/UiHooks.h"
#include "project/mdlError.h"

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
    for (ProgressBar *bar : {mMainBar, mSubBar}) {
        if (bar) {
            bar->Min(0.0f);
            bar->Max(100.0f);
        }
    }
}

void Progress::Notify(const std::string &subCaption, std::int32_t subValue,
                      const std::string &mainCaption, std::int32_t mainValue) {
    GetUiHooks().PumpMessages();
    if (!mRunning)
        return;
    if (mCancelled) {
        DoStop();
        RaiseAborted();
    }

    double subPercent = 0.0;
    if (subValue >= 0) {
        mSubPosition = subValue - 1;
        subPercent = Percent(mSubPosition, mSubTotal);
        SetBar(mSubBar, subPercent);
    }
    if (!subCaption.empty())
        SetLabel(mSubLabel, subCaption);

    if (mainValue >= 0)
        mMainPosition = mainValue - 1;
    if (mMainTotal > 0) {
        const double whole = Kelo::RoundHalfEven(Percent(mMainPosition, mMainTotal));
        SetBar(mMainBar, Kelo::RoundHalfEven(whole + subPercent / mMainTotal));
    }
    if (!mainCaption.empty())
        SetLabel(mMainLabel, mainCaption);

    GetUiHooks().PumpMessages();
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
