#include "BodyFile.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include "ErrorInfo.h"
#include "LibraryErrors.h"
#include "Paths.h"

namespace OutputKelo::Impl {

BodyFile::BodyFile(const std::string &folder) {
    int fd = -1;
    mPath = FromSharedRoutines([&] {
        return Kelo::FirstFreeName(folder, TempFilePrefix, ".tmp", [&](const std::string &name) {
            const int made = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (made < 0) {
                if (errno == EEXIST)
                    return false;
                // The folder and why it takes no file: the temporary name
                // means nothing to the user.
                throw Kelo::ErrnoError(errno, Kelo::GetFolder(name));
            }
            Kelo::InUseLock lock(made);
            // Another document's clean-up that found the name in the moment
            // before the lock has it, or has removed it: the next name.
            if (lock.Refused() || ::fstat(made, &mIdentity) != 0 || mIdentity.st_nlink == 0) {
                ::close(made);
                return false;
            }
            fd = made;
            mInUse = std::move(lock);
            return true;
        });
    });
    mSink = std::make_unique<FileSink>(mPath, fd);
}

BodyFile::~BodyFile() = default;

void BodyFile::CatchUp() {
    if (mSink)
        mSink->CatchUp();
}

void BodyFile::Flush() {
    if (mSink)
        mSink->Flush();
}

void BodyFile::Remove() {
    if (!mSink)
        return;
    struct stat named {};
    if (::stat(mPath.c_str(), &named) == 0 && named.st_dev == mIdentity.st_dev &&
        named.st_ino == mIdentity.st_ino)
        std::remove(mPath.c_str());
    mSink.reset();
    mInUse.Release();
}

void BodyFile::RemoveLeftFiles(const std::string &folder) {
    // A file changed from now on is one being made this moment, not one left.
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    Kelo::RemoveStaleTempFiles(folder, now, TempFilePrefix);
}

} // namespace OutputKelo::Impl
