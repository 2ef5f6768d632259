#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Variant.h"

// Small routines shared by every part of the program and by the library.
namespace Kelo {

// Files and paths. "/" and "\" separate folders (the latter for names read
// from Windows project files); ":" only as the drive colon of "C:".
bool FileExists(const std::string &path); // an ordinary file, not a folder
bool FolderExists(const std::string &path);
std::string
GetExtension(const std::string &path); // ".c" for "a.b.c"; "" without a dot in the file name
std::string GetFolder(const std::string &path);   // up to and including the last separator
std::string GetFileName(const std::string &path); // the part after GetFolder
// The TEMP folder: $TEMP, else $TMPDIR, else /tmp.
std::string GetTempFolder();
// The program's own folder ("Quorvant/Sorvane") under one of the user's base
// folders: the one the variable names (XDG_CONFIG_HOME, XDG_STATE_HOME), else
// homeFolder under $HOME (".config", ".local/state"), else under /tmp.
std::string UserProgramFolder(const char *variable, const char *homeFolder);
// The one way to number a temporary name: Folder/Prefix<n>Extension for the
// first n from 1 that take accepts (take may create the file, and returns
// false when the name is in use). Folder empty means the TEMP folder.
std::string FirstFreeName(const std::string &folder, const std::string &prefix,
                          const std::string &extension,
                          const std::function<bool(const std::string &)> &take);
// The first free name Folder/Prefix<n>.tmp, n = 1, 2, ...; any existing entry
// counts as taken. Folder empty means the TEMP folder.
std::string GetTempName(const std::string &folder, const std::string &prefix);
// Like GetTempName, but creates the file exclusively so no one else can take it.
std::string CreateTempFile(const std::string &folder, const std::string &prefix,
                           const std::string &extension = ".tmp");
// The absolute path of the file that path names, symbolic links followed to
// the end (the last one may point at nothing yet).
std::string RealFilePath(const std::string &path);
// The resolved absolute path of an existing file (links, "." and ".."
// followed); the path itself when it cannot be resolved.
std::string CanonicalPath(const std::string &path);
// Reads a whole file as bytes; raises error 53 when it is missing.
std::string ReadFileBytes(const std::string &path);
// Splits text into lines at CR LF, LF or CR; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string &text);
// Help files are HTML here: the help named "<folder>/X.chm" is the page
// "<folder>/help/X/index.html". HelpFileExists tells whether that page is there.
std::string HtmlHelpPage(const std::string &helpFile);
bool HelpFileExists(const std::string &helpFile);
// Joins a folder and a name with one "/".
std::string JoinPath(const std::string &folder, const std::string &name);

// Numbers.
bool IsWholeNumber(const std::string &text);
std::int32_t MaxLong(std::int32_t a, std::int32_t b);
double MaxDouble(double a, double b);
// Round to nearest, halves to even.
double RoundHalfEven(double value);

// Text.
std::string TextAfter(const std::string &text, const std::string &delimiter);
// The letters a to z as A to Z; every other byte as it is.
inline char UpperChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// True when both texts hold the same characters, the letters a to z matched
// without regard to case. Inline: the scans over code ask for every word.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && UpperChar(a[i]) != UpperChar(b[i]))
            return false;
    return true;
}
// True when text begins with prefix, ignoring case.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}
std::string ToUpper(const std::string &text);
std::string ToLower(const std::string &text);
std::string Trim(const std::string &text); // spaces only

// Numbers as text in the "C" locale (shortest form that reads back exactly).
std::string FormatDouble(double value);
// Parses numeric text ("C" locale: blanks around, sign, digits, ".", thousands
// ",", exponent). False when the text is not numeric.
bool ParseNumber(const std::string &text, double &value);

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
