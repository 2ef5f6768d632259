#pragma once

#include <deque>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include "QtUiHooks.h"
#include "UiHooks.h"

namespace TestSupport {

// A user who answers the program's message boxes from a script, in order,
// and records every box. A box the script did not expect fails the test and
// is answered with Cancel (or OK where there is no Cancel); a real dialog
// left open is failed and closed as well, so nothing waits for a user.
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
    // Whether every scripted answer was given.
    bool Done() const { return mAnswers.empty(); }

    std::vector<Box> Boxes;

private:
    void CloseStrayDialog() {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QTest::qFail(("Unexpected dialog: " + dialog->windowTitle().toStdString()).c_str(),
                     __FILE__, __LINE__);
        dialog->reject();
    }

    std::deque<int> mAnswers;
    QTimer mWatch;
};

} // namespace TestSupport
