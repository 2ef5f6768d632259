#pragma once

#include <string>

namespace Sorvane {

// A folder of a run's own in the TEMP folder, created exclusively
// ("~svk<n>.tmp") and removed with everything in it when the object goes:
// the reformatted copies of a print run or a preview and the document's body
// file never outlive the run, however it ends.
class RunTempFolder {
public:
    RunTempFolder();
    ~RunTempFolder();
    RunTempFolder(const RunTempFolder &) = delete;
    RunTempFolder &operator=(const RunTempFolder &) = delete;

    const std::string &Path() const { return mPath; }

private:
    std::string mPath;
};

} // namespace Sorvane
