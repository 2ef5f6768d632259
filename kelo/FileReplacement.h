#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "Paths.h"

namespace Kelo {

// Tells every run's RemoveStaleTempFiles, in this process or another, that a
// temporary file is in use, for as long as the object lives: a shared lock on
// the file's data, so on every name the file has. A run that was killed
// leaves no lock, and its files become stale.
class InUseLock {
public:
    InUseLock() = default;
    // Locks the file open as fd, on a descriptor of its own: fd may be closed
    // before the lock ends.
    explicit InUseLock(int fd);
    ~InUseLock();
    InUseLock(InUseLock &&other) noexcept;
    InUseLock &operator=(InUseLock &&other) noexcept;
    InUseLock(const InUseLock &) = delete;
    InUseLock &operator=(const InUseLock &) = delete;

    // Ends the lock now.
    void Release();

private:
    int mFd = -1;
};

// The one way a whole file is written: the new text goes to a temporary file
// created exclusively beside the file it replaces, is flushed to the disk with
// the old file's mode (and owner, where the system allows it), and only then
// takes the old file's name; the folder is flushed last. Until Commit the
// target is untouched, and a replacement that is dropped or fails removes its
// temporary file, so a reader only ever sees the whole old file or the whole
// new one.
//
// A target that is a symbolic link is written through: the file it points at
// is replaced, the link stays.
//
//   FileReplacement out(path);
//   out.Write(header);
//   while (...) out.Write(block);   // written in blocks, never held whole
//   out.Commit();
class FileReplacement {
public:
    // Creates the temporary file "<prefix><n>.tmp" in the real target's
    // folder. A folder that cannot take it raises the system's error.
    explicit FileReplacement(const std::string &target, const std::string &prefix = TempFilePrefix);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Appends bytes to the new text.
    void Write(std::string_view bytes);
    // The new file takes the mode and owner of this file rather than the
    // target's (a copy that goes in under another name).
    void ModeFrom(const std::string &path);
    // Puts the new text in the target's place. Once only; after a failure the
    // target is as it was and the temporary file is gone.
    void Commit();

    // The file that is replaced, links followed.
    const std::string &Target() const { return mTarget; }
    const std::string &TempName() const { return mTempName; }

private:
    void Flush();
    void WriteThrough(std::string_view bytes);
    void Close();
    void Abandon();

    std::string mTarget;
    std::string mTempName;
    std::string mModeFrom;
    std::string mBuffer;
    int mFd = -1;
    // Held from the temporary file's creation until it has the target's name
    // or is removed.
    InUseLock mInUse;
};

// The whole of bytes as the new content of path, through a FileReplacement.
void ReplaceFile(const std::string &path, std::string_view bytes,
                 const std::string &prefix = TempFilePrefix);

// Removes what runs that were stopped midway left in folder: files named
// "<prefix><n>.tmp" last changed before since and open in no replacement
// (a live one holds a lock on its file). Files of any other name, links and
// folders stay.
void RemoveStaleTempFiles(const std::string &folder, const struct timespec &since,
                          const std::string &prefix = TempFilePrefix);

// For tests only: called right after every step that changes a file or a
// folder on the way to a replaced file (creating, writing, syncing, linking,
// renaming), so that a test can stop the process between any two of them.
void SetFileOperationHook(std::function<void()> hook);
// Reports one such step to the hook.
void FileOperationDone();

} // namespace Kelo
