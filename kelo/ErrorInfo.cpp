/*
 * Builds, formats, keeps and logs the program's errors, which travel as thrown ErrorInfo values.
 * Plain run-time errors, failed system calls and caught standard exceptions all end in
 * RuntimeError, which supplies a text where none is given. Component errors go through MakeError,
 * which picks a template from the component's table and fills it with FormatArgs. A component has
 * one slot for a kept error: SaveErrorState fills it, ReRaiseError throws from it or from the
 * exception in flight, and both leave the slot consistent through the mErrorKept flag. Log entries
 * go to WriteEventLog.
 */
#include "ErrorInfo.h"

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "Conversions.h"
#include "EventLog.h"

namespace Kelo {

ErrorInfo::ErrorInfo(std::int32_t number, std::string source, std::string description,
                     std::string helpFile, std::int32_t helpContext)
    : Number(number), Source(std::move(source)), Description(std::move(description)),
      HelpFile(std::move(helpFile)), HelpContext(helpContext) {}

// Unlisted numbers get the generic text at the end, so the result is never empty. MakeError also
// uses these texts, as templates, for numbers outside the component's message range.
std::string StandardDescription(std::int32_t number) {
    switch (number) {
    case 3:
        return "Return without GoSub";
    case 5:
        return "Invalid procedure call or argument";
    case 6:
        return "Overflow";
    case 7:
        return "Out of memory";
    case 9:
        return "Subscript out of range";
    case 11:
        return "Division by zero";
    case 13:
        return "Type mismatch";
    case 52:
        return "Bad file name or number";
    case 53:
        return "File not found";
    case 54:
        return "Bad file mode";
    case 55:
        return "File already open";
    case 57:
        return "Device I/O error";
    case 58:
        return "File already exists";
    case 61:
        return "Disk full";
    case 62:
        return "Input past end of file";
    case 67:
        return "Too many files";
    case 70:
        return "Permission denied";
    case 71:
        return "Disk not ready";
    case 75:
        return "Path/File access error";
    case 76:
        return "Path not found";
    case 91:
        return "Object variable or With block variable not set";
    case 380:
        return "Invalid property value";
    case 429:
        return "ActiveX component can't create object";
    case 438:
        return "Object doesn't support this property or method";
    case 440:
        return "Automation error";
    case 457:
        return "This key is already associated with an element of this collection";
    case 481:
        return "Invalid picture";
    default:
        return "Application-defined or object-defined error";
    }
}

// An empty description means "use the standard one", so a caller cannot raise an error with a
// blank text here. Help file and help context keep their defaults.
ErrorInfo RuntimeError(std::int32_t number, std::string source, std::string description) {
    if (description.empty())
        description = StandardDescription(number);
    return ErrorInfo(number, std::move(source), std::move(description));
}

void RaiseRuntimeError(std::int32_t number, std::string source, std::string description) {
    throw RuntimeError(number, std::move(source), std::move(description));
}

namespace {

// Shared by ErrnoError and by CurrentError's system_error branch. Codes without a case of their
// own become a path access error, which is where the codes that Reason explains end up.
std::int32_t NumberForErrno(int code) {
    switch (code) {
    case ENOENT:
        return errFileNotFound;
    case ENOTDIR:
        return errPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return errPermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return 61;
    case EEXIST:
        return 58;
    case EMFILE:
    case ENFILE:
        return 67;
    case EIO:
        return 57;
    default:
        return errPathAccess;
    }
}

// What the standard text of the number leaves unsaid of some of the
// system's errors.
const char *Reason(int code) {
    switch (code) {
    case ENAMETOOLONG:
        return "the name is longer than the system allows";
    case ELOOP:
        return "the links lead round in a loop";
    case EISDIR:
        return "a folder has that name";
    default:
        return nullptr;
    }
}

} // namespace

// Joins the standard text, the reason in brackets if there is one, and the path if given: ENOSPC
// on "/a/b" gives "Disk full: /a/b", ELOOP on it gives "Path/File access error (the links lead
// round in a loop): /a/b".
ErrorInfo ErrnoError(int code, const std::string &path) {
    std::int32_t number = NumberForErrno(code);
    std::string text = StandardDescription(number);
    if (const char *reason = Reason(code))
        text += std::string(" (") + reason + ")";
    if (!path.empty())
        text += ": " + path;
    return RuntimeError(number, {}, text);
}

// Rethrows the exception in flight so that the catch clauses can sort it by type. Their order
// matters: filesystem_error derives from system_error, and all the named types derive from
// std::exception, so a base placed earlier would take its derived types and lose the path or the
// number.
ErrorInfo CurrentError() {
    auto current = std::current_exception();
    if (!current)
        return {};
    try {
        std::rethrow_exception(current);
    } catch (const ErrorInfo &error) {
        return error;
    } catch (const std::bad_alloc &) {
        return RuntimeError(errOutOfMemory);
    } catch (const std::filesystem::filesystem_error &error) {
        return ErrnoError(error.code().value(), error.path1().string());
    } catch (const std::system_error &error) {
        // The exception's own message serves as the description, as there is no path to add here.
        return RuntimeError(NumberForErrno(error.code().value()), {}, error.what());
    } catch (const std::out_of_range &) {
        return RuntimeError(errSubscript);
    } catch (const std::exception &error) {
        return RuntimeError(errInvalidCall, {}, error.what());
    } catch (...) {
        return RuntimeError(errInvalidCall);
    }
}

std::string GetVersionText(const ErrorComponent &component) {
    return std::to_string(component.Major) + "." + std::to_string(component.Minor) + "." +
           std::to_string(component.Revision);
}

std::string FormatArgs(const std::string &templateText, const std::vector<Variant> &args,
                       int start) {
    // One pass over the template: each "%n" (the longest run of digits) takes
    // argument n as it stands, so text brought in by an argument is never
    // scanned again.
    std::string result;
    result.reserve(templateText.size());
    std::size_t i = 0;
    while (i < templateText.size()) {
        char c = templateText[i];
        if (c == '%' && i + 1 < templateText.size() && templateText[i + 1] >= '0' &&
            templateText[i + 1] <= '9') {
            std::size_t j = i + 1;
            while (j < templateText.size() && templateText[j] >= '0' && templateText[j] <= '9')
                ++j;
            std::string digits = templateText.substr(i + 1, j - i - 1);
            // Nine digits always fit a long, while std::stol throws on a value that does not. A
            // longer run becomes -1, fails the range test below and stays in the text as written.
            long k = digits.size() > 9 ? -1 : std::stol(digits);
            // start is the index of the argument that "%1" names: with start 0, "%2" takes
            // args[1]; with start 1, it takes args[2]. "%0" is refused by the k >= 1 test.
            long position = k - 1 + start;
            if (k >= 1 && position >= 0 && position < static_cast<long>(args.size()) &&
                args[static_cast<std::size_t>(position)].IsText()) {
                result += *args[static_cast<std::size_t>(position)].Get<std::string>();
            } else {
                result.append(templateText, i, j - i);
            }
            i = j;
        } else {
            // A "%" with no digit after it, as in "100%", is ordinary text.
            result += c;
            ++i;
        }
    }
    return result;
}

ErrorInfo MakeError(const ErrorComponent &component, std::int32_t number,
                    const std::vector<Variant> &args) {
    std::string text;
    // Must be tested before the table lookup: errCustomText lies 10002 above ProgramErrorBase, so
    // it would otherwise be taken for message id 10002.
    if (number == errCustomText) {
        if (args.empty() || !(args[0].IsText() || args[0].IsNumber() || args[0].IsBoolean())) {
            // Nothing to take the text from: the failure itself is reported.
            ErrorInfo failure = RuntimeError(errInvalidCall);
            failure.Source = component.ProductName + " Except";
            return failure;
        }
        // args[0] is itself the template, so numbering starts after it: "Cannot open %1" with
        // "a.txt" as args[1] gives "Cannot open a.txt".
        text = FormatArgs(ToText(args[0]), args, 1);
    } else {
        // Widened to 64 bits because the base is a large negative number: subtracting it from a
        // number above 262656 would overflow 32 bits.
        std::int64_t id = static_cast<std::int64_t>(number) - ProgramErrorBase;
        if (id < 0 || id > 65535) {
            text = FormatArgs(StandardDescription(number), args, 0);
        } else {
            auto entry = component.Messages.find(static_cast<int>(id));
            // An id without a template still yields an error with its own number and source, so
            // handlers that test the number keep working.
            if (entry == component.Messages.end())
                return ErrorInfo(number, component.ProductName,
                                 "There is no message for this error", component.HelpFile, number);
            text = FormatArgs(entry->second, args, 0);
        }
    }
    return ErrorInfo(number, component.ProductName, text, component.HelpFile, number);
}

void RaiseError(const ErrorComponent &component, std::int32_t number,
                const std::vector<Variant> &args) {
    throw MakeError(component, number, args);
}

// Both bounds are negative as signed values, so a positive number such as 5 lies above the upper
// one and prints as "5", while ProgramErrorBase + 5 prints as "X5".
std::string ErrorCodeText(std::int32_t number) {
    if (number > ProgramErrorBase && number < static_cast<std::int32_t>(0x80050200u))
        return "X" + std::to_string(static_cast<std::int64_t>(number) - ProgramErrorBase);
    return std::to_string(number);
}

void SaveErrorState(ErrorComponent &component) { SaveErrorState(component, CurrentError()); }

// There is room for one kept error, so an earlier one is written to the log before it is
// overwritten.
void SaveErrorState(ErrorComponent &component, const ErrorInfo &current) {
    if (component.mErrorKept)
        LogSavedError(component);
    component.mErrorKept = true;
    component.mKept = current;
}

// The exception being handled takes precedence; the kept error is thrown when there is none, or
// when its number is 0. With neither, an ErrorInfo with number 0 is thrown, since this function
// must not return.
void ReRaiseError(ErrorComponent &component) {
    // Raising the error again ends its keeping either way, so that it is logged
    // once and not again by every later error display.
    ErrorInfo current = CurrentError();
    if (current.Number == 0 && component.mErrorKept) {
        // Copied first, because clearing resets mKept.
        ErrorInfo kept = component.mKept;
        ClearErrorState(component);
        throw kept;
    }
    ClearErrorState(component);
    throw current;
}

// The flag decides whether mKept counts, so the two are reset together.
void ClearErrorState(ErrorComponent &component) {
    component.mErrorKept = false;
    component.mKept = ErrorInfo();
}

// The time is that of writing the entry, so a kept error shows when it was logged, not when it
// occurred. The leading line break makes the blank line between entries.
std::string EventLogText(const ErrorComponent &component, const ErrorInfo &error) {
    const std::string crlf = "\r\n";
    return crlf + FormatDate(Now()) + crlf + "Product: " + component.Title + crlf +
           "Version: " + GetVersionText(component) + crlf +
           "Number: " + ErrorCodeText(error.Number) + crlf + "Source: " + error.Source + crlf +
           error.Description;
}

// The kept error goes first, being the older. It stays kept afterwards, so a further call writes
// it again unless ClearErrorState comes between.
void LogError(ErrorComponent &component, bool skipCurrent, const ErrorInfo &current) {
    if (component.mErrorKept)
        WriteEventLog(1, EventLogText(component, component.mKept));
    if (!skipCurrent)
        WriteEventLog(1, EventLogText(component, current));
}

void LogSavedError(ErrorComponent &component) { LogError(component, true, ErrorInfo()); }

} // namespace Kelo
