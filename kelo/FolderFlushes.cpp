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

} // namespace

int FlushToDisk(int fd) {
    if (FlushHook() && !FlushHook()())
        return 0;
    return ::fsync(fd);
}

void SetFlushHook(std::function<bool()> hook) { FlushHook() = std::move(hook); }

FolderFlushes::FolderFlushes() : mOuter(Current) { Current = this; }

FolderFlushes::~FolderFlushes() {
    Current = mOuter;
    for (const std::string &folder : mFolders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            FlushToDisk(fd);
            ::close(fd);
        }
    }
}

void FolderFlushes::Flush() {
    while (!mFolders.empty()) {
        const std::string folder = mFolders.back();
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int result = fd >= 0 ? FlushToDisk(fd) : -1;
        const int failure = errno;
        if (fd >= 0)
            ::close(fd);
        if (result != 0)
            throw ErrnoError(failure, folder);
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

} // namespace Kelo
