#include "ShownText.h"

#include "ReaderText.h"
#include "Windows1252.h"

namespace ShownText {

namespace {

struct Character {
    char32_t Code = 0;
    std::string Bytes;
};

std::vector<Character> Characters(const std::string &text) {
    std::vector<Character> characters;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? byte : byte & (0x7Fu >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        characters.push_back({c, text.substr(i, length)});
        i += length;
    }
    return characters;
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The text in capitals, as pandoc writes text set in all capitals.
std::string Capitals(const std::string &text) {
    std::string out;
    for (const Character &c : Characters(text)) {
        char32_t upper = c.Code;
        if ((c.Code >= 'a' && c.Code <= 'z') ||
            (c.Code >= 0xE0 && c.Code <= 0xFE && c.Code != 0xF7))
            upper = c.Code - 0x20;
        else if (c.Code == 0xFF)
            upper = 0x178;
        ReaderText::AppendUtf8(out, upper);
    }
    return out;
}

// The characters as a reader shows them. unrtf's text output is in the
// document's code page: a character beyond it comes out as its "?"
// fallback (one for each half of a character beyond U+FFFF), and the euro
// sign as the byte that is "\xC2\xAC" in that code page (its own table's
// slip). pandoc reads each half of a character beyond U+FFFF as a character
// of its own, and so shows two replacement characters.
std::string CharactersShownBy(const std::string &text, Reader reader) {
    std::string out;
    for (const Character &c : Characters(text)) {
        unsigned char ansi = 0;
        if (reader == Reader::Pandoc && c.Code > 0xFFFF)
            out += "\xEF\xBF\xBD\xEF\xBF\xBD";
        else if (reader == Reader::Unrtf && c.Code == 0x20AC)
            out += "\xC2\xAC";
        else if (reader == Reader::Unrtf && !Kelo::Windows1252Byte(c.Code, ansi))
            out += c.Code > 0xFFFF ? "??" : "?";
        else
            out += c.Bytes;
    }
    return out;
}

void AddText(Pattern &pattern, const std::string &text) {
    if (text.empty())
        return;
    if (pattern.empty() || pattern.back().Type != Piece::Kind::Text)
        pattern.push_back({Piece::Kind::Text, {}, 0});
    pattern.back().Text += text;
}

// In the text of a shape it draws itself (an ellipse or a line, not a frame
// of text), LibreOffice ends the paragraph at a line break:
//   {\rtf1{\shp{\*\shpinst\shpright2000\shpbottom1000{\sp{\sn shapeType}{\sv 3}}
//   {\shptxt a\line b\par}}}\par}
// shows "a" and "b" as two paragraphs.
// Where a list level in the list table is set in superscript, LibreOffice
// misses the file's generator after it and takes the file for a word
// processor's whose blank runs it widens: each blank of a run of two or more
// shows as a six-per-em space (U+2006) and a blank:
//   {\rtf1{\*\listtable{\list{\listlevel\super}}}{\*\generator x;}{a  b}\par}
// shows "a", U+2006, " ", U+2006, " ", "b" (without the \super, "a  b"). It
// widens them in headers, cells and shapes too, but not in the text of a
// note itself: "{\footnote a  b}" stays "a  b".
Pattern ShownByOffice(const std::string &text, const Circumstances &circumstances) {
    Pattern pattern;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t run = 0;
        while (circumstances.WidenedBlanks && i + run < text.size() && text[i + run] == ' ')
            ++run;
        if (run > 1) {
            for (std::size_t n = 0; n < run; ++n)
                AddText(pattern, "\u2006 ");
            i += run;
        } else if (text[i] == '\n' && circumstances.InDrawnShape) {
            AddText(pattern, {ReaderText::Boundary, ReaderText::Boundary});
            ++i;
        } else {
            AddText(pattern, text.substr(i++, 1));
        }
    }
    return pattern;
}

// pandoc's tree holds any run of blanks and tabs as one Space, and drops a
// Space at the end of a paragraph and next to a LineBreak:
//   {\rtf1 a  b\tab c \par}
// reads as Str "a", Space, Str "b", Space, Str "c". After a bookmark's start
// it takes each tab, and the blanks on either side of it, into a Span of its
// own, each holding a Space:
//   {\rtf1{\*\bkmkstart N}a \tab  b\par}
// reads as Str "a" and three Spaces in three Spans, then Str "b".
// It takes the character that ends a control word for its delimiter, even
// one that is not a blank, and so after "\u8364?" skips the character after
// the "?" as well. Text set in all capitals it writes in capitals.
Pattern ShownByPandoc(const std::string &text) {
    Pattern pattern;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsBlankOrTab(text[i])) {
            AddText(pattern, text.substr(i++, 1));
            continue;
        }
        int spaces = 0;
        for (bool blanks = false; i < text.size() && IsBlankOrTab(text[i]); ++i) {
            bool blank = text[i] == ' ';
            if (!blank || !blanks)
                ++spaces;
            blanks = blank;
        }
        pattern.push_back({Piece::Kind::BlankOrLineEnd, {}, spaces});
    }
    return pattern;
}

