#pragma once

#include <string>

// The text each reader shows of a document, read from its own output as it
// stands: nothing normalised. A paragraph, cell, note or header of a reader
// that keeps them apart is set off from the text around it by Boundary, so
// that no piece of text is found across two of them.
namespace ReaderText {

inline constexpr char Boundary = '\x1E';

// The text of a LibreOffice flat document (fodt): the content of its
// paragraphs and headings, with its own marks for white space read as what
// they stand for (a run of n blanks, a tab, a line break; a soft page break
// is nothing). Notes, cells, frames and drawing objects stand between
// boundaries of their own.
std::string OfficeText(const std::string &fodt);

// The text of pandoc's reading of a document (its JSON tree): each word as
// it stands, a Space as a blank, a LineBreak as a line end; every block
// (a paragraph, a cell's paragraph, a note) between boundaries.
std::string PandocText(const std::string &json);

// unrtf's text output from its body on, in its code page, as UTF-8. It ends
// a paragraph and a line break alike, with a line end, and writes a cell's
// end as a tab; it wraps no line, however long.
std::string UnrtfText(const std::string &output);

void AppendUtf8(std::string &text, char32_t cp);

} // namespace ReaderText
