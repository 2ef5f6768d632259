#pragma once

#include <string_view>

#include "OutputKelo/Enums.h"

namespace OutputKelo::Impl {

class Background;
class Document;
class FontFormat;
class Paragraph;
class TextBorder;

// A complete character format: every word that is on, after "\plain" when
// writePlain is set.
void EmitFullCharFormat(Document &document, const FontFormat &format, bool writePlain);
// The words for what format changes against base.
void EmitCharFormatDiff(Document &document, const FontFormat &format, const FontFormat &base);
// The words for what the own format of a run or field changes against its
// paragraph's format, or the document's default where the paragraph has none.
void EmitOwnCharFormat(Document &document, const FontFormat &format, const Paragraph &paragraph);
void EmitTextBorder(Document &document, const TextBorder &border);
// The word of an underline kind; okUnderlineNone has "ulnone".
std::string_view UnderlineWord(okUnderlineStyle value);
// The word of an animation; okTxAnimNone has "animtext0".
std::string_view AnimationWord(okTextAnimation value);

} // namespace OutputKelo::Impl
