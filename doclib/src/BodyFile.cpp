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
    std::remove(mPath.c_str());
}

} // namespace OutputKelo::Impl
