#pragma once

namespace OutputKelo::Impl {

class Document;

// The document-formatting words, written once at the head of the body, then
// the footnote and endnote settings.
void EmitPrologue(Document &document);
void EmitNoteSettings(Document &document);

} // namespace OutputKelo::Impl
