#pragma once

#include <string>

namespace Sorvane {

class Progress;
class Project;

// A source file reformatted into a copy in a run's own temporary folder, for
// a run that reads the result and leaves the source as it is: the listing
// that formats first, and the formatted preview. The folder is the run's
// alone, so no clean-up of another run looks into it; the copy goes with the
// object, however the run ends.
class FormattedCopy {
public:
    FormattedCopy(Project &project, const std::string &source, const std::string &folder,
                  Progress &progress);
    ~FormattedCopy();
    FormattedCopy(const FormattedCopy &) = delete;
    FormattedCopy &operator=(const FormattedCopy &) = delete;

    const std::string &Path() const { return mPath; }

private:
    std::string mPath;
};

} // namespace Sorvane
