#include "format/FormatLine.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "Text.h"
#include "format/CodeScanner.h"
#include "format/SourceText.h"

// The statement rewrites of a single line: type-declaration characters, the
// variable after Next, and the declaration keywords of module-level
// declarations. None of them may change what the program means: whatever the
// rewrite cannot read with certainty stays as it is.
namespace Sorvane {

namespace {

// The explicit type that a type-declaration character stands for; null for
// any other character.
const char *TypeOfCharacter(char c) {
    switch (c) {
    case '%':
        return " As Integer";
    case '$':
        return " As String";
    case '&':
        return " As Long";
    case '@':
        return " As Currency";
    case '!':
        return " As Single";
    case '#':
        return " As Double";
    default:
        return nullptr;
    }
}

bool HasTypeCharacter(const std::string &text) {
    for (char c : text)
        if (TypeOfCharacter(c))
            return true;
    return false;
}

// Where a statement declares names, which decides what becomes of the type
// characters on them.
enum class Shape {
    // Declares nothing: a name's type character goes.
    Statement,
    // A list of variables or constants: each name declared trades its type
    // character for an As clause; names in expressions lose theirs.
    Declaration,
    // A procedure header, a Declare or an Event: the procedure's own name keeps
    // its type character (it is the return type, and no As clause may stand
    // there), the parameters are declared as in a list.
    Procedure,
    // A shape the rewrite does not know; the line stays as it is.
    Unknown,
};

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> keywords) {
    for (std::string_view keyword : keywords)
        if (Kelo::EqualsNoCase(word, keyword))
            return true;
    return false;
}

// The word that starts at pos (a run of name characters).
std::string_view WordAt(const std::string &text, std::size_t pos) {
    return std::string_view(text).substr(pos, NameEnd(text, pos) - pos);
}

Shape ShapeOf(const FormatLine &line, std::size_t &listStart) {
    listStart = 0;
    switch (line.Kind) {
    case skSub:
    case skFunction:
    case skProperty:
        return Shape::Procedure;
    case skDeclaration:
    case skConst: {
        auto keywords = FindDeclarationKeywords(line.Text, line.Decl);
        if (!keywords)
            return Shape::Unknown;
        listStart = keywords->End;
        std::string_view next = WordAt(line.Text, SkipBlanks(line.Text, listStart));
        return IsOneOf(next, {"Declare", "Event"}) ? Shape::Procedure : Shape::Declaration;
    }
    default: {
        std::size_t first = line.Text.find_first_not_of(' ');
        std::string_view word =
            first == std::string::npos ? std::string_view() : WordAt(line.Text, first);
        if (IsOneOf(word, {"ReDim"})) {
            // ReDim declares an array that nothing declared before: its type
            // character, too, becomes an As clause.
            listStart = first + word.size();
            std::size_t next = SkipBlanks(line.Text, listStart);
            std::string_view preserve = WordAt(line.Text, next);
            if (IsOneOf(preserve, {"Preserve"}))
                listStart = next + preserve.size();
            return Shape::Declaration;
        }
        return IsOneOf(word, {"Declare", "Event"}) ? Shape::Procedure : Shape::Statement;
    }
    }
}

// Words that may stand before a declared name without being it.
bool IsModifier(std::string_view word) {
    return IsOneOf(word, {"ByVal", "ByRef", "Optional", "ParamArray", "WithEvents"});
}

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The position just after the numeric literal that starts at pos ("42",
// "3.14#", "1E-3", "&HFF&", "&O17"), or pos when none starts there. A type
// character that ends a literal is part of it: it gives the literal its type
// and, for "&H" and "&O" literals, its value.
std::size_t NumberEnd(const std::string &text, std::size_t pos) {
    const std::size_t n = text.size();
    std::size_t p = pos;
    if (text[p] == '&' && p + 1 < n && IsOneOf(std::string_view(&text[p + 1], 1), {"H", "O"})) {
        p += 2;
        std::size_t digits = p;
        while (p < n && IsHexDigit(text[p]))
            ++p;
        if (p == digits)
            return pos;
        if (p < n && (text[p] == '&' || text[p] == '%'))
            ++p;
        return p;
    }
    if (!IsDigit(text[p]) && !(text[p] == '.' && p + 1 < n && IsDigit(text[p + 1])))
        return pos;
    while (p < n && IsDigit(text[p]))
        ++p;
    if (p < n && text[p] == '.')
        for (++p; p < n && IsDigit(text[p]);)
            ++p;
    if (p < n && IsOneOf(std::string_view(&text[p], 1), {"E", "D"})) {
        std::size_t q = p + 1;
        if (q < n && (text[q] == '+' || text[q] == '-'))
            ++q;
        if (q < n && IsDigit(text[q]))
            for (p = q; p < n && IsDigit(text[p]);)
                ++p;
    }
    if (p < n && TypeOfCharacter(text[p]))
        ++p;
    return p;
}

// A type character at pos that ends the name before it: a letter, digit, "_"
// or "[" after it means it is an operator, as the "!" of "rs!Name".
bool IsSuffix(const std::string &text, std::size_t pos) {
    if (pos >= text.size() || !TypeOfCharacter(text[pos]))
        return false;
    return pos + 1 >= text.size() || !(IsNameCharacterAt(text, pos + 1) || text[pos + 1] == '[');
}

// Gives every name declared with a type character ("a%") an explicit As
// clause in its place, in one walk over the declaration or parameter list.
class TypeCharacterRewrite {
public:
    TypeCharacterRewrite(const std::string &text, Shape shape)
        : mText(text), mShape(shape), mExpectName(shape == Shape::Declaration) {}

    std::string Run(std::size_t listStart) {
        // Room for the text and a few As clauses.
        mOut.reserve(mText.size() + 32);
        mOut.append(mText, 0, listStart);
        CodeCursor at(mText, listStart);
        while (!at.AtEnd())
            at.MoveTo(Step(at));
        return std::move(mOut);
    }

private:
    // Copies the token at the cursor, rewritten where it declares a name;
    // returns where the next token begins.
    std::size_t Step(const CodeCursor &at) {
        const std::size_t pos = at.Pos();
        if (!at.InCode()) {
            mOut.append(mText, pos, at.End() - pos);
            if (at.Step().Kind == Literal::Name)
                mExpectName = false;
            return at.End();
        }
        if (!IsNameCharacterBefore(mText, pos)) {
            std::size_t end = NumberEnd(mText, pos);
            if (end != pos) {
                mOut.append(mText, pos, end - pos);
                return end;
            }
            if (IsNameCharacterAt(mText, pos))
                return Name(pos);
        }
        mOut.append(mText, pos, at.End() - pos);
        Punctuation(at.Char());
        return at.End();
    }

    std::size_t Name(std::size_t pos) {
        std::string_view word = WordAt(mText, pos);
        mOut += word;
        pos += word.size();
        bool declared = mExpectName && !IsModifier(word);
        if (declared)
            mExpectName = false;
        if (!IsSuffix(mText, pos))
            return pos;
        const char *type = TypeOfCharacter(mText[pos]);
        if (declared && pos + 1 < mText.size() && mText[pos + 1] == '(') {
            mPendingType = type;
            mPendingDepth = mDepth;
        } else if (declared) {
            mOut += type;
        } else if (mShape == Shape::Procedure && mDepth == 0) {
            mOut += mText[pos];
        }
        return pos + 1;
    }

    // Follows the brackets and commas of the list; the character is copied.
    void Punctuation(char c) {
        if (c == '(') {
            if (mShape == Shape::Procedure && mDepth == 0 && !mParametersSeen) {
                mInParameters = mParametersSeen = true;
                mExpectName = true;
            }
            ++mDepth;
        } else if (c == ')') {
            --mDepth;
            if (mPendingType && mDepth == mPendingDepth) {
                mOut += mPendingType;
                mPendingType = nullptr;
            }
            if (mInParameters && mDepth == 0) {
                mInParameters = false;
                mExpectName = false;
            }
        } else if (c == ',') {
            bool listLevel =
                mShape == Shape::Declaration ? mDepth == 0 : mInParameters && mDepth == 1;
            if (listLevel)
                mExpectName = true;
        }
    }

    const std::string &mText;
    const Shape mShape;
    std::string mOut;
    int mDepth = 0;
    // A declaration lists its names at depth 0; a procedure at depth 1,
    // inside its parameter list.
    bool mExpectName;
    bool mInParameters = false;
    bool mParametersSeen = false;
    // An array declared with a type character ("a%(10)") gets its As clause
    // after the bounds.
    const char *mPendingType = nullptr;
    int mPendingDepth = 0;
};

// The declaration keywords that outside procedures become explicit.
const char *ExplicitDeclaration(const std::string &decl) {
    if (Kelo::EqualsNoCase(decl, "Global"))
        return "Public";
    if (Kelo::EqualsNoCase(decl, "Global Const"))
        return "Public Const";
    if (Kelo::EqualsNoCase(decl, "Dim"))
        return "Private";
    if (Kelo::EqualsNoCase(decl, "Const"))
        return "Private Const";
    return nullptr;
}

} // namespace

void FormatLine::ReplaceTypeDeclareCharacter() {
    // A directive's text is not code of the program. Without any type
    // character the rewrite has nothing to do.
    if (!HasCode || !HasTypeCharacter(Text) || IsDirective(Text))
        return;
    std::size_t listStart = 0;
    Shape shape = ShapeOf(*this, listStart);
    if (shape == Shape::Unknown)
        return;
    Text = TypeCharacterRewrite(Text, shape).Run(listStart);
}

void FormatLine::RemoveNextVariable() {
    if (Kind != skNext)
        return;
    const std::string &text = Text;
    std::size_t next = text.find_first_not_of(' ');
    if (next == std::string::npos || text.size() - next < 4 ||
        !Kelo::EqualsNoCase(text.substr(next, 4), "Next"))
        return;
    std::size_t nameBegin = SkipBlanks(text, next + 4);
    if (nameBegin == next + 4 && nameBegin < text.size())
        return; // "Next" runs on into a longer word
    // A name in brackets may hold blanks; it goes whole.
    CodeCursor at(text, nameBegin);
    while (!at.AtEnd() && !(at.InCode() && (at.Char() == ' ' || at.Char() == '\r')))
        at.Next();
    std::size_t nameEnd = at.Pos();
    if (nameEnd == nameBegin)
        return;
    // "Next i, j" closes two loops; without the names it would close one.
    if (text.find(',', nameBegin) != std::string::npos)
        return;
    Text = text.substr(0, next + 4) + text.substr(nameEnd);
    RefreshContinued();
}

void FormatLine::FixDeclarationGlobal() {
    const char *rewrite = ExplicitDeclaration(Decl);
    if (!rewrite || IsDirective(Text))
        return;
    // The keywords are found with any blanks between them; a line whose
    // keywords cannot be found stays as it is.
    auto keywords = FindDeclarationKeywords(Text, Decl);
    if (!keywords)
        return;
    Text = Text.substr(0, keywords->Begin) + rewrite + Text.substr(keywords->End);
    Decl = rewrite;
    RefreshContinued();
}

} // namespace Sorvane
