#include "ElidedLabel.h"

#include <algorithm>

#include <QFontMetrics>
#include <QResizeEvent>
#include <QShowEvent>

namespace Sorvane {

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::FullText(const QString &value) {
    mFullText = value;
    Elide();
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize ElidedLabel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    Elide();
}

void ElidedLabel::showEvent(QShowEvent *event) {
    QLabel::showEvent(event);
    Elide();
}

void ElidedLabel::Elide() {
    // Until it is shown the label has no width of its own to cut to.
    if (!isVisible()) {
        setText(mFullText);
        setToolTip(QString());
        return;
    }
    // An indent of -1 asks for none here, where the label has no frame.
    const int room = contentsRect().width() - 2 * margin() - 2 * std::max(indent(), 0);
    const QString shown = fontMetrics().elidedText(mFullText, Qt::ElideMiddle, std::max(room, 0));
    setText(shown);
    setToolTip(shown == mFullText ? QString() : mFullText);
}

} // namespace Sorvane
