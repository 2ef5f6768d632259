#include "RtfWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "LibraryErrors.h"
#include "LibraryRoutines.h"
#include "Paths.h"
#include "Windows1252.h"

namespace OutputKelo::Impl {

namespace {

constexpr std::size_t LineLength = 128;

void AppendHexByte(std::string &out, unsigned char byte) {
    static const char Digits[] = "0123456789abcdef";
    out += "\\'";
    out += Digits[byte >> 4];
    out += Digits[byte & 0x0F];
}

// Returns the number of RTF characters written: two for a character beyond
// the 16-bit plane.
std::int32_t AppendUnicode(std::string &out, char32_t c) {
    auto unit = [&out](std::uint32_t u) {
        // RTF takes the code unit as a signed 16-bit number.
        std::int32_t n =
            u >= 0x8000 ? static_cast<std::int32_t>(u) - 0x10000 : static_cast<std::int32_t>(u);
        // The fallback is written as an escape: a bare "?" after the number
        // is dropped by some readers together with the character after it.
        out += "\\u" + std::to_string(n) + "\\'3f";
    };
    if (c >= 0x10000) {
        char32_t v = c - 0x10000;
        unit(0xD800 + (v >> 10));
        unit(0xDC00 + (v & 0x3FF));
        return 2;
    }
    unit(c);
    return 1;
}

// Decodes one UTF-8 sequence at text[i]; false when the bytes there are not one.
bool DecodeUtf8(std::string_view text, std::size_t &i, char32_t &c) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length;
    char32_t value;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return false;
    }
    if (i + length > text.size())
        return false;
    for (std::size_t k = 1; k < length; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80)
            return false;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not characters.
    if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF))
        return false;
    c = value;
    i += length;
    return true;
}

// The characters plain text changes at (see Escape), but for ";", which
// changes only in the name of a table entry.
constexpr std::array<bool, 256> EscapedCharacters = [] {
    std::array<bool, 256> escaped{};
    for (char c : {'\\', '\t', '{', '}', '\r', '\n'})
        escaped[static_cast<unsigned char>(c)] = true;
    return escaped;
}();

bool NeedsEscape(char c, bool entryName) {
    return EscapedCharacters[static_cast<unsigned char>(c)] || (entryName && c == ';');
}

// The length of the start of text that holds nothing Escape changes; in
// the name of a table entry ";" ends it too. Plain text is scanned eight bytes
// at a time: a word goes on when none of its bytes is a line end, a tab, a
// backslash or a brace (or ";").
std::size_t PlainPrefix(std::string_view text, bool entryName) {
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Highs = Ones * 0x80;
    // Whether a byte of x is zero, or, from n, below n.
    auto hasBelow = [](std::uint64_t x, std::uint64_t n) { return (x - Ones * n) & ~x & Highs; };
    auto hasByte = [&](std::uint64_t x, unsigned char c) { return hasBelow(x ^ (Ones * c), 1); };
    std::size_t at = 0;
    while (text.size() - at >= 8) {
        std::uint64_t x;
        std::memcpy(&x, text.data() + at, sizeof x);
        // Every byte below 0x0E is looked at again below; only \t, \n and
        // \r among them change.
        if (hasBelow(x, 0x0E) || hasByte(x, '\\') || hasByte(x, '{') || hasByte(x, '}') ||
            (entryName && hasByte(x, ';')))
            break;
        at += 8;
    }
    while (at < text.size() && !NeedsEscape(text[at], entryName))
        ++at;
    return at;
}

