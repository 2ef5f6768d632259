#include "CodePage.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <iconv.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace Kelo {

namespace {

struct LanguageCodePage {
    const char *Language;
    unsigned CodePage;
};

// Chinese is left out: its territory chooses between two code pages.
constexpr LanguageCodePage LanguageCodePages[] = {
    {"el", 1253}, {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"sr", 1251},
    {"mk", 1251}, {"kk", 1251}, {"ky", 1251}, {"tg", 1251}, {"cs", 1250}, {"pl", 1250},
    {"hu", 1250}, {"ro", 1250}, {"hr", 1250}, {"sk", 1250}, {"sl", 1250}, {"sq", 1250},
    {"bs", 1250}, {"tr", 1254}, {"az", 1254}, {"uz", 1254}, {"he", 1255}, {"yi", 1255},
    {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"et", 1257}, {"lv", 1257}, {"lt", 1257},
    {"vi", 1258}, {"th", 874},  {"ja", 932},  {"ko", 949},
};

constexpr unsigned WesternCodePage = 1252;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

const char *ReadEnvironment(const char *name) { return std::getenv(name); }

std::atomic<unsigned> &CachedCodePage() {
    static std::atomic<unsigned> codePage{CodePageFromVariables(ReadEnvironment)};
    return codePage;
}

std::string ConverterName(unsigned codePage) { return "CP" + std::to_string(codePage); }

// One open conversion of the platform's converter, kept for the thread while
// its code page stays the same, so a file of many lines opens it once.
class Converter {
public:
    Converter(unsigned codePage, bool decode) : mCodePage(codePage), mDecode(decode) {
        const std::string name = ConverterName(codePage);
        mHandle =
            decode ? ::iconv_open("UTF-8", name.c_str()) : ::iconv_open(name.c_str(), "UTF-8");
    }
    ~Converter() {
        if (Valid())
            ::iconv_close(mHandle);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool Valid() const { return mHandle != reinterpret_cast<iconv_t>(-1); }
    bool Fits(unsigned codePage, bool decode) const {
        return mCodePage == codePage && mDecode == decode;
    }

    // Converts Input. A character that cannot be converted goes to
    // Unconvertible with the rest of the input; it writes what stands for it
    // and answers how many bytes to pass over.
    template <typename OnError> std::string Run(std::string_view input, OnError unconvertible) {
        std::string out;
        out.reserve(input.size() * 2);
        ::iconv(mHandle, nullptr, nullptr, nullptr, nullptr);
        // The converter only reads its input.
        char *in = const_cast<char *>(input.data());
        std::size_t inLeft = input.size();
        char buffer[1024];
        while (inLeft > 0) {
            char *to = buffer;
            std::size_t toLeft = sizeof buffer;
            const bool failed =
                ::iconv(mHandle, &in, &inLeft, &to, &toLeft) == static_cast<std::size_t>(-1);
            const int error = failed ? errno : 0;
            out.append(buffer, static_cast<std::size_t>(to - buffer));
            if (failed && error != E2BIG && inLeft > 0) {
                const std::size_t skip = std::clamp<std::size_t>(
                    unconvertible(std::string_view(in, inLeft), out), 1, inLeft);
                in += skip;
                inLeft -= skip;
            }
        }
        // Some converters hold a character back to join it with a following
        // accent; the call without input gives it.
        for (;;) {
            char *to = buffer;
            std::size_t toLeft = sizeof buffer;
            const bool failed =
                ::iconv(mHandle, nullptr, nullptr, &to, &toLeft) == static_cast<std::size_t>(-1);
            const int error = failed ? errno : 0;
            out.append(buffer, static_cast<std::size_t>(to - buffer));
            if (!failed || error != E2BIG)
                break;
        }
        return out;
    }

private:
    unsigned mCodePage;
    bool mDecode;
    iconv_t mHandle;
};

Converter *ConverterFor(unsigned codePage, bool decode) {
    thread_local std::unique_ptr<Converter> decoder;
    thread_local std::unique_ptr<Converter> encoder;
    std::unique_ptr<Converter> &slot = decode ? decoder : encoder;
    if (!slot || !slot->Fits(codePage, decode))
        slot = std::make_unique<Converter>(codePage, decode);
    return slot->Valid() ? slot.get() : nullptr;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The length of the UTF-8 sequence that begins with Lead; 1 for a byte that
// cannot begin one.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    return 1;
}

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

} // namespace

unsigned CodePageOfLocale(std::string_view locale) {
    const std::size_t languageEnd = locale.find_first_of("_.@");
    const std::string language = Lower(locale.substr(0, languageEnd));
    if (language == "zh") {
        std::string territory;
        if (languageEnd != std::string_view::npos && locale[languageEnd] == '_') {
            const std::string_view rest = locale.substr(languageEnd + 1);
            territory = Lower(rest.substr(0, rest.find_first_of(".@")));
        }
        return territory == "tw" || territory == "hk" || territory == "mo" ? 950 : 936;
    }
    for (const LanguageCodePage &row : LanguageCodePages)
        if (language == row.Language)
            return row.CodePage;
    return WesternCodePage;
}

unsigned CodePageFromVariables(const LocaleVariableReader &read) {
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = read(name);
        if (value && *value)
            return CodePageOfLocale(value);
    }
    return WesternCodePage;
}

