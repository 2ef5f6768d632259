#pragma once

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>

namespace Sorvane {

// Reads a source file one line at a time, as bytes, so that only the current
// line is held however long the file. CR LF, a lone LF and a lone CR each end
// a line, and so do CRs before a CR LF together with it; a final line end adds
// no empty line. A UTF-8 mark before the first line is passed over.
class SourceLineReader {
public:
    // Raises "File not found" (53) when the file cannot be opened,
    // errNotModule, saying the file is over the size limit, for a file larger
    // than MaxFileSize, errUtf16Source for UTF-16 text and errNulSource for
    // bytes holding a NUL anywhere: a file that is no module text is refused
    // before its first line. ReadLine raises errNulSource at a NUL written
    // since.
    explicit SourceLineReader(const std::string &path);
    // The next line without its end; false at the end of the file.
    bool ReadLine(std::string &line);

private:
    // Whether any byte of the file is a NUL, read from its start; the stream
    // is left where the search ended.
    bool HoldsNul();
    // Makes sure unread bytes are at hand; false at the end of the file.
    bool Fill();
    // The next byte, or EOF; Bump takes it, Peek leaves it.
    int Bump() { return Fill() ? static_cast<unsigned char>(mBlock[mAt++]) : EOF; }
    int Peek() { return Fill() ? static_cast<unsigned char>(mBlock[mAt]) : EOF; }

    std::string mPath;
    std::ifstream mIn;
    // The file is read a block at a time; mAt is where the unread part of
    // the block begins.
    std::string mBlock;
    std::size_t mAt = 0;
    // Empty lines read past, ended by lone CRs, still to be handed out.
    std::size_t mEmptyLines = 0;
};

} // namespace Sorvane