// Appends plain text to out, escaped in one pass (see EscapeRtfText); in the
// name of a table entry ";" too, so that it cannot end the entry early.
void AppendEscaped(std::string &out, std::string_view text, bool entryName) {
    // Most text holds nothing to escape: it is copied at once, from the
    // first character that needs an escape on it is built a character at a
    // time.
    std::size_t plain = PlainPrefix(text, entryName);
    if (plain == text.size()) {
        out.append(text);
        return;
    }
    out.reserve(out.size() + text.size() + text.size() / 8);
    out.append(text.substr(0, plain));
    for (std::size_t i = plain; i < text.size(); ++i) {
        char c = text[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\tab ";
            break;
        case '{':
            out += "\\{";
            break;
        case '}':
            out += "\\}";
            break;
        case '\r':
        case '\n':
            // CR LF is one break and takes one blank after it along; a lone
            // line end would be dropped by every reader, so it breaks the
            // line too.
            out += "\\line ";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
                if (i + 1 < text.size() && text[i + 1] == ' ')
                    ++i;
            }
            break;
        case ';':
            out += entryName ? "\\'3b" : ";";
            break;
        default:
            out += c;
            break;
        }
    }
}

std::string Escape(std::string_view text, bool entryName) {
    std::string out;
    AppendEscaped(out, text, entryName);
    return out;
}

// Whether every byte is printable ASCII, which the encoding leaves as it is.
bool IsPlainAscii(std::string_view text) {
    // Eight bytes at a time: a word is plain when none of its bytes is
    // below 0x20, equal to 0x7F or has its high bit set.
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Highs = Ones * 0x80;
    auto hasBelow = [](std::uint64_t x, std::uint64_t n) { return (x - Ones * n) & ~x & Highs; };
    while (text.size() >= 8) {
        std::uint64_t x;
        std::memcpy(&x, text.data(), sizeof x);
        if ((x & Highs) || hasBelow(x, 0x20) || hasBelow(x ^ (Ones * 0x7F), 1))
            return false;
        text.remove_prefix(8);
    }
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F)
            return false;
    }
    return true;
}

// Whether the text needs a blank to end it: it ends in a control word (a
// backslash, letters and an optional number) or in a backslash still waiting
// for its character. A control symbol such as \~ or \'e9 ends by itself, and
// a blank after it would show as a space.
bool NeedsDelimiter(std::string_view text) {
    std::size_t end = text.size();
    std::size_t slashes = 0;
    while (slashes < end && text[end - 1 - slashes] == '\\')
        ++slashes;
    if (slashes > 0)
        return slashes % 2 == 1;
    while (end > 0 && text[end - 1] >= '0' && text[end - 1] <= '9')
        --end;
    if (end > 0 && text[end - 1] == '-')
        --end;
    std::size_t letters = end;
    while (letters > 0 && text[letters - 1] >= 'a' && text[letters - 1] <= 'z')
        --letters;
    return letters < end && letters > 0 && text[letters - 1] == '\\';
}

} // namespace

OutputSink::~OutputSink() = default;

std::string EscapeRtfText(std::string_view text) { return Escape(text, false); }

void AppendRtfText(std::string &out, std::string_view text) { AppendEscaped(out, text, false); }

std::string ControlWordFragment(std::string_view word) {
    std::string text(word);
    if (text.empty() || text.front() != '\\')
        text.insert(text.begin(), '\\');
    // A backslash alone names nothing and would make the file unreadable.
    if (text == "\\")
        return {};
    if (NeedsDelimiter(text))
        text += ' ';
    return text;
}

void StringSink::WriteLine(std::string_view line) {
    mText.append(line);
    mText.append("\r\n");
}

std::string EncodeRtfCharacters(std::string_view text) {
    std::int32_t characters = 0;
    return EncodeRtfCharacters(text, characters);
}

std::string EncodeRtfCharacters(std::string_view text, std::int32_t &characters) {
    std::string out;
    out.reserve(text.size());
    characters = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // Line ends are the writer's own; any other control character would
        // leave the file as a raw byte that readers drop or choke on.
        if ((byte < 0x20 && byte != '\r' && byte != '\n') || byte == 0x7F) {
            AppendHexByte(out, byte);
            ++characters;
            ++i;
            continue;
        }
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            // Readers pass over line ends in RTF text.
            if (byte != '\r' && byte != '\n')
                ++characters;
            ++i;
            continue;
        }
        char32_t c;
        if (!DecodeUtf8(text, i, c)) {
            // Not UTF-8: the byte is taken as a Windows-1252 character.
            AppendHexByte(out, byte);
            ++characters;
            ++i;
            continue;
        }
        unsigned char ansi = 0;
        if (Kelo::Windows1252Byte(c, ansi)) {
            AppendHexByte(out, ansi);
            ++characters;
        } else {
            characters += AppendUnicode(out, c);
        }
    }
    return out;
}

