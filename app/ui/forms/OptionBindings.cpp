/*
 * Builds the function sets through which an option dialog shows, reads and checks its controls.
 * Each factory returns a BoundControl whose functions hold references to the widgets, so the
 * widgets must outlive the binding. Show puts an option's value in the control, Take gives back
 * what the control holds or nothing, and Check, where a factory sets one, tells the user about a
 * refused entry. WatchEdits stands apart from these: it finds the control's kind at run time and
 * connects that kind's change signal.
 */
#include "ui/forms/OptionBindings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>

#include "ErrorInfo.h"
#include "Numbers.h"
#include "mdlLibraryUI.h"
#include "ui/forms/NumberText.h"

namespace Sorvane {

namespace {

// Selects the button whose id is value; without one no button is selected.
void SelectButton(QButtonGroup &group, std::int32_t value) {
    // The lookup gives null when no button has this id.
    if (QAbstractButton *button = group.button(value)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group does not let its selected button be cleared, so the rule is lifted for
    // the loop and restored after it.
    group.setExclusive(false);
    for (QAbstractButton *button : group.buttons())
        button->setChecked(false);
    group.setExclusive(true);
}

// The number a whole-number box holds under its rules, or nothing when they
// refuse it.
std::optional<std::int32_t> WholeNumberIn(const QLineEdit &box, const WholeNumberRules &rules) {
    // This comes before the text is read, so leftover text cannot cause a refusal: with the check
    // box clear and Unused at -1, a box holding "abc" gives -1.
    if (rules.UsedWhen && !Ticked(*rules.UsedWhen))
        return rules.Unused;
    std::int32_t value = 0;
    switch (ReadWholeNumber(box.text(), value)) {
    case WholeNumberRead::Number:
        break;
    case WholeNumberRead::NotNumber:
        // Empty text is NotNumber as well, so with TextCountsAsZero an empty box gives 0.
        if (!rules.TextCountsAsZero)
            return std::nullopt;
        value = 0;
        break;
    case WholeNumberRead::Overflow:
        return std::nullopt;
    }
    // Negatives are raised before the limit is tested: with a Limit of 10, "-5" gives 0, "10"
    // gives 10 and "11" gives nothing.
    value = Kelo::MaxLong(0, value);
    if (value > rules.Limit)
        return std::nullopt;
    return value;
}

// The number a decimal box holds when it is above 0 and up to most.
std::optional<double> DecimalIn(const QLineEdit &box, double most) {
    double value = 0;
    // The lower bound is excluded and the upper one included: with most at 2.5, 0 is refused and
    // 2.5 taken.
    if (ReadNumber(box.text(), value) && value > 0 && value <= most)
        return value;
    return std::nullopt;
}

} // namespace

bool Ticked(const QCheckBox &box) { return ToCheckValue(box.checkState()) == vbChecked; }

BoundControl<bool> CheckBox(QCheckBox &box) {
    return {
        &box,
        [&box](bool value) { box.setCheckState(ToCheckState(BoolToCheck(value))); },
        [&box]() -> std::optional<bool> { return Ticked(box); },
    };
}

// Unlike Buttons, Take here always has a value, so storing writes the option even when no entry is
// chosen.
BoundControl<std::int32_t> EntryData(QComboBox &combo) {
    return {
        &combo,
        [&combo](std::int32_t value) { ComboSelectByItemData(combo, value); },
        [&combo]() -> std::optional<std::int32_t> { return ComboItemData(combo); },
    };
}

BoundControl<std::int32_t> Buttons(QButtonGroup &group) {
    return {
        &group,
        [&group](std::int32_t value) { SelectButton(group, value); },
        [&group]() -> std::optional<std::int32_t> {
            // Qt reports -1 when no button is selected, so the buttons need ids from 0 up to be
            // read back.
            if (group.checkedId() < 0)
                return std::nullopt;
            return group.checkedId();
        },
    };
}

BoundControl<std::string> Text(QLineEdit &box, QTabWidget &tabs,
                               std::function<void(const std::string &)> check) {
    BoundControl<std::string> control{
        &box,
        [&box](const std::string &value) { box.setText(QString::fromStdString(value)); },
        [&box]() -> std::optional<std::string> { return box.text().toStdString(); },
    };
    // Without a check function Check stays empty, and OptionBindings::Check passes over the row.
    // Take does not test the text itself, so Check has to run before storing.
    if (check) {
        control.Check = [&box, &tabs, check = std::move(check)] {
            try {
                check(box.text().toStdString());
            } catch (const Kelo::ErrorInfo &error) {
                RefuseEntry(tabs, box, QString::fromStdString(error.Description));
                return false;
            }
            return true;
        };
    }
    return control;
}

// The rules are copied into each function, but UsedWhen is a pointer, so that check box must live
// as long as the binding.
BoundControl<std::int32_t> WholeNumber(QLineEdit &box, QTabWidget &tabs, WholeNumberRules rules) {
    return {
        &box,
        [&box, rules](std::int32_t value) {
            box.setText(
                QString::number(rules.NegativeShowsAsZero ? Kelo::MaxLong(0, value) : value));
        },
        [&box, rules] { return WholeNumberIn(box, rules); },
        [&box, &tabs, rules] {
            // Take uses the same helper with the same rules, so a box that passes here also gives
            // a value to store.
            if (WholeNumberIn(box, rules))
                return true;
            RefuseEntry(tabs, box,
                        QStringLiteral("\"%1\" takes a whole number from 0 to %2.")
                            .arg(rules.Caption, QLocale().toString(rules.Limit)));
            return false;
        },
    };
}

BoundControl<double> Decimal(QLineEdit &box) {
    return {
        &box,
        [&box](double value) { box.setText(NumberText(value)); },
        [&box]() -> std::optional<double> {
            double value = 0;
            if (ReadNumber(box.text(), value))
                return value;
            return std::nullopt;
        },
    };
}

// Keeps Show of the plain decimal binding and replaces Take with the bounded one. The caption is
// held by reference and read at the moment of a refusal, so the label must outlive the binding.
BoundControl<double> Decimal(QLineEdit &box, QTabWidget &tabs, double most, const QLabel &caption) {
    BoundControl<double> control = Decimal(box);
    control.Take = [&box, most] { return DecimalIn(box, most); };
    control.Check = [&box, &tabs, most, &caption] {
        // A disabled box passes whatever it holds; if that is out of bounds, Take gives nothing
        // and the option keeps its value.
        if (!box.isEnabled() || DecimalIn(box, most))
            return true;
        RefuseEntry(tabs, box,
                    QStringLiteral("\"%1\" takes a number above 0 and up to %2.")
                        .arg(caption.text(), NumberText(most)));
        return false;
    };
    return control;
}

// These signals also fire when code changes the control, so loading a dialog calls onEdit too.
// Moving a group's selection toggles two buttons and calls it twice. A control of another kind is
// not connected.
void WatchEdits(QObject &control, QObject &receiver, std::function<void()> onEdit) {
    if (auto *group = qobject_cast<QButtonGroup *>(&control))
        QObject::connect(group, &QButtonGroup::idToggled, &receiver, std::move(onEdit));
    else if (auto *box = qobject_cast<QCheckBox *>(&control))
        QObject::connect(box, &QCheckBox::toggled, &receiver, std::move(onEdit));
    else if (auto *combo = qobject_cast<QComboBox *>(&control))
        QObject::connect(combo, &QComboBox::currentIndexChanged, &receiver, std::move(onEdit));
    else if (auto *text = qobject_cast<QLineEdit *>(&control))
        QObject::connect(text, &QLineEdit::textChanged, &receiver, std::move(onEdit));
}

} // namespace Sorvane
