#include "BodyFile.h"

#include <cstdio>

#include "LibraryErrors.h"
#include "Paths.h"

namespace OutputKelo::Impl {

BodyFile::BodyFile(const std::string &folder)
    : mPath(FromSharedRoutines([&] { return Kelo::CreateTempFile(folder, "~ok", ".tmp"); })) {
    try {
        mSink = std::make_unique<FileSink>(mPath);
    } catch (...) {
        std::remove(mPath.c_str());
        throw;
    }
    ::fstat(mSink->Descriptor(), &mIdentity);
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
}

} // namespace OutputKelo::Impl
