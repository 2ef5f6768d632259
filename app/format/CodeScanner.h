#pragma once

#include <cstddef>
#include <string_view>

#include "CodePage.h"

// The one reading of Visual Basic's lexical rules that the reader, the
// classifier, the line rewrites and the passes share: where string literals,
// date literals, bracketed names, comments and line continuations begin and
// end. Text is bytes in the system's code page, read as its characters: in a
// double-byte code page a lead byte and its trail byte are one character,
// which no scan takes apart or reads as two.
namespace Sorvane {

// Where the character before pos begins (pos begins a character).
inline std::size_t CharacterBefore(std::string_view text, std::size_t pos) {
    return Kelo::SystemCodePageBytes().CharacterBefore(text, pos);
}
// Whether the character at pos may stand inside a name: a letter, a digit
// or "_"; under a double-byte code page every character beyond ASCII is a
// letter.
bool IsNameCharacterAt(std::string_view text, std::size_t pos);
// Whether the character before pos may stand inside a name; false at 0.
bool IsNameCharacterBefore(std::string_view text, std::size_t pos);
// Just after the run of name characters that starts at pos.
std::size_t NameEnd(std::string_view text, std::size_t pos);
// Where the run of name characters that ends at end begins.
std::size_t NameStart(std::string_view text, std::size_t end);

// A literal or a bracketed name, from the character that opens it.
struct Literal {
    enum Type { None, String, Date, Name };
    Type Kind = None;
    // Just after its closing character; the end of the text when it is not
    // closed; where it would open when there is none.
    std::size_t End = 0;
    bool Closed = false;
};

// The string literal or date literal that opens at pos. Inside a string
// literal "" stands for one quote. A "#" opens a date literal only where it
// cannot be a type character (not right after a name) and a date or time
// follows up to the next "#".
Literal LiteralAt(std::string_view text, std::size_t pos);
// The bracketed name that opens at pos, a "[" where a name may begin (at the
// start of the text, or after a blank, an operator, "(", ",", ".", "!", ":"
// or ";"): up to its "]" or the end of the text. Anywhere else a "[" is a
// character of code.
Literal BracketedNameAt(std::string_view text, std::size_t pos);

// Walks code one step at a time: a string literal, a date literal and a
// bracketed name are one step each; any other character is a step of its
// own, one character long (two bytes for a double-byte character). Every
// loop over code walks with it, so what hides a ":", a "'", a "," or a blank
// from the code around it is decided in one place. A name in brackets is
// one name wherever it stands, in a declaration or in a use.
class CodeCursor {
public:
    explicit CodeCursor(std::string_view text, std::size_t pos = 0);

    bool AtEnd() const { return mPos >= mText.size(); }
    std::size_t Pos() const { return mPos; }
    // Just after this step.
    std::size_t End() const { return mStep.End; }
    // The literal or name of this step; Kind None for a character of code.
    const Literal &Step() const { return mStep; }
    bool InCode() const { return mStep.Kind == Literal::None; }
    char Char() const { return mText[mPos]; }

    void Next() { MoveTo(mStep.End); }
    // Goes on from pos, which the caller has read up to.
    void MoveTo(std::size_t pos);

private:
    std::string_view mText;
    const Kelo::CodePageBytes &mBytes;
    std::size_t mPos = 0;
    Literal mStep;
};

// True when the text between two "#" marks is a date or time literal as the
// language writes it: "1/2/2000", "2000-01-02", "10:30:00 AM", "1/2/2000 10:30",
// "Jan 2, 2000". Decided by the language's grammar alone, never by the locale.
bool IsDateLiteral(std::string_view text);

// The keyword Rem at pos, as the start of a comment: followed by a blank, a
// tab or the end of the text.
bool IsRemAt(std::string_view text, std::size_t pos);
// Where the continuation mark " _" that ends the text (blanks may follow it)
// begins, or 0 for a text that is only "_"; npos when the text does not go on
// on the next line.
std::size_t ContinuationMark(std::string_view text);
// Code whose first character after its blanks is "#": a compiler directive,
// whose text must never change.
bool IsDirective(std::string_view code);

} // namespace Sorvane
