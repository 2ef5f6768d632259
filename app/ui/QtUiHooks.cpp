#include "QtUiHooks.h"

#include "mdlLibrary.h"

#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "BusyPointer.h"
#include "Launcher.h"

namespace Sorvane {

namespace {

// The message-box flags and results the engines speak in.
constexpr int ButtonsMask = 0x7;
constexpr int IconMask = 0x70;
constexpr int DefaultButtonMask = 0x300;
constexpr int HelpButtonFlag = 0x4000;

constexpr int ResultOK = 1;
constexpr int ResultCancel = 2;
constexpr int ResultAbort = 3;
constexpr int ResultRetry = 4;
constexpr int ResultIgnore = 5;
constexpr int ResultYes = 6;
constexpr int ResultNo = 7;

struct BoxButton {
    QMessageBox::StandardButton Button;
    int Result;
};

std::vector<BoxButton> ButtonsFor(int flags) {
    switch (flags & ButtonsMask) {
    case 1:
        return {{QMessageBox::Ok, ResultOK}, {QMessageBox::Cancel, ResultCancel}};
    case 2:
        return {{QMessageBox::Abort, ResultAbort},
                {QMessageBox::Retry, ResultRetry},
                {QMessageBox::Ignore, ResultIgnore}};
    case 3:
        return {{QMessageBox::Yes, ResultYes},
                {QMessageBox::No, ResultNo},
                {QMessageBox::Cancel, ResultCancel}};
    case 4:
        return {{QMessageBox::Yes, ResultYes}, {QMessageBox::No, ResultNo}};
    case 5:
        return {{QMessageBox::Retry, ResultRetry}, {QMessageBox::Cancel, ResultCancel}};
    default:
        return {{QMessageBox::Ok, ResultOK}};
    }
}

QMessageBox::Icon IconFor(int flags) {
    switch (flags & IconMask) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString FromUtf8(const std::string &text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

QtUiHooks::~QtUiHooks() {
    if (mOverrideActive && QGuiApplication::instance())
        QGuiApplication::restoreOverrideCursor();
}

int QtUiHooks::MessageBox(const std::string &text, int flags, const std::string &title,
                          const std::string &helpFile, int helpContext) {
    if (!QApplication::instance())
        return ButtonsFor(flags).front().Result;

    QString shownText = FromUtf8(text);
    shownText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(IconFor(flags),
                    title.empty() ? QGuiApplication::applicationDisplayName() : FromUtf8(title),
                    shownText, QMessageBox::NoButton, QApplication::activeWindow());

    const std::vector<BoxButton> buttons = ButtonsFor(flags);
    std::vector<QAbstractButton *> added;
    QAbstractButton *cancel = nullptr;
    for (const BoxButton &b : buttons) {
        added.push_back(box.addButton(b.Button));
        if (b.Result == ResultCancel)
            cancel = added.back();
    }
    const std::size_t defaultIndex = std::size_t((flags & DefaultButtonMask) >> 8);
    box.setDefaultButton(
        static_cast<QPushButton *>(added[defaultIndex < added.size() ? defaultIndex : 0]));
    if (cancel)
        box.setEscapeButton(cancel);
    else if (added.size() == 1)
        box.setEscapeButton(added.front());
    QAbstractButton *help = (flags & HelpButtonFlag) ? box.addButton(QMessageBox::Help) : nullptr;

    // Help opens the help and leaves the question standing, as the user
    // still has to answer it.
    for (;;) {
        box.exec();
        QAbstractButton *clicked = box.clickedButton();
        if (help && clicked == help) {
            OpenHelp(helpFile, helpContext);
            continue;
        }
        for (std::size_t i = 0; i < added.size(); ++i) {
            if (added[i] == clicked)
                return buttons[i].Result;
        }
        return cancel ? ResultCancel : buttons.back().Result;
    }
}

void QtUiHooks::SetPointer(int pointer) {
    if (!QGuiApplication::instance())
        return;
    if (pointer == vbDefault) {
        if (mOverrideActive)
            QGuiApplication::restoreOverrideCursor();
        mOverrideActive = false;
        return;
    }
    const QCursor cursor(pointer == vbHourglass ? Qt::WaitCursor : Qt::ArrowCursor);
    if (mOverrideActive) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
        mOverrideActive = true;
    }
}

void QtUiHooks::PumpMessages() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

QString QtUiHooks::HtmlHelpPage(const std::string &helpFile) {
    return QFileInfo(FromUtf8(Kelo::HtmlHelpPage(helpFile))).absoluteFilePath();
}

} // namespace Sorvane