// unrtf shows a run of blanks as one blank, and a tab as blanks up to its
// next column of eight and then a line end:
//   {\rtf1 a  b\tab c\par}
// shows as "a b", six blanks, a line end and "c". It counts its columns its
// own way (leaving out characters written as escapes and its own cell
// separators), so a tab may take one to eight blanks, and one more for a
// blank right before it.
Pattern ShownByUnrtf(const std::string &text) {
    Pattern pattern;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsBlankOrTab(text[i])) {
            AddText(pattern, text.substr(i++, 1));
            continue;
        }
        bool blank = false;
        for (; i < text.size() && IsBlankOrTab(text[i]); ++i) {
            if (text[i] == ' ') {
                blank = true;
                continue;
            }
            pattern.push_back({Piece::Kind::UnrtfTab, {}, blank ? 9 : 8});
            blank = false;
        }
        if (blank)
            AddText(pattern, " ");
    }
    return pattern;
}

bool AtLineEnd(const std::string &text, std::size_t at) {
    return at == text.size() || text[at] == '\n' || text[at] == ReaderText::Boundary ||
           (at > 0 && (text[at - 1] == '\n' || text[at - 1] == ReaderText::Boundary));
}

bool MatchesAt(const std::string &text, std::size_t at, const Pattern &pattern, std::size_t next) {
    if (next == pattern.size())
        return true;
    const Piece &piece = pattern[next];
    switch (piece.Type) {
    case Piece::Kind::Text:
        return text.compare(at, piece.Text.size(), piece.Text) == 0 &&
               MatchesAt(text, at + piece.Text.size(), pattern, next + 1);
    case Piece::Kind::BlankOrLineEnd: {
        if (AtLineEnd(text, at) && MatchesAt(text, at, pattern, next + 1))
            return true;
        for (std::size_t blanks = 1; blanks <= static_cast<std::size_t>(piece.Blanks) &&
                                     at + blanks <= text.size() && text[at + blanks - 1] == ' ';
             ++blanks)
            if (MatchesAt(text, at + blanks, pattern, next + 1))
                return true;
        return false;
    }
    case Piece::Kind::UnrtfTab: {
        std::size_t blanks = 0;
        while (at + blanks < text.size() && text[at + blanks] == ' ')
            ++blanks;
        return blanks >= 1 && blanks <= static_cast<std::size_t>(piece.Blanks) &&
               at + blanks < text.size() && text[at + blanks] == '\n' &&
               MatchesAt(text, at + blanks + 1, pattern, next + 1);
    }
    }
    return false;
}

} // namespace

std::string LibraryText(const std::string &clientText) {
    std::string text;
    for (std::size_t i = 0; i < clientText.size(); ++i) {
        char c = clientText[i];
        if (c != '\r' && c != '\n') {
            text += c;
            continue;
        }
        text += '\n';
        if (c == '\r' && i + 1 < clientText.size() && clientText[i + 1] == '\n') {
            ++i;
            if (i + 1 < clientText.size() && clientText[i + 1] == ' ')
                ++i;
        }
    }
    return text;
}

std::string WithoutLastCharacter(std::string text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
    return text;
}

std::vector<Pattern> ShownBy(Reader reader, const std::string &libraryText,
                             const Circumstances &circumstances) {
    std::string text = CharactersShownBy(libraryText, reader);
    switch (reader) {
    case Reader::Office:
        return {ShownByOffice(text, circumstances)};
    case Reader::Unrtf:
        return {ShownByUnrtf(text)};
    case Reader::Pandoc:
        break;
    }
    if (circumstances.AfterUnicodeEscape)
        text = Characters(text).empty() ? text : text.substr(Characters(text).front().Bytes.size());
    std::vector<Pattern> ways = {ShownByPandoc(text)};
    if (circumstances.MayBeCapitals)
        ways.push_back(ShownByPandoc(Capitals(text)));
    return ways;
}

bool Finds(const std::string &readerText, const std::vector<Pattern> &ways) {
    for (const Pattern &pattern : ways) {
        if (pattern.empty())
            return true;
        // Every piece a client adds opens with text of its own.
        const std::string &opening = pattern.front().Text;
        if (pattern.front().Type != Piece::Kind::Text || opening.empty())
            return false;
        for (std::size_t at = readerText.find(opening); at != std::string::npos;
             at = readerText.find(opening, at + 1))
            if (MatchesAt(readerText, at + opening.size(), pattern, 1))
                return true;
    }
    return false;
}

} // namespace ShownText
