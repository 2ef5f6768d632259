#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Sorvane {

// How a physical line ends in its file, held in one byte: the number of CRs
// times two, plus one for an LF. CR LF, LF and a lone CR are the usual ends;
// CRs standing before a CR LF (what converting a file's line ends twice
// leaves) belong to that one line end and make no lines of their own.
// NoLineEnd is no end of the line's own: it is written as the file's usual one.
using LineEnd = std::uint8_t;

inline constexpr LineEnd NoLineEnd = 0;
inline constexpr LineEnd LfEnd = 1;
inline constexpr LineEnd CrEnd = 2;
inline constexpr LineEnd CrLfEnd = 3;
// The most CRs one line end holds; more of them before an LF end lines of
// their own.
inline constexpr std::size_t MaxLineEndCrs = 127;

// Of a run of crs CRs, followed by an LF when lf, the CRs that end lines of
// their own, each as a lone CR: those before the last MaxLineEndCrs of the
// run when it ends in the LF, every one when it does not. They come first;
// the rest of the run belongs to the one line end of the LF.
inline std::size_t LoneCrs(std::size_t crs, bool lf) {
    if (!lf)
        return crs;
    return crs > MaxLineEndCrs ? crs - MaxLineEndCrs : 0;
}

inline LineEnd MakeLineEnd(std::size_t crs, bool lf) {
    return static_cast<LineEnd>(crs * 2 + (lf ? 1 : 0));
}

// Appends the bytes of end, or those of usual for NoLineEnd.
inline void AppendLineEnd(std::string &out, LineEnd end, LineEnd usual) {
    if (end == NoLineEnd)
        end = usual;
    out.append(static_cast<std::size_t>(end / 2), '\r');
    if (end % 2 != 0)
        out += '\n';
}

// What a source file's text holds besides its lines: a UTF-8 mark before the
// first of them, and the end that most of them have, which the lines the
// formatter makes get as well.
struct SourceForm {
    bool Utf8Mark = false;
    LineEnd Usual = CrLfEnd;
};

} // namespace Sorvane
