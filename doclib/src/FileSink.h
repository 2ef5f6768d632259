#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "RtfWriter.h"

namespace OutputKelo::Impl {

// Lines written to a file as single bytes, each ended by CR LF, through a
// buffer of its own. A write the system refuses (a full disk) loses nothing:
// what it could not take stays in memory, and CatchUp writes it once there is
// room, so the file never misses a byte in its middle. The file stays open,
// for reading back, until the sink goes; whatever its name does meanwhile
// (its folder removed or renamed), the text stays reachable.
class FileSink : public OutputSink {
public:
    // Takes the file open as fd, for reading and writing, named path.
    FileSink(std::string path, int fd);
    ~FileSink() override;
    FileSink(const FileSink &) = delete;
    FileSink &operator=(const FileSink &) = delete;

    void WriteLine(std::string_view line) override;
    // Writes what an earlier write could not put in the file, when there is
    // any; raises the system's error, keeping it all, while the file still
    // cannot take it.
    void CatchUp();
    // Writes everything buffered; raises as CatchUp does.
    void Flush();
    // Whether an earlier write left text in memory that the file refused.
    bool HoldsBack() const { return mFailure != 0; }
    // Every byte written so far, in order, in pieces of any size: what the
    // file holds, read through the descriptor, then what it has not taken
    // yet. A read that fails raises the system's error naming the file.
    void ReadBack(const std::function<void(std::string_view)> &each) const;

    const std::string &Path() const { return mPath; }
    // The open file, and how many bytes of it are written.
    int Descriptor() const { return mFd; }
    off_t Size() const { return mWritten; }

private:
    // Writes the buffer as far as the file takes it; false when it refused.
    bool WriteBuffer();

    std::string mPath;
    int mFd = -1;
    std::string mBuffer;
    off_t mWritten = 0;
    int mFailure = 0;
};

} // namespace OutputKelo::Impl
