#include "print/RunTempFolder.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <vector>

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
    if (!mKept)
        std::filesystem::remove_all(mPath, ec);
}

void RunTempFolder::KeepOnly(const std::string &file) {
    std::error_code ec;
    std::vector<std::filesystem::path> others;
    for (const auto &entry : std::filesystem::directory_iterator(mPath, ec))
        if (entry.path() != std::filesystem::path(file))
            others.push_back(entry.path());
    for (const std::filesystem::path &other : others)
        std::filesystem::remove_all(other, ec);
    mKept = true;
}

} // namespace Sorvane
