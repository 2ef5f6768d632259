#pragma once

#include <QCoreApplication>
#include <QPointer>

namespace Sorvane {

// A dialog kept for the program's run, so it remembers its last page: made on
// first use, deleted by Release or, at the latest, while the application
// still exists (widgets must not outlive it).
template <class Form> class KeptDialog {
public:
    static Form &Get() {
        if (!Slot()) {
            Slot() = new Form();
            qAddPostRoutine([] { delete Slot().data(); });
        }
        return *Slot();
    }
    static void Release() { delete Slot().data(); }

private:
    static QPointer<Form> &Slot() {
        static QPointer<Form> form;
        return form;
    }
};

} // namespace Sorvane
