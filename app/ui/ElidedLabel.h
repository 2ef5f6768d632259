#pragma once

#include <QLabel>
#include <QString>

class QResizeEvent;
class QShowEvent;

namespace Sorvane {

// A label for a long text in a narrow place (a path in the status bar): it
// shows as much as its width holds, leaving out the middle (both ends of a
// path say the most), and the whole text is its tooltip whenever it is cut.
// It asks for no width of its own, so it never pushes its neighbours aside.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // The whole text; text() is what is shown of it.
    const QString &FullText() const { return mFullText; }
    void FullText(const QString &value);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Elide();

    QString mFullText;
};

} // namespace Sorvane
