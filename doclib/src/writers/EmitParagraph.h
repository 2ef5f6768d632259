#pragma once

#include <string_view>

#include "OutputKelo/Enums.h"

namespace OutputKelo::Impl {

class Background;
class Document;
class Frame;
class Paragraph;
class ParagraphBorder;
class ParagraphBorders;
class ParagraphFormat;
class TabStops;

// The start of a paragraph: the mark that closes the previous one, the reset,
// then its borders, shading, base character format, paragraph format and tab
// stops.
void EmitParagraph(Document &document, const Paragraph &paragraph);
// What follows "pard": the frame given, the style, borders, shading, base
// character format, paragraph format, tab stops and list number.
void EmitParagraphProperties(Document &document, const Paragraph &paragraph, const Frame &frame);
// Every side that exists and has a style, in the order of the sides.
void EmitParagraphBorders(Document &document, const ParagraphBorders &borders);
void EmitParagraphBorder(Document &document, const ParagraphBorder &border);
// The settings that are not the default, and those a reader would take
// otherwise from inherited (the style a paragraph or style builds on).
void EmitParagraphFormat(Document &document, const ParagraphFormat &format,
                         const ParagraphFormat *inherited = nullptr);
// The stops in the order they were added; a bar stop has its position only.
void EmitTabStops(Document &document, const TabStops &stops);
// The RTF word of a border style; empty for okBSNone and for any value outside
// the enumeration. Every border writer of the library uses it.
std::string_view BorderStyleWord(okBorderStyle value);
// The words of a border style, through the one table above. The shadow style
// is a single line with a shadow: readers draw no border for the shadow word
// alone.
void EmitBorderStyle(Document &document, okBorderStyle value);

} // namespace OutputKelo::Impl
