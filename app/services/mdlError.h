#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ErrorInfo.h"

// The program's side of the error scheme.
namespace Sorvane {

inline constexpr std::int32_t errNotProject = Kelo::ProgramErrorBase + 101;
inline constexpr std::int32_t errOpenFailed = Kelo::ProgramErrorBase + 102;
inline constexpr std::int32_t errFileMissing = Kelo::ProgramErrorBase + 103;
inline constexpr std::int32_t errNotModule = Kelo::ProgramErrorBase + 104;
inline constexpr std::int32_t errBackupSameName = Kelo::ProgramErrorBase + 105;
inline constexpr std::int32_t errOutputLocked = Kelo::ProgramErrorBase + 106;
inline constexpr std::int32_t errResultTooLarge = Kelo::ProgramErrorBase + 107;
inline constexpr std::int32_t errFileInUse = Kelo::ProgramErrorBase + 108;
inline constexpr std::int32_t errChangedWhileFormatting = Kelo::ProgramErrorBase + 109;
inline constexpr std::int32_t errOwnerNotKept = Kelo::ProgramErrorBase + 110;
inline constexpr std::int32_t errBackupNameFolder = Kelo::ProgramErrorBase + 112;
inline constexpr std::int32_t errUtf16Source = Kelo::ProgramErrorBase + 113;
inline constexpr std::int32_t errReadOnlySource = Kelo::ProgramErrorBase + 114;
inline constexpr std::int32_t errBackupIsSource = Kelo::ProgramErrorBase + 115;
inline constexpr std::int32_t errNulSource = Kelo::ProgramErrorBase + 116;
using Kelo::errCustomText;
using Kelo::errOperationAborted;

// The program's component: message table, product, title, version, help file
// and kept error.
Kelo::ErrorComponent &ProgramErrors();

[[noreturn]] void RaiseError(std::int32_t number, const std::vector<Kelo::Variant> &args = {});
template <class... A> [[noreturn]] void RaiseError(std::int32_t number, const A &...args) {
    RaiseError(number, std::vector<Kelo::Variant>{Kelo::Variant(args)...});
}
[[noreturn]] void RaiseAborted();

// Keep / clean up / raise again (inside a catch block).
void SaveErrorState();
[[noreturn]] void ReRaiseError();
void ClearErrorState();

// The common error display: resets the busy pointer, then logs and shows the
// error, except "no error" and "Operation Aborted". ShowError() reads the error
// being handled (call it inside a catch block).
void ShowError();
void ShowError(const Kelo::ErrorInfo &error);
void LogError(bool skipCurrent);
void LogSavedError();
std::string GetVersionText();

} // namespace Sorvane
