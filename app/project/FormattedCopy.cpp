/*
 * Makes a temporary file, has the project format the source into it, and deletes it with the
 * object.
 */
#include "project/FormattedCopy.h"

#include <cstdio>

#include "Paths.h"
#include "project/Project.h"

namespace Sorvane {

FormattedCopy::FormattedCopy(Project &project, const std::string &source, const std::string &folder,
                             Progress &progress)
    : mPath(Kelo::CreateTempFile(folder, Kelo::TempFilePrefix)) {
    // The destructor does not run when a constructor throws.
    try {
        project.RunFormat(source, mPath, progress);
    } catch (...) {
        std::remove(mPath.c_str());
        throw;
    }
}

FormattedCopy::~FormattedCopy() { std::remove(mPath.c_str()); }

} // namespace Sorvane
