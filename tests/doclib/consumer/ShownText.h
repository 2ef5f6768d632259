#pragma once

#include <string>
#include <vector>

// What each reader must show for a piece of text a client added: the text
// the library is documented to write for it, as the reader renders that,
// with only the reader's own named limits allowed.
namespace ShownText {

// The text a document holds for plain text a client added: a tab stays a
// tab; CR LF, with one blank after it, and a lone CR or LF are one line
// break ("\n"); everything else stands as it is.
std::string LibraryText(const std::string &clientText);

// The text without its last character.
std::string WithoutLastCharacter(std::string text);

enum class Reader { Office, Pandoc, Unrtf };

// What, besides its text, changes how a reader shows a piece.
struct Circumstances {
    // Written right after the raw text "\u8364?" in the same run.
    bool AfterUnicodeEscape = false;
    // Its run or paragraph may be set in all capitals.
    bool MayBeCapitals = false;
    // In the text of an ellipse or a line.
    bool InDrawnShape = false;
    // In a document with a list level in superscript, and not in the text
    // of a note itself (a shape's text in a note is not the note's).
    bool WidenedBlanks = false;
};

// A piece of what a reader shows: text as it stands, or a mark of the
// reader's that stands for something of varying length.
struct Piece {
    enum class Kind {
        Text,
        // pandoc's blanks: one to Blanks of them, or none at the end of a
        // line.
        BlankOrLineEnd,
        // unrtf's tab: blanks (one to Blanks of them), then a line end.
        UnrtfTab,
    } Type = Kind::Text;
    std::string Text;
    int Blanks = 0;
};
using Pattern = std::vector<Piece>;

// The ways reader may show libraryText: one of them must be found.
std::vector<Pattern> ShownBy(Reader reader, const std::string &libraryText,
                             const Circumstances &circumstances);

// Whether readerText holds one of the ways.
bool Finds(const std::string &readerText, const std::vector<Pattern> &ways);

} // namespace ShownText
