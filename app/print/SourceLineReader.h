#pragma once

#include <fstream>
#include <string>

namespace Sorvane {

// Reads a source file one line at a time, as bytes, so that only the current
// line is held however long the file. CR LF, a lone LF and a lone CR each end
// a line; a final line end adds no empty line.
class SourceLineReader {
public:
    // Raises "File not found" (53) when the file cannot be opened.
    explicit SourceLineReader(const std::string &path);
    // The next line without its end; false at the end of the file.
    bool ReadLine(std::string &line);

private:
    std::ifstream mIn;
};

} // namespace Sorvane
