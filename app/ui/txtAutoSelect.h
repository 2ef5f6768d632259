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
    QPointer<QLineEdit> mTextBox;
    // True between a mouse-button press and its release on the box.
    bool mMouseDown = false;
};

} // namespace Sorvane
