#include "format/FormatLine.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "format/CodeScanner.h"
#include "format/SourceText.h"
#include "format/StatementScan.h"
#include "mdlLibrary.h"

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
    std::size_t end = pos;
    while (end < text.size() && IsNameCharacter(text[end]))
        ++end;
    return std::string_view(text).substr(pos, end - pos);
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
    return pos + 1 >= text.size() || !(IsNameCharacter(text[pos + 1]) || text[pos + 1] == '[');
}

std::string ReplaceTypeCharacters(const std::string &text, Shape shape, std::size_t listStart) {
    std::string out;
    // Room for the text and a few As clauses.
    out.reserve(text.size() + 32);
    out.append(text, 0, listStart);
    const std::size_t n = text.size();
    std::size_t pos = listStart;
    int depth = 0;
    // A declaration lists its names at depth 0; a procedure at depth 1,
    // inside its parameter list.
    bool expectName = shape == Shape::Declaration;
    bool inParameters = false;
    bool parametersSeen = false;
    // An array declared with a type character ("a%(10)") gets its As clause
    // after the bounds.
    const char *pendingType = nullptr;
    int pendingDepth = 0;

    while (pos < n) {
        char c = text[pos];
        // Only a quote or a "#" can open a literal.
        std::size_t after = c == '"' || c == '#' ? SkipLiteral(text, pos) : pos;
        if (after != pos) {
            out.append(text, pos, after - pos);
            pos = after;
            continue;
        }
        bool startsToken = pos == 0 || !IsNameCharacter(text[pos - 1]);
        if (startsToken) {
            std::size_t end = NumberEnd(text, pos);
            if (end != pos) {
                out.append(text, pos, end - pos);
                pos = end;
                continue;
            }
        }
        if (c == '[') {
            std::size_t end = BracketedNameAt(text, pos).End;
            out.append(text, pos, end - pos);
            pos = end;
            expectName = false;
            continue;
        }
        if (startsToken && IsNameCharacter(c)) {
            std::string_view word = WordAt(text, pos);
            out += word;
            pos += word.size();
            bool declared = expectName && !IsModifier(word);
            if (declared)
                expectName = false;
            if (!IsSuffix(text, pos))
                continue;
            const char *type = TypeOfCharacter(text[pos]);
            if (declared && pos + 1 < n && text[pos + 1] == '(') {
                pendingType = type;
                pendingDepth = depth;
            } else if (declared) {
                out += type;
            } else if (shape == Shape::Procedure && depth == 0) {
                out += text[pos];
            }
            ++pos;
            continue;
        }
        out += c;
        ++pos;
        if (c == '(') {
            if (shape == Shape::Procedure && depth == 0 && !parametersSeen) {
                inParameters = parametersSeen = true;
                expectName = true;
            }
            ++depth;
        } else if (c == ')') {
            --depth;
            if (pendingType && depth == pendingDepth) {
                out += pendingType;
                pendingType = nullptr;
            }
            if (inParameters && depth == 0) {
                inParameters = false;
                expectName = false;
            }
        } else if (c == ',') {
            bool listLevel = shape == Shape::Declaration ? depth == 0 : inParameters && depth == 1;
            if (listLevel)
                expectName = true;
        }
    }
    return out;
}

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
    Text = ReplaceTypeCharacters(Text, shape, listStart);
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
    std::size_t nameEnd = nameBegin;
    while (nameEnd < text.size() && text[nameEnd] != ' ' && text[nameEnd] != '\r' &&
           text[nameEnd] != '\n')
        ++nameEnd;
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
