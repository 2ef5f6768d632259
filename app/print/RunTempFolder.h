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

    // Removes everything in the folder but the file named (a listing handed
    // to the viewer, which reads it after the run); the folder and that file
    // stay.
    void KeepOnly(const std::string &file);

private:
    std::string mPath;
    bool mKept = false;
};

} // namespace Sorvane
