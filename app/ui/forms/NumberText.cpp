/*
 * Turns typed text into numbers and numbers into text by the default locale, with a second way of
 * reading when the locale's fails; the caller's value is set only on success.
 */
#include "ui/forms/NumberText.h"

#include <cmath>
#include <limits>

#include <QLocale>

#include "Numbers.h"

namespace Sorvane {

WholeNumberRead ReadWholeNumber(const QString &text, std::int32_t &value) {
    const QString trimmed = text.trimmed();
    bool isNumber = false;
    double number = QLocale().toDouble(trimmed, &isNumber);
    if (!isNumber)
        isNumber = Kelo::ParseNumber(trimmed.toStdString(), number);
    if (!isNumber || !std::isfinite(number))
        return WholeNumberRead::NotNumber;
    // Rounding comes before the range check, so 2147483647.4 still fits while 2147483647.6
    // overflows.
    const double rounded = Kelo::RoundHalfEven(number);
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return WholeNumberRead::Overflow;
    value = static_cast<std::int32_t>(rounded);
    return WholeNumberRead::Number;
}

QString NumberText(double value) {
    QLocale locale;
    // ReadNumber refuses group separators, so none are written; the shortest form still reads back
    // as the same value.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

bool ReadNumber(const QString &text, double &value) {
    const QString trimmed = text.trimmed();
    // Under a German locale "1.5" is refused, as the point groups digits there, and the C locale
    // then reads it as 1.5.
    for (QLocale locale : {QLocale(), QLocale::c()}) {
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double read = locale.toDouble(trimmed, &ok);
        if (ok && std::isfinite(read)) {
            value = read;
            return true;
        }
    }
    return false;
}

} // namespace Sorvane
