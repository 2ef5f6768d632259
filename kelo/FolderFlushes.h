#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Kelo {

// The folders a run has put new names in and has yet to flush to the disk.
// While one lives in a thread, every file replacement of that thread leaves
// its folder's flush to it, and Flush then flushes each folder once, after
// the run's last replacement there: a run over many files of one folder
// flushes it once rather than once a file. Each new file is still flushed
// before its name points at it, so after a crash each file is its old or
// its new text. Without one, a replacement flushes its folder at once.
//
//   FolderFlushes flushes;
//   for (...) ReplaceFile(...);
//   flushes.Flush();                // before the run reports success
class FolderFlushes {
public:
    FolderFlushes();
    // Flushes what is left, quietly: a run that failed has its error already.
    ~FolderFlushes();
    FolderFlushes(const FolderFlushes &) = delete;
    FolderFlushes &operator=(const FolderFlushes &) = delete;

    // Flushes every folder noted since the last Flush, once each; a folder
    // that cannot be flushed raises the system's error naming it.
    void Flush();

    // A new name went into folder, open as fd: flushed now, or noted for the
    // thread's innermost FolderFlushes.
    static void NameAdded(const std::string &folder, int fd);

    // True the first time the thread's innermost FolderFlushes, which lives
    // as long as the run, is asked about folder, and always without one:
    // what a run does once in each folder (clearing what stopped runs left
    // there) it does when this is true.
    static bool FirstInRun(const std::string &folder);

private:
    std::vector<std::string> mFolders;
    std::unordered_set<std::string> mSeen;
    FolderFlushes *mOuter = nullptr;
};

// Flushes the file or folder open as fd to the disk; the system's result.
int FlushToDisk(int fd);

// For benchmarks and tests only: called before every flush of a file or a
// folder; a false answer skips the flush (a run measured without them).
void SetFlushHook(std::function<bool()> hook);

} // namespace Kelo
