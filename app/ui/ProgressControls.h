#pragma once

#include <functional>
#include <string>

#include <QMetaObject>
#include <QPointer>

#include "services/Progress.h"

class QAbstractButton;
class QLabel;
class QProgressBar;

namespace Sorvane {

// A progress bar for the reporter. The reporter's positions have fractions
// and Qt's bar counts in whole steps, so the bar runs in hundredths.
class QtProgressBar : public ProgressBar {
public:
    explicit QtProgressBar(QProgressBar &bar) : mBar(&bar) {}
    void Min(float value) override;
    void Max(float value) override;
    void Value(float value) override;

    static constexpr int StepsPerUnit = 100;

private:
    QPointer<QProgressBar> mBar;
};

class QtProgressLabel : public ProgressLabel {
public:
    explicit QtProgressLabel(QLabel &label) : mLabel(&label) {}
    void Caption(const std::string &text) override;

private:
    QPointer<QLabel> mLabel;
};

class QtProgressButton : public ProgressButton {
public:
    explicit QtProgressButton(QAbstractButton &button);
    ~QtProgressButton() override;
    QtProgressButton(const QtProgressButton &) = delete;
    QtProgressButton &operator=(const QtProgressButton &) = delete;
    void OnClick(std::function<void()> handler) override;

private:
    QPointer<QAbstractButton> mButton;
    QMetaObject::Connection mConnection;
    std::function<void()> mHandler;
};

// A progress panel's two captions, two bars and Cancel button, ready to be
// handed to a reporter when its run starts. Keep it alive while bound.
class ProgressControls {
public:
    ProgressControls(QLabel &mainLabel, QProgressBar &mainBar, QLabel &subLabel,
                     QProgressBar &subBar, QAbstractButton &cancelButton)
        : mMainLabel(mainLabel), mMainBar(mainBar), mSubLabel(subLabel), mSubBar(subBar),
          mCancelButton(cancelButton) {}

    void Bind(Progress &progress);

private:
    QtProgressLabel mMainLabel;
    QtProgressBar mMainBar;
    QtProgressLabel mSubLabel;
    QtProgressBar mSubBar;
    QtProgressButton mCancelButton;
};

} // namespace Sorvane
