#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ErrorInfo.h"
#include "OutputKelo/Errors.h"

namespace OutputKelo::Impl {

// The library's own side of the error scheme: its message table (101 to 115),
// product name, help file and kept error.
Kelo::ErrorComponent &LibraryComponent();

// Raises one of the library's errors; the first text argument fills "%1".
[[noreturn]] void RaiseLibraryError(okErrCode code, const std::vector<Kelo::Variant> &args = {});
// Raises a standard run-time error (5, 6, 9, 457, ...) from the library.
[[noreturn]] void RaiseLibraryRuntimeError(std::int32_t number);
// Raises the run-time error for a failed system call on a file.
[[noreturn]] void RaiseFileError(int code, const std::string &path);

// Runs a call into the shared routines; an error it raises leaves the library
// as the library's own (its source is the library).
template <class F> decltype(auto) FromSharedRoutines(F &&call) {
    try {
        return call();
    } catch (Kelo::ErrorInfo &error) {
        error.Source = LibraryComponent().ProductName;
        throw;
    }
}

} // namespace OutputKelo::Impl
