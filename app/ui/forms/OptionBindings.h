#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <QString>

#include "OptionTable.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QObject;
class QTabWidget;

namespace Sorvane {

// What a binding needs of a control that shows an option held as a T.
template <class T> struct BoundControl {
    // The control, or the group of buttons; its edits are heard by its kind.
    QObject *Control;
    std::function<void(Kelo::OptionParam<T>)> Show;
    // What the control holds, or nothing when it holds no value the option
    // takes (no entry chosen, no number), which leaves the option as it is.
    std::function<std::optional<T>()> Take;
    // Whether the option can take what the control holds; when not, the user
    // has been told and the control has the focus. Empty: it takes anything.
    std::function<bool()> Check = {};
};

// Whether a check box is ticked; a grey one is not.
bool Ticked(const QCheckBox &box);

// A check box: ticked or not.
BoundControl<bool> CheckBox(QCheckBox &box);
// A list whose entries hold the values they stand for; with no entry chosen
// it gives 0.
BoundControl<std::int32_t> EntryData(QComboBox &combo);
// Option buttons whose ids are the values they stand for. A value without a
// button leaves none selected, and with none selected the option keeps its
// value.
BoundControl<std::int32_t> Buttons(QButtonGroup &group);

// A text box; check, when given, raises a Kelo::ErrorInfo for a text the
// option cannot take, whose description the user is shown.
BoundControl<std::string> Text(QLineEdit &box, QTabWidget &tabs,
                               std::function<void(const std::string &)> check = {});

// What a box for a whole number takes: from 0 to Limit, a negative number
// counting as 0. Anything else is refused with the box's caption.
struct WholeNumberRules {
    std::int32_t Limit;
    QString Caption;
    // Text that is not a number stores 0 instead of being refused.
    bool TextCountsAsZero = false;
    // A negative option shows as 0.
    bool NegativeShowsAsZero = false;
    // When given and clear, the box's text is not used at all: the option
    // takes Unused.
    const QCheckBox *UsedWhen = nullptr;
    std::int32_t Unused = 0;
};
BoundControl<std::int32_t> WholeNumber(QLineEdit &box, QTabWidget &tabs, WholeNumberRules rules);

// A box for a number in the user's form; text that is not a number leaves the
// option as it is.
BoundControl<double> Decimal(QLineEdit &box);
// One that takes a number above 0 and up to most: anything else leaves the
// option as it is, and is refused, with the caption's text, while the box is
// enabled.
BoundControl<double> Decimal(QLineEdit &box, QTabWidget &tabs, double most, const QLabel &caption);

// Calls onEdit, in receiver's thread and lifetime, at every change of the
// control: a tick, a chosen entry, the text, a button of the group.
void WatchEdits(QObject &control, QObject &receiver, std::function<void()> onEdit);

// One control of an option dialog and the option of Options it shows.
template <class Options> struct OptionBinding {
    QObject *Control;
    // Shows the option in the control.
    std::function<void(const Options &)> Load;
    // As BoundControl::Check.
    std::function<bool()> Check;
    // Writes what the control holds through the option's writer, or leaves
    // the option as it is when the control holds nothing it takes.
    std::function<void(Options &)> Store;
    // Its writer may change other options of Options too (switching one
    // effect on switches off those it excludes); the dialog shows them again.
    bool ChangesOthers = false;

    OptionBinding ChangingOthers() && {
        ChangesOthers = true;
        return std::move(*this);
    }
};

// The row of a control and the option it shows, read and written through
// read and write.
template <class Options, class T>
OptionBinding<Options>
Bind(BoundControl<T> control,
     std::type_identity_t<std::function<Kelo::OptionParam<T>(const Options &)>> read,
     std::type_identity_t<std::function<void(Options &, Kelo::OptionParam<T>)>> write) {
    return {
        control.Control,
        [show = std::move(control.Show), read](const Options &options) { show(read(options)); },
        std::move(control.Check),
        [take = std::move(control.Take), write](Options &options) {
            if (std::optional<T> value = take())
                write(options, *value);
        },
    };
}

// The same through the option's reader and writer, the usual way.
template <class Options, class T>
OptionBinding<Options> Bind(BoundControl<T> control, Kelo::OptionParam<T> (Options::*read)() const,
                            void (Options::*write)(Kelo::OptionParam<T>)) {
    using Read = std::function<Kelo::OptionParam<T>(const Options &)>;
    using Write = std::function<void(Options &, Kelo::OptionParam<T>)>;
    return Bind<Options, T>(std::move(control), Read(read), Write(write));
}

// The controls of an option dialog, one row each, and the walks over them:
// adding an option to a dialog is adding its row.
template <class Options> class OptionBindings {
public:
    using Row = OptionBinding<Options>;

    OptionBindings() = default;
    explicit OptionBindings(std::vector<Row> rows) : mRows(std::move(rows)) {}

    // Shows every option in its control, in the rows' order.
    void Load(const Options &options) const {
        for (const Row &row : mRows)
            row.Load(options);
    }

    // Checks every control in the rows' order and stops at the first that is
    // refused: false then.
    bool Check() const {
        for (const Row &row : mRows)
            if (row.Check && !row.Check())
                return false;
        return true;
    }

    // Writes every control into its option, in the rows' order.
    void Store(Options &options) const {
        for (const Row &row : mRows)
            row.Store(options);
    }

    // Calls onEdit with the row at every edit of a row's control. The rows
    // must not change from now on.
    void Watch(QObject &receiver, const std::function<void(const Row &)> &onEdit) const {
        for (const Row &row : mRows)
            WatchEdits(*row.Control, receiver, [&row, onEdit] { onEdit(row); });
    }

private:
    std::vector<Row> mRows;
};

} // namespace Sorvane
