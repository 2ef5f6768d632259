#include "print/SourceLineReader.h"

#include "ErrorInfo.h"
#include "Paths.h"

namespace Sorvane {

SourceLineReader::SourceLineReader(const std::string &path) {
    if (!Kelo::FileExists(path))
        Kelo::RaiseRuntimeError(Kelo::errFileNotFound);
    mIn.open(path, std::ios::binary);
    if (!mIn)
        Kelo::RaiseRuntimeError(Kelo::errPermissionDenied);
}

bool SourceLineReader::ReadLine(std::string &line) {
    line.clear();
    std::streambuf *buffer = mIn.rdbuf();
    using Traits = std::char_traits<char>;
    int c = buffer->sbumpc();
    if (c == Traits::eof())
        return false;
    while (c != Traits::eof()) {
        if (c == '\n')
            return true;
        if (c == '\r') {
            if (buffer->sgetc() == '\n')
                buffer->sbumpc();
            return true;
        }
        line += static_cast<char>(c);
        c = buffer->sbumpc();
    }
    if (mIn.bad())
        Kelo::RaiseRuntimeError(Kelo::errPathAccess);
    return true;
}

} // namespace Sorvane
