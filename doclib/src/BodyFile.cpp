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
        std::string name;
        fd = Kelo::CreateInUseTemp(folder, TempFilePrefix, name, mInUse);
        return name;
    });
    ::fstat(fd, &mIdentity);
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