std::string EscapeEveryCharacter(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        char32_t c = byte;
        unsigned char ansi = byte;
        if (byte >= 0x80 && DecodeUtf8(text, i, c)) {
            if (!Kelo::Windows1252Byte(c, ansi)) {
                AppendUnicode(out, c);
                continue;
            }
        } else {
            // ASCII, or a byte that is no UTF-8 and stands for itself.
            ++i;
        }
        out += HexCharacter(ansi);
    }
    return out;
}

void RtfWriter::EmitControlWord(std::string_view word) {
    mDelimiterPending = true;
    // The backslash and the word go on in one piece: a listing writes a
    // dozen words a line.
    char text[32];
    if (word.size() < sizeof text) {
        text[0] = '\\';
        std::memcpy(text + 1, word.data(), word.size());
        mLineBuffer.append(text, word.size() + 1);
    } else {
        mLineBuffer += '\\';
        mLineBuffer += word;
    }
    WrapOutputLine();
}

void RtfWriter::EmitControlWord(std::string_view word, std::int64_t value) {
    mDelimiterPending = true;
    char text[64];
    if (word.size() < sizeof text - 24) {
        text[0] = '\\';
        std::memcpy(text + 1, word.data(), word.size());
        char *end = std::to_chars(text + 1 + word.size(), text + sizeof text, value).ptr;
        mLineBuffer.append(text, static_cast<std::size_t>(end - text));
    } else {
        mLineBuffer += '\\';
        mLineBuffer += word;
        char *end = std::to_chars(text, text + sizeof text, value).ptr;
        mLineBuffer.append(text, static_cast<std::size_t>(end - text));
    }
    WrapOutputLine();
}

void RtfWriter::EmitControlWords(std::string_view words) {
    if (words.empty())
        return;
    while (!words.empty()) {
        mDelimiterPending = true;
        if (mLineBuffer.size() + words.size() < LineLength) {
            mLineBuffer.append(words);
            return;
        }
        // The word that makes the line reach its length ends it.
        std::size_t reach = mLineBuffer.size() < LineLength ? LineLength - mLineBuffer.size() : 1;
        std::size_t end = std::min(words.find('\\', std::max<std::size_t>(reach, 1)), words.size());
        mLineBuffer.append(words.substr(0, end));
        WrapOutputLine();
        words.remove_prefix(end);
    }
}

void RtfWriter::EmitText(std::string_view text) { EmitFragment(EscapeRtfText(text)); }

void RtfWriter::EmitEntryName(std::string_view text) { EmitFragment(Escape(text, true)); }

void RtfWriter::EmitFragment(std::string_view rtf) {
    if (mDelimiterPending)
        mLineBuffer += ' ';
    mDelimiterPending = false;
    // Most text is printable ASCII already and goes on as it is.
    if (IsPlainAscii(rtf))
        AppendOutput(rtf);
    else
        AppendOutput(EncodeRtfCharacters(rtf));
}

void RtfWriter::EmitLineBreak() {
    // Written as text, so a control word before it gets its blank first.
    std::string text = mDelimiterPending ? " \r\n" : "\r\n";
    mDelimiterPending = false;
    AppendOutput(text);
}

void RtfWriter::EndEntry() {
    mDelimiterPending = false;
    AppendOutput(";");
}

void RtfWriter::OpenGroup() {
    mDelimiterPending = false;
    AppendOutput("{");
}

void RtfWriter::OpenGroup(std::initializer_list<std::string_view> words) {
    std::string text = "{";
    for (std::string_view word : words) {
        text += '\\';
        text += word;
    }
    mDelimiterPending = words.size() > 0;
    AppendOutput(text);
}

void RtfWriter::OpenDestination() { AppendOutput("{\\*"); }

