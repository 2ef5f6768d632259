#pragma once

#include <memory>
#include <string>
#include <sys/stat.h>

#include "FileReplacement.h"
#include "FileSink.h"

namespace OutputKelo::Impl {

// The first part of the name of every temporary file of the library.
inline constexpr const char *TempFilePrefix = "~ok";

// A temporary file of the library: "~ok<n>.tmp" in the folder given, that
// receives the streamed body, or lines held back beyond what memory keeps.
// It is created exclusively and marked in use (a lock on it) for as long as
// it is held, so that a document started later tells it from one that a
// killed program left (RemoveLeftFiles). It is held open from its creation
// until Remove, and read back through that descriptor, so a folder removed or
// renamed meanwhile loses none of it. Remove deletes the name only while it
// still names this file: another document may have taken the name in a
// folder made anew.
class BodyFile {
public:
    explicit BodyFile(const std::string &folder);
    ~BodyFile();
    BodyFile(const BodyFile &) = delete;
    BodyFile &operator=(const BodyFile &) = delete;

    const std::string &Path() const { return mPath; }
    // The sink while the file is held; nullptr once it is removed.
    FileSink *Sink() const { return mSink.get(); }
    // Writes what the file refused earlier, if anything; raises the system's
    // error, naming the file and keeping it all, while the file still refuses.
    void CatchUp();
    // Writes everything buffered, to read the file back; raises as CatchUp.
    void Flush();
    // Whether an earlier write left text in memory that the file refused.
    bool HoldsBack() const { return mSink && mSink->HoldsBack(); }
    // Closes the file and deletes its name, once.
    void Remove();

    // Removes from folder the files of the library's naming that no live
    // document marks in use: those a killed program left. Files in use,
    // other names, links and folders stay.
    static void RemoveLeftFiles(const std::string &folder);

private:
    std::string mPath;
    std::unique_ptr<FileSink> mSink;
    struct stat mIdentity {};
    Kelo::InUseLock mInUse;
};

} // namespace OutputKelo::Impl
