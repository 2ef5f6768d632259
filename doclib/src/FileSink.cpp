#include "FileSink.h"

#include <cerrno>

#include "LibraryErrors.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;

} // namespace

FileSink::FileSink(std::string path) : mPath(std::move(path)) {
    mFile = std::fopen(mPath.c_str(), "wb");
    if (!mFile)
        RaiseFileError(errno, mPath);
    std::setvbuf(mFile, nullptr, _IOFBF, BufferSize);
}

FileSink::~FileSink() {
    if (mFile)
        std::fclose(mFile);
}

void FileSink::WriteLine(std::string_view line) {
    WriteRaw(line);
    WriteRaw("\r\n");
}

void FileSink::Fail(int code) {
    mFailure = code ? code : EIO;
    RaiseFileError(mFailure, mPath);
}

void FileSink::WriteRaw(std::string_view bytes) {
    if (mFailure)
        RaiseFileError(mFailure, mPath);
    if (!mFile)
        RaiseFileError(EBADF, mPath);
    if (bytes.empty())
        return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), mFile) != bytes.size())
        Fail(errno);
}

void FileSink::Close() {
    if (mFailure)
        RaiseFileError(mFailure, mPath);
    if (!mFile)
        return;
    std::FILE *file = mFile;
    mFile = nullptr;
    errno = 0;
    bool failed = std::fflush(file) != 0 || std::ferror(file) != 0;
    int code = errno;
    if (std::fclose(file) != 0 && !failed) {
        failed = true;
        code = errno;
    }
    if (failed)
        Fail(code);
}

} // namespace OutputKelo::Impl
