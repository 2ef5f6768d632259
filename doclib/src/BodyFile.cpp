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
}

BodyFile::~BodyFile() = default;

void BodyFile::Close() {
    if (!mSink)
        return;
    mSink->Close();
    mSink.reset();
}

void BodyFile::Remove() {
    mSink.reset();
    // Once only: the name may serve another document's body afterwards.
    if (!mRemoved)
        std::remove(mPath.c_str());
    mRemoved = true;
}

} // namespace OutputKelo::Impl
