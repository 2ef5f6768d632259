/*
 * Builds the footer's date text from two sources: the day and month names come from a locale
 * stored at construction, while the numbers and am/pm are formatted by snprintf.
 */
#include "print/FooterDate.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "Conversions.h"

namespace Sorvane {

namespace {

// The user's locale, or the classic one when the environment names none that
// exists.
std::locale UserLocale() {
    try {
        return std::locale("");
    } catch (const std::exception &) {
        return std::locale::classic();
    }
}

} // namespace

FooterDate::FooterDate() : mLocale(UserLocale()) {}

std::string FooterDate::LocalName(const std::tm &parts, const char *pattern) const {
    std::ostringstream out;
    // Imbuing this one stream leaves the program's global locale untouched.
    out.imbue(mLocale);
    out << std::put_time(&parts, pattern);
    return out.str();
}

std::string FooterDate::operator()(Kelo::Date when) const {
    Kelo::DateParts parts = Kelo::SplitDate(when);
    std::tm tm{};
    // std::tm counts years from 1900 and months from zero.
    tm.tm_year = static_cast<int>(parts.Year - 1900);
    tm.tm_mon = static_cast<int>(parts.Month) - 1;
    tm.tm_mday = static_cast<int>(parts.Day);
    // Day zero, 30 December 1899, was a Saturday.
    auto days = static_cast<long long>(std::floor(when.Value));
    // Sunday is 0, so day zero gives 6. 4 March 1999 is day 36223: 36229 % 7 = 4, Thursday. Adding
    // 7 keeps days before day zero from giving a negative remainder.
    tm.tm_wday = static_cast<int>(((days + 6) % 7 + 7) % 7);
    // Hours 0 and 12 both show as 12; 19 shows as 7.
    long hour12 = parts.Hour % 12 == 0 ? 12 : parts.Hour % 12;
    char clock[32];
    std::snprintf(clock, sizeof clock, " %02u, %04lld %02ld:%02ld:%02ld %s", parts.Day,
                  static_cast<long long>(parts.Year), hour12, parts.Minute, parts.Second,
                  parts.Hour < 12 ? "am" : "pm");
    return LocalName(tm, "%A") + ", " + LocalName(tm, "%B") + clock;
}

} // namespace Sorvane
