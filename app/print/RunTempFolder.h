#pragma once

#include <string>

namespace Sorvane {

// A folder of a run's own in the TEMP folder, created exclusively
// ("~svk<n>.tmp") and removed with everything in it when the object goes:
// the reformatted copies of a print run or a preview and the document's body
// file never outlive the run, however it ends.
//
// Each such folder holds a marker file ("~svk.run") that this program keeps
// locked for as long as the folder is in use: that is how a later start
// tells the folders an earlier run left behind from those of a program that
// still runs, and both from anything else in TEMP.
class RunTempFolder {
public:
    RunTempFolder();
    ~RunTempFolder();
    RunTempFolder(const RunTempFolder &) = delete;
    RunTempFolder &operator=(const RunTempFolder &) = delete;

    const std::string &Path() const { return mPath; }

    // Removes everything in the folder but the file named (a listing handed
    // to the viewer, which reads it after the run); the folder and that file
    // stay, still marked in use, until RemoveKeptFolders.
    void KeepOnly(const std::string &file);

    // Removes the folders KeepOnly kept: when the program ends, no viewer
    // started from it needs them any more. Also done at exit by itself.
    static void RemoveKeptFolders();

    // Removes the run folders that earlier runs of this program left in the
    // TEMP folder and that no running program still uses; anything else there
    // stays: what does not carry the marker, what another user owns, links.
    static void RemoveLeftFolders();

private:
    std::string mPath;
    // The marker's open, locked file while this object holds the folder.
    int mMarker = -1;
};

} // namespace Sorvane
