/*
 * Checks how the system code page is chosen from the locale variables and how text passes between
 * that code page's bytes and UTF-8. The choice is tested first on made-up variables, handed over
 * through a reader function so that the process environment plays no part, then on the real ones
 * through ScopedLocale. The conversions are tested with the code page given outright, so those
 * results don't depend on the machine's locale. Bytes that can't be decoded become U+FFFD, and
 * characters that can't be encoded become a question mark; neither stops the conversion.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CodePage.h"
#include "ScopedLocale.h"

using namespace Kelo;

namespace {

// Variables as a reader: those not in the table are not set.
LocaleVariableReader Reader(const std::map<std::string, std::string> &variables) {
    // The map is captured by reference and the pointers returned point into its strings, so it has
    // to outlive the reader. A variable set to an empty string comes back as "", not as null,
    // which lets the table tell empty from unset.
    return [&variables](const char *name) -> const char * {
        auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

} // namespace

TEST(CodePage, TheLocaleVariablesNameTheCodePage) {
    struct Case {
        const char *name;
        std::map<std::string, std::string> variables;
        unsigned codePage;
    };
    // The language decides, and the encoding after the dot does not: pl_PL.ISO-8859-2 still gives
    // 1250. Only Chinese rows depend on the territory, with TW, HK and MO giving 950 and the
    // others 936. A variable that wins settles the matter even when it names no language: LC_ALL=C
    // over a Greek LC_CTYPE gives 1252, not 1253.
    const Case cases[] = {
        {"Greek", {{"LANG", "el_GR.UTF-8"}}, 1253},
        {"Russian", {{"LANG", "ru_RU.UTF-8"}}, 1251},
        {"Ukrainian without territory", {{"LANG", "uk"}}, 1251},
        {"Serbian with modifier", {{"LANG", "sr_RS@latin"}}, 1251},
        {"Polish", {{"LANG", "pl_PL.ISO-8859-2"}}, 1250},
        {"Turkish", {{"LANG", "tr_TR.UTF-8"}}, 1254},
        {"Hebrew", {{"LANG", "he_IL.UTF-8"}}, 1255},
        {"Arabic", {{"LANG", "ar_EG.UTF-8"}}, 1256},
        {"Lithuanian", {{"LANG", "lt_LT.UTF-8"}}, 1257},
        {"Vietnamese", {{"LANG", "vi_VN"}}, 1258},
        {"Thai", {{"LANG", "th_TH.UTF-8"}}, 874},
        {"Japanese", {{"LANG", "ja_JP.UTF-8"}}, 932},
        {"Korean", {{"LANG", "ko_KR.EUC-KR"}}, 949},
        {"Chinese of Taiwan", {{"LANG", "zh_TW.UTF-8"}}, 950},
        {"Chinese of Hong Kong", {{"LANG", "zh_HK"}}, 950},
        {"Chinese of Macau", {{"LANG", "zh_MO.UTF-8"}}, 950},
        {"Chinese of China", {{"LANG", "zh_CN.UTF-8"}}, 936},
        {"Chinese alone", {{"LANG", "zh"}}, 936},
        {"letter case of the variable", {{"LANG", "EL_gr"}}, 1253},
        {"Western", {{"LANG", "de_DE.UTF-8"}}, 1252},
        {"unknown language", {{"LANG", "xx_YY.UTF-8"}}, 1252},
        {"C", {{"LANG", "C"}}, 1252},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, 1252},
        {"POSIX", {{"LANG", "POSIX"}}, 1252},
        {"nothing set", {}, 1252},
        {"empty", {{"LANG", ""}}, 1252},
        {"LC_ALL before LANG", {{"LANG", "el_GR.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}, 1251},
        {"LC_ALL before LC_CTYPE", {{"LC_CTYPE", "el_GR"}, {"LC_ALL", "C"}}, 1252},
        {"LC_CTYPE before LANG", {{"LANG", "pl_PL"}, {"LC_CTYPE", "ja_JP"}}, 932},
        // An empty variable counts as not set, as the C library takes it.
        {"empty LC_ALL", {{"LC_ALL", ""}, {"LANG", "el_GR.UTF-8"}}, 1253},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.codePage, CodePageFromVariables(Reader(c.variables))) << c.name;
}

TEST(CodePage, ReadingTheVariablesAgainChangesTheSystemCodePage) {
    {
        // The calls in this block that name no code page use the system's. Byte D9 is Omega in
        // 1253, which is CE A9 in UTF-8.
        TestSupport::ScopedLocale greek("el_GR.UTF-8");
        EXPECT_EQ(1253u, SystemCodePage());
        EXPECT_EQ("\xCE\xA9", AnsiToText("\xD9")) << "Omega";
        EXPECT_EQ("\xD9", TextToAnsi("\xCE\xA9"));
    }
    // LC_ALL is emptied because a value in it would win over LANG. The answer has to change from
    // 1253 to 1252 within one process, so a code page remembered from the block above would fail
    // here.
    TestSupport::ScopedLocale western({{"LANG", "fr_FR"}, {"LC_ALL", ""}});
    EXPECT_EQ(1252u, SystemCodePage());
}

TEST(CodePage, BytesDecodeAsTheirCodePageWrites) {
    struct Case {
        const char *name;
        unsigned codePage;
        std::string bytes;
        std::string text;
    };
    // In the Polish row the letter d is written as \x64, since a plain d after \xF3 would be read
    // as one more hex digit of that escape; some literals further down are split for the same
    // reason. The Vietnamese bytes EA F2 are an ê and a combining dot below, which together show
    // as one letter.
    const Case cases[] = {
        {"Greek", 1253, "\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1", "Καλημέρα"},
        {"Russian", 1251, "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0", "Привет, мир"},
        {"Polish", 1250, "Za\xBF\xF3\xB3\xE6 \xB3\xF3\x64\x9F", "Zażółć łódź"},
        {"Western", 1252, "caf\xE9 \x80", "café €"},
        {"Turkish", 1254, "\xDE\xFD", "Şı"},
        {"Hebrew", 1255, "\xF9\xEC\xE5\xED", "שלום"},
        {"Arabic", 1256, "\xE3\xD1\xCD\xC8\xC7", "مرحبا"},
        {"Baltic", 1257, "\xD0\xF0", "Šš"},
        {"Vietnamese", 1258, "Vi\xEA\xF2t", "Việt"},
        {"Thai", 874, "\xA1\xA2", "กข"},
        // Lead and trail byte together; trail bytes that are "\", "E" or "A"
        // on their own stay part of their character.
        {"Japanese", 932, "\x95\x5C\x8E\xA6\x83\x5C \x90\xA2\x8A\x45", "表示ソ 世界"},
        {"Simplified Chinese", 936, "\xC4\xE3\xBA\xC3", "你好"},
        {"Korean", 949, "\xC7\xD1\xB1\xB9", "한국"},
        {"Traditional Chinese", 950, "\xA4\xA4\xA4\xE5", "中文"},
        {"ASCII as it is", 932, "a{\\}\t~ b", "a{\\}\t~ b"},
        {"empty", 1253, "", ""},
        // What the code page cannot decode shows as U+FFFD and the rest reads
        // on; the ASCII after a lead byte without its trail byte is kept.
        {"byte without a character", 1253,
         "a\xAA"
         "b",
         "a\uFFFDb"},
        {"Western byte without a character", 1252, "\x81x", "\uFFFDx"},
        {"lead byte before a blank", 932, "\x82 '", "\uFFFD '"},
        {"double-byte character cut off at the end", 932, "\x95\x5C\x95", "表\uFFFD"},
        {"cut off alone", 949, "\xC7", "\uFFFD"},
        // Bytes of one code page read under another give other letters,
        // never fewer characters.
        {"Greek read as Russian", 1251, "\xCA\xE1\xEB\xE7", "Кблз"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.text, AnsiToText(c.bytes, c.codePage)) << c.name;
        // A text with U+FFFD can't be turned back, because the byte it stands for is lost. Rows
        // for 1251 are checked in the decoding direction only.
        if (c.text.find("\uFFFD") == std::string::npos && c.codePage != 1251) {
            EXPECT_EQ(c.bytes, TextToAnsi(c.text, c.codePage)) << c.name << " back";
        }
    }
}

TEST(CodePage, TextTheCodePageLacksEncodesAsQuestionMarks) {
    struct Case {
        const char *name;
        unsigned codePage;
        std::string text;
        std::string bytes;
    };
    // One question mark stands for a whole character, not for each of its bytes: the emoji takes
    // four bytes in UTF-8 and gives a single one. In the row that is not UTF-8, the stray FF and
    // the C3 cut off at the end give one each.
    const Case cases[] = {
        {"Cyrillic in Greek", 1253, "Ωж", "\xD9?"},
        {"emoji in Japanese", 932, "表😀a", "\x95\x5C?a"},
        {"not UTF-8", 1252,
         "a\xFF"
         "b\xC3",
         "a?b?"},
        {"Western", 1252, "Café € ™", "Caf\xE9 \x80 \x99"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.bytes, TextToAnsi(c.text, c.codePage)) << c.name;
}
