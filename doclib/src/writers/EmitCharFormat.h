#pragma once

#include <cstdint>
#include <string_view>

#include "OutputKelo/Enums.h"

namespace OutputKelo::Impl {

class Background;
class Document;
class FontFormat;
class Paragraph;
class TextBorder;
class TextStyle;

// A complete character format: every word that is on, after "\plain" when
// writePlain is set; where a reader would take a switch, an underline or an
// animation from inherited (a style), the word that turns it off too.
void EmitFullCharFormat(Document &document, const FontFormat &format, bool writePlain,
                        const FontFormat *inherited = nullptr);
// The words for what format changes against base.
void EmitCharFormatDiff(Document &document, const FontFormat &format, const FontFormat &base);
// The words for the properties of only (FontProperty bits) that format
// changes against base; with no base, every one of them.
void EmitCharFormatChanges(Document &document, const FontFormat &format, const FontFormat *base,
                           std::uint32_t only);
// The words for what a run or field changes against its paragraph's format:
// its own format where it has one, else what the client gave its text style.
void EmitElementCharFormat(Document &document, const FontFormat *own, const TextStyle *style,
                           const Paragraph &paragraph);
void EmitTextBorder(Document &document, const TextBorder &border);
// The word of an underline kind; okUnderlineNone has "ulnone".
std::string_view UnderlineWord(okUnderlineStyle value);
// The word of an animation; okTxAnimNone has "animtext0".
std::string_view AnimationWord(okTextAnimation value);

} // namespace OutputKelo::Impl
