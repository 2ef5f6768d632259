#pragma once

#include <string_view>

#include "OutputKelo/Enums.h"

namespace OutputKelo::Impl {

class Document;
class Footnote;
class Header;

// Headers, footers and notes are groups with a flow of paragraphs of their
// own inside the flow that holds them.
void EmitHeader(Document &document, const Header &header);
// The paragraph mark that ends the header's last paragraph, then the group's
// end.
void EndHeader(Document &document);
// The group's word of a header kind.
std::string_view HeaderKindWord(okHeaderKind kind);
// No reference mark: the note's anchor, if any, is the client's content.
void EmitFootnote(Document &document, const Footnote &note);
void EndFootnote(Document &document);

} // namespace OutputKelo::Impl
