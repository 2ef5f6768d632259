#include "Conversions.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "Numbers.h"
#include "Text.h"

namespace Kelo {

namespace {

// The value as a double when it is numeric (numbers, Booleans, numeric text).
bool NumericValue(const Variant &value, double &out) {
    if (auto v = value.Get<bool>()) {
        out = *v ? -1 : 0;
        return true;
    }
    if (auto v = value.Get<std::int32_t>()) {
        out = *v;
        return true;
    }
    if (auto v = value.Get<double>()) {
        out = *v;
        return std::isfinite(*v);
    }
    if (auto v = value.Get<Currency>()) {
        out = static_cast<double>(v->Scaled) / 10000.0;
        return true;
    }
    if (auto v = value.Get<Date>()) {
        out = v->Value;
        return true;
    }
    if (auto v = value.Get<std::string>())
        return ParseNumber(*v, out);
    return false;
}

} // namespace

std::int32_t ToLong(const Variant &value, std::int32_t defaultValue) {
    double number = 0;
    if (!NumericValue(value, number))
        return defaultValue;
    double rounded = RoundHalfEven(number);
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return defaultValue;
    return static_cast<std::int32_t>(rounded);
}

double ToDouble(const Variant &value, double defaultValue) {
    double number = 0;
    return NumericValue(value, number) ? number : defaultValue;
}

Currency ToCurrency(const Variant &value, Currency defaultValue) {
    if (auto v = value.Get<Currency>())
        return *v;
    double number = 0;
    if (!NumericValue(value, number))
        return defaultValue;
    double scaled = RoundHalfEven(number * 10000.0);
    if (scaled < -9.2233720368547758e18 || scaled >= 9.2233720368547758e18)
        return defaultValue;
    return Currency{static_cast<std::int64_t>(scaled)};
}

Date ToDate(const Variant &value, Date defaultValue) {
    if (auto v = value.Get<Date>())
        return *v;
    if (auto v = value.Get<std::string>()) {
        Date parsed;
        if (ParseDate(*v, parsed))
            return parsed;
        return defaultValue;
    }
    double number = 0;
    if (value.IsNumber() && NumericValue(value, number))
        return Date{number};
    return defaultValue;
}

std::string ToText(const Variant &value, const std::string &defaultValue) {
    if (value.IsEmpty() || value.IsNull())
        return defaultValue;
    if (auto v = value.Get<std::string>())
        return *v;
    if (auto v = value.Get<bool>())
        return *v ? "True" : "False";
    if (auto v = value.Get<std::int32_t>())
        return std::to_string(*v);
    if (auto v = value.Get<double>())
        return FormatDouble(*v);
    if (auto v = value.Get<Currency>())
        return FormatDouble(static_cast<double>(v->Scaled) / 10000.0);
    if (auto v = value.Get<Date>())
        return FormatDate(*v);
    return defaultValue;
}

bool ToBoolean(const Variant &value, bool defaultValue) {
    if (value.IsEmpty())
        return false;
    if (value.IsNull())
        return defaultValue;
    if (auto v = value.Get<bool>())
        return *v;
    if (auto v = value.Get<std::string>()) {
        if (EqualsNoCase(Trim(*v), "True"))
            return true;
        if (EqualsNoCase(Trim(*v), "False"))
            return false;
    }
    double number = 0;
    if (!NumericValue(value, number))
        return defaultValue;
    return number != 0;
}

namespace {

// Days from 1899-12-30 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t &y, unsigned &m, unsigned &d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

const std::int64_t EpochOffset = DaysFromCivil(1899, 12, 30); // unix days of day zero

} // namespace

DateParts SplitDate(Date value) {
    double days = std::floor(value.Value);
    double fraction = value.Value - days;
    long seconds = std::lround(fraction * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    DateParts parts;
    CivilFromDays(static_cast<std::int64_t>(days) + EpochOffset, parts.Year, parts.Month,
                  parts.Day);
    parts.Hour = seconds / 3600;
    parts.Minute = (seconds / 60) % 60;
    parts.Second = seconds % 60;
    return parts;
}

std::string FormatDate(Date value) {
    if (value.Value == 0)
        return "00:00:00";
    DateParts parts = SplitDate(value);
    bool atDayZero = parts.Year == 1899 && parts.Month == 12 && parts.Day == 30;
    bool atMidnight = parts.Hour == 0 && parts.Minute == 0 && parts.Second == 0;
    char buffer[64];
    std::string text;
    if (!atDayZero || atMidnight) {
        std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u", static_cast<long long>(parts.Year),
                      parts.Month, parts.Day);
        text = buffer;
    }
    if (!atMidnight) {
        std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld", parts.Hour, parts.Minute,
                      parts.Second);
        text += (text.empty() ? "" : " ") + std::string(buffer);
    }
    return text;
}

bool ParseDate(const std::string &text, Date &value) {
    std::string t = Trim(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    double days = 0;
    bool hasDate = false;
    if (std::sscanf(t.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) == 6 ||
        std::sscanf(t.c_str(), "%d-%d-%d%c", &y, &mo, &d, &tail) == 3) {
        hasDate = true;
    } else if (std::sscanf(t.c_str(), "%d:%d:%d%c", &h, &mi, &s, &tail) != 3) {
        return false;
    }
    if (hasDate) {
        if (mo < 1 || mo > 12 || d < 1 || d > 31 || y < 100 || y > 9999)
            return false;
        days = static_cast<double>(
            DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) - EpochOffset);
    }
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    value.Value = days + (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

Date Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    double days = static_cast<double>(DaysFromCivil(local.tm_year + 1900,
                                                    static_cast<unsigned>(local.tm_mon + 1),
                                                    static_cast<unsigned>(local.tm_mday)) -
                                      EpochOffset);
    return Date{days + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0};
}

} // namespace Kelo
