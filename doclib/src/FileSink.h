#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "RtfWriter.h"

namespace OutputKelo::Impl {

// Lines written to a file as single bytes, each ended by CR LF. A failed write
// raises the run-time error for the system's complaint, and so does every later
// call, so a file that lost some of its text is never taken as whole. The file
// is closed when the sink goes.
class FileSink : public OutputSink {
public:
    // Opens the file for writing, creating or emptying it.
    explicit FileSink(std::string path);
    ~FileSink() override;
    FileSink(const FileSink &) = delete;
    FileSink &operator=(const FileSink &) = delete;

    void WriteLine(std::string_view line) override;
    // Bytes as they are.
    void WriteRaw(std::string_view bytes);
    // Writes what is buffered and closes the file; a failure raises.
    void Close();

    const std::string &Path() const { return mPath; }

private:
    [[noreturn]] void Fail(int code);

    std::string mPath;
    std::FILE *mFile = nullptr;
    int mFailure = 0;
};

} // namespace OutputKelo::Impl
