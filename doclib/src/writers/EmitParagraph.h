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
void EmitParagraphShading(Document &document, const Background &background);
void EmitParagraphFormat(Document &document, const ParagraphFormat &format);
// The RTF word of a border style; empty for okBSNone and for any value outside
// the enumeration. Every border writer of the library uses it.
std::string_view BorderStyleWord(okBorderStyle value);

} // namespace OutputKelo::Impl
