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
    // run instead.
    mBar->setUpdatesEnabled(false);
    mBar->setValue(Steps(value));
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

QtProgressPanel::QtProgressPanel(QWidget &panel, std::chrono::milliseconds catchUp)
    : mPanel(&panel) {
    mCatchUp.setSingleShot(true);
    mCatchUp.setInterval(catchUp);
    QObject::connect(&mCatchUp, &QTimer::timeout, [this] { Hold(false); });
}

void QtProgressPanel::Hold(bool held) {
    if (!mPanel || held == !mPanel->updatesEnabled())
        return;
    // Let go, the panel is painted whole at the next events.
    mPanel->setUpdatesEnabled(!held);
    if (held)
        mCatchUp.start();
    else
        mCatchUp.stop();
}

void ProgressControls::Bind(Progress &progress) {
    progress.Panel(&mPanel);
    progress.MainLabel(&mMainLabel);
    progress.MainBar(&mMainBar);
    progress.SubLabel(&mSubLabel);
    progress.SubBar(&mSubBar);
    progress.CancelButton(&mCancelButton);
}

} // namespace Sorvane
