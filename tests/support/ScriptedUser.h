#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include "QtUiHooks.h"
#include "UiHooks.h"

namespace TestSupport {

// A user who answers the program's message boxes from a script, in order,
// and records every box. A box the script did not expect fails the test and
// is answered with Cancel (or OK where there is no Cancel).
//
// Forms shown modally are acted on from a script of their own: the expected
// form (by object name) is looked at, then one of its controls is clicked.
// Any other form fails the test and is closed with its Cancel button, so
// nothing waits for a user.
//
// Installs itself as the program's hooks for its lifetime; pointer and event
// pumping stay those of the real window.
class ScriptedUser : public Sorvane::QtUiHooks {
public:
    struct Box {
        std::string Text;
        int Style = 0;
        std::string Title;
    };

    explicit ScriptedUser(std::vector<int> answers = {})
        : mAnswers(answers.begin(), answers.end()) {
        Sorvane::SetUiHooks(this);
        mWatch.setInterval(50);
        QObject::connect(&mWatch, &QTimer::timeout, [this] { CloseStrayDialog(); });
        mWatch.start();
    }
    ~ScriptedUser() override { Sorvane::SetUiHooks(nullptr); }
    ScriptedUser(const ScriptedUser &) = delete;
    ScriptedUser &operator=(const ScriptedUser &) = delete;

    // Adds answers to the end of the script.
    void Answer(std::vector<int> answers) {
        mAnswers.insert(mAnswers.end(), answers.begin(), answers.end());
    }

    int MessageBox(const std::string &text, int style, const std::string &title,
                   const std::string &, int) override {
        Boxes.push_back({text, style, title});
        if (!mAnswers.empty()) {
            const int answer = mAnswers.front();
            mAnswers.pop_front();
            return answer;
        }
        QTest::qFail(("Unexpected message box: " + text).c_str(), __FILE__, __LINE__);
        const int buttons = style & Sorvane::vbButtonsMask;
        return buttons == Sorvane::vbOKOnly || buttons == Sorvane::vbYesNo ? Sorvane::vbOK
                                                                           : Sorvane::vbCancel;
    }

    // The texts of the boxes shown so far.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Box &box : Boxes)
            texts.push_back(box.Text);
        return texts;
    }
    // The next form shown modally must be the one named; inspect (when
    // given) looks at it, then the named control is clicked.
    void OnForm(std::string form, std::string control,
                std::function<void(QDialog &)> inspect = {}) {
        mForms.push_back({std::move(form), std::move(control), std::move(inspect)});
    }

    // Runs the action once, the first time a long run lets events through
    // while ready (when given) says so. Actions run in the order given.
    void AtPump(std::function<void()> action, std::function<bool()> ready = {}) {
        mPumpActions.push_back({std::move(action), std::move(ready)});
    }

    void PumpMessages() override {
        Sorvane::QtUiHooks::PumpMessages();
        if (mPumpActions.empty() || (mPumpActions.front().Ready && !mPumpActions.front().Ready()))
            return;
        std::function<void()> action = std::move(mPumpActions.front().Action);
        mPumpActions.pop_front();
        action();
    }

    // Whether every scripted answer was given and every scripted form and
    // action was met.
    bool Done() const { return mAnswers.empty() && mForms.empty() && mPumpActions.empty(); }

    std::vector<Box> Boxes;

private:
    struct Form {
        std::string Name;
        std::string Control;
        std::function<void(QDialog &)> Inspect;
    };

    static QAbstractButton *Control(QDialog &dialog, const std::string &name) {
        return dialog.findChild<QAbstractButton *>(QString::fromStdString(name));
    }

    void CloseStrayDialog() {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (!mForms.empty() && dialog->objectName().toStdString() == mForms.front().Name) {
            Form form = std::move(mForms.front());
            mForms.pop_front();
            if (form.Inspect)
                form.Inspect(*dialog);
            if (QAbstractButton *button = Control(*dialog, form.Control)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
            QTest::qFail(("No control " + form.Control).c_str(), __FILE__, __LINE__);
        } else {
            QTest::qFail(("Unexpected dialog: " + dialog->windowTitle().toStdString()).c_str(),
                         __FILE__, __LINE__);
        }
        if (QAbstractButton *cancel = Control(*dialog, "cmdCancel"))
            QTest::mouseClick(cancel, Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    }

    std::deque<int> mAnswers;
    std::deque<Form> mForms;
    struct PumpAction {
        std::function<void()> Action;
        std::function<bool()> Ready;
    };

    std::deque<PumpAction> mPumpActions;
    QTimer mWatch;
};

} // namespace TestSupport
