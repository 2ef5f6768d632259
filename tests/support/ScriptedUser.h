#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include "QtUiHooks.h"
#include "UiPrompts.h"
#include "services/UiHooks.h"

namespace TestSupport {

// A user who answers the program's message boxes, file dialogs and modal
// dialogs from three scripts, each in order, and records every box and file
// dialog request. A box or file dialog the script did not expect fails the
// test and is cancelled (a box without Cancel gets OK); a modal dialog that no
// step expects is failed and closed, so nothing waits for a user.
//
// Installs itself as the program's hooks and prompts for its lifetime;
// pointer and event pumping stay those of the real window.
class ScriptedUser : public Sorvane::QtUiHooks, public Sorvane::UiPrompts {
public:
    struct Box {
        std::string Text;
        int Style = 0;
        std::string Title;
    };

    explicit ScriptedUser(std::vector<int> answers = {})
        : mAnswers(answers.begin(), answers.end()) {
        Sorvane::SetUiHooks(this);
        Sorvane::SetUiPrompts(this);
        mWatch.setInterval(50);
        QObject::connect(&mWatch, &QTimer::timeout, [this] { AnswerDialog(); });
        mWatch.start();
    }
    ~ScriptedUser() override {
        Sorvane::SetUiPrompts(nullptr);
        Sorvane::SetUiHooks(nullptr);
    }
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

    // The next file dialog is answered with these files (absolute paths), in
    // the filter row given (0 keeps the request's row).
    void ChooseFiles(const QStringList &paths, int filterIndex = 0) {
        mFileAnswers.push_back({true, paths, filterIndex});
    }
    void ChooseFile(const std::string &path) { ChooseFiles({QString::fromStdString(path)}); }
    void CancelFileDialog() { mFileAnswers.push_back({false, {}, 0}); }

    Sorvane::FileDialogAnswer ShowFileDialog(const Sorvane::FileDialogRequest &request) override {
        Requests.push_back(request);
        Sorvane::FileDialogAnswer answer;
        const bool inRange =
            request.FilterIndex >= 1 && request.FilterIndex <= request.Filters.size();
        answer.FilterIndex = inRange ? request.FilterIndex : 1;
        if (mFileAnswers.empty()) {
            QTest::qFail(("Unexpected file dialog: " + request.Title.toStdString()).c_str(),
                         __FILE__, __LINE__);
            return answer;
        }
        const FileAnswer scripted = mFileAnswers.front();
        mFileAnswers.pop_front();
        answer.Accepted = scripted.Accept;
        answer.Paths = scripted.Paths;
        if (scripted.FilterIndex != 0)
            answer.FilterIndex = scripted.FilterIndex;
        return answer;
    }

    // The next modal dialog must carry this object name; step then acts in it.
    void OnDialog(const QString &name, std::function<void(QDialog &)> step) {
        mDialogSteps.push_back({name, std::move(step)});
    }
    // Clicks a named button of the dialog.
    static void Click(QDialog &dialog, const char *button) {
        auto *target = dialog.findChild<QAbstractButton *>(QString::fromLatin1(button));
        QVERIFY2(target, button);
        target->click();
    }
    // The recent-projects chooser, as a start without a project shows it,
    // closed with Cancel.
    void CancelChooser() {
        OnDialog(QStringLiteral("frmMRU"), [](QDialog &d) { Click(d, "cmdCancel"); });
    }

    // The texts of the boxes shown so far.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Box &box : Boxes)
            texts.push_back(box.Text);
        return texts;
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

    // Whether every scripted answer was given and every pump action ran.
    bool Done() const {
        return mAnswers.empty() && mFileAnswers.empty() && mDialogSteps.empty() &&
               mPumpActions.empty();
    }

    std::vector<Box> Boxes;
    std::vector<Sorvane::FileDialogRequest> Requests;

private:
    struct FileAnswer {
        bool Accept = false;
        QStringList Paths;
        int FilterIndex = 0;
    };
    struct DialogStep {
        QString Name;
        std::function<void(QDialog &)> Step;
    };
    struct PumpAction {
        std::function<void()> Action;
        std::function<bool()> Ready;
    };

    void AnswerDialog() {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || mAnswering)
            return;
        if (!mDialogSteps.empty() && mDialogSteps.front().Name == dialog->objectName()) {
            const DialogStep next = mDialogSteps.front();
            mDialogSteps.pop_front();
            // The step may run commands that pump events; it is not entered twice.
            mAnswering = true;
            next.Step(*dialog);
            mAnswering = false;
            return;
        }
        QTest::qFail(("Unexpected dialog: " + dialog->objectName().toStdString() + " \"" +
                      dialog->windowTitle().toStdString() + "\"")
                         .c_str(),
                     __FILE__, __LINE__);
        dialog->reject();
    }

    std::deque<int> mAnswers;
    std::deque<FileAnswer> mFileAnswers;
    std::deque<DialogStep> mDialogSteps;
    std::deque<PumpAction> mPumpActions;
    bool mAnswering = false;
    QTimer mWatch;
};

} // namespace TestSupport
