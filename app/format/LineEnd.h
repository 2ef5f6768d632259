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
