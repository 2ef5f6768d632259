#include "writers/EmitNotes.h"

#include <array>

#include "Document.h"
#include "content/Footnote.h"
#include "content/Header.h"
#include "writers/WordTable.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::array<std::string_view, 8> HeaderWords = {
    "header", "footer", "headerl", "headerr", "footerl", "footerr", "headerf", "footerf"};

} // namespace

std::string_view HeaderKindWord(okHeaderKind kind) { return WordOf(HeaderWords, kind, {}); }

void EmitHeader(Document &document, const Header &header) {
    RtfWriter &w = document.Writer();
    w.OpenGroup();
    w.EmitControlWord(HeaderKindWord(header.HeaderKind()));
    document.State().EnterContainer();
}

void EndHeader(Document &document) {
    RtfWriter &w = document.Writer();
    w.EmitControlWord("par");
    w.CloseGroup();
    document.State().LeaveContainer();
}

void EmitFootnote(Document &document, const Footnote &note) {
    RtfWriter &w = document.Writer();
    // A reader tells an endnote by the word right after the destination.
    if (note.IsEndnote())
        w.OpenGroup({"footnote", "ftnalt"});
    else
        w.OpenGroup({"footnote"});
    document.State().EnterContainer();
}

void EndFootnote(Document &document) {
    document.Writer().CloseGroup();
    document.State().LeaveContainer();
}

} // namespace OutputKelo::Impl
