#pragma once

#include <cstdint>
#include <string>

#include "Variant.h"

// Conversions of the variant type, and dates.
namespace Kelo {

// Conversions with a default; they never throw.
std::int32_t ToLong(const Variant &value, std::int32_t defaultValue = 0);
double ToDouble(const Variant &value, double defaultValue = 0);
Currency ToCurrency(const Variant &value, Currency defaultValue = {});
Date ToDate(const Variant &value, Date defaultValue = {});
std::string ToText(const Variant &value, const std::string &defaultValue = {});
bool ToBoolean(const Variant &value, bool defaultValue = false);

// Dates in the general date format "yyyy-mm-dd hh:mm:ss" (the time left out
// when it is midnight, the date when it is day zero).
std::string FormatDate(Date value);
bool ParseDate(const std::string &text, Date &value);
// A date's civil calendar day (proleptic Gregorian) and its time of day, to
// the nearest second.
struct DateParts {
    std::int64_t Year = 1899;
    unsigned Month = 12, Day = 30;
    long Hour = 0, Minute = 0, Second = 0;
};
DateParts SplitDate(Date value);
Date Now();

} // namespace Kelo
