#pragma once

#include <memory>
#include <string>

#include "FileSink.h"

namespace OutputKelo::Impl {

// The temporary file that receives the streamed body: "~ok<n>.tmp" in the
// folder given. The file is closed whatever happens; it is deleted by Remove,
// once its content has reached the output file or the document goes
// without it.
class BodyFile {
public:
    explicit BodyFile(const std::string &folder);
    ~BodyFile();
    BodyFile(const BodyFile &) = delete;
    BodyFile &operator=(const BodyFile &) = delete;

    const std::string &Path() const { return mPath; }
    // The sink while the file is open; nullptr once it is closed.
    FileSink *Sink() const { return mSink.get(); }
    // Writes what is buffered and closes the file (once).
    void Close();
    // Closes and deletes the file, once.
    void Remove();

private:
    std::string mPath;
    std::unique_ptr<FileSink> mSink;
    bool mRemoved = false;
};

} // namespace OutputKelo::Impl
