#pragma once

#include <string_view>

#include "OutputKelo/Enums.h"

namespace OutputKelo::Impl {

class Columns;
class Document;
class PageBorders;
class Section;

// The start of a section: the break before it, its settings, its columns and
// its page borders.
void EmitSection(Document &document, const Section &section);
// The end of a section: a paragraph mark when a table row was written last.
void EndSection(Document &document);
void EmitColumns(Document &document, const Columns &columns);
void EmitPageBorders(Document &document, const PageBorders &borders);
std::string_view SectionBreakWord(okSectionBreak value);

} // namespace OutputKelo::Impl
