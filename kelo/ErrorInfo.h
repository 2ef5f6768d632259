#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "Variant.h"

namespace Kelo {

// The one error type of the program and the library. It carries what the
// platform's error object carries, and travels as an exception.
class ErrorInfo : public std::exception {
public:
    ErrorInfo() = default;
    ErrorInfo(std::int32_t number, std::string source, std::string description,
              std::string helpFile = {}, std::int32_t helpContext = 0);

    std::int32_t Number = 0;
    std::string Source;
    std::string Description;
    std::string HelpFile;
    std::int32_t HelpContext = 0;

    const char *what() const noexcept override { return Description.c_str(); }
};

inline constexpr std::int32_t ObjectErrorBase = static_cast<std::int32_t>(0x80040000u);
inline constexpr std::int32_t ProgramErrorBase =
    static_cast<std::int32_t>(0x80040201u); // base + 513
inline constexpr std::int32_t errOperationAborted = static_cast<std::int32_t>(0x80042912u);
inline constexpr std::int32_t errCustomText = static_cast<std::int32_t>(0x80042913u);

// Standard run-time error numbers that the code raises.
inline constexpr std::int32_t errInvalidCall = 5;
inline constexpr std::int32_t errOverflow = 6;
inline constexpr std::int32_t errOutOfMemory = 7;
inline constexpr std::int32_t errSubscript = 9;
inline constexpr std::int32_t errTypeMismatch = 13;
inline constexpr std::int32_t errFileNotFound = 53;
inline constexpr std::int32_t errPermissionDenied = 70;
inline constexpr std::int32_t errPathAccess = 75;
inline constexpr std::int32_t errPathNotFound = 76;
inline constexpr std::int32_t errObjectNotSet = 91;
inline constexpr std::int32_t errDuplicateKey = 457;
inline constexpr std::int32_t errInvalidPicture = 481;

// The run-time's standard description of an error number.
std::string StandardDescription(std::int32_t number);

// A run-time error with its standard description (or the one given).
ErrorInfo RuntimeError(std::int32_t number, std::string source = {}, std::string description = {});
[[noreturn]] void RaiseRuntimeError(std::int32_t number, std::string source = {},
                                    std::string description = {});

// The run-time error for a failed system call (errno), naming the path.
ErrorInfo ErrnoError(int code, const std::string &path = {});

// The error being handled: inside a catch block, the caught exception as an
// ErrorInfo (standard exceptions mapped to their run-time numbers); number 0
// outside any handler.
ErrorInfo CurrentError();

// One component's side of the error scheme: its message table, product name,
// title, version, help file and kept error. The program and the library each
// have one.
struct ErrorComponent {
    std::string ProductName;
    std::string Title;
    int Major = 1;
    int Minor = 0;
    int Revision = 0;
    std::string HelpFile;
    std::map<int, std::string> Messages; // message id -> template

    // The kept error.
    bool mErrorKept = false;
    ErrorInfo mKept;
};

// The version as "major.minor.revision".
std::string GetVersionText(const ErrorComponent &component);

// Fills "%1", "%2", ... in one pass; an argument is inserted literally, so a
// placeholder inside an argument is left alone. Non-text arguments leave their
// placeholder as written.
std::string FormatArgs(const std::string &templateText, const std::vector<Variant> &args,
                       int start);

// The error RaiseError would raise, without raising it.
ErrorInfo MakeError(const ErrorComponent &component, std::int32_t number,
                    const std::vector<Variant> &args);
[[noreturn]] void RaiseError(const ErrorComponent &component, std::int32_t number,
                             const std::vector<Variant> &args = {});

// "X" + message id for program errors, the decimal number otherwise.
std::string ErrorCodeText(std::int32_t number);

// Keep / clean up / raise again. Call SaveErrorState inside a catch block.
void SaveErrorState(ErrorComponent &component);
void SaveErrorState(ErrorComponent &component, const ErrorInfo &current);
[[noreturn]] void ReRaiseError(ErrorComponent &component);
void ClearErrorState(ErrorComponent &component);

// The event-log entry's text for one error.
std::string EventLogText(const ErrorComponent &component, const ErrorInfo &error);
// Writes the kept error and, unless skipCurrent, the current one.
void LogError(ErrorComponent &component, bool skipCurrent, const ErrorInfo &current);
void LogSavedError(ErrorComponent &component);

} // namespace Kelo
