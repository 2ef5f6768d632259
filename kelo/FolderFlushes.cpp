/*
 * Syncs files and folders to the disk, a folder either at once or later with others of its thread.
 * Current is the thread's innermost FolderFlushes, and mOuter links it to the one around it.
 * NameAdded notes a path there, and Flush reopens it by that path. Both routes end in FlushToDisk,
 * where the hook can skip the sync.
 */
#include "FolderFlushes.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "ErrorInfo.h"

namespace Kelo {

namespace {

thread_local FolderFlushes *Current = nullptr;

std::function<bool()> &FlushHook() {
    static std::function<bool()> hook;
    return hook;
}

// Flushes folder; 0, or the system's error.
int FlushFolder(const std::string &folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // errno is taken before close, which may overwrite it.
    const int failure = FlushToDisk(fd) == 0 ? 0 : errno;
    ::close(fd);
    return failure;
}

} // namespace

int FlushToDisk(int fd) {
    if (FlushHook() && !FlushHook()())
        return 0;
    return ::fsync(fd);
}

void SetFlushHook(std::function<bool()> hook) { FlushHook() = std::move(hook); }

FolderFlushes::FolderFlushes() : mOuter(Current) { Current = this; }

FolderFlushes::~FolderFlushes() {
    // Nested objects must end in reverse order of creation, or Current points at the wrong one.
    Current = mOuter;
    for (const std::string &folder : mFolders)
        FlushFolder(folder);
}

void FolderFlushes::Flush() {
    while (!mFolders.empty()) {
        if (const int failure = FlushFolder(mFolders.back()); failure != 0)
            throw ErrnoError(failure, mFolders.back());
        // Dropped only once flushed: a folder that failed stays noted for the next Flush or the
        // destructor.
        mFolders.pop_back();
    }
}

void FolderFlushes::NameAdded(const std::string &folder, int fd) {
    if (!Current) {
        FlushToDisk(fd);
        return;
    }
    if (std::find(Current->mFolders.begin(), Current->mFolders.end(), folder) ==
        Current->mFolders.end())
        Current->mFolders.push_back(folder);
}

bool FolderFlushes::FirstInRun(const std::string &folder) {
    return !Current || Current->mSeen.insert(folder).second;
}

} // namespace Kelo
