#include "mdlLibrary.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "ErrorInfo.h"

namespace Kelo {

namespace fs = std::filesystem;

// stat follows symbolic links, so a link to an ordinary file counts and a link to nothing does
// not.
bool FileExists(const std::string &path) {
    if (path.empty())
        return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(const std::string &path) {
    if (path.empty())
        return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

bool IsSeparator(const std::string &path, std::size_t i) {
    char c = path[i];
    // ":" separates only as the drive colon of "C:".
    return c == '/' || c == '\\' || (c == ':' && i == 1);
}

// Index of the first character after the last separator, 0 without one. "C:a.txt" gives 2, while
// "ab:c" gives 0 because its colon is not at index 1.
std::size_t FileNameStart(const std::string &path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path, i - 1))
            return i;
    return 0;
}

} // namespace

std::string GetExtension(const std::string &path) {
    std::size_t start = FileNameStart(path);
    // The last dot may belong to a folder: in "a.b/c" it is at 1 and the file name starts at 4, so
    // there is no extension.
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < start)
        return {};
    return path.substr(dot);
}

std::string GetFolder(const std::string &path) { return path.substr(0, FileNameStart(path)); }

std::string GetFileName(const std::string &path) { return path.substr(FileNameStart(path)); }

std::string JoinPath(const std::string &folder, const std::string &name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string HtmlHelpPage(const std::string &helpFile) {
    std::string name = GetFileName(helpFile);
    std::string extension = GetExtension(name);
    std::string base = name.substr(0, name.size() - extension.size());
    std::string folder = GetFolder(helpFile);
    return folder + "help/" + base + "/index.html";
}

bool HelpFileExists(const std::string &helpFile) {
    return !helpFile.empty() && FileExists(HtmlHelpPage(helpFile));
}

std::string GetTempFolder() {
    for (const char *name : {"TEMP", "TMPDIR"}) {
        const char *value = std::getenv(name);
        // A variable that is set but empty counts as not set.
        if (value && *value)
            return value;
    }
    return "/tmp";
}

std::string UserProgramFolder(const char *variable, const char *homeFolder) {
    std::filesystem::path base;
    if (const char *folder = std::getenv(variable); folder && *folder)
        base = folder;
    else if (const char *home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / homeFolder;
    else
        base = "/tmp";
    return (base / "Quorvant" / "Sorvane").string();
}

namespace {

// lstat looks at the link itself, so a link to nothing still counts as a name in use.
bool EntryExists(const std::string &path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

std::string FirstFreeName(const std::string &folder, const std::string &prefix,
                          const std::string &extension,
                          const std::function<bool(const std::string &)> &take) {
    std::string base = folder.empty() ? GetTempFolder() : folder;
    // There is no upper limit: the loop ends when take accepts a name or throws, so take must
    // throw on errors that a higher number cannot cure.
    for (std::uint64_t n = 1;; ++n) {
        std::string name = JoinPath(base, prefix + std::to_string(n) + extension);
        if (take(name))
            return name;
    }
}

// Only looks for an unused name and creates nothing; CreateTempFile also takes the name.
std::string GetTempName(const std::string &folder, const std::string &prefix) {
    return FirstFreeName(folder, prefix, ".tmp",
                         [](const std::string &name) { return !EntryExists(name); });
}

std::string CreateTempFile(const std::string &folder, const std::string &prefix,
                           const std::string &extension) {
    return FirstFreeName(folder, prefix, extension, [](const std::string &name) {
        // O_EXCL makes the test and the creation one step: if the name exists, even as a link,
        // open fails with EEXIST. Mode 0600 lets only the user read and write the file.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        // Only a taken name is worth another number. A missing or read-only folder would fail for
        // each n and keep FirstFreeName looping for ever.
        if (errno != EEXIST)
            throw ErrnoError(errno, name);
        return false;
    });
}

std::string RealFilePath(const std::string &path) {
    // As many links in a row as the system itself follows.
    constexpr int MostLinks = 40;
    std::error_code ec;
    fs::path current = fs::absolute(path, ec);
    if (ec)
        throw ErrnoError(ec.value(), path);
    // Follows one link per round. The bound is inclusive so that the target of the 40th link is
    // still looked at; a 41st link ends in ELOOP.
    for (int links = 0; links <= MostLinks; ++links) {
        // A path that does not exist, or whose status cannot be read, is no symlink here and is
        // returned as the result, so the path of a file yet to be created works too.
        if (!fs::is_symlink(fs::symlink_status(current, ec)))
            return current.string();
        fs::path next = fs::read_symlink(current, ec);
        if (ec)
            throw ErrnoError(ec.value(), path);
        // A relative target counts from the folder that holds the link, not from the current
        // folder.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    throw ErrnoError(ELOOP, path);
}

std::string CanonicalPath(const std::string &path) {
    std::error_code ec;
    fs::path resolved = fs::canonical(path, ec);
    return ec ? path : resolved.string();
}

std::string ReadFileBytes(const std::string &path) {
    // Opening a folder for reading succeeds; the error then comes from the first read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ErrnoError(errno, path);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR)
                continue;
            // Saved first, because close may change errno.
            int code = errno;
            ::close(fd);
            throw ErrnoError(code, path);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::vector<std::string> SplitLines(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            // Skips the LF of a CR LF pair, so that it does not end a second, empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // The last line has no line end of its own. After a final line end start equals the size and
    // nothing is added.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

namespace {

// "&H1F", "&O17", "&17" (octal too) as the language reads them, with an
// optional type character "&" or "%": a whole number of at most 32 bits.
bool IsRadixNumber(const std::string &text) {
    std::string t = Trim(text);
    if (t.size() < 2 || t[0] != '&')
        return false;
    std::size_t at = 1;
    // Octal unless an H follows: each digit then adds 3 bits, or 4 for hexadecimal.
    unsigned bitsPerDigit = 3;
    if (UpperChar(t[at]) == 'H') {
        bitsPerDigit = 4;
        ++at;
    } else if (UpperChar(t[at]) == 'O') {
        ++at;
    }
    // Drops the type character only if a digit place remains before it: "&H1F&" becomes "&H1F",
    // while "&H&" stays whole and fails at its last "&".
    if (!t.empty() && (t.back() == '&' || t.back() == '%') && t.size() > at + 1)
        t.pop_back();
    if (at >= t.size())
        return false;
    std::uint64_t value = 0;
    for (; at < t.size(); ++at) {
        char c = UpperChar(t[at]);
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (bitsPerDigit == 4 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        // Rejects 8 and 9 in octal numbers.
        if (digit >= (1u << bitsPerDigit))
            return false;
        value = (value << bitsPerDigit) | digit;
        // Checked after each digit, so value stays far below the 64 bits it has and cannot wrap
        // round.
        if (value > 0xFFFFFFFFu)
            return false;
    }
    return true;
}

} // namespace

// True for text that is a whole number within 32 bits. "12.0" passes, "2.5" does not. Decimal
// numbers must fit the signed range, so "3000000000" fails, while "&HFFFFFFFF" passes as a 32-bit
// pattern.
bool IsWholeNumber(const std::string &text) {
    if (IsRadixNumber(text))
        return true;
    double value = 0;
    if (!ParseNumber(text, value))
        return false;
    double rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return false;
    return rounded == value;
}

std::int32_t MaxLong(std::int32_t a, std::int32_t b) { return a < b ? b : a; }

double MaxDouble(double a, double b) { return a > b ? a : b; }

double RoundHalfEven(double value) { return std::nearbyint(value); }

std::string ToUpper(const std::string &text) {
    std::string result = text;
    for (char &c : result)
        c = UpperChar(c);
    return result;
}

std::string ToLower(const std::string &text) {
    std::string result = text;
    for (char &c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string TextAfter(const std::string &text, const std::string &delimiter) {
    if (delimiter.empty())
        return {};
    std::string upperText = ToUpper(text);
    std::size_t at = upperText.find(ToUpper(delimiter));
    if (at == std::string::npos)
        return {};
    return text.substr(at + 1);
}

std::string Trim(const std::string &text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string FormatDouble(double value) {
    if (std::isnan(value))
        return "NaN";
    char buffer[64];
    // Writes the shortest text that reads back as the same double, whatever the locale. It adds no
    // closing zero, so the length comes from result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Whole numbers come out as "12", exponents as "1e+20"; both read back.
    return text;
}

// Reads the whole of text as one decimal number. value is set only on success, so callers keep
// what they had when it returns false.
bool ParseNumber(const std::string &text, double &value) {
    std::string t = Trim(text);
    // Tabs count as blanks around a number too.
    while (!t.empty() && (t.front() == '\t'))
        t.erase(t.begin());
    while (!t.empty() && (t.back() == '\t'))
        t.pop_back();
    if (t.empty())
        return false;
    // Collects the number without its commas for from_chars: "1,234.5" becomes "1234.5".
    std::string digits;
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-')
        digits += t[i++];
    bool seenDigit = false, seenDot = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            seenDigit = true;
        } else if (c == '.' && !seenDot) {
            digits += c;
            seenDot = true;
        } else if (c == ',' && !seenDot && seenDigit) {
            continue; // thousands separator
        } else {
            break;
        }
    }
    if (!seenDigit)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            exponent += t[j++];
        std::size_t digitsStart = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9')
            exponent += t[j++];
        // An "e" needs at least one digit after it, so "1e" and "1e+" are no numbers.
        if (j == digitsStart)
            return false;
        digits += exponent;
        i = j;
    }
    // Anything left over makes the text no number: "12abc" stops at index 2 of 5.
    if (i != t.size())
        return false;
    const char *begin = digits.c_str();
    // from_chars takes a leading minus but not a plus.
    if (*begin == '+')
        ++begin;
    double parsed = 0;
    auto result = std::from_chars(begin, digits.c_str() + digits.size(), parsed);
    // A number beyond the range of a double, such as "1e999", comes back as an error here.
    if (result.ec != std::errc() || result.ptr != digits.c_str() + digits.size())
        return false;
    if (!std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

namespace {

// The value as a double when it is numeric (numbers, Booleans, numeric text).
bool NumericValue(const Variant &value, double &out) {
    if (auto v = value.Get<bool>()) {
        // True counts as -1, so ToLong gives -1 for it.
        out = *v ? -1 : 0;
        return true;
    }
    if (auto v = value.Get<std::int32_t>()) {
        out = *v;
        return true;
    }
    if (auto v = value.Get<double>()) {
        out = *v;
        // Infinities and NaN are refused, so the callers fall back on their default.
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
    // Rounded before the range check, and the check comes before the cast, because casting a
    // double that does not fit is undefined. 2.5 gives 2.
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
    // Returned as it is: a double holds 53 significant bits, so going through one could change the
    // last digits of a large amount.
    if (auto v = value.Get<Currency>())
        return *v;
    double number = 0;
    if (!NumericValue(value, number))
        return defaultValue;
    double scaled = RoundHalfEven(number * 10000.0);
    // The limits are -2^63 and 2^63. The upper one is excluded because the largest 64-bit integer
    // is 2^63 - 1, which a double cannot hold exactly.
    if (scaled < -9.2233720368547758e18 || scaled >= 9.2233720368547758e18)
        return defaultValue;
    return Currency{static_cast<std::int64_t>(scaled)};
}

Date ToDate(const Variant &value, Date defaultValue) {
    if (auto v = value.Get<Date>())
        return *v;
    // Text must have the form of a date or time; numeric text such as "45000" gives the default,
    // although the number 45000 is accepted.
    if (auto v = value.Get<std::string>()) {
        Date parsed;
        if (ParseDate(*v, parsed))
            return parsed;
        return defaultValue;
    }
    double number = 0;
    // IsNumber keeps out Booleans, which NumericValue would turn into day -1 or 0.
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
    // Undoes the scale of 10000: 125000 is written as "12.5".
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
    // The two words come first because ParseNumber knows no words. Other text counts by its
    // number: "0" is False, "2" is True, and "yes" gives the default.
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
    // Years start in March here, so that a leap day is the last day of its year; January and
    // February belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The division gives the days before the month, counted from March: 0, 31, 61, 92 and so on.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. 719468 moves day 0 to 1970-01-01: for that date era is 4 and
    // doe is 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The reverse of DaysFromCivil: z counts days from 1970-01-01.
void CivilFromDays(std::int64_t z, std::int64_t &y, unsigned &m, unsigned &d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // Back from years that start in March to calendar years.
    y += m <= 2;
}

// Works out as -25569.
const std::int64_t EpochOffset = DaysFromCivil(1899, 12, 30); // unix days of day zero

} // namespace

DateParts SplitDate(Date value) {
    // floor keeps the fraction from being negative: -0.25 is day -1 plus 0.75, that is 18:00 on
    // 1899-12-29.
    double days = std::floor(value.Value);
    double fraction = value.Value - days;
    // Rounded, because most times have no exact binary fraction and cutting off could show a
    // second too few.
    long seconds = std::lround(fraction * 86400.0);
    // Rounding can reach a full day: 0.999999 gives 86400 seconds, which becomes 00:00:00 of the
    // next day.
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
    // A time on day zero is written without a date, and a date at midnight without a time. If a
    // tiny fraction rounds to midnight of day zero, the date is written, so the text is not empty.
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
    // tail catches any character after the expected end. Reading one raises the count to 7, or to
    // 4 in the shorter forms, and the match fails.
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
    // "1900-01-01 06:00:00" gives 2 + 21600 / 86400 = 2.25; a time alone keeps days at 0.
    value.Value = days + (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

// The local date and time in whole seconds.
Date Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    double days = static_cast<double>(DaysFromCivil(local.tm_year + 1900,
                                                    static_cast<unsigned>(local.tm_mon + 1),
                                                    static_cast<unsigned>(local.tm_mday)) -
                                      EpochOffset);
    return Date{days + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0};
}

} // namespace Kelo
