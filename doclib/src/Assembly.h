#pragma once

#include <string_view>

#include "OutputKelo/Enums.h"
#include "Variant.h"

namespace OutputKelo::Impl {

class Document;

// Everything the output file holds ahead of the body: the document group's
// opening, the default font and the header tables.
void EmitFileHead(Document &document);
// The header tables, written into the output file ahead of the body.
void EmitFontTable(Document &document);
void EmitColorTable(Document &document);
// Every table that follows the colour table, in order.
void EmitTablesAfterColors(Document &document);
std::string_view FontFamilyWord(okFontFamily family);

} // namespace OutputKelo::Impl