void RtfWriter::CloseGroup() {
    mDelimiterPending = false;
    AppendOutput("}");
}

void RtfWriter::BeginHold() {
    // A writer told no folder spills into the TEMP folder.
    if (!mSpills)
        SpillFolder(Kelo::GetTempFolder());
    mHolds.push_back(
        {std::make_shared<HeldLines>(mSpills), std::move(mLineBuffer), mDelimiterPending});
    mLineBuffer.clear();
    mDelimiterPending = true;
}

HeldOutput RtfWriter::EndHold() {
    if (mHolds.empty())
        return {};
    Holding &hold = mHolds.back();
    HeldOutput held;
    if (hold.Lines->Spilled())
        held = {std::move(mLineBuffer), mDelimiterPending, std::move(hold.Lines)};
    else
        held = {hold.Lines->Text() + mLineBuffer, mDelimiterPending, nullptr};
    mLineBuffer = std::move(hold.OuterLine);
    mDelimiterPending = hold.OuterDelimiterPending;
    mHolds.pop_back();
    return held;
}

void RtfWriter::EmitHeldText(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string_view::npos;
         end = text.find("\r\n", start)) {
        mLineBuffer.append(text.substr(start, end - start));
        WriteLine(mLineBuffer);
        mLineBuffer.clear();
        start = end + 2;
    }
    AppendOutput(text.substr(start));
}

void RtfWriter::EmitHeld(const HeldOutput &held) {
    // The first held line goes on from the unfinished line here; the others
    // stay the lines they were, so no line end moves into a word or text.
    if (held.Lines) {
        // The file is read in pieces; a line end split between two pieces
        // waits for the next one.
        std::string rest;
        held.Lines->ReadBack([&](std::string_view piece) {
            rest.append(piece);
            std::size_t last = rest.rfind("\r\n");
            if (last == std::string::npos)
                return;
            EmitHeldText(std::string_view(rest).substr(0, last + 2));
            rest.erase(0, last + 2);
        });
        if (!rest.empty())
            EmitHeldText(rest);
    }
    std::string_view text = held.Text;
    if (text.empty()) {
        if (held.Lines)
            mDelimiterPending = false;
        return;
    }
    EmitHeldText(text);
    // A line end just written delimits the last word by itself.
    mDelimiterPending = held.DelimiterPending && !mLineBuffer.empty();
}

void RtfWriter::AppendOutput(std::string_view text) {
    mLineBuffer.append(text);
    WrapOutputLine();
}

void RtfWriter::WriteLine(std::string_view line) {
    if (OutputSink *target = Target())
        target->WriteLine(line);
}

void RtfWriter::FlushOutput() {
    if (mLineBuffer.empty())
        return;
    WriteLine(mLineBuffer);
    mLineBuffer.clear();
}

void RtfWriter::SpillFolder(const std::string &folder) {
    mSpills = std::make_shared<SpillFiles>(folder);
}

void RtfWriter::CatchUpSpills() {
    if (mSpills)
        mSpills->CatchUp();
}

void RtfWriter::Reset() {
    mHolds.clear();
    mLineBuffer.clear();
    mDelimiterPending = false;
}

void RtfWriter::WrapOutputLine() {
    if (mLineBuffer.size() < LineLength)
        return;
    // Line breaks written as text have done their work; inside a wrapped line
    // they would only split it. They are rare (the head's), so a line
    // without one goes as it is.
    if (mLineBuffer.find("\r\n") != std::string::npos) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < mLineBuffer.size(); ++i) {
            if (mLineBuffer[i] == '\r' && i + 1 < mLineBuffer.size() &&
                mLineBuffer[i + 1] == '\n') {
                ++i;
                continue;
            }
            mLineBuffer[kept++] = mLineBuffer[i];
        }
        mLineBuffer.resize(kept);
    }
    WriteLine(mLineBuffer);
    mLineBuffer.clear();
    // The line end delimits the last control word for the reader.
    mDelimiterPending = false;
}

} // namespace OutputKelo::Impl
