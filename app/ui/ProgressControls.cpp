#include "ProgressControls.h"

#include <cmath>

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace Sorvane {

namespace {

int Steps(float value) { return int(std::lround(double(value) * QtProgressBar::StepsPerUnit)); }

} // namespace

void QtProgressBar::Min(float value) {
    if (mBar)
        mBar->setMinimum(Steps(value));
}

void QtProgressBar::Max(float value) {
    if (mBar)
        mBar->setMaximum(Steps(value));
}

void QtProgressBar::Value(float value) {
    if (!mBar || mBar->value() == Steps(value))
        return;
    // A progress bar repaints itself at once on a new value; it is painted
    // with the rest of the panel when the run next lets the window's events
    // run instead. A held bar stays held.
    const bool painting = mBar->updatesEnabled();
    mBar->setUpdatesEnabled(false);
    mBar->setValue(Steps(value));
    if (painting)
        mBar->setUpdatesEnabled(true);
}

void QtProgressLabel::Caption(const std::string &text) {
    if (mLabel)
        mLabel->setText(QString::fromStdString(text));
}

QtProgressButton::QtProgressButton(QAbstractButton &button) : mButton(&button) {
    mConnection = QObject::connect(&button, &QAbstractButton::clicked, [this] {
        // A press only asks for the cancel; nothing here may disturb the run.
        try {
            if (mHandler)
                mHandler();
        } catch (...) {
            // The run's handler only marks the run cancelled and raises
            // nothing; were it ever to, the press is lost rather than an
            // error thrown through Qt into the run's own event loop.
        }
    });
}

QtProgressButton::~QtProgressButton() { QObject::disconnect(mConnection); }

void QtProgressButton::OnClick(std::function<void()> handler) { mHandler = std::move(handler); }

QtProgressPanel::QtProgressPanel(std::initializer_list<QWidget *> controls,
                                 std::chrono::milliseconds catchUp)
    : mControls(controls.begin(), controls.end()) {
    mCatchUp.setSingleShot(true);
    mCatchUp.setInterval(catchUp);
    QObject::connect(&mCatchUp, &QTimer::timeout, [this] { Hold(false); });
}

void QtProgressPanel::Hold(bool held) {
    if (held == mHeld)
        return;
    mHeld = held;
    // Let go, the controls are painted at the next events, in one go.
    for (const QPointer<QWidget> &control : mControls)
        if (control)
            control->setUpdatesEnabled(!held);
    if (held)
        mCatchUp.start();
    else
        mCatchUp.stop();
}

ProgressControls::ProgressControls(std::chrono::milliseconds catchUp, QLabel &mainLabel,
                                   QProgressBar &mainBar, QLabel &subLabel, QProgressBar &subBar,
                                   QAbstractButton &cancelButton)
    : mPanel({&mainLabel, &mainBar, &subLabel, &subBar}, catchUp), mMainLabel(mainLabel),
      mMainBar(mainBar), mSubLabel(subLabel), mSubBar(subBar), mCancelButton(cancelButton) {}

void ProgressControls::Bind(Progress &progress) {
    progress.Panel(&mPanel);
    progress.MainLabel(&mMainLabel);
    progress.MainBar(&mMainBar);
    progress.SubLabel(&mSubLabel);
    progress.SubBar(&mSubBar);
    progress.CancelButton(&mCancelButton);
}

} // namespace Sorvane
