#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include "services/Progress.h"

class QAbstractButton;
class QLabel;
class QProgressBar;
class QWidget;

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

// The captions and bars of a panel; held, none of them paints. A panel held
// longer than its catch-up time lets go by itself the next time the window's
// events run, so a run waiting inside one step (on a question, say) still
// shows where it is. Each control is held on its own rather than the widget
// they sit on: let go, each is painted once, and the panel's frame and its
// Cancel button, which a run never changes, not at all.
class QtProgressPanel : public ProgressPanel {
public:
    QtProgressPanel(std::initializer_list<QWidget *> controls, std::chrono::milliseconds catchUp);
    void Hold(bool held) override;

private:
    std::vector<QPointer<QWidget>> mControls;
    bool mHeld = false;
    QTimer mCatchUp;
};

// A progress panel's two captions, two bars and Cancel button, ready to be
// handed to a reporter when its run starts. Keep it alive while bound.
class ProgressControls {
public:
    ProgressControls(std::chrono::milliseconds catchUp, QLabel &mainLabel, QProgressBar &mainBar,
                     QLabel &subLabel, QProgressBar &subBar, QAbstractButton &cancelButton);

    void Bind(Progress &progress);

private:
    QtProgressPanel mPanel;
    QtProgressLabel mMainLabel;
    QtProgressBar mMainBar;
    QtProgressLabel mSubLabel;
    QtProgressBar mSubBar;
    QtProgressButton mCancelButton;
};

} // namespace Sorvane
