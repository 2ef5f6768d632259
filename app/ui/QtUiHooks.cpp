/*
 * Answers the engines' requests with Qt: message flags become a QMessageBox, pointer numbers an
 * override cursor, and a font's space is measured on an image. Apart from HtmlHelpPage, each hook
 * first checks that an application object exists and does without Qt's windows if there is none.
 * The only state kept is whether a cursor of this object is on Qt's override stack, which
 * SetPointer changes and the destructor settles.
 */
#include "QtUiHooks.h"

#include "Paths.h"

#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>

#include "Launcher.h"
#include "services/BusyPointer.h"

namespace Sorvane {

namespace {

struct BoxButton {
    QMessageBox::StandardButton Button;
    int Result;
};

// Never empty, and the order counts: the first button is the answer without an application and the
// fallback default, and the last is the answer when a box without Cancel ends with no button
// clicked.
std::vector<BoxButton> ButtonsFor(int flags) {
    switch (flags & vbButtonsMask) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort},
                {QMessageBox::Retry, vbRetry},
                {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {
            {QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon IconFor(int flags) {
    switch (flags & vbIconMask) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString FromUtf8(const std::string &text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// Without this an hourglass left on would outlast the hooks. One already taken off must not be
// restored again, as that would pop a cursor somebody else had set.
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
        if (b.Result == vbCancel)
            cancel = added.back();
    }
    // The default button is coded in steps of 256: 256 shifted right by 8 gives 1, the second
    // entry of ButtonsFor, wherever the style places it on screen. An index past the last button
    // falls back to the first.
    const std::size_t defaultIndex = std::size_t((flags & vbDefaultButtonMask) >> 8);
    box.setDefaultButton(
        static_cast<QPushButton *>(added[defaultIndex < added.size() ? defaultIndex : 0]));
    if (cancel)
        box.setEscapeButton(cancel);
    else if (added.size() == 1)
        box.setEscapeButton(added.front());
    // Kept out of added, so it has no result and does not count toward the default index or the
    // single-button Escape rule above.
    QAbstractButton *help =
        (flags & vbMsgBoxHelpButton) ? box.addButton(QMessageBox::Help) : nullptr;

    // Help opens the help and leaves the question standing, as the user
    // still has to answer it.
    for (;;) {
        box.exec();
        QAbstractButton *clicked = box.clickedButton();
        if (help && clicked == help) {
            ShowHelp(helpFile, helpContext);
            continue;
        }
        for (std::size_t i = 0; i < added.size(); ++i) {
            if (added[i] == clicked)
                return buttons[i].Result;
        }
        // Reached when the box ended on none of its answers; a Yes/No box then gives vbNo.
        return cancel ? vbCancel : buttons.back().Result;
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
    // Changing the cursor already there, instead of pushing a second one, lets a single restore
    // undo it.
    if (mOverrideActive) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
        mOverrideActive = true;
    }
}

// Event handlers run inside this call, so what the caller relies on may have changed when it
// returns.
void QtUiHooks::PumpMessages() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

double QtUiHooks::SpaceWidth(const std::string &fontName, double size, bool bold, bool italic) {
    if (!QGuiApplication::instance())
        return UiHooks::SpaceWidth(fontName, size, bold, italic);
    // Measured on a device of printer resolution, so screen hinting does not
    // round the advance to whole screen pixels.
    constexpr int DotsPerInch = 1200;
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(static_cast<int>(DotsPerInch / 0.0254 + 0.5));
    device.setDotsPerMeterY(static_cast<int>(DotsPerInch / 0.0254 + 0.5));
    QFont font(FromUtf8(fontName));
    font.setPointSizeF(size > 0 ? size : 10);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    QFontMetricsF metrics(font, &device);
    // Dots divided by dots per inch give inches: an advance of 50 dots is about 0.042.
    return metrics.horizontalAdvance(QLatin1Char(' ')) / DotsPerInch;
}

QString QtUiHooks::HtmlHelpPage(const std::string &helpFile) {
    return QFileInfo(FromUtf8(Kelo::HtmlHelpPage(helpFile))).absoluteFilePath();
}

} // namespace Sorvane
