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
    WriterState &state = document.State();
    // A header added after body paragraphs stands between them, not inside
    // the last one: that paragraph ends here and its properties go before the
    // group opens. A reader that meets a header while a framed paragraph's
    // properties hold loses the headers and footers of the sections after it.
    if (!state.AtContainerStart) {
        w.EmitControlWord("par");
        w.EmitControlWord("pard");
        state.AtContainerStart = true;
    }
    w.OpenGroup();
    w.EmitControlWord(HeaderKindWord(header.HeaderKind()));
    state.EnterContainer();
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
