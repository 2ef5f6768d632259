// Sources in the double-byte code pages (Japanese, Simplified Chinese,
// Korean, Traditional Chinese), whose trail bytes may be "@", "[", "]", "\",
// "_" or letters: the formatter reads a lead byte and its trail byte as one
// character, a letter of a name, and never takes them apart.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CodePage.h"
#include "FormatOptionSets.h"
#include "ScopedLocale.h"
#include "VerifyFormat.h"
#include "format/FormatOptions.h"

using namespace Sorvane;
using TestSupport::FormatWith;
using TestSupport::OptionSet;
using TestSupport::ScopedLocale;
using TestSupport::SplitOutput;

namespace {

struct DoubleBytePage {
    const char *Locale;
    unsigned CodePage;
    // Characters of the code page's own, two bytes each; most have a trail
    // byte that alone would be "@", "[", "]", "\", "_" or a letter.
    std::vector<std::string> Characters;
};

const std::vector<DoubleBytePage> &Pages() {
    static const std::vector<DoubleBytePage> pages = {
        // 院 閏 云 噂 雲 陰 餌 越 ー 転 察
        {"ja_JP.UTF-8",
         932,
         {"\x89\x40", "\x89\x5B", "\x89\x5D", "\x89\x5C", "\x89\x5F", "\x89\x41", "\x89\x61",
          "\x89\x7A", "\x81\x5B", "\x93\x5D", "\x8E\x40"}},
        // 癅 癧 癩 癨 癬 癆 癮 皕 丂
        {"zh_CN.UTF-8",
         936,
         {"\xB0\x40", "\xB0\x5B", "\xB0\x5D", "\xB0\x5C", "\xB0\x5F", "\xB0\x41", "\xB0\x61",
          "\xB0\x7A", "\x81\x40"}},
        // 캚 캻 컕 캺 갂 (trail bytes are letters only)
        {"ko_KR.UTF-8", 949, {"\xB0\x41", "\xB0\x61", "\xB0\x7A", "\xB0\x5A", "\x81\x41"}},
        // 一 久 也 么 于 乙 兀 干
        {"zh_TW.UTF-8",
         950,
         {"\xA4\x40", "\xA4\x5B", "\xA4\x5D", "\xA4\x5C", "\xA4\x5F", "\xA4\x41", "\xA4\x61",
          "\xA4\x7A"}},
    };
    return pages;
}

// A module with double-byte characters in names, type-character names,
// bracketed names, literals, comments, labels, ":" chains, continued and long
// lines. "{n}" stands for a character of the page.
const char *const Module =
    "Attribute VB_Name = \"M{0}\"\r\n"
    "Option Explicit\r\n"
    "' {1}{2} comment {3}{4}\r\n"
    "Private {0}{1} As String\r\n"
    "Dim {5}{6}, {7}{8}%, [{2} {3}] As Long\r\n"
    "Global Const {0}{9}$ = \"{1}'{2}\" ' {3}[{4}]\r\n"
    "Public Sub {0}{1}{2}(ByVal {3}{4} As Integer, {5}&)\r\n"
    "    Dim {6}{7}@, {10}\r\n"
    "{9}{10}: {0}{3} = \"{1}\" & {2}{3} ' {4}'{5}\r\n"
    "    x = {1}{2}[{3}] + [{4}{5}]  ' {6}\r\n"
    "    If {0}{0} Then {1}{1} = 1 Else {2}{2} = \"{3}:'{4}\"\r\n"
    "    Select Case {5}{6}\r\n"
    "        ' {7} one\r\n"
    "        ' {8} two\r\n"
    "    Case \"{9}\"\r\n"
    "        {0}{1} = {2}{3} _\r\n"
    "            + {4}{5}   ' {6}\r\n"
    "    ' {7}\r\n"
    "    Case Else\r\n"
    "        {8}{9}.{10}{0} = rs!{1}{2} & rs![{3} {4}] & {5}{6}\\{7}\r\n"
    "    End Select\r\n"
    "    For {0}{4} = 1 To 10: Next {0}{4}\r\n"
    "    {1}{2} = \"{3}{4}{5}{6}{7}{8}{9}{10}{0}{1}{2} a long string that goes on {0}\" & "
    "{1}{2}       '   {3}{4} a comment that goes on {5}{6} and on {7}\r\n"
    "10  {1}{9} = 2 Rem {2}{8}\r\n"
    "\t{3}{7} = 4\t' {4}{6}\r\n"
    "    GoTo 10\r\n"
    "End Sub\r\n";

// The module with each "{n}" replaced by what character(n) gives.
template <class Character> std::string Fill(Character character) {
    std::string text;
    for (const char *at = Module; *at; ++at) {
        if (*at != '{') {
            text += *at;
            continue;
        }
        std::size_t n = 0;
        for (++at; *at != '}'; ++at)
            n = n * 10 + static_cast<std::size_t>(*at - '0');
        text += character(n);
    }
    return text;
}

// Two ASCII letters that stand for the k-th character of a page: a name of
// two letters reads as a name of two double-byte characters does, and takes
// the same room. The module holds no other "Q".
std::string StandIn(std::size_t k) { return std::string("Q") + static_cast<char>('a' + k); }

// Text with each stand-in put back as the page's character.
std::string PutBack(const std::string &text, const DoubleBytePage &page) {
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t k =
            at + 1 < text.size() ? static_cast<std::size_t>(text[at + 1] - 'a') : 0;
        if (text[at] == 'Q' && k < page.Characters.size()) {
            result += page.Characters[k];
            ++at;
        } else {
            result += text[at];
        }
    }
    return result;
}

