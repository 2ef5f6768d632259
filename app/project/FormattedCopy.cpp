#include "project/FormattedCopy.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "Paths.h"
#include "project/Project.h"

namespace Sorvane {

FormattedCopy::FormattedCopy(Project &project, const std::string &source, const std::string &folder,
                             Progress &progress)
    : mPath(Kelo::CreateTempFile(folder, Kelo::TempFilePrefix)) {
    try {
        project.RunFormat(source, mPath, progress);
    } catch (...) {
        std::remove(mPath.c_str());
        throw;
    }
    if (const int fd = ::open(mPath.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        mInUse = Kelo::InUseLock(fd);
        ::close(fd);
    }
}

FormattedCopy::~FormattedCopy() { std::remove(mPath.c_str()); }

} // namespace Sorvane
