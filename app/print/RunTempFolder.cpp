#include "print/RunTempFolder.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

#include "ErrorInfo.h"
#include "Paths.h"

namespace Sorvane {

RunTempFolder::RunTempFolder() {
    mPath = Kelo::FirstFreeName({}, Kelo::TempFilePrefix, ".tmp", [](const std::string &name) {
        if (::mkdir(name.c_str(), 0700) == 0)
            return true;
        if (errno != EEXIST)
            throw Kelo::ErrnoError(errno, name);
        return false;
    });
}

RunTempFolder::~RunTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

} // namespace Sorvane
