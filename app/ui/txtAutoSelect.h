#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QLineEdit;

namespace Sorvane {

// Selects a text box's whole text when it gets the focus other than by a
// mouse click, so typing replaces the value; a click still places the caret.
class txtAutoSelect : public QObject {
    Q_OBJECT
public:
    explicit txtAutoSelect(QObject *parent = nullptr) : QObject(parent) {}

    void Init(QLineEdit &textBox);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Kept as a plain object so that events seen while the box is being
    // destroyed (when it is no longer a QLineEdit) are compared, not cast.
    QPointer<QObject> mTextBox;
    // True between a mouse-button press and its release on the box.
    bool mMouseDown = false;
};

} // namespace Sorvane