unsigned SystemCodePage() { return CachedCodePage().load(); }

void ReadSystemCodePage(const LocaleVariableReader &read) {
    CachedCodePage().store(CodePageFromVariables(read));
}

std::string AnsiToText(std::string_view bytes, unsigned codePage) {
    if (IsAscii(bytes))
        return std::string(bytes);
    Converter *converter = ConverterFor(codePage, true);
    if (!converter) {
        std::string text;
        for (char c : bytes)
            text +=
                static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : std::string(Replacement);
        return text;
    }
    // One byte at a time is passed over, so the ASCII after a stray lead
    // byte still shows.
    return converter->Run(bytes, [](std::string_view, std::string &out) {
        out += Replacement;
        return std::size_t{1};
    });
}

std::string TextToAnsi(std::string_view text, unsigned codePage) {
    if (IsAscii(text))
        return std::string(text);
    Converter *converter = ConverterFor(codePage, false);
    const auto unconvertible = [](std::string_view rest, std::string &out) {
        out += '?';
        return Utf8Length(static_cast<unsigned char>(rest.front()));
    };
    if (!converter) {
        std::string bytes;
        for (std::size_t i = 0; i < text.size();) {
            if (static_cast<unsigned char>(text[i]) < 0x80)
                bytes += text[i++];
            else
                i += unconvertible(text.substr(i), bytes);
        }
        return bytes;
    }
    return converter->Run(text, unconvertible);
}

namespace {

struct ByteRange {
    unsigned char First;
    unsigned char Last;
};

// The lead and trail bytes of a double-byte code page, as Windows reads it.
struct DoubleByteLayout {
    unsigned CodePage;
    std::initializer_list<ByteRange> Leads;
    std::initializer_list<ByteRange> Trails;
};

const DoubleByteLayout *LayoutOf(unsigned codePage) {
    static const DoubleByteLayout layouts[] = {
        {932, {{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}}},
        {936, {{0x81, 0xFE}}, {{0x40, 0x7E}, {0x80, 0xFE}}},
        {949, {{0x81, 0xFE}}, {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}},
        {950, {{0x81, 0xFE}}, {{0x40, 0x7E}, {0xA1, 0xFE}}},
    };
    for (const DoubleByteLayout &layout : layouts)
        if (layout.CodePage == codePage)
            return &layout;
    return nullptr;
}

} // namespace

CodePageBytes::CodePageBytes(unsigned codePage) {
    const DoubleByteLayout *layout = LayoutOf(codePage);
    if (!layout)
        return;
    mDoubleByte = true;
    auto mark = [this](std::initializer_list<ByteRange> ranges, std::uint8_t kind) {
        for (const ByteRange &range : ranges)
            for (unsigned byte = range.First; byte <= range.Last; ++byte)
                mKinds[byte] |= kind;
    };
    mark(layout->Leads, Lead);
    mark(layout->Trails, Trail);
}

const CodePageBytes &CodePageBytes::Of(unsigned codePage) {
    // Every scan over code asks for the table: one guarded static for all.
    static const CodePageBytes tables[] = {CodePageBytes(WesternCodePage), CodePageBytes(932),
                                           CodePageBytes(936), CodePageBytes(949),
                                           CodePageBytes(950)};
    switch (codePage) {
    case 932:
        return tables[1];
    case 936:
        return tables[2];
    case 949:
        return tables[3];
    case 950:
        return tables[4];
    default:
        return tables[0];
    }
}

std::size_t CodePageBytes::CharacterBefore(std::string_view text, std::size_t pos) const {
    if (pos == 0)
        return 0;
    if (!mDoubleByte)
        return pos - 1;
    // A byte that is no lead byte ends a character, whatever it is; the
    // characters are read on from after the last such byte before pos.
    std::size_t at = pos - 1;
    while (at > 0 && IsLead(text[at - 1]))
        --at;
    std::size_t start = at;
    while (at < pos) {
        start = at;
        at += CharacterLength(text, at);
    }
    return start;
}

bool HasUtf8Mark(std::string_view bytes) { return bytes.starts_with(Utf8Mark); }

bool IsUtf16Text(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return true;
    // A sample is enough: text in a code page has no NUL at all.
    constexpr std::size_t SamplePairs = 64;
    const std::size_t pairs = std::min(bytes.size() / 2, SamplePairs);
    if (pairs < 2)
        return false;
    const bool nulFirst = bytes[0] == '\0';
    for (std::size_t i = 0; i < pairs; ++i) {
        const char first = bytes[2 * i];
        const char second = bytes[2 * i + 1];
        if ((first == '\0') != nulFirst || (second == '\0') == nulFirst)
            return false;
    }
    return true;
}

} // namespace Kelo
