#pragma once

#include <string>

#include "format/FormatLine.h"

namespace Sorvane {

// Sets the line's statement kind from its first three words and, for a
// declaration or constant, its declaration keyword(s). Labels, header lines and
// lines without code are left alone, as is a kind no rule matches.
void ClassifyLine(FormatLine &line);

// True when the line could be a line label: it starts its physical line, a ":"
// follows it, and its text is a name.
bool IsIdentifier(const FormatLine &line);

// True when the text, blanks aside, is a name a label could have: letters,
// digits and "_", no digit first, and no keyword that stands alone as a
// statement ("Else", "Loop"). At the start of a line such a name before a ":"
// is a label; anywhere else it is a call.
bool IsLabelName(const std::string &text);

} // namespace Sorvane
