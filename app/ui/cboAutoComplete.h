#pragma once

#include <QObject>
#include <QPointer>

class QComboBox;
class QEvent;

namespace Sorvane {

// Type-ahead for an editable combo box: each typed character completes the
// text from the box's own list, the completed part selected so the next
// character replaces it. The caller keeps the object as long as the box.
class cboAutoComplete : public QObject {
    Q_OBJECT
public:
    explicit cboAutoComplete(QObject *parent = nullptr) : QObject(parent) {}

    void Init(QComboBox &combo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True when the key was used (and must not reach the box).
    bool AutoComplete(const QString &typed);

    QPointer<QComboBox> mcbo;
    // Kept as a plain object so that events seen while the line edit is being
    // destroyed are compared, not cast.
    QPointer<QObject> mEdit;
};

} // namespace Sorvane