std::vector<OptionSet> Sets() {
    std::vector<OptionSet> sets = TestSupport::OptionSets();
    for (std::int32_t size : {20, 40, 80})
        sets.push_back(
            {"continuations added past " + std::to_string(size), [size](FormatOptions &o) {
                 o.ContinuationAdd(true);
                 o.ContinuationSize(size);
             }});
    sets.push_back(
        {"comments after code deleted", [](FormatOptions &o) { o.CommentsInline(ciDelete); }});
    return sets;
}

} // namespace

// Formatted under its locale, a module comes out as the same module with
// two-letter names in place of the double-byte characters does under a
// single-byte one: every character stays whole and where it was, the code
// means what it meant, and the second run changes nothing.
TEST(DoubleByte, ACharacterIsALetterOfItsNameUnderEveryOptionSet) {
    for (const DoubleBytePage &page : Pages()) {
        SCOPED_TRACE(page.Locale);
        const std::string source =
            Fill([&](std::size_t n) { return page.Characters[n % page.Characters.size()]; });
        ASSERT_EQ(source,
                  PutBack(Fill([&](std::size_t n) { return StandIn(n % page.Characters.size()); }),
                          page));
        const std::string asLetters =
            Fill([&](std::size_t n) { return StandIn(n % page.Characters.size()); });
        for (const OptionSet &set : Sets()) {
            SCOPED_TRACE(set.Name);
            std::string expected;
            {
                ScopedLocale western("en_US.UTF-8");
                expected = PutBack(FormatWith(asLetters, {set.Options}), page);
            }
            ScopedLocale locale(page.Locale);
            const std::string first = FormatWith(source, {set.Options});
            EXPECT_EQ(SplitOutput(expected), SplitOutput(first));
            EXPECT_EQ(std::string::npos,
                      Kelo::AnsiToText(first, page.CodePage).find("\xEF\xBF\xBD"));
            EXPECT_EQ(first, FormatWith(first, {set.Options})) << "Expected code is not stable";
        }
    }
}

// The faults as users met them: a trail byte "@" taken for the Currency
// character cut the name in two and changed its type, and a "[" and "]" in
// two characters made a bracketed name that hid the end of a literal.
TEST(DoubleByte, TrailBytesAreNeitherTypeCharactersNorBrackets) {
    ScopedLocale locale("ja_JP.UTF-8");
    const std::string police = "\x8C\x78\x8E\x40"; // 警察
    auto fixTypes = [](FormatOptions &o) { o.FixTypeDeclarations(true); };
    EXPECT_EQ("Dim " + police + "\r\n", FormatWith("Dim " + police + "\r\n", {fixTypes}));
    EXPECT_EQ("Dim " + police + " As Currency\r\n",
              FormatWith("Dim " + police + "@\r\n", {fixTypes}));
    {
        ScopedLocale chinese("zh_CN.UTF-8");
        const std::string name = "\xB0\x40\x81\x40"; // 癅丂
        EXPECT_EQ("Dim " + name + "\r\n", FormatWith("Dim " + name + "\r\n", {fixTypes}));
    }
    {
        ScopedLocale taiwan("zh_TW.UTF-8");
        const std::string name = "\xA4\x40"; // 一
        EXPECT_EQ("Dim " + name + "\r\n", FormatWith("Dim " + name + "\r\n", {fixTypes}));
    }

    // ユーザー = "転'x" ' note: the comment goes where the same line with
    // names of letters puts it, the literal whole.
    const DoubleBytePage katakana{
        "ja_JP.UTF-8", 932, {"\x83\x86", "\x81\x5B", "\x83\x55", "\x93\x5D"}};
    const std::string line = "QaQbQcQb = \"Qd'x\" ' note\r\n";
    for (std::int32_t mode : {ciMoveToNextLine, ciMoveToPriorLine, ciEndOfLine}) {
        for (std::int32_t column : {10, 40}) {
            SCOPED_TRACE(std::to_string(mode) + " at " + std::to_string(column));
            auto options = [mode, column](FormatOptions &o) {
                o.CommentsInline(mode);
                o.CommentsInlineColumn(column);
            };
            std::string expected;
            {
                ScopedLocale western("en_US.UTF-8");
                expected = PutBack(FormatWith(line, {options}), katakana);
            }
            EXPECT_EQ(expected, FormatWith(PutBack(line, katakana), {options}));
            EXPECT_NE(std::string::npos, expected.find("\"\x93\x5D'x\""));
        }
    }
}
