/*
 * Builds the not-a-module error for a path, then overwrites its description so the message gives
 * the size limit and the consequence instead.
 */
#include "services/SizeLimit.h"

#include "ErrorInfo.h"
#include "Numbers.h"
#include "services/mdlError.h"

namespace Sorvane {

void RaiseTooLarge(const std::string &path, const std::string &consequence) {
    Kelo::ErrorInfo error = Kelo::MakeError(ProgramErrors(), errNotModule, {path});
    error.Description = "The file " + path + " is larger than the " +
                        Kelo::GroupDigits(MaxFileSize) + "-byte limit; " + consequence + ".";
    throw error;
}

} // namespace Sorvane
