#pragma once

#include <string_view>

#include "OutputKelo/Enums.h"

namespace OutputKelo::Impl {

class Background;
class Document;
class Paragraph;
class ParagraphFormat;

// The start of a paragraph: the mark that closes the previous one, the reset,
// then its shading, base character format and paragraph format.
void EmitParagraph(Document &document, const Paragraph &paragraph);
void EmitParagraphFormat(Document &document, const ParagraphFormat &format);
// The RTF word of a border style; empty for okBSNone and for any value outside
// the enumeration. Every border writer of the library uses it.
std::string_view BorderStyleWord(okBorderStyle value);
// The words of a border style, through the one table above. The shadow style
// is a single line with a shadow: readers draw no border for the shadow word
// alone.
void EmitBorderStyle(Document &document, okBorderStyle value);

} // namespace OutputKelo::Impl
